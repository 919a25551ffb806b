// The send-request flags in the order the upload serves them.
#include "link/send_request.h"

namespace tavolin {

// Maps a request to its flag so a caller can clear it through the pointer; Message gets nullptr
// because it has no flag, so callers must test the pointer before writing through it.
bool *SendRequests::flag(SendRequest request)
{
    switch (request) {
    case SendRequest::Test: return &ReqTest;
    case SendRequest::HourlyChime: return &ReqHourlyAlarm;
    case SendRequest::SetTime: return &ReqSetTime;
    case SendRequest::Alarm: return &ReqAlarm;
    case SendRequest::WorkTimeOff: return &ReqWorkTimeOff;
    case SendRequest::WorkTime: return &ReqWorkTime;
    case SendRequest::Schedule: return &ReqSchedule;
    case SendRequest::GraphicList: return &SendGraphicList;
    case SendRequest::Message: return nullptr;
    }
    // Reached only for a value outside the listed requests, which also gets nullptr.
    return nullptr;
}

// Tests the flags in the same order as SendRequest, so with ReqAlarm and ReqSchedule both set the
// result is Alarm, and Schedule waits while ReqAlarm stays set.
SendRequest SendRequests::firstPending() const
{
    if (ReqTest) return SendRequest::Test;
    if (ReqHourlyAlarm) return SendRequest::HourlyChime;
    if (ReqSetTime) return SendRequest::SetTime;
    if (ReqAlarm) return SendRequest::Alarm;
    if (ReqWorkTimeOff) return SendRequest::WorkTimeOff;
    if (ReqWorkTime) return SendRequest::WorkTime;
    if (ReqSchedule) return SendRequest::Schedule;
    if (SendGraphicList) return SendRequest::GraphicList;
    return SendRequest::Message;
}

} // namespace tavolin

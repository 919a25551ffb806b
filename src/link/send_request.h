// The send requests that commands and dialogs raise, the values each request
// carries, and the way a window hands a request to the send window.
//
// How a dialog uses it (the settings dialogs, the graphic list window, the
// Send menu commands):
//
//   1. Keep a SendWindowOpener& (the main window's wiring passes one in).
//   2. Put the values the request needs into opener.requests(), as plain
//      data read from your own controls; never make the send window read
//      another window:
//        SendRequests &r = opener.requests();
//        r.alarmCount = 7; r.alarmInterval = 42;
//   3. Call opener.openSendWindow(SendRequest::Alarm, this, &notices). It
//      sets the request's flag, shows the send window modally over `this`
//      (nullptr: the main window) and returns true when the upload ended with
//      "Готово!". The send window's upload serves the first set flag in the
//      order of SendRequest, or the document itself when none is set. A
//      window that reports its own settings stores passes its
//      StoreFailureReporter, so a failure the send window's stores share with
//      the window's is told once.
//   4. Closing the send window without a successful upload clears the flag
//      it was opened for, so an abandoned request never rides along with a
//      later upload. A failed upload keeps the flag while the window stays
//      open, so the user can correct the link and send again.
//
// The two work-time flags belong to the work-time dialog: the upload never
// clears them after sending; the dialog clears both when it closes.
// The upload stores what belongs to each request in the settings file
// (chime, clock format, the schedule slot) only after it was sent.
#pragma once

#include "link/frames.h"

#include <QImage>
#include <QList>

#include <functional>

class QWidget;

namespace tavolin {

class StoreFailureReporter;

// The requests in the order the upload tests their flags.
enum class SendRequest {
    Test,          // ReqTest
    HourlyChime,   // ReqHourlyAlarm, with hourlyAlarmOn
    SetTime,       // ReqSetTime, with hour24
    Alarm,         // ReqAlarm, with alarmCount and alarmInterval
    WorkTimeOff,   // ReqWorkTimeOff: both time frames sent as zeros
    WorkTime,      // ReqWorkTime, with workOn and workOff
    Schedule,      // ReqSchedule, with schedule and scheduleSlot
    GraphicList,   // SendGraphicList, with graphics
    Message,       // no flag: the document as the message stream
};

struct SendRequests {
    // --- flags (program-wide; true while the request waits to be sent) ---
    bool ReqTest = false;
    bool ReqHourlyAlarm = false;
    bool ReqSetTime = false;
    bool ReqAlarm = false;
    bool ReqWorkTimeOff = false;
    bool ReqWorkTime = false;
    bool ReqSchedule = false;
    bool SendGraphicList = false;

    // --- values the requests carry ---
    bool HourlyAlarmOn = false;   // chime on (true) or off
    bool hour24 = true;           // clock format: 24-hour (true) or 12-hour
    int alarmCount = 0;           // as the alarm boxes read (alarmNumber());
    int alarmInterval = 0;        // above 255 is sent as 255
    TimeOfDayTexts workOn;        // the switch-on time as its lists show it ("07", "30", "00")
    TimeOfDayTexts workOff;       // the switch-off time
    // The schedule slot as the dialog shows it; the slot digit is the first
    // character of slotText, the times are the lists' texts ("00".."59").
    ScheduleSlot schedule;
    int scheduleSlot = -1;        // selected index of the slot list (0..9); another value stores nothing
    // The chosen graphics in list order, as the list shows them (320 x 28,
    // 4 x 4 pixels per dot); each is scaled to a quarter of its width and
    // height (one pixel per dot) before it is converted.
    QList<QImage> graphics;
    // Called with the list position (1..n) just before that graphic goes
    // out, so the list window can move its progress mark beside the row.
    std::function<void(int position)> graphicProgress;
    // Called once every graphic was sent, before "Готово!" is shown, so the
    // list window hides its mark and takes input again while the notice is up.
    std::function<void()> graphicsSent;

    // --- results ---
    bool ScheduleSent = false;    // set after a schedule slot was sent

    // The flag of a request (Message has none: nullptr).
    bool *flag(SendRequest request);
    // The first set flag in the upload's order, or Message when none is set.
    SendRequest firstPending() const;
};

// What a window calls to send; the main window's wiring owns the one that
// opens the real send window, tests may use their own.
class SendWindowOpener {
public:
    virtual ~SendWindowOpener() = default;
    // The program-wide flags and values (owned by the main window's core).
    virtual SendRequests &requests() = 0;
    // Sets the request's flag, shows the send window modally over owner
    // (nullptr: the main window) and returns true when the upload succeeded.
    // The send window reports its settings stores through notices, the
    // opening window's (nullptr: a reporter of its own).
    virtual bool openSendWindow(SendRequest request, QWidget *owner = nullptr,
                                StoreFailureReporter *notices = nullptr) = 0;
};

} // namespace tavolin

// A send window stand-in for the settings tests: records each request it is
// opened for, with the values it would send, and then "sends" or is closed
// without sending the way the real window treats the flags.
#pragma once

#include "link/send_request.h"

#include <QList>

#include <functional>

namespace tavolin::test {

class RecordingOpener : public SendWindowOpener {
public:
    struct Opening {
        SendRequest request;
        QWidget *owner;
        SendRequests values;  // the flags and values at the moment it opened
    };

    SendRequests &requests() override { return requests_; }
    bool openSendWindow(SendRequest request, QWidget *owner = nullptr, StoreFailureReporter * = nullptr) override
    {
        if (bool *flag = requests_.flag(request))
            *flag = true;
        openings.append({request, owner, requests_});
        if (onOpen)
            onOpen(request);
        bool *flag = requests_.flag(request);
        if (!sends) {
            // Closed without sending: the request is dropped.
            if (flag)
                *flag = false;
            return false;
        }
        if (request == SendRequest::Schedule)
            requests_.ScheduleSent = true;
        if (flag && request != SendRequest::WorkTime && request != SendRequest::WorkTimeOff)
            *flag = false;
        return true;
    }

    // The flags set right now, in the upload's order.
    QList<SendRequest> raised() const
    {
        QList<SendRequest> list;
        SendRequests copy = requests_;
        for (int r = int(SendRequest::Test); r < int(SendRequest::Message); ++r) {
            if (*copy.flag(SendRequest(r)))
                list.append(SendRequest(r));
        }
        return list;
    }

    bool sends = true;  // false: the user closes the send window without sending
    std::function<void(SendRequest)> onOpen;
    QList<Opening> openings;

private:
    SendRequests requests_;
};

// The flags that were set when the send window opened.
inline QList<SendRequest> raisedAt(const RecordingOpener::Opening &opening)
{
    QList<SendRequest> list;
    SendRequests copy = opening.values;
    for (int r = int(SendRequest::Test); r < int(SendRequest::Message); ++r) {
        if (*copy.flag(SendRequest(r)))
            list.append(SendRequest(r));
    }
    return list;
}

} // namespace tavolin::test

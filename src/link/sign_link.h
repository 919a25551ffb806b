// The link to the signs as the upload sees it: open, write, drain, close.
// The serial port and the TCP connection each implement it, so the upload
// never knows which one it drives.
#pragma once

#include <QByteArray>
#include <QString>

namespace tavolin {

// How long a drain may wait for bytes to leave before the link counts as
// failed (a peer that stopped reading, a wedged device).
inline constexpr int DrainTimeoutMs = 30000;

class SignLink {
public:
    virtual ~SignLink() = default;
    // Makes the link ready for writing; false (and a reason) when it cannot.
    virtual bool open(QString *error) = 0;
    // Hands the bytes to the link; false when the link refuses them.
    virtual bool write(const QByteArray &bytes, QString *error) = 0;
    // Waits until every byte written so far has left; false when they could
    // not. Bytes still queued are never counted as sent.
    virtual bool drain(QString *error) = 0;
    virtual void close() = 0;
};

} // namespace tavolin

// The link to the signs as the upload sees it: open, write, drain, then
// close after a success or discard after a failure. The serial port and the
// TCP connection each implement it, so the upload never knows which one it
// drives.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace tavolin {

// How long a drain may go without a single byte leaving before the link
// counts as failed (a peer that stopped reading, a wedged device).
inline constexpr int DrainTimeoutMs = 30000;
// How long an upload waits for a TCP connection to be made.
inline constexpr int ConnectWaitMs = 5000;

// The reason given when a drain stalls: the sign may hold part of the
// upload, so it says that nothing more was taken, not that nothing was.
QString drainStallText(int stallMs);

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
    // Ends the link once every byte has left: gracefully, nothing cut off.
    virtual void close() = 0;
    // Ends the link after a failed upload: every byte still queued on this
    // machine is dropped rather than sent, so the sign never receives the
    // rest of a request the user was told had failed (a retry would send it
    // twice).
    virtual void discard() = 0;
    // Where the bytes go, as the user knows it: a device path or
    // address:port.
    virtual QString endpoint() const = 0;

    // A drain fails once no byte has left for this long.
    void setStallLimit(int milliseconds) { stallLimitMs_ = milliseconds; }
    int stallLimit() const { return stallLimitMs_; }

protected:
    // Waits with the event loop turning until left() reaches 0; false with
    // the reason when broken() holds first (the link's own reason) or no byte
    // has left for the stall limit.
    bool waitDrained(const std::function<qint64()> &left, const std::function<bool()> &broken,
                     const std::function<QString()> &brokenReason, QString *error) const;

    int stallLimitMs_ = DrainTimeoutMs;
};

enum class WaitResult { Done, Broken, Stalled };

// Waits with the event loop turning (windows paint, timers fire; the send
// window keeps user input away meanwhile) until left() reaches 0. Broken when
// broken() holds first; Stalled when left() has not fallen for stallMs.
WaitResult waitTurningEvents(const std::function<qint64()> &left, const std::function<bool()> &broken, int stallMs);

} // namespace tavolin

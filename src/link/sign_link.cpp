// Waiting on a link without freezing the program.
#include "link/sign_link.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace tavolin {

namespace {
// How often a wait looks at the link again.
constexpr int PollMs = 5;
} // namespace

// The stall limit goes into the text in seconds: 30000 ms reads as 30, and 2500 ms as 2.5.
QString drainStallText(int stallMs)
{
    return QStringLiteral("Время ожидания истекло: за %1 с не принято больше ни одного байта").arg(stallMs / 1000.0);
}

// brokenReason is called only when the wait ends Broken and the caller passed an error pointer, so
// a costly reason is never built on success.
bool SignLink::waitDrained(const std::function<qint64()> &left, const std::function<bool()> &broken,
                           const std::function<QString()> &brokenReason, QString *error) const
{
    switch (waitTurningEvents(left, broken, stallLimitMs_)) {
    case WaitResult::Done:
        return true;
    case WaitResult::Broken:
        if (error)
            *error = brokenReason();
        return false;
    case WaitResult::Stalled:
        if (error)
            *error = drainStallText(stallLimitMs_);
        return false;
    }
    return false;
}

// The stall clock measures time since left() last fell below its lowest value, so a count that
// rises, because more bytes were written, never counts as progress.
WaitResult waitTurningEvents(const std::function<qint64()> &left, const std::function<bool()> &broken, int stallMs)
{
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    // The first value is taken before the first check, so that check sees no fall and finds only a
    // few microseconds on the clock.
    qint64 lowest = left();
    WaitResult result = WaitResult::Done;
    const auto check = [&]() -> bool {
        const qint64 now = left();
        // Done is tested before broken(), so a link that broke after every byte had left still
        // reports Done.
        if (now <= 0) {
            result = WaitResult::Done;
            return true;
        }
        if (broken()) {
            result = WaitResult::Broken;
            return true;
        }
        // Example: left() goes 100, then 60, which restarts the clock; it then stays at 60 for
        // stallMs, and the wait ends Stalled.
        if (now < lowest) {
            lowest = now;
            sinceProgress.restart();
        } else if (sinceProgress.elapsed() >= stallMs) {
            result = WaitResult::Stalled;
            return true;
        }
        return false;
    };
    // A link that is already drained returns here without building a loop or a timer.
    if (check())
        return result;
    if (!QCoreApplication::instance()) {
        // Nothing to keep turning: look again now and then.
        while (!check())
            QThread::msleep(PollMs);
        return result;
    }
    // check() quits the loop from the timer's callback, and result is captured by reference, so
    // the loop's exit carries the outcome.
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(PollMs);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (check())
            loop.quit();
    });
    poll.start();
    loop.exec();
    return result;
}

} // namespace tavolin

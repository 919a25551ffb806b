// The real clock and pauser.
#include "platform/system_services.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace tavolin {

QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }

void EventLoopPauser::pause(int milliseconds)
{
    // With no application object there is no event loop to run, so the pause blocks the thread
    // with a plain sleep.
    if (!QCoreApplication::instance()) {
        if (milliseconds > 0)
            QThread::msleep(static_cast<unsigned long>(milliseconds));
        return;
    }
    // A zero or negative pause still handles pending events once instead of returning untouched.
    if (milliseconds <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop loop;
    // The loop is the timer's context, so the quit reaches only this nested loop.
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace tavolin

// Time, pauses, beeps and the foreground test, injected so that tests are
// instant and deterministic.
#pragma once

#include <QDateTime>

namespace tavolin {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class Pauser {
public:
    virtual ~Pauser() = default;
    // Waits this long; the real pauser keeps the event loop running meanwhile.
    virtual void pause(int milliseconds) = 0;
};

class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

class Foreground {
public:
    virtual ~Foreground() = default;
    // True while the main window is the window the user works in.
    virtual bool isForeground() const = 0;
};

} // namespace tavolin

// The real clock and pauser.
#pragma once

#include "platform/services.h"

namespace tavolin {

class SystemClock : public Clock {
public:
    QDateTime now() const override;
};

// Waits in a nested event loop, so windows repaint and sockets, serial ports
// and timers keep working during the pause.
class EventLoopPauser : public Pauser {
public:
    void pause(int milliseconds) override;
};

} // namespace tavolin

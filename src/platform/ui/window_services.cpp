// The beeper and the foreground test, which need widgets.
#include "platform/ui/window_services.h"

#include <QApplication>

namespace tavolin {

void SystemBeeper::beep() { QApplication::beep(); }

bool WindowForeground::isForeground() const { return window_ && window_->isActiveWindow(); }

} // namespace tavolin

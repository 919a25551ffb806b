// The beeper and the foreground test, which need widgets.
#pragma once

#include "platform/services.h"

#include <QPointer>
#include <QWidget>

namespace tavolin {

class SystemBeeper : public Beeper {
public:
    void beep() override;
};

// The foreground test of a window: true while it is the active window.
class WindowForeground : public Foreground {
public:
    explicit WindowForeground(QWidget *window) : window_(window) {}
    bool isForeground() const override;

private:
    QPointer<QWidget> window_;
};

} // namespace tavolin

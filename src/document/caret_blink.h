// The caret blink: the timer's state machine, driven by ticks and focus events.
#pragma once

#include <QObject>
#include <functional>

namespace tavolin {

class Document;

inline constexpr int BlinkInterval = 600;  // blinking
inline constexpr int HideInterval = 10;    // a request: hide the caret and stop

// Holds the timer's interval and enabled flag and acts on the document's
// caret mark and first file label. The window's real timer follows
// interval() and enabled(); tests call tick() directly.
class CaretBlink : public QObject {
    Q_OBJECT
public:
    // isForeground tells whether the main window is the foreground window.
    CaretBlink(Document &document, std::function<bool()> isForeground, QObject *parent = nullptr);

    int interval() const { return interval_; }
    bool enabled() const { return enabled_; }
    // The timer fires only while enabled with a non-zero interval.
    bool running() const { return enabled_ && interval_ > 0; }

    // One tick of the timer.
    void tick();
    // The canvas got the keyboard focus: blink at 600 and show the caret now.
    void focusIn();
    // The canvas lost the focus: hide the caret and stop the timer.
    void focusOut();
    // Windows opened over the main window set HideInterval when they load;
    // some set BlinkInterval again when they close.
    void setInterval(int milliseconds);

signals:
    // The interval, the enabled flag or the caret's visibility changed.
    void changed();

private:
    Document &doc_;
    std::function<bool()> isForeground_;
    int interval_ = BlinkInterval;
    bool enabled_ = true;
};

} // namespace tavolin

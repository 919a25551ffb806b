// The caret blink step and the focus events of the canvas.
#include "document/caret_blink.h"

#include "document/document.h"

namespace tavolin {

CaretBlink::CaretBlink(Document &document, std::function<bool()> isForeground, QObject *parent)
    : QObject(parent), doc_(document), isForeground_(std::move(isForeground))
{
}

void CaretBlink::tick()
{
    if (interval_ == HideInterval) {
        doc_.Cur.visible = false;
        interval_ = 0;  // stops firing; the enabled flag stays as it was
    } else if (doc_.Cur.visible) {
        doc_.Cur.visible = false;
    } else {
        doc_.Cur.visible = isForeground_ && isForeground_();
        // A document that has content shows its first label within one blink.
        if (doc_.LastIndex > 0 && !doc_.lblFile[0].visible)
            doc_.lblFile[0].visible = true;
    }
    emit changed();
}

void CaretBlink::focusIn()
{
    enabled_ = true;
    interval_ = BlinkInterval;
    doc_.Cur.visible = true;
    emit changed();
}

void CaretBlink::focusOut()
{
    doc_.Cur.visible = false;
    enabled_ = false;
    emit changed();
}

void CaretBlink::setInterval(int milliseconds)
{
    interval_ = milliseconds;
    emit changed();
}

} // namespace tavolin

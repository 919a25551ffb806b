// Canvas painting and event translation.
#include "app/canvas_view.h"

#include "app/key_codes.h"
#include "app/main_controller.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cstring>

namespace tavolin {

CanvasView::CanvasView(MainController &controller, QWidget *parent) : QWidget(parent), ctl_(controller)
{
    setObjectName(QStringLiteral("picPrint"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    sync();
}

void CanvasView::sync()
{
    const QImage &pic = ctl_.doc.picPrint;
    if (size() != pic.size())
        resize(pic.size());

    const CaretMark &cur = ctl_.doc.Cur;
    const QRect caret = cur.visible ? QRect(cur.left, cur.top, cur.width, cur.height) : QRect();
    if (caret != caretShown_) {
        update(caretShown_);
        update(caret);
        caretShown_ = caret;
    }

    // Only the part inside the window can need painting; Qt paints what a
    // move or a resize uncovers by itself.
    const QRect area = isVisible() ? visibleRegion().boundingRect().intersected(pic.rect()) : QRect();
    if (area.isEmpty()) {
        shownArea_ = QRect();
        return;
    }
    if (area != shownArea_ || pic.format() != shown_.format()) {
        shown_ = pic.copy(area);
        shownArea_ = area;
        update(area);
        return;
    }
    // The rows that differ from what was shown.
    const size_t rowBytes = size_t(area.width()) * 4;
    int first = -1, last = -1;
    for (int y = 0; y < area.height(); ++y) {
        const uchar *now = pic.constScanLine(area.top() + y) + size_t(area.left()) * 4;
        uchar *was = shown_.scanLine(y);
        if (std::memcmp(now, was, rowBytes) != 0) {
            std::memcpy(was, now, rowBytes);
            if (first < 0)
                first = y;
            last = y;
        }
    }
    if (first >= 0)
        update(QRect(area.left(), area.top() + first, area.width(), last - first + 1));
}

void CanvasView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.drawImage(event->rect().topLeft(), ctl_.doc.picPrint, event->rect());
    // The caret is an overlay: it never touches the canvas picture.
    const CaretMark &cur = ctl_.doc.Cur;
    if (cur.visible)
        p.fillRect(cur.left, cur.top, cur.width, cur.height, Qt::white);
}

void CanvasView::keyPressEvent(QKeyEvent *event)
{
    if (ctl_.hooks.key)
        ctl_.hooks.key(*event);
    emit handled();
}

void CanvasView::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    if (ctl_.hooks.mouseDown) {
        const QPoint pos = event->position().toPoint();
        ctl_.hooks.mouseDown(mouseButtonFor(event->button()), shiftStateFor(event->modifiers()), pos.x(), pos.y());
    }
    emit handled();
}

void CanvasView::focusInEvent(QFocusEvent *)
{
    ctl_.blink().focusIn();
}

void CanvasView::focusOutEvent(QFocusEvent *)
{
    ctl_.blink().focusOut();
}

bool CanvasView::focusNextPrevChild(bool)
{
    // Tab is a key of the editor, not a focus move.
    return false;
}

} // namespace tavolin

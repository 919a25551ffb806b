// Canvas painting and event translation.
#include "app/canvas_view.h"

#include "app/key_codes.h"
#include "app/main_controller.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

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
    const QSize size = ctl_.doc.picPrint.size();
    if (this->size() != size)
        resize(size);
    update();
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

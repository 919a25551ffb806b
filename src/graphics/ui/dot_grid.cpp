// Painting and input forwarding of the dot grid and its preview.
#include "graphics/ui/dot_grid.h"

#include "graphics/lattice_editor.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tavolin {

namespace {

// Left, right and middle map to bits 1, 2 and 4, so left and right held together give 3; any other
// button adds nothing.
int buttonBits(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
         | (buttons & Qt::MiddleButton ? 4 : 0);
}

} // namespace

// The widget keeps the editor grid's size, takes focus by click or Tab so the arrow keys reach it,
// and is marked opaque because the paint event draws the grid image without clearing first.
DotGrid::DotGrid(LatticeEditor &editor, QWidget *parent) : QWidget(parent), editor_(editor)
{
    setObjectName(QStringLiteral("DeduZizoControl1"));
    setFixedSize(editor.grid.gridWidth(), editor.grid.gridHeight());
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Every editor change schedules a repaint; qOverload picks the no-argument update slot.
    connect(&editor, &LatticeEditor::changed, this, qOverload<>(&QWidget::update));
}

void DotGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, editor_.grid.gridImage());
}

void DotGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // A press passes button(), only the button that went down, not every button held.
    editor_.mouseDown(buttonBits(event->button()), at.x(), at.y());
}

void DotGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // A move passes buttons(), every button held at that moment, so a move with none held gives 0.
    editor_.mouseMove(buttonBits(event->buttons()), at.x(), at.y());
}

void DotGrid::mouseReleaseEvent(QMouseEvent *)
{
    editor_.mouseUp();
}

void DotGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double-click paints like any press.
    mousePressEvent(event);
}

// Each arrow key goes to the editor as the number given here; any other key goes to QWidget so the
// parent window still sees it.
void DotGrid::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left: editor_.keyDown(37); break;
    case Qt::Key_Up: editor_.keyDown(38); break;
    case Qt::Key_Right: editor_.keyDown(39); break;
    case Qt::Key_Down: editor_.keyDown(40); break;
    default: QWidget::keyPressEvent(event); return;
    }
}

// The preview takes the size of the editor's picture and repaints on every editor change, like the
// grid.
LatticePreview::LatticePreview(LatticeEditor &editor, QWidget *parent) : QWidget(parent), editor_(editor)
{
    setObjectName(QStringLiteral("picPrive"));
    setFixedSize(editor.grid.picture().size());
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&editor, &LatticeEditor::changed, this, qOverload<>(&QWidget::update));
}

void LatticePreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, editor_.grid.picture());
}

} // namespace tavolin

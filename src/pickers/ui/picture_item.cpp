// Painting and clicks of a picker's picture.
#include "pickers/ui/picture_item.h"

#include <QMouseEvent>
#include <QPainter>

namespace tavolin {

PictureItem::PictureItem(int i, const QImage &img, QWidget *parent)
    : QWidget(parent), index(i), image(img)
{
    // The widget is exactly the image's size, so rect() is the picture and the hit test on release
    // covers just the image.
    setFixedSize(img.size());
    setCursor(Qt::PointingHandCursor);
}

void PictureItem::setShownInverted(bool on)
{
    // Setting the same value again causes no repaint.
    if (inverted_ == on)
        return;
    inverted_ = on;
    update();
}

void PictureItem::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (inverted_) {
        // The stored image stays as it is; only this copy for painting is inverted.
        QImage shown = image;
        shown.invertPixels();
        p.drawImage(0, 0, shown);
    } else {
        p.drawImage(0, 0, image);
    }
}

void PictureItem::mouseReleaseEvent(QMouseEvent *event)
{
    // The release that ends a double click is no click of its own.
    if (swallowRelease_) {
        swallowRelease_ = false;
        return;
    }
    // A release can reach the widget after the pointer has left it, so the point must still be
    // inside the picture to count.
    if ((event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        && rect().contains(event->position().toPoint()))
        emit clicked(index);
}

void PictureItem::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    // doubleClicked is emitted at the second press, so the swallowed release is the one that comes
    // right after it.
    swallowRelease_ = true;
    emit doubleClicked(index);
}

} // namespace tavolin

// One picture of a picture picker: shows its stored image from the top-left
// corner, inverted while it is the fresh pick, and reports clicks.
#pragma once

#include <QImage>
#include <QWidget>

namespace tavolin {

class PictureItem : public QWidget {
    Q_OBJECT
public:
    PictureItem(int index, const QImage &image, QWidget *parent);

    const int index;
    const QImage image;
    bool shownInverted() const { return inverted_; }
    void setShownInverted(bool on);

signals:
    // A press and release over the picture, left or right button; a double
    // click reports the click of its first press, then doubleClicked.
    void clicked(int index);
    void doubleClicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool inverted_ = false;
    bool swallowRelease_ = false;
};

} // namespace tavolin

// The file-label strip left of the canvas: paints the visible message-file
// labels where the document places them and reports presses on them.
#pragma once

#include "document/file_labels.h"

#include <QWidget>

namespace tavolin {

class MainController;

class LabelStrip : public QWidget {
    Q_OBJECT
public:
    LabelStrip(MainController &controller, QWidget *parent);

    // Height follows the canvas; repaints only when a label changed.
    void sync();
    // The rectangle label k covers in strip coordinates (sized to its caption).
    QRect labelRect(int k) const;
    // The visible label under a point, or -1.
    int labelAt(const QPoint &pos) const;

signals:
    void handled();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    MainController &ctl_;
    QFont font_;
    FileLabels shown_;  // the labels as last painted
    bool anyShown_ = false;
};

} // namespace tavolin

// The editor canvas: shows the document's canvas picture and the caret mark,
// and hands keys, mouse presses and focus changes to the controller.
#pragma once

#include <QImage>
#include <QWidget>

namespace tavolin {

class MainController;

class CanvasView : public QWidget {
    Q_OBJECT
public:
    CanvasView(MainController &controller, QWidget *parent);

    // Size follows the canvas picture; only the rows that changed since the
    // last call, and the caret's old and new place, are repainted.
    void sync();

signals:
    // An event was handed to the controller; the window refreshes.
    void handled();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    MainController &ctl_;
    QImage shown_;      // the visible rows as last handed to paint (a deep copy)
    QRect shownArea_;   // where shown_ lies on the canvas
    QRect caretShown_;  // the caret as last shown (empty when hidden)
};

} // namespace tavolin

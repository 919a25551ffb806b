// The extended-character picker window: 66 letters in 6 rows of 11, hover to
// choose, click to insert, "Закрыть" to close.
#pragma once

#include "pickers/extend_char_picker.h"

#include <QDialog>
#include <functional>

namespace tavolin {

class Editor;

// The letters' picture area: mouse events become the picker's hover, button
// and click steps.
class LetterArea : public QWidget {
    Q_OBJECT
public:
    LetterArea(ExtendCharPicker &picker, QWidget *parent = nullptr);
    QSize sizeHint() const override;

signals:
    // A click or double-click reached the picker (it may have inserted).
    void clicked();

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    ExtendCharPicker &picker_;
    int pressed_ = -1;        // letter under the last press, -1 for none
    bool skipRelease_ = false;  // the release that ends a double-click is no click
};

class ExtendCharDialog : public QDialog {
    Q_OBJECT
public:
    ExtendCharDialog(Editor &editor, QWidget *parent = nullptr);
    ExtendCharPicker &picker() { return picker_; }
    LetterArea *letters() const { return area_; }

    // Run after every click on a letter, so the main window shows the change.
    std::function<void()> changed;

private:
    ExtendCharPicker picker_;
    LetterArea *area_ = nullptr;
};

} // namespace tavolin

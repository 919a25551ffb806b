// The dot-grid control: draws the editor's grid model and hands it the mouse
// and the arrow keys.
#pragma once

#include <QWidget>

namespace tavolin {

class LatticeEditor;

class DotGrid : public QWidget {
    Q_OBJECT
public:
    DotGrid(LatticeEditor &editor, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    LatticeEditor &editor_;
};

// The half-scale preview: the picture the store saves.
class LatticePreview : public QWidget {
    Q_OBJECT
public:
    LatticePreview(LatticeEditor &editor, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LatticeEditor &editor_;
};

} // namespace tavolin

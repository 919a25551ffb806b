// The lattice editor window: grid, palette, preview, ISN and count, and its
// File and Edit menus.
#pragma once

#include "graphics/lattice_editor.h"

#include <QDialog>
#include <functional>

class QAction;
class QLabel;

namespace tavolin {

class CaretBlink;
class DotGrid;
class LatticeStore;
class Prompter;

class LatticeWindow : public QDialog {
    Q_OBJECT
public:
    // blink: the main window's caret, hidden while this window is open.
    LatticeWindow(LatticeStore &store, Prompter &prompter, CaretBlink *blink, QWidget *parent);

    LatticeEditor &editor() { return editor_; }
    DotGrid *grid() const { return grid_; }
    QLabel *lblISN() const { return lblISN_; }
    QLabel *lblTotal() const { return lblTotal_; }
    QWidget *swatch(int index) const;
    QAction *action(const QString &name) const;

    // "Создать список отправки" opens the graphic list window over this one;
    // the item stays disabled while no list window is connected.
    void setShowGraphicList(std::function<void(QWidget *owner)> show);
    // "Редактировать старую решетка": the ISN dialog, modal over this window.
    void mnuLatticeEdit_Click();

    void done(int result) override;

private:
    void refresh();

    LatticeEditor editor_;
    DotGrid *grid_ = nullptr;
    QLabel *lblISN_ = nullptr;
    QLabel *lblTotal_ = nullptr;
    QList<QWidget *> swatches_;
    std::function<void(QWidget *)> showGraphicList_;
    bool unloaded_ = false;
};

// Opens the lattice editor modally over the owner, on the settings file and
// pictures of the data folder.
void showLatticeEditor(QWidget *owner, Prompter &prompter, CaretBlink &blink,
                       std::function<void(QWidget *owner)> showGraphicList = {});

} // namespace tavolin

// A picker dialog: a list of names (animations, beeps) or an array of
// pictures (built-in graphics, symbols) with its insert and close buttons.
#pragma once

#include "pickers/picker_state.h"

#include <QDialog>
#include <QVector>
#include <functional>

class QListWidget;
class QPushButton;

namespace tavolin {

class Editor;
class PictureItem;

class PickerDialog : public QDialog {
    Q_OBJECT
public:
    PickerDialog(PickerId id, Editor &editor, QWidget *parent);

    PickerState state;
    // Runs after every insertion, so the window behind shows the new element.
    std::function<void()> inserted;

    // Set when the dialog closed for good (its close box, or an insertion
    // that unloads it); a hidden dialog keeps its state for the next opening.
    bool unloaded() const { return unloaded_; }

    // The controls, for tests and the screenshots.
    QPushButton *insertButton() const { return insert_; }
    QPushButton *closeButton() const { return close_; }
    QListWidget *list() const { return list_; }
    PictureItem *picture(int index) const { return pictures_.value(index); }

    // The commands the buttons, the list and the pictures run.
    void insertCommand();
    void closeCommand();
    void pickCommand(int index);

protected:
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildList();
    void buildPictures();
    void refreshControls();

    Editor &editor_;
    QListWidget *list_ = nullptr;
    QVector<PictureItem *> pictures_;
    QPushButton *insert_ = nullptr;
    QPushButton *close_ = nullptr;
    bool unloaded_ = false;
};

} // namespace tavolin

// The user graphic picker window: one row per graphic of the working set,
// click to pick, "Вставить" or a double-click to insert.
#pragma once

#include "pickers/user_bitmap_picker.h"

#include <QDialog>
#include <functional>

class QPushButton;

namespace tavolin {

// The rows' container: clicks and double-clicks on a row become the
// picker's pick and insert.
class UserBitMapRows : public QWidget {
    Q_OBJECT
public:
    UserBitMapRows(UserBitMapPicker &picker, QWidget *parent = nullptr);

signals:
    void picked();
    void insertRequested();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    UserBitMapPicker &picker_;
    int pressed_ = 0;
    bool skipRelease_ = false;
};

class UserBitMapDialog : public QDialog {
    Q_OBJECT
public:
    UserBitMapDialog(Editor &editor, LatticeStore &store, Prompter &prompter, QWidget *parent = nullptr);
    UserBitMapPicker &picker() { return picker_; }
    UserBitMapRows *rows() const { return rows_; }
    QPushButton *insertButton() const { return cmdInsert_; }

    // Run after every insertion, so the main window shows the change.
    std::function<void()> changed;

private:
    void insert();

    UserBitMapPicker picker_;
    UserBitMapRows *rows_ = nullptr;
    QPushButton *cmdInsert_ = nullptr;
};

// "Вставить" of the user graphic menu: the picker, modal over `owner`, on
// the settings file and stored graphics as they are now; `changed` runs
// after every insertion and when it closes.
void showUserBitMapPicker(Editor &editor, Prompter &prompter, QWidget *owner, const std::function<void()> &changed);

} // namespace tavolin

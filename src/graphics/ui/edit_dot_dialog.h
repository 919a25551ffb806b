// The ISN dialog: the number of a stored graphic to show in the editor.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavolin {

class LatticeEditor;

class EditDotDialog : public QDialog {
    Q_OBJECT
public:
    EditDotDialog(LatticeEditor &editor, QWidget *parent);

    QLineEdit *txtISN() const { return txtISN_; }
    // OK: shows the graphic and closes, or selects the text for retyping.
    void cmdOk_Click();

private:
    LatticeEditor &editor_;
    QLabel *label1_ = nullptr;
    QLineEdit *txtISN_ = nullptr;
};

} // namespace tavolin

// The sign options dialog: single- or double-colour sign.
#pragma once

#include <QDialog>

class QRadioButton;

namespace tavolin {

class OptionDialog : public QDialog {
    Q_OBJECT
public:
    // singleColor: the current choice, selected when the dialog opens.
    OptionDialog(bool singleColor, QWidget *parent);

    bool singleColorSelected() const;

private:
    QRadioButton *option1_ = nullptr;
    QRadioButton *option2_ = nullptr;
};

} // namespace tavolin

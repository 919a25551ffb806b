// Layout of the options dialog; the sign dimension controls are shown but inert.
#include "app/option_dialog.h"

#include "platform/ui/window_keys.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tavolin {

// Every control gets a fixed pixel rectangle on a fixed-size window, and there is no layout
// manager, so moving or resizing a control means editing its rectangle here.
OptionDialog::OptionDialog(bool singleColor, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmoption"));
    setWindowTitle(QStringLiteral("Sign Setup"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(300, 190);

    auto *colorType = new QGroupBox(QStringLiteral("Color Type"), this);
    colorType->setGeometry(8, 8, 140, 90);
    option1_ = new QRadioButton(QStringLiteral("Single Color"), colorType);
    option1_->setObjectName(QStringLiteral("Option1"));
    option1_->setGeometry(10, 24, 125, 22);
    option2_ = new QRadioButton(QStringLiteral("Double Color"), colorType);
    option2_->setObjectName(QStringLiteral("Option2"));
    option2_->setGeometry(10, 54, 125, 22);
    // Double colour is the default. Both buttons share the group box, so they are auto-exclusive:
    // checking Option1 next unchecks Option2, and exactly one stays selected.
    option2_->setChecked(true);
    if (singleColor)
        option1_->setChecked(true);

    auto *dimension = new QGroupBox(QStringLiteral("Sign Dimension"), this);
    dimension->setGeometry(156, 8, 136, 130);
    auto *heightCaption = new QLabel(QStringLiteral("Height (Pixels)"), dimension);
    heightCaption->setGeometry(10, 22, 120, 18);
    auto *heightBox = new QLineEdit(QStringLiteral("7"), dimension);
    heightBox->setGeometry(10, 40, 60, 22);
    auto *widthCaption = new QLabel(QStringLiteral("Width (Pixels)"), dimension);
    widthCaption->setGeometry(10, 70, 120, 18);
    auto *widthList = new QComboBox(dimension);
    widthList->setEditable(true);
    widthList->addItems({QStringLiteral("80"), QStringLiteral("50")});
    widthList->setEditText(QStringLiteral("   80"));
    widthList->setGeometry(10, 88, 80, 22);
    // These controls only show the sign's size; nothing here changes it.
    for (QWidget *w : {static_cast<QWidget *>(heightCaption), static_cast<QWidget *>(heightBox),
                       static_cast<QWidget *>(widthCaption), static_cast<QWidget *>(widthList)})
        w->setEnabled(false);

    // OK accepts and Cancel rejects, and neither reads the radio buttons. The caller queries
    // singleColorSelected after the dialog returns, and only the result code tells whether to
    // apply it.
    auto *ok = new QPushButton(QStringLiteral("O K"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(40, 150, 90, 28);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setGeometry(170, 150, 90, 28);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    useWindowKeys(*this);
}

// Reads the button state at the time of the call; until the user changes it, this equals the
// constructor's singleColor argument.
bool OptionDialog::singleColorSelected() const
{
    return option1_->isChecked();
}

} // namespace tavolin

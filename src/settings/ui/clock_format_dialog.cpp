// Layout and events of the clock-format dialog.
#include "settings/ui/clock_format_dialog.h"

#include "settings/ui/settings_widgets.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tavolin {

ClockFormatDialog::ClockFormatDialog(SendWindowOpener &opener, CaretBlink *blink, QWidget *owner,
                                     const QString &settingsFolder)
    : QDialog(owner), settings_(settingsFolder), model_(settings_, opener, blink)
{
    // The size is given in twips and converted inside setupSettingsDialog.
    setupSettingsDialog(*this, QStringLiteral("frmsettime"), QStringLiteral("Set Time /Date"), 3840, 1905);
    // The send window opened by "Set..." is owned by this dialog.
    model_.owner = this;

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(8, 14, width() - 16, 60);
    // A borderless box in the dialog's colour serves as the frame's title.
    auto *title = new QLineEdit(QStringLiteral("Update time, date"), this);
    title->setObjectName(QStringLiteral("Text1"));
    title->setFrame(false);
    title->setReadOnly(true);
    title->setFocusPolicy(Qt::NoFocus);
    title->setStyleSheet(QStringLiteral("QLineEdit { background: palette(window); }"));
    // The title is a child of the dialog, not the frame. At y 4 with height 20 it spans 4 to 24
    // and sits over the frame's top edge at 14.
    title->setGeometry(16, 4, 120, 20);
    // Both radio buttons share the frame as parent, so Qt's auto-exclusivity makes them one group.
    opt12Hour_ = new QRadioButton(QStringLiteral("12-hr"), frame);
    opt12Hour_->setObjectName(QStringLiteral("Opt12Hour"));
    opt12Hour_->setGeometry(14, 22, 80, 22);
    opt24Hour_ = new QRadioButton(QStringLiteral("24-hr"), frame);
    opt24Hour_->setObjectName(QStringLiteral("opt24Hour"));
    opt24Hour_->setGeometry(130, 22, 80, 22);

    auto *set = new QPushButton(QStringLiteral("Set..."), this);
    set->setObjectName(QStringLiteral("cmdSet5"));
    set->setGeometry(30, 88, 85, 28);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setGeometry(140, 88, 85, 28);

    // Only the 24-hour button is connected. Checking 12-hr unchecks it, and that toggled(false)
    // reaches the model.
    connect(opt24Hour_, &QRadioButton::toggled, this, [this](bool on) { model_.opt24Hour = on; });
    connect(set, &QPushButton::clicked, this, [this] { model_.cmdSet5_Click(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // Form_Load runs after the connection, so checking the 24-hour button here echoes the loaded
    // value back into the model; checking 12-hr emits nothing, since 24-hr was never checked.
    model_.Form_Load();
    (model_.opt24Hour ? opt24Hour_ : opt12Hour_)->setChecked(true);
}

} // namespace tavolin

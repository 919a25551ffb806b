// Layout and events of the alarm dialog.
#include "settings/ui/alarm_dialog.h"

#include "settings/ui/settings_widgets.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

namespace tavolin {

AlarmDialog::AlarmDialog(SendWindowOpener &opener, Prompter &prompter, CaretBlink *blink, QWidget *owner,
                         const QString &settingsFolder)
    : QDialog(owner), settings_(settingsFolder), model_(settings_, opener, prompter, blink)
{
    setupSettingsDialog(*this, QStringLiteral("frmalarm"), QStringLiteral("Сигнал тревоги"), 7020, 2325);
    // The design's size was made for a narrower face: widened to fit the captions.
    setFixedSize(520, height());
    model_.owner = this;

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(8, 6, width() - 16, 100);
    label(frame, QStringLiteral("Label18"), QStringLiteral("Срабатывание аварийной сигнализации:"), 10, 20, 300);
    txtTimes_ = numberBox(frame, QStringLiteral("txtTimes"), 312, 18, 46);
    label(frame, QStringLiteral("Label1"), QStringLiteral("(0-255)"), 366, 20, 130);
    label(frame, QStringLiteral("Label19"), QStringLiteral("Интервал  между аварийными сигнализации:"), 10, 62, 300);
    txtInterval_ = numberBox(frame, QStringLiteral("txtInterval"), 312, 60, 46);
    label(frame, QStringLiteral("Label20"), QStringLiteral("Минута (минуты)"), 366, 62, 130);

    auto *set = new QPushButton(QStringLiteral("настройка"), this);
    set->setObjectName(QStringLiteral("Command1"));
    set->setGeometry(140, 118, 110, 28);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setGeometry(280, 118, 110, 28);

    // Typed and pasted text alike is filtered by the boxes' validator; what
    // passes is capped as soon as it is in the box.
    connect(txtTimes_, &QLineEdit::textEdited, this, [this](const QString &text) {
        model_.txtTimes = text;
        model_.txtTimes_KeyUp();
        refresh();
    });
    connect(txtInterval_, &QLineEdit::textEdited, this, [this](const QString &text) {
        model_.txtInterval = text;
        model_.txtInterval_KeyUp();
        refresh();
    });
    connect(set, &QPushButton::clicked, this, [this] { model_.Command1_Click(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    model_.Form_Load();
    refresh();
}

void AlarmDialog::refresh()
{
    showText(txtTimes_, model_.txtTimes);
    showText(txtInterval_, model_.txtInterval);
}

} // namespace tavolin

// Layout and events of the schedule dialog.
#include "settings/ui/schedule_dialog.h"

#include "settings/dialog_values.h"
#include "settings/ui/settings_widgets.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace tavolin {

ScheduleDialog::ScheduleDialog(SendWindowOpener &opener, Prompter &prompter, CaretBlink *blink, QWidget *owner,
                               const QString &settingsFolder)
    : QDialog(owner), settings_(settingsFolder), model_(settings_, opener, prompter, blink)
{
    // The size is given in twips; the frame below is laid out from the resulting pixel size.
    setupSettingsDialog(*this, QStringLiteral("frmschedule"), QStringLiteral("Расписание"), 7185, 3465);
    model_.owner = this;

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    // The frame fills the dialog, leaving 6 pixels at the sides and top and bottom margins of 4
    // and 6.
    frame->setGeometry(6, 4, width() - 12, height() - 10);

    // Left half: slot, start and end rows, the send button.
    label(frame, QStringLiteral("Label1"), QStringLiteral("Файл:"), 12, 14, 50);
    cmbFile_ = new QComboBox(frame);
    cmbFile_->setObjectName(QStringLiteral("cmbFile"));
    // One item per slot from 0, so a list index is the slot number itself.
    for (int s = 0; s < ScheduleSlots; ++s)
        cmbFile_->addItem(QString::number(s));
    cmbFile_->setGeometry(64, 12, 50, 22);

    const QString rowCaptions[2] = {QStringLiteral("Время начала:"), QStringLiteral("End time:")};
    const char *listNames[4] = {"cmbStartH", "cmbStartM", "cmbEndH", "cmbEndM"};
    const char *unitNames[4] = {"Label3", "Label4", "Label6", "Label7"};
    for (int row = 0; row < 2; ++row) {
        // Row 0 starts at 48 and row 1 at 106, and each row's lists sit 22 below its caption.
        const int top = 48 + row * 58;
        label(frame, row == 0 ? QStringLiteral("Label2") : QStringLiteral("Label5"), rowCaptions[row], 12, top, 200);
        for (int j = 0; j < 2; ++j) {
            // i runs 0 to 3 as start hour, start minute, end hour, end minute, matching listNames,
            // unitNames and model_.cmbTimes.
            const int i = row * 2 + j;
            const int x = 12 + j * 110;
            cmbTimes_[size_t(i)] = timeList(frame, QLatin1String(listNames[i]), j == 0 ? HourItems : MinuteItems, x,
                                            top + 22, 46);
            label(frame, QLatin1String(unitNames[i]), j == 0 ? QStringLiteral("час") : QStringLiteral("минута"),
                  x + 50, top + 23, 56);
            // activated comes only from the user's choice, so refresh setting the index does not
            // feed back here.
            connect(cmbTimes_[size_t(i)], &QComboBox::activated, this, [this, i](int index) {
                // The cast relies on ScheduleTime following the same 0 to 3 order as i.
                model_.selectTime(ScheduleTime(i), index);
                refresh();
            });
        }
    }
    auto *set = new QPushButton(QStringLiteral("настройка"), frame);
    set->setObjectName(QStringLiteral("cmdSet1"));
    set->setGeometry(40, 180, 110, 28);

    // Right half: the weekday and file lists side by side, "OK" below them.
    label(frame, QStringLiteral("Label8"), QStringLiteral("Пуск:"), 238, 8, 100);
    lstDate_ = tickList(frame, QStringLiteral("lstDate"), scheduleWeekdayItems(), 238, 28, 118, 144);
    label(frame, QStringLiteral("Label9"), QStringLiteral("С Seg#"), 362, 8, 100);
    lstFile_ = tickList(frame, QStringLiteral("lstFile"), scheduleFileItems(), 362, 28, 98, 144);
    auto *ok = new QPushButton(QStringLiteral("OK"), frame);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setGeometry(300, 180, 100, 28);

    // After the model switches slot, refresh shows whatever it now holds for the times and both
    // lists.
    connect(cmbFile_, &QComboBox::activated, this, [this](int index) {
        model_.cmbFile_Click(index);
        refresh();
    });
    // showTicks blocks this list's signals while it redraws, so only the user's ticks reach the
    // model.
    connect(lstDate_, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        model_.setWeekday(lstDate_->row(item), item->checkState() == Qt::Checked);
    });
    connect(lstFile_, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        model_.setFile(lstFile_->row(item), item->checkState() == Qt::Checked);
    });
    // The whole dialog is redrawn after sending, in case the model changed its values in doing so.
    connect(set, &QPushButton::clicked, this, [this] {
        model_.cmdSet1_Click();
        refresh();
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // Loading runs after every connection is made, and refresh is needed because Form_Load changes
    // only the model.
    model_.Form_Load();
    refresh();
}

void ScheduleDialog::refresh()
{
    // Every widget is set from the model with its signals blocked, so the redraw never calls back
    // into the model.
    showIndex(cmbFile_, model_.cmbFile);
    for (int i = 0; i < 4; ++i)
        showIndex(cmbTimes_[size_t(i)], model_.cmbTimes[size_t(i)]);
    showTicks(lstDate_, model_.lstDate);
    showTicks(lstFile_, model_.lstFile);
}

} // namespace tavolin

// Layout and events of the work-time dialog.
#include "settings/ui/work_time_dialog.h"

#include "settings/dialog_values.h"
#include "settings/ui/settings_widgets.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace tavolin {

// The dialog is laid out as a framed mode pair over two rows of hour, minute and second lists,
// with "настройка" and OK below. Each user action that reaches the model is followed by refresh,
// because a mode change rewrites the six times and their enabled state.
WorkTimeDialog::WorkTimeDialog(SendWindowOpener &opener, Prompter &prompter, CaretBlink *blink, QWidget *owner,
                               const QString &settingsFolder)
    : QDialog(owner), settings_(settingsFolder), model_(settings_, opener, prompter, blink)
{
    setupSettingsDialog(*this, QStringLiteral("frmworktime"), QStringLiteral("Рабочее время"), 5175, 3555);
    // The design's size was made for a narrower face: widened to fit the captions.
    setFixedSize(380, height());
    // owner is set before anything can open a send window, which takes it as its owner.
    model_.owner = this;

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    // The frame fills the dialog's width less 6 pixels on each side: 380 - 12 = 368.
    frame->setGeometry(6, 4, width() - 12, 184);
    fAOn_ = new QRadioButton(QStringLiteral("настройка"), frame);
    fAOn_->setObjectName(QStringLiteral("fAOn"));
    fAOn_->setGeometry(16, 8, 130, 22);
    fAOff_ = new QRadioButton(QStringLiteral("Отключить"), frame);
    fAOff_->setObjectName(QStringLiteral("fAOff"));
    fAOff_->setGeometry(180, 8, 130, 22);

    const char *rowNames[2] = {"On", "Close"};
    const QString captions[2] = {QStringLiteral("Включить автоматический режим:"),
                                 QStringLiteral("Отключить автоматический режим:")};
    const QString units[3] = {QStringLiteral("Час"), QStringLiteral("Минута"), QStringLiteral("Секунда")};
    const char *unitNames[3] = {"Label11", "Label10", "Label13"};
    const char *suffixes[3] = {"H", "M", "S"};
    const int counts[3] = {HourItems, MinuteItems, MinuteItems};
    for (int row = 0; row < 2; ++row) {
        // The rows are 72 pixels apart, with captions at y 40 and y 112 and lists 24 pixels lower.
        const int top = 40 + row * 72;
        label(frame, QStringLiteral("Label%1").arg(row + 1), captions[row], 12, top, 300);
        auto &lists = row == 0 ? cmbOn_ : cmbClose_;
        for (int i = 0; i < 3; ++i) {
            // The columns are 120 pixels apart: x 12, 132 and 252.
            const int x = 12 + i * 120;
            lists[size_t(i)] = timeList(frame, QStringLiteral("cmb%1%2").arg(QLatin1String(rowNames[row]),
                                                                           QLatin1String(suffixes[i])),
                                        counts[i], x, top + 24, 46);
            // The row number is appended, e.g. Label11_0 and Label11_1, so the two rows' unit
            // labels get distinct object names.
            QLabel *unit = label(frame, QStringLiteral("%1_%2").arg(QLatin1String(unitNames[i])).arg(row), units[i],
                                 x + 50, top + 25, 66);
            // The unit labels are kept so refresh can grey them together with the lists.
            unitLabels_.append(unit);
            connect(lists[size_t(i)], &QComboBox::activated, this, [this, row, i](int index) {
                (row == 0 ? model_.cmbOn : model_.cmbClose)[size_t(i)] = index;
            });
        }
    }

    auto *set = new QPushButton(QStringLiteral("настройка"), this);
    set->setObjectName(QStringLiteral("cmdSet3"));
    set->setGeometry(60, 198, 110, 28);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setGeometry(210, 198, 110, 28);

    // clicked comes only from the user, never from setChecked, so refresh's own checking does not
    // start a mode change.
    connect(fAOn_, &QRadioButton::clicked, this, [this] {
        model_.fAOn_Click();
        refresh();
    });
    connect(fAOff_, &QRadioButton::clicked, this, [this] {
        model_.fAOff_Click();
        refresh();
    });
    // cmdSet3_Click may refuse equal times with a message. Either way the widgets are shown again
    // from the model afterwards.
    connect(set, &QPushButton::clicked, this, [this] {
        model_.cmdSet3_Click();
        refresh();
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // Form_Load always starts in on mode with the stored times, and refresh shows that.
    model_.Form_Load();
    refresh();
}

void WorkTimeDialog::refresh()
{
    {
        // The blockers are scoped to this block, so only the two radio buttons are muted while one
        // is checked.
        const QSignalBlocker a(fAOn_), b(fAOff_);
        (model_.fAOn ? fAOn_ : fAOff_)->setChecked(true);
    }
    for (int i = 0; i < 3; ++i) {
        showIndex(cmbOn_[size_t(i)], model_.cmbOn[size_t(i)]);
        showIndex(cmbClose_[size_t(i)], model_.cmbClose[size_t(i)]);
        // All six lists, and below their unit labels, are enabled only in on mode.
        cmbOn_[size_t(i)]->setEnabled(model_.listsEnabled());
        cmbClose_[size_t(i)]->setEnabled(model_.listsEnabled());
    }
    for (QLabel *unit : unitLabels_)
        unit->setEnabled(model_.listsEnabled());
}

// There is no once-only guard here. Form_Unload only lowers both flags, so repeating it leaves the
// same state.
void WorkTimeDialog::done(int result)
{
    model_.Form_Unload();
    QDialog::done(result);
}

} // namespace tavolin

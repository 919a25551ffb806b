// Layout and events of the combined settings dialog.
#include "settings/ui/special_dialog.h"

#include "settings/dialog_values.h"
#include "settings/ui/settings_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace tavolin {

namespace {

// Every tab gets its "Set..." button at the same fixed place. n only goes into the object name, so
// the six buttons can be told apart as cmdSet1 to cmdSet6.
QPushButton *setButton(QWidget *tab, int n)
{
    auto *button = new QPushButton(QStringLiteral("Set..."), tab);
    button->setObjectName(QStringLiteral("cmdSet%1").arg(n));
    button->setGeometry(372, 186, 95, 28);
    return button;
}

} // namespace

// settings_ is declared before model_ in the class, so it is built first and model_ can hold it.
// The constructor builds all six tabs and connects each widget so that a user's change writes
// straight into model_. Only after that does it load the model and show it.
SpecialDialog::SpecialDialog(SendWindowOpener &opener, Prompter &prompter, CaretBlink *blink, QWidget *owner,
                             const QString &settingsFolder)
    : QDialog(owner), settings_(settingsFolder), model_(settings_, opener, prompter, blink)
{
    setupSettingsDialog(*this, QStringLiteral("frmSpecial"), QStringLiteral("VAD Overer-Azev Evadarev"), 7830, 4830);
    // owner is set before Form_Load or any handler can open a send window, because the send window
    // takes this dialog as its owner.
    model_.owner = this;

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    // twips rounds to pixels: (7335 + 7) / 15 = 489 wide and (3855 + 7) / 15 = 257 high.
    tabs_->setGeometry(8, 8, twips(7335), twips(3855));

    // "Scheduling"
    auto *scheduling = new QWidget;
    label(scheduling, QStringLiteral("Label1"), QStringLiteral("Schedule:"), 10, 12, 70);
    cmbFile_ = new QComboBox(scheduling);
    cmbFile_->setObjectName(QStringLiteral("cmbFile"));
    // Slot s is added at index s, so the list's index and the slot number agree for
    // model_.cmbFile.
    for (int s = 0; s < ScheduleSlots; ++s)
        cmbFile_->addItem(QString::number(s));
    cmbFile_->setGeometry(84, 10, 50, 22);
    // The four lists are filled row by row with i = row * 2 + j: 0 is the start hour, 1 the start
    // minute, 2 the end hour and 3 the end minute. This matches both name tables and
    // model_.cmbTimes.
    const char *listNames[4] = {"cmbStartH", "cmbStartM", "cmbEndH", "cmbEndM"};
    const char *unitNames[4] = {"Label3", "Label4", "Label6", "Label7"};
    for (int row = 0; row < 2; ++row) {
        // The rows are 56 pixels apart, so the start row's caption is at y 46 and the end row's at
        // y 102.
        const int top = 46 + row * 56;
        label(scheduling, row == 0 ? QStringLiteral("Label2") : QStringLiteral("Label5"),
              row == 0 ? QStringLiteral("Start time:") : QStringLiteral("End time:"), 10, top, 120);
        for (int j = 0; j < 2; ++j) {
            const int i = row * 2 + j;
            // For example, i = 3 (row 1, j 1) puts the list at x 114, y 124 and its unit label at
            // x 164, y 125.
            const int x = 10 + j * 104;
            cmbTimes_[size_t(i)] = timeList(scheduling, QLatin1String(listNames[i]),
                                            j == 0 ? HourItems : MinuteItems, x, top + 22, 46);
            label(scheduling, QLatin1String(unitNames[i]), j == 0 ? QStringLiteral("hour") : QStringLiteral("minute"),
                  x + 50, top + 23, 50);
            // QComboBox::activated comes only from a user's choice, so refresh setting the index
            // never writes back into the model. i is captured by value, so each list keeps its own
            // slot.
            connect(cmbTimes_[size_t(i)], &QComboBox::activated, this,
                    [this, i](int index) { model_.cmbTimes[size_t(i)] = index; });
        }
    }
    label(scheduling, QStringLiteral("Label8"), QStringLiteral("Run On:"), 222, 6, 100);
    // The weekday ticks and the file ticks stand side by side, 118 pixels apart, both 150 pixels
    // high.
    lstDate_ = tickList(scheduling, QStringLiteral("lstDate"), specialWeekdayItems(), 222, 26, 110, 150);
    label(scheduling, QStringLiteral("Label9"), QStringLiteral("With Seg#"), 340, 6, 100);
    lstFile_ = tickList(scheduling, QStringLiteral("lstFile"), specialFileItems(), 340, 26, 120, 150);
    connect(cmbFile_, &QComboBox::activated, this, [this](int index) { model_.cmbFile = index; });
    connect(lstDate_, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        // The item's row is used as the index into model_.lstDate, so the list's items and that
        // array must line up one to one.
        model_.lstDate[size_t(lstDate_->row(item))] = item->checkState() == Qt::Checked;
    });
    connect(lstFile_, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        model_.lstFile[size_t(lstFile_->row(item))] = item->checkState() == Qt::Checked;
    });
    // Only the slot, times and ticks already copied into model_ are what the scheduling "Set..."
    // works from.
    connect(setButton(scheduling, 1), &QPushButton::clicked, this, [this] { model_.cmdSet1_Click(); });
    tabs_->addTab(scheduling, QStringLiteral("Scheduling"));

    // "Auto On" and "Auto Off": hour and minute; the seconds stay hidden.
    const QString prompts[2] = {QStringLiteral("Please set the time that the Dazive Zudo power on automatically:"),
                                QStringLiteral("Please set the time that the Dazive Zudo turn off automatically:")};
    // The object names are put together from row and suffix: cmbOnH, cmbOnM, cmbOnS, cmbOffH,
    // cmbOffM and cmbOffS.
    const char *rows[2] = {"On", "Off"};
    const char *suffixes[3] = {"H", "M", "S"};
    const char *units[2][3] = {{"Label11", "Label10", "Label13"}, {"Label16", "Label17", "Label14"}};
    const QString unitTexts[3] = {QStringLiteral("Hour"), QStringLiteral("Minute"), QStringLiteral("Second")};
    // The seconds list gets MinuteItems entries, the same range as the minutes.
    const int counts[3] = {HourItems, MinuteItems, MinuteItems};
    for (int row = 0; row < 2; ++row) {
        auto *tab = new QWidget;
        label(tab, row == 0 ? QStringLiteral("Label12") : QStringLiteral("Label15"), prompts[row], 20, 24, 440, 40)
            ->setWordWrap(true);
        // lists is a reference to the member array for this row, so the loop below fills cmbOn_ or
        // cmbOff_ itself.
        auto &lists = row == 0 ? cmbOn_ : cmbOff_;
        for (int i = 0; i < 3; ++i) {
            // The columns are 130 pixels apart: x 40, 170 and 300, each with its unit label 56
            // pixels to the right.
            const int x = 40 + i * 130;
            lists[size_t(i)] = timeList(tab, QStringLiteral("cmb%1%2").arg(QLatin1String(rows[row]),
                                                                         QLatin1String(suffixes[i])),
                                        counts[i], x, 86, 50);
            QLabel *unit = label(tab, QLatin1String(units[row][i]), unitTexts[i], x + 56, 88, 60);
            // The seconds list and its label are still built, wired and set by refresh; they are
            // only hidden.
            if (i == 2) {
                lists[size_t(i)]->hide();
                unit->hide();
            }
            // row and i are captured by value. The row picks model_.cmbOn or model_.cmbOff at the
            // moment the list is activated.
            connect(lists[size_t(i)], &QComboBox::activated, this, [this, row, i](int index) {
                (row == 0 ? model_.cmbOn : model_.cmbOff)[size_t(i)] = index;
            });
        }
        // The Auto On and Auto Off buttons are cmdSet2 and cmdSet3, each sending through its own
        // model handler.
        QPushButton *set = setButton(tab, row + 2);
        if (row == 0)
            connect(set, &QPushButton::clicked, this, [this] { model_.cmdSet2_Click(); });
        else
            connect(set, &QPushButton::clicked, this, [this] { model_.cmdSet3_Click(); });
        tabs_->addTab(tab, row == 0 ? QStringLiteral("Auto On") : QStringLiteral("Auto Off"));
    }

    // "Alarm"
    auto *alarm = new QWidget;
    label(alarm, QStringLiteral("Label18"), QStringLiteral("Alarm times:"), 40, 40, 180);
    txtTimes_ = numberBox(alarm, QStringLiteral("txtTimes"), 230, 38);
    label(alarm, QStringLiteral("Label19"), QStringLiteral("The interval of Alarm:"), 40, 90, 180);
    txtInterval_ = numberBox(alarm, QStringLiteral("txtInterval"), 230, 88);
    label(alarm, QStringLiteral("Label20"), QStringLiteral("minute"), 288, 90, 80);
    // textEdited comes only from typing or pasting, not from setText. The model receives the text,
    // its key-up rule may rework it, and the box then shows what the model kept.
    connect(txtTimes_, &QLineEdit::textEdited, this, [this](const QString &text) {
        model_.txtTimes = text;
        model_.txtTimes_KeyUp();
        // showText writes the model's result back without raising a signal, so this handler does
        // not run again for its own change.
        showText(txtTimes_, model_.txtTimes);
    });
    connect(txtInterval_, &QLineEdit::textEdited, this, [this](const QString &text) {
        model_.txtInterval = text;
        model_.txtInterval_KeyUp();
        showText(txtInterval_, model_.txtInterval);
    });
    connect(setButton(alarm, 4), &QPushButton::clicked, this, [this] { model_.cmdSet4_Click(); });
    tabs_->addTab(alarm, QStringLiteral("Alarm"));

    // "Set Time"
    auto *setTime = new QWidget;
    label(setTime, QStringLiteral("Label21"), QStringLiteral("Adjust time,data and week of the Dazive Zudo:"), 20, 24,
          440);
    // Both radio buttons share a parent, so Qt's auto-exclusivity keeps exactly one checked. Only
    // opt24Hour_ is wired; the 12-hour choice is stored as opt24Hour being false.
    opt12Hour_ = new QRadioButton(QStringLiteral("12_Hour"), setTime);
    opt12Hour_->setObjectName(QStringLiteral("Opt12Hour"));
    opt12Hour_->setGeometry(60, 80, 120, 22);
    opt24Hour_ = new QRadioButton(QStringLiteral("24_Hour"), setTime);
    opt24Hour_->setObjectName(QStringLiteral("opt24Hour"));
    opt24Hour_->setGeometry(220, 80, 120, 22);
    // toggled also fires when the button is switched off, so a click on 12_Hour sets
    // model_.opt24Hour to false through this handler.
    connect(opt24Hour_, &QRadioButton::toggled, this, [this](bool on) { model_.opt24Hour = on; });
    connect(setButton(setTime, 5), &QPushButton::clicked, this, [this] { model_.cmdSet5_Click(); });
    tabs_->addTab(setTime, QStringLiteral("Set Time"));

    // "Hourly Alarm"
    auto *hourly = new QWidget;
    chkHourly_ = new QCheckBox(QStringLiteral("Set the hourly alarm On"), hourly);
    chkHourly_->setObjectName(QStringLiteral("chkHourly"));
    chkHourly_->setGeometry(60, 70, 300, 22);
    connect(chkHourly_, &QCheckBox::toggled, this, [this](bool on) { model_.chkHourly = on; });
    connect(setButton(hourly, 6), &QPushButton::clicked, this, [this] { model_.cmdSet6_Click(); });
    tabs_->addTab(hourly, QStringLiteral("Hourly Alarm"));

    // OK is placed from the dialog's size, 108 pixels from the right edge and 38 from the bottom.
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setGeometry(width() - 108, height() - 38, 95, 28);
    // accept goes through done(), which stores the values.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // The model loads before refresh, so the widgets show the stored values. refresh's helpers
    // keep these loads from coming back through the handlers.
    model_.Form_Load();
    refresh();
    // With six tabs this opens on index 5, "Hourly Alarm".
    tabs_->setCurrentIndex(tabs_->count() - 1);
}

// Every model field is pushed into its widget with a show helper or under a QSignalBlocker, so no
// handler above fires and copies a half-refreshed widget back into the model.
void SpecialDialog::refresh()
{
    showIndex(cmbFile_, model_.cmbFile);
    for (int i = 0; i < 4; ++i)
        showIndex(cmbTimes_[size_t(i)], model_.cmbTimes[size_t(i)]);
    showTicks(lstDate_, model_.lstDate);
    showTicks(lstFile_, model_.lstFile);
    for (int i = 0; i < 3; ++i) {
        showIndex(cmbOn_[size_t(i)], model_.cmbOn[size_t(i)]);
        showIndex(cmbOff_[size_t(i)], model_.cmbOff[size_t(i)]);
    }
    showText(txtTimes_, model_.txtTimes);
    showText(txtInterval_, model_.txtInterval);
    // The blockers last until the function returns. Checking one radio button unchecks the other
    // through exclusivity without reaching the toggled handler.
    const QSignalBlocker a(opt12Hour_), b(opt24Hour_), c(chkHourly_);
    (model_.opt24Hour ? opt24Hour_ : opt12Hour_)->setChecked(true);
    chkHourly_->setChecked(model_.chkHourly);
}

// QDialog::accept and reject both end in done, so OK, Escape and the close box all arrive here.
// unloaded_ makes Form_Unload run once even if done is called again.
void SpecialDialog::done(int result)
{
    if (!unloaded_) {
        unloaded_ = true;
        model_.Form_Unload();
    }
    QDialog::done(result);
}

} // namespace tavolin

// The settings dialogs as widgets: texts, key filters on typed and pasted
// input, what the controls show and what closing them does.
#include "document/caret_blink.h"
#include "document/document.h"
#include "settings/ui/alarm_dialog.h"
#include "settings/ui/clock_format_dialog.h"
#include "settings/ui/schedule_dialog.h"
#include "settings/ui/special_dialog.h"
#include "settings/ui/work_time_dialog.h"
#include "settings/recording_opener.h"
#include "settings/settings_entries.h"
#include "support/file_bytes.h"
#include "support/scripted_prompter.h"
#include "support/test_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace tavolin;
using tavolin::test::RecordingOpener;
using tavolin::test::ScriptedPrompter;
using tavolin::test::sectionEntries;
using tavolin::test::writeAll;

namespace {

// Looks up a descendant by object name; on a miss it logs the name and returns nullptr, which the
// callers dereference without a check, so the warning names the control that was not found.
template <typename T>
T *child(QWidget &w, const QString &name)
{
    T *c = w.findChild<T *>(name);
    if (!c)
        qWarning("no child %s", qPrintable(name));
    return c;
}

// Collects the text of every QLabel below the widget, nested ones included, because findChildren
// searches recursively. Callers only test membership, so the order does not matter.
QStringList labelTexts(QWidget &w)
{
    QStringList texts;
    for (QLabel *l : w.findChildren<QLabel *>())
        texts << l->text();
    return texts;
}

// setCurrentIndex alone does not emit activated, which Qt keeps for user choices, so the signal is
// emitted by hand to reach the dialogs' handlers for a choice made in the list.
void pick(QComboBox *list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}

} // namespace

class TestSettingsWindows : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void alarm_textsAndCaret();
    void alarm_typing_data();
    void alarm_typing();
    void alarm_paste_data();
    void alarm_paste();
    void alarm_setButton_storesAndSends();

    void clockFormat_showsStoredChoice();

    void workTime_modes_andEqualTimes();
    void workTime_closeBox_clearsFlags();

    void schedule_slotAndTimes_andTicks();

    void special_opensOnLastTab_andStoresOnClose();

private:
    // One temporary directory serves the whole test object; init deletes the ini file in it, so
    // each test starts without stored settings unless it writes them first.
    QTemporaryDir dir_;
    QString path() const { return dir_.filePath(QStringLiteral("Rivlane.ini")); }
    Document doc_;
    // Built from doc_, so doc_ must stay declared above it, since members are initialised in
    // declaration order.
    CaretBlink blink_{doc_, [] { return true; }};
    ScriptedPrompter notices_;  // a disk that takes every write: no notice at all
};

// Runs before every test function. Removing the file keeps stored values from leaking between
// tests. The blink interval is reset because the dialogs switch it to HideInterval. notices_ is
// replaced so earlier expectations cannot carry over.
void TestSettingsWindows::init()
{
    QVERIFY(dir_.isValid());
    QFile::remove(path());
    blink_.setInterval(BlinkInterval);
    notices_ = ScriptedPrompter();
}

// Runs after every test function and fails it if any dialog sharing notices_ raised a notice the
// script did not expect.
void TestSettingsWindows::cleanup()
{
    QCOMPARE(notices_.problems(), QString());
}

void TestSettingsWindows::alarm_textsAndCaret()
{
    RecordingOpener opener;
    // Constructing the dialog is enough to hide the caret, as the interval check two lines down
    // shows.
    AlarmDialog dialog(opener, notices_, &blink_, nullptr, dir_.path());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Сигнал тревоги"));
    QCOMPARE(blink_.interval(), HideInterval);
    const QStringList labels = labelTexts(dialog);
    for (const char *text : {"Срабатывание аварийной сигнализации:", "(0-255)",
                             "Интервал  между аварийными сигнализации:", "Минута (минуты)"})
        QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
    QCOMPARE(child<QPushButton>(dialog, QStringLiteral("Command1"))->text(), QStringLiteral("настройка"));
    QCOMPARE(dialog.txtTimes()->text(), QStringLiteral("0"));
    QCOMPARE(dialog.txtTimes()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    dialog.close();
    // The caret stays hidden: the canvas brings it back when it has the focus.
    QCOMPARE(blink_.interval(), HideInterval);
}

// Each row types the keys one at a time. Letters, blanks, minus, point and comma are dropped key
// by key. "300" is accepted digit by digit, then clamped to 255. In "1234" the fourth digit is
// refused, which leaves "123".
void TestSettingsWindows::alarm_typing_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("300 shows 255") << "300" << "255";
    QTest::newRow("42") << "42" << "42";
    QTest::newRow("letters, blanks, minus, point") << "a -.,b" << "";
    QTest::newRow("digits between letters") << "1x2" << "12";
    QTest::newRow("fourth digit") << "1234" << "123";
}

void TestSettingsWindows::alarm_typing()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    RecordingOpener opener;
    AlarmDialog dialog(opener, notices_, &blink_, nullptr, dir_.path());
    // Both boxes must filter the same way. selectAll followed by Backspace removes the initial "0"
    // before typing.
    for (QLineEdit *box : {dialog.txtTimes(), dialog.txtInterval()}) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, keys);
        QCOMPARE(box->text(), shown);
    }
    // The model fields follow the box texts as they are edited, without any button being pressed.
    QCOMPARE(dialog.model().txtTimes, shown);
    QCOMPARE(dialog.model().txtInterval, shown);
}

// Pasting differs from typing. A clip holding any letter or a minus sign is refused whole, so
// "12ab" gives "" while the typed "1x2" gives "12". A leading blank is dropped, and values above
// 255 are clamped.
void TestSettingsWindows::alarm_paste_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letters refused") << "ab" << "";
    QTest::newRow("digits and letters refused") << "12ab" << "";
    QTest::newRow("negative refused") << "-5" << "";
    QTest::newRow("leading blank") << " 42" << "42";
    QTest::newRow("above 255") << "300" << "255";
}

void TestSettingsWindows::alarm_paste()
{
    QFETCH(QString, clip);
    QFETCH(QString, shown);
    RecordingOpener opener;
    AlarmDialog dialog(opener, notices_, &blink_, nullptr, dir_.path());
    QApplication::clipboard()->setText(clip);
    for (QLineEdit *box : {dialog.txtTimes(), dialog.txtInterval()}) {
        box->clear();
        // Both model fields are cleared on each pass. The second pass therefore wipes txtTimes,
        // which is why only txtInterval is compared after the loop.
        dialog.model().txtTimes.clear();
        dialog.model().txtInterval.clear();
        box->paste();
        QCOMPARE(box->text(), shown);
    }
    QCOMPARE(dialog.model().txtInterval, shown);
}

// "007" is stored as the number 7. Typing "999" gives "99", and the third 9 clamps it to 255. The
// button stores both values and makes one Alarm opening owned by the dialog.
void TestSettingsWindows::alarm_setButton_storesAndSends()
{
    RecordingOpener opener;
    AlarmDialog dialog(opener, notices_, &blink_, nullptr, dir_.path());
    dialog.txtTimes()->selectAll();
    QTest::keyClicks(dialog.txtTimes(), QStringLiteral("007"));
    dialog.txtInterval()->selectAll();
    QTest::keyClicks(dialog.txtInterval(), QStringLiteral("999"));
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("Command1")), Qt::LeftButton);
    QCOMPARE(opener.openings.size(), 1);
    QCOMPARE(opener.openings[0].request, SendRequest::Alarm);
    QCOMPARE(opener.openings[0].owner, &dialog);
    QCOMPARE(opener.openings[0].values.alarmCount, 7);
    QCOMPARE(opener.openings[0].values.alarmInterval, 255);
    // The whole Info section is compared, so these two entries must be its only ones and must
    // appear in this order.
    QCOMPARE(sectionEntries(path(), QStringLiteral("Info")), QStringList({"AlamTimes=7", "IntervalTimes=255"}));
}

void TestSettingsWindows::clockFormat_showsStoredChoice()
{
    // The file uses CRLF line ends and a blank after '='. The dialog must still read "Hour24= 0"
    // and check the 12-hour option.
    writeAll(path(), "[Info]\r\nHour24= 0\r\n");
    RecordingOpener opener;
    ClockFormatDialog dialog(opener, &blink_, nullptr, dir_.path());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Set Time /Date"));
    QVERIFY(child<QRadioButton>(dialog, QStringLiteral("Opt12Hour"))->isChecked());
    QCOMPARE(blink_.interval(), HideInterval);
    // Clicking only changes the choice on screen. The later cmdSet5 click is what sends hour24 as
    // true.
    child<QRadioButton>(dialog, QStringLiteral("opt24Hour"))->click();
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("cmdSet5")), Qt::LeftButton);
    QCOMPARE(opener.openings.size(), 1);
    QCOMPARE(opener.openings[0].values.hour24, true);
}

void TestSettingsWindows::workTime_modes_andEqualTimes()
{
    // The stored hours "07" and "22" must appear selected in the hour lists.
    writeAll(path(), "[Info]\r\nOpenHour=07\r\nCloseHour=22\r\n");
    RecordingOpener opener;
    ScriptedPrompter prompter;
    WorkTimeDialog dialog(opener, prompter, &blink_, nullptr, dir_.path());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Рабочее время"));
    auto *onH = child<QComboBox>(dialog, QStringLiteral("cmbOnH"));
    auto *closeH = child<QComboBox>(dialog, QStringLiteral("cmbCloseH"));
    // The hour list has 24 entries, while the seconds list has 60.
    QCOMPARE(onH->count(), 24);
    QCOMPARE(child<QComboBox>(dialog, QStringLiteral("cmbCloseS"))->count(), 60);
    QCOMPARE(onH->currentText(), QStringLiteral("07"));
    QCOMPARE(closeH->currentText(), QStringLiteral("22"));
    QVERIFY(child<QRadioButton>(dialog, QStringLiteral("fAOn"))->isChecked());
    // Constructing the dialog already raises a WorkTime request on the opener.
    QCOMPARE(opener.raised(), QList<SendRequest>{SendRequest::WorkTime});

    // Equal times: the message, and nothing sent.
    pick(closeH, 7);
    // The prompter expects exactly this critical Ok message. An empty problems() afterwards means
    // it was shown as scripted and nothing else was shown.
    prompter.expect(EqualWorkTimesText, QStringLiteral("Ошибка"), Prompter::Buttons::Ok, Prompter::Answer::Ok,
                    Prompter::Icon::Critical);
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("cmdSet3")), Qt::LeftButton);
    QCOMPARE(prompter.problems(), QString());
    QVERIFY(opener.openings.isEmpty());

    // Off mode: lists at "00" and disabled; the button sends the zero frames.
    child<QRadioButton>(dialog, QStringLiteral("fAOff"))->click();
    QVERIFY(!onH->isEnabled());
    QCOMPARE(onH->currentText(), QStringLiteral("00"));
    QCOMPARE(opener.raised(), QList<SendRequest>{SendRequest::WorkTimeOff});
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("cmdSet3")), Qt::LeftButton);
    QCOMPARE(opener.openings.size(), 1);
    QCOMPARE(opener.openings[0].request, SendRequest::WorkTimeOff);
    QVERIFY(child<QRadioButton>(dialog, QStringLiteral("fAOff"))->isChecked());

    // Back to on mode: the stored times (now all zero).
    child<QRadioButton>(dialog, QStringLiteral("fAOn"))->click();
    QVERIFY(onH->isEnabled());
    QCOMPARE(closeH->currentText(), QStringLiteral("00"));
}

void TestSettingsWindows::workTime_closeBox_clearsFlags()
{
    RecordingOpener opener;
    ScriptedPrompter prompter;
    WorkTimeDialog dialog(opener, prompter, &blink_, nullptr, dir_.path());
    // The dialog is shown before closing, as it would be in use. The close clears every request it
    // raised.
    dialog.show();
    QCOMPARE(opener.raised(), QList<SendRequest>{SendRequest::WorkTime});
    dialog.close();
    QVERIFY(opener.raised().isEmpty());
}

// The slot list has 10 entries. Picking a start hour writes it to the slot's FileN section at
// once. Day and file ticks are kept only in the model until cmdSet1 sends them, and changing the
// slot discards them.
void TestSettingsWindows::schedule_slotAndTimes_andTicks()
{
    RecordingOpener opener;
    ScheduleDialog dialog(opener, notices_, &blink_, nullptr, dir_.path());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Расписание"));
    auto *slot = child<QComboBox>(dialog, QStringLiteral("cmbFile"));
    auto *startH = child<QComboBox>(dialog, QStringLiteral("cmbStartH"));
    auto *days = child<QListWidget>(dialog, QStringLiteral("lstDate"));
    auto *files = child<QListWidget>(dialog, QStringLiteral("lstFile"));
    QCOMPARE(slot->count(), 10);
    QCOMPARE(slot->currentText(), QStringLiteral("0"));
    QCOMPARE(days->item(0)->text(), QStringLiteral("Воскресенье"));
    // Row i shows i+1 in two digits: row 0 shows "Файл01" and row 98 shows "Файл99".
    QCOMPARE(files->count(), 99);
    QCOMPARE(files->item(0)->text(), QStringLiteral("Файл01"));
    QCOMPARE(files->item(98)->text(), QStringLiteral("Файл99"));
    for (const char *text : {"Файл:", "Время начала:", "End time:", "час", "минута", "Пуск:", "С Seg#"})
        QVERIFY2(labelTexts(dialog).contains(QString::fromUtf8(text)), text);

    pick(slot, 3);
    pick(startH, 7);
    QVERIFY(sectionEntries(path(), QStringLiteral("File3")).contains(QStringLiteral("TeShuOpenHour=07")));
    days->item(1)->setCheckState(Qt::Checked);
    files->item(11)->setCheckState(Qt::Checked);
    // Model flags are indexed by list row: ticking day row 1 sets lstDate[1].
    QVERIFY(dialog.model().lstDate[1]);
    QVERIFY(dialog.model().lstFile[11]);

    // Another slot and back: the unsent ticks are gone.
    pick(slot, 4);
    QCOMPARE(days->item(1)->checkState(), Qt::Unchecked);
    // The start hour survives the slot change because it was already written to File3. The day
    // tick was not written, so it is gone.
    pick(slot, 3);
    QCOMPARE(startH->currentText(), QStringLiteral("07"));
    QCOMPARE(days->item(1)->checkState(), Qt::Unchecked);

    days->item(5)->setCheckState(Qt::Checked);
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("cmdSet1")), Qt::LeftButton);
    QCOMPARE(opener.openings.size(), 1);
    QCOMPARE(opener.openings[0].owner, &dialog);
    QCOMPARE(opener.openings[0].values.scheduleSlot, 3);
    // The day flag key is built from the row index: row 5 gives XingQi05.
    QVERIFY(sectionEntries(path(), QStringLiteral("File3")).contains(QStringLiteral("XingQi05=1")));
}

void TestSettingsWindows::special_opensOnLastTab_andStoresOnClose()
{
    // OpenSecond must stay unchanged after close, while the blank form of the switch entry must be
    // kept when it is rewritten as 1.
    writeAll(path(), "[Info]\r\nOpenSecond=37\r\nZhenDianBaoShiSwith= 0\r\n");
    RecordingOpener opener;
    {
        SpecialDialog dialog(opener, notices_, &blink_, nullptr, dir_.path());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("VAD Overer-Azev Evadarev"));
        QCOMPARE(blink_.interval(), HideInterval);
        QTabWidget *tabs = dialog.tabs();
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        QCOMPARE(captions, QStringList({"Scheduling", "Auto On", "Auto Off", "Alarm", "Set Time", "Hourly Alarm"}));
        // The dialog opens on the last tab, index 5 of six.
        QCOMPARE(tabs->currentIndex(), 5);
        QVERIFY(!child<QCheckBox>(dialog, QStringLiteral("chkHourly"))->isChecked());
        QVERIFY(child<QComboBox>(dialog, QStringLiteral("cmbOnS"))->isHidden());
        QCOMPARE(child<QListWidget>(dialog, QStringLiteral("lstDate"))->item(5)->text(), QStringLiteral("Firday"));

        // Ticking the box and pressing cmdSet6 sends one HourlyChime opening with the flag on.
        child<QCheckBox>(dialog, QStringLiteral("chkHourly"))->click();
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("cmdSet6")), Qt::LeftButton);
        QCOMPARE(opener.openings.size(), 1);
        QCOMPARE(opener.openings[0].request, SendRequest::HourlyChime);
        QCOMPARE(opener.openings[0].values.HourlyAlarmOn, true);
        // This tick is not sent. It reaches the file only through closing the dialog, as File10=1
        // in section File0.
        child<QListWidget>(dialog, QStringLiteral("lstFile"))->item(10)->setCheckState(Qt::Checked);
        dialog.show();
        dialog.close();
        // Unlike the alarm dialog, closing this one restores the normal blink interval.
        QCOMPARE(blink_.interval(), BlinkInterval);
    }
    const QStringList info = sectionEntries(path(), QStringLiteral("Info"));
    QVERIFY(info.contains(QStringLiteral("OpenSecond=37")));
    QVERIFY(info.contains(QStringLiteral("ZhenDianBaoShiSwith= 1")));
    QVERIFY(sectionEntries(path(), QStringLiteral("File0")).contains(QStringLiteral("File10=1")));
}

TAVOLIN_TEST_MAIN(TestSettingsWindows)
#include "tst_settings_windows.moc"

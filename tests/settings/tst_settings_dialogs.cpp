// The settings dialogs without their widgets: what they load, what they store
// and when, the checks they make and the request each of them sends.
#include "document/caret_blink.h"
#include "document/document.h"
#include "settings/alarm_settings.h"
#include "settings/clock_format.h"
#include "settings/dialog_values.h"
#include "settings/schedule_settings.h"
#include "settings/settings_file.h"
#include "settings/settings_requests.h"
#include "settings/special_settings.h"
#include "settings/work_time_settings.h"
#include "settings/recording_opener.h"
#include "settings/settings_entries.h"
#include "support/file_bytes.h"
#include "support/scripted_prompter.h"
#include "support/test_main.h"

#include <QTemporaryDir>

using namespace tavolin;
using tavolin::test::RecordingOpener;
using tavolin::test::ScriptedPrompter;
using tavolin::test::readAll;
using tavolin::test::sectionEntries;
using tavolin::test::settingsEntries;
using tavolin::test::writeAll;

// Lets SendRequest and TimeOfDay be QTest data columns.
Q_DECLARE_METATYPE(tavolin::SendRequest)
Q_DECLARE_METATYPE(tavolin::TimeOfDay)

namespace {

// Builds 'prefix=0' entries for from..to inclusive, with the number in the prefix's %1. For
// example ('File%1', 10, 98) gives File10=0 through File98=0.
QStringList zeros(const QString &prefix, int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << prefix.arg(i) + QStringLiteral("=0");
    return out;
}

// The weekday and file keys of a slot with these choices, as stored.
QStringList choiceEntries(const std::array<bool, 7> &days, const std::bitset<ScheduleFiles> &files)
{
    QStringList out;
    // Weekday keys are XingQi00..XingQi06: a fixed '0' and then the day index.
    for (int d = 0; d < 7; ++d)
        out << QStringLiteral("XingQi0%1=%2").arg(d).arg(days[size_t(d)] ? 1 : 0);
    // File keys get a leading zero below 10 (k=5 gives File05, k=12 gives File12). The index k is
    // the file number minus 1.
    for (int k = 0; k < ScheduleFiles; ++k)
        out << (k <= 9 ? QStringLiteral("File0%1=%2") : QStringLiteral("File%1=%2")).arg(k).arg(files[size_t(k)] ? 1 : 0);
    return out;
}

} // namespace

class TestSettingsDialogs : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // numeric boxes and stored times
    void numberBox_typedAndPasted_data();
    void numberBox_typedAndPasted();
    void storedTime_selectsItem_data();
    void storedTime_selectsItem();
    void storedTime_everyReaderSelectsTheSame_data();
    void storedTime_everyReaderSelectsTheSame();

    // Send menu commands
    void commands_raiseExactlyTheirRequest_data();
    void commands_raiseExactlyTheirRequest();
    void workTimeCommand_raisesFlagBeforeTheDialog();

    // alarm dialog
    void alarm_load_data();
    void alarm_load();
    void alarm_keyUp_capsBothBoxes_data();
    void alarm_keyUp_capsBothBoxes();
    void alarm_set_storesWholeNumbers_andSends();
    void alarm_ok_storesNothing();

    // clock format
    void clockFormat_stored_data();
    void clockFormat_stored();

    // work-time dialog
    void workTime_noStoredTimes_equalTimesRefused();
    void workTime_differentTimes_storedAndSent_data();
    void workTime_differentTimes_storedAndSent();
    void workTime_offMode_sendsZeros_keepsModeAndFlag();
    void workTime_onAgain_discardsScreenChoices();
    void workTime_notSent_dialogKeepsItsFlag();
    void workTime_closeSecond_oneKey();

    // schedule dialog
    void schedule_firstOpening_writesOnlySlotAndTimes();
    void schedule_timeChange_storedAtOnce();
    void schedule_unsentChoices_lostOnSlotChange();
    void schedule_abandoned_storesNoChoices();
    void schedule_sent_storesChoices_data();
    void schedule_sent_storesChoices();
    void schedule_badStoredValues();

    // combined dialog
    void special_openClose_writesDefaults();
    void special_keepsHiddenSeconds_andAlarmKeys();
    void special_setButtons_sendTheirTab_data();
    void special_setButtons_sendTheirTab();
    void special_workTimeFlags_notLeftBehind();

    // a later run
    void settings_surviveRestart();

private:
    QTemporaryDir dir_;
    QString path() const { return dir_.filePath(QStringLiteral("Rivlane.ini")); }
    // Each call builds a new SettingsFile on the temporary folder.
    SettingsFile settings() const { return SettingsFile(dir_.path()); }
    ScriptedPrompter notices_;  // a disk that takes every write: no notice at all
};

void TestSettingsDialogs::init()
{
    QVERIFY(dir_.isValid());
    // Each test starts with no settings file; a test that needs one writes it with writeAll.
    QFile::remove(path());
    // A new prompter with no scripted prompts, so any notice a dialog shows through notices_
    // counts against the test in cleanup.
    notices_ = ScriptedPrompter();
}

void TestSettingsDialogs::cleanup()
{
    // A non-empty text here fails the test that just ran.
    QCOMPARE(notices_.problems(), QString());
}

// --- numeric boxes and stored times ---

void TestSettingsDialogs::numberBox_typedAndPasted_data()
{
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("text");
    QTest::newRow("digits") << "42" << true << "42";
    QTest::newRow("empty after Backspace") << "" << true << "";
    QTest::newRow("three digits") << "255" << true << "255";
    // Four digits are refused as a whole; three digits such as 255 are the most the box takes.
    QTest::newRow("four digits") << "1234" << false << "";
    QTest::newRow("pasted letters") << "12ab" << false << "";
    QTest::newRow("minus") << "-5" << false << "";
    QTest::newRow("decimal point") << "1.5" << false << "";
    QTest::newRow("blank inside") << "1 2" << false << "";
    // Blanks at either end are dropped instead of the text being refused, while a blank between
    // digits is refused.
    QTest::newRow("pasted with a leading blank") << " 12" << true << "12";
    QTest::newRow("typed blank dropped") << "12 " << true << "12";
}

void TestSettingsDialogs::numberBox_typedAndPasted()
{
    QFETCH(QString, proposed);
    QFETCH(bool, accepted);
    QFETCH(QString, text);
    const std::optional<QString> result = numberBoxEdit(proposed);
    QCOMPARE(result.has_value(), accepted);
    if (accepted)
        QCOMPARE(*result, text);
    // The key filter lets digits and Backspace (code 8) through, but not letters or Enter (code
    // 13).
    QVERIFY(numberKeyPasses(QLatin1Char('7')));
    QVERIFY(numberKeyPasses(QChar(8)));
    QVERIFY(!numberKeyPasses(QLatin1Char('a')));
    QVERIFY(!numberKeyPasses(QChar(13)));
}

void TestSettingsDialogs::storedTime_selectsItem_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("index");
    // timeIndex selects the stored number when it names one of 'items' entries (0..items-1), and
    // item 0 otherwise.
    QTest::newRow("two digits") << "07" << 24 << 7;
    QTest::newRow("one digit") << "7" << 60 << 7;
    QTest::newRow("last hour") << "23" << 24 << 23;
    // 24 is past the last hour item 23, so the first item is chosen.
    QTest::newRow("hour 24 has no item") << "24" << 24 << 0;
    QTest::newRow("minute 60 has no item") << "60" << 60 << 0;
    QTest::newRow("huge") << "99999999" << 60 << 0;
    QTest::newRow("negative") << "-5" << 60 << 0;
    QTest::newRow("letters") << "ab" << 60 << 0;
    // Only the leading digits count: '12ab' selects 12, whereas ProfileFile::readInt gives its
    // default for '12abc'.
    QTest::newRow("digits then letters") << "12ab" << 60 << 12;
}

void TestSettingsDialogs::storedTime_selectsItem()
{
    QFETCH(QString, stored);
    QFETCH(int, items);
    QFETCH(int, index);
    QCOMPARE(timeIndex(stored, items), index);
}

void TestSettingsDialogs::storedTime_everyReaderSelectsTheSame_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("hour");    // the item selected in an hour list ("00".."23")
    QTest::addColumn<int>("minute");  // the item selected in a minute list ("00".."59")
    QTest::newRow("two digits") << QByteArray("07") << 7 << 7;
    QTest::newRow("one digit") << QByteArray("7") << 7 << 7;
    QTest::newRow("leading blank") << QByteArray(" 7") << 7 << 7;
    QTest::newRow("digits then a letter") << QByteArray("7x") << 7 << 7;
    QTest::newRow("digits then a point") << QByteArray("12.5") << 12 << 12;
    // Leading zeros are fine: '007' reads as 7.
    QTest::newRow("three digits") << QByteArray("007") << 7 << 7;
    QTest::newRow("last hour") << QByteArray("23") << 23 << 23;
    // 24 is no hour but is a minute, so the hour list falls back to 0 while the minute list
    // selects 24.
    QTest::newRow("no hour 24") << QByteArray("24") << 0 << 24;
    QTest::newRow("last minute") << QByteArray("59") << 0 << 59;
    QTest::newRow("no minute 60") << QByteArray("60") << 0 << 0;
    // Only digits are read, so a leading '+' gives 0 in both lists, while a leading blank is
    // skipped.
    QTest::newRow("a sign is no digit") << QByteArray("+7") << 0 << 0;
    QTest::newRow("negative") << QByteArray("-5") << 0 << 0;
    QTest::newRow("letters") << QByteArray("ab") << 0 << 0;
    QTest::newRow("huge") << QByteArray("99999999") << 0 << 0;
    QTest::newRow("empty") << QByteArray() << 0 << 0;
}

// A stored time selects the same item whoever reads it: the settings file's
// typed access and the work-time, schedule and combined dialogs.
void TestSettingsDialogs::storedTime_everyReaderSelectsTheSame()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, hour);
    QFETCH(int, minute);
    // The same text is stored as the work-time open hour and minute in Info and as the slot-0
    // schedule start hour and minute in File0.
    writeAll(path(), "[Info]\r\nOpenHour=" + stored + "\r\nOpenMinute=" + stored + "\r\n[File0]\r\nTeShuOpenHour="
                         + stored + "\r\nTeShuOpenMinute=" + stored + "\r\n");
    SettingsFile s = settings();
    // readTime takes the item count from the key: hour keys allow 0..23, minute keys 0..59.
    QCOMPARE(s.readTime(ini::OpenHour), hour);
    QCOMPARE(s.readTime(ini::OpenMinute), minute);
    QCOMPARE(s.readTime(ini::teShuOpenHour(0)), hour);
    QCOMPARE(s.readTime(ini::teShuOpenMinute(0)), minute);

    // The schedule dialog writes a changed selection back, so it reads last.
    RecordingOpener opener;
    ScriptedPrompter prompter;
    // The combined dialog shows both the work-time times (cmbOn) and the slot-0 schedule times
    // (cmbTimes).
    SpecialSettings special(s, opener, notices_);
    special.Form_Load();
    QCOMPARE(special.cmbOn[0], hour);
    QCOMPARE(special.cmbOn[1], minute);
    QCOMPARE(special.cmbTimes[0], hour);
    QCOMPARE(special.cmbTimes[1], minute);
    // The work-time dialog reports through prompter, not notices_.
    WorkTimeSettings work(s, opener, prompter);
    work.Form_Load();
    QCOMPARE(work.cmbOn[0], hour);
    QCOMPARE(work.cmbOn[1], minute);
    ScheduleSettings schedule(s, opener, notices_);
    schedule.Form_Load();
    QCOMPARE(schedule.cmbTimes[0], hour);
    QCOMPARE(schedule.cmbTimes[1], minute);
}

// --- Send menu commands ---

void TestSettingsDialogs::commands_raiseExactlyTheirRequest_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<SendRequest>("request");
    QTest::addColumn<bool>("value");  // hour24 or HourlyAlarmOn
    QTest::newRow("set time, nothing stored") << "time" << QByteArray() << SendRequest::SetTime << true;
    QTest::newRow("set time, 24-hour") << "time" << QByteArray("[Info]\r\nHour24= 1\r\n") << SendRequest::SetTime << true;
    QTest::newRow("set time, 12-hour") << "time" << QByteArray("[Info]\r\nHour24= 0\r\n") << SendRequest::SetTime << false;
    // Any stored value other than 1, here 7, reads as 12-hour, while a missing key reads as
    // 24-hour.
    QTest::newRow("set time, other value") << "time" << QByteArray("[Info]\r\nHour24=7\r\n") << SendRequest::SetTime << false;
    QTest::newRow("chime on") << "chimeOn" << QByteArray() << SendRequest::HourlyChime << true;
    QTest::newRow("chime off") << "chimeOff" << QByteArray() << SendRequest::HourlyChime << false;
    // The test request carries no value; the column is unused for it.
    QTest::newRow("test") << "test" << QByteArray() << SendRequest::Test << false;
}

void TestSettingsDialogs::commands_raiseExactlyTheirRequest()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, stored);
    QFETCH(SendRequest, request);
    QFETCH(bool, value);
    // An empty stored value means no file at all, so the commands also run with the settings file
    // missing.
    if (!stored.isEmpty())
        writeAll(path(), stored);
    SettingsFile s = settings();
    RecordingOpener opener;
    if (command == QLatin1String("time"))
        sendSetTime(opener, s);
    else if (command == QLatin1String("chimeOn"))
        sendHourlyChime(opener, true);
    else if (command == QLatin1String("chimeOff"))
        sendHourlyChime(opener, false);
    else
        sendTest(opener);

    QCOMPARE(opener.openings.size(), 1);
    const RecordingOpener::Opening &o = opener.openings.first();
    QCOMPARE(o.request, request);
    QCOMPARE(o.owner, nullptr);  // the main window
    // Only this request's flag may be up when the window opens, so no other flag rides along with
    // the command.
    QCOMPARE(raisedAt(o), QList<SendRequest>{request});
    if (request == SendRequest::SetTime)
        QCOMPARE(o.values.hour24, value);
    if (request == SendRequest::HourlyChime)
        QCOMPARE(o.values.HourlyAlarmOn, value);
    // Reading the clock format writes nothing.
    QCOMPARE(readAll(path()), stored.isEmpty() ? QByteArray("<missing>") : stored);
}

void TestSettingsDialogs::workTimeCommand_raisesFlagBeforeTheDialog()
{
    // showWorkTime takes the shared request flags and a callback that shows the dialog.
    SendRequests requests;
    bool raisedWhenShown = false;
    // The flag is read inside the callback, which checks it is already up at the moment the dialog
    // appears.
    showWorkTime(requests, [&] { raisedWhenShown = requests.ReqWorkTime; });
    QVERIFY(raisedWhenShown);
}

// --- alarm dialog ---

void TestSettingsDialogs::alarm_load_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("times");
    QTest::addColumn<QString>("interval");
    QTest::newRow("nothing stored") << QByteArray() << "0" << "0";
    // Both keys are read from Info, and the boxes show them as text.
    QTest::newRow("stored") << QByteArray("[Info]\r\nAlamTimes=12\r\nIntervalTimes=5\r\n") << "12" << "5";
    // What the box shows is what the sign gets.
    QTest::newRow("above 255") << QByteArray("[Info]\r\nAlamTimes=999\r\nIntervalTimes=300\r\n") << "255" << "255";
    // Letters show 0, and 1234 also shows 0 rather than the 255 that 300 gives.
    QTest::newRow("not a number") << QByteArray("[Info]\r\nAlamTimes=abc\r\nIntervalTimes=1234\r\n") << "0" << "0";
}

void TestSettingsDialogs::alarm_load()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, times);
    QFETCH(QString, interval);
    if (!stored.isEmpty())
        writeAll(path(), stored);
    SettingsFile s = settings();
    RecordingOpener opener;
    Document doc;
    // The caret blink is built on a document with a callback; passing &blink lets the dialog
    // change its interval.
    CaretBlink blink(doc, [] { return true; });
    AlarmSettings alarm(s, opener, notices_, &blink);
    alarm.Form_Load();
    QCOMPARE(alarm.txtTimes, times);
    QCOMPARE(alarm.txtInterval, interval);
    // While the dialog is loaded the caret runs at HideInterval.
    QCOMPARE(blink.interval(), HideInterval);
    if (stored.isEmpty())  // the defaults are written back by the read
        QCOMPARE(settingsEntries(path()), QStringList({"Info/AlamTimes=0", "Info/IntervalTimes=0"}));
    // Loading alone opens no send window.
    QVERIFY(opener.openings.isEmpty());
}

void TestSettingsDialogs::alarm_keyUp_capsBothBoxes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("300") << "300" << "255";
    QTest::newRow("256") << "256" << "255";
    QTest::newRow("255") << "255" << "255";
    QTest::newRow("30") << "30" << "30";
    // An empty box stays empty; only numbers above 255 are lowered.
    QTest::newRow("empty") << "" << "";
}

void TestSettingsDialogs::alarm_keyUp_capsBothBoxes()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    SettingsFile s = settings();
    RecordingOpener opener;
    AlarmSettings alarm(s, opener, notices_);
    alarm.Form_Load();
    // Each box is capped by its own KeyUp handler, so both are driven with the same text.
    alarm.txtTimes = typed;
    alarm.txtTimes_KeyUp();
    alarm.txtInterval = typed;
    alarm.txtInterval_KeyUp();
    QCOMPARE(alarm.txtTimes, shown);
    QCOMPARE(alarm.txtInterval, shown);
}

void TestSettingsDialogs::alarm_set_storesWholeNumbers_andSends()
{
    SettingsFile s = settings();
    RecordingOpener opener;
    AlarmSettings alarm(s, opener, notices_);
    alarm.Form_Load();
    // '007' is stored as the whole number 7 and an empty box as 0.
    alarm.txtTimes = QStringLiteral("007");
    alarm.txtInterval = QString();
    // Stores both values, then opens the send window for Alarm; the result is true because the
    // opener sends by default.
    QVERIFY(alarm.Command1_Click());
    QCOMPARE(sectionEntries(path(), QStringLiteral("Info")), QStringList({"AlamTimes=7", "IntervalTimes=0"}));
    QCOMPARE(opener.openings.size(), 1);
    QCOMPARE(opener.openings[0].request, SendRequest::Alarm);
    QCOMPARE(raisedAt(opener.openings[0]), QList<SendRequest>{SendRequest::Alarm});
    // The send carries numbers: alarmCount 7 and alarmInterval 0.
    QCOMPARE(opener.openings[0].values.alarmCount, 7);
    QCOMPARE(opener.openings[0].values.alarmInterval, 0);

    // The next opening shows what was stored.
    AlarmSettings again(s, opener, notices_);
    again.Form_Load();
    QCOMPARE(again.txtTimes, QStringLiteral("7"));
    QCOMPARE(again.txtInterval, QStringLiteral("0"));
}

void TestSettingsDialogs::alarm_ok_storesNothing()
{
    writeAll(path(), "[Info]\r\nAlamTimes=12\r\nIntervalTimes=5\r\n");
    SettingsFile s = settings();
    RecordingOpener opener;
    {
        AlarmSettings alarm(s, opener, notices_);
        alarm.Form_Load();
        alarm.txtTimes = QStringLiteral("99");
    }  // "OK": unloaded, nothing stored
    AlarmSettings again(s, opener, notices_);
    again.Form_Load();
    QCOMPARE(again.txtTimes, QStringLiteral("12"));
    QVERIFY(opener.openings.isEmpty());
}

// --- clock format ---

void TestSettingsDialogs::clockFormat_stored_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("hour24");
    // A missing key counts as 24-hour.
    QTest::newRow("missing") << QByteArray() << true;
    QTest::newRow("1") << QByteArray("[Info]\r\nHour24= 1\r\n") << true;
    QTest::newRow("0") << QByteArray("[Info]\r\nHour24= 0\r\n") << false;
    // Only 1 counts as 24-hour, so 2 reads as 12-hour.
    QTest::newRow("2") << QByteArray("[Info]\r\nHour24=2\r\n") << false;
}

void TestSettingsDialogs::clockFormat_stored()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, hour24);
    if (!stored.isEmpty())
        writeAll(path(), stored);
    SettingsFile s = settings();
    RecordingOpener opener;
    ClockFormatSettings clock(s, opener);
    clock.Form_Load();
    QCOMPARE(clock.opt24Hour, hour24);
    // cmdSet5 sends SetTime with the format on screen, here the one just loaded.
    QVERIFY(clock.cmdSet5_Click());
    QCOMPARE(opener.openings.size(), 1);
    QCOMPARE(opener.openings[0].request, SendRequest::SetTime);
    QCOMPARE(opener.openings[0].values.hour24, hour24);
}

// --- work-time dialog ---

void TestSettingsDialogs::workTime_noStoredTimes_equalTimesRefused()
{
    SettingsFile s = settings();
    RecordingOpener opener;
    ScriptedPrompter prompter;
    Document doc;
    CaretBlink blink(doc, [] { return true; });
    WorkTimeSettings work(s, opener, prompter, &blink);
    // With no stored times, loading writes all six keys as '00', the close second spelled
    // 'closeSecond', and raises the WorkTime flag.
    work.Form_Load();
    QCOMPARE(blink.interval(), HideInterval);
    QCOMPARE(work.cmbOn, (TimeOfDay{0, 0, 0}));
    QCOMPARE(work.cmbClose, (TimeOfDay{0, 0, 0}));
    // The on option starts selected with its lists enabled.
    QVERIFY(work.fAOn && work.listsEnabled());
    QCOMPARE(opener.raised(), QList<SendRequest>{SendRequest::WorkTime});
    const QStringList loaded = {"Info/OpenHour=00",  "Info/OpenMinute=00",  "Info/OpenSecond=00",
                                "Info/CloseHour=00", "Info/CloseMinute=00", "Info/closeSecond=00"};
    QCOMPARE(settingsEntries(path()), loaded);

    // Equal times, also after both were changed alike: refused, nothing stored.
    const QByteArray before = readAll(path());
    // Two pairs are checked: all zero, and 7:30:15 on both sides.
    for (const TimeOfDay &t : {TimeOfDay{0, 0, 0}, TimeOfDay{7, 30, 15}}) {
        work.cmbOn = t;
        work.cmbClose = t;
        // Each refused press must show exactly this critical error prompt with an Ok button;
        // problems() is checked after each one.
        prompter.expect(EqualWorkTimesText, QStringLiteral("Ошибка"), Prompter::Buttons::Ok, Prompter::Answer::Ok,
                        Prompter::Icon::Critical);
        // Returns false for equal times before anything is stored or a send window opens.
        QVERIFY(!work.cmdSet3_Click());
        QCOMPARE(prompter.problems(), QString());
    }
    QCOMPARE(readAll(path()), before);
    QVERIFY(opener.openings.isEmpty());
}

void TestSettingsDialogs::workTime_differentTimes_storedAndSent_data()
{
    QTest::addColumn<TimeOfDay>("on");
    QTest::addColumn<TimeOfDay>("off");
    // One second of difference is enough to pass the check.
    QTest::newRow("only the seconds differ") << TimeOfDay{8, 0, 0} << TimeOfDay{8, 0, 1};
    QTest::newRow("only the hour differs") << TimeOfDay{7, 30, 0} << TimeOfDay{22, 30, 0};
    // A close time before the open time is accepted; only equal times are refused.
    QTest::newRow("last items") << TimeOfDay{23, 59, 59} << TimeOfDay{0, 0, 0};
}

void TestSettingsDialogs::workTime_differentTimes_storedAndSent()
{
    QFETCH(TimeOfDay, on);
    QFETCH(TimeOfDay, off);
    SettingsFile s = settings();
    RecordingOpener opener;
    ScriptedPrompter prompter;
    WorkTimeSettings work(s, opener, prompter);
    work.Form_Load();
    work.cmbOn = on;
    work.cmbClose = off;
    QVERIFY(work.cmdSet3_Click());
    QCOMPARE(prompter.problems(), QString());
    // twoDigits pads to two characters, so 7 becomes '07'.
    const auto two = [](int v) { return twoDigits(v); };
    // Stored values are two-digit texts in the order open hour, minute, second, then close hour,
    // minute, second.
    QCOMPARE(sectionEntries(path(), QStringLiteral("Info")),
             QStringList({"OpenHour=" + two(on[0]), "OpenMinute=" + two(on[1]), "OpenSecond=" + two(on[2]),
                          "CloseHour=" + two(off[0]), "CloseMinute=" + two(off[1]), "closeSecond=" + two(off[2])}));
    QCOMPARE(opener.openings.size(), 1);
    const RecordingOpener::Opening &o = opener.openings[0];
    QCOMPARE(o.request, SendRequest::WorkTime);
    QCOMPARE(raisedAt(o), QList<SendRequest>{SendRequest::WorkTime});
    // The send values are texts; joining hour, minute and second of 8:00:01 gives '080001'.
    QCOMPARE(o.values.workOn.hour + o.values.workOn.minute + o.values.workOn.second, two(on[0]) + two(on[1]) + two(on[2]));
    QCOMPARE(o.values.workOff.hour + o.values.workOff.minute + o.values.workOff.second,
             two(off[0]) + two(off[1]) + two(off[2]));
    // After "Готово!" the dialog is still open with its flag.
    QCOMPARE(opener.raised(), QList<SendRequest>{SendRequest::WorkTime});
    // The opener leaves the WorkTime flag up after a send, so it is Form_Unload that lowers it.
    work.Form_Unload();
    QVERIFY(opener.raised().isEmpty());
}

void TestSettingsDialogs::workTime_offMode_sendsZeros_keepsModeAndFlag()
{
    writeAll(path(), "[Info]\r\nOpenHour=07\r\nOpenMinute=30\r\nOpenSecond=00\r\nCloseHour=22\r\nCloseMinute=15\r\n"
                     "CloseSecond=45\r\n");
    SettingsFile s = settings();
    RecordingOpener opener;
    ScriptedPrompter prompter;
    WorkTimeSettings work(s, opener, prompter);
    work.Form_Load();
    QCOMPARE(work.cmbOn, (TimeOfDay{7, 30, 0}));
    QCOMPARE(work.cmbClose, (TimeOfDay{22, 15, 45}));
    // Choosing off zeroes and disables the lists and raises WorkTimeOff in place of WorkTime.
    work.fAOff_Click();
    QVERIFY(!work.listsEnabled());
    QCOMPARE(work.cmbOn, (TimeOfDay{0, 0, 0}));
    QCOMPARE(opener.raised(), QList<SendRequest>{SendRequest::WorkTimeOff});
    // No equal-times check in the off mode.
    QVERIFY(work.cmdSet3_Click());
    QCOMPARE(prompter.problems(), QString());
    QCOMPARE(opener.openings.size(), 1);
    QCOMPARE(opener.openings[0].request, SendRequest::WorkTimeOff);
    QCOMPARE(raisedAt(opener.openings[0]), QList<SendRequest>{SendRequest::WorkTimeOff});
    QCOMPARE(opener.raised(), QList<SendRequest>{SendRequest::WorkTimeOff});
    // In off mode all six stored times become '00'; the file's 'CloseSecond' spelling is kept.
    QCOMPARE(sectionEntries(path(), QStringLiteral("Info")),
             QStringList({"OpenHour=00", "OpenMinute=00", "OpenSecond=00", "CloseHour=00", "CloseMinute=00",
                          "CloseSecond=00"}));
    // The on option now shows what was stored: all zero.
    work.fAOn_Click();
    QVERIFY(work.listsEnabled());
    QCOMPARE(work.cmbOn, (TimeOfDay{0, 0, 0}));
    QCOMPARE(work.cmbClose, (TimeOfDay{0, 0, 0}));
    // Switching back raises WorkTime in place of WorkTimeOff.
    QCOMPARE(opener.raised(), QList<SendRequest>{SendRequest::WorkTime});
}

void TestSettingsDialogs::workTime_onAgain_discardsScreenChoices()
{
    writeAll(path(), "[Info]\r\nOpenHour=07\r\nCloseHour=22\r\n");
    SettingsFile s = settings();
    RecordingOpener opener;
    ScriptedPrompter prompter;
    WorkTimeSettings work(s, opener, prompter);
    work.Form_Load();
    // A screen choice that was never sent.
    work.cmbOn = {9, 9, 9};
    work.fAOff_Click();
    work.fAOn_Click();
    // Switching on reloads from the file: 9:09:09 is gone, and the missing minute and second keys
    // read as 0.
    QCOMPARE(work.cmbOn, (TimeOfDay{7, 0, 0}));
    QCOMPARE(work.cmbClose, (TimeOfDay{22, 0, 0}));
}

void TestSettingsDialogs::workTime_notSent_dialogKeepsItsFlag()
{
    SettingsFile s = settings();
    RecordingOpener opener;
    // With sends false the opener returns false and lowers the request's flag, as when the user
    // closes the window without sending.
    opener.sends = false;
    ScriptedPrompter prompter;
    WorkTimeSettings work(s, opener, prompter);
    work.Form_Load();
    work.cmbOn = {8, 0, 0};
    QVERIFY(!work.cmdSet3_Click());
    // The opener lowered the flag, yet WorkTime is up again, so the dialog raises it anew while it
    // stays open.
    QCOMPARE(opener.raised(), QList<SendRequest>{SendRequest::WorkTime});
    // The next press validates, stores and opens the send window again.
    opener.sends = true;
    QVERIFY(work.cmdSet3_Click());
    // Two openings: the unsent one and this one.
    QCOMPARE(opener.openings.size(), 2);
    work.Form_Unload();
    QVERIFY(opener.raised().isEmpty());
}

void TestSettingsDialogs::workTime_closeSecond_oneKey()
{
    // CloseSecond is spelled with a capital C here, OpenHour 25 has no item, and '7x' reads as
    // minute 7.
    writeAll(path(), "[Info]\r\nCloseSecond=37\r\nOpenHour=25\r\nOpenMinute=7x\r\n");
    SettingsFile s = settings();
    RecordingOpener opener;
    ScriptedPrompter prompter;
    WorkTimeSettings work(s, opener, prompter);
    work.Form_Load();
    QCOMPARE(work.cmbClose[2], 37);
    QCOMPARE(work.cmbOn[0], 0);  // no hour 25: the first item
    QCOMPARE(work.cmbOn[1], 7);
    work.cmbClose[2] = 38;
    QVERIFY(work.cmdSet3_Click());
    // Filtering on 'econd' keeps both second keys. CloseSecond is updated in its own line to 38,
    // OpenSecond, missing before, is added as '00', and no 'closeSecond' key appears.
    QCOMPARE(sectionEntries(path(), QStringLiteral("Info")).filter(QStringLiteral("econd")),
             QStringList({"CloseSecond=38", "OpenSecond=00"}));
}

// --- schedule dialog ---

void TestSettingsDialogs::schedule_firstOpening_writesOnlySlotAndTimes()
{
    SettingsFile s = settings();
    RecordingOpener opener;
    Document doc;
    CaretBlink blink(doc, [] { return true; });
    ScheduleSettings schedule(s, opener, notices_, &blink);
    // The first opening shows slot 0, all four times 0 and no weekday or file chosen.
    schedule.Form_Load();
    QCOMPARE(blink.interval(), HideInterval);
    QCOMPARE(schedule.cmbFile, 0);
    QCOMPARE(schedule.cmbTimes, (std::array<int, 4>{0, 0, 0, 0}));
    QCOMPARE(schedule.lstDate, (std::array<bool, 7>{}));
    QVERIFY(schedule.lstFile.none());
    // Loading writes only the slot number and the four times of File0; weekday and file keys are
    // not written by a load.
    QCOMPARE(settingsEntries(path()),
             QStringList({"File0/ScheduleFile=0", "File0/TeShuOpenHour=00", "File0/TeShuOpenMinute=00",
                          "File0/TeShuCloseHour=00", "File0/TeShuCloseMinute=00"}));
    QVERIFY(opener.openings.isEmpty());
}

void TestSettingsDialogs::schedule_timeChange_storedAtOnce()
{
    SettingsFile s = settings();
    RecordingOpener opener;
    {
        ScheduleSettings schedule(s, opener, notices_);
        schedule.Form_Load();
        // Choosing slot 3 writes that slot's number and times at once.
        schedule.cmbFile_Click(3);
        // A time selection is stored right away, before any send.
        schedule.selectTime(ScheduleTime::StartHour, 7);
        QCOMPARE(sectionEntries(path(), QStringLiteral("File3")),
                 QStringList({"ScheduleFile=3", "TeShuOpenHour=07", "TeShuOpenMinute=00", "TeShuCloseHour=00",
                              "TeShuCloseMinute=00"}));
        schedule.selectTime(ScheduleTime::EndMinute, 45);
        schedule.selectTime(ScheduleTime::EndMinute, 60);  // no such item: nothing happens
    }  // "OK" keeps what was stored
    ScheduleSettings again(s, opener, notices_);
    again.Form_Load();
    again.cmbFile_Click(3);
    // The order is start hour, start minute, end hour, end minute: 7, 0, 0, 45. The ignored 60
    // left 45 in place.
    QCOMPARE(again.cmbTimes, (std::array<int, 4>{7, 0, 0, 45}));
    QVERIFY(opener.openings.isEmpty());
}

void TestSettingsDialogs::schedule_unsentChoices_lostOnSlotChange()
{
    SettingsFile s = settings();
    RecordingOpener opener;
    ScheduleSettings schedule(s, opener, notices_);
    schedule.Form_Load();
    // Weekday and file choices live only on screen until a send stores them.
    schedule.setWeekday(1, true);
    schedule.setFile(11, true);
    // Moving to slot 4 and back reloads slot 0 from the file, where no choices were stored.
    schedule.cmbFile_Click(4);
    schedule.cmbFile_Click(0);
    QCOMPARE(schedule.lstDate, (std::array<bool, 7>{}));
    QVERIFY(schedule.lstFile.none());
    QVERIFY(sectionEntries(path(), QStringLiteral("File0")).filter(QStringLiteral("XingQi")).isEmpty());
}

void TestSettingsDialogs::schedule_abandoned_storesNoChoices()
{
    SettingsFile s = settings();
    RecordingOpener opener;
    opener.sends = false;
    ScheduleSettings schedule(s, opener, notices_);
    schedule.Form_Load();
    schedule.setWeekday(2, true);
    schedule.setFile(0, true);
    const QByteArray before = readAll(path());
    // The window was closed without sending, so the press returns false.
    QVERIFY(!schedule.cmdSet1_Click());
    QCOMPARE(opener.openings.size(), 1);
    QCOMPARE(raisedAt(opener.openings[0]), QList<SendRequest>{SendRequest::Schedule});
    QCOMPARE(readAll(path()), before);
    QVERIFY(!opener.requests().ScheduleSent);
    // No flag is left up after the unsent schedule.
    QVERIFY(opener.raised().isEmpty());
}

void TestSettingsDialogs::schedule_sent_storesChoices_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QList<int>>("days");
    QTest::addColumn<QList<int>>("files");  // message file numbers 1..99
    QTest::newRow("slot 3, Monday and Friday, files 1 and 12") << 3 << QList<int>{1, 5} << QList<int>{1, 12};
    QTest::newRow("slot 5, Monday, files 1 and 12") << 5 << QList<int>{1} << QList<int>{1, 12};
    QTest::newRow("slot 9, every day, files 10, 11 and 99") << 9 << QList<int>{0, 1, 2, 3, 4, 5, 6}
                                                            << QList<int>{10, 11, 99};
    QTest::newRow("slot 0, nothing chosen") << 0 << QList<int>{} << QList<int>{};
}

void TestSettingsDialogs::schedule_sent_storesChoices()
{
    QFETCH(int, slot);
    QFETCH(QList<int>, days);
    QFETCH(QList<int>, files);
    SettingsFile s = settings();
    RecordingOpener opener;
    ScheduleSettings schedule(s, opener, notices_);
    schedule.Form_Load();
    schedule.cmbFile_Click(slot);
    schedule.selectTime(ScheduleTime::StartHour, 8);
    schedule.selectTime(ScheduleTime::EndMinute, 30);
    std::array<bool, 7> dayBits{};
    std::bitset<ScheduleFiles> fileBits;
    for (int d : days) {
        schedule.setWeekday(d, true);
        dayBits[size_t(d)] = true;
    }
    for (int f : files) {
        // setFile takes a zero-based index, so file number 1 is index 0.
        schedule.setFile(f - 1, true);
        fileBits[size_t(f - 1)] = true;
    }
    QVERIFY(schedule.cmdSet1_Click());

    QCOMPARE(opener.openings.size(), 1);
    const SendRequests &sent = opener.openings[0].values;
    QCOMPARE(opener.openings[0].request, SendRequest::Schedule);
    QCOMPARE(raisedAt(opener.openings[0]), QList<SendRequest>{SendRequest::Schedule});
    // scheduleSlot carries the slot as a number and slotText as text.
    QCOMPARE(sent.scheduleSlot, slot);
    QCOMPARE(sent.schedule.slotText, QString::number(slot));
    // Start 8:00 and end 0:30 joined as two-digit texts: '08', '00', '00', '30'.
    QCOMPARE(sent.schedule.startHour + sent.schedule.startMinute + sent.schedule.endHour + sent.schedule.endMinute,
             QStringLiteral("08000030"));
    QCOMPARE(sent.schedule.weekdays, dayBits);
    for (int k = 0; k < ScheduleFiles; ++k)
        QCOMPARE(sent.schedule.files[size_t(k)], fileBits[size_t(k)]);

    // After a send the slot's section holds its number and four times, then all seven weekday keys
    // and every file key, each as 0 or 1.
    QCOMPARE(sectionEntries(path(), ini::scheduleSection(slot)),
             QStringList({"ScheduleFile=" + QString::number(slot), "TeShuOpenHour=08", "TeShuOpenMinute=00",
                          "TeShuCloseHour=00", "TeShuCloseMinute=30"}) +
                 choiceEntries(dayBits, fileBits));
}

void TestSettingsDialogs::schedule_badStoredValues()
{
    // A weekday stored as 2 counts as not chosen; times without an item
    // select the first; a section naming another slot stays on its own.
    writeAll(path(), "[File2]\r\nScheduleFile=7\r\nTeShuOpenHour=31\r\nTeShuOpenMinute=5\r\nXingQi01=2\r\n"
                     "XingQi02=1\r\nFile05= 1\r\n");
    SettingsFile s = settings();
    RecordingOpener opener;
    ScheduleSettings schedule(s, opener, notices_);
    schedule.Form_Load();
    schedule.cmbFile_Click(2);
    QCOMPARE(schedule.cmbFile, 2);
    // TeShuOpenHour=31 has no item and selects 0, TeShuOpenMinute=5 selects 5, and the missing
    // close keys read as 0.
    QCOMPARE(schedule.cmbTimes, (std::array<int, 4>{0, 5, 0, 0}));
    QCOMPARE(schedule.lstDate, (std::array<bool, 7>{false, false, true, false, false, false, false}));
    // 'File05= 1' with a leading blank still counts as chosen, at index 5.
    QVERIFY(schedule.lstFile[5]);
    QCOMPARE(int(schedule.lstFile.count()), 1);
}

// --- combined dialog ---

void TestSettingsDialogs::special_openClose_writesDefaults()
{
    SettingsFile s = settings();
    RecordingOpener opener;
    Document doc;
    CaretBlink blink(doc, [] { return true; });
    SpecialSettings special(s, opener, notices_, &blink);
    // On a missing file the combined dialog starts with hourly chime and 24-hour selected.
    special.Form_Load();
    QCOMPARE(blink.interval(), HideInterval);
    QVERIFY(special.chkHourly);
    QVERIFY(special.opt24Hour);
    // Unloading returns the caret to BlinkInterval and stores the values of every tab.
    special.Form_Unload();
    QCOMPARE(blink.interval(), BlinkInterval);
    // Info gets the six work times, then the chime and clock flags; both flags are stored with a
    // leading blank (' 1').
    QCOMPARE(sectionEntries(path(), QStringLiteral("Info")),
             QStringList({"OpenHour=00", "OpenMinute=00", "OpenSecond=00", "CloseHour=00", "CloseMinute=00",
                          "closeSecond=00", "ZhenDianBaoShiSwith= 1", "Hour24= 1"}));
    // File0 gets the four times and, all as 0, the 7 weekday keys and 99 file keys
    // (File00..File98), but no ScheduleFile key.
    QCOMPARE(sectionEntries(path(), QStringLiteral("File0")),
             QStringList({"TeShuOpenHour=00", "TeShuOpenMinute=00", "TeShuCloseHour=00", "TeShuCloseMinute=00"}) +
                 zeros(QStringLiteral("XingQi0%1"), 0, 6) + zeros(QStringLiteral("File0%1"), 0, 9) +
                 zeros(QStringLiteral("File%1"), 10, 98));

    // The English lists: "Firday" is weekday 5, "File10" is key File09.
    SpecialSettings marked(s, opener, notices_);
    marked.Form_Load();
    QCOMPARE(specialWeekdayItems().indexOf(QStringLiteral("Firday")), 5);
    QCOMPARE(specialFileItems().indexOf(QStringLiteral("File10")), 9);
    // Weekday 5 and file items 9 and 10 are marked; they are stored as XingQi05, File09 and
    // File10.
    marked.lstDate[5] = true;
    marked.lstFile[9] = true;
    marked.lstFile[10] = true;
    marked.chkHourly = false;
    marked.opt24Hour = false;
    marked.Form_Unload();
    const QStringList file0 = sectionEntries(path(), QStringLiteral("File0"));
    QVERIFY(file0.contains(QStringLiteral("XingQi05=1")));
    QVERIFY(file0.contains(QStringLiteral("File09=1")));
    QVERIFY(file0.contains(QStringLiteral("File10=1")));
    // Exactly the three marked keys hold 1.
    QCOMPARE(file0.filter(QStringLiteral("=1")).size(), 3);
    const QStringList info = sectionEntries(path(), QStringLiteral("Info"));
    // The unticked chime and the 12-hour option are stored as ' 0'.
    QVERIFY(info.contains(QStringLiteral("ZhenDianBaoShiSwith= 0")));
    QVERIFY(info.contains(QStringLiteral("Hour24= 0")));
    // Loading, changing and unloading open no send window.
    QVERIFY(opener.openings.isEmpty());
}

void TestSettingsDialogs::special_keepsHiddenSeconds_andAlarmKeys()
{
    writeAll(path(), "[Info]\r\nOpenSecond=37\r\nAlamTimes=12\r\nIntervalTimes=5\r\n");
    SettingsFile s = settings();
    RecordingOpener opener;
    SpecialSettings special(s, opener, notices_);
    special.Form_Load();
    // The combined dialog's alarm boxes show 0 even though AlamTimes=12 and IntervalTimes=5 are
    // stored.
    QCOMPARE(special.txtTimes, QStringLiteral("0"));
    QCOMPARE(special.txtInterval, QStringLiteral("0"));
    // After unloading, OpenSecond=37 and both alarm keys must still read as they were stored.
    special.Form_Unload();
    const QStringList info = sectionEntries(path(), QStringLiteral("Info"));
    QVERIFY(info.contains(QStringLiteral("OpenSecond=37")));
    QVERIFY(info.contains(QStringLiteral("AlamTimes=12")));
    QVERIFY(info.contains(QStringLiteral("IntervalTimes=5")));
}

void TestSettingsDialogs::special_setButtons_sendTheirTab_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<SendRequest>("request");
    QTest::newRow("Scheduling") << 1 << SendRequest::Schedule;
    QTest::newRow("Auto On") << 2 << SendRequest::WorkTime;
    QTest::newRow("Auto Off") << 3 << SendRequest::WorkTimeOff;
    QTest::newRow("Alarm") << 4 << SendRequest::Alarm;
    QTest::newRow("Set Time") << 5 << SendRequest::SetTime;
    QTest::newRow("Hourly Alarm") << 6 << SendRequest::HourlyChime;
}

void TestSettingsDialogs::special_setButtons_sendTheirTab()
{
    QFETCH(int, button);
    QFETCH(SendRequest, request);
    writeAll(path(), "[Info]\r\nHour24= 1\r\nZhenDianBaoShiSwith= 1\r\nAlamTimes=9\r\n");
    SettingsFile s = settings();
    RecordingOpener opener;
    SpecialSettings special(s, opener, notices_);
    special.Form_Load();
    // Values on the tabs that differ from everything stored.
    special.cmbTimes = {6, 15, 18, 45};
    special.lstDate[3] = true;
    special.lstFile[1] = true;
    special.cmbOn = {7, 30, 0};
    special.cmbOff = {21, 0, 0};
    special.txtTimes = QStringLiteral("300");
    // KeyUp caps 300 to 255, the value the Alarm send must carry.
    special.txtTimes_KeyUp();
    special.txtInterval = QStringLiteral("12");
    special.opt24Hour = false;
    special.chkHourly = false;
    // Taken before any button so the final check can show that Set stored nothing.
    const QByteArray before = readAll(path());

    bool sent = false;
    // Buttons 1..6 match the rows of special_setButtons_sendTheirTab_data.
    switch (button) {
    case 1: sent = special.cmdSet1_Click(); break;
    case 2: sent = special.cmdSet2_Click(); break;
    case 3: sent = special.cmdSet3_Click(); break;
    case 4: sent = special.cmdSet4_Click(); break;
    case 5: sent = special.cmdSet5_Click(); break;
    case 6: sent = special.cmdSet6_Click(); break;
    }
    QVERIFY(sent);
    QCOMPARE(opener.openings.size(), 1);
    const RecordingOpener::Opening &o = opener.openings[0];
    QCOMPARE(o.request, request);
    // Only the pressed tab's flag is up when the window opens.
    QCOMPARE(raisedAt(o), QList<SendRequest>{request});
    const SendRequests &v = o.values;
    switch (request) {
    case SendRequest::Schedule:
        // The combined dialog sends schedule slot 0.
        QCOMPARE(v.scheduleSlot, 0);
        // Times 6:15 and 18:45 joined as two-digit texts.
        QCOMPARE(v.schedule.startHour + v.schedule.startMinute + v.schedule.endHour + v.schedule.endMinute,
                 QStringLiteral("06151845"));
        QVERIFY(v.schedule.weekdays[3]);
        QVERIFY(v.schedule.files[1]);
        break;
    case SendRequest::WorkTime:
        QCOMPARE(v.workOn.hour + v.workOn.minute + v.workOn.second, QStringLiteral("073000"));
        QCOMPARE(v.workOff.hour + v.workOff.minute + v.workOff.second, QStringLiteral("210000"));
        break;
    case SendRequest::Alarm:
        QCOMPARE(v.alarmCount, 255);
        QCOMPARE(v.alarmInterval, 12);
        break;
    case SendRequest::SetTime: QCOMPARE(v.hour24, false); break;
    case SendRequest::HourlyChime: QCOMPARE(v.HourlyAlarmOn, false); break;
    default: break;
    }
    // "Set..." stores nothing; closing the dialog does.
    QCOMPARE(readAll(path()), before);
}

void TestSettingsDialogs::special_workTimeFlags_notLeftBehind()
{
    SettingsFile s = settings();
    RecordingOpener opener;
    SpecialSettings special(s, opener, notices_);
    special.Form_Load();
    special.cmbOn = {7, 0, 0};
    QVERIFY(special.cmdSet2_Click());
    // The opener leaves WorkTime and WorkTimeOff up after a send, yet none is raised here. The
    // combined dialog lowers them itself, while the work-time dialog keeps its flag until unload.
    QVERIFY(opener.raised().isEmpty());
    QVERIFY(special.cmdSet3_Click());
    QVERIFY(opener.raised().isEmpty());
}

// --- a later run ---

void TestSettingsDialogs::settings_surviveRestart()
{
    {
        SettingsFile s = settings();
        RecordingOpener opener;
        ScriptedPrompter prompter;
        AlarmSettings alarm(s, opener, notices_);
        alarm.Form_Load();
        alarm.txtTimes = QStringLiteral("3");
        alarm.txtInterval = QStringLiteral("15");
        // Return values go unchecked; with sends left true each send succeeds and stores its
        // values.
        alarm.Command1_Click();
        WorkTimeSettings work(s, opener, prompter);
        work.Form_Load();
        work.cmbOn = {6, 45, 0};
        work.cmbClose = {23, 0, 30};
        work.cmdSet3_Click();
        ScheduleSettings schedule(s, opener, notices_);
        schedule.Form_Load();
        // Slot 4 gets start minute 20 and weekday 6, stored by the send below.
        schedule.cmbFile_Click(4);
        schedule.selectTime(ScheduleTime::StartMinute, 20);
        schedule.setWeekday(6, true);
        schedule.cmdSet1_Click();
    }
    // A new run: nothing kept in memory, everything read from the file.
    SettingsFile s = settings();
    RecordingOpener opener;
    ScriptedPrompter prompter;
    AlarmSettings alarm(s, opener, notices_);
    alarm.Form_Load();
    // values() gives the two boxes as numbers.
    QCOMPARE(alarm.values(), (AlarmValues{3, 15}));
    WorkTimeSettings work(s, opener, prompter);
    work.Form_Load();
    QCOMPARE(work.cmbOn, (TimeOfDay{6, 45, 0}));
    QCOMPARE(work.cmbClose, (TimeOfDay{23, 0, 30}));
    ScheduleSettings schedule(s, opener, notices_);
    schedule.Form_Load();
    schedule.cmbFile_Click(4);
    // For slot 4 only the start minute changed, to 20; weekday 6 was stored by the send.
    QCOMPARE(schedule.cmbTimes, (std::array<int, 4>{0, 20, 0, 0}));
    QVERIFY(schedule.lstDate[6]);
}

TAVOLIN_TEST_MAIN(TestSettingsDialogs)
#include "tst_settings_dialogs.moc"

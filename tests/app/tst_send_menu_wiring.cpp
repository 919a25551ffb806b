// Every request of the "Переслать" menu, run from the main window through its
// dialog and the send window to a loopback listener: the exact frames that
// arrive, and what the settings file holds afterwards.
#include "app/feature_wiring.h"
#include "app/main_window.h"
#include "link/frames.h"
#include "link/ui/send_window.h"
#include "link/ui/send_window_opener.h"
#include "settings/settings_file.h"
#include "settings/ui/alarm_dialog.h"
#include "settings/ui/schedule_dialog.h"
#include "settings/ui/special_dialog.h"
#include "settings/ui/work_time_dialog.h"
#include "settings/work_time_settings.h"
#include "support/fake_services.h"
#include "support/loopback_sign.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompter.h"
#include "support/send_window_press.h"
#include "support/test_main.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

using namespace tavolin;
using namespace tavolin::test;

namespace {

const QString DoneTitle = QStringLiteral("DI duv AD-evizara ");

// Sets the index and also emits activated(), which Qt sends only for a user's choice and not for
// setCurrentIndex(), so dialog code hooked to activated() reacts as if the user had picked the
// entry.
void pick(QComboBox *list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// Finds the push button by object name among the dialog's children and clicks it with the mouse; a
// missing name fails the test with that name as its message, and the early return then ends only
// this helper.
void click(QWidget &dialog, const QString &button)
{
    auto *b = dialog.findChild<QPushButton *>(button);
    QVERIFY2(b, qPrintable(button));
    QTest::mouseClick(b, Qt::LeftButton);
}

// The main window with every feature connected, sending over TCP to a
// listener on the loopback address.
struct Rig {
    // Listens on the loopback address at a port chosen in start(); the sockets it hands out are
    // its children and go with it.
    QTcpServer server;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    // A fixed time, so the clock frames sent by the set-time request are the same on every run.
    FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))};  // a Tuesday
    // Records each requested pause length instead of waiting; the work-time tests compare this
    // list.
    RecordingPauser pauser;
    std::unique_ptr<MainWindow> window;
    // Declared after the window, so it is destroyed first, while the window given to it as parent
    // still exists.
    std::unique_ptr<SendWindowHost> host;
    // Counted by the whileOpen hook, one for each send window the commands open.
    int sendWindowsOpened = 0;

    // Returns false at the first step that fails, so a test asserting on it stops before touching
    // a half-built window.
    bool start()
    {
        // Port 0 lets the system choose a free port; serverPort() then reports the one actually
        // bound.
        if (!server.listen(QHostAddress(QHostAddress::LocalHost), 0))
            return false;
        test::chooseLoopbackSign(server.serverPort());
        window = std::make_unique<MainWindow>(prompter, chooser, [] { return false; });
        if (!window->start())
            return false;
        connectFeatures(*window);
        MainController &ctl = window->controller();
        // Only a window whose opener is a SendWindowHost is accepted, so the replacement below
        // swaps in the same kind of opener.
        if (!dynamic_cast<SendWindowHost *>(ctl.sendWindowOpener))
            return false;
        // The same send window with a fixed clock and recorded pauses; the
        // menu commands look the opener up when they run.
        host = std::make_unique<SendWindowHost>(ctl.sendRequests, ctl.doc, prompter, pauser, clock, &ctl.blink(),
                                                window.get());
        ctl.sendWindowOpener = host.get();
        // The user presses the TCP tab's "Send" in every send window.
        host->whileOpen = [this](SendWindow &w) {
            ++sendWindowsOpened;
            pressSendThenClose(w, w.Command3);
        };
        return true;
    }

    // Queues one expected "done" prompt; each send a test triggers needs its own call, and
    // prompter.problems() later reports any mismatch or leftover.
    void expectDone(const QString &title = DoneTitle)
    {
        prompter.expect(QStringLiteral("Готово!"), title, Prompter::Buttons::Ok, Prompter::Answer::Ok,
                        Prompter::Icon::None);
    }

    // Runs a Send menu item; `drive` acts on the dialog it opens, if any.
    // A hidden item (Qt disables hidden actions) runs its command directly.
    void run(const QString &item, const std::function<void(QWidget &)> &drive = {},
             MenuCommand hiddenCommand = MenuCommand::None)
    {
        QAction *action = window->menuItem(item);
        QVERIFY2(action, qPrintable(item));
        // Lets the controller update its requests for the opening menu and refreshes the actions,
        // so the enabled check below sees current state.
        window->controller().sendMenuOpening();
        window->refresh();
        if (hiddenCommand == MenuCommand::None)
            QVERIFY2(action->isEnabled(), qPrintable(item));
        else
            QVERIFY(window->controller().isEnabled(hiddenCommand));
        // trigger() or run() blocks inside the modal dialog's own event loop, so the driver is
        // queued with a zero timer and runs once that loop starts; closing the dialog afterwards
        // lets the call return.
        if (drive) {
            QTimer::singleShot(0, window.get(), [drive] {
                QWidget *dialog = QApplication::activeModalWidget();
                QVERIFY(dialog);
                drive(*dialog);
                dialog->close();
            });
        }
        // Hidden actions are disabled by Qt, so triggering them would do nothing; those go
        // straight to the controller.
        if (hiddenCommand == MenuCommand::None)
            action->trigger();
        else
            window->controller().run(hiddenCommand);
    }

    // Everything the listener received, connection after connection (each
    // send window had sent and drained its bytes before it closed).
    QByteArray received(int expectedSize)
    {
        QByteArray got;
        // Up to 100 rounds, each waiting 50 ms for a new connection and 20 ms on every socket; it
        // stops once at least expectedSize bytes arrived and may return fewer, which the caller's
        // comparison then shows.
        for (int round = 0; round < 100 && got.size() < expectedSize; ++round) {
            server.waitForNewConnection(50);
            while (server.hasPendingConnections()) {
                // New connections are appended in arrival order, with a matching empty buffer at
                // the same index.
                sockets.append(server.nextPendingConnection());
                buffers.append(QByteArray());
            }
            // Rebuilt from every buffer each round, so the result is all connections' bytes joined
            // in connection order.
            got.clear();
            for (int i = 0; i < sockets.size(); ++i) {
                sockets[i]->waitForReadyRead(20);
                buffers[i] += sockets[i]->readAll();
                got += buffers[i];
            }
        }
        return got;
    }
    // buffers[i] holds everything read so far from sockets[i]; the two lists always have the same
    // length.
    QList<QByteArray> buffers;
    QList<QTcpSocket *> sockets;
};

// Builds the expected bytes with the application's own ScheduleFrame encoder. `times` holds eight
// digits: start hour, start minute, end hour, end minute. File numbers are 1-based, so {1, 12}
// sets files[0] and files[11].
QByteArray scheduleBytes(const QString &slot, std::array<bool, 7> days, const QString &times, std::initializer_list<int> files)
{
    ScheduleSlot s;
    s.slotText = slot;
    s.weekdays = days;
    s.startHour = times.mid(0, 2);
    s.startMinute = times.mid(2, 2);
    s.endHour = times.mid(4, 2);
    s.endMinute = times.mid(6, 2);
    for (int f : files)
        s.files[size_t(f - 1)] = true;
    return *ScheduleFrame(s);
}

} // namespace

class TestSendMenuWiring : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before every test slot, removing the settings file so each test starts
    // from defaults.
    void init();
    void hourlyChimeAndTest_sendTheirFrames();
    void setTime_sendsClockInStoredFormat();
    void alarm_dialog_sendsCappedValues();
    void workTime_dialog_sendsBothFrames_andKeepsItsFlag();
    void workTime_off_sendsZeroFrames();
    void schedule_dialog_sendsSlot_andStoresIt();
    void special_dialog_tabsSendWhatTheyShow();

private:
    QString settingsPath() const { return SettingsFile().path(); }
};

void TestSendMenuWiring::init()
{
    QFile::remove(settingsPath());
}

void TestSendMenuWiring::hourlyChimeAndTest_sendTheirFrames()
{
    Rig rig;
    QVERIFY(rig.start());
    rig.expectDone();
    // Each of the three requests opens a send window and ends with one "done" prompt, hence one
    // expectDone() before each.
    rig.run(QStringLiteral("HAlarmOn"));
    rig.expectDone();
    rig.run(QStringLiteral("HAarmOff"));
    rig.expectDone(QStringLiteral("DI duv AD-evizara  "));  // the test request's title: two blanks
    rig.run(QStringLiteral("mnuMSTest"));
    QCOMPARE(rig.prompter.problems(), QString());
    QCOMPARE(rig.sendWindowsOpened, 3);
    // Each frame is the "~128~" prefix, one letter and carriage returns; the test frame ends with
    // three instead of two.
    const QByteArray expected = "~128~B\r\r~128~b\r\r~128~t\r\r\r";
    QCOMPARE(rig.received(expected.size()), expected);
    QCOMPARE(SettingsFile().ReadIniString(ini::Info, QStringLiteral("ZhenDianBaoShiSwith"), QString()),
             QStringLiteral("0"));  // " 0", read back without its blank
    const SendRequests &r = rig.window->controller().sendRequests;
    QVERIFY(!r.ReqHourlyAlarm && !r.ReqTest);
}

void TestSendMenuWiring::setTime_sendsClockInStoredFormat()
{
    // Written before the rig starts, so the window reads this value when it starts.
    SettingsFile().WriteIniInt(ini::Info, QStringLiteral("Hour24"), 0);
    Rig rig;
    QVERIFY(rig.start());
    rig.expectDone();
    rig.run(QStringLiteral("mnuSTD"));
    QCOMPARE(rig.prompter.problems(), QString());
    // "E", weekday (Tuesday 2), "1" for the 12-hour clock, yymmdd, hhmmss, CR CR.
    const QByteArray expected = "~128~E21240305140709\r\r";
    QCOMPARE(rig.received(expected.size()), expected);
    QVERIFY(!rig.window->controller().sendRequests.ReqSetTime);
    // The default 7 makes a missing key fail instead of passing as 0.
    QCOMPARE(SettingsFile().ReadIniInt(ini::Info, QStringLiteral("Hour24"), 7), 0);
}

void TestSendMenuWiring::alarm_dialog_sendsCappedValues()
{
    Rig rig;
    QVERIFY(rig.start());
    rig.expectDone();
    rig.run(QStringLiteral("mnuAlarm"), [](QWidget &dialog) {
        auto *alarm = qobject_cast<AlarmDialog *>(&dialog);
        QVERIFY(alarm);
        alarm->txtTimes()->selectAll();
        QTest::keyClicks(alarm->txtTimes(), QStringLiteral("3x00"));
        alarm->txtInterval()->selectAll();
        QTest::keyClicks(alarm->txtInterval(), QStringLiteral("12"));
        // "3x00" is typed, yet the field ends up showing 255, the highest value it takes.
        QCOMPARE(alarm->txtTimes()->text(), QStringLiteral("255"));
        click(dialog, QStringLiteral("Command1"));
    });
    QCOMPARE(rig.prompter.problems(), QString());
    // The count "255" followed by the interval 12 written in three digits as "012".
    const QByteArray expected = "~128~a255012\r\r";
    QCOMPARE(rig.received(expected.size()), expected);
    QVERIFY(!rig.window->controller().sendRequests.ReqAlarm);
    QCOMPARE(SettingsFile().read(ini::AlamTimes), QStringLiteral("255"));
}

void TestSendMenuWiring::workTime_dialog_sendsBothFrames_andKeepsItsFlag()
{
    Rig rig;
    QVERIFY(rig.start());
    SendRequests &r = rig.window->controller().sendRequests;
    // Captured inside the driver and checked after run() returns, once the dialog has closed.
    bool flagWhileOpen = false, flagAfterDone = false;
    rig.expectDone();
    rig.expectDone();
    rig.run(QStringLiteral("mnuWT"), [&](QWidget &dialog) {
        QVERIFY(qobject_cast<WorkTimeDialog *>(&dialog));
        flagWhileOpen = r.ReqWorkTime;
        pick(dialog.findChild<QComboBox *>(QStringLiteral("cmbOnH")), 7);
        pick(dialog.findChild<QComboBox *>(QStringLiteral("cmbOnM")), 30);
        pick(dialog.findChild<QComboBox *>(QStringLiteral("cmbCloseH")), 22);
        click(dialog, QStringLiteral("cmdSet3"));
        // After the first send the request flag is still set and the dialog still open, so a
        // second click can send again.
        flagAfterDone = r.ReqWorkTime && dialog.isVisible();
        click(dialog, QStringLiteral("cmdSet3"));  // sends again
    });
    QCOMPARE(rig.prompter.problems(), QString());
    QVERIFY(flagWhileOpen);
    QVERIFY(flagAfterDone);
    QVERIFY(!r.ReqWorkTime && !r.ReqWorkTimeOff);
    // On 07:30 gives "C073000" and close at 22 gives "c220000"; two clicks send the pair twice.
    const QByteArray once = "~128~C073000\r\r~128~c220000\r\r";
    QCOMPARE(rig.received(2 * once.size()), once + once);
    // One 500 ms pause for each send, between its two frames.
    QCOMPARE(rig.pauser.pauses, QList<int>({500, 500}));
    QCOMPARE(SettingsFile().ReadIniString(ini::Info, QStringLiteral("OpenMinute"), QString()), QStringLiteral("30"));
}

void TestSendMenuWiring::workTime_off_sendsZeroFrames()
{
    Rig rig;
    QVERIFY(rig.start());
    rig.expectDone();
    rig.run(QStringLiteral("mnuWT"), [](QWidget &dialog) {
        // Choosing off makes cmdSet3 send both frames with all zeros, whatever the combo boxes
        // hold.
        dialog.findChild<QRadioButton *>(QStringLiteral("fAOff"))->click();
        click(dialog, QStringLiteral("cmdSet3"));
    });
    QCOMPARE(rig.prompter.problems(), QString());
    const QByteArray expected = "~128~C000000\r\r~128~c000000\r\r";
    QCOMPARE(rig.received(expected.size()), expected);
    QCOMPARE(rig.pauser.pauses, QList<int>{500});  // between the two frames
    QVERIFY(!rig.window->controller().sendRequests.ReqWorkTimeOff);
}

void TestSendMenuWiring::schedule_dialog_sendsSlot_andStoresIt()
{
    Rig rig;
    QVERIFY(rig.start());
    rig.expectDone();
    rig.run(QStringLiteral("mnuSchedule"), [](QWidget &dialog) {
        QVERIFY(qobject_cast<ScheduleDialog *>(&dialog));
        // File entry 3 gives slot "3"; start hour 8 and end minute 30 with start minute and end
        // hour left at 0 give "08000030".
        pick(dialog.findChild<QComboBox *>(QStringLiteral("cmbFile")), 3);
        pick(dialog.findChild<QComboBox *>(QStringLiteral("cmbStartH")), 8);
        pick(dialog.findChild<QComboBox *>(QStringLiteral("cmbEndM")), 30);
        auto *days = dialog.findChild<QListWidget *>(QStringLiteral("lstDate"));
        // Rows 1 and 5 become weekdays[1] and weekdays[5]; file rows 0 and 11 become files 1 and
        // 12.
        days->item(1)->setCheckState(Qt::Checked);
        days->item(5)->setCheckState(Qt::Checked);
        auto *files = dialog.findChild<QListWidget *>(QStringLiteral("lstFile"));
        files->item(0)->setCheckState(Qt::Checked);
        files->item(11)->setCheckState(Qt::Checked);
        click(dialog, QStringLiteral("cmdSet1"));
    });
    QCOMPARE(rig.prompter.problems(), QString());
    const QByteArray expected =
        "~128~" + scheduleBytes(QStringLiteral("3"), {false, true, false, false, false, true, false},
                                QStringLiteral("08000030"), {1, 12});
    QCOMPARE(rig.received(expected.size()), expected);
    QVERIFY(!rig.window->controller().sendRequests.ReqSchedule);

    SettingsFile s;
    // The chosen slot names the section the dialog stores into.
    QCOMPARE(s.ReadIniString(QStringLiteral("File3"), QStringLiteral("ScheduleFile"), QString()), QStringLiteral("3"));
    QCOMPARE(s.ReadIniString(QStringLiteral("File3"), QStringLiteral("TeShuOpenHour"), QString()), QStringLiteral("08"));
    // Keys XingQi00 to XingQi06, one per weekday row: 1 where checked, 0 elsewhere.
    for (int d = 0; d < 7; ++d)
        QCOMPARE(s.ReadIniInt(QStringLiteral("File3"), QStringLiteral("XingQi0%1").arg(d), -1), d == 1 || d == 5 ? 1 : 0);
    // Keys File00 to File98: k up to 9 gets a leading zero, so only File00 and File11, the checked
    // rows 0 and 11, hold 1.
    for (int k = 0; k < 99; ++k) {
        const QString key = (k <= 9 ? QStringLiteral("File0%1") : QStringLiteral("File%1")).arg(k);
        QCOMPARE(s.ReadIniInt(QStringLiteral("File3"), key, -1), k == 0 || k == 11 ? 1 : 0);
    }
}

void TestSendMenuWiring::special_dialog_tabsSendWhatTheyShow()
{
    Rig rig;
    QVERIFY(rig.start());
    SendRequests &r = rig.window->controller().sendRequests;
    // Four buttons are pressed in the dialog, each ending in one "done" prompt.
    for (int i = 0; i < 4; ++i)
        rig.expectDone();
    rig.run(QStringLiteral("mnuMSSpecialFunction"), [](QWidget &dialog) {
        auto *special = qobject_cast<SpecialDialog *>(&dialog);
        QVERIFY(special);
        // Clearing the hourly box and pressing cmdSet6 sends the same "b" frame as the hourly-off
        // item.
        special->findChild<QCheckBox *>(QStringLiteral("chkHourly"))->setChecked(false);
        click(dialog, QStringLiteral("cmdSet6"));
        auto *times = special->findChild<QLineEdit *>(QStringLiteral("txtTimes"));
        times->selectAll();
        // The count 4 goes out padded as "004", followed by "000".
        QTest::keyClicks(times, QStringLiteral("4"));
        click(dialog, QStringLiteral("cmdSet4"));
        pick(special->findChild<QComboBox *>(QStringLiteral("cmbOnH")), 6);
        pick(special->findChild<QComboBox *>(QStringLiteral("cmbOffH")), 18);
        // cmdSet2 sends the on 06 and off 18 frames; cmdSet3 then sends both frames zeroed.
        click(dialog, QStringLiteral("cmdSet2"));
        click(dialog, QStringLiteral("cmdSet3"));
    }, MenuCommand::mnuMSSpecialFunction);
    QCOMPARE(rig.prompter.problems(), QString());
    const QByteArray expected = "~128~b\r\r~128~a004000\r\r"
                                "~128~C060000\r\r~128~c180000\r\r"
                                "~128~C000000\r\r~128~c000000\r\r";
    QCOMPARE(rig.received(expected.size()), expected);
    // firstPending() yields Message when no send request is left set.
    QVERIFY(r.firstPending() == SendRequest::Message);  // no request left behind
    // Closing stored the tabs' values.
    SettingsFile s;
    QCOMPARE(s.ReadIniString(ini::Info, QStringLiteral("OpenHour"), QString()), QStringLiteral("06"));
    // Default 7, so only a stored 0 passes.
    QCOMPARE(s.ReadIniInt(ini::Info, QStringLiteral("ZhenDianBaoShiSwith"), 7), 0);
}

TAVOLIN_TEST_MAIN(TestSendMenuWiring)
#include "tst_send_menu_wiring.moc"

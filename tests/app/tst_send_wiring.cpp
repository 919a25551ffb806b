// The send window reached from the main window: a document typed on the
// canvas arrives at a loopback listener byte for byte, the caret is hidden
// while the window is open, closing it without sending sends nothing, and a
// dialog's send window shares the dialog's notices.
#include "app/canvas_view.h"
#include "app/feature_wiring.h"
#include "app/main_window.h"
#include "link/message_stream.h"
#include "link/ui/send_window.h"
#include "link/ui/send_window_opener.h"
#include "link/upload_dispatcher.h"
#include "settings/settings_file.h"
#include "settings/store_failure_reporter.h"
#include "settings/ui/schedule_dialog.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/loopback_sign.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompter.h"
#include "support/send_host_rig.h"
#include "support/send_window_press.h"
#include "support/test_main.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace tavolin;
using namespace tavolin::test;

class TestSendWiring : public QObject {
    Q_OBJECT
private slots:
    void typedDocument_arrivesAtListener();
    void exitButton_sendsNothing();
    void graphicList_hiddenWhileSendingUsableAfterFailure();
    void failedUpload_keysGoWhereTheyWere_data();
    void failedUpload_keysGoWhereTheyWere();
    void scheduleFromItsDialog_fullDisk_toldOnce();
};

void TestSendWiring::typedDocument_arrivesAtListener()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress(QHostAddress::LocalHost), 0));
    test::chooseLoopbackSign(server.serverPort());

    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    MainWindow window(prompter, chooser, [] { return false; });
    QVERIFY(window.start());
    connectFeatures(window);
    MainController &ctl = window.controller();
    QTest::keyClicks(window.canvas(), QStringLiteral("Hello"));
    QTest::keyClick(window.canvas(), Qt::Key_Return);
    QTest::keyClicks(window.canvas(), QStringLiteral("sign 7"));
    const auto stream = encodeMessageStream(ctl.doc);
    QVERIFY(stream);

    auto *host = dynamic_cast<SendWindowHost *>(ctl.sendWindowOpener);
    QVERIFY(host);
    int blinkWhileOpen = -1;
    QString caption, shownAddress;
    host->whileOpen = [&](SendWindow &w) {
        blinkWhileOpen = ctl.blink().interval();
        caption = w.windowTitle();
        shownAddress = w.Text1->text();
        // For looking at the window: TAVOLIN_SHOT_DIR=/tmp/x keeps a picture.
        if (qEnvironmentVariableIsSet("TAVOLIN_SHOT_DIR"))
            w.grab().save(qEnvironmentVariable("TAVOLIN_SHOT_DIR") + QStringLiteral("/send_window.png"));
        pressSendThenClose(w, w.Command3);
    };
    prompter.expect(QStringLiteral("Готово!"), QStringLiteral("DI duv AD-evizara "), Prompter::Buttons::Ok,
                    Prompter::Answer::Ok, Prompter::Icon::None);
    QVERIFY(window.toolbarButton(9)->isEnabled());
    window.toolbarButton(9)->trigger();

    QCOMPARE(prompter.problems(), QString());
    QCOMPARE(blinkWhileOpen, HideInterval);
    QCOMPARE(ctl.blink().interval(), BlinkInterval);
    QCOMPARE(caption, QStringLiteral("DI duv AD-evizara "));
    QCOMPARE(shownAddress, QStringLiteral("127.0.0.1"));
    QVERIFY(server.hasPendingConnections() || server.waitForNewConnection(5000));
    QTcpSocket *peer = server.nextPendingConnection();
    const QByteArray expected = "~128~" + *stream;
    QByteArray got = peer->readAll();
    while (got.size() < expected.size() && peer->waitForReadyRead(5000))
        got += peer->readAll();
    QCOMPARE(got, expected);
}

void TestSendWiring::exitButton_sendsNothing()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress(QHostAddress::LocalHost), 0));
    test::chooseLoopbackSign(server.serverPort());

    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    MainWindow window(prompter, chooser, [] { return false; });
    QVERIFY(window.start());
    connectFeatures(window);
    MainController &ctl = window.controller();
    auto *host = dynamic_cast<SendWindowHost *>(ctl.sendWindowOpener);
    QVERIFY(host);
    host->whileOpen = [](SendWindow &w) { QTest::mouseClick(w.Command5, Qt::LeftButton); };
    QVERIFY(!host->openSendWindow(SendRequest::Test));
    QVERIFY(!ctl.sendRequests.ReqTest);   // an abandoned request does not ride along
    QCOMPARE(ctl.blink().interval(), BlinkInterval);
    QCOMPARE(SettingsFile().read(ini::IsCom1), 4);
    QCOMPARE(prompter.problems(), QString());
}

void TestSendWiring::graphicList_hiddenWhileSendingUsableAfterFailure()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress(QHostAddress::LocalHost), 0));
    test::chooseLoopbackSign(server.serverPort());

    SendHostRig rig;
    QImage red(320, 28, QImage::Format_RGB32);
    red.fill(Qt::red);
    rig.requests.graphics = {red, red};

    SendWindow *shown = nullptr;
    QList<bool> visibleInPause, enabledInPause;
    rig.pauser.onPause = [&](int) {
        visibleInPause << shown->isVisible();
        enabledInPause << shown->isEnabled();
    };
    rig.host.whileOpen = [&](SendWindow &w) {
        shown = &w;
        pressSendThenClose(w, w.Command3);
    };
    rig.prompter.expect(QStringLiteral("Готово!"), QStringLiteral("DI duv AD-evizara "), Prompter::Buttons::Ok,
                        Prompter::Answer::Ok);
    QVERIFY(rig.host.openSendWindow(SendRequest::GraphicList));
    QCOMPARE(visibleInPause, (QList<bool>{false, false}));
    QCOMPARE(enabledInPause, (QList<bool>{false, false}));
    QVERIFY(!rig.requests.SendGraphicList);

    // Nobody listens any more: the failure is told and the window is back.
    const quint16 port = server.serverPort();
    server.close();
    bool visibleAfter = false, enabledAfter = false;
    rig.host.whileOpen = [&](SendWindow &w) {
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        visibleAfter = w.isVisible();
        enabledAfter = w.isEnabled();
        QTest::mouseClick(w.Command5, Qt::LeftButton);
    };
    rig.prompter.expect(QStringLiteral("Инициализировать ошибку \n127.0.0.1:%1: Connection refused").arg(port),
                        QStringLiteral("Ошибка"), Prompter::Buttons::Ok, Prompter::Answer::Ok, Prompter::Icon::Critical);
    QVERIFY(!rig.host.openSendWindow(SendRequest::GraphicList));
    QVERIFY(visibleAfter);
    QVERIFY(enabledAfter);
    QVERIFY(!rig.requests.SendGraphicList);   // closed without sending: not left for later
    QCOMPARE(rig.prompter.problems(), QString());
}

void TestSendWiring::failedUpload_keysGoWhereTheyWere_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("pressed");   // Enter in this box, or the mouse on this button
    QTest::newRow("nobody listens, Enter in the port box") << "refused" << "Text2";
    // The window is hidden while the list goes out and shown again for the box.
    QTest::newRow("sign gone mid-list, Enter in the port box") << "midList" << "Text2";
    QTest::newRow("nobody listens, TCP Send clicked") << "refused" << "Command3";
    // The RS232 page's Send disables itself as it is pressed: Qt moves the
    // focus on to "ВЫХОД", which Enter would then press.
    QTest::newRow("no serial device, Send clicked") << "noDevice" << "Command2";
}

void TestSendWiring::failedUpload_keysGoWhereTheyWere()
{
    // The window is disabled while bytes go out. After a failure the user
    // goes on with the keys where they were: in the box just typed in, or
    // on the button pressed, so Enter retries and Ctrl+Tab turns the page.
    QFETCH(QString, failure);
    QFETCH(QString, pressed);
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress(QHostAddress::LocalHost), 0));
    const quint16 port = server.serverPort();
    test::chooseLoopbackSign(port);
    QTemporaryDir devices;
    QString why = QStringLiteral("127.0.0.1:%1: Connection refused").arg(port);
    if (failure == QLatin1String("noDevice")) {
        SettingsFile().write(ini::IsCom1, 1);
        const QString missing = devices.filePath(QStringLiteral("no-such-tty"));
        qputenv("TAVOLIN_COM1", missing.toLocal8Bit());
        why = missing + QStringLiteral(": No such file or directory");
    }
    SendHostRig rig;
    QImage red(320, 28, QImage::Format_RGB32);
    red.fill(Qt::red);
    rig.requests.graphics = {red, red};
    if (failure == QLatin1String("midList")) {
        why = QStringLiteral("127.0.0.1:%1: The remote host closed the connection").arg(port);
        rig.pauser.onPause = [&](int) {
            if (rig.pauser.pauses.size() != 1)
                return;
            QVERIFY(server.hasPendingConnections() || server.waitForNewConnection(5000));
            server.nextPendingConnection()->abort();
            server.close();
        };
    } else {
        server.close();
    }

    QString focusAfter;
    bool activeAfter = false;
    rig.host.whileOpen = [&](SendWindow &w) {
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *target = w.findChild<QWidget *>(pressed);
        QVERIFY(target);
        if (auto *button = qobject_cast<QPushButton *>(target)) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Return);
        }
        QCoreApplication::processEvents();   // the event loop turns, as under the failure box
        activeAfter = QTest::qWaitForWindowActive(&w, 1000);
        focusAfter = w.focusWidget() ? w.focusWidget()->objectName() : QStringLiteral("nothing");
        QTest::mouseClick(w.SSTab1->currentIndex() == 1 ? w.Command5 : w.Command4, Qt::LeftButton);
    };
    rig.prompter.expect(uploadFailureText(why), QStringLiteral("Ошибка"), Prompter::Buttons::Ok, Prompter::Answer::Ok,
                        Prompter::Icon::Critical);
    QVERIFY(!rig.host.openSendWindow(SendRequest::GraphicList));
    QCOMPARE(rig.prompter.problems(), QString());
    QCOMPARE(rig.pauser.pauses.size(), failure == QLatin1String("midList") ? 1 : 0);
    QVERIFY(activeAfter);
    QCOMPARE(focusAfter, pressed);
}

void TestSendWiring::scheduleFromItsDialog_fullDisk_toldOnce()
{
    // The send window the schedule dialog opens stores the slot after
    // "Готово!" and its own keys as it closes, then the dialog stores the
    // slot's choices: on a full disk the user, still in the dialog, hears of
    // it once.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress(QHostAddress::LocalHost), 0));
    test::chooseLoopbackSign(server.serverPort());

    SendHostRig rig;
    rig.host.whileOpen = [](SendWindow &w) { pressSendThenClose(w, w.Command3); };
    ScheduleDialog dialog(rig.host, rig.prompter, nullptr, nullptr);
    dialog.model().setWeekday(2, true);

    const QString path = SettingsFile().path();
    const QByteArray before = readAll(path);
    const rlim_t limit = stopAt("mid", before.size());
    const QString reason = fullDiskReason(QFileInfo(path).path(), limit, before);
    QVERIFY(!reason.isEmpty());
    rig.prompter.expect(QStringLiteral("Готово!"), QStringLiteral("DI duv AD-evizara "), Prompter::Buttons::Ok,
                        Prompter::Answer::Ok, Prompter::Icon::None);
    rig.prompter.expect(storeFailureText(path, reason), QStringLiteral("Ошибка"), Prompter::Buttons::Ok,
                        Prompter::Answer::Ok, Prompter::Icon::Critical);
    {
        FileSizeLimit disk(limit);
        QVERIFY(dialog.model().cmdSet1_Click());
    }
    QCOMPARE(rig.prompter.problems(), QString());
    QCOMPARE(readAll(path), before);
}

TAVOLIN_TEST_MAIN(TestSendWiring)
#include "tst_send_wiring.moc"

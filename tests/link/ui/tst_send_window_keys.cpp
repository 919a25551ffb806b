// The send window's address box as a user types in it: every key released
// there reconnects to the address and port shown, also a key that changes
// nothing, and the upload then reaches the sign that came up meanwhile.
#include "link/upload_dispatcher.h"
#include "link/ui/send_window.h"
#include "support/loopback_sign.h"
#include "support/scripted_prompter.h"
#include "support/send_host_rig.h"
#include "support/test_main.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace tavolin;
using namespace tavolin::test;

class TestSendWindowKeys : public QObject {
    Q_OBJECT
private slots:
    void addressBox_anyKeyReleasedReconnects_data();
    void addressBox_anyKeyReleasedReconnects();
};

void TestSendWindowKeys::addressBox_anyKeyReleasedReconnects_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("arrow: text unchanged") << int(Qt::Key_Left);
    QTest::newRow("dropped letter") << int(Qt::Key_A);
    QTest::newRow("end: text unchanged") << int(Qt::Key_End);
}

void TestSendWindowKeys::addressBox_anyKeyReleasedReconnects()
{
    QFETCH(int, key);
    // The sign is not up when the window opens: its first connection fails.
    quint16 port = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress(QHostAddress::LocalHost), 0));
        port = probe.serverPort();
    }
    chooseLoopbackSign(port);

    SendHostRig rig;
    QTcpServer sign;
    QString textAfter;
    bool connectedByKey = false;
    rig.host.whileOpen = [&](SendWindow &w) {
        if (sign.listen(QHostAddress(QHostAddress::LocalHost), port)) {
            w.Text1->setFocus();
            w.Text1->end(false);   // caret after the address, nothing selected
            QTest::keyClick(w.Text1, Qt::Key(key));
            textAfter = w.Text1->text();
            connectedByKey = sign.hasPendingConnections() || sign.waitForNewConnection(5000);
            QTest::mouseClick(w.Command3, Qt::LeftButton);
        }
        if (w.isVisible())
            QTest::mouseClick(w.Command5, Qt::LeftButton);   // not sent: give up
    };
    rig.prompter.expect(DoneText, doneTitle(SendRequest::Test), Prompter::Buttons::Ok, Prompter::Answer::Ok);
    const bool sent = rig.host.openSendWindow(SendRequest::Test);
    QVERIFY2(sign.isListening(), qPrintable(sign.errorString()));
    QCOMPARE(textAfter, QStringLiteral("127.0.0.1"));
    QVERIFY(connectedByKey);
    QCOMPARE(rig.prompter.problems(), QString());
    QVERIFY(sent);
    QTcpSocket *peer = sign.nextPendingConnection();
    QVERIFY(peer);
    QByteArray got = peer->readAll();
    while (got.size() < 9 && peer->waitForReadyRead(5000))
        got += peer->readAll();
    QCOMPARE(got, QByteArray("~128~t\r\r\r"));
}

TAVOLIN_TEST_MAIN(TestSendWindowKeys)
#include "tst_send_window_keys.moc"

// The link the send window shows is the link its Send uses, whatever the
// settings file holds for the stored choice: COM1 to COM3 are three
// pseudo-terminals, the TCP link a listener on 127.0.0.1.
#include "link/upload_dispatcher.h"
#include "link/ui/send_window.h"
#include "settings/settings_file.h"
#include "support/pseudo_terminal.h"
#include "support/scripted_prompter.h"
#include "support/send_host_rig.h"
#include "support/send_window_press.h"
#include "support/test_main.h"

#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace tavolin;
using namespace tavolin::test;

namespace {

// The link the window shows: the TCP/IP page, or the one checked option of
// the RS232 page that a user can see.
QString shownLink(SendWindow &w)
{
    if (!w.isVisible())
        return QStringLiteral("window not shown");
    if (w.SSTab1->currentIndex() == 1)
        return QStringLiteral("TCP/IP");
    QStringList shown;
    for (QRadioButton *r : {w.OptCom11, w.OptCom12, w.OptCom13})
        if (r->isChecked() && r->isVisibleTo(&w))
            shown << r->text();
    return shown.size() == 1 ? shown.first() : QStringLiteral("%1 options shown").arg(shown.size());
}

} // namespace

class TestSendWindowLink : public QObject {
    Q_OBJECT
private slots:
    void shownLink_isTheLinkSendUses_data();
    void shownLink_isTheLinkSendUses();
};

void TestSendWindowLink::shownLink_isTheLinkSendUses_data()
{
    QTest::addColumn<QString>("stored");   // IsCom1 as the file holds it; empty: no such key
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("storedAfter");   // what the closing window writes back
    QTest::newRow("absent") << "" << "COM1" << 1;
    // Left by a window that never closed (the program was ended while it
    // showed the TCP page, or its close could not write).
    QTest::newRow("0") << "0" << "COM1" << 1;
    QTest::newRow("1") << "1" << "COM1" << 1;
    QTest::newRow("2") << "2" << "COM2" << 2;
    QTest::newRow("3: no user can choose it, the file can") << "3" << "COM3" << 3;
    QTest::newRow("4") << "4" << "TCP/IP" << 4;
    QTest::newRow("5") << "5" << "COM1" << 1;
    QTest::newRow("-1") << "-1" << "COM1" << 1;
    QTest::newRow("text") << "tcp" << "COM1" << 1;
}

void TestSendWindowLink::shownLink_isTheLinkSendUses()
{
    QFETCH(QString, stored);
    QFETCH(QString, link);
    QFETCH(int, storedAfter);
    PseudoTerminal com[3];
    for (int n = 0; n < 3; ++n) {
        QVERIFY(!com[n].path.isEmpty());
        qputenv(QByteArray("TAVOLIN_COM") + QByteArray::number(n + 1), com[n].path.toLocal8Bit());
    }
    QTcpServer sign;
    QVERIFY(sign.listen(QHostAddress(QHostAddress::LocalHost), 0));
    {
        SettingsFile settings;
        QFile::remove(settings.path());
        settings.write(ini::IsIP, QStringLiteral("127.0.0.1"));
        settings.write(ini::Port, QString::number(sign.serverPort()));
        if (!stored.isEmpty())
            settings.WriteIniString(ini::SendInfo, ini::IsCom1.key, stored);
    }

    SendHostRig rig;
    QString shown;
    rig.host.whileOpen = [&](SendWindow &w) {
        shown = shownLink(w);
        pressSendThenClose(w, w.SSTab1->currentIndex() == 1 ? w.Command3 : w.Command2);
    };
    rig.prompter.expect(DoneText, doneTitle(SendRequest::Test), Prompter::Buttons::Ok, Prompter::Answer::Ok);
    const bool sent = rig.host.openSendWindow(SendRequest::Test);
    QCOMPARE(rig.prompter.problems(), QString());   // a failure's box says why
    QVERIFY(sent);
    QCOMPARE(shown, link);

    // Where the request went: there, and nowhere else.
    const QByteArray request("~128~t\r\r\r");
    QStringList reached;
    for (int n = 0; n < 3; ++n) {
        const QByteArray got = com[n].untilQuiet(100);
        if (!got.isEmpty())
            reached << QStringLiteral("COM%1%2").arg(n + 1).arg(got == request ? "" : " (other bytes)");
    }
    if (sign.hasPendingConnections()) {
        QTcpSocket *peer = sign.nextPendingConnection();
        QByteArray got = peer->readAll();
        while (got.size() < request.size() && peer->waitForReadyRead(2000))
            got += peer->readAll();
        if (!got.isEmpty())
            reached << QStringLiteral("TCP/IP%1").arg(got == request ? "" : " (other bytes)");
    }
    QCOMPARE(reached, QStringList{link});
    QCOMPARE(SettingsFile().read(ini::IsCom1), storedAfter);
}

TAVOLIN_TEST_MAIN(TestSendWindowLink)
#include "tst_send_window_link.moc"

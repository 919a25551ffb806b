// A chosen list sent through the real send window to a loopback listener: the
// frames that arrive, the silence after each, the progress mark on the way and
// gone by "Готово!", and a connection lost in the middle of the list.
#include "document/document.h"
#include "graphics/ui/graphic_list_window.h"
#include "link/upload_dispatcher.h"
#include "link/ui/send_window.h"
#include "link/ui/send_window_opener.h"
#include "settings/settings_file.h"
#include "support/fake_services.h"
#include "support/loopback_sign.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompter.h"
#include "support/send_window_press.h"
#include "support/test_main.h"

#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>

using namespace tavolin;
using namespace tavolin::test;

namespace {

// Graphic 1 is red, 2 green, 3 yellow (full colours light both planes of
// their component), the rest black.
QImage pictureOf(int isn)
{
    QImage img(GraphicRowWidth, GraphicRowHeight, QImage::Format_RGB32);
    img.fill(isn == 1 ? qRgb(255, 0, 0) : isn == 2 ? qRgb(0, 255, 0) : isn == 3 ? qRgb(255, 255, 0) : qRgb(0, 0, 0));
    return img;
}

class ThreeColours : public StoredGraphics {
public:
    int count() const override { return 4; }
    QImage picture(int isn) const override { return pictureOf(isn); }
};

const QByteArray All("~128~");
const QByteArray On(140, '\xff'), Off(140, '\0');

// The frame of list position j ("A".."H") for graphic isn.
QByteArray frameOf(int j, int isn)
{
    const QByteArray red = isn == 1 || isn == 3 ? On : Off;
    const QByteArray green = isn == 2 || isn == 3 ? On : Off;
    return All + "G" + char('A' + j - 1) + red + green + "\r\r";
}

struct Listener {
    Listener() { server.listen(QHostAddress(QHostAddress::LocalHost), 0); }
    // Everything received so far, waiting until at least n bytes are there.
    QByteArray atLeast(qsizetype n)
    {
        // The upload turns the event loop, which may have taken the connection in already.
        if (!peer && (server.hasPendingConnections() || server.waitForNewConnection(5000)))
            peer = server.nextPendingConnection();
        if (!peer)
            return received;
        received += peer->readAll();
        while (received.size() < n && peer->waitForReadyRead(5000))
            received += peer->readAll();
        return received;
    }
    QTcpServer server;
    QTcpSocket *peer = nullptr;
    QByteArray received;
};

} // namespace

class TestGraphicListUpload : public QObject {
    Q_OBJECT
private slots:
    void init();
    void threeGraphics_arriveAsFramesABC();
    void connectionLostMidList_windowUsableAndSaysSo();

private:
    void sendFrom(GraphicListWindow &w);

    std::unique_ptr<Listener> listener;
    std::unique_ptr<SettingsFile> settings;
    ThreeColours store;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    RecordingPauser pauser;
    FixedClock clock;
    Document doc;
    SendRequests requests;
    QString remembered;
};

void TestGraphicListUpload::init()
{
    listener = std::make_unique<Listener>();
    QVERIFY(listener->server.isListening());
    settings = std::make_unique<SettingsFile>();
    test::chooseLoopbackSign(*settings, listener->server.serverPort());
    pauser.pauses.clear();
    pauser.onPause = nullptr;
    prompter.whileAsked = nullptr;
    requests = SendRequests();
}

void TestGraphicListUpload::threeGraphics_arriveAsFramesABC()
{
    SendWindowHost host(requests, doc, prompter, pauser, clock, nullptr, nullptr);
    GraphicListWindow w(store, prompter, chooser, remembered, &host, nullptr);
    w.show();
    for (int isn : {3, 1, 2})
        w.model().AddEntry(isn);
    const QList<QByteArray> frames{frameOf(1, 3), frameOf(2, 1), frameOf(3, 2)};

    // At each pause: what has arrived (nothing more comes until the pause
    // is over), where the mark points and whether "Переслать" is off.
    QList<QByteArray> arrivedAtPause;
    QList<int> markRows;
    bool sendOffDuringUpload = true;
    const int rowsTop = w.chosenRows()->parentWidget()->y();
    pauser.onPause = [&](int) {
        QByteArray expected;
        for (qsizetype j = 0; j <= arrivedAtPause.size() && j < frames.size(); ++j)
            expected += frames.at(j);
        arrivedAtPause << listener->atLeast(expected.size());
        markRows << (w.progressMark()->isVisible() ? (w.progressMark()->y() - rowsTop) / 28 + 1 : 0);
        sendOffDuringUpload = sendOffDuringUpload && !w.button(QStringLiteral("cmdSend"))->isEnabled();
    };
    host.whileOpen = [](SendWindow &sw) { pressSendThenClose(sw, sw.Command3); };
    // What the user sees behind "Готово!": the list done, not still sending.
    bool markShownAtDone = true, sendOnAtDone = false;
    prompter.whileAsked = [&](const AskedQuestion &q) {
        if (q.text != DoneText)
            return;
        markShownAtDone = w.progressMark()->isVisible();
        sendOnAtDone = w.button(QStringLiteral("cmdSend"))->isEnabled();
    };
    prompter.expect(GraphicListReplaceText, GraphicListSendTitle, Prompter::Buttons::YesNo, Prompter::Answer::Yes);
    prompter.expect(DoneText, doneTitle(SendRequest::GraphicList), Prompter::Buttons::Ok, Prompter::Answer::Ok,
                    Prompter::Icon::None);
    QTest::mouseClick(w.button(QStringLiteral("cmdSend")), Qt::LeftButton);

    QCOMPARE(prompter.problems(), QString());
    QCOMPARE(pauser.pauses, (QList<int>{1650, 1650, 1650}));
    QCOMPARE(arrivedAtPause,
             (QList<QByteArray>{frames[0], frames[0] + frames[1], frames[0] + frames[1] + frames[2]}));
    QCOMPARE(listener->atLeast(0), frames[0] + frames[1] + frames[2]);  // no address frame of its own
    QCOMPARE(markRows, (QList<int>{1, 2, 3}));
    QVERIFY(sendOffDuringUpload);
    QVERIFY(!markShownAtDone);
    QVERIFY(sendOnAtDone);
    // Done: the request is served, the window usable, the list as it was.
    QVERIFY(!requests.SendGraphicList);
    QVERIFY(w.isVisible());
    QVERIFY(w.button(QStringLiteral("cmdSend"))->isEnabled());
    QVERIFY(w.progressMark()->isHidden());
    QCOMPARE(w.model().ListText(), QStringLiteral("3;1;2;"));
}

void TestGraphicListUpload::connectionLostMidList_windowUsableAndSaysSo()
{
    SendWindowHost host(requests, doc, prompter, pauser, clock, nullptr, nullptr);
    GraphicListWindow w(store, prompter, chooser, remembered, &host, nullptr);
    w.show();
    for (int isn : {1, 2, 3, 4})
        w.model().AddEntry(isn);

    // The sign goes away after the first graphic.
    const quint16 port = listener->server.serverPort();
    pauser.onPause = [&](int) {
        if (pauser.pauses.size() == 1) {
            listener->atLeast(frameOf(1, 1).size());
            listener->peer->abort();
            listener->server.close();
        }
    };
    bool sendWindowBack = false;
    host.whileOpen = [&](SendWindow &sw) {
        QTest::mouseClick(sw.Command3, Qt::LeftButton);
        sendWindowBack = sw.isVisible();
        QTest::mouseClick(sw.Command5, Qt::LeftButton);  // give up
    };
    prompter.expect(GraphicListReplaceText, GraphicListSendTitle, Prompter::Buttons::YesNo, Prompter::Answer::Yes);
    prompter.expect(uploadFailureText(QStringLiteral("127.0.0.1:%1: The remote host closed the connection").arg(port)),
                    ErrorTitle, Prompter::Buttons::Ok, Prompter::Answer::Ok, Prompter::Icon::Critical);
    QTest::mouseClick(w.button(QStringLiteral("cmdSend")), Qt::LeftButton);

    QCOMPARE(prompter.problems(), QString());  // "Инициализировать ошибку ", no "Готово!"
    QVERIFY(pauser.pauses.size() < 4);          // stopped at the failure
    QVERIFY(sendWindowBack);
    QVERIFY(w.isVisible());
    QVERIFY(w.button(QStringLiteral("cmdSend"))->isEnabled());
    QVERIFY(w.progressMark()->isHidden());
    QCOMPARE(w.model().ListText(), QStringLiteral("1;2;3;4;"));
    // The abandoned request does not ride along with a later upload.
    QVERIFY(!requests.SendGraphicList);
}

TAVOLIN_TEST_MAIN(TestGraphicListUpload)
#include "tst_graphic_list_upload.moc"

// The send window's upload on real endpoints: a pseudo-terminal standing in
// for COM1 and a TCP listener on 127.0.0.1; what arrives, the pauses between,
// what is stored, and every failure reported honestly.
#include "document/caret_blink.h"
#include "editing/editing_harness.h"
#include "link/message_stream.h"
#include "link/send_window_model.h"
#include "link/upload_dispatcher.h"
#include "settings/settings_file.h"
#include "support/fake_services.h"
#include "support/file_size_limit.h"
#include "support/scripted_prompter.h"
#include "support/test_main.h"

#include <QFile>
#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <memory>

using namespace tavolin;
using namespace tavolin::test;

namespace {

constexpr int ArrivalWaitMs = 5000;

// Where the bytes of an upload arrive.
class Endpoint {
public:
    virtual ~Endpoint() = default;
    // Everything received so far, waiting until there are at least n bytes.
    virtual QByteArray atLeast(int n) = 0;
};

// A pseudo-terminal pair: the program writes to the slave as its COM1, the
// test reads the master.
class Pty : public Endpoint {
public:
    Pty()
    {
        char name[256] = {};
        if (::openpty(&master_, &slave_, name, nullptr, nullptr) == 0) {
            ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
            path = QString::fromLocal8Bit(name);
        }
    }
    ~Pty() override
    {
        if (master_ >= 0)
            ::close(master_);
        if (slave_ >= 0)
            ::close(slave_);
    }
    QByteArray atLeast(int n) override
    {
        for (int waited = 0; received_.size() < n && waited < ArrivalWaitMs; waited += 20) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0)
                drainMaster();
        }
        drainMaster();
        return received_;
    }
    QString path;

private:
    void drainMaster()
    {
        char buf[4096];
        for (;;) {
            const ssize_t got = ::read(master_, buf, sizeof buf);
            if (got <= 0)
                break;
            received_.append(buf, int(got));
        }
    }
    int master_ = -1;
    int slave_ = -1;
    QByteArray received_;
};

// A listener on 127.0.0.1 that takes one connection.
class Listener : public Endpoint {
public:
    Listener() { server.listen(QHostAddress(QHostAddress::LocalHost), 0); }
    QString port() const { return QString::number(server.serverPort()); }
    QTcpSocket *connection()
    {
        // The event loop may have taken the connection in already.
        if (!conn_ && (server.hasPendingConnections() || server.waitForNewConnection(ArrivalWaitMs)))
            conn_.reset(server.nextPendingConnection());
        return conn_.get();
    }
    QByteArray atLeast(int n) override
    {
        QTcpSocket *c = connection();
        if (!c)
            return received_;
        received_ += c->readAll();
        while (received_.size() < n && c->waitForReadyRead(ArrivalWaitMs))
            received_ += c->readAll();
        return received_;
    }
    QTcpServer server;

private:
    std::unique_ptr<QTcpSocket> conn_;
    QByteArray received_;
};

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A graphic as the list shows it: 320 x 28, one colour.
QImage graphic(QColor colour)
{
    QImage img(320, 28, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

// Every value a request can carry, the same in each test.
void fillValues(SendRequests &r)
{
    r.HourlyAlarmOn = true;
    r.hour24 = true;
    r.alarmCount = 7;
    r.alarmInterval = 300;
    r.workOn = {QStringLiteral("07"), QStringLiteral("30"), QStringLiteral("00")};
    r.workOff = {QStringLiteral("18"), QStringLiteral("45"), QStringLiteral("10")};
    r.schedule.slotText = QStringLiteral("3");
    r.schedule.weekdays[1] = true;   // Monday
    r.schedule.weekdays[5] = true;   // Friday
    r.schedule.startHour = QStringLiteral("08");
    r.schedule.startMinute = QStringLiteral("15");
    r.schedule.endHour = QStringLiteral("17");
    r.schedule.endMinute = QStringLiteral("50");
    r.schedule.files.set(0);    // message file 1
    r.schedule.files.set(11);   // message file 12
    r.scheduleSlot = 3;
    r.graphics = {graphic(Qt::red), graphic(Qt::green), graphic(Qt::black)};
}

// The send window with its services, on a settings folder of its own.
struct Rig {
    QTemporaryDir home;
    SettingsFile settings{home.path()};
    SendRequests requests;
    EditingHarness editing;
    ScriptedPrompter prompter;
    RecordingPauser pauser;
    FixedClock clock{QDateTime(QDate(2006, 2, 5), QTime(7, 5, 9))};  // a Sunday
    CaretBlink blink{editing.doc, [] { return true; }};
    std::unique_ptr<SendWindowModel> model;
    QList<int> progress;
    bool closed = false;

    Rig() { fillValues(requests); }

    // Opens the window for a request as the opener does: the flag is raised,
    // then the window loads.
    SendWindowModel &open(SendRequest request)
    {
        if (bool *flag = requests.flag(request))
            *flag = true;
        requests.graphicProgress = [this](int j) { progress << j; };
        model = std::make_unique<SendWindowModel>(
            SendWindowModel::Services{requests, editing.doc, settings, prompter, pauser, clock, &blink}, request);
        model->close = [this] { closed = true; };
        model->formLoad();
        return *model;
    }
    // COM1 is the pseudo-terminal.
    void useSerial(const Pty &pty)
    {
        qputenv("TAVOLIN_COM1", pty.path.toLocal8Bit());
        settings.write(ini::IsCom1, 1);
        settings.write(ini::Port, DefaultSignPort);   // what the send button stores
    }
    void useTcp(const QString &address, const QString &port)
    {
        settings.write(ini::IsCom1, 4);
        settings.write(ini::IsIP, address);
        settings.write(ini::Port, port);
    }
    // The send button of the page shown.
    void send()
    {
        if (model->page == 1)
            model->command3Click();
        else
            model->command2Click();
    }
    void expectDone(SendRequest request)
    {
        prompter.expect(DoneText, doneTitle(request), Prompter::Buttons::Ok, Prompter::Answer::Ok,
                        Prompter::Icon::None);
    }
    void expectFailure()
    {
        prompter.expect(UploadErrorText, ErrorTitle, Prompter::Buttons::Ok, Prompter::Answer::Ok,
                        Prompter::Icon::Critical);
    }
};

const QByteArray All("~128~");
const QByteArray CRCR("\r\r");

// The bytes of each request for all signs, as segments between pauses.
QList<QByteArray> expectedSegments(SendRequest request)
{
    switch (request) {
    case SendRequest::Test: return {All + "t\r\r\r"};
    case SendRequest::HourlyChime: return {All + "B" + CRCR};
    case SendRequest::SetTime:
        return {All + QByteArray::fromHex("4530303036303230353037303530390D0D")};
    case SendRequest::Alarm: return {All + "a007255" + CRCR};
    case SendRequest::WorkTimeOff: return {All + "C000000" + CRCR, All + "c000000" + CRCR};
    case SendRequest::WorkTime: return {All + "C073000" + CRCR, All + "c184510" + CRCR};
    case SendRequest::Schedule: return {All + "S3" + "0100010" + "08151750" + "0112" + CRCR};
    case SendRequest::GraphicList: {
        const QByteArray ff(140, '\xff'), zero(140, '\0');
        return {All + "GA" + ff + zero + CRCR, All + "GB" + zero + ff + CRCR,
                All + "GC" + zero + zero + CRCR};
    }
    case SendRequest::Message: return {};
    }
    return {};
}

QString requestName(SendRequest r)
{
    static const char *names[] = {"test", "chime", "clock", "alarm", "workOff", "work", "schedule", "graphics", "message"};
    return QString::fromLatin1(names[int(r)]);
}

} // namespace

Q_DECLARE_METATYPE(tavolin::SendRequest)

class TestSendWindow : public QObject {
    Q_OBJECT
private slots:
    // what arrives
    void request_arrivesWithItsPauses_data();
    void request_arrivesWithItsPauses();
    void typedDocument_arrivesAsTheEncoderMakesIt_data();
    void typedDocument_arrivesAsTheEncoderMakesIt();
    void afterSending_requestSettingsStored();
    // flags
    void twoFlags_onlyTheFirstIsServed();
    void abandonedRequest_neverRidesAlong();
    void workTimeFlags_stayAfterSending();
    // failures
    void failure_reportedAndNothingClaimed_data();
    void failure_reportedAndNothingClaimed();
    // the window
    void parseSignList_data();
    void parseSignList();
    void keyFilters_alsoForPastedText();
    void load_tcpChoiceConnectsAndUnloadWritesItBack();
    void load_emptyKeysGiveSafeDefaults();
    void serialPage_neverConnectsTcp();
    void sendButton_refusesEmptyAndLeadingComma();
    void caret_hiddenWhileOpen();
    void unload_fullDisk_keepsSettings_data();
    void unload_fullDisk_keepsSettings();
    void guard_refusesAddressesOutsideLoopback();
};

void TestSendWindow::request_arrivesWithItsPauses_data()
{
    QTest::addColumn<bool>("tcp");
    QTest::addColumn<SendRequest>("request");
    for (bool tcp : {true, false})
        for (SendRequest r : {SendRequest::Test, SendRequest::HourlyChime, SendRequest::SetTime, SendRequest::Alarm,
                              SendRequest::WorkTimeOff, SendRequest::WorkTime, SendRequest::Schedule,
                              SendRequest::GraphicList})
            QTest::addRow("%s %s", tcp ? "tcp" : "serial", qPrintable(requestName(r))) << tcp << r;
}

void TestSendWindow::request_arrivesWithItsPauses()
{
    QFETCH(bool, tcp);
    QFETCH(SendRequest, request);
    Rig rig;
    Pty pty;
    Listener listener;
    Endpoint *endpoint = tcp ? static_cast<Endpoint *>(&listener) : &pty;
    if (tcp)
        rig.useTcp(QStringLiteral("127.0.0.1"), listener.port());
    else
        rig.useSerial(pty);

    // At each pause, everything before it must already be on the wire.
    const QList<QByteArray> segments = expectedSegments(request);
    QList<int> arrivedAtPause;
    int expectedSoFar = 0;
    rig.pauser.onPause = [&](int) {
        expectedSoFar += int(segments.value(arrivedAtPause.size()).size());
        arrivedAtPause << int(endpoint->atLeast(expectedSoFar).size());
    };
    rig.open(request);
    rig.expectDone(request);
    rig.send();

    const QList<int> pauses = request == SendRequest::GraphicList ? QList<int>{1650, 1650, 1650}
                            : request == SendRequest::WorkTime || request == SendRequest::WorkTimeOff ? QList<int>{500}
                                                                                                      : QList<int>{};
    QByteArray all;
    QList<int> cumulative;
    for (int i = 0; i < segments.size(); ++i) {
        all += segments[i];
        if (i < pauses.size())
            cumulative << int(all.size());
    }
    QCOMPARE(endpoint->atLeast(int(all.size())), all);
    QCOMPARE(arrivedAtPause, cumulative);
    QCOMPARE(rig.pauser.pauses, pauses);
    QCOMPARE(rig.prompter.problems(), QString());
    QVERIFY(rig.model->sent);
    QVERIFY(rig.closed);
    if (request == SendRequest::GraphicList)
        QCOMPARE(rig.progress, (QList<int>{1, 2, 3}));
    QCOMPARE(rig.requests.firstPending(),
             request == SendRequest::WorkTime || request == SendRequest::WorkTimeOff ? request : SendRequest::Message);
}

void TestSendWindow::typedDocument_arrivesAsTheEncoderMakesIt_data()
{
    QTest::addColumn<bool>("tcp");
    QTest::newRow("tcp") << true;
    QTest::newRow("serial") << false;
}

void TestSendWindow::typedDocument_arrivesAsTheEncoderMakesIt()
{
    QFETCH(bool, tcp);
    Rig rig;
    Pty pty;
    Listener listener;
    Endpoint *endpoint = tcp ? static_cast<Endpoint *>(&listener) : &pty;
    if (tcp)
        rig.useTcp(QStringLiteral("127.0.0.1"), listener.port());
    else
        rig.useSerial(pty);
    rig.editing.build.type("Hello, sign!\r").font(4).color(9).type("Second line\r").font(1).type("Big");
    QCOMPARE(rig.editing.build.failure(), QString());
    rig.editing.doc.NotEditedYet = false;
    const auto stream = encodeMessageStream(rig.editing.doc);
    QVERIFY(stream && !stream->isEmpty());

    rig.open(SendRequest::Message);
    // The serial page takes an address list; the TCP page always sends to all signs.
    if (!tcp)
        rig.model->text4Edited(QStringLiteral("5,7"));
    rig.expectDone(SendRequest::Message);
    rig.send();
    const QByteArray expected = (tcp ? All : QByteArray("~5,7~")) + *stream;
    QCOMPARE(endpoint->atLeast(int(expected.size())), expected);
    QCOMPARE(rig.prompter.problems(), QString());
    QVERIFY(rig.editing.doc.NotEditedYet);   // sent: the next edit marks the document again
}

void TestSendWindow::afterSending_requestSettingsStored()
{
    Rig rig;
    Listener listener;
    rig.useTcp(QStringLiteral("127.0.0.1"), listener.port());

    rig.requests.HourlyAlarmOn = false;
    rig.open(SendRequest::HourlyChime);
    rig.expectDone(SendRequest::HourlyChime);
    rig.send();
    QVERIFY(fileBytes(rig.settings.path()).contains("ZhenDianBaoShiSwith= 0"));
    rig.model->formUnload();

    rig.requests.hour24 = false;
    rig.open(SendRequest::SetTime);
    rig.expectDone(SendRequest::SetTime);
    rig.send();
    QVERIFY(fileBytes(rig.settings.path()).contains("Hour24= 0"));
    rig.model->formUnload();

    rig.open(SendRequest::Schedule);
    rig.expectDone(SendRequest::Schedule);
    rig.send();
    QVERIFY(rig.requests.ScheduleSent);
    const QString s = ini::scheduleSection(3);
    QCOMPARE(rig.settings.ReadIniString(s, QStringLiteral("ScheduleFile"), {}), QStringLiteral("3"));
    QCOMPARE(rig.settings.ReadIniString(s, QStringLiteral("TeShuOpenHour"), {}), QStringLiteral("08"));
    QCOMPARE(rig.settings.ReadIniString(s, QStringLiteral("TeShuCloseMinute"), {}), QStringLiteral("50"));
    QString weekdays, files;
    for (int d = 0; d < 7; ++d)
        weekdays += rig.settings.ReadIniString(s, QStringLiteral("XingQi0%1").arg(d), {});
    for (int m = 0; m < 99; ++m)
        files += rig.settings.ReadIniString(s, ini::fileChoice(3, m).key, {});
    QCOMPARE(weekdays, QStringLiteral("0100010"));
    QCOMPARE(files, QStringLiteral("1") + QString(10, QLatin1Char('0')) + QStringLiteral("1") + QString(87, QLatin1Char('0')));
    QCOMPARE(rig.prompter.problems(), QString());
}

void TestSendWindow::twoFlags_onlyTheFirstIsServed()
{
    Rig rig;
    Listener listener;
    rig.useTcp(QStringLiteral("127.0.0.1"), listener.port());
    rig.requests.ReqAlarm = true;
    rig.open(SendRequest::Test);
    rig.expectDone(SendRequest::Test);
    rig.send();
    QCOMPARE(listener.atLeast(9), All + "t\r\r\r");
    QVERIFY(!rig.requests.ReqTest);
    QVERIFY(rig.requests.ReqAlarm);
    QCOMPARE(rig.prompter.problems(), QString());
}

void TestSendWindow::abandonedRequest_neverRidesAlong()
{
    Rig rig;
    Listener listener;
    rig.open(SendRequest::Alarm);
    rig.model->formUnload();   // closed without sending
    QVERIFY(!rig.requests.ReqAlarm);
    rig.useTcp(QStringLiteral("127.0.0.1"), listener.port());

    rig.editing.build.type("Hi");
    const QByteArray expected = All + *encodeMessageStream(rig.editing.doc);
    rig.open(SendRequest::Message);
    rig.expectDone(SendRequest::Message);
    rig.send();
    QCOMPARE(listener.atLeast(int(expected.size())), expected);
    QCOMPARE(rig.prompter.problems(), QString());
}

void TestSendWindow::workTimeFlags_stayAfterSending()
{
    Rig rig;
    Listener listener;
    rig.useTcp(QStringLiteral("127.0.0.1"), listener.port());
    rig.open(SendRequest::WorkTime);
    rig.expectDone(SendRequest::WorkTime);
    rig.send();
    rig.model->formUnload();
    QVERIFY(rig.requests.ReqWorkTime);   // the work-time dialog clears it when it closes
    QCOMPARE(rig.prompter.problems(), QString());
}

void TestSendWindow::failure_reportedAndNothingClaimed_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<SendRequest>("request");
    QTest::newRow("tcp peer gone before sending") << "tcpNotConnected" << SendRequest::Alarm;
    QTest::newRow("tcp connection refused") << "refused" << SendRequest::SetTime;
    QTest::newRow("serial device missing") << "missing" << SendRequest::HourlyChime;
    QTest::newRow("serial device locked") << "locked" << SendRequest::Schedule;
    QTest::newRow("peer closes mid-upload") << "peerCloses" << SendRequest::WorkTime;
    QTest::newRow("port above 65535") << "badPort" << SendRequest::Test;
    QTest::newRow("incomplete address") << "badAddress" << SendRequest::Test;
    QTest::newRow("empty sign selection") << "noSigns" << SendRequest::SetTime;
    QTest::newRow("graphic that cannot be converted") << "badGraphic" << SendRequest::GraphicList;
}

void TestSendWindow::failure_reportedAndNothingClaimed()
{
    QFETCH(QString, failure);
    QFETCH(SendRequest, request);
    Rig rig;
    Pty pty;
    Listener listener;
    QSerialPort holder;
    const QString port = listener.port();
    bool tcp = true;
    if (failure == QLatin1String("tcpNotConnected")) {
        rig.useTcp(QStringLiteral("127.0.0.1"), port);
    } else if (failure == QLatin1String("refused")) {
        listener.server.close();   // nobody listens on that port any more
        rig.useTcp(QStringLiteral("127.0.0.1"), port);
    } else if (failure == QLatin1String("missing")) {
        tcp = false;
        rig.useSerial(pty);
        qputenv("TAVOLIN_COM1", rig.home.filePath(QStringLiteral("no-such-tty")).toLocal8Bit());
    } else if (failure == QLatin1String("locked")) {
        tcp = false;
        rig.useSerial(pty);
        holder.setPortName(pty.path);
        QVERIFY(holder.open(QIODevice::ReadWrite));
    } else if (failure == QLatin1String("peerCloses")) {
        rig.useTcp(QStringLiteral("127.0.0.1"), port);
        rig.pauser.onPause = [&](int) {
            listener.atLeast(1);
            listener.connection()->abort();
            QTRY_COMPARE(rig.model->tcp.socket().state(), QAbstractSocket::UnconnectedState);
        };
    } else if (failure == QLatin1String("badPort")) {
        rig.useTcp(QStringLiteral("127.0.0.1"), QStringLiteral("70000"));
    } else if (failure == QLatin1String("badAddress")) {
        rig.useTcp(QStringLiteral("127.0.0"), port);
    } else if (failure == QLatin1String("noSigns")) {
        tcp = false;
        rig.useSerial(pty);
    } else if (failure == QLatin1String("badGraphic")) {
        rig.useTcp(QStringLiteral("127.0.0.1"), port);
        rig.requests.graphics << QImage(16, 16, QImage::Format_RGB32);
    }

    SendWindowModel &model = rig.open(request);
    if (failure == QLatin1String("tcpNotConnected")) {
        QVERIFY(listener.connection());
        listener.connection()->abort();
        QTRY_COMPARE(model.tcp.socket().state(), QAbstractSocket::UnconnectedState);
    }
    const QByteArray settingsBefore = fileBytes(rig.settings.path());
    if (failure == QLatin1String("noSigns")) {
        // The default button reaches the upload without the send button's checks.
        model.Text4 = QStringLiteral(",");
        rig.prompter.expect(EnterNumberText, ErrorTitle, Prompter::Buttons::Ok, Prompter::Answer::Ok);
        QVERIFY(!model.cmdOkClick());
    } else {
        rig.expectFailure();
        if (tcp)
            model.command3Click();
        else
            model.command2Click();
    }
    QCOMPARE(rig.prompter.problems(), QString());
    QVERIFY(!model.sent);
    QVERIFY(!rig.closed);
    QVERIFY(*rig.requests.flag(request));
    QVERIFY(model.command2Enabled);
    // Nothing of the request was stored (the send buttons store the address
    // and port they had, which the fixture already holds).
    QCOMPARE(fileBytes(rig.settings.path()), settingsBefore);
    if (failure == QLatin1String("badGraphic"))
        QCOMPARE(listener.atLeast(0), QByteArray());   // refused before a byte went out
    if (failure == QLatin1String("noSigns"))
        QCOMPARE(pty.atLeast(0), QByteArray());
}

void TestSendWindow::parseSignList_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QList<int>>("addresses");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("two signs") << "5,7" << false << QList<int>{5, 7} << QByteArray("~5,7~");
    QTest::newRow("all signs") << "128" << true << QList<int>{} << QByteArray("~128~");
    QTest::newRow("trailing comma") << "7," << false << QList<int>{7} << QByteArray("~7~");
    QTest::newRow("200 becomes 128") << "200" << true << QList<int>{} << QByteArray("~128~");
    QTest::newRow("highest address") << "127" << false << QList<int>{127} << QByteArray("~127~");
    QTest::newRow("address 0") << "0" << false << QList<int>{0} << QByteArray("~0~");
    QTest::newRow("two commas") << "1,,2" << false << QList<int>{1, 2} << QByteArray("~1,2~");
    QTest::newRow("leading comma") << ",9" << false << QList<int>{9} << QByteArray("~9~");
    QTest::newRow("only a comma") << "," << false << QList<int>{} << QByteArray();
    QTest::newRow("empty") << "" << false << QList<int>{} << QByteArray();
    QTest::newRow("junk typed is dropped") << "x5y" << false << QList<int>{5} << QByteArray("~5~");
}

void TestSendWindow::parseSignList()
{
    QFETCH(QString, typed);
    QFETCH(bool, all);
    QFETCH(QList<int>, addresses);
    QFETCH(QByteArray, frame);
    Rig rig;
    SendWindowModel &model = rig.open(SendRequest::Message);
    model.text4Edited(SendWindowModel::filtered(SendBox::AddressList, typed));
    model.ParseSignList();
    QCOMPARE(model.chkSign[0] == 1, all);
    QList<int> chosen;
    for (int k = 1; k < SignBoxes; ++k)
        if (model.chkSign[size_t(k)] == 1)
            chosen << k - 1;
    QCOMPARE(chosen, addresses);
    QCOMPARE(model.cmdOkEnabled, !frame.isEmpty());

    // What the signs receive: the address frame in front of the request.
    if (frame.isEmpty())
        return;
    Listener listener;
    model.selectOption(4);
    model.Text1 = QStringLiteral("127.0.0.1");
    model.Text2 = listener.port();
    model.OpenIp();
    model.Text3 = model.Text4;   // the TCP page reads its own (hidden) list
    rig.expectDone(SendRequest::Test);
    rig.requests.ReqTest = true;
    QVERIFY(model.cmdOkClick());
    QCOMPARE(listener.atLeast(int(frame.size()) + 4), frame + "t\r\r\r");
}

void TestSendWindow::keyFilters_alsoForPastedText()
{
    QCOMPARE(SendWindowModel::filtered(SendBox::IpAddress, QStringLiteral("192.168.0.7; rm -rf")),
             QStringLiteral("192.168.0.7"));
    QCOMPARE(SendWindowModel::filtered(SendBox::Port, QStringLiteral("10 24a")), QStringLiteral("1024"));
    QCOMPARE(SendWindowModel::filtered(SendBox::AddressList, QStringLiteral("5, 7.\x0430")), QStringLiteral("5,7"));
    QCOMPARE(SendWindowModel::filtered(SendBox::TcpAddressList, QStringLiteral("1,2.3")), QStringLiteral("1,23"));
}

void TestSendWindow::load_tcpChoiceConnectsAndUnloadWritesItBack()
{
    Rig rig;
    Listener listener;
    rig.useTcp(QStringLiteral("127.0.0.1"), listener.port());
    SendWindowModel &model = rig.open(SendRequest::Message);
    QCOMPARE(model.page, 1);
    QCOMPARE(model.option, 4);
    QVERIFY(listener.connection());
    QCOMPARE(rig.settings.read(ini::IsCom1), 0);   // written by the connection step
    model.text1Edited(QStringLiteral("127.0.0.1"));
    model.formUnload();
    QCOMPARE(rig.settings.read(ini::IsCom1), 4);
    QCOMPARE(rig.settings.read(ini::AllPing), 1);

    // Back on COM2, with address 5 chosen when it closes.
    rig.settings.write(ini::IsCom1, 2);
    SendWindowModel &second = rig.open(SendRequest::Message);
    QCOMPARE(second.page, 0);
    QCOMPARE(second.option, 2);
    second.text4Edited(QStringLiteral("5"));
    second.ParseSignList();
    second.formUnload();
    QCOMPARE(rig.settings.read(ini::IsCom1), 2);
    QCOMPARE(rig.settings.read(ini::AllPing), 0);
    QCOMPARE(rig.settings.read(ini::pingHao(6)), 1);
    QCOMPARE(rig.settings.read(ini::pingHao(5)), 0);
}

void TestSendWindow::load_emptyKeysGiveSafeDefaults()
{
    Rig rig;
    SendWindowModel &model = rig.open(SendRequest::Message);
    QCOMPARE(model.Text1, DefaultSignAddress);
    QCOMPARE(model.Text2, QStringLiteral("1024"));
    QCOMPARE(model.Text4, QStringLiteral("128"));
    QCOMPARE(model.option, 1);
    // The empty text keys are written back on first opening.
    QVERIFY(fileBytes(rig.settings.path()).contains("IsIp="));
    QVERIFY(fileBytes(rig.settings.path()).contains("Port="));
}

void TestSendWindow::serialPage_neverConnectsTcp()
{
    Rig rig;
    Listener listener;
    rig.settings.write(ini::IsIP, QStringLiteral("127.0.0.1"));
    rig.settings.write(ini::Port, listener.port());
    SendWindowModel &model = rig.open(SendRequest::Message);
    QCOMPARE(model.page, 0);
    model.text4Edited(QStringLiteral("12"));
    QCOMPARE(model.tcp.socket().state(), QAbstractSocket::UnconnectedState);
    QVERIFY(!listener.server.hasPendingConnections());
    // Turning to the TCP page connects.
    model.setPage(1);
    QCOMPARE(model.option, 4);
    QVERIFY(listener.connection());
}

void TestSendWindow::sendButton_refusesEmptyAndLeadingComma()
{
    Rig rig;
    SendWindowModel &model = rig.open(SendRequest::Test);
    model.Text4.clear();
    rig.prompter.expect(EnterNumberText, ErrorTitle, Prompter::Buttons::Ok, Prompter::Answer::Ok);
    model.command2Click();
    QVERIFY(model.command2Enabled);
    model.Text4 = QStringLiteral(",5");
    rig.prompter.expect(DigitFirstText, ErrorTitle, Prompter::Buttons::Ok, Prompter::Answer::Ok);
    model.command2Click();
    QVERIFY(model.command2Enabled);
    QVERIFY(rig.requests.ReqTest);
    QCOMPARE(rig.prompter.problems(), QString());
}

void TestSendWindow::caret_hiddenWhileOpen()
{
    Rig rig;
    SendWindowModel &model = rig.open(SendRequest::Message);
    QCOMPARE(rig.blink.interval(), HideInterval);
    model.formUnload();
    QCOMPARE(rig.blink.interval(), BlinkInterval);
}

void TestSendWindow::unload_fullDisk_keepsSettings_data()
{
    QTest::addColumn<QByteArray>("stop");
    for (const QByteArray &stop : FullDiskStops)
        QTest::addRow("stopped at %s", stop.constData()) << stop;
}

void TestSendWindow::unload_fullDisk_keepsSettings()
{
    // Closing stores 131 keys, one write each, into a file far below Qt's
    // write buffer: on a full disk every one of them fails and the file
    // stays as it was.
    QFETCH(QByteArray, stop);
    Rig rig;
    SendWindowModel &model = rig.open(SendRequest::Message);
    model.text4Edited(QStringLiteral("5"));
    model.ParseSignList();
    const QByteArray before = fileBytes(rig.settings.path());
    QVERIFY(!before.isEmpty());
    {
        FileSizeLimit full(stopAt(stop, before.size()));
        model.formUnload();
    }
    QCOMPARE(fileBytes(rig.settings.path()), before);
}

void TestSendWindow::guard_refusesAddressesOutsideLoopback()
{
    TcpLink link;
    QVERIFY(!link.connectTo(QStringLiteral("10.1.2.3"), QStringLiteral("1024")));
    QCOMPARE(link.socket().state(), QAbstractSocket::UnconnectedState);
    QVERIFY(isLoopback(QHostAddress(QStringLiteral("127.4.5.6"))));
    QVERIFY(!isLoopback(QHostAddress(QStringLiteral("128.0.0.1"))));
    QVERIFY(!parseDottedQuad(QStringLiteral("1.2.3")));
    QVERIFY(!parseDottedQuad(QStringLiteral("1.2.3.256")));
    QVERIFY(!parsePort(QStringLiteral("0")));
    QVERIFY(!parsePort(QStringLiteral("65536")));
    QCOMPARE(*parsePort(QStringLiteral("65535")), quint16(65535));
}

TAVOLIN_TEST_MAIN(TestSendWindow)
#include "tst_send_window.moc"

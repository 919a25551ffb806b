// The send window's upload on real endpoints: a pseudo-terminal standing in
// for COM1 and a TCP listener on 127.0.0.1; what arrives, the pauses between,
// what is stored, and every failure reported honestly.
#include "document/caret_blink.h"
#include "editing/editing_harness.h"
#include "link/message_stream.h"
#include "link/send_window_model.h"
#include "link/upload_dispatcher.h"
#include "settings/alarm_settings.h"
#include "settings/recording_opener.h"
#include "settings/schedule_settings.h"
#include "settings/settings_file.h"
#include "settings/special_settings.h"
#include "settings/store_failure_reporter.h"
#include "settings/work_time_settings.h"
#include "support/fake_services.h"
#include "support/file_size_limit.h"
#include "support/pseudo_terminal.h"
#include "support/scripted_prompter.h"
#include "support/test_main.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

using namespace tavolin;
using namespace tavolin::test;

namespace {

constexpr int ArrivalWaitMs = 5000;
// How long an endpoint that reads on must stay without a byte before
// nothing more is on its way.
constexpr int QuietMs = 300;

// Where the bytes of an upload arrive.
class Endpoint {
public:
    virtual ~Endpoint() = default;
    // Everything received so far, waiting until there are at least n bytes.
    virtual QByteArray atLeast(int n) = 0;
};

// A pseudo-terminal pair: the program writes to the slave as its COM1, the
// test reads the master.
class Pty : public Endpoint, public PseudoTerminal {
public:
    QByteArray atLeast(int n) override
    {
        for (int waited = 0; received_.size() < n && waited < ArrivalWaitMs; waited += 20) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0)
                readNow(received_);
        }
        readNow(received_);
        return received_;
    }
    // Everything that arrives from now on, until nothing has come for a
    // while.
    QByteArray untilQuiet()
    {
        const QByteArray got = PseudoTerminal::untilQuiet(QuietMs);
        received_ += got;
        return got;
    }
    // What a reader of the master could take at once: the part of the
    // written bytes that has reached the far end.
    qint64 readable() const
    {
        int n = 0;
        return ::ioctl(master, FIONREAD, &n) == 0 ? n : -1;
    }
    // A line that has backed up: the terminal is filled through a descriptor
    // of the test's own until it takes no more, then the reader takes `room`
    // bytes, so the next writer gets about that much in before it has to
    // wait.
    void backUp(int room)
    {
        ::fcntl(slave, F_SETFL, ::fcntl(slave, F_GETFL) | O_NONBLOCK);
        const QByteArray filler(256, '#');
        while (::write(slave, filler.constData(), size_t(filler.size())) > 0) {
        }
        QByteArray taken(room, '\0');
        for (int got = 0, waited = 0; got < room && waited < ArrivalWaitMs; waited += 10) {
            const ssize_t n = ::read(master, taken.data() + got, size_t(room - got));
            if (n > 0)
                got += int(n);
            else
                QThread::msleep(10);
        }
    }

private:
    QByteArray received_;
};

// A listener on 127.0.0.1 that takes one connection.
class Listener : public Endpoint {
public:
    explicit Listener(const QString &address = QStringLiteral("127.0.0.1"), quint16 port = 0)
    {
        server.listen(QHostAddress(address), port);
    }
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

// How a peer ends the connection on its own side, if it does.
struct PeerEnding {
    enum class How { Never, ShutWrite, Close };
    How how = How::Never;
    // Once it has read this many bytes; 0: as soon as the first bytes
    // arrive, before reading any. A peer that shuts down its sending side
    // reads on.
    qint64 afterBytes = 0;
};

// A sign-like TCP peer on 127.0.0.1: a small receive buffer, and a reader of
// its own that takes the bytes at once, when released, slowly, or never.
class SlowPeer {
public:
    enum class Reading { AtOnce, WhenReleased, Slowly, Never };
    using Ending = PeerEnding;
    explicit SlowPeer(Reading reading, Ending ending = {}) : reading_(reading), ending_(ending)
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int small = 2048;   // inherited by the accepted connection
        ::setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (::bind(listener_, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0 && ::listen(listener_, 1) == 0
            && ::getsockname(listener_, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
            port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~SlowPeer()
    {
        stop_ = true;
        thread_.join();
        if (conn_ >= 0)
            ::close(conn_);
        ::close(listener_);
    }
    QString port() const { return QString::number(port_); }
    void release() { released_ = true; }
    // What the peer's side holds: read by it, or waiting in its receive queue.
    qint64 held()
    {
        std::lock_guard lock(mutex_);
        int queued = 0;
        if (conn_ >= 0)
            ::ioctl(conn_, FIONREAD, &queued);
        return received_ + queued;
    }
    struct End {
        bool ended = false;
        bool graceful = false;   // end of stream, not a reset
        qint64 received = 0;
    };
    // Reads on until the connection ends: how it ended and how many bytes
    // the peer received in all. A peer that closed the connection itself
    // tells what it had read by then.
    End readToTheEnd()
    {
        release();
        for (int waited = 0; !ended_ && waited < ArrivalWaitMs; waited += 10)
            QThread::msleep(10);
        std::lock_guard lock(mutex_);
        return {ended_, graceful_, received_};
    }
    // Waits until the connection ended; true when it ended gracefully
    // (end of stream, not a reset), with n bytes received.
    bool endsGracefullyAfter(qint64 n)
    {
        const End end = readToTheEnd();
        return end.ended && end.graceful && end.received == n;
    }

private:
    void run()
    {
        while (!stop_ && conn_ < 0) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 10) > 0) {
                std::lock_guard lock(mutex_);
                conn_ = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK);
            }
        }
        if (ending_.how != Ending::How::Never && ending_.afterBytes == 0) {
            pollfd p{conn_, POLLIN, 0};
            while (!stop_ && ::poll(&p, 1, 10) <= 0) {
            }
            if (endOwnSide())
                return;
        }
        char buf[4096];
        while (!stop_) {
            if (reading_ == Reading::Never || (reading_ == Reading::WhenReleased && !released_)) {
                QThread::msleep(5);
                continue;
            }
            pollfd p{conn_, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0)
                continue;
            const bool slowly = reading_ == Reading::Slowly && !released_;
            bool endNow = false;
            {
                std::lock_guard lock(mutex_);
                size_t want = slowly ? 96 : sizeof buf;
                if (!ownEnded_ && ending_.how != Ending::How::Never)
                    want = size_t(qMin(qint64(want), ending_.afterBytes - received_));
                const ssize_t got = ::read(conn_, buf, want);
                if (got > 0) {
                    received_ += got;
                    endNow = !ownEnded_ && ending_.how != Ending::How::Never && received_ >= ending_.afterBytes;
                } else if (got == 0 || errno != EAGAIN) {
                    graceful_ = got == 0;
                    ended_ = true;
                    return;
                }
            }
            if (endNow && endOwnSide())
                return;
            if (slowly)
                QThread::msleep(10);   // about 9600 bytes a second
        }
    }
    // Ends the peer's side as `ending_` says; true when nothing is left to read.
    bool endOwnSide()
    {
        std::lock_guard lock(mutex_);
        ownEnded_ = true;
        if (ending_.how == Ending::How::ShutWrite) {
            ::shutdown(conn_, SHUT_WR);
            return false;
        }
        ::close(conn_);
        conn_ = -1;
        ended_ = true;
        return true;
    }

    const Reading reading_;
    const Ending ending_;
    bool ownEnded_ = false;
    int listener_ = -1;
    int conn_ = -1;
    quint16 port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    qint64 received_ = 0;
    std::atomic<bool> stop_{false}, released_{false}, ended_{false};
    bool graceful_ = false;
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

// The scripted prompter, with a look at the world as each box comes up.
class WatchedPrompter : public ScriptedPrompter {
public:
    std::function<void(const QString &text)> onAsk;
    Answer ask(const QString &text, const QString &title, Buttons buttons, Icon icon = Icon::None) override
    {
        if (onAsk)
            onAsk(text);
        return ScriptedPrompter::ask(text, title, buttons, icon);
    }
};

// The send window with its services, on a settings folder of its own.
struct Rig {
    QTemporaryDir home;
    SettingsFile settings{home.path()};
    SendRequests requests;
    EditingHarness editing;
    WatchedPrompter prompter;
    RecordingPauser pauser;
    FixedClock clock{QDateTime(QDate(2006, 2, 5), QTime(7, 5, 9))};  // a Sunday
    CaretBlink blink{editing.doc, [] { return true; }};
    std::unique_ptr<SendWindowModel> model;
    QList<int> progress;
    bool closed = false;
    // What the window last showed: its send button, and whether it was hidden.
    bool shownCommand2 = true;
    bool hidden = false;

    Rig() { fillValues(requests); }

    // Opens the window for a request as the opener does: the flag is raised,
    // then the window loads; it reports through the opening window's notices
    // when given.
    SendWindowModel &open(SendRequest request, StoreFailureReporter *notices = nullptr)
    {
        if (bool *flag = requests.flag(request))
            *flag = true;
        requests.graphicProgress = [this](int j) { progress << j; };
        model = std::make_unique<SendWindowModel>(
            SendWindowModel::Services{requests, editing.doc, settings, prompter, pauser, clock, &blink, notices},
            request);
        model->close = [this] { closed = true; };
        model->changed = [this] { shownCommand2 = model->command2Enabled; };
        model->setHidden = [this](bool hide) { hidden = hide; };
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
    // "Инициализировать ошибку " and, below it, where and why.
    void expectFailure(const QString &why)
    {
        prompter.expect(UploadErrorText + QLatin1Char('\n') + why, ErrorTitle, Prompter::Buttons::Ok,
                        Prompter::Answer::Ok, Prompter::Icon::Critical);
    }
};

// The send window as a dialog's send button opens it: the real window on the
// rig loads, the user sends, and it closes.
class SendingOpener : public SendWindowOpener {
public:
    explicit SendingOpener(Rig &rig) : rig_(rig) {}
    SendRequests &requests() override { return rig_.requests; }
    bool openSendWindow(SendRequest request, QWidget *, StoreFailureReporter *notices) override
    {
        rig_.open(request, notices);
        rig_.send();
        rig_.model->formUnload();
        return rig_.model->sent;
    }

private:
    Rig &rig_;
};

// The failed-store notices told about the settings file at `path`.
int storeNoticesTold(const ScriptedPrompter &prompter, const QString &path)
{
    int told = 0;
    for (const AskedQuestion &q : prompter.asked())
        told += q.text.startsWith(storeFailureText(path, QString())) ? 1 : 0;
    return told;
}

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

// A message of some kilobytes, more than a small TCP window takes at once:
// 60 lines of 60 letters.
void typePlainMessage(EditingHarness &editing)
{
    editing.build.checks = false;
    for (int line = 0; line < 60; ++line)
        editing.build.type(QByteArray(60, char('a' + line % 26)) + "\r");
}

// A message of over ten kilobytes, more than a small TCP window or a
// backed-up line takes at once: each letter in another colour than the one
// before, so each carries a colour code.
void typeColourfulMessage(EditingHarness &editing)
{
    editing.build.checks = false;
    for (int line = 0; line < 60; ++line) {
        for (int c = 0; c < 60; ++c)
            editing.build.color(1 + c % 2).type(QByteArray(1, char('a' + line % 26)));
        editing.build.type("\r");
    }
}

QString requestName(SendRequest r)
{
    static const char *names[] = {"test", "chime", "clock", "alarm", "workOff", "work", "schedule", "graphics", "message"};
    return QString::fromLatin1(names[int(r)]);
}

// Every action that stores settings in one go.
enum class StoreSite {
    AlarmSet,           // the alarm dialog's "настройка"
    WorkTimeSet,        // the work-time dialog's "настройка"
    ScheduleTime,       // a time chosen in the schedule dialog
    ScheduleSent,       // the schedule dialog's choices once the schedule went out
    CombinedClose,      // the combined dialog closing
    SendWindowUnload,   // the send window closing
    AfterSchedule,      // what the upload keeps of a request it sent
    AfterChime,
    AfterClockFormat,
    // Several stores in one window, each failing for the same reason.
    ClockSentAndClosed,         // what the upload keeps, then the window closing
    AlarmFromDialog,            // the alarm dialog's store, then its send window's
    ScheduleFromDialog,         // the send window's, then the dialog's choices
    CombinedScheduleAndClose,   // the combined dialog sends its schedule, then closes
};

} // namespace

Q_DECLARE_METATYPE(tavolin::SendRequest)
Q_DECLARE_METATYPE(StoreSite)
Q_DECLARE_METATYPE(SlowPeer::Ending::How)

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
    // where the bytes go, and when they count as arrived
    void upload_goesToTheAddressShown_data();
    void upload_goesToTheAddressShown();
    void drain_keepsTheEventLoopTurning_data();
    void drain_keepsTheEventLoopTurning();
    void tcpDone_onlyWhenThePeerHoldsEveryByte_data();
    void tcpDone_onlyWhenThePeerHoldsEveryByte();
    void peerEndsConnection_doneOnlyWhenItHoldsEveryByte_data();
    void peerEndsConnection_doneOnlyWhenItHoldsEveryByte();
    void serialDeviceGone_failsAtOnce_data();
    void serialDeviceGone_failsAtOnce();
    void failedUpload_nothingQueuedArrivesLater_data();
    void failedUpload_nothingQueuedArrivesLater();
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
    void store_fullDisk_toldOnce_data();
    void store_fullDisk_toldOnce();
    void store_fullDisk_toldAgainNextOpening();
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
    // The message's second line; %port is the listener's port, %tty the
    // pseudo-terminal, %home the settings folder.
    QTest::addColumn<QString>("why");
    QTest::newRow("tcp peer gone before sending")
        << "tcpNotConnected" << SendRequest::Alarm << "127.0.0.1:%port: Connection refused";
    QTest::newRow("tcp connection refused")
        << "refused" << SendRequest::SetTime << "127.0.0.1:%port: Connection refused";
    QTest::newRow("serial device missing")
        << "missing" << SendRequest::HourlyChime << "%home/no-such-tty: No such file or directory";
    QTest::newRow("serial device locked")
        << "locked" << SendRequest::Schedule << "%tty: Permission error while locking the device";
    QTest::newRow("peer closes mid-upload")
        << "peerCloses" << SendRequest::WorkTime << "127.0.0.1:%port: The remote host closed the connection";
    QTest::newRow("port above 65535")
        << "badPort" << SendRequest::Test << "127.0.0.1:70000: Порт должен быть от 1 до 65535";
    QTest::newRow("incomplete address")
        << "badAddress" << SendRequest::Test << "127.0.0:%port: Неполный IP-адрес";
    QTest::newRow("empty sign selection") << "noSigns" << SendRequest::SetTime << "";
    QTest::newRow("graphic that cannot be converted")
        << "badGraphic" << SendRequest::GraphicList << "Кадр нельзя собрать из значений запроса";
}

void TestSendWindow::failure_reportedAndNothingClaimed()
{
    QFETCH(QString, failure);
    QFETCH(SendRequest, request);
    QFETCH(QString, why);
    Rig rig;
    Pty pty;
    Listener listener;
    QSerialPort holder;
    const QString port = listener.port();
    why.replace(QStringLiteral("%port"), port).replace(QStringLiteral("%tty"), pty.path)
        .replace(QStringLiteral("%home"), rig.home.path());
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
            listener.server.close();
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
        // The sign went away after the window connected to it.
        QVERIFY(listener.connection());
        listener.connection()->abort();
        listener.server.close();
        QTRY_COMPARE(model.tcp.socket().state(), QAbstractSocket::UnconnectedState);
    }
    const QByteArray settingsBefore = fileBytes(rig.settings.path());
    // The box comes up over a window that is usable again.
    QList<bool> usableAtBox;
    rig.prompter.onAsk = [&](const QString &) { usableAtBox << (rig.shownCommand2 && !rig.hidden); };
    if (failure == QLatin1String("noSigns")) {
        // The default button reaches the upload without the send button's checks.
        model.Text4 = QStringLiteral(",");
        rig.prompter.expect(EnterNumberText, ErrorTitle, Prompter::Buttons::Ok, Prompter::Answer::Ok);
        QVERIFY(!model.cmdOkClick());
    } else {
        rig.expectFailure(why);
        if (tcp)
            model.command3Click();
        else
            model.command2Click();
    }
    QCOMPARE(rig.prompter.problems(), QString());
    QCOMPARE(usableAtBox, QList<bool>{true});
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

void TestSendWindow::upload_goesToTheAddressShown_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("enter");   // the default button instead of "Send"
    QTest::newRow("port typed after opening") << "port" << false;
    QTest::newRow("port typed, then Enter") << "port" << true;
    QTest::newRow("address and port typed") << "address" << false;
    QTest::newRow("sign came up after a refusal") << "late" << false;
    QTest::newRow("sign came up, then Enter") << "late" << true;
}

void TestSendWindow::upload_goesToTheAddressShown()
{
    QFETCH(QString, change);
    QFETCH(bool, enter);
    Rig rig;
    Listener opened;
    std::unique_ptr<Listener> shown;
    const QString openedPort = opened.port();
    if (change == QLatin1String("late"))
        opened.server.close();
    rig.useTcp(QStringLiteral("127.0.0.1"), openedPort);
    SendWindowModel &model = rig.open(SendRequest::Test);

    if (change == QLatin1String("port")) {
        shown = std::make_unique<Listener>();
        model.text2Edited(shown->port());
    } else if (change == QLatin1String("address")) {
        shown = std::make_unique<Listener>(QStringLiteral("127.0.0.2"));
        model.text1Edited(QStringLiteral("127.0.0.2"));
        model.text1KeyUp();
        model.text2Edited(shown->port());
    } else {
        rig.expectFailure(QStringLiteral("127.0.0.1:%1: Connection refused").arg(openedPort));
        model.command3Click();
        QVERIFY(!model.sent);
        shown = std::make_unique<Listener>(QStringLiteral("127.0.0.1"), quint16(openedPort.toUInt()));
        QVERIFY(shown->server.isListening());
    }
    rig.expectDone(SendRequest::Test);
    if (enter)
        QVERIFY(model.cmdOkClick());
    else
        model.command3Click();
    QCOMPARE(rig.prompter.problems(), QString());
    QVERIFY(model.sent);
    QCOMPARE(shown->atLeast(9), All + "t\r\r\r");
    if (change != QLatin1String("late"))
        QCOMPARE(opened.atLeast(0), QByteArray());   // connected at opening, never written to
}

void TestSendWindow::drain_keepsTheEventLoopTurning_data()
{
    QTest::addColumn<bool>("tcp");
    QTest::newRow("pseudo-terminal") << false;
    QTest::newRow("tcp") << true;
}

void TestSendWindow::drain_keepsTheEventLoopTurning()
{
    QFETCH(bool, tcp);
    // More than the pseudo-terminal or the peer's socket can hold, so the
    // drain has to wait for the reader; the reader starts only once a timer
    // of this thread has fired, which it can only do while the drain waits.
    const QByteArray bytes(1 << 20, 'x');
    Pty pty;
    SlowPeer peer(SlowPeer::Reading::WhenReleased);
    std::atomic<bool> readerGo{false};
    std::atomic<qint64> ptyRead{0};
    std::thread ptyReader;
    SerialLink serial;
    TcpLink tcpLink;
    SignLink &link = tcp ? static_cast<SignLink &>(tcpLink) : static_cast<SignLink &>(serial);
    if (tcp) {
        QVERIFY(tcpLink.connectTo(QStringLiteral("127.0.0.1"), peer.port()));
    } else {
        qputenv("TAVOLIN_COM1", pty.path.toLocal8Bit());
        ptyReader = std::thread([&] {
            while (!readerGo)
                QThread::msleep(5);
            char buf[65536];
            for (int idle = 0; ptyRead < bytes.size() && idle < ArrivalWaitMs / 10;) {
                pollfd p{pty.master, POLLIN, 0};
                if (::poll(&p, 1, 10) <= 0) {
                    ++idle;
                    continue;
                }
                const ssize_t got = ::read(pty.master, buf, sizeof buf);
                if (got > 0)
                    ptyRead += got;
            }
        });
    }
    QString why;
    QVERIFY2(link.open(&why), qPrintable(why));
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        readerGo = true;
        peer.release();
    });
    timer.start(10);
    QVERIFY(link.write(bytes, &why));
    const bool drained = link.drain(&why);
    timer.stop();
    readerGo = true;   // the reader ends either way
    if (ptyReader.joinable())
        ptyReader.join();
    QVERIFY2(drained, qPrintable(why));
    QVERIFY(ticks > 0);
    if (tcp) {
        link.close();
        QVERIFY(peer.endsGracefullyAfter(bytes.size()));
    } else {
        QCOMPARE(ptyRead.load(), qint64(bytes.size()));
    }
}

void TestSendWindow::tcpDone_onlyWhenThePeerHoldsEveryByte_data()
{
    QTest::addColumn<bool>("reads");
    QTest::newRow("slow reader") << true;
    QTest::newRow("stops reading") << false;
}

void TestSendWindow::tcpDone_onlyWhenThePeerHoldsEveryByte()
{
    QFETCH(bool, reads);
    Rig rig;
    SlowPeer peer(reads ? SlowPeer::Reading::Slowly : SlowPeer::Reading::Never);
    rig.useTcp(QStringLiteral("127.0.0.1"), peer.port());
    typePlainMessage(rig.editing);
    const QByteArray expected = All + *encodeMessageStream(rig.editing.doc);
    QVERIFY(expected.size() > 3600);
    SendWindowModel &model = rig.open(SendRequest::Message);
    const int stallMs = 300;
    model.tcp.setStallLimit(stallMs);

    qint64 heldAtBox = -1;
    rig.prompter.onAsk = [&](const QString &) { heldAtBox = peer.held(); };
    if (reads) {
        rig.expectDone(SendRequest::Message);
    } else {
        // The peer holds part of the message: the reason must not say it
        // took nothing.
        rig.expectFailure(
            QStringLiteral("127.0.0.1:%1: Время ожидания истекло: за 0.3 с не принято больше ни одного байта")
                .arg(peer.port()));
    }
    model.command3Click();
    QCOMPARE(rig.prompter.problems(), QString());
    QCOMPARE(model.sent, reads);
    if (reads) {
        QCOMPARE(heldAtBox, qint64(expected.size()));
        model.formUnload();
        // Closed gracefully: the sign reads every byte, then the end.
        QVERIFY(peer.endsGracefullyAfter(expected.size()));
    } else {
        QVERIFY(heldAtBox < expected.size());
    }
}

void TestSendWindow::peerEndsConnection_doneOnlyWhenItHoldsEveryByte_data()
{
    using How = SlowPeer::Ending::How;
    QTest::addColumn<How>("how");
    QTest::addColumn<SendRequest>("request");
    QTest::addColumn<bool>("wholeRequest");   // else it ends after the first frame
    QTest::addColumn<bool>("done");
    QTest::newRow("reads it all, closes") << How::Close << SendRequest::Message << true << true;
    QTest::newRow("reads it all, shuts its sending side") << How::ShutWrite << SendRequest::Message << true << true;
    QTest::newRow("closes after the address frame") << How::Close << SendRequest::Message << false << false;
    // Every byte written so far was acknowledged when the peer closed, but
    // the request goes on after the pause.
    QTest::newRow("closes between the work-time frames") << How::Close << SendRequest::WorkTime << false << false;
}

void TestSendWindow::peerEndsConnection_doneOnlyWhenItHoldsEveryByte()
{
    // A sign may free its socket as soon as it has a message. If it had
    // every byte by then, the upload succeeded, however the end of stream
    // and the last look at the send queue fall; if not, it failed and the
    // sign gets nothing more.
    using How = SlowPeer::Ending::How;
    QFETCH(How, how);
    QFETCH(SendRequest, request);
    QFETCH(bool, wholeRequest);
    QFETCH(bool, done);
    Rig rig;
    QByteArray whole, first;
    if (request == SendRequest::Message) {
        typePlainMessage(rig.editing);
        whole = All + *encodeMessageStream(rig.editing.doc);
        QVERIFY(whole.size() > 3600);   // more than the peer's window: it reads while the upload goes on
        first = All;
    } else {
        const QList<QByteArray> segments = expectedSegments(request);
        whole = segments.join();
        first = segments.first();
    }
    const QByteArray held = wholeRequest ? whole : first;
    SlowPeer peer(SlowPeer::Reading::AtOnce, {how, held.size()});
    rig.useTcp(QStringLiteral("127.0.0.1"), peer.port());
    SendWindowModel &model = rig.open(request);
    model.tcp.setStallLimit(3000);

    if (done)
        rig.expectDone(request);
    else
        rig.expectFailure(QStringLiteral("127.0.0.1:%1: The remote host closed the connection").arg(peer.port()));
    qint64 heldAtBox = -1;
    rig.prompter.onAsk = [&](const QString &) { heldAtBox = peer.held(); };
    model.command3Click();
    QCOMPARE(rig.prompter.problems(), QString());
    QCOMPARE(model.sent, done);
    QCOMPARE(rig.closed, done);
    const SlowPeer::End end = peer.readToTheEnd();
    QVERIFY(end.ended);
    QCOMPARE(end.received, held.size());
    QVERIFY(heldAtBox <= end.received);
    // A peer that still reads hears a graceful end.
    if (how == How::ShutWrite)
        QVERIFY(end.graceful);
}

void TestSendWindow::serialDeviceGone_failsAtOnce_data()
{
    QTest::addColumn<bool>("backedUp");
    // The line is full: bytes still wait in this program when the device goes.
    QTest::newRow("bytes waiting here") << true;
    // Every byte was handed to the device, as a USB adapter's driver queue
    // holds them at 9600 baud: nothing is left here to fail a write.
    QTest::newRow("bytes handed to the device") << false;
}

void TestSendWindow::serialDeviceGone_failsAtOnce()
{
    // The device goes away mid-upload, as a pulled USB adapter does: its
    // queue can no longer be read, so no byte will leave again. That is a
    // failure at once, naming the device and the system's reason, not a
    // stall after the limit.
    QFETCH(bool, backedUp);
    Pty pty;
    if (backedUp)
        pty.backUp(2048);
    qputenv("TAVOLIN_COM1", pty.path.toLocal8Bit());
    SerialLink link;
    link.setStallLimit(5000);
    QString why;
    QVERIFY2(link.open(&why), qPrintable(why));
    const QByteArray bytes(2000, 'x');   // fits in the pseudo-terminal when nothing is backed up
    QVERIFY(link.write(bytes, &why));
    if (!backedUp)
        QTRY_COMPARE(pty.readable(), qint64(bytes.size()));
    ::close(pty.master);
    pty.master = -1;
    QElapsedTimer took;
    took.start();
    QVERIFY(!link.drain(&why));
    QCOMPARE(why, QString::fromLocal8Bit(::strerror(EIO)));
    QVERIFY2(took.elapsed() < 2000, qPrintable(QStringLiteral("told after %1 ms").arg(took.elapsed())));
    QCOMPARE(link.endpoint(), pty.path);
    link.discard();
}

void TestSendWindow::failedUpload_nothingQueuedArrivesLater_data()
{
    QTest::addColumn<bool>("tcp");
    QTest::addColumn<bool>("halfClosed");   // the peer shut down its sending side first
    QTest::newRow("tcp") << true << false;
    QTest::newRow("tcp, peer half-closed") << true << true;
    QTest::newRow("pseudo-terminal") << false << false;
}

void TestSendWindow::failedUpload_nothingQueuedArrivesLater()
{
    // The sign stops reading mid-upload and reads again once the user was
    // told the upload failed. What was still queued on this machine must not
    // reach it then: the sign would show what had failed, and a retry would
    // send it twice.
    QFETCH(bool, tcp);
    QFETCH(bool, halfClosed);
    Rig rig;
    SlowPeer peer(SlowPeer::Reading::WhenReleased,
                  halfClosed ? SlowPeer::Ending{SlowPeer::Ending::How::ShutWrite, 0} : SlowPeer::Ending{});
    Pty pty;
    typeColourfulMessage(rig.editing);
    QVERIFY(encodeMessageStream(rig.editing.doc)->size() > 10000);
    if (tcp) {
        rig.useTcp(QStringLiteral("127.0.0.1"), peer.port());
    } else {
        rig.useSerial(pty);
        pty.backUp(2048);
    }
    SendWindowModel &model = rig.open(SendRequest::Message);
    const int stallMs = 300;
    model.tcp.setStallLimit(stallMs);
    model.serial.setStallLimit(stallMs);
    // A half-closed peer still reads: the end of stream fails the upload at
    // once, and what is queued must not reach it either.
    rig.expectFailure(QStringLiteral("%1: %2")
                          .arg(tcp ? QStringLiteral("127.0.0.1:") + peer.port() : pty.path,
                               halfClosed ? QStringLiteral("The remote host closed the connection")
                                          : drainStallText(stallMs)));
    qint64 heldAtBox = -1;
    rig.prompter.onAsk = [&](const QString &) { heldAtBox = tcp ? peer.held() : pty.readable(); };
    rig.send();
    QCOMPARE(rig.prompter.problems(), QString());
    QVERIFY(heldAtBox >= 0);

    if (tcp) {
        const SlowPeer::End end = peer.readToTheEnd();
        QVERIFY(end.ended);
        QVERIFY2(end.received <= heldAtBox,
                 qPrintable(QStringLiteral("held %1 at the box, received %2").arg(heldAtBox).arg(end.received)));
        QVERIFY(!end.graceful);   // reset: the peer knows the rest is not coming
    } else {
        const qint64 later = pty.untilQuiet().size();
        QVERIFY2(later <= heldAtBox,
                 qPrintable(QStringLiteral("held %1 at the box, received %2").arg(heldAtBox).arg(later)));
    }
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
    model.text1KeyUp();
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

void TestSendWindow::store_fullDisk_toldOnce_data()
{
    QTest::addColumn<StoreSite>("site");
    QTest::addColumn<bool>("full");
    const std::pair<const char *, StoreSite> sites[] = {
        {"alarm set", StoreSite::AlarmSet},
        {"work time set", StoreSite::WorkTimeSet},
        {"schedule time chosen", StoreSite::ScheduleTime},
        {"schedule choices after sending", StoreSite::ScheduleSent},
        {"combined dialog closed", StoreSite::CombinedClose},
        {"send window closed", StoreSite::SendWindowUnload},
        {"schedule sent", StoreSite::AfterSchedule},
        {"chime sent", StoreSite::AfterChime},
        {"clock format sent", StoreSite::AfterClockFormat},
        {"clock sent and window closed", StoreSite::ClockSentAndClosed},
        {"alarm sent from its dialog", StoreSite::AlarmFromDialog},
        {"schedule sent from its dialog", StoreSite::ScheduleFromDialog},
        {"combined dialog sent its schedule and closed", StoreSite::CombinedScheduleAndClose},
    };
    for (const auto &[name, site] : sites) {
        QTest::addRow("%s, full disk", name) << site << true;
        QTest::addRow("%s, room enough", name) << site << false;
    }
}

void TestSendWindow::store_fullDisk_toldOnce()
{
    // However many keys a store writes, and however many stores one window
    // makes (a dialog's send window counting as part of the dialog), a full
    // disk leaves the settings file as it was and the user is told once, with
    // the file and the reason.
    QFETCH(StoreSite, site);
    QFETCH(bool, full);
    Rig rig;
    Listener sign;   // a serial port would want a lock file, which a full disk refuses
    rig.useTcp(QStringLiteral("127.0.0.1"), sign.port());
    // The dialogs' send window: a stand-in that only records, or the real
    // window, which stores what it sent and its own keys as it closes.
    RecordingOpener recording;
    SendingOpener sending(rig);
    const bool realWindow = site == StoreSite::AlarmFromDialog || site == StoreSite::ScheduleFromDialog
                         || site == StoreSite::CombinedScheduleAndClose;
    SendWindowOpener &opener = realWindow ? static_cast<SendWindowOpener &>(sending) : recording;
    AlarmSettings alarm(rig.settings, opener, rig.prompter);
    WorkTimeSettings workTime(rig.settings, opener, rig.prompter);
    ScheduleSettings schedule(rig.settings, opener, rig.prompter);
    SpecialSettings combined(rig.settings, opener, rig.prompter);

    // Everything up to the store itself runs with room on the disk.
    std::function<void()> store;
    std::optional<SendRequest> sent;        // the store is the upload's own
    std::optional<SendRequest> done;        // an upload in the store says "Готово!"
    bool toldBeforeDone = false;            // the dialog stores before its window sends
    switch (site) {
    case StoreSite::AlarmSet:
        alarm.Form_Load();
        alarm.txtTimes = QStringLiteral("7");
        store = [&] { alarm.Command1_Click(); };
        break;
    case StoreSite::WorkTimeSet:
        workTime.Form_Load();
        workTime.cmbOn = {7, 30, 0};
        workTime.cmbClose = {18, 45, 10};
        store = [&] { workTime.cmdSet3_Click(); };
        break;
    case StoreSite::ScheduleTime:
        schedule.Form_Load();
        store = [&] { schedule.selectTime(ScheduleTime::StartHour, 8); };
        break;
    case StoreSite::ScheduleSent:
        schedule.Form_Load();
        schedule.setWeekday(2, true);
        store = [&] { schedule.cmdSet1_Click(); };
        break;
    case StoreSite::CombinedClose:
        combined.Form_Load();
        combined.chkHourly = false;
        store = [&] { combined.Form_Unload(); };
        break;
    case StoreSite::SendWindowUnload:
        rig.open(SendRequest::Message);
        rig.model->text4Edited(QStringLiteral("5"));
        rig.model->ParseSignList();
        store = [&] { rig.model->formUnload(); };
        break;
    case StoreSite::AfterSchedule: sent = SendRequest::Schedule; break;
    case StoreSite::AfterChime: sent = SendRequest::HourlyChime; break;
    case StoreSite::AfterClockFormat: sent = SendRequest::SetTime; break;
    case StoreSite::ClockSentAndClosed:
        rig.open(SendRequest::SetTime);
        done = SendRequest::SetTime;
        store = [&] {
            rig.send();
            rig.model->formUnload();
        };
        break;
    case StoreSite::AlarmFromDialog:
        alarm.Form_Load();
        alarm.txtTimes = QStringLiteral("7");
        done = SendRequest::Alarm;
        toldBeforeDone = true;
        store = [&] { QVERIFY(alarm.Command1_Click()); };
        break;
    case StoreSite::ScheduleFromDialog:
        schedule.Form_Load();
        schedule.setWeekday(2, true);
        done = SendRequest::Schedule;
        store = [&] { QVERIFY(schedule.cmdSet1_Click()); };
        break;
    case StoreSite::CombinedScheduleAndClose:
        combined.Form_Load();
        combined.chkHourly = false;
        done = SendRequest::Schedule;
        store = [&] {
            QVERIFY(combined.cmdSet1_Click());
            combined.Form_Unload();
        };
        break;
    }
    if (sent) {
        rig.open(*sent);
        done = sent;
        store = [&] { rig.send(); };
    }

    const QString path = rig.settings.path();
    const QByteArray before = fileBytes(path);
    QVERIFY(!before.isEmpty());
    const rlim_t limit = full ? stopAt("mid", before.size()) : RLIM_INFINITY;
    // What the writer says when the disk takes half the file.
    const QString reason = full ? fullDiskReason(rig.home.path(), limit, before) : QString();
    QVERIFY(full == !reason.isEmpty());
    const auto expectNotice = [&] {
        if (full)
            rig.prompter.expect(storeFailureText(path, reason), ErrorTitle, Prompter::Buttons::Ok, Prompter::Answer::Ok,
                                Prompter::Icon::Critical);
    };
    if (toldBeforeDone)
        expectNotice();
    if (done)
        rig.expectDone(*done);   // the sign has it: that is said first
    if (!toldBeforeDone)
        expectNotice();
    {
        FileSizeLimit disk(limit);
        store();
    }
    QCOMPARE(rig.prompter.problems(), QString());
    QCOMPARE(storeNoticesTold(rig.prompter, path), full ? 1 : 0);
    if (full)
        QCOMPARE(fileBytes(path), before);
    else
        QVERIFY(fileBytes(path) != before);
    if (done)
        QCOMPARE(sign.atLeast(1).isEmpty(), false);   // the upload itself went on
}

void TestSendWindow::store_fullDisk_toldAgainNextOpening()
{
    // Told once is told once per opening: a disk still full when the window
    // opens again is news again.
    Rig rig;
    Listener sign;
    for (int opening = 1; opening <= 2; ++opening) {
        // Opening on TCP stores the choice as 0 until the window closes, which
        // the full disk refused: the user picks TCP again.
        rig.useTcp(QStringLiteral("127.0.0.1"), sign.port());
        rig.open(SendRequest::SetTime);
        const QString path = rig.settings.path();
        const QByteArray before = fileBytes(path);
        const rlim_t limit = stopAt("mid", before.size());
        const QString reason = fullDiskReason(rig.home.path(), limit, before);
        QVERIFY(!reason.isEmpty());
        rig.expectDone(SendRequest::SetTime);
        rig.prompter.expect(storeFailureText(path, reason), ErrorTitle, Prompter::Buttons::Ok, Prompter::Answer::Ok,
                            Prompter::Icon::Critical);
        {
            FileSizeLimit disk(limit);
            rig.send();
            rig.model->formUnload();
        }
        QCOMPARE(rig.prompter.problems(), QString());
        QCOMPARE(storeNoticesTold(rig.prompter, path), opening);
        QCOMPARE(fileBytes(path), before);
    }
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

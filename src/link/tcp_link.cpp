// The TCP link on QTcpSocket.
#include "link/tcp_link.h"

#include <QRegularExpression>

#include <fcntl.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tavolin {

namespace {
ConnectGuard &guardSlot()
{
    static ConnectGuard guard;
    return guard;
}
// With a zero linger the last close of the connection resets it and drops
// what is still queued; without it that close sends the queue first.
void setResetOnClose(int fd, bool reset)
{
    if (fd >= 0) {
        const linger option{reset ? 1 : 0, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &option, sizeof option);
    }
}
// The bytes written that the peer has not acknowledged; -1 when that cannot
// be read. The kernel keeps the count after a reset too.
qint64 unacknowledged(int fd)
{
    int queued = 0;
    if (fd < 0 || ::ioctl(fd, SIOCOUTQ, &queued) != 0)
        return -1;
    return qMax(queued, 0);
}
// The peer ended its stream with an orderly end of stream, not a reset. A
// peer that closes with bytes it never read resets instead: its kernel had
// acknowledged them, but the sign threw them away. A peer that only shut
// down its sending side reads on, so what it acknowledged it will read.
bool endedWithoutReset(int fd)
{
    tcp_info info{};
    socklen_t size = sizeof info;
    return ::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) == 0 && info.tcpi_state == TCP_CLOSE_WAIT;
}
} // namespace

TcpLink::TcpLink()
{
    // When the peer ends its stream Qt has already closed its descriptor as
    // this comes (socketDescriptor() may still name the closed number), so
    // only held_ can be asked; Qt's write buffer is still as it was.
    ended_ = QObject::connect(&socket_, &QAbstractSocket::errorOccurred, [this](QAbstractSocket::SocketError e) {
        if (e == QAbstractSocket::RemoteHostClosedError)
            peerEnded();
    });
}

TcpLink::~TcpLink()
{
    QObject::disconnect(ended_);
    disconnectFromPeer();
}

ConnectGuard setConnectGuard(ConnectGuard guard)
{
    ConnectGuard previous = std::move(guardSlot());
    guardSlot() = std::move(guard);
    return previous;
}

std::optional<QHostAddress> parseDottedQuad(const QString &text)
{
    static const QRegularExpression quad(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    const auto m = quad.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    quint32 value = 0;
    for (int i = 1; i <= 4; ++i) {
        const int part = m.captured(i).toInt();
        if (part > 255)
            return std::nullopt;
        value = (value << 8) | quint32(part);
    }
    return QHostAddress(value);
}

std::optional<quint16> parsePort(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^\\d{1,5}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const int port = text.toInt();
    if (port < 1 || port > 65535)
        return std::nullopt;
    return quint16(port);
}

bool TcpLink::connectTo(const QString &address, const QString &port, QString *error)
{
    disconnectFromPeer();
    addressText_ = address;
    portText_ = port;
    host_.reset();
    port_ = 0;
    const auto host = parseDottedQuad(address);
    const auto number = parsePort(port);
    refusedWhy_ = !host ? QStringLiteral("Неполный IP-адрес")
                : !number ? QStringLiteral("Порт должен быть от 1 до 65535")
                          : QString();
    if (refusedWhy_.isEmpty() && guardSlot() && !guardSlot()(*host)) {
        qWarning("connection to %s refused by the connect guard", qPrintable(host->toString()));
        refusedWhy_ = QStringLiteral("Соединение с этим адресом запрещено");
    }
    if (!refusedWhy_.isEmpty()) {
        if (error)
            *error = refusedWhy_;
        return false;
    }
    host_ = *host;
    port_ = *number;
    socket_.connectToHost(*host, *number, QIODevice::ReadWrite);
    return true;
}

bool TcpLink::isHeadingFor(const QString &address, const QString &port) const
{
    const auto state = socket_.state();
    if (!host_ || (state != QAbstractSocket::HostLookupState && state != QAbstractSocket::ConnectingState
                   && state != QAbstractSocket::ConnectedState))
        return false;
    return parseDottedQuad(address) == host_ && parsePort(port) == port_;
}

void TcpLink::disconnectFromPeer()
{
    if (socket_.state() != QAbstractSocket::UnconnectedState)
        socket_.abort();
    releaseHeld();
}

void TcpLink::releaseHeld()
{
    if (held_ >= 0)
        ::close(held_);
    held_ = -1;
    peerEnded_ = peerHadAll_ = false;
}

void TcpLink::peerEnded()
{
    if (held_ < 0 || peerEnded_)
        return;   // not opened for an upload: nothing was written
    peerEnded_ = true;
    peerHadAll_ = socket_.bytesToWrite() == 0 && unacknowledged(held_) == 0 && endedWithoutReset(held_);
}

bool TcpLink::open(QString *error)
{
    const auto connecting = [this] {
        const auto state = socket_.state();
        return state == QAbstractSocket::HostLookupState || state == QAbstractSocket::ConnectingState;
    };
    bool timedOut = false;
    if (connecting()) {
        const auto left = [&]() -> qint64 { return connecting() ? 1 : 0; };
        timedOut = waitTurningEvents(left, [] { return false; }, ConnectWaitMs) == WaitResult::Stalled;
    }
    if (socket_.state() == QAbstractSocket::ConnectedState) {
        if (held_ < 0)
            held_ = ::fcntl(int(socket_.socketDescriptor()), F_DUPFD_CLOEXEC, 0);
        if (held_ < 0) {
            if (error)
                *error = QString::fromLocal8Bit(::strerror(errno));
            return false;
        }
        peerEnded_ = peerHadAll_ = false;
        // From here on, any end but the graceful one after a success is a
        // reset, whichever descriptor is closed last.
        setResetOnClose(held_, true);
        return true;
    }
    if (error) {
        *error = !refusedWhy_.isEmpty() ? refusedWhy_
               : timedOut               ? QAbstractSocket::tr("Socket operation timed out")
               : host_                  ? socket_.errorString()
                                        : QStringLiteral("Нет соединения");
    }
    if (timedOut)
        socket_.abort();
    return false;
}

bool TcpLink::write(const QByteArray &bytes, QString *error)
{
    if (socket_.state() != QAbstractSocket::ConnectedState || socket_.write(bytes) != bytes.size()) {
        if (error)
            *error = socket_.errorString();
        return false;
    }
    return true;
}

bool TcpLink::drain(QString *error)
{
    // Qt's buffer, then the kernel's send queue: the queue holds every byte
    // the peer has not acknowledged, so empty means the sign's side has them.
    const auto left = [this]() -> qint64 {
        if (socket_.state() != QAbstractSocket::ConnectedState)
            return peerHadAll_ ? 0 : 1;
        const qint64 queued = unacknowledged(held_);
        return socket_.bytesToWrite() + (queued < 0 ? 1 : queued);   // unreadable: nothing tells the bytes arrived
    };
    const auto broken = [this] { return socket_.state() != QAbstractSocket::ConnectedState && !peerHadAll_; };
    return waitDrained(left, broken, [this] { return socket_.errorString(); }, error);
}

void TcpLink::close()
{
    setResetOnClose(held_, false);
    if (socket_.state() == QAbstractSocket::ConnectedState)
        socket_.disconnectFromHost();
    releaseHeld();
}

void TcpLink::discard()
{
    // open() armed the reset; a link that never opened has queued nothing.
    disconnectFromPeer();
}

} // namespace tavolin

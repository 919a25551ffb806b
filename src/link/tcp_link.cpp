// The TCP link on QTcpSocket.
#include "link/tcp_link.h"

#include <QRegularExpression>

#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace tavolin {

namespace {
ConnectGuard &guardSlot()
{
    static ConnectGuard guard;
    return guard;
}
// With a zero linger every close of the descriptor resets the connection
// and drops what is still queued; without it a close sends the queue first.
void setResetOnClose(const QTcpSocket &socket, bool reset)
{
    const qintptr fd = socket.socketDescriptor();
    if (fd >= 0) {
        const linger option{reset ? 1 : 0, 0};
        ::setsockopt(int(fd), SOL_SOCKET, SO_LINGER, &option, sizeof option);
    }
}
} // namespace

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
        // From here on, any end but the graceful one after a success is a
        // reset: also when Qt closes the socket itself because the peer
        // half-closed, before discard() could act, the queue is dropped.
        setResetOnClose(socket_, true);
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
        int queued = 0;
        const qintptr fd = socket_.socketDescriptor();
        if (socket_.state() != QAbstractSocket::ConnectedState || fd < 0 || ::ioctl(int(fd), SIOCOUTQ, &queued) != 0)
            return socket_.bytesToWrite() + 1;   // nothing tells the bytes arrived
        return socket_.bytesToWrite() + qMax(queued, 0);
    };
    const auto broken = [this] { return socket_.state() != QAbstractSocket::ConnectedState; };
    return waitDrained(left, broken, [this] { return socket_.errorString(); }, error);
}

void TcpLink::close()
{
    if (socket_.state() == QAbstractSocket::ConnectedState) {
        setResetOnClose(socket_, false);
        socket_.disconnectFromHost();
    }
}

void TcpLink::discard()
{
    // open() armed the reset; a link that never opened has queued nothing.
    disconnectFromPeer();
}

} // namespace tavolin

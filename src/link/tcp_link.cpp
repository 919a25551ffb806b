// The TCP link on QTcpSocket.
#include "link/tcp_link.h"

#include <QRegularExpression>

namespace tavolin {

namespace {
constexpr int ConnectWaitMs = 5000;

ConnectGuard &guardSlot()
{
    static ConnectGuard guard;
    return guard;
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

bool TcpLink::connectTo(const QString &address, const QString &port)
{
    disconnectFromPeer();
    const auto host = parseDottedQuad(address);
    const auto number = parsePort(port);
    if (!host || !number)
        return false;
    if (guardSlot() && !guardSlot()(*host)) {
        qWarning("connection to %s refused by the connect guard", qPrintable(host->toString()));
        return false;
    }
    socket_.connectToHost(*host, *number, QIODevice::ReadWrite);
    return true;
}

void TcpLink::disconnectFromPeer()
{
    if (socket_.state() != QAbstractSocket::UnconnectedState)
        socket_.abort();
}

bool TcpLink::open(QString *error)
{
    const auto state = socket_.state();
    if (state == QAbstractSocket::HostLookupState || state == QAbstractSocket::ConnectingState)
        socket_.waitForConnected(ConnectWaitMs);
    if (socket_.state() != QAbstractSocket::ConnectedState) {
        if (error)
            *error = socket_.errorString();
        return false;
    }
    return true;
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
    while (socket_.bytesToWrite() > 0) {
        if (!socket_.waitForBytesWritten(DrainTimeoutMs) || socket_.state() != QAbstractSocket::ConnectedState) {
            if (error)
                *error = socket_.errorString();
            return false;
        }
    }
    if (socket_.state() != QAbstractSocket::ConnectedState) {
        if (error)
            *error = socket_.errorString();
        return false;
    }
    return true;
}

} // namespace tavolin

// The TCP link on QTcpSocket: connected in the background when the send
// window asks, used for an upload only while it is established.
#pragma once

#include "link/sign_link.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <functional>
#include <optional>

namespace tavolin {

// A complete dotted quad ("192.168.0.7"), else nothing.
std::optional<QHostAddress> parseDottedQuad(const QString &text);
// A port 1..65535, else nothing.
std::optional<quint16> parsePort(const QString &text);

// A last check on every address before a connection is made; tests install
// one that refuses everything outside 127.0.0.0/8. Returns the previous one.
using ConnectGuard = std::function<bool(const QHostAddress &)>;
ConnectGuard setConnectGuard(ConnectGuard guard);

class TcpLink : public SignLink {
public:
    // (Re)connects in the background. A malformed address or port, or one
    // the guard refuses, leaves the link unconnected (false).
    bool connectTo(const QString &address, const QString &port);
    void disconnectFromPeer();
    QTcpSocket &socket() { return socket_; }

    // Waits for a connection still being made; fails when there is none.
    bool open(QString *error) override;
    bool write(const QByteArray &bytes, QString *error) override;
    bool drain(QString *error) override;
    // The connection stays up for the next upload; the window drops it.
    void close() override {}

private:
    QTcpSocket socket_;
};

} // namespace tavolin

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
    TcpLink();
    ~TcpLink() override;
    TcpLink(const TcpLink &) = delete;
    TcpLink &operator=(const TcpLink &) = delete;

    // (Re)connects in the background. A malformed address or port, or one
    // the guard refuses, leaves the link unconnected (false, and why).
    bool connectTo(const QString &address, const QString &port, QString *error = nullptr);
    // True while the link is connected, or being connected, to exactly this
    // address and port.
    bool isHeadingFor(const QString &address, const QString &port) const;
    void disconnectFromPeer();
    QTcpSocket &socket() { return socket_; }

    // Waits, with the event loop turning, for a connection still being
    // made; fails when there is none. An opened connection ends in a reset
    // however it ends, unless close() ends it.
    bool open(QString *error) override;
    bool write(const QByteArray &bytes, QString *error) override;
    // Done only when the peer has acknowledged every byte written. A peer
    // that ends its stream after acknowledging every byte written so far
    // (a sign that frees its socket once it has a message) leaves nothing
    // to drain; one that ends it earlier, or resets, fails the drain.
    bool drain(QString *error) override;
    // Ends the connection gracefully: every byte was acknowledged, nothing
    // is cut off.
    void close() override;
    // Resets the connection: the peer gets a reset instead of the bytes
    // still in this machine's send queue.
    void discard() override;
    // The address and port of the last connection asked for, as typed.
    QString endpoint() const override { return addressText_ + QLatin1Char(':') + portText_; }

private:
    // Lets go of the opened connection's own descriptor: the connection
    // ends when Qt has let go of its descriptor too.
    void releaseHeld();
    // Looks, as the peer's end of stream reaches Qt, whether every byte
    // written had been acknowledged and the stream ended without a reset.
    void peerEnded();

    QTcpSocket socket_;
    QMetaObject::Connection ended_;
    // A duplicate of the opened connection's descriptor. Qt closes its own
    // as soon as the peer ends its stream; this one keeps the connection,
    // so its send queue can still be read and the ending (graceful after a
    // success, a reset after a failure) is still ours to choose.
    int held_ = -1;
    // The peer ended its stream (or reset it) while the connection was open.
    bool peerEnded_ = false;
    // ... after acknowledging every byte written, with no reset.
    bool peerHadAll_ = false;
    QString addressText_, portText_;
    // What the last connection was made to; nothing when it was refused
    // before it started.
    std::optional<QHostAddress> host_;
    quint16 port_ = 0;
    QString refusedWhy_;
};

} // namespace tavolin

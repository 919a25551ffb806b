// The test message filter.
#include "support/test_main.h"

#include "link/tcp_link.h"

#include <QtGlobal>

namespace tavolin::test {

namespace {
QtMessageHandler previous = nullptr;

void filter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("This plugin does not support propagateSizeHints()")))
        return;
    if (previous)
        previous(type, context, message);
}
} // namespace

void installMessageFilter() { previous = qInstallMessageHandler(filter); }

bool isLoopback(const QHostAddress &address)
{
    return address.protocol() == QAbstractSocket::IPv4Protocol && (address.toIPv4Address() >> 24) == 127;
}

void installLoopbackGuard()
{
    // No test may reach a real device: only 127.0.0.0/8 is ever connected.
    setConnectGuard(isLoopback);
}

} // namespace tavolin::test

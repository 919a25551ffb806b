// The test message filter.
#include "support/test_main.h"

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

} // namespace tavolin::test

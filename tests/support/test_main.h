// main() for a QtTest executable: test mode for standard paths and a message
// filter that drops only the offscreen plugin's harmless size-hint warning.
#pragma once

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

class QHostAddress;

namespace tavolin::test {
void installMessageFilter();
// Every test executable refuses connections outside 127.0.0.0/8.
void installLoopbackGuard();
bool isLoopback(const QHostAddress &address);
}

#define TAVOLIN_TEST_MAIN(TestClass)                                  \
    int main(int argc, char **argv)                                   \
    {                                                                 \
        QApplication app(argc, argv);                                 \
        QStandardPaths::setTestModeEnabled(true);                     \
        tavolin::test::installLoopbackGuard();                        \
        TestClass tc;                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                    \
        /* QtTest installs its own message handler while starting; */ \
        /* the filter goes in front of it afterwards. */              \
        QTest::qInit(&tc, argc, argv);                                \
        tavolin::test::installMessageFilter();                        \
        const int rc = QTest::qRun();                                 \
        QTest::qCleanup();                                            \
        return rc;                                                    \
    }

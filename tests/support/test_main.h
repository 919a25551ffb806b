// main() for a QtTest executable: test mode for standard paths and a message
// filter that drops only the offscreen plugin's harmless size-hint warning.
#pragma once

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

namespace tavolin::test {
void installMessageFilter();
}

#define TAVOLIN_TEST_MAIN(TestClass)                                  \
    int main(int argc, char **argv)                                   \
    {                                                                 \
        tavolin::test::installMessageFilter();                        \
        QApplication app(argc, argv);                                 \
        QStandardPaths::setTestModeEnabled(true);                     \
        TestClass tc;                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                    \
        return QTest::qExec(&tc, argc, argv);                         \
    }

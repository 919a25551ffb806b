// Pressing a send button of the real send window from inside its modal loop.
#pragma once

#include "link/ui/send_window.h"

#include <QAbstractButton>
#include <QTest>

namespace tavolin::test {

// Clicks `button` as a user does. A window still open afterwards (the send
// failed: the box was answered and the window waits for the user) is closed
// by its close box, so the test goes on to fail at its checks instead of
// waiting for ever.
inline void pressSendThenClose(SendWindow &w, QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    if (w.isVisible())
        w.close();
}

} // namespace tavolin::test

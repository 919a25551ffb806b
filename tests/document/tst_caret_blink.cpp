// Caret blink: the tick's state table, focus events and the dialogs' hide/resume.
#include "document/caret_blink.h"
#include "document/document.h"
#include "support/test_main.h"

using namespace tavolin;

class TestCaretBlink : public QObject {
    Q_OBJECT
private slots:
    void startsBlinking();
    void tick_data();
    void tick();
    void focusInAndOut();
    void dialogHidesThenResumes_data();
    void dialogHidesThenResumes();
    void caretMoveKeepsVisibility();
};

void TestCaretBlink::startsBlinking()
{
    Document d;
    // The second argument tells whether the program's window is in front; here it always is.
    CaretBlink blink(d, [] { return true; });
    QCOMPARE(blink.interval(), BlinkInterval);
    QVERIFY(blink.enabled());
    QVERIFY(blink.running());
    // Blinking starts with the caret hidden, so the first tick is the one that shows it.
    QVERIFY(!d.Cur.visible);
}

void TestCaretBlink::tick_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("caretVisible");
    QTest::addColumn<bool>("foreground");
    QTest::addColumn<bool>("hasContent");
    QTest::addColumn<int>("intervalAfter");
    QTest::addColumn<bool>("caretAfter");
    QTest::addColumn<bool>("label0After");

    // Each row gives the interval and caret state before one tick, whether the window is in front
    // and whether label 0 has content, then the interval, caret and label 0 visibility the tick
    // must leave. Rows with interval 10 are the hide request: the caret ends hidden and the
    // interval drops to 0.
    QTest::newRow("hidden, in front: shown") << 600 << false << true << false << 600 << true << false;
    QTest::newRow("visible: hidden") << 600 << true << true << false << 600 << false << false;
    QTest::newRow("other window in front: stays hidden") << 600 << false << false << false << 600 << false << false;
    QTest::newRow("content: label 0 shown with the caret") << 600 << false << true << true << 600 << true << true;
    QTest::newRow("content, not in front: label 0 still shown") << 600 << false << false << true << 600 << false << true;
    QTest::newRow("content, hiding tick: label 0 waits") << 600 << true << true << true << 600 << false << false;
    QTest::newRow("hide request: hidden and stopped") << 10 << true << true << false << 0 << false << false;
    QTest::newRow("hide request with content: label 0 waits") << 10 << false << true << true << 0 << false << false;
}

void TestCaretBlink::tick()
{
    QFETCH(int, interval);
    QFETCH(bool, caretVisible);
    QFETCH(bool, foreground);
    QFETCH(bool, hasContent);

    Document d;
    if (hasContent) {
        // Content for label 0: a slot, one element recorded at column 16, and the matching
        // character in the message text.
        d.appendSlot();
        d.CurX = 16;
        d.RecordElement('A', 0);
        d.MsgText.append('A');
    }
    // The lambda reads the fetched foreground flag by reference, so the tick sees this row's
    // value.
    CaretBlink blink(d, [&] { return foreground; });
    blink.setInterval(interval);
    d.Cur.visible = caretVisible;

    blink.tick();
    QTEST(blink.interval(), "intervalAfter");
    QTEST(d.Cur.visible, "caretAfter");
    QTEST(d.lblFile[0].visible, "label0After");
    QVERIFY(blink.enabled());  // a tick never touches the enabled flag
}

void TestCaretBlink::focusInAndOut()
{
    Document d;
    CaretBlink blink(d, [] { return true; });
    // Losing focus hides the caret and stops the timer, but it leaves the blink interval in place.
    blink.focusOut();
    QVERIFY(!d.Cur.visible);
    QVERIFY(!blink.enabled());
    QVERIFY(!blink.running());
    QCOMPARE(blink.interval(), BlinkInterval);

    // The hide interval is set before focusIn to check that focusIn restores the blink interval
    // rather than keeping it.
    blink.setInterval(HideInterval);
    blink.focusIn();
    QVERIFY(d.Cur.visible);  // at once, not on the next tick
    QVERIFY(blink.enabled());
    QCOMPARE(blink.interval(), BlinkInterval);
}

void TestCaretBlink::dialogHidesThenResumes_data()
{
    QTest::addColumn<bool>("resumesOnClose");
    QTest::addColumn<bool>("focusLost");
    QTest::addColumn<bool>("runningAfterClose");
    QTest::newRow("send window, focus kept") << true << false << true;
    QTest::newRow("send window, focus lost") << true << true << false;
    QTest::newRow("alarm dialog") << false << false << false;
}

void TestCaretBlink::dialogHidesThenResumes()
{
    QFETCH(bool, resumesOnClose);
    QFETCH(bool, focusLost);

    Document d;
    // The lambda reads front at every tick, so changing it below moves the window behind a dialog
    // and back.
    bool front = true;
    CaretBlink blink(d, [&] { return front; });
    blink.focusIn();
    blink.setInterval(HideInterval);  // the dialog loads
    front = false;
    if (focusLost)
        blink.focusOut();
    // With the hide interval, this tick hides the caret and stops the timer, whether or not focus
    // was lost.
    blink.tick();
    QVERIFY(!d.Cur.visible);
    QVERIFY(!blink.running());

    front = true;
    // Only the send window restores the interval on close. Whether that restarts the timer depends
    // on focus still being held, since focusOut cleared the enabled flag.
    if (resumesOnClose)
        blink.setInterval(BlinkInterval);
    QTEST(blink.running(), "runningAfterClose");

    // Whatever the dialog did, the canvas getting the focus resumes blinking.
    blink.focusIn();
    QVERIFY(blink.running());
    QVERIFY(d.Cur.visible);
    // After focusIn shows the caret, each tick flips it: first hidden, then shown.
    blink.tick();
    QVERIFY(!d.Cur.visible);
    blink.tick();
    QVERIFY(d.Cur.visible);
}

void TestCaretBlink::caretMoveKeepsVisibility()
{
    Document d;
    CaretBlink blink(d, [] { return true; });
    blink.focusIn();
    // PutCur moves the caret to CurX; the move must not reset its blink phase to hidden.
    d.CurX = 48;
    d.PutCur();
    QVERIFY(d.Cur.visible);
    QCOMPARE(d.Cur.left, 48);
}

TAVOLIN_TEST_MAIN(TestCaretBlink)
#include "tst_caret_blink.moc"

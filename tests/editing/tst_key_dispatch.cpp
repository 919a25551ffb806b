// The key dispatcher: Enter swallowing and routing, Ctrl+Enter, Backspace and
// Delete routing, caret keys, and the element limit on every key.
#include "editing/editing_harness.h"
#include "platform/glyph_face.h"
#include "support/test_main.h"

using namespace tavolin;
using namespace tavolin::test;

namespace {

// Records which of the connected routines ran.
struct HookLog {
    // Tests how the editor's key handlers route keys, using HookLog to swap the editor's
    // middle-of-text, Ctrl+Enter and caret-move routines, and its canvas-focus callback, for
    // lambdas that only record their names in calls. A test then sees which routine a key reached
    // instead of its effect. Each test builds a fresh EditingHarness, types through its builder,
    // places the caret and checks the log, the Saved and SwallowEnter flags, the save controls and
    // element counts. The limit tests first call fillToLimit and, for keys expected to be refused,
    // announce the limit message before pressing the key.
    QStringList calls;
    void connect(Editor &e)
    {
        e.MiddleBack = [this] { calls << QStringLiteral("MiddleBack"); };
        e.MiddleDelete = [this] { calls << QStringLiteral("MiddleDelete"); };
        e.MiddleReturn = [this] { calls << QStringLiteral("MiddleReturn"); };
        e.CtrlBottomReturn = [this] { calls << QStringLiteral("CtrlBottomReturn"); };
        // Logs the number it is passed; with the caret in file 1 the entry reads "CtrlMidReturn
        // 1".
        e.CtrlMidReturn = [this](int c) { calls << QStringLiteral("CtrlMidReturn %1").arg(c); };
        e.MoveLeft = [this] { calls << QStringLiteral("MoveLeft"); };
        e.MoveRight = [this] { calls << QStringLiteral("MoveRight"); };
        e.MoveUp = [this] { calls << QStringLiteral("MoveUp"); };
        e.MoveDown = [this] { calls << QStringLiteral("MoveDown"); };
        e.focusCanvas = [this] { ++focus; };
    }
    // Counts focusCanvas calls; the Enter routing test requires at least one.
    int focus = 0;
};

} // namespace

class TestKeyDispatch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    // Enter
    void enter_swallowedUntilFirstEdit();
    void enter_routedByCaret_data();
    void enter_routedByCaret();
    void ctrlEnter_routedByCaretFile();
    void ctrlEnter_withNinetyNineFiles_onlyMarks();

    // Backspace and Delete
    void backspace_onEmptyDocument_hidesFirstLabel();
    void backspace_atDocumentStart_doesNothing();
    void backspace_insideText_marksAndHandsOver();
    void backspace_emptyingDocument_rerunsStartupFilling();
    void delete_atEnd_nothing_insideText_handsOverUnmarked();

    // caret keys
    void arrowKeys_reachTheirRoutines();
    void homeAndEnd();

    // the element limit
    void atLimit_data();
    void atLimit();
    void atLimit_ctrlEnterRefusedWithMessage_changesNothing();
    void atLimit_backspaceStillErases();
};

void TestKeyDispatch::initTestCase()
{
    const GlyphFace &face = loadGlyphFace();
    QVERIFY2(face.ok(), qPrintable(face.error));
}

void TestKeyDispatch::enter_swallowedUntilFirstEdit()
{
    EditingHarness h;
    // Two Enters on an empty document leave it with no new element, still saved and without a
    // beep.
    h.build.enter().enter(1);
    QCOMPARE(h.doc.LastIndex, 0);
    QVERIFY(h.doc.SwallowEnter && h.doc.Saved);
    QCOMPARE(h.beeper.beeps, 0);
    // After the first typed glyph Enter is no longer swallowed; LastIndex reaches 3 and one beep
    // sounds.
    h.build.type("x").enter();
    QCOMPARE(h.doc.LastIndex, 3);
    QCOMPARE(h.beeper.beeps, 1);
    QCOMPARE(h.build.failure(), QString());
}

void TestKeyDispatch::enter_routedByCaret_data()
{
    QTest::addColumn<int>("caretX");
    QTest::addColumn<int>("caretY");
    QTest::addColumn<int>("shift");
    QTest::addColumn<QString>("expected");
    // "k" x 40 wraps after 35 cells: line 2 holds five.
    QTest::newRow("inside a line") << 32 << 0 << 0 << "MiddleReturn";
    // Shift value 1 and Ctrl+Alt value 6 route the same as a plain Enter.
    QTest::newRow("inside a line, Shift") << 32 << 0 << 1 << "MiddleReturn";
    QTest::newRow("inside a line, Ctrl+Alt") << 32 << 0 << 6 << "MiddleReturn";
    QTest::newRow("end of last line but not at end") << 48 << 28 << 0 << "MiddleReturn";
    // Caret at 80,28 is after all five glyphs on the last line; no hook runs and the editor's own
    // Enter acts.
    QTest::newRow("at the end") << 80 << 28 << 0 << "";
    QTest::newRow("line start") << 0 << 28 << 0 << "";
    // A full 35-cell line ends at 35 × 16 = 560.
    QTest::newRow("full line end") << 560 << 0 << 0 << "";
}

void TestKeyDispatch::enter_routedByCaret()
{
    QFETCH(int, caretX);
    QFETCH(int, caretY);
    QFETCH(int, shift);
    QFETCH(QString, expected);
    EditingHarness h;
    HookLog log;
    log.connect(h.editor);
    h.build.repeat('k', 40);
    h.caretAt(caretX, caretY);
    h.doc.Saved = true;
    h.editor.KeyDown(VkReturn, shift);
    QCOMPARE(log.calls.join(','), expected);
    // Every routing marks the document unsaved and returns focus to the canvas.
    QVERIFY(!h.doc.Saved);
    QVERIFY(log.focus > 0);
    // The routines built here ran instead of a hook when none is expected.
    if (expected.isEmpty())
        QVERIFY(h.doc.LastIndex > 41);
    QCOMPARE(h.oracles(), QString());
}

void TestKeyDispatch::ctrlEnter_routedByCaretFile()
{
    EditingHarness h;
    HookLog log;
    log.connect(h.editor);
    h.build.type("ab\r");
    h.startFileByHand();
    h.build.type("cd");
    // The three presses test the last file's end, mid-text in file 1 and the line start of file 2.
    h.build.key(VkReturn, CtrlBit);  // caret at the end, in the last file
    h.caretAt(16, 0);                // after "a", in file 1
    h.build.key(VkReturn, CtrlBit);
    h.caretAt(0, 28);                // line start of file 2, the last file
    h.build.key(VkReturn, CtrlBit);
    QCOMPARE(log.calls, QStringList({"CtrlBottomReturn", "CtrlMidReturn 1", "CtrlBottomReturn"}));
    QCOMPARE(h.build.failure(), QString());
}

void TestKeyDispatch::ctrlEnter_withNinetyNineFiles_onlyMarks()
{
    EditingHarness h;
    HookLog log;
    log.connect(h.editor);
    h.build.type("a");
    h.doc.FileCount = 99;  // only the count matters to this test
    h.doc.Saved = true;
    h.doc.Cur.left = 5;
    h.editor.KeyDown(VkReturn, CtrlBit);
    QVERIFY(log.calls.isEmpty());
    QVERIFY(!h.doc.Saved);
    // Cur.left was set to 5 and comes back as 16, the x after "a".
    QCOMPARE(h.doc.Cur.left, 16);  // PutCur ran
}

void TestKeyDispatch::backspace_onEmptyDocument_hidesFirstLabel()
{
    EditingHarness h;
    HookLog log;
    log.connect(h.editor);
    h.doc.MarkEdited();  // as New does: label 0 shown on an empty document
    QVERIFY(h.doc.lblFile[0].visible);
    h.build.backspace();
    QVERIFY(!h.doc.lblFile[0].visible);
    QCOMPARE(h.doc.CurX, 0);
    QCOMPARE(h.doc.CurY, 0);
    QVERIFY(log.calls.isEmpty());
    QCOMPARE(h.build.failure(), QString());
}

void TestKeyDispatch::backspace_atDocumentStart_doesNothing()
{
    EditingHarness h;
    HookLog log;
    log.connect(h.editor);
    h.build.type("ab");
    h.doc.Saved = true;
    h.caretAt(0, 0);
    h.build.backspace();
    QCOMPARE(h.doc.LastIndex, 2);
    // At the start nothing is erased and the document stays marked saved.
    QVERIFY(h.doc.Saved);
    QVERIFY(log.calls.isEmpty());
}

void TestKeyDispatch::backspace_insideText_marksAndHandsOver()
{
    EditingHarness h;
    HookLog log;
    log.connect(h.editor);
    h.build.type("ab");
    h.doc.Saved = true;
    h.doc.SwallowEnter = true;
    // All save controls start off so the test sees Backspace enable Save, File Save and File Save
    // As.
    h.doc.saveControls = SaveControls{};
    h.caretAt(16, 0);
    h.build.backspace();
    QCOMPARE(log.calls, QStringList{"MiddleBack"});
    QVERIFY(!h.doc.Saved && !h.doc.SwallowEnter);
    QVERIFY(h.doc.saveControls.saveButton && h.doc.saveControls.fileSave && h.doc.saveControls.fileSaveAs);
    // LastIndex is unchanged because the MiddleBack hook replaced the real erase.
    QCOMPARE(h.doc.LastIndex, 2);
}

void TestKeyDispatch::backspace_emptyingDocument_rerunsStartupFilling()
{
    // The default start-up filling of the core: formats back to 14 and 15,
    // the document reset, the list events on again.
    EditingHarness h;
    // Non-default formats, so the reset to 14 and 15 is visible.
    h.doc.TimeFormat = 25;
    h.doc.DateFormat = 27;
    h.build.type("a").backspace();
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(h.doc.TimeFormat, 14);
    QCOMPARE(h.doc.DateFormat, 15);
    QVERIFY(h.doc.ComboEventsOn);
    QVERIFY(h.doc.SwallowEnter);
    QCOMPARE(h.doc.LastIndex, 0);
}

void TestKeyDispatch::delete_atEnd_nothing_insideText_handsOverUnmarked()
{
    EditingHarness h;
    HookLog log;
    log.connect(h.editor);
    h.build.type("ab");
    h.doc.Saved = true;
    h.doc.saveControls = SaveControls{};
    // After typing, the caret is at the end, where Delete calls no hook.
    h.build.key(VkDelete);
    QVERIFY(log.calls.isEmpty());
    h.caretAt(16, 0);
    h.build.key(VkDelete);
    QCOMPARE(log.calls, QStringList{"MiddleDelete"});
    // Unlike Backspace, Delete inside the text leaves Saved set and the save button off.
    QVERIFY(h.doc.Saved);
    QVERIFY(!h.doc.saveControls.saveButton);
}

void TestKeyDispatch::arrowKeys_reachTheirRoutines()
{
    EditingHarness h;
    HookLog log;
    log.connect(h.editor);
    // Page Up, Page Down, 45 and 112 reach none of the hooked routines, so only four names are
    // logged.
    for (int key : std::initializer_list<int>{VkLeft, VkRight, VkUp, VkDown, VkPageUp, VkPageDown, 45, 112})
        h.editor.KeyDown(key, 0);
    QCOMPARE(log.calls, QStringList({"MoveLeft", "MoveRight", "MoveUp", "MoveDown"}));
}

void TestKeyDispatch::homeAndEnd()
{
    EditingHarness h;
    h.build.type("abc\r").repeat('k', 40);
    // Caret at the end of line 3 (soft-wrapped paragraph, five cells).
    QCOMPARE(h.doc.CurY, 56);
    h.build.key(VkHome);
    QCOMPARE(h.doc.CurX, 0);
    QCOMPARE(h.doc.CurY, 56);
    QCOMPARE(h.doc.Cur.left, 0);
    h.build.key(VkEnd);
    QCOMPARE(h.doc.CurX, 80);
    // A line that ends with a paragraph end: the caret stops before the arrow.
    h.caretAt(16, 0);
    h.build.key(VkEnd);
    // 48 is three 16-pixel cells: the caret stops after "c", before the paragraph end.
    QCOMPARE(h.doc.CurX, 48);
    // A soft-wrapped line: after its last element.
    h.caretAt(0, 28);
    h.build.key(VkEnd);
    // The soft-wrapped line's 35 cells end at 560, and the caret mark follows.
    QCOMPARE(h.doc.CurX, 560);
    QCOMPARE(h.doc.Cur.left, 560);
    QCOMPARE(h.build.failure(), QString());
}

void TestKeyDispatch::atLimit_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("shift");
    QTest::addColumn<bool>("refused");
    // Shift column: 1 is Shift, 2 is Ctrl.
    QTest::newRow("letter A") << 65 << 0 << true;
    QTest::newRow("Shift+A") << 65 << 1 << true;
    QTest::newRow("blank") << 32 << 0 << true;
    QTest::newRow("Enter") << 13 << 0 << true;
    QTest::newRow("Shift+Enter") << 13 << 1 << true;
    QTest::newRow("Tab") << 9 << 0 << true;
    QTest::newRow("Insert") << 45 << 0 << true;
    QTest::newRow("F1") << 112 << 0 << true;
    QTest::newRow("code 0") << 0 << 0 << true;
    // Ctrl combinations, Backspace, Delete, navigation keys and codes 200 and 222 are let through
    // at the limit.
    QTest::newRow("Ctrl+A") << 65 << 2 << false;
    QTest::newRow("Backspace") << 8 << 0 << false;
    QTest::newRow("Page Up") << 33 << 0 << false;
    QTest::newRow("End") << 35 << 0 << false;
    QTest::newRow("Home") << 36 << 0 << false;
    QTest::newRow("Left") << 37 << 0 << false;
    QTest::newRow("Down") << 40 << 0 << false;
    QTest::newRow("Delete") << 46 << 0 << false;
    QTest::newRow("code 200") << 200 << 0 << false;
    QTest::newRow("code 222") << 222 << 0 << false;
}

void TestKeyDispatch::atLimit()
{
    QFETCH(int, key);
    QFETCH(int, shift);
    QFETCH(bool, refused);
    EditingHarness h;
    h.fillToLimit();
    if (refused)
        h.expectLimitMessage();
    // Each row expects KeyDown to return the opposite of its refused flag.
    QCOMPARE(h.editor.KeyDown(key, shift), !refused);
    QCOMPARE(h.prompter.problems(), QString());
    QCOMPARE(h.oracles(), QString());
}

void TestKeyDispatch::atLimit_ctrlEnterRefusedWithMessage_changesNothing()
{
    EditingHarness h;
    HookLog log;
    log.connect(h.editor);
    h.fillToLimit();
    h.doc.Saved = true;
    h.doc.saveControls = SaveControls{};
    h.expectLimitMessage();
    // Ctrl+Enter at the limit returns true even though it is refused.
    QVERIFY(h.editor.KeyDown(VkReturn, CtrlBit));
    QCOMPARE(h.prompter.problems(), QString());
    QVERIFY(log.calls.isEmpty());
    // Refused before anything changed: the document is not marked edited.
    QVERIFY(h.doc.Saved);
    // The save controls were reset to off and stay off.
    QVERIFY(!h.doc.saveControls.saveButton);
    // With 99 files the count refuses first, silently.
    h.doc.FileCount = 99;
    h.editor.KeyDown(VkReturn, CtrlBit);
    QCOMPARE(h.prompter.problems(), QString());
}

void TestKeyDispatch::atLimit_backspaceStillErases()
{
    EditingHarness h;
    h.fillToLimit();
    const int last = h.doc.LastIndex;
    h.build.backspace();
    // Backspace at the limit removes one element, and the next typed glyph restores the count
    // without a limit message.
    QCOMPARE(h.doc.LastIndex, last - 1);
    QCOMPARE(h.build.failure(), QString());
    // Below the limit again, typing works.
    h.build.type("z");
    QCOMPARE(h.doc.LastIndex, last);
    QCOMPARE(h.prompter.problems(), QString());
}

TAVOLIN_TEST_MAIN(TestKeyDispatch)
#include "tst_key_dispatch.moc"

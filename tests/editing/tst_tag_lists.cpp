// Mode, speed and pause lists: append at the end, insertion inside the text,
// the ComboEventsOn flag, the element limit, the font and colour lists.
#include "editing/insert_commands.h"
#include "editing_harness.h"
#include "support/fake_services.h"
#include "support/insertion_pictures.h"
#include "support/layout_fixture.h"
#include "support/reference_layout.h"
#include "support/test_main.h"

using namespace tavolin;
using namespace tavolin::test;

// Registers TagList with Qt's meta-type system so QTest::addColumn and QFETCH can carry it in the
// data-driven rows below.
Q_DECLARE_METATYPE(tavolin::TagList)

namespace {

// Editing harness whose InsertCommands read time from a fixed clock, with focus requests counted
// and ComboEventsOn already set, so the first tagListActivated call inserts a tag.
struct TagHarness : EditingHarness {
    FixedClock clock;
    // Built from clock, which is why clock is declared above it: members are constructed in
    // declaration order.
    InsertCommands commands{editor, clock};
    int focusCalls = 0;
    TagHarness()
    {
        commands.tagPicture = testTagPicture;
        // Each pick is expected to hand focus back to the canvas; the tests read focusCalls to
        // check this.
        editor.focusCanvas = [this] { ++focusCalls; };
        // With the flag off, a pick only re-arms it and inserts nothing, as
        // comboEventsOff_insertsNothingButRearms shows.
        doc.ComboEventsOn = true;
    }
    // Runs the harness oracles with a painter made for the clock's fixed time, so the expected
    // pictures are the same on every run.
    QString tagOracles() const { return oracles(insertionPainter(clock.now())); }
};

} // namespace

class TestTagLists : public QObject {
    Q_OBJECT
private slots:
    void appendAtEnd_data();
    void appendAtEnd();
    void insideText_data();
    void insideText();
    void comboEventsOff_insertsNothingButRearms();
    void firstPick_marksDocumentEdited();
    void atLimit_refused();
    void fontAndColourPicks_onlyRecordSelection();
    void endsWithParagraphEnd_tagGoesInFront_data();
    void endsWithParagraphEnd_tagGoesInFront();
    void fullParagraphOfTags_reflowsSevenToALine();
};

void TestTagLists::appendAtEnd_data()
{
    QTest::addColumn<TagList>("list");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("caretX");
    QTest::addColumn<bool>("wraps");
    QTest::newRow("mode at 480 stays") << TagList::Method << 23 << 480 << false;
    QTest::newRow("speed at 496 wraps") << TagList::Speed << 7 << 496 << true;
    QTest::newRow("pause at 0") << TagList::Delay << 0 << 0 << false;
}

void TestTagLists::appendAtEnd()
{
    QFETCH(TagList, list);
    QFETCH(int, index);
    QFETCH(int, caretX);
    QFETCH(bool, wraps);
    TagHarness h;
    h.doc.MarkEdited();
    // Glyphs are 16 pixels wide, so 30 'k's reach 480 and 31 reach 496.
    while (h.doc.CurX < caretX)
        h.editor.KeyPress('k');
    const QByteArray textBefore = h.doc.MsgText;
    // The tag record must take this colour selection, as checked below.
    h.doc.colorIndex = 5;
    h.commands.tagListActivated(list, index);
    QCOMPARE(h.tagOracles(), QString());
    const ElementInfo &e = h.doc.Elements[h.doc.LastIndex];
    const int code = tagCode(list);
    QCOMPARE(e.code(), code);
    QCOMPARE(e.param(), index);
    // Kind is the code's prefix followed by the list index, so index 23 gives the prefix and "23".
    QCOMPARE(e.Kind.trimmed(), QByteArray(kindPrefixFor(code)) + QByteArray::number(index));
    QCOMPARE(e.SeqNo, h.doc.LastIndex);
    QCOMPARE(e.ColorIndex, 5);
    QCOMPARE(e.LineNo, wraps ? 2 : 1);
    QCOMPARE(e.PosX, wraps ? 80 : caretX + 80);
    // A wrap adds a "\n" for the new line start ahead of the tag's code byte.
    QCOMPARE(h.doc.MsgText, textBefore + (wraps ? QByteArray("\n") : QByteArray()) + char(code));
    QCOMPARE(h.doc.Cur.left, e.PosX);
    QCOMPARE(h.focusCalls > 0, true);
    QVERIFY(h.doc.ComboEventsOn);
}

void TestTagLists::insideText_data()
{
    QTest::addColumn<TagList>("list");
    QTest::addColumn<int>("caretX");
    QTest::addColumn<int>("newLine");
    QTest::addColumn<int>("newX");
    QTest::newRow("mode at a line start") << TagList::Method << 0 << 1 << 80;
    QTest::newRow("speed at 480") << TagList::Speed << 480 << 1 << 560;
    QTest::newRow("pause at 496 opens a line") << TagList::Delay << 496 << 2 << 80;
}

void TestTagLists::insideText()
{
    QFETCH(TagList, list);
    QFETCH(int, caretX);
    QFETCH(int, newLine);
    QFETCH(int, newX);
    // Paragraph 1: a full line and more; paragraph 2 in message file 2.
    TagHarness h;
    h.build.repeat('a', 40).type("\r");
    h.startFileByHand();
    h.build.type("zz");
    QVERIFY2(h.build.failure().isEmpty(), qPrintable(h.build.failure()));
    h.caretAt(caretX, 0);
    // Reference records for an 80-pixel tag with index 2 at the caret. It must be computed before
    // the pick because it reads the document as it stands. 480 is the last start x at which the
    // tag still ends by 560.
    const ReferenceResult expected = referenceInsert(
        h.doc, caretX, 0, elementItem(tagCode(list), QByteArray(kindPrefixFor(tagCode(list))) + "2", 80, 1, 1),
        480);
    h.commands.tagListActivated(list, 2);
    QCOMPARE(compareRecords(h.doc.Elements, expected.elements), QString());
    QCOMPARE(h.tagOracles(), QString());
    const ElementInfo &e = h.doc.Elements[expected.newIndex];
    QCOMPARE(e.LineNo, newLine);
    QCOMPARE(e.PosX, newX);
    QCOMPARE(h.doc.CurX, newX);
    QCOMPARE(h.doc.CurY, (newLine - 1) * 28);
    QCOMPARE(h.doc.Cur.left, newX);
    // A file label sits 6 pixels below the PosY of the document's last record.
    QCOMPARE(h.doc.lblFile[1].top, h.doc.Elements[h.doc.LastIndex].PosY + 6);
}

void TestTagLists::comboEventsOff_insertsNothingButRearms()
{
    TagHarness h;
    h.build.type("ab");
    h.doc.ComboEventsOn = false;
    h.focusCalls = 0;
    const auto before = h.doc.Elements;
    // With the flag off the first pick leaves every record as it was, sets the flag again and
    // requests focus once.
    h.commands.tagListActivated(TagList::Speed, 4);
    QCOMPARE(compareRecords(h.doc.Elements, before), QString());
    QVERIFY(h.doc.ComboEventsOn);
    QCOMPARE(h.focusCalls, 1);
    h.commands.tagListActivated(TagList::Speed, 4);
    // Elements has a slot 0, so one appended record makes LastIndex equal to the old vector size.
    QCOMPARE(h.doc.LastIndex, before.size());
    QCOMPARE(h.doc.Elements.last().code(), int(CodeSpeed));
}

void TestTagLists::firstPick_marksDocumentEdited()
{
    TagHarness h;
    // A fresh harness starts saved, swallows Enter and hides lblFile[0]; one pick must flip all
    // three and enable the three save controls.
    QVERIFY(h.doc.Saved && h.doc.SwallowEnter && !h.doc.lblFile[0].visible);
    h.commands.tagListActivated(TagList::Delay, 3);
    QVERIFY(!h.doc.Saved);
    QVERIFY(!h.doc.SwallowEnter);
    QVERIFY(h.doc.lblFile[0].visible);
    QVERIFY(h.doc.saveControls.saveButton && h.doc.saveControls.fileSave && h.doc.saveControls.fileSaveAs);
    QCOMPARE(h.tagOracles(), QString());
}

void TestTagLists::atLimit_refused()
{
    TagHarness h;
    // A document at the limit, made from records (typing 4000 glyphs is slow).
    loadFixture(h.doc, {{1, repeat(80, 3600)}});
    QVERIFY(h.doc.LastIndex >= MaxElements);
    // Two limit messages are expected, one for the refused pick at the end and one for the refused
    // pick inside the text at x 16.
    h.expectLimitMessage();
    h.expectLimitMessage();
    const int last = h.doc.LastIndex;
    h.commands.tagListActivated(TagList::Method, 1);
    h.caretAt(16, 0);
    h.commands.tagListActivated(TagList::Method, 1);
    QCOMPARE(h.doc.LastIndex, last);
    // Empty when exactly the expected messages were shown.
    QCOMPARE(h.prompter.problems(), QString());
    QVERIFY(h.doc.ComboEventsOn);
}

void TestTagLists::fontAndColourPicks_onlyRecordSelection()
{
    TagHarness h;
    h.build.type("abc");
    const auto before = h.doc.Elements;
    const QImage canvas = h.doc.picPrint;
    h.focusCalls = 0;
    // Font and colour picks change no record or canvas pixel; they only set the selection, and
    // each one requests focus.
    h.commands.fontActivated(5);
    h.commands.colorActivated(12);
    QCOMPARE(compareRecords(h.doc.Elements, before), QString());
    QVERIFY(h.doc.picPrint == canvas);
    QCOMPARE(h.doc.fontIndex, 5);
    QCOMPARE(h.doc.colorIndex, 12);
    QCOMPARE(h.focusCalls, 2);
    // The next typed glyph is what shows the stored selection.
    h.editor.KeyPress('d');
    QCOMPARE(h.doc.Elements.last().FontIndex, 5);
    QCOMPARE(h.doc.Elements.last().ColorIndex, 12);
}

void TestTagLists::endsWithParagraphEnd_tagGoesInFront_data()
{
    QTest::addColumn<QByteArray>("typed");
    QTest::newRow("only the paragraph end") << QByteArray();
    QTest::newRow("text before it") << QByteArray("abc");
}

void TestTagLists::endsWithParagraphEnd_tagGoesInFront()
{
    QFETCH(QByteArray, typed);
    TagHarness h;
    h.build.type(typed);
    // Close the paragraph by hand: the document ends with its paragraph end,
    // as the deletion of the last message file leaves it.
    const ElementInfo last = h.doc.Elements[h.doc.LastIndex];
    // Copies the last record into a new slot so the paragraph end takes its position, then changes
    // its code and kind and adds the '\r' and the drawn arrow. This keeps records, text and canvas
    // in step for the oracles.
    h.doc.appendSlot();
    h.doc.Elements.last() = last;
    ElementInfo &pe = h.doc.Elements.last();
    pe.Code = "13";
    pe.Kind = "2";
    pe.SeqNo = h.doc.LastIndex;
    h.doc.MsgText.append('\r');
    h.editor.drawReturnMark(pe.PosX, pe.PosY);
    QCOMPARE(h.tagOracles(), QString());
    h.commands.tagListActivated(TagList::Method, 7);
    QCOMPARE(h.tagOracles(), QString());
    QVERIFY(h.doc.Elements[h.doc.LastIndex].isParaEnd());
    QCOMPARE(h.doc.Elements[h.doc.LastIndex - 1].code(), int(CodeMethod));
    // The tag goes in front of the arrow, which moves right by the tag's 80 pixels.
    QCOMPARE(h.doc.Elements[h.doc.LastIndex].PosX, last.PosX + 80);
    // A typed character follows the tag, still in front of the arrow.
    h.editor.KeyPress('q');
    QCOMPARE(h.tagOracles(), QString());
    // Glyph codes are stored as the character followed by a blank.
    QCOMPARE(h.doc.Elements[h.doc.LastIndex - 1].Code.bytes(), QByteArray("q "));
    QVERIFY(h.doc.Elements[h.doc.LastIndex].isParaEnd());
}

void TestTagLists::fullParagraphOfTags_reflowsSevenToALine()
{
    // Three full lines of tags and a paragraph end, then a tag at the start
    // of the first line: four lines, seven tags on each but the last.
    TagHarness h;
    // Seven 80-pixel tags make 560, so 21 tags fill three lines.
    for (int i = 0; i < 21; ++i)
        h.commands.tagListActivated(TagList::Method, i);
    h.build.type("\r");
    h.build.checks = false;
    h.build.type("x");
    QCOMPARE(h.doc.LineCount, 4);
    h.caretAt(0, 0);
    h.commands.tagListActivated(TagList::Speed, 0);
    QCOMPARE(h.tagOracles(), QString());
    QCOMPARE(h.doc.LineCount, 5);
    int perLine[5] = {};
    // Counts only the tag records of paragraph 1, skipping line starts and the paragraph end, per
    // line.
    for (const ElementInfo &e : h.doc.Elements)
        if (e.ParaNo == 1 && !e.isLineStart() && !e.isParaEnd())
            ++perLine[e.LineNo - 1];
    QCOMPARE(perLine[0], 7);
    QCOMPARE(perLine[1], 7);
    QCOMPARE(perLine[2], 7);
    QCOMPARE(perLine[3], 1);
    // The caret ends at the inserted tag's right edge.
    QCOMPARE(h.doc.CurX, 80);
    QCOMPARE(h.doc.CurY, 0);
}

TAVOLIN_TEST_MAIN(TestTagLists)
#include "tst_tag_lists.moc"

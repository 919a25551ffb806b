// The insertion frame on synthetic documents: layout rule, record splice,
// labels, canvas repaint, line count and scrolling.
#include "editing/insertion.h"
#include "editing/relayout.h"
#include "support/check_document.h"
#include "support/layout_fixture.h"
#include "support/reference_layout.h"
#include "support/test_main.h"

using namespace tavolin;
using namespace tavolin::test;

// The declaration lets QVector<FixturePara> serve as a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(QVector<tavolin::test::FixturePara>)

namespace {

// Holds the index of the inserted record (-1 until it is set) and the change in line count, which
// can be negative when the new layout closes up lines that were broken early.
struct InsertOutcome {
    int newIndex = -1;
    int linesGained = 0;
};

// Inserts at the caret standing behind element `caretIndex`, checks the
// document against the reference model, the invariants and the painted
// canvas, and returns where the new element went.
InsertOutcome insertAndVerify(Document &doc, int caretIndex, const InsertKind &what,
                              InsertScroll scroll = InsertScroll::Reset)
{
    // The caret is set to the end position of the element at caretIndex, so the insertion goes
    // right after that element.
    doc.CurX = doc.Elements[caretIndex].PosX;
    doc.CurY = doc.Elements[caretIndex].PosY;
    const int linesBefore = doc.LineCount;
    LayoutItem item = elementItem(what.code, what.kind, what.width, 1, 1, doc.fontIndex, doc.colorIndex);
    // The reference model gets the document before the insertion, so it must run before
    // insertInside changes anything.
    const ReferenceResult expected = referenceInsert(doc, doc.CurX, doc.CurY, item, what.wrapAfter);
    // insertInside must leave the caret position from before the insertion in SaveX and SaveY,
    // compared below.
    const int saveX = doc.CurX, saveY = doc.CurY;
    const bool inserted = insertInside(doc, what, scroll);
    // QVERIFY and QCOMPARE leave the enclosing function on failure, and a function that returns a
    // value cannot contain them. The void lambda takes that early return, so callers must check
    // QTest::currentTestFailed before they use the result.
    [&] {
        QVERIFY(inserted);
        QCOMPARE(compareRecords(doc.Elements, expected.elements), QString());
        QCOMPARE(checkDocument(doc), QString());
        QCOMPARE(canvasDifference(doc.picPrint, paintedCanvas(doc)), QString());
        QCOMPARE(doc.CurX, doc.Elements[expected.newIndex].PosX);
        QCOMPARE(doc.CurY, doc.Elements[expected.newIndex].PosY);
        QCOMPARE(doc.SaveX, saveX);
        QCOMPARE(doc.SaveY, saveY);
        QCOMPARE(doc.NewElements.size(), expected.newIndex > 0 ? doc.NewElements.size() : 0);
    }();
    // linesGained is the line count after the insertion minus the count before, positive or
    // negative.
    return {expected.newIndex, doc.LineCount - linesBefore};
}

// A tag is 80 pixels wide with wrap threshold 480 (560 - 80): it stays on a line when the caret is
// at x 480 or less. The records take font 2 and colour 1, as the glyphs do.
InsertKind tag(int index = 3) { return blockKind(CodeMethod, "1" + QByteArray::number(index), 80, 480, 2, 1); }
// Inserted records take the document's font and colour (2 and 1 in fixtures).
InsertKind glyph(int width, int wrapAfter)
{
    return blockKind('#', "0", width, wrapAfter, 2, 1);
}

// Index of the element ending at x on line `line` (1-based), -1 if none.
int elementAt(const Document &doc, int line, int x)
{
    // The scan returns the first match, so the call for x 0 on a line finds that line's line
    // start.
    for (int i = 0; i <= doc.LastIndex; ++i)
        if (doc.Elements[i].LineNo == line && doc.Elements[i].PosX == x)
            return i;
    return -1;
}

} // namespace

class TestInsertionFrame : public QObject {
    Q_OBJECT
private slots:
    // layout rule
    void layoutRule_data();
    // A width of 80 selects the tag; any other width makes a glyph whose threshold is 560 minus
    // its width. The first paragraph end is checked only when paraEndLine is positive.
    void layoutRule();
    void wrappedLineStart_takesAttributesOfItsElement();
    void emptyParagraph_tagGoesBeforeParagraphEnd();
    void caretAtContinuationLineStart_staysOnThatLine();
    // thresholds of the new element
    void newElementThreshold_data();
    void newElementThreshold();
    // splice, labels, canvas
    void laterParagraphsAndFiles_data();
    void laterParagraphsAndFiles();
    void arrowAt560_movesWithItsLine();
    void noAnchor_changesNothing();
    // line count, canvas height and scrolling
    void lineGain_data();
    void lineGain();
    // paragraphs broken earlier under another rule
    void earlierBreaks_data();
    void earlierBreaks();
    // a document ending in a paragraph end
    void endsWithParagraphEnd_data();
    void endsWithParagraphEnd();
};

void TestInsertionFrame::layoutRule_data()
{
    QTest::addColumn<QVector<FixturePara>>("paras");
    QTest::addColumn<int>("caretLine");
    QTest::addColumn<int>("caretX");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("linesGained");
    QTest::addColumn<int>("paraEndLine");
    QTest::addColumn<int>("paraEndX");

    // 34 cells end at 544: one more at the front makes the last end at 560.
    QTest::newRow("ending at 560 stays") << QVector<FixturePara>{{1, repeat(16, 34)}, {1, {16}}} << 1 << 0 << 16
                                         << 0 << 1 << 560;
    QTest::newRow("past 560 wraps") << QVector<FixturePara>{{1, repeat(16, 35)}, {1, {16}}} << 1 << 0 << 16 << 1
                                    << 2 << 16;
    // The caret sits behind 30 cells at x 480, so the tag ends at exactly 560 and the paragraph
    // end moves onto the same line.
    QTest::newRow("paragraph end at 560 stays")
        << QVector<FixturePara>{{1, repeat(16, 30)}, {1, {16}}} << 1 << 480 << 80 << 0 << 1 << 560;
    QTest::newRow("tags reflow seven to a line")
        << QVector<FixturePara>{{1, repeat(80, 21)}, {1, {80}}} << 1 << 0 << 80 << 1 << 4 << 80;
    QTest::newRow("wide cells reflow") << QVector<FixturePara>{{1, repeat(48, 11) + repeat(32, 3)}, {1, {16}}} << 1
                                       << 48 << 48 << 0 << 2 << 48 + 96;
    // 17 cells of 32 end at 544, and one more would end at 576, so the second paragraph gains a
    // line. A value of -1 skips the paragraph-end check.
    QTest::newRow("last paragraph") << QVector<FixturePara>{{1, {16}}, {1, repeat(32, 17)}} << 2 << 32 << 32 << 1
                                    << -1 << -1;
    QTest::newRow("caret at end of a full soft line")
        << QVector<FixturePara>{{1, repeat(16, 40)}, {1, {16}}} << 1 << 560 << 16 << 0 << 2 << 6 * 16;
}

void TestInsertionFrame::layoutRule()
{
    QFETCH(QVector<FixturePara>, paras);
    QFETCH(int, caretLine);
    QFETCH(int, caretX);
    QFETCH(int, width);
    QFETCH(int, linesGained);
    QFETCH(int, paraEndLine);
    QFETCH(int, paraEndX);
    Document doc;
    loadFixture(doc, paras);
    const int caret = elementAt(doc, caretLine, caretX);
    QVERIFY(caret >= 0);
    const InsertOutcome out = insertAndVerify(doc, caret, width == 80 ? tag() : glyph(width, 560 - width));
    // A failure inside insertAndVerify only returns from its lambda, so the test has to stop here
    // itself.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(out.linesGained, linesGained);
    if (paraEndLine > 0) {
        int pe = 0;
        // The scan stops at the first paragraph end, which closes paragraph 1.
        while (!doc.Elements[pe].isParaEnd())
            ++pe;
        QCOMPARE(doc.Elements[pe].LineNo, paraEndLine);
        QCOMPARE(doc.Elements[pe].PosX, paraEndX);
    }
}

void TestInsertionFrame::wrappedLineStart_takesAttributesOfItsElement()
{
    // The element that no longer fits opens the new line; the line start
    // carries its font, colour, file and paragraph.
    Document doc;
    loadFixture(doc, {{1, repeat(16, 34) + QVector<int>{48}}, {2, {16}}});
    const int moved = doc.LastIndex - 3;  // the 48-pixel cell before the paragraph end
    QCOMPARE(doc.Elements[moved].PosX, 48);  // alone on line 2
    const ElementInfo wide = doc.Elements[moved];
    insertAndVerify(doc, 0, glyph(16, 559));
    if (QTest::currentTestFailed())
        return;
    const int ls = moved;  // the old line start's slot now holds the moved cell's line start
    QVERIFY(doc.Elements[ls].isLineStart());
    QCOMPARE(doc.Elements[ls].FontIndex, wide.FontIndex);
    QCOMPARE(doc.Elements[ls].ColorIndex, wide.ColorIndex);
    QCOMPARE(doc.Elements[ls].ParaNo, 1);
    QCOMPARE(doc.Elements[ls + 1].Code, wide.Code);
}

void TestInsertionFrame::emptyParagraph_tagGoesBeforeParagraphEnd()
{
    Document doc;
    // An empty paragraph holds only the line start at 0 and the paragraph end at 1.
    loadFixture(doc, {{1, {}}, {1, {16}}});
    QCOMPARE(doc.Elements[1].isParaEnd(), true);
    const InsertOutcome out = insertAndVerify(doc, 0, tag());
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(out.newIndex, 1);
    QCOMPARE(doc.Elements[2].PosX, 80);
    QVERIFY(doc.Elements[2].isParaEnd());
    // The tag adds one text byte between the line start byte and the paragraph end byte.
    QCOMPARE(doc.MsgText.left(4), QByteArray("\n\x0c\r\n"));
}

void TestInsertionFrame::caretAtContinuationLineStart_staysOnThatLine()
{
    // Line 1 ends at 544 because the next tag did not fit; a 16-pixel cell
    // typed at x 0 of line 2 stays there although it would fit above.
    Document doc;
    loadFixture(doc, {{1, repeat(16, 29) + QVector<int>{80, 80}}, {1, {16}}});
    const int ls = elementAt(doc, 2, 0);
    QVERIFY(doc.Elements[ls].isLineStart());
    const InsertOutcome out = insertAndVerify(doc, ls, glyph(16, 559));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(out.newIndex, ls + 1);
    QCOMPARE(doc.Elements[ls + 1].LineNo, 2);
    QCOMPARE(doc.Elements[ls + 1].PosX, 16);
}

void TestInsertionFrame::newElementThreshold_data()
{
    QTest::addColumn<int>("caretX");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("wrapAfter");
    QTest::addColumn<bool>("wraps");

    QTest::newRow("tag at 480 stays") << 480 << 80 << 480 << false;
    QTest::newRow("tag at 496 wraps") << 496 << 80 << 480 << true;
    for (int font = 0; font < 7; ++font) {
        // Fonts 1 and 3 give 32-pixel glyphs and font 5 gives 48. Each row puts the caret where
        // the glyph just ends at 560 and then one cell further; for font 5 that is 512, which
        // stays, and 528, which wraps.
        const int w = font == 5 ? 48 : (font == 1 || font == 3) ? 32 : 16;
        const int stays = 560 - w;
        QTest::addRow("font %d at %d stays", font, stays) << stays << w << glyphWrapAfter(font) << false;
        QTest::addRow("font %d at %d wraps", font, stays + 16) << stays + 16 << w << glyphWrapAfter(font) << true;
    }
    // The date and time rows put their threshold at 560 minus the width, like the glyphs: 400 for
    // 160 pixels and 32 for 528.
    QTest::newRow("date 160 at 400 stays") << 400 << 160 << 400 << false;
    QTest::newRow("date 160 at 416 wraps") << 416 << 160 << 400 << true;
    QTest::newRow("time 528 at 32 stays") << 32 << 528 << 32 << false;
    QTest::newRow("time 528 at 48 wraps") << 48 << 528 << 32 << true;
}

void TestInsertionFrame::newElementThreshold()
{
    QFETCH(int, caretX);
    QFETCH(int, width);
    QFETCH(int, wrapAfter);
    QFETCH(bool, wraps);
    // The caret stands in front of the paragraph end of a line filled up to it.
    Document doc;
    loadFixture(doc, {{1, repeat(16, caretX / 16)}, {1, {16, 16}}});
    const int caret = elementAt(doc, 1, caretX);
    // Every row inserts the same time-24 record; only its width and threshold vary.
    const InsertOutcome out = insertAndVerify(doc, caret, blockKind(CodeTime24, "3", width, wrapAfter, 2, 1));
    if (QTest::currentTestFailed())
        return;
    const ElementInfo &e = doc.Elements[out.newIndex];
    // A wrapping element needs a new line start in front of it, so it lands two records after the
    // caret instead of one.
    QCOMPARE(out.newIndex, wraps ? caret + 2 : caret + 1);
    QCOMPARE(e.LineNo, wraps ? 2 : 1);
    QCOMPARE(e.PosX, wraps ? width : caretX + width);
    QCOMPARE(out.linesGained, wraps ? 1 : 0);
    if (wraps) {
        // The line start opened for the new element takes the paragraph end's
        // attributes, and the caret line is blank from the old caret on.
        const ElementInfo &ls = doc.Elements[caret + 1];
        QVERIFY(ls.isLineStart());
        // After a wrap the order is caret, new line start, new element, paragraph end, so caret +
        // 3 is the paragraph end.
        QCOMPARE(ls.FontIndex, doc.Elements[caret + 3].FontIndex);
        QCOMPARE(ls.ParaNo, 1);
    }
}

void TestInsertionFrame::laterParagraphsAndFiles_data()
{
    QTest::addColumn<int>("secondLine");
    QTest::addColumn<int>("caretIndex");
    QTest::addColumn<int>("linesGained");
    QTest::newRow("keeps its lines") << 25 << 3 << 0;
    QTest::newRow("gains a line") << 31 << 40 << 1;
}

void TestInsertionFrame::laterParagraphsAndFiles()
{
    QFETCH(int, secondLine);
    QFETCH(int, caretIndex);
    QFETCH(int, linesGained);
    // Paragraph 1: a full line and 4 cells; paragraph 2 (file 1) ends with its
    // arrow at 560; then files 2 and 3.
    Document doc;
    loadFixture(doc, {{1, repeat(16, 35) + repeat(16, secondLine)}, {1, repeat(16, 35)}, {2, {80, 80}}, {3, {32}}});
    const QVector<ElementInfo> before = doc.Elements;
    const int labelTop2 = doc.lblFile[1].top, labelTop3 = doc.lblFile[2].top;
    const int lastBefore = doc.LastIndex;
    const InsertOutcome out = insertAndVerify(doc, caretIndex, tag());
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(out.linesGained, linesGained);
    QCOMPARE(doc.lblFile[1].top, labelTop2 + 28 * linesGained);
    QCOMPARE(doc.lblFile[2].top, labelTop3 + 28 * linesGained);
    QCOMPARE(doc.lblFile[0].top, before[0].PosY + 6);
    // Every record behind the paragraph moved by the same amounts.
    const int shift = doc.LastIndex - lastBefore;
    // The tag adds one record, and every line gained adds one line start.
    QCOMPARE(shift, 1 + linesGained);
    int firstLater = 0;
    // Paragraph 1 comes first in the records, so the first record with another paragraph number
    // starts the part that only shifts.
    while (before[firstLater].ParaNo == 1)
        ++firstLater;
    for (int k = firstLater; k <= lastBefore; ++k) {
        const ElementInfo &o = before[k];
        const ElementInfo &n = doc.Elements[k + shift];
        QCOMPARE(n.Code, o.Code);
        QCOMPARE(n.LineNo, o.LineNo + linesGained);
        QCOMPARE(n.PosX, o.PosX);
        QCOMPARE(n.FileNo, o.FileNo);
        QCOMPARE(n.ParaNo, o.ParaNo);
    }
}

void TestInsertionFrame::arrowAt560_movesWithItsLine()
{
    // Paragraph 2's arrow stands at 560..576; a line gained above moves it
    // down intact and leaves no pixel of it behind.
    Document doc;
    loadFixture(doc, {{1, repeat(80, 7)}, {1, repeat(16, 35)}, {1, {16}}});
    const QRgb arrow = cellColour(paraEndItem(1, 2).rec);
    QCOMPARE(doc.picPrint.pixel(570, 28 + 5), arrow);
    insertAndVerify(doc, 0, tag());
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(doc.picPrint.pixel(570, 28 + 5), qRgb(0, 0, 0));
    QCOMPARE(doc.picPrint.pixel(570, 56 + 5), arrow);
}

void TestInsertionFrame::noAnchor_changesNothing()
{
    Document doc;
    loadFixture(doc, {{1, repeat(16, 5)}, {1, {16}}});
    const QVector<ElementInfo> before = doc.Elements;
    const QImage canvas = doc.picPrint;
    // No element ends at x 8 (cells end at multiples of 16), so insertInside finds no element to
    // anchor on and must return false without changing anything.
    doc.CurX = 8;
    doc.CurY = 0;
    QVERIFY(!insertInside(doc, tag()));
    QCOMPARE(compareRecords(doc.Elements, before), QString());
    QVERIFY(doc.picPrint == canvas);
    QCOMPARE(doc.CurX, 8);
}

void TestInsertionFrame::lineGain_data()
{
    QTest::addColumn<int>("linesBefore");
    QTest::addColumn<bool>("gainInLastParagraph");
    QTest::addColumn<bool>("follow");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");

    // In every row the scroll maximum is the line count minus 10. Reset rows keep value 0.
    // FollowLastLine rows scroll only when the gained line is in the last paragraph.
    QTest::newRow("8 to 9") << 8 << true << false << 282 << 0 << 0;
    QTest::newRow("9 to 10") << 9 << true << false << 310 << 0 << 0;
    QTest::newRow("10 to 11") << 10 << true << false << 310 << 1 << 0;
    QTest::newRow("11 to 12") << 11 << true << false << 338 << 2 << 0;
    QTest::newRow("typed: 9 to 10") << 9 << true << true << 310 << 0 << 0;
    QTest::newRow("typed: 10 to 11 at the end") << 10 << true << true << 310 << 1 << 1;
    QTest::newRow("typed: 10 to 11 near the top") << 10 << false << true << 310 << 1 << 0;
    QTest::newRow("typed: 11 to 12 at the end") << 11 << true << true << 338 << 2 << 1;
}

void TestInsertionFrame::lineGain()
{
    QFETCH(int, linesBefore);
    QFETCH(bool, gainInLastParagraph);
    QFETCH(bool, follow);
    QFETCH(int, height);
    QFETCH(int, maximum);
    QFETCH(int, value);
    // One-line paragraphs of 7 tags; the gaining paragraph is the last or the first.
    QVector<FixturePara> paras(linesBefore, FixturePara{1, repeat(80, 6)});
    paras[gainInLastParagraph ? linesBefore - 1 : 0].widths = repeat(80, 7);
    Document doc;
    loadFixture(doc, paras);
    QCOMPARE(doc.LineCount, linesBefore);
    // The caret goes at the line start of the last paragraph or at element 0 of the first, before
    // the first tag either way.
    const int caret = gainInLastParagraph ? elementAt(doc, linesBefore, 0) : 0;
    const InsertOutcome out =
        insertAndVerify(doc, caret, tag(), follow ? InsertScroll::FollowLastLine : InsertScroll::Reset);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(out.linesGained, 1);
    QCOMPARE(doc.LineCount, linesBefore + 1);
    QCOMPARE(doc.canvasHeight(), height);
    QCOMPARE(doc.scroll.maximum, maximum);
    QCOMPARE(doc.scroll.value, value);
    // Each scroll step lifts the canvas by one 28-pixel line from its resting top of 10.
    QCOMPARE(doc.scroll.canvasTop, 10 - 28 * value);
}

void TestInsertionFrame::earlierBreaks_data()
{
    QTest::addColumn<QVector<int>>("widths");
    QTest::addColumn<int>("linesGained");
    // Lines broken before they were full (a forced break, as a field moved
    // early would leave): the fresh layout closes them up.
    QTest::newRow("loses one line") << QVector<int>{16, 16, 16, 0, 16, 16} << -1;
    QTest::newRow("loses two lines") << QVector<int>{16, 0, 16, 0, 16, 16} << -2;
    // The break disappears, but 16 + 16 + 7 × 80 = 592 exceeds 560, so the last tag still wraps
    // and the paragraph keeps two lines.
    QTest::newRow("keeps the count") << (QVector<int>{16, 0} + repeat(80, 7)) << 0;
}

void TestInsertionFrame::earlierBreaks()
{
    QFETCH(QVector<int>, widths);
    QFETCH(int, linesGained);
    Document doc;
    QVector<FixturePara> paras{{1, widths}, {2, {16}}};
    // Ten more two-tag paragraphs in file 3 make the document taller than ten lines. Scrolling to
    // the maximum first means the scroll value must be clamped when lines are lost.
    for (int k = 0; k < 10; ++k)
        paras.append(FixturePara{3, repeat(80, 2)});
    loadFixture(doc, paras);
    doc.setScrollValue(doc.scroll.maximum);
    const int labelTop2 = doc.lblFile[1].top, labelTop3 = doc.lblFile[2].top;
    const int heightBefore = doc.canvasHeight();
    const InsertOutcome out = insertAndVerify(doc, 1, glyph(16, 559));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(out.linesGained, linesGained);
    QCOMPARE(doc.lblFile[1].top, labelTop2 + 28 * linesGained);
    QCOMPARE(doc.lblFile[2].top, labelTop3 + 28 * linesGained);
    // The canvas must hold every line plus a 2-pixel margin, and it never shrinks when lines are
    // lost.
    QVERIFY(doc.canvasHeight() >= doc.LineCount * 28 + 2);
    QVERIFY(doc.canvasHeight() >= heightBefore);
    QCOMPARE(doc.scroll.maximum, std::max(0, doc.LineCount - 10));
    QVERIFY(doc.scroll.value <= doc.scroll.maximum);
    QCOMPARE(doc.scroll.canvasTop, 10 - 28 * doc.scroll.value);
}

void TestInsertionFrame::endsWithParagraphEnd_data()
{
    QTest::addColumn<QVector<FixturePara>>("paras");
    QTest::newRow("only a paragraph end") << QVector<FixturePara>{{1, {}}};
    QTest::newRow("longer document") << QVector<FixturePara>{{1, {16, 32}}, {2, repeat(16, 34)}};
}

void TestInsertionFrame::endsWithParagraphEnd()
{
    QFETCH(QVector<FixturePara>, paras);
    Document doc;
    // The third argument makes the fixture end with a paragraph end and no trailing line start, as
    // the next three checks confirm.
    loadFixture(doc, paras, true);
    QVERIFY(doc.Elements[doc.LastIndex].isParaEnd());
    QVERIFY(doc.atDocumentEnd());
    QVERIFY(!appendsAtEnd(doc));
    const int paraEndX = doc.Elements[doc.LastIndex].PosX;
    // The caret stands just before the final paragraph end. The glyph goes in front of it, so the
    // paragraph end stays last and moves right by 16.
    const InsertOutcome out = insertAndVerify(doc, doc.LastIndex - 1, glyph(16, 559));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(doc.Elements[doc.LastIndex].isParaEnd());
    QCOMPARE(out.newIndex, doc.LastIndex - 1);
    QCOMPARE(doc.Elements[doc.LastIndex].PosX, paraEndX + 16);
}

TAVOLIN_TEST_MAIN(TestInsertionFrame)
#include "tst_insertion_frame.moc"

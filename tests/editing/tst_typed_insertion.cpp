// Typed characters inside the text: break points per font, the record of the
// character, the caret, scrolling and the paragraph-end arrow.
#include "editing/insertion.h"
#include "editing/typed_insertion.h"
#include "render/sign_fonts.h"
#include "editing_harness.h"
#include "support/reference_layout.h"
#include "support/test_main.h"

using namespace tavolin;
using namespace tavolin::test;

namespace {

// Types the character at the caret and checks the whole document against
// the reference layout model and the oracles.
QString typeInside(EditingHarness &h, char c)
{
    // The expected glyph has kind "0", the current font's width and the selected font and colour,
    // and wraps at that font's break point.
    const int width = cellWidth(h.doc.fontIndex);
    const LayoutItem item = elementItem(uchar(c), "0", width, 1, 1, h.doc.fontIndex, h.doc.colorIndex);
    // Computed before the key press, since the reference model reads the document as it was.
    const ReferenceResult expected = referenceInsert(h.doc, h.doc.CurX, h.doc.CurY, item, glyphWrapAfter(h.doc.fontIndex));
    h.editor.KeyPress(uchar(c));
    QString f = compareRecords(h.doc.Elements, expected.elements);
    // Checks run in order and the first failure is returned: records, then oracles, then caret
    // position, then the caret mark.
    if (f.isEmpty())
        f = h.oracles();
    // The caret must sit at the right edge of the new record.
    if (f.isEmpty() && (h.doc.CurX != h.doc.Elements[expected.newIndex].PosX
                        || h.doc.CurY != h.doc.Elements[expected.newIndex].PosY))
        f = QStringLiteral("caret at (%1, %2)").arg(h.doc.CurX).arg(h.doc.CurY);
    if (f.isEmpty() && (h.doc.Cur.left != h.doc.CurX || h.doc.Cur.top != h.doc.CurY))
        f = QStringLiteral("caret mark not moved");
    return f;
}

} // namespace

class TestTypedInsertion : public QObject {
    Q_OBJECT
private slots:
    void breakPoints_data();
    void breakPoints();
    void characterFillsLineToArrow();
    void blank_givesTwoBlankCode();
    void recordTakesSelection_movedKeepTheirs();
    void scrolling_data();
    void scrolling();
    void laterFiles_labelsFollow();
};

void TestTypedInsertion::breakPoints_data()
{
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("caretX");
    QTest::addColumn<bool>("wraps");
    for (int font = 0; font < 7; ++font) {
        const int w = cellWidth(font);
        // At 560 - w the glyph ends exactly at 560 and stays. Sixteen pixels further it would end
        // at 576 and wraps; a 48-pixel font, for example, stays at 512 and wraps at 528.
        QTest::addRow("font %d at %d stays", font, 560 - w) << font << 560 - w << false;
        QTest::addRow("font %d at %d wraps", font, 576 - w) << font << 576 - w << true;
    }
}

void TestTypedInsertion::breakPoints()
{
    QFETCH(int, font);
    QFETCH(int, caretX);
    QFETCH(bool, wraps);
    // A line of 16-pixel characters up to the caret, then "xy" and a second paragraph.
    EditingHarness h;
    while (h.doc.CurX < caretX)
        h.editor.KeyPress('a');
    h.build.type("xy\rend");
    QVERIFY2(h.build.failure().isEmpty(), qPrintable(h.build.failure()));
    h.caretAt(caretX, 0);
    const int anchor = h.doc.caretElement();
    // The typed glyph takes font and colour from this selection; colour is font + 3, so the two
    // stay distinguishable.
    h.build.font(font).color(font + 3);
    QCOMPARE(typeInside(h, 'W'), QString());
    // A wrap puts a new line start before the glyph, so the glyph is two records past the caret
    // element instead of one.
    const int at = anchor + (wraps ? 2 : 1);
    const ElementInfo &e = h.doc.Elements[at];
    QCOMPARE(e.Code.bytes(), QByteArray("W "));
    // Kind is stored in three bytes, the kind followed by blanks.
    QCOMPARE(e.Kind.bytes(), QByteArray("0  "));
    QCOMPARE(e.LineNo, wraps ? 2 : 1);
    QCOMPARE(e.PosX, (wraps ? 0 : caretX) + cellWidth(font));
    QCOMPARE(h.glyphs.PicEdit.width(), 16);
    if (wraps) {
        // The line start before it carries the paragraph end's attributes.
        const ElementInfo &ls = h.doc.Elements[anchor + 1];
        QVERIFY(ls.isLineStart());
        QCOMPARE(ls.FontIndex, 2);
        QCOMPARE(ls.ColorIndex, 1);
    }
}

void TestTypedInsertion::characterFillsLineToArrow()
{
    EditingHarness h;
    h.build.repeat('a', 34).type("\rb");
    h.caretAt(544, 0);
    QCOMPARE(typeInside(h, 'z'), QString());
    // Slot 0 is the line start and records 1 to 34 are the 'a's, so 'z' is record 35 and the
    // paragraph end is 36.
    const ElementInfo &pe = h.doc.Elements[36];
    QVERIFY(pe.isParaEnd());
    QCOMPARE(pe.PosX, 560);
    QCOMPARE(pe.LineNo, 1);
    QCOMPARE(h.doc.CurX, 560);
}

void TestTypedInsertion::blank_givesTwoBlankCode()
{
    EditingHarness h;
    h.build.type("ab");
    h.caretAt(16, 0);
    QCOMPARE(typeInside(h, ' '), QString());
    QCOMPARE(h.doc.Elements[2].Code.bytes(), QByteArray("  "));
    // The leading "\n" is the line start; the blank goes between 'a' and 'b'.
    QCOMPARE(h.doc.MsgText, QByteArray("\na b"));
}

void TestTypedInsertion::recordTakesSelection_movedKeepTheirs()
{
    EditingHarness h;
    h.build.font(1).color(9).type("abc");
    h.caretAt(32, 0);
    h.build.font(5).color(14);
    QCOMPARE(typeInside(h, 'Q'), QString());
    // The new record takes the current selection, while the record pushed right keeps its own font
    // and colour.
    QCOMPARE(h.doc.Elements[2].FontIndex, 5);
    QCOMPARE(h.doc.Elements[2].ColorIndex, 14);
    QCOMPARE(h.doc.Elements[3].FontIndex, 1);
    QCOMPARE(h.doc.Elements[3].ColorIndex, 9);
    QCOMPARE(h.doc.Elements[4].PosX, 32 + 48 + 64);
}

void TestTypedInsertion::scrolling_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("inLastParagraph");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::newRow("8 lines") << 8 << true << 0 << 0;
    QTest::newRow("9 lines") << 9 << true << 0 << 0;
    // The scroll maximum is the new line count minus 10, so 11 lines give 1. Typing in the last
    // paragraph follows the caret down to it; typing in the first leaves the value at the 0 it
    // had.
    QTest::newRow("10 lines, last paragraph") << 10 << true << 1 << 1;
    QTest::newRow("10 lines, first paragraph") << 10 << false << 1 << 0;
    QTest::newRow("11 lines, last paragraph") << 11 << true << 2 << 2;
}

void TestTypedInsertion::scrolling()
{
    QFETCH(int, lines);
    QFETCH(bool, inLastParagraph);
    QFETCH(int, maximum);
    QFETCH(int, value);
    // One full line per paragraph; the character is typed at the start of
    // the first or the last one and pushes its last character down.
    EditingHarness h;
    h.build.checks = false;
    for (int l = 0; l < lines; ++l) {
        if (l > 0)
            h.build.type("\r");
        h.build.repeat('m', 35);
    }
    QCOMPARE(h.doc.LineCount, lines);
    h.doc.setScrollValue(h.doc.scroll.maximum);
    const int heightBefore = h.doc.canvasHeight();
    // Caret at the start of the first paragraph's line or of the last one.
    h.caretAt(0, inLastParagraph ? (lines - 1) * 28 : 0);
    QCOMPARE(typeInside(h, 'n'), QString());
    QCOMPARE(h.doc.LineCount, lines + 1);
    // The canvas grows by a line once the document has ten lines or more.
    QCOMPARE(h.doc.canvasHeight(), heightBefore + (lines + 1 >= 10 ? 28 : 0));
    QCOMPARE(h.doc.scroll.maximum, maximum);
    QCOMPARE(h.doc.scroll.value, value);
    // The canvas top sits at 10 and moves up 28 pixels per scroll step.
    QCOMPARE(h.doc.scroll.canvasTop, 10 - 28 * value);
}

void TestTypedInsertion::laterFiles_labelsFollow()
{
    EditingHarness h;
    h.build.repeat('a', 35).type("\r");
    h.startFileByHand();
    h.build.type("bb\r");
    h.startFileByHand();
    h.build.type("cc");
    QVERIFY2(h.build.failure().isEmpty(), qPrintable(h.build.failure()));
    h.caretAt(16, 0);
    QCOMPARE(typeInside(h, 'x'), QString());
    // 35 'a's plus 'x' no longer fit on one line, so paragraph 1 takes two lines and the later
    // files move down one line.
    QCOMPARE(h.doc.LineCount, 4);
    QCOMPARE(h.doc.lblFile[1].top, 56 + 6);
    QCOMPARE(h.doc.lblFile[2].top, 84 + 6);
    // No line gained: the labels stay.
    h.caretAt(0, 56);
    QCOMPARE(typeInside(h, 'y'), QString());
    QCOMPARE(h.doc.lblFile[2].top, 84 + 6);
}

TAVOLIN_TEST_MAIN(TestTypedInsertion)
#include "tst_typed_insertion.moc"

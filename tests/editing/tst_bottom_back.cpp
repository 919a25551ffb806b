// Backspace at the document end: cases A to E, wide elements, the removal of
// the last message file's first line, canvas shrinking and emptying.
#include "editing/editing_harness.h"
#include "editing/return_mark.h"
#include "platform/glyph_face.h"
#include "support/test_main.h"

using namespace tavolin;
using namespace tavolin::test;

namespace {

// Returns true only when every pixel in the w by h box at (x, y) has zero red, green and blue; the
// mask drops the alpha byte, and a box with zero width or height passes.
bool blackRect(const QImage &canvas, int x, int y, int w, int h)
{
    for (int r = y; r < y + h; ++r)
        for (int c = x; c < x + w; ++c)
            if ((canvas.pixel(c, r) & 0xFFFFFF) != 0)
                return false;
    return true;
}

// Tags and user graphics are drawn by other parts of the program; here they
// stand as solid cells, so the oracle knows their pictures too.
QImage solidWideElement(const ElementInfo &e)
{
    // Any other element gets a null image, so only tags and user graphics have solid pictures
    // here.
    if (e.code() != CodeMethod && e.code() != CodeUserBitMap)
        return {};
    // A user graphic is 320 pixels wide, the width the 320-pixel row of the wide-element test
    // gives appendWideElement; the fill colour matches that routine, so the oracle's picture and
    // the painted cells agree.
    QImage img(e.code() == CodeMethod ? TagWidth : 320, LineHeight, QImage::Format_RGB32);
    img.fill(qRgb(0, 128, 255));
    return img;
}

// Appends a wide element at the end as the list and picker routines do.
void appendWideElement(EditingHarness &h, int code, int param, int width)
{
    // Order matters: the code byte goes into MsgText and a slot is added, the picture is painted
    // at the caret, CurX moves past it, and only then is the element recorded and the caret
    // redrawn, so RecordElement sees the caret already standing after the element.
    Document &d = h.doc;
    d.MsgText.append(char(code));
    d.appendSlot();
    QImage pic(width, LineHeight, QImage::Format_RGB32);
    pic.fill(qRgb(0, 128, 255));
    // Painted pixel by pixel at (CurX, CurY), so CurX + width must stay inside picPrint.
    for (int y = 0; y < LineHeight; ++y)
        for (int x = 0; x < width; ++x)
            d.picPrint.setPixel(d.CurX + x, d.CurY + y, pic.pixel(x, y));
    d.CurX += width;
    d.RecordElement(code, param);
    d.PutCur();
}

} // namespace

// QtTest runs these private slots in declaration order, with initTestCase before all others.
class TestBottomBack : public QObject {
    Q_OBJECT
private slots:
    // A glyph face that fails to load fails the run here with its error text, and the remaining
    // tests are not run.
    void initTestCase();

    // case A
    void ordinaryElement_blackedOutAtItsWidth_data();
    void ordinaryElement_blackedOutAtItsWidth();
    void ordinaryElement_listsTakeAttributesOfNewLast();
    void wideElement_blackedOutOverWholeWidth_data();
    void wideElement_blackedOutOverWholeWidth();
    void lastCharacter_resetsDocumentAndRerunsStartup();

    // cases B to E
    void emptyLineThenCharacterBeforeArrow();
    void emptyParagraphAfterParagraphEnd_goes();
    void loneParaEndOnWrappedLine_movesToLineAbove();
    void characterAndParaEndOnly_resetsDocument();
    void firstLineOfLastFile_removesFile();
    void emptyParagraphOpeningLastFile_removesFile();
    void lineRemoval_shrinksCanvasFromTenLines();

    // the whole way back
    void eraseEverything_returnsToFreshDocument();
    void delectLetter_withoutRange_erasesSixteenPixels();
};

void TestBottomBack::initTestCase()
{
    const GlyphFace &face = loadGlyphFace();
    QVERIFY2(face.ok(), qPrintable(face.error));
}

void TestBottomBack::ordinaryElement_blackedOutAtItsWidth_data()
{
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("width");
    // Font index to cell width: font 2 is 16 pixels, font 1 is 32 and font 5 is 48; "WM" minus "M"
    // leaves the "W" cell at 0 and a blacked cell at width..2*width.
    QTest::newRow("16 pixels") << 2 << 16;
    QTest::newRow("32 pixels") << 1 << 32;
    QTest::newRow("48 pixels") << 5 << 48;
}

void TestBottomBack::ordinaryElement_blackedOutAtItsWidth()
{
    QFETCH(int, font);
    QFETCH(int, width);
    EditingHarness h;
    h.build.font(font).type("WM").backspace();
    QCOMPARE(h.build.failure(), QString());
    // LastIndex 1 counts the line start at 0 and "W" at 1, matching the leading "\n" in MsgText.
    QCOMPARE(h.doc.LastIndex, 1);
    QCOMPARE(h.doc.MsgText, QByteArray("\nW"));
    QCOMPARE(h.doc.CurX, width);
    QCOMPARE(h.doc.Cur.left, width);
    QVERIFY(blackRect(h.doc.picPrint, width, 0, width, LineHeight));
    QVERIFY(!blackRect(h.doc.picPrint, 0, 0, width, LineHeight));
}

void TestBottomBack::ordinaryElement_listsTakeAttributesOfNewLast()
{
    EditingHarness h;
    // "b" in font 3 and colour 5 is erased, so the current font and colour fall back to those of
    // "a" (0 and 12), not to the last ones chosen.
    h.build.font(0).color(12).type("a").font(3).color(5).type("b").backspace();
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(h.doc.fontIndex, 0);
    QCOMPARE(h.doc.colorIndex, 12);
}

void TestBottomBack::wideElement_blackedOutOverWholeWidth_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("param");
    QTest::addColumn<int>("width");
    // The tag row's 80 pixels must equal TagWidth, because solidWideElement draws tags at that
    // width.
    QTest::newRow("80-pixel tag") << int(CodeMethod) << 3 << 80;
    QTest::newRow("320-pixel user graphic") << int(CodeUserBitMap) << 1 << 320;
}

void TestBottomBack::wideElement_blackedOutOverWholeWidth()
{
    QFETCH(int, code);
    QFETCH(int, param);
    QFETCH(int, width);
    EditingHarness h;
    // "ab" in the default font ends at x 32 (two 16-pixel cells), where the wide element starts
    // and where the caret must return; LastIndex 2 is the line start plus two characters.
    h.build.type("ab");
    appendWideElement(h, code, param, width);
    QCOMPARE(h.oracles(solidWideElement), QString());
    // The key goes straight to the editor, so the oracles are compared before and after without
    // the builder's checks.
    h.editor.KeyDown(VkBack, 0);
    QCOMPARE(h.oracles(solidWideElement), QString());
    QCOMPARE(h.doc.LastIndex, 2);
    QCOMPARE(h.doc.CurX, 32);
    QVERIFY(blackRect(h.doc.picPrint, 32, 0, width, LineHeight));
}

void TestBottomBack::lastCharacter_resetsDocumentAndRerunsStartup()
{
    EditingHarness h;
    int startups = 0;
    // Startup is replaced by a counter that also sets TimeFormat to 14, so the 14 read afterwards
    // proves it ran, since the test set 25 first.
    h.editor.FormLoad = [&] {
        ++startups;
        h.doc.TimeFormat = 14;
        h.doc.Begin();
        h.doc.ComboEventsOn = true;
    };
    h.doc.TimeFormat = 25;
    h.build.font(5).color(9).type("Q").backspace();
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(startups, 1);
    QCOMPARE(h.doc.LastIndex, 0);
    QCOMPARE(h.doc.TimeFormat, 14);
    // Reset as at start-up, but the emptying is a change: Exit still asks.
    QVERIFY(h.doc.SwallowEnter);
    QVERIFY(!h.doc.Saved && h.doc.saveControls.fileSave);
    QVERIFY(!h.doc.lblFile[0].visible);
    // Font 2 and colour 1 are the startup values, not the 5 and 9 chosen before typing "Q"; the
    // 48-pixel black box is the width of "Q" in font 5.
    QCOMPARE(h.doc.fontIndex, 2);
    QCOMPARE(h.doc.colorIndex, 1);
    QVERIFY(blackRect(h.doc.picPrint, 0, 0, 48, LineHeight));
    // Enter is swallowed again.
    h.build.enter();
    QCOMPARE(h.doc.LastIndex, 0);
}

void TestBottomBack::emptyLineThenCharacterBeforeArrow()
{
    EditingHarness h;
    h.build.type("abc\r");
    QCOMPARE(h.doc.ParaCount, 2);
    h.build.backspace();  // case B: the empty line goes
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(h.doc.MsgText, QByteArray("\nabc\r"));
    QCOMPARE(h.doc.LineCount, 1);
    QCOMPARE(h.doc.ParaCount, 1);
    // 48 is three 16-pixel characters; the caret stops in front of the arrow, not after it.
    QCOMPARE(h.doc.CurX, 48);  // before the arrow
    QCOMPARE(h.doc.CurY, 0);
    QVERIFY(arrowAt(h.doc.picPrint, 48, 0));

    // Erasing "c" shifts the paragraph end to index 3 with PosX 32 and SeqNo 3, and the old arrow
    // cell 48..64 goes black.
    h.build.backspace();  // case E: "c" goes, the arrow moves left
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(h.doc.MsgText, QByteArray("\nab\r"));
    const ElementInfo &pe = h.doc.Elements[3];
    QVERIFY(pe.isParaEnd());
    QCOMPARE(pe.PosX, 32);
    QCOMPARE(pe.SeqNo, 3);
    QCOMPARE(h.doc.CurX, 32);
    QVERIFY(arrowAt(h.doc.picPrint, 32, 0));
    QVERIFY(blackRect(h.doc.picPrint, 48, 0, 16, LineHeight));
}

void TestBottomBack::emptyParagraphAfterParagraphEnd_goes()
{
    EditingHarness h;
    // Three paragraphs: B drops the empty line after the last Enter, C drops the empty paragraph
    // after "a"'s paragraph end, leaving only "\na\r".
    h.build.type("a\r\r");
    QCOMPARE(h.doc.ParaCount, 3);
    h.build.backspace(2);  // B, then C
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(h.doc.MsgText, QByteArray("\na\r"));
    QCOMPARE(h.doc.LineCount, 1);
    QCOMPARE(h.doc.ParaCount, 1);
    QCOMPARE(h.doc.CurX, 16);
    QCOMPARE(h.doc.CurY, 0);
    QVERIFY(blackRect(h.doc.picPrint, 0, 28, 32, LineHeight));
}

void TestBottomBack::loneParaEndOnWrappedLine_movesToLineAbove()
{
    EditingHarness h;
    h.build.repeat('k', 36).enter();  // line 2 holds one character and the arrow
    h.build.backspace(2);              // B, then E: the arrow alone on line 2
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(h.doc.Elements[h.doc.LastIndex].PosX, 0);
    QCOMPARE(h.doc.Elements[h.doc.LastIndex].PosY, 28);
    h.doc.colorIndex = 7;
    // D sends the lone arrow up to x 560 behind the 35 "k"s; LastIndex 36 is the line start plus
    // 35 characters, and the colour set to 7 is replaced by 1.
    h.build.backspace();              // D
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(h.doc.LineCount, 1);
    QCOMPARE(h.doc.LastIndex, 36);
    const ElementInfo &pe = h.doc.Elements[36];
    QVERIFY(pe.isParaEnd());
    QCOMPARE(pe.PosX, 560);
    QCOMPARE(pe.PosY, 0);
    QCOMPARE(pe.ParaNo, 1);
    QVERIFY(arrowAt(h.doc.picPrint, 560, 0));
    QVERIFY(blackRect(h.doc.picPrint, 0, 28, 16, LineHeight));
    QCOMPARE(h.doc.CurX, 560);
    QCOMPARE(h.doc.colorIndex, 1);
}

void TestBottomBack::characterAndParaEndOnly_resetsDocument()
{
    EditingHarness h;
    int startups = 0;
    h.editor.FormLoad = [&] { ++startups; h.doc.Begin(); };
    // After B only "a" and its arrow remain, so case E empties the document and startup runs once;
    // 40 by two lines must be black.
    h.build.type("a\r").backspace(2);  // B, then E on "a" and its arrow
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(startups, 1);
    QCOMPARE(h.doc.LastIndex, 0);
    QVERIFY(blackRect(h.doc.picPrint, 0, 0, 40, 2 * LineHeight));
}

void TestBottomBack::firstLineOfLastFile_removesFile()
{
    EditingHarness h;
    h.build.type("ab\r");
    // A second message file is begun; its label is highlighted and label 0 is not, until the
    // Backspace removes the file.
    h.startFileByHand();
    QVERIFY(!h.doc.lblFile[0].highlighted);
    QCOMPARE(h.oracles(), QString());
    h.build.backspace();
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(h.doc.FileCount, 1);
    QCOMPARE(h.doc.ParaCount, 1);
    QCOMPARE(h.doc.LineCount, 1);
    QVERIFY(!h.doc.lblFile[1].visible);
    QVERIFY(h.doc.lblFile[0].highlighted);
    // 32 is after "ab"; the caret stands before file 1's arrow.
    QCOMPARE(h.doc.CurX, 32);  // before the arrow that ends file 1
    QCOMPARE(h.doc.CurY, 0);
}

void TestBottomBack::emptyParagraphOpeningLastFile_removesFile()
{
    EditingHarness h;
    h.build.type("a\r");
    h.startFileByHand();
    h.build.type("b\r");
    h.startFileByHand();
    // Each file begins with "\n" in MsgText; file 3 holds only an empty paragraph plus the line
    // Enter made.
    h.build.enter();  // file 3: an empty paragraph and a new line
    QCOMPARE(h.doc.FileCount, 3);
    h.build.backspace(2);  // B, then C on the first line of file 3
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(h.doc.FileCount, 2);
    QVERIFY(!h.doc.lblFile[2].visible);
    QVERIFY(h.doc.lblFile[1].highlighted);
    QVERIFY(!h.doc.lblFile[0].highlighted);  // no other label is touched
    QCOMPARE(h.doc.MsgText, QByteArray("\na\r\nb\r"));
    QCOMPARE(h.doc.CurX, 16);
    QCOMPARE(h.doc.CurY, 28);
}

void TestBottomBack::lineRemoval_shrinksCanvasFromTenLines()
{
    EditingHarness h;
    h.build.type("a");
    for (int i = 0; i < 10; ++i)
        h.build.enter();
    QCOMPARE(h.doc.LineCount, 11);
    // From eleven lines to ten the canvas drops by 28 pixels, 338 to 310, and scrolling resets to
    // 0 with the canvas top at 10; at nine lines the height stays 310.
    QCOMPARE(h.doc.canvasHeight(), 338);
    h.build.backspace();  // B: 10 lines remain
    QCOMPARE(h.doc.LineCount, 10);
    QCOMPARE(h.doc.canvasHeight(), 310);
    QCOMPARE(h.doc.scroll.maximum, 0);
    QCOMPARE(h.doc.scroll.value, 0);
    QCOMPARE(h.doc.scroll.canvasTop, 10);
    h.build.backspace();  // C: 9 lines remain, no shrinking
    QCOMPARE(h.doc.LineCount, 9);
    QCOMPARE(h.doc.canvasHeight(), 310);
    QCOMPARE(h.build.failure(), QString());
}

void TestBottomBack::eraseEverything_returnsToFreshDocument()
{
    EditingHarness h;
    int startups = 0;
    h.editor.FormLoad = [&] { ++startups; h.doc.Begin(); };
    // Mixed fonts, colours, empty paragraphs and a wrapped line of 36 "m"s give every Backspace
    // case something to erase.
    h.build.font(1).color(3).type("Wide ").font(5).type("XL").font(2).color(9).repeat('z', 30);
    h.build.type("\r\r").font(6).color(14).type("tail").type("\r");
    h.build.repeat('m', 36).enter();
    QCOMPARE(h.build.failure(), QString());
    // The guard caps the loop at 500 Backspaces, so a document that never empties fails instead of
    // hanging.
    int guard = 0;
    while (h.doc.LastIndex > 0 && guard++ < 500)
        h.build.backspace();
    QCOMPARE(h.build.failure(), QString());
    // Startup runs only once, for the last element; the empty canvas is 282 high and entirely
    // black.
    QCOMPARE(startups, 1);
    QCOMPARE(h.doc.LastIndex, 0);
    QCOMPARE(h.doc.canvasHeight(), 282);
    QVERIFY(blackRect(h.doc.picPrint, 0, 0, h.doc.picPrint.width(), h.doc.picPrint.height()));
    // One more Backspace on the empty document only hides label 0.
    h.doc.lblFile[0].visible = true;
    h.build.backspace();
    QVERIFY(!h.doc.lblFile[0].visible);
    QCOMPARE(startups, 1);
}

void TestBottomBack::delectLetter_withoutRange_erasesSixteenPixels()
{
    EditingHarness h;
    // On a white canvas, with SaveX (90) left of CurX (100), only the 16 by 28 cell at the caret
    // is blacked; the pixels at x 99, x 116 and y 56 stay white.
    h.doc.picPrint.fill(Qt::white);
    h.doc.CurX = 100;
    h.doc.CurY = 28;
    h.doc.SaveX = 90;
    h.editor.DelectLetter();
    QVERIFY(blackRect(h.doc.picPrint, 100, 28, 16, 28));
    QCOMPARE(h.doc.picPrint.pixel(116, 28) & 0xFFFFFF, 0xFFFFFFu);
    QCOMPARE(h.doc.picPrint.pixel(99, 28) & 0xFFFFFF, 0xFFFFFFu);
    QCOMPARE(h.doc.picPrint.pixel(100, 56) & 0xFFFFFF, 0xFFFFFFu);
    QCOMPARE(h.editor.picBlack.width(), 16);
}

TAVOLIN_TEST_MAIN(TestBottomBack)
#include "tst_bottom_back.moc"

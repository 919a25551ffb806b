// Enter at the document end, at the start of a line and at the end of a full
// line: records, text, counters, labels, canvas and the beep.
#include "editing/editing_harness.h"
#include "editing/return_mark.h"
#include "platform/glyph_face.h"
#include "support/test_main.h"

using namespace tavolin;
using namespace tavolin::test;

// Each slot builds a small document through the harness, presses Enter with the caret at the
// document end, at x 0 or at x 560, and then checks the records, the message text, the counters,
// the labels, the canvas and the beeps; every expected value assumes 28-pixel lines, 16-pixel
// glyph cells and a full line that ends at x 560.
class TestHardReturns : public QObject {
    Q_OBJECT
private slots:
    // A failed verification in initTestCase makes Qt Test skip every later slot, so a missing
    // glyph face stops the run with its error text instead of producing canvas mismatches further
    // on.
    void initTestCase();

    // The mark must be 16 by 28 and may use only black, white and olive. Its drawn rows must run
    // from 10 to 22, and each column must end in olive.
    void returnMark_sizeAndColours();

    // at the document end
    void enterOnEmptyDocument_appendsParaEndAndLineStart();
    void enterAfterText_closesParagraph();
    void enterAfterFullLine_putsArrowAt560();
    void enterFromTenthLine_growsCanvasAndScrolls();

    // at x 0
    void enterAtLineStart_insertsEmptyParagraph();
    void enterAtLineStart_movesArrowAt560WithItsLine();
    void enterAtDocumentStart_changesNothingButMarks();
    void enterAtFirstLineOfLaterFile_movesOnlyLaterLabels();
    void enterAtLineStartDeepInDocument_growsAndScrolls();
    void enterAtContinuationLine_closesParagraphAbove();

    // at x 560
    void enterAtFullLineEnd_splitsParagraph();
    void enterAtFullLineEndingWithParaEnd_onlyMovesCaret();
    void enterAtFullLineEndBeforeDocumentEnd_appendsLineStart();
};

void TestHardReturns::initTestCase()
{
    const GlyphFace &face = loadGlyphFace();
    QVERIFY2(face.ok(), qPrintable(face.error));
}

void TestHardReturns::returnMark_sizeAndColours()
{
    const QImage mark = ReturnMark();
    QCOMPARE(mark.size(), QSize(16, 28));
    // top starts one past the last row and bottom one before the first, so the first drawn pixel
    // sets both; a mark with no drawn pixel leaves top at 28 and fails the comparison below.
    int white = 0, olive = 0, top = 28, bottom = -1;
    for (int y = 0; y < 28; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Masking off the alpha byte treats any pixel whose colour part is zero as background,
            // whatever its alpha.
            const QRgb p = mark.pixel(x, y) & 0xFFFFFF;
            if (p == 0)
                continue;
            QVERIFY2(p == 0xFFFFFF || p == 0x808000, qPrintable(QString::number(p, 16)));
            (p == 0xFFFFFF ? white : olive) += 1;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // These are only lower bounds, so the arrow's exact pixel count can change without failing the
    // test.
    QVERIFY(white > 20);
    QVERIFY(olive > 5);
    QCOMPARE(top, 10);
    QCOMPARE(bottom, 22);
    // The shadow lies under the arrow: the lowest drawn pixel of each column is olive.
    for (int x = 0; x < 16; ++x) {
        for (int y = 27; y >= 0; --y) {
            const QRgb p = mark.pixel(x, y) & 0xFFFFFF;
            if (p != 0) {
                QCOMPARE(p, QRgb(0x808000));
                break;
            }
        }
    }
}

void TestHardReturns::enterOnEmptyDocument_appendsParaEndAndLineStart()
{
    EditingHarness h;
    h.doc.SwallowEnter = false;  // as after opening a document
    h.build.enter();
    QCOMPARE(h.build.failure(), QString());
    // One text byte per record: a line start writes "\n" and a paragraph end writes "\r", so three
    // bytes match LastIndex 2.
    QCOMPARE(h.doc.LastIndex, 2);
    QCOMPARE(h.doc.MsgText, QByteArray("\n\r\n"));
    const ElementInfo &pe = h.doc.Elements[1];
    // These are the exact stored code and padded kind bytes of a paragraph end record.
    QCOMPARE(pe.Code.bytes(), QByteArray("13"));
    QCOMPARE(pe.Kind.bytes(), QByteArray("2  "));
    QCOMPARE(pe.PosX, 0);
    QCOMPARE(pe.PosY, 0);
    QCOMPARE(pe.ParaNo, 1);
    const ElementInfo &ls = h.doc.Elements[2];
    QVERIFY(ls.isLineStart());
    QCOMPARE(ls.PosY, 28);
    QCOMPARE(ls.LineNo, 2);
    QCOMPARE(ls.ParaNo, 2);
    QCOMPARE(h.doc.LineCount, 2);
    QCOMPARE(h.doc.ParaCount, 2);
    QCOMPARE(h.doc.CurX, 0);
    QCOMPARE(h.doc.CurY, 28);
    QCOMPARE(h.doc.Cur.top, 28);
    QCOMPARE(h.beeper.beeps, 1);
    QVERIFY(arrowAt(h.doc.picPrint, 0, 0));
    QVERIFY(!h.doc.Saved);
    QVERIFY(h.doc.saveControls.saveButton && h.doc.saveControls.fileSaveAs);
    // The dispatcher's marking does not show label 0.
    QVERIFY(!h.doc.lblFile[0].visible);
}

void TestHardReturns::enterAfterText_closesParagraph()
{
    EditingHarness h;
    // The colour chosen before Enter goes to the paragraph end record, which is checked below for
    // colour 6.
    h.build.type("ab").color(6).enter().type("c");
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(h.doc.MsgText, QByteArray("\nab\r\nc"));
    const ElementInfo &pe = h.doc.Elements[3];
    QVERIFY(pe.isParaEnd());
    // The cells "a" and "b" are 16 pixels each, so the paragraph end after them stands at x 32.
    QCOMPARE(pe.PosX, 32);
    QCOMPARE(pe.ColorIndex, 6);
    QCOMPARE(h.doc.Elements[5].ParaNo, 2);
    QCOMPARE(h.doc.Elements[5].LineNo, 2);
    QCOMPARE(h.beeper.beeps, 1);
    QVERIFY(arrowAt(h.doc.picPrint, 32, 0));
    QVERIFY(h.doc.lblFile[0].visible);
    // A label's top is the top of its file's first line plus 6.
    QCOMPARE(h.doc.lblFile[0].top, 6);
}

void TestHardReturns::enterAfterFullLine_putsArrowAt560()
{
    EditingHarness h;
    h.build.repeat('w', 35).enter();
    QCOMPARE(h.build.failure(), QString());
    const ElementInfo &pe = h.doc.Elements[36];
    QVERIFY(pe.isParaEnd());
    QCOMPARE(pe.PosX, 560);
    QCOMPARE(pe.LineNo, 1);
    QVERIFY(arrowAt(h.doc.picPrint, 560, 0));
    QCOMPARE(h.doc.CurY, 28);
}

void TestHardReturns::enterFromTenthLine_growsCanvasAndScrolls()
{
    EditingHarness h;
    h.build.type("a");
    for (int i = 0; i < 8; ++i)
        h.build.enter();
    QCOMPARE(h.doc.LineCount, 9);
    // The canvas height is 28 per line plus 30: 9 lines give 282, 10 give 310 and 11 give 338.
    QCOMPARE(h.doc.canvasHeight(), 282);
    h.build.enter();  // the tenth line
    QCOMPARE(h.doc.LineCount, 10);
    QCOMPARE(h.doc.canvasHeight(), 310);
    // Ten lines fit the view, so the scroll bar keeps maximum 0 until an eleventh line exists.
    QCOMPARE(h.doc.scroll.maximum, 0);
    QCOMPARE(h.doc.scroll.value, 0);
    h.build.enter();
    QCOMPARE(h.doc.canvasHeight(), 338);
    QCOMPARE(h.doc.scroll.maximum, 1);
    QCOMPARE(h.doc.scroll.value, 1);
    // The canvas top is 10 minus 28 per scroll step, so value 1 puts it at -18.
    QCOMPARE(h.doc.scroll.canvasTop, 10 - 28);
    // Ten Enters at the document end (8 in the loop plus 2 here) give ten beeps.
    QCOMPARE(h.beeper.beeps, 10);
    QCOMPARE(h.build.failure(), QString());
}

void TestHardReturns::enterAtLineStart_insertsEmptyParagraph()
{
    EditingHarness h;
    // In the builder's text "\r" acts as Enter, so the two "\r" characters are the two beeping
    // Enters at the end.
    h.build.type("ab\rcd\ref");
    // (0, 28) is the line start of "cd", so the new paragraph goes in front of it.
    h.caretAt(0, 28);
    h.build.enter();
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(h.doc.MsgText, QByteArray("\nab\r\n\r\ncd\r\nef"));
    QCOMPARE(h.doc.LineCount, 4);
    QCOMPARE(h.doc.ParaCount, 4);
    // The empty line is paragraph 2 on line 2; "cd" moved to line 3 as paragraph 3.
    const ElementInfo &ls = h.doc.Elements[4];
    const ElementInfo &pe = h.doc.Elements[5];
    QVERIFY(ls.isLineStart() && pe.isParaEnd());
    QCOMPARE(ls.PosY, 28);
    QCOMPARE(pe.PosY, 28);
    QCOMPARE(pe.PosX, 0);
    QCOMPARE(pe.ParaNo, 2);
    // A glyph code is stored padded, hence "c ".
    QCOMPARE(h.doc.Elements[7].Code.bytes(), QByteArray("c "));
    QCOMPARE(h.doc.Elements[7].PosY, 56);
    QCOMPARE(h.doc.Elements[7].ParaNo, 3);
    QCOMPARE(h.doc.CurX, 0);
    QCOMPARE(h.doc.CurY, 56);
    QVERIFY(arrowAt(h.doc.picPrint, 0, 28));
    QCOMPARE(h.beeper.beeps, 2);  // only the two Enters at the end beep
}

void TestHardReturns::enterAtLineStart_movesArrowAt560WithItsLine()
{
    EditingHarness h;
    h.build.type("a\r").repeat('k', 35).type("\rb");
    QVERIFY(arrowAt(h.doc.picPrint, 560, 28));
    h.caretAt(0, 28);
    h.build.enter();
    QCOMPARE(h.build.failure(), QString());
    QVERIFY(arrowAt(h.doc.picPrint, 560, 56));
    QVERIFY(arrowAt(h.doc.picPrint, 0, 28));
    for (int x = 16; x < h.doc.picPrint.width(); ++x)
        QCOMPARE(h.doc.picPrint.pixel(x, 28 + 17) & 0xFFFFFF, 0u);
}

void TestHardReturns::enterAtDocumentStart_changesNothingButMarks()
{
    EditingHarness h;
    h.build.type("ab");
    h.doc.Saved = true;
    // Clearing the controls first proves that Enter itself turns fileSave on.
    h.doc.saveControls = SaveControls{};
    h.caretAt(0, 0);
    const QVector<ElementInfo> before = h.doc.Elements;
    h.build.enter();
    QCOMPARE(h.build.failure(), QString());
    // At (0, 0) the caret stands before every record, so Enter changes no record and no caret
    // position. It still marks the document unsaved.
    QCOMPARE(h.doc.Elements, before);
    QCOMPARE(h.doc.CurX, 0);
    QCOMPARE(h.doc.CurY, 0);
    QVERIFY(!h.doc.Saved);
    QVERIFY(h.doc.saveControls.fileSave);
}

void TestHardReturns::enterAtFirstLineOfLaterFile_movesOnlyLaterLabels()
{
    EditingHarness h;
    h.build.type("a\r");
    // startFileByHand opens a new file from the current line; labels 1 and 2 then sit at line tops
    // 28 and 84, plus 6.
    h.startFileByHand();  // file 2 from line 2
    h.build.type("b\rc\r");
    h.startFileByHand();  // file 3 from line 4
    h.build.type("d");
    QCOMPARE(h.oracles(), QString());
    QCOMPARE(h.doc.lblFile[1].top, 28 + 6);
    QCOMPARE(h.doc.lblFile[2].top, 84 + 6);

    h.caretAt(0, 28);  // first line of file 2
    h.build.enter();
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(h.doc.lblFile[0].top, 6);
    QCOMPARE(h.doc.lblFile[1].top, 28 + 6);
    // The empty line stays in file 2, so file 2's label keeps its place and only file 3's label
    // moves one line down, from 84 to 112.
    QCOMPARE(h.doc.lblFile[2].top, 112 + 6);
    // The empty line belongs to file 2.
    QCOMPARE(h.doc.Elements[4].FileNo, 2);
    QCOMPARE(h.doc.Elements[5].FileNo, 2);

    h.caretAt(0, 84);  // "c", second line of file 2 after the move
    h.build.enter();
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(h.doc.lblFile[1].top, 28 + 6);
    QCOMPARE(h.doc.lblFile[2].top, 140 + 6);
    // Four lines before plus the two inserted empty paragraphs make six.
    QCOMPARE(h.doc.LineCount, 6);
}

void TestHardReturns::enterAtLineStartDeepInDocument_growsAndScrolls()
{
    EditingHarness h;
    h.build.type("a");
    for (int i = 0; i < 10; ++i)
        h.build.type("\rb");
    QCOMPARE(h.doc.LineCount, 11);
    // 11 lines give 11 × 28 + 30 = 338, one scroll step beyond the ten lines shown.
    QCOMPARE(h.doc.canvasHeight(), 338);
    h.caretAt(0, 9 * 28);  // tenth line
    h.build.enter();
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(h.doc.LineCount, 12);
    QCOMPARE(h.doc.canvasHeight(), 366);
    QCOMPARE(h.doc.scroll.maximum, 2);
    QCOMPARE(h.doc.scroll.value, 1);  // the caret's new line is the last one shown
    QCOMPARE(h.doc.CurY, 10 * 28);
}

void TestHardReturns::enterAtContinuationLine_closesParagraphAbove()
{
    EditingHarness h;
    h.build.repeat('k', 40);  // line 1 full, line 2 continues the paragraph
    h.caretAt(0, 28);
    h.build.enter();
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(h.doc.LineCount, 2);
    QCOMPARE(h.doc.ParaCount, 2);
    const ElementInfo &pe = h.doc.Elements[36];
    QVERIFY(pe.isParaEnd());
    QCOMPARE(pe.PosX, 560);
    QCOMPARE(pe.PosY, 0);
    QCOMPARE(pe.ParaNo, 1);
    QCOMPARE(h.doc.Elements[37].ParaNo, 2);
    QCOMPARE(h.doc.Elements[h.doc.LastIndex].ParaNo, 2);
    QVERIFY(arrowAt(h.doc.picPrint, 560, 0));
    QCOMPARE(h.doc.CurX, 0);
    QCOMPARE(h.doc.CurY, 28);
    QCOMPARE(h.beeper.beeps, 0);
}

void TestHardReturns::enterAtFullLineEnd_splitsParagraph()
{
    EditingHarness h;
    h.build.repeat('k', 40);
    h.caretAt(560, 0);
    h.build.enter();
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(h.doc.LastIndex, 42);
    QCOMPARE(h.doc.LineCount, 2);
    QCOMPARE(h.doc.ParaCount, 2);
    QCOMPARE(h.doc.MsgText.at(36), '\r');
    QCOMPARE(h.doc.Elements[36].PosX, 560);
    QCOMPARE(h.doc.Elements[37].PosY, 28);
    QCOMPARE(h.doc.Elements[38].PosX, 16);  // nothing moved
    QVERIFY(arrowAt(h.doc.picPrint, 560, 0));
    QCOMPARE(h.doc.CurX, 0);
    QCOMPARE(h.doc.CurY, 28);
    QCOMPARE(h.beeper.beeps, 0);
}

void TestHardReturns::enterAtFullLineEndingWithParaEnd_onlyMovesCaret()
{
    EditingHarness h;
    h.build.repeat('k', 35).enter().type("xyz");
    h.caretAt(560, 0);
    const QVector<ElementInfo> before = h.doc.Elements;
    const int beeps = h.beeper.beeps;
    h.build.enter();
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(h.doc.Elements, before);
    QCOMPARE(h.doc.CurX, 0);
    QCOMPARE(h.doc.CurY, 28);
    QCOMPARE(h.beeper.beeps, beeps);
}

void TestHardReturns::enterAtFullLineEndBeforeDocumentEnd_appendsLineStart()
{
    EditingHarness h;
    // A full line closed by a paragraph end that ends the document.
    h.build.repeat('k', 35).enter().backspace();
    QCOMPARE(h.doc.LastIndex, 36);
    QVERIFY(h.doc.atDocumentEnd());
    QCOMPARE(h.doc.CurX, 560);
    h.build.enter();
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(h.doc.LastIndex, 37);
    QVERIFY(h.doc.Elements[37].isLineStart());
    // The appended line start opens paragraph 2; it does not belong to the paragraph that was
    // closed.
    QCOMPARE(h.doc.Elements[37].ParaNo, 2);
    QCOMPARE(h.doc.LineCount, 2);
    QCOMPARE(h.doc.CurX, 0);
    QCOMPARE(h.doc.CurY, 28);
    // Two beeps: the first Enter and this one, both at the document end.
    QCOMPARE(h.beeper.beeps, 2);
}

TAVOLIN_TEST_MAIN(TestHardReturns)
#include "tst_hard_returns.moc"

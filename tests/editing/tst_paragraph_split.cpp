// Enter inside a line: records of the split and its re-laid tail, later
// paragraphs, labels, counters, scrolling and canvas pixels.
#include "editing/new_message_file.h"
#include "editing/paragraph_split.h"
#include "support/check_document.h"
#include "support/test_main.h"

#include "cell_fixture.h"

using namespace tavolin;
using namespace tavolin::test;

class TestParagraphSplit : public QObject {
    Q_OBJECT
private slots:
    void splitExample_tailFillsTheNextLine();
    void splitBeforeParagraphEnd_gainsLine();
    void everyCaretPosition_keepsDocumentAndCanvas();
    void tailEndingAt560_sendsParagraphEndToOwnLine();
    void tailOnEarlierBrokenLines_losesLine();
    void tailOnOverfullLines_gainsTwoLines();
    void caretLineArrowAt560_isBlanked();
    void splitAtTenthLine_growsCanvasAndScrolls();
    void splitWithoutNewLine_leavesCanvasAndScroll();
    void newLineStarts_takeAttributesOfBreakingElement();

private:
    QImage mark = cellReturnMark();
    CountingBeeper beeper;

    // File 1: paragraph 1 of 38 glyphs (35 on line 1, 3 and the arrow on
    // line 2), paragraph 2 a full line with its arrow at 560, paragraph 3
    // "xy"; file 2: "z".
    Document exampleDocument()
    {
        Document d;
        typeText(d, QByteArray("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKL"));
        enterAtEnd(d, mark);
        typeText(d, QByteArray(35, 'm'));
        enterAtEnd(d, mark);
        typeText(d, "xy");
        CtrlBottomReturn(d, mark, beeper);
        typeText(d, "z");
        return d;
    }
};

void TestParagraphSplit::splitExample_tailFillsTheNextLine()
{
    Document d = exampleDocument();
    QCOMPARE(checkDocument(d), QString());
    const QVector<ElementInfo> before = d.Elements;
    const int lines = d.LineCount, paras = d.ParaCount, height = d.canvasHeight();
    const int label1 = d.lblFile[1].top;
    d.CurX = 80;
    d.CurY = 0;
    MiddleReturn(d, mark);

    QCOMPARE(checkDocument(d), QString());
    QCOMPARE(canvasMismatch(d, mark), QString());
    const auto &E = d.Elements;
    // Line 1: five glyphs and the new paragraph end at 80.
    QCOMPARE(E[5].Code.trimmed(), QByteArray("e"));
    QVERIFY(E[6].isParaEnd());
    QCOMPARE(E[6].PosX, 80);
    QCOMPARE(E[6].LineNo, 1);
    QCOMPARE(E[6].ParaNo, 1);
    // Line 2: the other 33 glyphs from x 0 to 528 and the old paragraph end at 528.
    QVERIFY(E[7].isLineStart());
    QCOMPARE(E[7].ParaNo, 2);
    QCOMPARE(E[8].Code.trimmed(), QByteArray("f"));
    QCOMPARE(E[8].PosX, 16);
    QCOMPARE(E[40].Code.trimmed(), QByteArray("L"));
    QCOMPARE(E[40].PosX, 528);
    QCOMPARE(E[40].LineNo, 2);
    QVERIFY(E[41].isParaEnd());
    QCOMPARE(E[41].PosX, 528);
    QCOMPARE(E[41].ParaNo, 2);
    // No line added: later paragraphs keep lines and places, one paragraph number on.
    QCOMPARE(d.LastIndex, before.size());
    for (int i = 42; i <= d.LastIndex; ++i) {
        ElementInfo expected = before[i - 1];
        expected.SeqNo = i;
        expected.ParaNo += 1;
        QCOMPARE(E[i], expected);
    }
    QCOMPARE(d.LineCount, lines);
    QCOMPARE(d.ParaCount, paras + 1);
    QCOMPARE(d.canvasHeight(), height);
    QCOMPARE(d.lblFile[1].top, label1);
    QCOMPARE(d.CurX, 0);
    QCOMPARE(d.CurY, 28);
    QCOMPARE(d.Cur.top, 28);
    QCOMPARE(d.SaveX, 80);
    QCOMPARE(d.NewElements.size(), 36);
    QCOMPARE(d.MsgText.at(6), '\r');
    QCOMPARE(beeper.count, 1);  // only the Ctrl+Enter of the fixture
}

void TestParagraphSplit::splitBeforeParagraphEnd_gainsLine()
{
    Document d = exampleDocument();
    const QVector<ElementInfo> before = d.Elements;
    const int label1 = d.lblFile[1].top;
    const QImage oldCanvas = d.picPrint.copy();
    d.CurX = 48;  // after "L", in front of the arrow of paragraph 1
    d.CurY = 28;
    MiddleReturn(d, mark);

    QCOMPARE(checkDocument(d), QString());
    QCOMPARE(canvasMismatch(d, mark), QString());
    const auto &E = d.Elements;
    QVERIFY(E[40].isParaEnd());
    QCOMPARE(E[40].PosX, 48);
    QVERIFY(E[41].isLineStart());
    QCOMPARE(E[41].LineNo, 3);
    QVERIFY(E[42].isParaEnd());
    QCOMPARE(E[42].PosX, 0);
    QCOMPARE(E[42].PosY, 56);
    QCOMPARE(E[42].ParaNo, 2);
    QCOMPARE(d.LineCount, 6);
    QCOMPARE(d.lblFile[1].top, label1 + 28);
    QCOMPARE(d.CurY, 56);
    // Lines 3 to 5 moved down one line intact, the arrow at 560 with them.
    QCOMPARE(firstPixelDifference(d.picPrint.copy(0, 84, 633, 84), oldCanvas.copy(0, 56, 633, 84)), QString());
    for (int i = 43; i <= d.LastIndex; ++i) {
        QCOMPARE(E[i].LineNo, before[i - 2].LineNo + 1);
        QCOMPARE(E[i].PosX, before[i - 2].PosX);
    }
}

// Every split point of a document with several paragraphs and files keeps
// every invariant, the canvas, and the order of the typed text.
void TestParagraphSplit::everyCaretPosition_keepsDocumentAndCanvas()
{
    const Document base = exampleDocument();
    for (int i = 1; i <= base.LastIndex; ++i) {
        const ElementInfo &e = base.Elements[i];
        if (e.PosX == 0 || e.PosX == LineWidth || i == base.LastIndex || base.caretElement() == i)
            continue;
        Document d = base;
        caretAfter(d, i);
        if (d.caretElement() != i || d.atDocumentEnd())
            continue;
        MiddleReturn(d, mark);
        QVERIFY2(checkDocument(d).isEmpty(), qPrintable(QStringLiteral("split after %1: %2").arg(i).arg(checkDocument(d))));
        QVERIFY2(canvasMismatch(d, mark).isEmpty(), qPrintable(QStringLiteral("split after %1: %2").arg(i).arg(canvasMismatch(d, mark))));
        QCOMPARE(typedText(d), typedText(base));
        QCOMPARE(d.ParaCount, base.ParaCount + 1);
    }
}

void TestParagraphSplit::tailEndingAt560_sendsParagraphEndToOwnLine()
{
    Document d;
    typeText(d, QByteArray(35, 'a') + "bc");
    enterAtEnd(d, mark);
    d.CurX = 32;
    d.CurY = 0;
    MiddleReturn(d, mark);
    QCOMPARE(checkDocument(d), QString());
    QCOMPARE(canvasMismatch(d, mark), QString());
    // 33 + 2 glyphs fill line 2 to 560; the arrow goes to x 0 of line 3.
    const ElementInfo &pe = d.Elements[d.LastIndex - 1];
    QVERIFY(pe.isParaEnd());
    QCOMPARE(pe.PosX, 0);
    QCOMPARE(pe.LineNo, 3);
    QCOMPARE(d.Elements[d.LastIndex - 3].PosX, 560);
    QCOMPARE(d.LineCount, 4);
}

// A paragraph broken earlier than the 560 rule (lines of 5, 2 and 2 glyphs)
// comes out a line shorter: later text, labels and counters move up.
void TestParagraphSplit::tailOnEarlierBrokenLines_losesLine()
{
    Document d;
    typeText(d, "abcde");
    appendCell(d, 'f', 16, 80);
    typeText(d, "g");
    appendCell(d, 'h', 16, 32);
    typeText(d, "i");
    enterAtEnd(d, mark);
    typeText(d, "later");
    CtrlBottomReturn(d, mark, beeper);
    typeText(d, "z");
    QCOMPARE(d.LineCount, 5);
    QCOMPARE(checkDocument(d), QString());
    d.CurX = 48;
    d.CurY = 0;
    MiddleReturn(d, mark);
    QCOMPARE(checkDocument(d), QString());
    QCOMPARE(canvasMismatch(d, mark), QString());
    QCOMPARE(d.LineCount, 4);
    QCOMPARE(d.Elements[d.LastIndex].PosY, 84);
    QCOMPARE(d.lblFile[1].top, 84 + 6);
    QCOMPARE(typedText(d), QByteArray("abcdefghilaterz"));
}

// Old lines that reach beyond 560 (a 45-pixel field and glyphs up to 573)
// need two more lines when laid out again by the 560 rule.
void TestParagraphSplit::tailOnOverfullLines_gainsTwoLines()
{
    Document d;
    for (int line = 0; line < 2; ++line) {
        appendCell(d, CodeDateSlash, 45);
        typeText(d, QByteArray(33, char('a' + line)));
    }
    enterAtEnd(d, mark);
    QCOMPARE(d.Elements[d.LastIndex - 1].PosX, 573);
    typeText(d, "next");
    CtrlBottomReturn(d, mark, beeper);
    typeText(d, "z");
    for (int i = 0; i < 8; ++i)
        enterAtEnd(d, mark);
    const int lines = d.LineCount;
    const int height = d.canvasHeight();
    d.CurX = 45;
    d.CurY = 0;
    MiddleReturn(d, mark);
    QCOMPARE(checkDocument(d), QString());
    QCOMPARE(canvasMismatch(d, mark), QString());
    QCOMPARE(d.LineCount, lines + 2);
    QCOMPARE(d.lblFile[1].top, 5 * 28 + 6);
    QCOMPARE(d.canvasHeight(), height + 56);
    QVERIFY(d.canvasHeight() >= d.LineCount * 28 + 2);
}

void TestParagraphSplit::caretLineArrowAt560_isBlanked()
{
    Document d;
    typeText(d, QByteArray(35, 'q'));
    enterAtEnd(d, mark);
    typeText(d, "r");
    d.CurX = 80;
    d.CurY = 0;
    MiddleReturn(d, mark);
    QCOMPARE(checkDocument(d), QString());
    QCOMPARE(canvasMismatch(d, mark), QString());
    QCOMPARE(d.Elements[d.LastIndex - 2].PosX, 480);  // the old arrow, now after 30 glyphs
}

void TestParagraphSplit::splitAtTenthLine_growsCanvasAndScrolls()
{
    Document d;
    for (int i = 0; i < 11; ++i) {
        typeText(d, "ab");
        enterAtEnd(d, mark);
    }
    typeText(d, "end");
    QCOMPARE(d.LineCount, 12);
    const int height = d.canvasHeight();
    d.setScrollValue(0);
    d.CurX = 16;
    d.CurY = 28 * 9;  // line 10
    MiddleReturn(d, mark);
    QCOMPARE(checkDocument(d), QString());
    QCOMPARE(canvasMismatch(d, mark), QString());
    QCOMPARE(d.LineCount, 13);
    QCOMPARE(d.canvasHeight(), height + 28);
    QCOMPARE(d.scroll.maximum, 3);
    QCOMPARE(d.scroll.value, 1);  // line 11, the tail's line, is the last of the view
    QCOMPARE(d.scroll.canvasTop, 10 - 28);
}

void TestParagraphSplit::splitWithoutNewLine_leavesCanvasAndScroll()
{
    Document d;
    for (int i = 0; i < 10; ++i) {
        typeText(d, "ab");
        enterAtEnd(d, mark);
    }
    typeText(d, QByteArray(40, 'c'));
    enterAtEnd(d, mark);
    const int height = d.canvasHeight();
    const ScrollState scroll = d.scroll;
    d.CurX = 112;  // 28 + 5 glyphs and the arrow fit on line 12
    d.CurY = 28 * 10;
    MiddleReturn(d, mark);
    QCOMPARE(checkDocument(d), QString());
    QCOMPARE(canvasMismatch(d, mark), QString());
    QCOMPARE(d.canvasHeight(), height);
    QCOMPARE(d.scroll.value, scroll.value);
    QCOMPARE(d.scroll.maximum, scroll.maximum);
}

void TestParagraphSplit::newLineStarts_takeAttributesOfBreakingElement()
{
    Document d;
    typeText(d, QByteArray(34, 'a'));
    d.fontIndex = 4;
    d.colorIndex = 7;
    typeText(d, "bcd");
    enterAtEnd(d, mark);
    d.CurX = 16;
    d.CurY = 0;
    MiddleReturn(d, mark);
    QCOMPARE(checkDocument(d), QString());
    QCOMPARE(canvasMismatch(d, mark), QString());
    // Line 2: 33 'a', "b" and "c" end at 560, so "d" goes to line 3.
    int ls = -1;
    for (int i = d.LastIndex; i > 0; --i)
        if (d.Elements[i].isLineStart() && d.Elements[i].LineNo == 3) {
            ls = i;
            break;
        }
    QVERIFY(ls > 0);
    QCOMPARE(d.Elements[ls].FontIndex, 4);
    QCOMPARE(d.Elements[ls].ColorIndex, 7);
    QCOMPARE(d.Elements[ls + 1].Code.trimmed(), QByteArray("d"));
    // The tail's first line start takes the caret element's attributes.
    QCOMPARE(d.Elements[3].FontIndex, 2);
}

TAVOLIN_TEST_MAIN(TestParagraphSplit)
#include "tst_paragraph_split.moc"

// Ctrl+Enter: a new message file at the end for every way a document ends,
// and inserted after an earlier file with the following files moved down.
#include "editing/new_message_file.h"
#include "support/check_document.h"
#include "support/test_main.h"

#include "cell_fixture.h"

using namespace tavolin;
using namespace tavolin::test;

// Qt Test cases for Ctrl+Enter: CtrlBottomReturn appends a file at the document end and beeps
// once, while CtrlMidReturn inserts an empty file after the caret's file without beeping. Line
// height is 28 pixels and glyphs are 16 wide.
class TestNewMessageFile : public QObject {
    Q_OBJECT
private slots:
    void atEnd_data();
    void atEnd();
    void atEnd_emptyDocument_changesNothing();
    void atEnd_caretInsideLastFile_appendsWithoutSplitting();
    void atEnd_tenthLine_growsCanvasAndScrollsWithoutMargin();
    void inEarlierFile_data();
    void inEarlierFile();
    void inEarlierFile_tenthLine_scrollsNewLineToNinth();

private:
    QImage mark = cellReturnMark();
};

void TestNewMessageFile::atEnd_data()
{
    QTest::addColumn<int>("ending");
    // X of the paragraph end that closes the old last file: 3 glyphs give 48, 35 give 560, and an
    // empty line gives 0.
    QTest::addColumn<int>("expectedParaEndX");
    QTest::addColumn<int>("expectedLines");
    QTest::newRow("typed character") << 0 << 48 << 2;
    QTest::newRow("full line, arrow at 560") << 1 << 560 << 2;
    QTest::newRow("paragraph end and empty line") << 2 << 0 << 3;
    // Case 3 builds a document that already ends in a paragraph end with its arrow after "cd" at 2
    // * 16 = 32.
    QTest::newRow("trailing paragraph end after Backspace") << 3 << 32 << 3;
    QTest::newRow("one typed character") << 4 << 16 << 2;
}

void TestNewMessageFile::atEnd()
{
    QFETCH(int, ending);
    QFETCH(int, expectedParaEndX);
    QFETCH(int, expectedLines);
    CountingBeeper beeper;
    Document d;
    // Every ending leaves a single file, so the new file is file 2 and label 0 must turn plain.
    switch (ending) {
    case 0: typeText(d, "abc"); break;
    case 1: typeText(d, QByteArray(35, 'w')); break;
    case 2: typeText(d, "abc"); enterAtEnd(d, mark); break;
    case 3:
        typeText(d, "ab");
        enterAtEnd(d, mark);
        typeText(d, "cd");
        CtrlBottomReturn(d, mark, beeper);
        // Last file's label was hidden plain: it must still come back highlighted.
        d.lblFile[d.FileCount - 1].highlighted = false;
        removeEmptyLastFile(d);
        break;
    case 4: typeText(d, "a"); break;
    }
    QCOMPARE(checkDocument(d), QString());
    const int beeps = beeper.count;
    const int last = d.LastIndex;
    const int lines = d.LineCount, paras = d.ParaCount, files = d.FileCount;
    // Decides how many elements the command adds: an existing trailing paragraph end becomes the
    // closing one, and only a line start follows it.
    const bool trailingParaEnd = d.Elements[last].isParaEnd();
    // Attributes the closing paragraph end must take, even when it already existed.
    d.fontIndex = 5;
    d.colorIndex = 9;
    CtrlBottomReturn(d, mark, beeper);

    QCOMPARE(checkDocument(d), QString());
    QCOMPARE(canvasMismatch(d, mark), QString());
    QCOMPARE(beeper.count, beeps + 1);
    // Two elements are added when the document ended in a glyph: the paragraph end and the new
    // line start.
    QCOMPARE(d.LastIndex, trailingParaEnd ? last + 1 : last + 2);
    const ElementInfo &pe = d.Elements[d.LastIndex - 1];
    const ElementInfo &ls = d.Elements[d.LastIndex];
    QVERIFY(pe.isParaEnd());
    QCOMPARE(pe.Kind.trimmed(), QByteArray("2"));
    QCOMPARE(pe.PosX, expectedParaEndX);
    // LineNo is 1-based, so the paragraph end is on line "lines" and the new line start on lines +
    // 1, at y lines * 28.
    QCOMPARE(pe.LineNo, lines);
    QCOMPARE(pe.FileNo, files);
    QCOMPARE(pe.ParaNo, paras);
    QCOMPARE(pe.FontIndex, 5);
    QCOMPARE(pe.ColorIndex, 9);
    QVERIFY(ls.isLineStart());
    QCOMPARE(ls.LineNo, lines + 1);
    QCOMPARE(ls.PosY, lines * 28);
    QCOMPARE(ls.FileNo, files + 1);
    QCOMPARE(ls.ParaNo, paras + 1);
    QCOMPARE(d.LineCount, expectedLines);
    QVERIFY(d.MsgText.endsWith("\r\n"));
    QCOMPARE(d.CurX, 0);
    QCOMPARE(d.CurY, lines * 28);
    QCOMPARE(d.Cur.top, lines * 28);
    const FileLabel &newLabel = d.lblFile[files];
    QVERIFY(newLabel.visible);
    QVERIFY(newLabel.highlighted);
    // The label stands 6 pixels below its row and lines up with label 0 at the left.
    QCOMPARE(newLabel.top, lines * 28 + 6);
    QCOMPARE(newLabel.left, d.lblFile[0].left);
    QVERIFY(!d.lblFile[files - 1].highlighted);
    for (int k = 0; k < files; ++k)
        QVERIFY(!d.lblFile[k].highlighted);
}

void TestNewMessageFile::atEnd_emptyDocument_changesNothing()
{
    CountingBeeper beeper;
    Document d;
    // Even with SwallowEnter cleared, an empty document gets no file, no beep and no drawing.
    d.SwallowEnter = false;
    const Document before = d;
    CtrlBottomReturn(d, mark, beeper);
    QCOMPARE(beeper.count, 0);
    QCOMPARE(d.Elements, before.Elements);
    QCOMPARE(d.FileCount, 1);
    QCOMPARE(d.picPrint, before.picPrint);
}

void TestNewMessageFile::atEnd_caretInsideLastFile_appendsWithoutSplitting()
{
    CountingBeeper beeper;
    Document d;
    typeText(d, "abc");
    enterAtEnd(d, mark);
    typeText(d, "de");
    caretAfter(d, 2);
    CtrlBottomReturn(d, mark, beeper);
    QCOMPARE(checkDocument(d), QString());
    QCOMPARE(canvasMismatch(d, mark), QString());
    QCOMPARE(typedText(d), QByteArray("abcde"));
    QCOMPARE(d.Elements[d.LastIndex - 1].PosX, 32);
    QCOMPARE(d.Elements[d.LastIndex - 1].LineNo, 2);
    QCOMPARE(d.CurY, 56);
}

void TestNewMessageFile::atEnd_tenthLine_growsCanvasAndScrollsWithoutMargin()
{
    CountingBeeper beeper;
    Document d;
    for (int i = 0; i < 8; ++i) {
        typeText(d, "a");
        enterAtEnd(d, mark);
    }
    typeText(d, "b");
    // Nine lines give a canvas of 282 and ten give 310: 28 pixels per line.
    QCOMPARE(d.LineCount, 9);
    QCOMPARE(d.canvasHeight(), 282);
    CtrlBottomReturn(d, mark, beeper);
    QCOMPARE(checkDocument(d), QString());
    QCOMPARE(d.canvasHeight(), 310);
    QCOMPARE(d.scroll.maximum, 0);
    QCOMPARE(d.scroll.value, 0);
    // Ten rows still fit, so there is no scroll range, and the canvas top stays 0 until
    // ResetVscroll moves it to 10.
    QCOMPARE(d.scroll.canvasTop, 0);
    d.ResetVscroll();
    QCOMPARE(d.scroll.canvasTop, 10);
    typeText(d, "c");
    CtrlBottomReturn(d, mark, beeper);
    // The eleventh line needs one row of scroll.
    QCOMPARE(d.LineCount, 11);
    QCOMPARE(d.scroll.value, 1);
    QCOMPARE(d.scroll.canvasTop, -28);
    QCOMPARE(canvasMismatch(d, mark), QString());
}

void TestNewMessageFile::inEarlierFile_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("caretFile");
    QTest::addColumn<bool>("caretAtStart");
    QTest::newRow("file 1 of 3, caret inside") << 3 << 1 << false;
    QTest::newRow("file 1 of 3, caret at x 0") << 3 << 1 << true;
    QTest::newRow("second-to-last of 4") << 4 << 3 << false;
    QTest::newRow("file 2 of 5") << 5 << 2 << false;
}

// Files of one or two lines; file 2 holds a full line with its arrow at 560.
void TestNewMessageFile::inEarlierFile()
{
    QFETCH(int, files);
    QFETCH(int, caretFile);
    QFETCH(bool, caretAtStart);
    CountingBeeper beeper;
    Document d;
    // File f holds three copies of letter 'a' + f; file 2 also gets a full line of 35 'm' with its
    // arrow at 560.
    for (int f = 1; f <= files; ++f) {
        if (f > 1)
            CtrlBottomReturn(d, mark, beeper);
        if (f == 2) {
            typeText(d, QByteArray(35, 'm'));
            enterAtEnd(d, mark);
        }
        typeText(d, QByteArray(3, char('a' + f)));
    }
    QCOMPARE(checkDocument(d), QString());
    const Document before = d;
    int k = 0;
    // Finds k, the line start of the file after caretFile; caretFile must be below the file count
    // or the scan runs past the last element.
    while (d.Elements[k].FileNo <= caretFile)
        ++k;
    // k - 1 is the paragraph end that closes the caret's file.
    int caret = k - 2;  // the last typed character of the caret's file
    if (caretAtStart)
        while (caret > 0 && !d.Elements[caret].isLineStart())
            --caret;
    caretAfter(d, caret);
    const int i = d.caretElement();
    // Inserts at the caret's element; the new file goes after the caret's whole file, not at the
    // caret.
    CtrlMidReturn(d, i, mark);

    QCOMPARE(checkDocument(d), QString());
    QCOMPARE(canvasMismatch(d, mark), QString());
    QCOMPARE(d.FileCount, files + 1);
    QCOMPARE(d.LastIndex, before.LastIndex + 2);
    QCOMPARE(d.LineCount, before.LineCount + 1);
    QCOMPARE(d.ParaCount, before.ParaCount + 1);
    QCOMPARE(d.canvasHeight(), before.canvasHeight() + 28);
    // Earlier records unchanged; the new file is one empty paragraph.
    QCOMPARE(d.Elements.mid(0, k), before.Elements.mid(0, k));
    QVERIFY(d.Elements[k].isLineStart());
    QVERIFY(d.Elements[k + 1].isParaEnd());
    QCOMPARE(d.Elements[k + 1].PosX, 0);
    QCOMPARE(d.Elements[k + 1].PosY, d.Elements[k].PosY);
    QCOMPARE(d.Elements[k + 1].FileNo, caretFile + 1);
    // Every later element is shifted two places, one row (28 pixels), one file number and one
    // paragraph number.
    for (int m = k + 2; m <= d.LastIndex; ++m) {
        const ElementInfo &o = before.Elements[m - 2];
        const ElementInfo &e = d.Elements[m];
        QCOMPARE(e.Code, o.Code);
        QCOMPARE(e.PosX, o.PosX);
        QCOMPARE(e.PosY, o.PosY + 28);
        QCOMPARE(e.FileNo, o.FileNo + 1);
        QCOMPARE(e.ParaNo, o.ParaNo + 1);
    }
    // The following files moved one line down pixel for pixel, arrows at 560 included.
    const int yk = before.Elements[k].PosY;
    // Height from the insertion row to the old last line, moved down 28 pixels across the full
    // 633-pixel width.
    const int h = before.LineCount * 28 - yk;
    QCOMPARE(firstPixelDifference(d.picPrint.copy(0, yk + 28, 633, h), before.picPrint.copy(0, yk, 633, h)), QString());
    QCOMPARE(firstPixelDifference(d.picPrint.copy(0, 0, 633, yk), before.picPrint.copy(0, 0, 633, yk)), QString());
    // Labels: the new file's label is highlighted at the new line, the later ones moved.
    for (int f = 1; f <= d.FileCount; ++f) {
        QVERIFY(d.lblFile[f - 1].visible);
        QCOMPARE(d.lblFile[f - 1].highlighted, f == caretFile + 1);
        if (f > caretFile + 1)
            QCOMPARE(d.lblFile[f - 1].top, before.lblFile[f - 2].top + 28);
    }
    QCOMPARE(d.lblFile[caretFile].top, yk + 6);
    QCOMPARE(d.CurX, 0);
    QCOMPARE(d.CurY, yk);
    // Only the files - 1 CtrlBottomReturn calls beep; CtrlMidReturn takes no beeper.
    QCOMPARE(beeper.count, files - 1);
}

void TestNewMessageFile::inEarlierFile_tenthLine_scrollsNewLineToNinth()
{
    CountingBeeper beeper;
    Document d;
    for (int i = 0; i < 11; ++i) {
        typeText(d, "a");
        enterAtEnd(d, mark);
    }
    typeText(d, "b");
    CtrlBottomReturn(d, mark, beeper);
    typeText(d, "c");
    QCOMPARE(d.LineCount, 13);
    caretAfter(d, 3);
    CtrlMidReturn(d, d.caretElement(), mark);
    QCOMPARE(checkDocument(d), QString());
    QCOMPARE(canvasMismatch(d, mark), QString());
    // The new file goes after file 1's rows 0 to 11, at row 12.
    QCOMPARE(d.CurY, 12 * 28);
    QCOMPARE(d.scroll.maximum, 4);
    // Fourteen lines with ten visible give a range of 4, and row 12 shows as the ninth visible
    // row: value 12 - 8.
    QCOMPARE(d.scroll.value, 12 - 8);
    QCOMPARE(d.scroll.canvasTop, 10 - 28 * 4);
}

TAVOLIN_TEST_MAIN(TestNewMessageFile)
#include "tst_new_message_file.moc"

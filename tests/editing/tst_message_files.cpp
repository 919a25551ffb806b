// Message-file list: selection by label, the highlighted label, combining a
// file with the next, deleting a file in each case, and the silent deletion.
#include "editing/message_files.h"
#include "editing/new_message_file.h"
#include "support/check_document.h"
#include "support/test_main.h"

#include "cell_fixture.h"

using namespace tavolin;
using namespace tavolin::test;

using Answer = Prompter::Answer;
using Buttons = Prompter::Buttons;

// Qt Test cases for the message-file commands, run on documents built by typing, Ctrl+Enter and
// Enter. Lines are 28 pixels high, glyphs in these builds are 16 pixels wide, and file numbers in
// elements and prompts are 1-based while label indices are 0-based.
class TestMessageFiles : public QObject {
    Q_OBJECT
private slots:
    void select_highlightsOneAndMovesCaret();
    void select_missingFile_restylesExistingOnly();
    void indexLab_data();
    void indexLab();
    void combine_twoWithThreeOfFour();
    void combine_lastOrOnlyFile_asksNothing();
    void combine_no_changesNothing();
    void delete_middleFile();
    void delete_firstFile();
    void delete_lastFile();
    void delete_onlyFile_resets();
    void delete_freshDocument_deletesNothing();
    void delete_no_changesNothing();
    void delete_withoutQuestion_clearsFlagOnEveryPath();
    void deleteByNumber_ignoresHighlightedLabel();
    void delete_shrinksCanvasAndScroll();
    void newFileAfterPlainHiddenLabel_isTheHighlightedOne();

private:
    // Return-arrow image handed to every editing call that draws, and to canvasMismatch so the
    // expected picture is drawn with the same arrow.
    QImage mark = cellReturnMark();
    // One counter shared by every fourFiles call; no test here reads its count.
    CountingBeeper beeper;

    // Files of 1, 2, 1 and 2 lines; file 2 has a full line with its arrow at 560.
    Document fourFiles()
    {
        Document d;
        // File 1 is the single row 0.
        typeText(d, "one");
        CtrlBottomReturn(d, mark, beeper);
        // 35 glyphs of 16 pixels fill the row up to x 560, so Enter puts the arrow there and file
        // 2 takes rows 1 and 2.
        typeText(d, QByteArray(35, 't'));
        enterAtEnd(d, mark);
        typeText(d, "two");
        CtrlBottomReturn(d, mark, beeper);
        // Files 3 and 4 are typed in font 4, which delete_middleFile and delete_lastFile read back
        // from the remaining elements.
        d.fontIndex = 4;
        typeText(d, "three");
        CtrlBottomReturn(d, mark, beeper);
        typeText(d, "four");
        enterAtEnd(d, mark);
        typeText(d, "4b");
        return d;
    }
};

namespace {
// Caption expected on every question these commands ask.
const QString title = QStringLiteral("DI duv AD-evizara ");
}

void TestMessageFiles::select_highlightsOneAndMovesCaret()
{
    Document d = fourFiles();
    // File 2 (index 2) starts at row 3, after the rows 0, 1 and 2 of files 1 and 2, so the caret
    // goes to x 0, y 3 * 28.
    QVERIFY(selectMessageFile(d, 2));
    QCOMPARE(d.CurX, 0);
    QCOMPARE(d.CurY, 3 * 28);
    QCOMPARE(d.Cur.top, 3 * 28);
    for (int k = 0; k < 4; ++k)
        QCOMPARE(d.lblFile[k].highlighted, k == 2);
    // A label beyond FileCount keeps its initial highlighted state, as in a fresh document.
    QVERIFY(d.lblFile[4].highlighted);  // labels of files that do not exist are not touched
    QVERIFY(selectMessageFile(d, 0));
    QCOMPARE(d.CurY, 0);
    QCOMPARE(index_lab(d), 0);
}

void TestMessageFiles::select_missingFile_restylesExistingOnly()
{
    Document d = fourFiles();
    // Selecting a missing file turns every existing label plain and leaves the caret where it was:
    // after element 2, x 2 * 16 = 32.
    caretAfter(d, 2);
    QVERIFY(!selectMessageFile(d, 6));
    for (int k = 0; k < 4; ++k)
        QVERIFY(!d.lblFile[k].highlighted);
    QCOMPARE(d.CurX, 32);
}

void TestMessageFiles::indexLab_data()
{
    QTest::addColumn<QList<int>>("highlighted");
    QTest::addColumn<int>("expected");
    QTest::newRow("third") << QList<int>{2} << 2;
    QTest::newRow("first of two") << QList<int>{1, 3} << 1;
    QTest::newRow("none") << QList<int>{} << 0;
    QTest::newRow("only a hidden label beyond the files") << QList<int>{5} << 0;
    // Labels at or beyond FileCount (4 here) are skipped, so 7 is ignored, and the first
    // highlighted existing label wins, as {1, 3} giving 1 shows.
    QTest::newRow("hidden label before the highlighted one? no: last file") << QList<int>{3, 7} << 3;
}

void TestMessageFiles::indexLab()
{
    QFETCH(QList<int>, highlighted);
    QFETCH(int, expected);
    Document d = fourFiles();
    // Sets every label, hidden ones included, so a stale highlight cannot leak into the result.
    for (int k = 0; k < LabelCount; ++k)
        d.lblFile[k].highlighted = highlighted.contains(k);
    QCOMPARE(index_lab(d), expected);
}

void TestMessageFiles::combine_twoWithThreeOfFour()
{
    Document d = fourFiles();
    selectMessageFile(d, 1);
    const Document before = d;
    ScriptedAnswers answers;
    // The prompt names the highlighted file by its 1-based number, 2 for index 1; a question with
    // different text, caption or buttons fails the script.
    answers.expect(QStringLiteral("Объединить 2 файл со следующим?"), title, Buttons::YesNo, Answer::Yes);
    combineMessageFile(d, answers);
    QVERIFY2(answers.done(), qPrintable(answers.failure));
    QCOMPARE(checkDocument(d), QString());
    QCOMPARE(d.FileCount, 3);
    // Only FileNo changes: lines, paragraphs, text and pixels stay.
    for (int i = 0; i <= d.LastIndex; ++i) {
        ElementInfo e = before.Elements[i];
        // Only elements of the files after the merge move down one number; elements of file 3
        // become file 2, and so on.
        if (e.FileNo >= 3)
            e.FileNo -= 1;
        QCOMPARE(d.Elements[i], e);
    }
    QCOMPARE(d.MsgText, before.MsgText);
    QCOMPARE(d.picPrint, before.picPrint);
    QCOMPARE(d.LineCount, before.LineCount);
    QCOMPARE(d.ParaCount, before.ParaCount);
    // The label that stays visible at index 2 now belongs to old file 4 and keeps its position.
    QCOMPARE(d.lblFile[2].top, before.lblFile[3].top);
    QVERIFY(d.lblFile[2].visible);
    QVERIFY(!d.lblFile[3].visible);
    // The freed label is hidden but keeps its highlight, so index_lab must not look past FileCount
    // to find the combined file, index 1.
    QVERIFY(d.lblFile[3].highlighted);
    QCOMPARE(index_lab(d), 1);
}

void TestMessageFiles::combine_lastOrOnlyFile_asksNothing()
{
    Document d = fourFiles();
    selectMessageFile(d, 3);
    const QVector<ElementInfo> before = d.Elements;
    // An empty script: any question at all makes done() fail.
    ScriptedAnswers answers;
    combineMessageFile(d, answers);
    QVERIFY2(answers.done(), qPrintable(answers.failure));
    QCOMPARE(d.Elements, before);
    QCOMPARE(d.FileCount, 4);

    Document one;
    typeText(one, "abc");
    combineMessageFile(one, answers);
    QVERIFY2(answers.done(), qPrintable(answers.failure));
    QCOMPARE(one.FileCount, 1);
}

void TestMessageFiles::combine_no_changesNothing()
{
    Document d = fourFiles();
    selectMessageFile(d, 0);
    const QVector<ElementInfo> before = d.Elements;
    ScriptedAnswers answers;
    // A No answer must leave every element and the file count as they were.
    answers.expect(QStringLiteral("Объединить 1 файл со следующим?"), title, Buttons::YesNo, Answer::No);
    combineMessageFile(d, answers);
    QVERIFY2(answers.done(), qPrintable(answers.failure));
    QCOMPARE(d.Elements, before);
    QCOMPARE(d.FileCount, 4);
}

void TestMessageFiles::delete_middleFile()
{
    Document d = fourFiles();
    selectMessageFile(d, 1);
    caretToEnd(d);  // the command selects the highlighted file itself
    const Document before = d;
    ScriptedAnswers answers;
    answers.expect(QStringLiteral("Подтвердите удаление Сообщения №2"), title, Buttons::YesNo, Answer::Yes);
    deleteMessageFile(d, answers);
    QVERIFY2(answers.done(), qPrintable(answers.failure));
    QCOMPARE(checkDocument(d), QString());
    QCOMPARE(canvasMismatch(d, mark), QString());
    QCOMPARE(d.FileCount, 3);
    // File 2 had two lines (the full one and "two"), so two lines go.
    QCOMPARE(d.LineCount, before.LineCount - 2);
    QCOMPARE(typedText(d), QByteArray("onethreefour4b"));
    QCOMPARE(d.Elements[d.LastIndex].FontIndex, 4);
    QCOMPARE(d.CurX, 0);
    // The caret goes to the start of the file that moved into the deleted one's place, row 1,
    // right after file 1's single row.
    QCOMPARE(d.CurY, 28);
    QCOMPARE(index_lab(d), 1);
    QVERIFY(!d.lblFile[3].visible);
    QVERIFY(d.lblFile[3].highlighted);
    // Old file 4's label moves up by the two deleted lines, 2 * 28 = 56 pixels.
    QCOMPARE(d.lblFile[2].top, before.lblFile[3].top - 56);
    // The no-confirmation flag is left clear after a confirmed delete.
    QVERIFY(!d.NoDeleteConfirm);
}

void TestMessageFiles::delete_firstFile()
{
    Document d = fourFiles();
    selectMessageFile(d, 0);
    ScriptedAnswers answers;
    answers.expect(QStringLiteral("Подтвердите удаление Сообщения №1"), title, Buttons::YesNo, Answer::Yes);
    deleteMessageFile(d, answers);
    QVERIFY2(answers.done(), qPrintable(answers.failure));
    QCOMPARE(checkDocument(d), QString());
    QCOMPARE(canvasMismatch(d, mark), QString());
    QCOMPARE(d.FileCount, 3);
    // The full line of 't' from old file 2 now starts the text.
    QCOMPARE(typedText(d).left(3), QByteArray("ttt"));
    // The first element of old file 2 is element 0, with the reset's attributes.
    QCOMPARE(d.Elements[0].FileNo, 1);
    QCOMPARE(d.Elements[0].PosY, 0);
    QCOMPARE(d.Elements[0].FontIndex, 2);
    QCOMPARE(d.Elements[0].ColorIndex, 1);
    // Labels sit 6 pixels below their file's first row: row 0 gives 6, and row 2, after the two
    // rows of new file 1, gives 2 * 28 + 6.
    QCOMPARE(d.lblFile[0].top, 6);
    QVERIFY(d.lblFile[0].highlighted);
    QVERIFY(d.lblFile[0].visible);
    QCOMPARE(d.lblFile[1].top, 2 * 28 + 6);
    QCOMPARE(d.CurY, 0);

    // File 2 begun in another font and colour: its line start, now element 0,
    // still carries the reset's font 2 and colour 1.
    Document e;
    typeText(e, "one");
    // Font 5 and colour 9 are taken by the paragraph end and the line start that Ctrl+Enter
    // writes, so file 2 starts in them.
    e.fontIndex = 5;
    e.colorIndex = 9;
    CtrlBottomReturn(e, mark, beeper);
    typeText(e, "two");
    // Elements 0 to 3 are file 1's line start and "one", 4 is its paragraph end and 5 is file 2's
    // line start.
    QCOMPARE(e.Elements[5].FontIndex, 5);
    selectMessageFile(e, 0);
    // Deletes by file number without asking; the script object is not involved.
    deleteMessageFileByNumber(e, 1);
    QCOMPARE(checkDocument(e), QString());
    QCOMPARE(e.Elements[0].FontIndex, 2);
    QCOMPARE(e.Elements[0].ColorIndex, 1);
    // Only the line start is reset; the first glyph, now element 1, keeps its own font 5.
    QCOMPARE(e.Elements[1].FontIndex, 5);
}

void TestMessageFiles::delete_lastFile()
{
    Document d = fourFiles();
    selectMessageFile(d, 3);
    ScriptedAnswers answers;
    answers.expect(QStringLiteral("Подтвердите удаление Сообщения №4"), title, Buttons::YesNo, Answer::Yes);
    deleteMessageFile(d, answers);
    QVERIFY2(answers.done(), qPrintable(answers.failure));
    QCOMPARE(checkDocument(d), QString());
    QCOMPARE(canvasMismatch(d, mark), QString());
    QCOMPARE(d.FileCount, 3);
    // File 3 becomes the last and still ends in its paragraph end, so the arrow stays.
    QVERIFY(d.Elements[d.LastIndex].isParaEnd());
    // The caret stands before the arrow that closes file 3, with its attributes.
    QCOMPARE(d.CurX, d.Elements[d.LastIndex].PosX);
    // File 3 is the single row 3, after files 1 and 2 on rows 0 to 2.
    QCOMPARE(d.CurY, 3 * 28);
    QCOMPARE(d.fontIndex, 4);
    QCOMPARE(index_lab(d), 2);
    QVERIFY(!d.lblFile[3].visible);
    QVERIFY(d.lblFile[3].highlighted);
}

void TestMessageFiles::delete_onlyFile_resets()
{
    Document d;
    typeText(d, "abc");
    // Enter leaves an empty second line, so the single file holds two lines before it is deleted.
    enterAtEnd(d, mark);
    ScriptedAnswers answers;
    answers.expect(QStringLiteral("Подтвердите удаление Сообщения №1"), title, Buttons::YesNo, Answer::Yes);
    deleteMessageFile(d, answers);
    QVERIFY2(answers.done(), qPrintable(answers.failure));
    // Deleting the only file resets the document to a lone line start and hides label 0.
    QCOMPARE(d.LastIndex, 0);
    QVERIFY(d.SwallowEnter);
    QVERIFY(!d.lblFile[0].visible);
    QCOMPARE(checkDocument(d), QString());
    QCOMPARE(canvasMismatch(d, mark), QString());
}

void TestMessageFiles::delete_freshDocument_deletesNothing()
{
    Document d;
    d.CurX = 0;
    ScriptedAnswers answers;
    // A fresh document has nothing to delete, so the empty script also proves that no question is
    // asked.
    deleteMessageFile(d, answers);
    QVERIFY2(answers.done(), qPrintable(answers.failure));
    QCOMPARE(d.LastIndex, 0);
    QCOMPARE(d.CurY, 0);
}

void TestMessageFiles::delete_no_changesNothing()
{
    Document d = fourFiles();
    selectMessageFile(d, 2);
    const Document before = d;
    ScriptedAnswers answers;
    answers.expect(QStringLiteral("Подтвердите удаление Сообщения №3"), title, Buttons::YesNo, Answer::No);
    deleteMessageFile(d, answers);
    QVERIFY2(answers.done(), qPrintable(answers.failure));
    // After No, the elements and the picture are checked to be unchanged.
    QCOMPARE(d.Elements, before.Elements);
    QCOMPARE(d.picPrint, before.picPrint);
    QCOMPARE(d.FileCount, 4);
}

void TestMessageFiles::delete_withoutQuestion_clearsFlagOnEveryPath()
{
    ScriptedAnswers answers;  // any question fails
    // Runs the flag path once for each of the first, middle and last files; each must delete
    // without asking and clear the flag.
    for (int f = 0; f < 4; ++f) {
        Document d = fourFiles();
        selectMessageFile(d, f);
        d.NoDeleteConfirm = true;
        deleteMessageFile(d, answers);
        QVERIFY(!d.NoDeleteConfirm);
        QCOMPARE(d.FileCount, 3);
        QCOMPARE(checkDocument(d), QString());
    }
    Document fresh;
    fresh.NoDeleteConfirm = true;
    // Even when nothing is deleted, and when the only file is reset, the flag must come back
    // false.
    deleteMessageFile(fresh, answers);
    QVERIFY(!fresh.NoDeleteConfirm);
    Document one;
    typeText(one, "x");
    one.NoDeleteConfirm = true;
    deleteMessageFile(one, answers);
    QVERIFY(!one.NoDeleteConfirm);
    QCOMPARE(one.LastIndex, 0);
    QVERIFY2(answers.done(), qPrintable(answers.failure));
}

void TestMessageFiles::deleteByNumber_ignoresHighlightedLabel()
{
    Document d = fourFiles();
    selectMessageFile(d, 3);
    // The number is 1-based and the highlighted label (file 4) is ignored: file 2 goes.
    deleteMessageFileByNumber(d, 2);
    QCOMPARE(checkDocument(d), QString());
    QCOMPARE(canvasMismatch(d, mark), QString());
    QCOMPARE(typedText(d), QByteArray("onethreefour4b"));
    // The highlight follows the deletion to index 1, not the file highlighted before.
    QCOMPARE(index_lab(d), 1);
    QVERIFY(!d.NoDeleteConfirm);
    deleteMessageFileByNumber(d, 7);  // no such file: nothing happens
    QCOMPARE(d.FileCount, 3);
}

void TestMessageFiles::delete_shrinksCanvasAndScroll()
{
    Document d;
    typeText(d, "a");
    // Each pass adds a file of four "b" lines plus the empty line Enter leaves: 1 + 3 * 5 = 16
    // lines.
    for (int f = 0; f < 3; ++f) {
        CtrlBottomReturn(d, mark, beeper);
        for (int i = 0; i < 4; ++i) {
            typeText(d, "b");
            enterAtEnd(d, mark);
        }
    }
    QCOMPARE(d.LineCount, 16);
    // With 16 lines the view is scrolled by 6 rows, which leaves 10 rows visible.
    QCOMPARE(d.scroll.value, 6);
    const int height = d.canvasHeight();
    selectMessageFile(d, 2);
    deleteMessageFileByNumber(d, 2);
    QCOMPARE(checkDocument(d), QString());
    QCOMPARE(canvasMismatch(d, mark), QString());
    // Removing a five-line file gives 11 lines, the canvas shrinks by 5 * 28 and the scroll range
    // clamps to 1.
    QCOMPARE(d.LineCount, 11);
    QCOMPARE(d.canvasHeight(), height - 5 * 28);
    QCOMPARE(d.scroll.maximum, 1);
    QCOMPARE(d.scroll.value, 1);
    deleteMessageFileByNumber(d, 3);  // the last file: the view returns to rest
    QCOMPARE(checkDocument(d), QString());
    QCOMPARE(canvasMismatch(d, mark), QString());
    QCOMPARE(d.LineCount, 6);
    QCOMPARE(d.scroll.maximum, 0);
    QCOMPARE(d.scroll.value, 0);
    // With 6 lines, nothing scrolls and the canvas goes back to its resting top of 10.
    QCOMPARE(d.scroll.canvasTop, 10);
}

// Label 1 hidden in the plain style (Backspace hides a label without
// restyling it), then a new file at the end: with every existing label plain
// the highlighted-label search used to find a hidden label and so name file
// 3, which does not exist. The new file's label now shows highlighted and
// the search never looks beyond the existing files.
void TestMessageFiles::newFileAfterPlainHiddenLabel_isTheHighlightedOne()
{
    Document d;
    typeText(d, QByteArray(35, 'a'));
    CtrlBottomReturn(d, mark, beeper);
    selectMessageFile(d, 0);
    // Label 1 of the new empty file is plain because selecting file 1 restyled all existing
    // labels.
    QVERIFY(!d.lblFile[1].highlighted);
    // Backspace in the empty file 2: its label goes, still plain.
    removeEmptyLastFile(d);
    QCOMPARE(checkDocument(d), QString());
    CtrlBottomReturn(d, mark, beeper);
    QCOMPARE(checkDocument(d), QString());
    // Ctrl+Enter must highlight the new file's label and clear file 1's, so index_lab names file
    // 2.
    QCOMPARE(index_lab(d), 1);
    QVERIFY(d.lblFile[1].highlighted);
    QVERIFY(!d.lblFile[0].highlighted);
    // The commands act on the new file, never on a file that does not exist.
    ScriptedAnswers answers;
    answers.expect(QStringLiteral("Подтвердите удаление Сообщения №2"), title, Buttons::YesNo, Answer::Yes);
    deleteMessageFile(d, answers);
    QVERIFY2(answers.done(), qPrintable(answers.failure));
    QCOMPARE(d.FileCount, 1);
    QCOMPARE(checkDocument(d), QString());
    QCOMPARE(canvasMismatch(d, mark), QString());
}

TAVOLIN_TEST_MAIN(TestMessageFiles)
#include "tst_message_files.moc"

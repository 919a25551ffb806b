// The Delete key inside the text on synthetic documents: its case table,
// paragraph merges, empty lines, canvas height, and the edited flag.
#include "editing/deletion.h"
#include "editing/editing_harness.h"
#include "support/check_document.h"
#include "support/layout_fixture.h"
#include "support/reference_deletion.h"
#include "support/reference_layout.h"
#include "support/test_main.h"

using namespace tavolin;
using namespace tavolin::test;

// Registers the vector of fixture paragraphs with Qt's meta-type system so QTest data columns can
// hold it.
Q_DECLARE_METATYPE(QVector<tavolin::test::FixturePara>)

namespace {

// Picks how caseTable builds its expectation: Relayout removes the element right of the caret,
// CaretTo and Nothing leave the records alone (CaretTo also moves the caret), FileGone removes a
// whole file, LastGone removes the document's last element, and Emptied expects the records of a
// freshly built Document.
enum Expect { Relayout, CaretTo, Nothing, FileGone, LastGone, Emptied };

int top(int line) { return (line - 1) * LineHeight; }

// Both coordinates are set before PutCur is called, so PutCur works on the new position.
void caretAt(Document &doc, int line, int x)
{
    doc.CurX = x;
    doc.CurY = top(line);
    doc.PutCur();
}

// Lines 1-2: a paragraph wrapped softly at 560; 3: empty; 4: tags and a
// character, closing file 1; 5: the empty first line of file 2; 6: wide
// characters; 7: an empty line closing file 2; 8: file 3, only an empty
// line; 9: file 4, the last paragraph, without a paragraph end.
QVector<FixturePara> mainFixture()
{
    return {{1, repeat(16, 40)}, {1, {}},           {1, {80, 80, 16}}, {2, {}},
            {2, {32, 32, 32}},   {2, {}},           {3, {}},           {4, {16, 48, 16, 16}}};
}

// Labels of files from `fromFile` on moved by `dy`, the others stayed.
QString labelsMoved(const FileLabels &before, const Document &doc, int fromFile, int dy)
{
    // Label k belongs to file k + 1, so fromFile 3 leaves labels 0 and 1 in place and expects
    // labels 2 and on to move by dy.
    for (int k = 0; k < LabelCount; ++k) {
        const int expected = before[k].top + (k + 1 >= fromFile ? dy : 0);
        // A label is checked only if it is visible both before and after, so hidden labels never
        // fail the check.
        if (before[k].visible && doc.lblFile[k].visible && doc.lblFile[k].top != expected)
            return QStringLiteral("label %1 at %2, expected %3").arg(k).arg(doc.lblFile[k].top).arg(expected);
    }
    // An empty string means every label agrees, which callers compare against QString().
    return {};
}

// Removes the element right of the caret with the records checked against the
// reference model, the invariants and the canvas; returns the line change.
int deleteAndVerify(Document &doc, int line, int x)
{
    // The removed index is one past the caret's element, because the caret stands after element
    // caretElement().
    caretAt(doc, line, x);
    const int removed = doc.caretElement() + 1;
    // The reference is computed before MiddleDelete, while the document still holds the element to
    // remove.
    const QVector<ElementInfo> expected = referenceRemove(doc, removed);
    const int linesBefore = doc.LineCount;
    const DeleteOutcome outcome = MiddleDelete(doc);
    // QCOMPARE leaves its function with a bare return on failure, which cannot compile inside this
    // int-returning function, so the checks run in a void lambda. A failed check still lets the
    // line change be returned, with the test already marked failed.
    [&] {
        QCOMPARE(int(outcome), int(DeleteOutcome::Edited));
        QCOMPARE(compareRecords(doc.Elements, expected), QString());
        QCOMPARE(checkDocument(doc), QString());
        QCOMPARE(canvasDifference(doc.picPrint, paintedCanvas(doc)), QString());
        // After an edit that removes something, the caret stays where it was placed.
        QCOMPARE(doc.CurX, x);
        QCOMPARE(doc.CurY, top(line));
    }();
    // This is negative when lines disappear: for example, -1 when an empty line is removed.
    return doc.LineCount - linesBefore;
}

} // namespace

// Each private slot is a QTest case, and each _data slot supplies the rows for the slot of the
// same name.
class TestDeleteKey : public QObject {
    Q_OBJECT
private slots:
    void caseTable_data();
    void caseTable();
    void merges_data();
    void merges();
    void emptyLines_data();
    void emptyLines();
    void secondDelete_removesNextElement();
    void canvasHeight_data();
    void canvasHeight();
    void earlierBreaks_anyLineChange();
    void deleteKey_marksEditedOnlyWhenChanged_data();
    void deleteKey_marksEditedOnlyWhenChanged();
    void deleteKey_atDocumentEnd_doesNothing();
    void caretOffElementBoundary_changesNothing();
    void emptyFileRemoval_namesFileByNumber();
    void manyElements_noLimitMessage();
};

void TestDeleteKey::caseTable_data()
{
    QTest::addColumn<QVector<FixturePara>>("paras");
    QTest::addColumn<bool>("endsWithParaEnd");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("expect");
    // toLine, toX and file only matter for the outcomes named. Other rows pass 0, because the
    // switch in caseTable ignores them.
    QTest::addColumn<int>("toLine");  // CaretTo, FileGone: where the caret goes
    QTest::addColumn<int>("toX");
    QTest::addColumn<int>("file");    // FileGone: the file removed

    const auto main = mainFixture();
    QTest::newRow("first element of the document") << main << false << 1 << 0 << int(Relayout) << 0 << 0 << 0;
    QTest::newRow("inside a line, following line pulled up")
        << main << false << 1 << 16 << int(Relayout) << 0 << 0 << 0;
    QTest::newRow("end of a soft line: caret to the next line")
        << main << false << 1 << 560 << int(CaretTo) << 2 << 0 << 0;
    QTest::newRow("start of a continuation line") << main << false << 2 << 0 << int(Relayout) << 0 << 0 << 0;
    QTest::newRow("paragraph end before an empty paragraph")
        << main << false << 2 << 80 << int(Relayout) << 0 << 0 << 0;
    QTest::newRow("empty line inside its file") << main << false << 3 << 0 << int(Relayout) << 0 << 0 << 0;
    QTest::newRow("paragraph end closing its file") << main << false << 4 << 176 << int(Nothing) << 0 << 0 << 0;
    QTest::newRow("inside a line before a file's last paragraph end")
        << main << false << 4 << 80 << int(Relayout) << 0 << 0 << 0;
    QTest::newRow("empty first line of a file that goes on")
        << main << false << 5 << 0 << int(Relayout) << 0 << 0 << 0;
    QTest::newRow("wide cells") << main << false << 6 << 32 << int(Relayout) << 0 << 0 << 0;
    QTest::newRow("paragraph end before the file's empty last line")
        << main << false << 6 << 96 << int(Relayout) << 0 << 0 << 0;
    QTest::newRow("empty line closing its file") << main << false << 7 << 0 << int(Nothing) << 0 << 0 << 0;
    QTest::newRow("file holding only an empty line") << main << false << 8 << 0 << int(FileGone) << 8 << 0 << 3;
    QTest::newRow("start of the last line") << main << false << 9 << 0 << int(Relayout) << 0 << 0 << 0;
    QTest::newRow("wide cell in the last line") << main << false << 9 << 16 << int(Relayout) << 0 << 0 << 0;
    QTest::newRow("before the document's last element") << main << false << 9 << 80 << int(LastGone) << 0 << 0
                                                        << 0;
    // 16 + 48 + 16 + 16 = 96 is the end of the last line, so nothing follows the caret.
    QTest::newRow("at the document end") << main << false << 9 << 96 << int(Nothing) << 0 << 0 << 0;

    // Removing the single element leaves the records of a new Document, with the caret at the
    // origin.
    QTest::newRow("only element of the document")
        << QVector<FixturePara>{{1, {16}}} << false << 1 << 0 << int(Emptied) << 1 << 0 << 0;
    QTest::newRow("line start before the last element")
        << QVector<FixturePara>{{1, {16}}, {1, {80}}} << false << 2 << 0 << int(LastGone) << 0 << 0 << 0;
    QTest::newRow("last element wider than 320")
        << QVector<FixturePara>{{1, {16}}, {1, {16, 432}}} << false << 2 << 16 << int(LastGone) << 0 << 0 << 0;
    QTest::newRow("last element of a file's first line")
        << QVector<FixturePara>{{1, {16}}, {2, {80}}} << false << 2 << 0 << int(LastGone) << 0 << 0 << 0;
    QTest::newRow("before the paragraph end of the empty last line")
        << QVector<FixturePara>{{1, {16, 32}}, {1, {}}} << false << 1 << 48 << int(CaretTo) << 2 << 0 << 0;
    QTest::newRow("empty first file before a later file")
        << QVector<FixturePara>{{1, {}}, {2, {16, 16}}, {3, {16}}} << false << 1 << 0 << int(FileGone) << 1 << 0
        << 1;
    // These two rows load with a closing paragraph end, so the second paragraph is not the bare
    // end of the document.
    QTest::newRow("document ending with a paragraph end")
        << QVector<FixturePara>{{1, {16, 16}}, {1, {32, 32}}} << true << 2 << 32 << int(Relayout) << 0 << 0 << 0;
    QTest::newRow("merge in a document ending with a paragraph end")
        << QVector<FixturePara>{{1, {16, 16}}, {1, {32, 32}}} << true << 1 << 32 << int(Relayout) << 0 << 0 << 0;
}

void TestDeleteKey::caseTable()
{
    QFETCH(QVector<FixturePara>, paras);
    QFETCH(bool, endsWithParaEnd);
    QFETCH(int, line);
    QFETCH(int, x);
    QFETCH(int, expect);
    QFETCH(int, toLine);
    QFETCH(int, toX);
    QFETCH(int, file);

    Document doc;
    loadFixture(doc, paras, endsWithParaEnd);
    caretAt(doc, line, x);
    // The mark is hidden first so the later check shows whether MiddleDelete made it visible.
    doc.Cur.visible = false;
    const QVector<ElementInfo> before = doc.Elements;
    const QImage canvasBefore = doc.picPrint.copy();
    const int paraCountBefore = doc.ParaCount;
    // A negative index would mean the caret is on no element boundary, and the rows below assume
    // it is on one.
    const int anchor = doc.caretElement();
    QVERIFY(anchor >= 0);

    // Defaults fit a plain removal, with the records unchanged, outcome Edited and the caret in
    // place. The switch overrides only what each case changes.
    QVector<ElementInfo> expected = before;
    DeleteOutcome outcome = DeleteOutcome::Edited;
    int caretX = x, caretY = top(line);
    switch (Expect(expect)) {
    case Relayout: expected = referenceRemove(doc, anchor + 1); break;
    // The caret moves, yet the outcome is Nothing because no record changes.
    case CaretTo: outcome = DeleteOutcome::Nothing; caretX = toX; caretY = top(toLine); break;
    case Nothing: outcome = DeleteOutcome::Nothing; break;
    case FileGone: expected = referenceRemoveFile(doc, file); caretX = toX; caretY = top(toLine); break;
    case LastGone: expected = referenceRemoveLast(doc); break;
    // A default-constructed Document supplies the records of an empty document.
    case Emptied: expected = Document().Elements; outcome = DeleteOutcome::Emptied; caretX = 0; caretY = 0; break;
    }

    // The enum values are compared as ints so QCOMPARE can print them on failure.
    QCOMPARE(int(MiddleDelete(doc)), int(outcome));
    QCOMPARE(compareRecords(doc.Elements, expected), QString());
    QCOMPARE(checkDocument(doc), QString());
    // The canvas must equal a fresh painting of the records, so any missed or stale repaint shows.
    QCOMPARE(canvasDifference(doc.picPrint, paintedCanvas(doc)), QString());
    QCOMPARE(doc.CurX, caretX);
    QCOMPARE(doc.CurY, caretY);
    QCOMPARE(doc.Cur.left, caretX);
    QCOMPARE(doc.Cur.top, caretY);
    // Each outcome of Nothing, including CaretTo, must leave the canvas pixel for pixel and the
    // paragraph count unchanged.
    if (outcome == DeleteOutcome::Nothing) {
        QCOMPARE(doc.picPrint, canvasBefore);
        QCOMPARE(doc.ParaCount, paraCountBefore);
    }
    // The caret mark shows on every path but the document end and the
    // step to the empty last line.
    const int n = int(before.size()) - 1;
    const bool atEnd = anchor == n;
    // The last record is a line start, and the record before it is a paragraph end at the caret's
    // position. This is the CaretTo case of the empty last line, and n >= 2 keeps n - 1 a valid
    // index.
    const bool beforeEmptyLastLine = n >= 2 && before[n].isLineStart() && before[n - 1].isParaEnd()
        && before[n - 1].PosX == x && before[n - 1].PosY == top(line);
    QCOMPARE(doc.Cur.visible, !atEnd && !beforeEmptyLastLine);
    // Delete leaves this flag false on every row.
    QCOMPARE(doc.NoDeleteConfirm, false);
    if (expect == Emptied) {
        // An emptied document's text is the single line-start code.
        QCOMPARE(doc.MsgText, QByteArray(1, char(CodeLineStart)));
        for (const FileLabel &l : doc.lblFile)
            QVERIFY(!l.visible);
    }
}

// Every row puts the caret right before a paragraph end. linesLost is how far LineCount must drop
// after the join.
void TestDeleteKey::merges_data()
{
    QTest::addColumn<QVector<FixturePara>>("paras");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("linesLost");

    // 16 + 32 = 48 is the end of the first paragraph. The empty paragraph after it vanishes, so
    // one line goes.
    QTest::newRow("empty next paragraph") << QVector<FixturePara>{{1, {16, 32}}, {1, {}}, {1, {16}}, {2, {80}}} << 1
                                          << 48 << 1;
    // 35 × 16 = 560 fills the caret line, so nothing moves up and the line count is unchanged.
    QTest::newRow("nothing fits on the caret line")
        << QVector<FixturePara>{{1, repeat(16, 35)}, {1, {16, 16}}, {2, {16}}} << 1 << 560 << 0;
    QTest::newRow("caret line full but for a paragraph end's room")
        << QVector<FixturePara>{{1, repeat(16, 34)}, {1, {32}}, {2, {16}}} << 1 << 544 << 0;
    // 32 + 64 = 96 fits on one line, so the last paragraph's line disappears.
    QTest::newRow("into the last paragraph") << QVector<FixturePara>{{1, {16, 16}}, {1, {32, 32}}} << 1 << 32 << 1;
    QTest::newRow("numbering across later files")
        << QVector<FixturePara>{{1, {16}}, {1, {16}}, {2, {16}}, {2, {}}, {3, {16}}} << 1 << 16 << 1;
    // 30 × 16 + 5 × 16 = 480 + 80 = 560 exactly, so the joined text fits one line.
    QTest::newRow("joined line exactly 560 keeps its paragraph end")
        << QVector<FixturePara>{{1, repeat(16, 30)}, {1, repeat(16, 5)}, {1, {16}}} << 1 << 480 << 1;
    // 320 + 480 = 800 needs two lines again, so joining the two lines loses none.
    QTest::newRow("joined paragraph wraps anew")
        << QVector<FixturePara>{{1, repeat(16, 20)}, {1, repeat(16, 30)}, {2, {16}}} << 1 << 320 << 0;
    // Before the join, the second paragraph takes 7 + 7 + 1 elements of 80 plus the 48, which is
    // three lines. After the join it takes 80 plus those, still three lines, so the four lines
    // become three.
    QTest::newRow("joined paragraph of several lines loses one")
        << QVector<FixturePara>{{1, {80}}, {1, repeat(80, 14) + QVector<int>{48}}, {2, {16}}, {3, {16}}} << 1 << 80
        << 1;
    QTest::newRow("from a continuation line") << QVector<FixturePara>{{1, repeat(16, 36)}, {1, {48, 48}}, {1, {16}}}
                                              << 2 << 16 << 1;
}

void TestDeleteKey::merges()
{
    QFETCH(QVector<FixturePara>, paras);
    QFETCH(int, line);
    QFETCH(int, x);
    QFETCH(int, linesLost);

    Document doc;
    loadFixture(doc, paras);
    caretAt(doc, line, x);
    // Precondition of every merge row is that the element right of the caret is a paragraph end.
    QVERIFY(doc.Elements[doc.caretElement() + 1].isParaEnd());
    const int paraCount = doc.ParaCount;
    const int lastIndex = doc.LastIndex;
    const FileLabels labels = doc.lblFile;
    const int caretFile = doc.Elements[doc.caretElement()].FileNo;
    QCOMPARE(deleteAndVerify(doc, line, x), -linesLost);
    QCOMPARE(doc.ParaCount, paraCount - 1);
    // LastIndex drops by one record for the paragraph end and one more per display line lost.
    QCOMPARE(doc.LastIndex, lastIndex - 1 - linesLost);
    // Label k belongs to file k + 1, so files after the caret's move up by the lost lines and the
    // rest stay.
    QCOMPARE(labelsMoved(labels, doc, caretFile + 1, -linesLost * LineHeight), QString());
    // Rewrapping must leave no line wider than its limit.
    QCOMPARE(checkNoOverfullLine(doc), QString());
}

void TestDeleteKey::emptyLines_data()
{
    QTest::addColumn<QVector<FixturePara>>("paras");
    QTest::addColumn<int>("line");

    QTest::newRow("between paragraphs") << QVector<FixturePara>{{1, {16}}, {1, {}}, {1, {16, 32}}, {2, {16}}} << 2;
    QTest::newRow("next paragraph of several lines")
        << QVector<FixturePara>{{1, {16}}, {1, {}}, {1, repeat(48, 25)}, {1, {16}}, {2, {16}}} << 2;
    QTest::newRow("empty first line of file 3 of 5")
        << QVector<FixturePara>{{1, {16}}, {2, {16}}, {3, {}}, {3, {16, 32}}, {4, {16}}, {5, {16}}} << 3;
    QTest::newRow("first line of the document")
        << QVector<FixturePara>{{1, {}}, {1, repeat(32, 20)}, {1, {16}}, {2, {80}}} << 1;
    // 35 × 16 = 560, so the paragraph that moves up holds a line filled to exactly 560.
    QTest::newRow("arrow at 560 in the paragraph moving up")
        << QVector<FixturePara>{{1, {16}}, {1, {}}, {1, repeat(16, 35)}, {1, {16}}} << 2;
    QTest::newRow("arrow at 560 in a later paragraph")
        << QVector<FixturePara>{{1, {}}, {1, {16}}, {1, repeat(16, 35)}, {2, repeat(80, 7)}, {2, {16}}} << 1;
    QTest::newRow("next paragraph is the last") << QVector<FixturePara>{{1, {16}}, {1, {}}, {1, {16, 16}}} << 2;
    QTest::newRow("next paragraph empty") << QVector<FixturePara>{{1, {16}}, {1, {}}, {1, {}}, {1, {16}}} << 2;
}

void TestDeleteKey::emptyLines()
{
    QFETCH(QVector<FixturePara>, paras);
    QFETCH(int, line);

    Document doc;
    loadFixture(doc, paras);
    caretAt(doc, line, 0);
    const int i = doc.caretElement();
    // The caret's line must be empty, with a paragraph end right after its line start.
    QVERIFY(doc.Elements[i + 1].isParaEnd());
    const FileLabels labels = doc.lblFile;
    const int caretFile = doc.Elements[i].FileNo;
    const int paraCount = doc.ParaCount;
    // Every record behind the empty line moves up a line and two places.
    QVector<ElementInfo> later = doc.Elements.mid(i + 3);
    QCOMPARE(deleteAndVerify(doc, line, 0), -1);
    QCOMPARE(doc.ParaCount, paraCount - 1);
    // Exactly two records disappear.
    QCOMPARE(doc.Elements.size(), i + 1 + later.size());
    for (int k = 0; k < later.size(); ++k) {
        const ElementInfo &e = doc.Elements[i + 1 + k];
        QCOMPARE(e.LineNo, later[k].LineNo - 1);
        QCOMPARE(e.PosY, later[k].PosY - LineHeight);
        // SeqNo falls by the two removed records and ParaNo by the one removed paragraph, while
        // PosX is untouched because only the vertical position changes.
        QCOMPARE(e.SeqNo, later[k].SeqNo - 2);
        QCOMPARE(e.ParaNo, later[k].ParaNo - 1);
        QCOMPARE(e.PosX, later[k].PosX);
    }
    QCOMPARE(labelsMoved(labels, doc, caretFile + 1, -LineHeight), QString());
    // The label of the caret's own file stays beside the line.
    QCOMPARE(doc.lblFile[caretFile - 1].top, labels[caretFile - 1].top);
}

void TestDeleteKey::secondDelete_removesNextElement()
{
    Document doc;
    // With the caret after the 16, the first Delete removes the 32, and the record at index 2
    // becomes the 48, ending at 16 + 48 = 64.
    loadFixture(doc, {{1, {16, 32, 48, 80}}, {1, {16}}});
    QCOMPARE(deleteAndVerify(doc, 1, 16), 0);
    QCOMPARE(doc.Elements[2].PosX, 16 + 48);
    // The same caret stop now removes the 48, leaving the 80 to end at 16 + 80 = 96.
    QCOMPARE(deleteAndVerify(doc, 1, 16), 0);
    QCOMPARE(doc.Elements[2].PosX, 16 + 80);
    // The text holds one byte for each record from index 0 to LastIndex.
    QCOMPARE(doc.MsgText.size(), doc.LastIndex + 1);
}

void TestDeleteKey::canvasHeight_data()
{
    QTest::addColumn<int>("emptyLines");  // empty paragraphs behind the first line
    QTest::addColumn<int>("extraHeight"); // canvas rows above what the lines need
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("heightChange");

    // emptyLines = 10 builds 1 + 9 + 1 = 11 lines. After the delete, 10 remain, so the canvas
    // loses one line and scroll value 1 must stay valid.
    QTest::newRow("11 lines to 10: one line less") << 10 << 0 << 1 << -LineHeight;
    // The canvas starts one LineHeight taller than needed. Going from 10 lines to 9 keeps its
    // height.
    QTest::newRow("10 lines to 9: height kept") << 9 << LineHeight << 0 << 0;
    QTest::newRow("9 lines to 8: height kept") << 8 << 0 << 0 << 0;
    QTest::newRow("15 lines to 14, scrolled to the end") << 14 << 0 << 5 << -LineHeight;
}

// Delete on an empty line: the canvas is lowered only when ten or more lines
// remain, the scroll bar follows, and the rows below moved up before it.
void TestDeleteKey::canvasHeight()
{
    QFETCH(int, emptyLines);
    QFETCH(int, extraHeight);
    QFETCH(int, scroll);
    QFETCH(int, heightChange);

    QVector<FixturePara> paras{{1, {16}}};
    for (int k = 0; k < emptyLines - 1; ++k)
        paras.append(FixturePara{1, {}});
    paras.append(FixturePara{1, repeat(80, 7)});  // the last line is full, to see it moved
    Document doc;
    loadFixture(doc, paras);
    // The extra rows are added before the scroll bar is reset, so the reset sees the final canvas.
    doc.setCanvasHeight(doc.canvasHeight() + extraHeight);
    doc.ResetVscroll();
    doc.setScrollValue(scroll);
    QCOMPARE(doc.scroll.value, scroll);
    const int height = doc.canvasHeight();
    QCOMPARE(deleteAndVerify(doc, 2, 0), -1);
    QCOMPARE(doc.canvasHeight(), height + heightChange);
    // The scroll range covers the lines that do not fit in view, and never goes below 0.
    QCOMPARE(doc.scroll.maximum, std::max(0, doc.LineCount - VisibleLines));
    QVERIFY(doc.scroll.value <= doc.scroll.maximum);
    // The canvas is drawn higher by one line for each step of the scroll value.
    QCOMPARE(doc.scroll.canvasTop, CanvasRestTop - LineHeight * doc.scroll.value);
}

// A paragraph whose lines were broken under another rule may lose more than
// one line at once: records, labels and canvas follow the true change.
void TestDeleteKey::earlierBreaks_anyLineChange()
{
    Document doc;
    // Breaks forced after every element: five lines the layout rule makes one.
    const QVector<int> broken{16, 0, 16, 0, 16, 0, 16, 0, 16};
    // Lines counted: 1 + 5 for file 1, 1 + 1 for file 2 (7 × 80 = 560 fills one line), and 8 for
    // file 3, 16 in all.
    QVector<FixturePara> paras{{1, {16}}, {1, broken}, {2, {16}}, {2, repeat(80, 7)}};
    for (int k = 0; k < 8; ++k)
        paras.append(FixturePara{3, {32}});
    loadFixture(doc, paras);
    QCOMPARE(doc.LineCount, 16);
    const FileLabels labels = doc.lblFile;
    const int height = doc.canvasHeight();
    // Joining 16 with the five 16-pixel elements gives 96 pixels on one line, so six lines become
    // one.
    QCOMPARE(deleteAndVerify(doc, 1, 16), -5);
    QCOMPARE(labelsMoved(labels, doc, 2, -5 * LineHeight), QString());
    QCOMPARE(doc.canvasHeight(), height - 5 * LineHeight);
    // With 11 lines left, the canvas is exactly their height plus 2.
    QCOMPARE(doc.canvasHeight(), doc.LineCount * LineHeight + 2);
}

void TestDeleteKey::deleteKey_marksEditedOnlyWhenChanged_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("edited");

    // The positions are those of mainFixture, the same as the matching caseTable rows.
    QTest::newRow("element removed") << 1 << 16 << true;
    QTest::newRow("paragraphs joined") << 2 << 80 << true;
    QTest::newRow("file removed") << 8 << 0 << true;
    QTest::newRow("last element removed") << 9 << 80 << true;
    QTest::newRow("caret moved only") << 1 << 560 << false;
    QTest::newRow("paragraph end of a file kept") << 4 << 176 << false;
}

void TestDeleteKey::deleteKey_marksEditedOnlyWhenChanged()
{
    QFETCH(int, line);
    QFETCH(int, x);
    QFETCH(bool, edited);

    EditingHarness h;
    loadFixture(h.doc, mainFixture());
    // The saved state is set beforehand, so the effect of the key on each flag shows.
    h.doc.Saved = true;
    h.doc.SwallowEnter = true;
    h.doc.saveControls = SaveControls{};
    caretAt(h.doc, line, x);
    // A true result from KeyDown means Delete was handled.
    QVERIFY(h.editor.KeyDown(VkDelete, 0));
    // An edit clears Saved and SwallowEnter and enables all three save controls. A caret-only move
    // leaves all of them alone.
    QCOMPARE(h.doc.Saved, !edited);
    QCOMPARE(h.doc.SwallowEnter, !edited);
    QCOMPARE(h.doc.saveControls.saveButton, edited);
    QCOMPARE(h.doc.saveControls.fileSave, edited);
    QCOMPARE(h.doc.saveControls.fileSaveAs, edited);
    // Delete never asks a question on these rows.
    QCOMPARE(h.prompter.asked().size(), 0);
}

void TestDeleteKey::deleteKey_atDocumentEnd_doesNothing()
{
    EditingHarness h;
    loadFixture(h.doc, mainFixture());
    const QVector<ElementInfo> before = h.doc.Elements;
    h.doc.Saved = true;
    // There is no caretAt call first; Delete acts where loadFixture left the caret, and this test
    // expects no record to change there.
    h.editor.KeyDown(VkDelete, 0);
    QCOMPARE(h.doc.Elements, before);
    QVERIFY(h.doc.Saved);
    // A document emptied by Delete starts afresh (its first Enter is
    // swallowed) but is not what was saved: Exit still asks.
    loadFixture(h.doc, {{1, {48}}});
    h.doc.Saved = true;
    caretAt(h.doc, 1, 0);
    h.editor.KeyDown(VkDelete, 0);
    // A LastIndex of 0 means only the first record is left.
    QCOMPARE(h.doc.LastIndex, 0);
    QVERIFY(h.doc.SwallowEnter);
    QVERIFY(!h.doc.Saved);
    QVERIFY(h.doc.saveControls.fileSave);
}

// A caret that stands on no element boundary (a document changed under it)
// makes neither key touch the document.
void TestDeleteKey::caretOffElementBoundary_changesNothing()
{
    Document doc;
    loadFixture(doc, mainFixture());
    const QVector<ElementInfo> before = doc.Elements;
    const QImage canvas = doc.picPrint.copy();
    for (const QPoint p : {QPoint(8, 0), QPoint(0, 14), QPoint(600, 28), QPoint(0, 20 * LineHeight)}) {
        doc.CurX = p.x();
        doc.CurY = p.y();
        QCOMPARE(int(MiddleDelete(doc)), int(DeleteOutcome::Nothing));
        // Backspace runs at the same point, so both keys are held to the same rule.
        MiddleBack(doc);
        QCOMPARE(doc.Elements, before);
        QCOMPARE(doc.picPrint, canvas);
    }
}

// The file removed without a question is the caret's, whichever label is
// highlighted, and no question is asked.
void TestDeleteKey::emptyFileRemoval_namesFileByNumber()
{
    EditingHarness h;
    loadFixture(h.doc, {{1, {16}}, {2, {}}, {3, {16}}, {4, {32}}});
    // Label 3 is highlighted while the caret is in file 2, so the file removed must come from the
    // caret and not from the highlight.
    h.doc.highlightOnly(3);
    caretAt(h.doc, 2, 0);
    // The expectation is built before the key press, from the document that still holds file 2.
    const QVector<ElementInfo> expected = referenceRemoveFile(h.doc, 2);
    h.editor.KeyDown(VkDelete, 0);
    QCOMPARE(compareRecords(h.doc.Elements, expected), QString());
    // Four files become three.
    QCOMPARE(h.doc.FileCount, 3);
    QCOMPARE(h.prompter.asked().size(), 0);
    QCOMPARE(checkDocument(h.doc), QString());
    QCOMPARE(canvasDifference(h.doc.picPrint, paintedCanvas(h.doc)), QString());
    QVERIFY(!h.doc.NoDeleteConfirm);
}

void TestDeleteKey::manyElements_noLimitMessage()
{
    EditingHarness h;
    // The document is filled to the element limit, so typing is refused with the expected
    // TooManyCharacters message, answered Ok.
    h.fillToLimit();
    h.prompter.expect(TooManyCharacters, QString(), Prompter::Buttons::Ok, Prompter::Answer::Ok);
    h.editor.KeyPress('y');
    // An empty report means the refusal asked exactly as expected.
    QCOMPARE(h.prompter.problems(), QString());
    h.caretAt(16, 0);
    const int lastIndex = h.doc.LastIndex;
    // Delete still works at the limit, removing one element without asking anything more.
    h.editor.KeyDown(VkDelete, 0);
    QCOMPARE(h.doc.LastIndex, lastIndex - 1);
    // The one question is the refusal of the typed letter.
    QCOMPARE(h.prompter.asked().size(), 1);
    QCOMPARE(h.oracles(), QString());
}

TAVOLIN_TEST_MAIN(TestDeleteKey)
#include "tst_delete_key.moc"

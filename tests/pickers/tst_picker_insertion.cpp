// The picker elements at the caret: appended at the document end at and past
// their wrap threshold, inserted inside the text with and without a gained
// line, the view after a gained line, the element limit, and documents that
// still save, reopen and encode the same.
#include "../editing/editing_harness.h"
#include "pickers/picker_state.h"
#include "support/layout_fixture.h"
#include "support/picker_painter.h"
#include "support/reference_layout.h"
#include "support/save_reopen.h"
#include "support/test_main.h"

using namespace tavolin;
using namespace tavolin::test;

Q_DECLARE_METATYPE(tavolin::PickerId)

namespace {

struct PickerHarness : EditingHarness {
    QString oracles() const { return EditingHarness::oracles(pickerPainter()); }

    // The dialog's choice: a list entry or a picked picture.
    PickerState choose(PickerId id, int index)
    {
        PickerState state(id);
        if (state.info().isList())
            state.select(index);
        else
            state.pick(index);
        return state;
    }
};

int widthOf(PickerId id)
{
    return pickedRow(pickerInfo(id).element).width;
}

int codeOf(PickerId id)
{
    return pickedRow(pickerInfo(id).element).code;
}

QByteArray kindOf(PickerId id, int index)
{
    return QByteArray(kindPrefixFor(codeOf(id))) + QByteArray::number(index);
}

void addPickerRows(const char *what, const std::function<void(const QByteArray &, PickerId, int)> &row)
{
    row(QByteArray("animation ") + what, PickerId::Cartoon, 3);
    row(QByteArray("beep ") + what, PickerId::Beep, 2);
    row(QByteArray("built-in graphic ") + what, PickerId::BitMap, 6);
    row(QByteArray("symbol ") + what, PickerId::Symbol, 29);
}

} // namespace

class TestPickerInsertion : public QObject {
    Q_OBJECT
private slots:
    void appendAtEnd_data();
    void appendAtEnd();
    void insideText_data();
    void insideText();
    void gainedLine_viewFollows_data();
    void gainedLine_viewFollows();
    void symbol_takesTheModeAtInsertion();
    void endsWithParagraphEnd_elementGoesInFront();
    void atLimit_refusedBeforeAnyChange_data();
    void atLimit_refusedBeforeAnyChange();
};

void TestPickerInsertion::appendAtEnd_data()
{
    QTest::addColumn<PickerId>("id");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("past");  // pixels past the wrap threshold
    for (int past : {0, 16})
        addPickerRows(past ? "one step past" : "at the threshold",
                      [past](const QByteArray &name, PickerId id, int index) {
                          QTest::newRow(name.constData()) << id << index << past;
                      });
}

void TestPickerInsertion::appendAtEnd()
{
    QFETCH(PickerId, id);
    QFETCH(int, index);
    QFETCH(int, past);
    PickerHarness h;
    const int width = widthOf(id);
    const int caretX = 560 - width + past;
    h.build.repeat('k', caretX / 16);
    QVERIFY2(h.build.failure().isEmpty(), qPrintable(h.build.failure()));
    h.doc.colorIndex = 9;
    const QByteArray textBefore = h.doc.MsgText;

    PickerState state = h.choose(id, index);
    const auto outcome = state.insert(h.editor);
    QCOMPARE(outcome, pickerInfo(id).staysOpen ? PickerState::Outcome::Inserted
                                               : PickerState::Outcome::InsertedUnload);
    QCOMPARE(h.oracles(), QString());
    const bool wraps = past > 0;
    const ElementInfo &e = h.doc.Elements[h.doc.LastIndex];
    QCOMPARE(e.code(), codeOf(id));
    QCOMPARE(e.Kind.trimmed(), kindOf(id, index));
    QCOMPARE(e.LineNo, wraps ? 2 : 1);
    QCOMPARE(e.PosX, wraps ? width : 560);
    QCOMPARE(e.ColorIndex, 9);
    QCOMPARE(h.doc.MsgText, textBefore + (wraps ? QByteArray("\n") : QByteArray()) + char(codeOf(id)));
    QCOMPARE(h.doc.Cur.left, e.PosX);
    QCOMPARE(h.doc.Cur.top, e.PosY);
    QCOMPARE(saveAndReopen(h.doc), QString());
}

void TestPickerInsertion::insideText_data()
{
    QTest::addColumn<PickerId>("id");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("glyphs");     // the first paragraph's typed characters
    QTest::addColumn<int>("linesAfter");  // lines of that paragraph afterwards
    // 40 glyphs leave room on the second line; 68 fill it to 528.
    addPickerRows("keeps its lines", [](const QByteArray &name, PickerId id, int index) {
        QTest::newRow(name.constData()) << id << index << 40 << 2;
    });
    addPickerRows("gains a line", [](const QByteArray &name, PickerId id, int index) {
        QTest::newRow(name.constData()) << id << index << 68 << 3;
    });
}

void TestPickerInsertion::insideText()
{
    QFETCH(PickerId, id);
    QFETCH(int, index);
    QFETCH(int, glyphs);
    QFETCH(int, linesAfter);
    // Paragraph 1 over two lines; paragraph 2 in message file 2, whose label
    // must follow a gained line.
    PickerHarness h;
    h.build.repeat('a', glyphs).type("\r");
    h.startFileByHand();
    h.build.type("zz");
    QVERIFY2(h.build.failure().isEmpty(), qPrintable(h.build.failure()));
    h.doc.colorIndex = 12;
    h.caretAt(48, 0);
    const ReferenceResult expected = referenceInsert(
        h.doc, 48, 0, elementItem(codeOf(id), kindOf(id, index), widthOf(id), 1, 1, 2, 12), 560 - widthOf(id));

    PickerState state = h.choose(id, index);
    QVERIFY(state.insert(h.editor) != PickerState::Outcome::Refused);
    QCOMPARE(compareRecords(h.doc.Elements, expected.elements), QString());
    QCOMPARE(h.oracles(), QString());
    QCOMPARE(h.doc.Elements[expected.newIndex].PosX, 48 + widthOf(id));
    QCOMPARE(h.doc.CurX, 48 + widthOf(id));
    QCOMPARE(h.doc.CurY, 0);
    QCOMPARE(h.doc.Cur.left, h.doc.CurX);
    int paraLines = 0;
    for (const ElementInfo &e : h.doc.Elements)
        if (e.ParaNo == 1)
            paraLines = e.LineNo;
    QCOMPARE(paraLines, linesAfter);
    QCOMPARE(h.doc.LineCount, linesAfter + 1);
    QCOMPARE(h.doc.lblFile[1].top, h.doc.Elements[h.doc.LastIndex].PosY + 6);
    QCOMPARE(saveAndReopen(h.doc), QString());
}

void TestPickerInsertion::gainedLine_viewFollows_data()
{
    QTest::addColumn<PickerId>("id");
    QTest::addColumn<int>("caretLine");  // where the nearly full paragraph starts
    QTest::addColumn<int>("lastLine");   // where it ends
    QTest::addColumn<int>("scrollMax");
    QTest::addColumn<int>("scrollValue");
    QTest::addColumn<int>("canvasTop");
    // A document of 11 lines whose paragraph ends on line 11 gets 12: the
    // view ends with the paragraph's new last line.
    QTest::newRow("animation, paragraph ending on line 11") << PickerId::Cartoon << 10 << 11 << 2 << 2 << -56;
    QTest::newRow("symbol, paragraph ending on line 11") << PickerId::Symbol << 10 << 11 << 2 << 2 << -56;
    QTest::newRow("beep, caret on line 10") << PickerId::Beep << 10 << 11 << 2 << 2 << -56;
    QTest::newRow("built-in graphic, caret on line 9") << PickerId::BitMap << 9 << 11 << 2 << 2 << -56;
    // A paragraph ending on line 9 of a 10-line document: the view goes to the top.
    QTest::newRow("animation, paragraph ending on line 9") << PickerId::Cartoon << 8 << 9 << 1 << 0 << 0;
    // The beep picker moves the view only from the caret's line 10 on; the
    // canvas still grows, the scroll bar stays where typing left it.
    QTest::newRow("beep, caret on line 9") << PickerId::Beep << 9 << 11 << 1 << 1 << -18;
}

void TestPickerInsertion::gainedLine_viewFollows()
{
    QFETCH(PickerId, id);
    QFETCH(int, caretLine);
    QFETCH(int, lastLine);
    QFETCH(int, scrollMax);
    QFETCH(int, scrollValue);
    QFETCH(int, canvasTop);
    // Single-line paragraphs up to caretLine - 1, then one paragraph of full
    // lines up to lastLine (one glyph short of full on its last line), then
    // single-line paragraphs up to line 10 or 11.
    PickerHarness h;
    h.build.checks = false;
    for (int line = 1; line < caretLine; ++line)
        h.build.type("x\r");
    h.build.repeat('a', 35 * (lastLine - caretLine + 1) - 1);
    for (int line = lastLine; line < 10; ++line)
        h.build.type("\ry");
    QCOMPARE(h.doc.LineCount, std::max(lastLine, 10));
    QCOMPARE(h.oracles(), QString());
    const int linesBefore = h.doc.LineCount;
    const int heightBefore = h.doc.canvasHeight();
    h.caretAt(0, (caretLine - 1) * 28);
    PickerState state = h.choose(id, 1);
    QVERIFY(state.insert(h.editor) != PickerState::Outcome::Refused);
    QCOMPARE(h.oracles(), QString());
    QCOMPARE(h.doc.LineCount, linesBefore + 1);
    QCOMPARE(h.doc.canvasHeight(), heightBefore + 28);
    QCOMPARE(h.doc.scroll.maximum, scrollMax);
    QCOMPARE(h.doc.scroll.value, scrollValue);
    QCOMPARE(h.doc.scroll.canvasTop, canvasTop);
}

void TestPickerInsertion::symbol_takesTheModeAtInsertion()
{
    // The same symbol twice from one open dialog, in two modes: each is
    // recoloured from the symbol as carried.
    PickerHarness h;
    PickerState state = h.choose(PickerId::Symbol, 0);
    h.doc.colorIndex = 6;
    state.insert(h.editor);
    h.doc.colorIndex = 13;
    state.insert(h.editor);
    QCOMPARE(h.oracles(), QString());
    QCOMPARE(h.doc.Elements[1].ColorIndex, 6);
    QCOMPARE(h.doc.Elements[2].ColorIndex, 13);
    // Mode 13 fills the box: red symbol on green, no black left.
    QCOMPARE(QColor(h.doc.picPrint.pixel(48, 0)), QColor(0, 255, 0));
    QVERIFY(h.doc.picPrint.copy(0, 0, 48, 28) != h.doc.picPrint.copy(48, 0, 48, 28));
    // The built-in graphic keeps its own colours whatever the mode.
    PickerState bitmap = h.choose(PickerId::BitMap, 0);
    h.doc.colorIndex = 3;
    bitmap.insert(h.editor);
    QCOMPARE(h.doc.picPrint.copy(96, 0, 224, 28), pickerItemPicture(PickerId::BitMap, 0));
    QCOMPARE(h.doc.Elements[3].ColorIndex, 3);
}

void TestPickerInsertion::endsWithParagraphEnd_elementGoesInFront()
{
    PickerHarness h;
    h.build.type("abc");
    // The document ends with its paragraph end, as the deletion of the last
    // message file leaves it.
    const ElementInfo last = h.doc.Elements[h.doc.LastIndex];
    h.doc.appendSlot();
    h.doc.Elements.last() = last;
    ElementInfo &pe = h.doc.Elements.last();
    pe.Code = "13";
    pe.Kind = "2";
    pe.SeqNo = h.doc.LastIndex;
    h.doc.MsgText.append('\r');
    h.editor.drawReturnMark(pe.PosX, pe.PosY);
    PickerState state = h.choose(PickerId::Cartoon, 0);
    state.insert(h.editor);
    QCOMPARE(h.oracles(), QString());
    QVERIFY(h.doc.Elements[h.doc.LastIndex].isParaEnd());
    QCOMPARE(h.doc.Elements[h.doc.LastIndex - 1].code(), int(CodeCartoon));
}

void TestPickerInsertion::atLimit_refusedBeforeAnyChange_data()
{
    QTest::addColumn<PickerId>("id");
    QTest::addColumn<bool>("atEnd");
    addPickerRows("at the end", [](const QByteArray &name, PickerId id, int) {
        QTest::newRow(name.constData()) << id << true;
    });
    QTest::newRow("symbol inside the text") << PickerId::Symbol << false;
}

void TestPickerInsertion::atLimit_refusedBeforeAnyChange()
{
    QFETCH(PickerId, id);
    QFETCH(bool, atEnd);
    PickerHarness h;
    loadFixture(h.doc, {{1, repeat(80, 3600)}});
    QVERIFY(h.doc.LastIndex >= MaxElements);
    if (!atEnd)
        h.caretAt(16, 0);
    const Document before = h.doc;
    h.expectLimitMessage();
    PickerState state = h.choose(id, 1);
    QCOMPARE(state.insert(h.editor), PickerState::Outcome::Refused);
    QCOMPARE(h.prompter.problems(), QString());
    QCOMPARE(compareRecords(h.doc.Elements, before.Elements), QString());
    QVERIFY(h.doc.picPrint == before.picPrint);
    QCOMPARE(h.doc.MsgText, before.MsgText);
}

TAVOLIN_TEST_MAIN(TestPickerInsertion)
#include "tst_picker_insertion.moc"

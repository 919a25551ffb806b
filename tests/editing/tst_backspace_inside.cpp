// Backspace inside the text: removal inside a line, soft line starts,
// paragraph starts, the start of a later file, scrolling, and round trips
// with the insertions.
#include "editing/deletion.h"
#include "editing/editing_harness.h"
#include "editing/insert_commands.h"
#include "platform/glyph_face.h"
#include "support/check_document.h"
#include "support/fake_services.h"
#include "support/insertion_pictures.h"
#include "support/layout_fixture.h"
#include "support/reference_deletion.h"
#include "support/reference_layout.h"
#include "support/test_main.h"

using namespace tavolin;
using namespace tavolin::test;

// Registers the fixture paragraph list as a metatype, so the data functions can carry it in a
// QTest column and the tests can read it back with QFETCH.
Q_DECLARE_METATYPE(QVector<tavolin::test::FixturePara>)

namespace {

int top(int line) { return (line - 1) * LineHeight; }

// Takes a line number rather than a pixel y, unlike the harness caretAt. PutCur then redraws the
// caret mark at the new place, as a caret motion would.
void caretAt(Document &doc, int line, int x)
{
    doc.CurX = x;
    doc.CurY = top(line);
    doc.PutCur();
}

// The invariants are checked first. The canvas is compared with one repainted from the records
// only when they hold, so a broken record does not also show up as a canvas mismatch. An empty
// string means both hold.
QString oraclesOf(const Document &doc)
{
    QString f = checkDocument(doc);
    return f.isEmpty() ? canvasDifference(doc.picPrint, paintedCanvas(doc)) : f;
}

// Fifteen lines: a paragraph on lines 1-2, single characters down to line
// 11, an empty line 12, a paragraph on lines 13-14 wrapped softly, and a last
// line of wide cells.
QVector<FixturePara> longFixture()
{
    QVector<FixturePara> paras{{1, repeat(16, 36)}};
    for (int k = 0; k < 9; ++k)
        paras.append(FixturePara{1, {16}});
    paras.append(FixturePara{1, {}});
    paras.append(FixturePara{1, repeat(16, 36)});
    // The last line belongs to message file 2, so longFixture spans two files and its labels can
    // move.
    paras.append(FixturePara{2, repeat(48, 4)});
    return paras;
}

// Everything a Backspace and its inverse must leave as it was.
struct Snapshot {
    // Holds copies taken before the edit. The document keeps changing afterwards, so the
    // comparison needs its own values.
    QVector<ElementInfo> elements;
    QByteArray text;
    QImage canvas;
    int lines, paras, files, caretX, caretY;
    FileLabels labels;
    ScrollState scroll;

    // picPrint is copied with copy(), so the snapshot keeps its own pixels.
    explicit Snapshot(const Document &d)
        : elements(d.Elements), text(d.MsgText), canvas(d.picPrint.copy()), lines(d.LineCount),
          paras(d.ParaCount), files(d.FileCount), caretX(d.CurX), caretY(d.CurY), labels(d.lblFile),
          scroll(d.scroll)
    {
    }
    // Returns a message for the first difference it finds, checking records first, or an empty
    // string when nothing differs.
    QString differsFrom(const Document &d) const
    {
        QString f = compareRecords(d.Elements, elements);
        if (!f.isEmpty())
            return f;
        if (d.MsgText != text)
            return QStringLiteral("MsgText differs");
        if (d.picPrint != canvas)
            return QStringLiteral("canvas differs");
        if (d.LineCount != lines || d.ParaCount != paras || d.FileCount != files)
            return QStringLiteral("counters differ");
        if (d.CurX != caretX || d.CurY != caretY)
            return QStringLiteral("caret at (%1, %2), expected (%3, %4)").arg(d.CurX).arg(d.CurY).arg(caretX).arg(caretY);
        // Only each label's visibility and top are compared. A change in which label is
        // highlighted does not count as a difference.
        for (int k = 0; k < LabelCount; ++k)
            if (d.lblFile[k].visible != labels[k].visible || d.lblFile[k].top != labels[k].top)
                return QStringLiteral("label %1 differs").arg(k);
        // canvasTop is not compared here. Tests that need it check it separately.
        if (d.scroll.value != scroll.value || d.scroll.maximum != scroll.maximum)
            return QStringLiteral("scroll state differs");
        return {};
    }
};

// Adds the insertion commands to the editing harness. The fixed clock makes date and time fields
// come out the same on every run.
struct ToolHarness : EditingHarness {
    FixedClock clock;
    InsertCommands commands{editor, clock};
    ToolHarness()
    {
        commands.separators = FieldSeparators{};
        commands.tagPicture = testTagPicture;
    }
    // The painter is given the same clock time, so the expected canvas draws inserted fields and
    // tags exactly as the commands drew them.
    QString allOracles() const { return oracles(insertionPainter(clock.now())); }
};

} // namespace

class TestBackspaceInside : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void insideLine_data();
    void insideLine();
    void softLineStart_data();
    void softLineStart();
    void paragraphStart_data();
    void paragraphStart();
    void startOfLaterFile_doesNothing_data();
    void startOfLaterFile_doesNothing();
    void insideLineScrolling_data();
    void insideLineScrolling();
    void roundTrip_insertThenBackspace_data();
    void roundTrip_insertThenBackspace();
    void roundTrip_tagsAndFields();
};

// Loads the glyph face once before any test runs. If loading fails, the whole case stops with the
// loader's error instead of failing later on canvas comparisons.
void TestBackspaceInside::initTestCase()
{
    const GlyphFace &face = loadGlyphFace();
    QVERIFY2(face.ok(), qPrintable(face.error));
}

void TestBackspaceInside::insideLine_data()
{
    QTest::addColumn<QVector<FixturePara>>("paras");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("linesLost");

    QTest::newRow("middle of a line") << QVector<FixturePara>{{1, {16, 32, 48}}, {1, {16}}} << 1 << 48 << 0;
    QTest::newRow("first element of a line") << QVector<FixturePara>{{1, {16, 32, 48}}, {1, {16}}} << 1 << 16 << 0;
    QTest::newRow("first element of a continuation line")
        << QVector<FixturePara>{{1, repeat(16, 40)}, {1, {16}}} << 2 << 16 << 0;
    QTest::newRow("a line vanishes, arrow stops at 560")
        << QVector<FixturePara>{{1, repeat(16, 36)}, {1, {16}}, {2, {16}}} << 1 << 16 << 1;
    QTest::newRow("before a paragraph end") << QVector<FixturePara>{{1, {16, 16}}, {1, {16}}} << 1 << 32 << 0;
    QTest::newRow("last paragraph") << QVector<FixturePara>{{1, {16}}, {1, {32, 32, 32}}} << 2 << 64 << 0;
    // Eight 80-pixel tags need 640 pixels, so the 8th wraps. After one is removed, seven fit in
    // 560, and the wrapped line disappears.
    QTest::newRow("tags close up across lines")
        << QVector<FixturePara>{{1, repeat(80, 8)}, {1, {16}}, {2, {80}}, {3, {16}}} << 1 << 80 << 1;
    QTest::newRow("next line's first element does not fit")
        << QVector<FixturePara>{{1, repeat(16, 34) + QVector<int>{80}}, {1, {16}}} << 1 << 544 << 0;
}

void TestBackspaceInside::insideLine()
{
    QFETCH(QVector<FixturePara>, paras);
    QFETCH(int, line);
    QFETCH(int, x);
    QFETCH(int, linesLost);

    Document doc;
    loadFixture(doc, paras);
    caretAt(doc, line, x);
    // caretElement is the element the caret stands after, so that is the one Backspace removes.
    // The element before it gives the caret's landing place.
    const int anchor = doc.caretElement();
    const ElementInfo before = doc.Elements[anchor - 1];
    // The expected records must be computed before MiddleBack, because referenceRemove reads the
    // document as it is now.
    const QVector<ElementInfo> expected = referenceRemove(doc, anchor);
    const int lines = doc.LineCount;
    const FileLabels labels = doc.lblFile;
    const int caretFile = doc.Elements[anchor].FileNo;
    MiddleBack(doc);
    QCOMPARE(compareRecords(doc.Elements, expected), QString());
    QCOMPARE(oraclesOf(doc), QString());
    QCOMPARE(doc.LineCount, lines - linesLost);
    // The caret stands where the removed element began.
    QCOMPARE(doc.CurX, before.PosX);
    QCOMPARE(doc.CurY, before.PosY);
    QCOMPARE(doc.Cur.left, before.PosX);
    QVERIFY(doc.Cur.visible);
    // lblFile[k] belongs to file k + 1, so the loop covers only the files after the caret's file.
    // Their labels move up by the lines lost.
    for (int k = caretFile; k < doc.FileCount; ++k)
        QCOMPARE(doc.lblFile[k].top, labels[k].top - linesLost * LineHeight);
}

void TestBackspaceInside::softLineStart_data()
{
    QTest::addColumn<QVector<FixturePara>>("paras");
    QTest::newRow("text goes on") << QVector<FixturePara>{{1, repeat(16, 40)}, {1, {16}}};
    QTest::newRow("continuation holds only the paragraph end")
        << QVector<FixturePara>{{1, repeat(16, 35) + QVector<int>{0}}, {1, {16}}};
}

// Nothing goes at a soft line start: the caret moves to the end of the line
// above; the next Backspace removes that line's last element.
void TestBackspaceInside::softLineStart()
{
    QFETCH(QVector<FixturePara>, paras);
    Document doc;
    loadFixture(doc, paras);
    caretAt(doc, 2, 0);
    const QVector<ElementInfo> before = doc.Elements;
    const QImage canvas = doc.picPrint.copy();
    MiddleBack(doc);
    QCOMPARE(doc.Elements, before);
    QCOMPARE(doc.picPrint, canvas);
    QCOMPARE(doc.CurX, LineWidth);
    QCOMPARE(doc.CurY, 0);
    QVERIFY(doc.Cur.visible);

    const QVector<ElementInfo> expected = referenceRemove(doc, 35);
    MiddleBack(doc);
    QCOMPARE(compareRecords(doc.Elements, expected), QString());
    QCOMPARE(oraclesOf(doc), QString());
    QCOMPARE(doc.CurX, LineWidth - 16);
}

void TestBackspaceInside::paragraphStart_data()
{
    QTest::addColumn<QVector<FixturePara>>("paras");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("scrollBefore");
    QTest::addColumn<int>("scrollAfter");

    QTest::newRow("joins to text") << QVector<FixturePara>{{1, {16, 16}}, {1, {32}}, {2, {16}}} << 2 << 0 << 0;
    QTest::newRow("empty first line of the document")
        << QVector<FixturePara>{{1, {}}, {1, {16}}, {1, {16}}} << 2 << 0 << 0;
    QTest::newRow("after an empty line") << QVector<FixturePara>{{1, {16}}, {1, {}}, {1, {16}}} << 3 << 0 << 0;
    QTest::newRow("joins an empty paragraph, scrolled") << longFixture() << 12 << 5 << 4;
    QTest::newRow("after an empty line far down, scrolled") << longFixture() << 13 << 5 << 4;
    QTest::newRow("after an empty line far down, not scrolled") << longFixture() << 13 << 0 << 0;
    QTest::newRow("joins to text, scrolled") << longFixture() << 11 << 5 << 4;
    QVector<FixturePara> emptyNearTop{{1, {16}}, {1, {}}};
    for (int k = 0; k < 12; ++k)
        emptyNearTop.append(FixturePara{1, {16}});
    QTest::newRow("after an empty line near the top, scrolled") << emptyNearTop << 3 << 4 << 0;
}

// At a paragraph start the caret goes in front of the paragraph end above
// and Delete removes it: the paragraphs join or the empty line goes.
void TestBackspaceInside::paragraphStart()
{
    QFETCH(QVector<FixturePara>, paras);
    QFETCH(int, line);
    QFETCH(int, scrollBefore);
    QFETCH(int, scrollAfter);

    Document doc;
    loadFixture(doc, paras);
    doc.setScrollValue(scrollBefore);
    QCOMPARE(doc.scroll.value, scrollBefore);
    caretAt(doc, line, 0);
    const int anchor = doc.caretElement();
    // At a paragraph start the element before the caret's element must be the paragraph end above.
    // The QVERIFY stops the row if the fixture breaks that.
    const ElementInfo paraEnd = doc.Elements[anchor - 1];
    QVERIFY(paraEnd.isParaEnd());
    // The expected records drop the paragraph end at anchor - 1, not the caret's element.
    const QVector<ElementInfo> expected = referenceRemove(doc, anchor - 1);
    const int paraCount = doc.ParaCount;
    MiddleBack(doc);
    QCOMPARE(compareRecords(doc.Elements, expected), QString());
    QCOMPARE(oraclesOf(doc), QString());
    QCOMPARE(doc.ParaCount, paraCount - 1);
    QCOMPARE(doc.CurX, paraEnd.PosX);
    QCOMPARE(doc.CurY, paraEnd.PosY);
    QCOMPARE(doc.scroll.value, scrollAfter);
    QCOMPARE(doc.scroll.canvasTop, CanvasRestTop - LineHeight * scrollAfter);
}

void TestBackspaceInside::startOfLaterFile_doesNothing_data()
{
    QTest::addColumn<QVector<FixturePara>>("paras");
    QTest::addColumn<int>("line");
    QTest::newRow("file 2 after text") << QVector<FixturePara>{{1, {16}}, {2, {16}}} << 2;
    QTest::newRow("file 2 after an empty file 1") << QVector<FixturePara>{{1, {}}, {2, {16}}, {3, {16}}} << 2;
    QTest::newRow("empty file 3") << QVector<FixturePara>{{1, {16}}, {2, {}}, {3, {}}, {3, {16}}} << 3;
}

// Backspace never joins message files, whatever the file before holds.
void TestBackspaceInside::startOfLaterFile_doesNothing()
{
    QFETCH(QVector<FixturePara>, paras);
    QFETCH(int, line);
    EditingHarness h;
    loadFixture(h.doc, paras);
    caretAt(h.doc, line, 0);
    // The caret is hidden first. Any refresh of the caret mark would make it visible and fail the
    // check below.
    h.doc.Cur.visible = false;
    const Snapshot before(h.doc);
    // The key goes through the editor's KeyDown with no modifier bits, so the file check in the
    // key dispatch is exercised.
    h.editor.KeyDown(VkBack, 0);
    QCOMPARE(before.differsFrom(h.doc), QString());
    QVERIFY(!h.doc.Cur.visible);
    // Refusing to join files must be silent: no question reaches the prompter.
    QCOMPARE(h.prompter.asked().size(), 0);
}

void TestBackspaceInside::insideLineScrolling_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("scrollBefore");
    QTest::addColumn<int>("scrollAfter");
    // When fitsCanvas is false the canvas height must stay exactly as it was before the key.
    QTest::addColumn<bool>("fitsCanvas");  // the canvas is made exactly as high as the lines

    QTest::newRow("near the top: view back to the top") << 3 << 16 << 5 << 0 << false;
    QTest::newRow("line vanishing near the top") << 1 << 32 << 5 << 0 << false;
    QTest::newRow("line 13, a line vanishes below") << 13 << 32 << 5 << 4 << true;
    QTest::newRow("first element of line 13: one more line back") << 13 << 16 << 5 << 3 << true;
    QTest::newRow("first element of line 13, not scrolled") << 13 << 16 << 0 << 0 << true;
    QTest::newRow("first element of line 14") << 14 << 16 << 5 << 4 << true;
    QTest::newRow("last line, same line") << 15 << 96 << 5 << 5 << true;
}

// Backspace inside a line has its own scroll rule: back to the top for a
// removal on lines 1 to 11, the canvas fitted to the document further down.
void TestBackspaceInside::insideLineScrolling()
{
    QFETCH(int, line);
    QFETCH(int, x);
    QFETCH(int, scrollBefore);
    QFETCH(int, scrollAfter);
    QFETCH(bool, fitsCanvas);

    Document doc;
    loadFixture(doc, longFixture());
    QCOMPARE(doc.LineCount, 15);
    // The canvas is made two lines taller than the document, so a later fit to LineCount *
    // LineHeight + 2 is visible as a change in height.
    doc.setCanvasHeight(doc.canvasHeight() + 2 * LineHeight);
    doc.setScrollValue(scrollBefore);
    const int height = doc.canvasHeight();
    caretAt(doc, line, x);
    const QVector<ElementInfo> expected = referenceRemove(doc, doc.caretElement());
    MiddleBack(doc);
    QCOMPARE(compareRecords(doc.Elements, expected), QString());
    QCOMPARE(oraclesOf(doc), QString());
    QCOMPARE(doc.scroll.value, scrollAfter);
    QCOMPARE(doc.scroll.maximum, doc.LineCount - VisibleLines);
    QCOMPARE(doc.scroll.canvasTop, CanvasRestTop - LineHeight * scrollAfter);
    QCOMPARE(doc.canvasHeight(), fitsCanvas ? doc.LineCount * LineHeight + 2 : height);
}

void TestBackspaceInside::roundTrip_insertThenBackspace_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("colour");

    QTest::newRow("line start") << 1 << 0 << 2 << 1;
    QTest::newRow("inside a line") << 1 << 48 << 2 << 3;
    QTest::newRow("before a paragraph end") << 1 << 176 << 0 << 9;
    QTest::newRow("wide font") << 3 << 32 << 5 << 12;
    QTest::newRow("double width font") << 4 << 48 << 1 << 4;
    QTest::newRow("bold font in file 2") << 6 << 64 << 4 << 2;
    QTest::newRow("before an arrow at 544") << 2 << 528 << 6 << 1;
}

// An insertion that wraps nothing, undone by Backspace, leaves records,
// text, labels and canvas exactly as they were.
void TestBackspaceInside::roundTrip_insertThenBackspace()
{
    QFETCH(int, line);
    QFETCH(int, x);
    QFETCH(int, font);
    QFETCH(int, colour);

    EditingHarness h;
    h.build.type("Hello world\r").repeat('m', 34).type("\rshort\r").font(5).type("wide\r");
    h.build.font(2).enter(CtrlBit).type("file two");
    QCOMPARE(h.build.failure(), QString());
    // This is the harness caretAt, which takes a pixel y, so top converts the line number first.
    h.caretAt(x, top(line));
    QVERIFY(h.doc.caretElement() >= 0);
    const Snapshot before(h.doc);
    // The builder sets the font and colour lists, so the inserted Q takes them, just as a user's
    // choice before typing would.
    h.build.font(font).color(colour);
    h.editor.KeyPress('Q');
    // The line count must not change. The test relies on the insertion wrapping nothing, and only
    // then can one Backspace restore everything.
    QCOMPARE(h.doc.LineCount, before.lines);
    QCOMPARE(h.oracles(), QString());
    // Backspace is sent through the builder, which records any failure it finds. That failure is
    // checked before the snapshot comparison.
    h.build.key(VkBack);
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(before.differsFrom(h.doc), QString());
}

void TestBackspaceInside::roundTrip_tagsAndFields()
{
    ToolHarness h;
    h.build.type("Tags and fields\rsecond paragraph\r").enter(CtrlBit).type("third");
    QCOMPARE(h.build.failure(), QString());
    const QList<std::function<void()>> inserts{
        [&] { h.commands.insertTag(TagList::Method, 3); },
        [&] { h.commands.insertTag(TagList::Speed, 5); },
        [&] { h.commands.insertTag(TagList::Delay, 7); },
        [&] { h.commands.mnu_date(2); },
        [&] { h.commands.mnuTime(3); },
    };
    for (int k = 0; k < inserts.size(); ++k) {
        h.caretAt(16 * (k + 1), k % 2 ? 28 : 0);
        const Snapshot before(h.doc);
        inserts[k]();
        QCOMPARE(h.doc.LineCount, before.lines);
        QCOMPARE(h.allOracles(), QString());
        // A single Backspace must remove the whole tag or field. The snapshot is compared after
        // just this one key.
        h.editor.KeyDown(VkBack, 0);
        QCOMPARE(h.allOracles(), QString());
        QCOMPARE(before.differsFrom(h.doc), QString());
    }
}

TAVOLIN_TEST_MAIN(TestBackspaceInside)
#include "tst_backspace_inside.moc"

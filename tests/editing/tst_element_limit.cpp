// The element limit on every operation that adds elements: from 3998, 3999
// and 4000 elements each one either fits or is refused before it changes
// anything, and whatever it builds is saved and opened again.
#include "document/document_files.h"
#include "editing/insert_commands.h"
#include "editing_harness.h"
#include "pickers/picker_state.h"
#include "support/document_compare.h"
#include "support/fake_services.h"
#include "support/fixture_builder.h"
#include "support/insertion_pictures.h"
#include "support/test_main.h"

#include <QTemporaryDir>

#include <functional>

using namespace tavolin;
using namespace tavolin::test;

namespace {

// Extends the editing harness with a clock fixed at one moment and insertion commands bound to its
// editor, so date and time fields come out the same on every run.
struct LimitHarness : EditingHarness {
    FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))};
    InsertCommands commands{editor, clock};
    LimitHarness()
    {
        // Default separators and the test tag picture make tag and field insertions predictable.
        commands.separators = FieldSeparators{};
        commands.tagPicture = testTagPicture;
    }
};

using Scene = std::function<void(FixtureBuilder &)>;
using Operation = std::function<void(LimitHarness &)>;

// A few scenes: the last lines of the document the operation works on.
void shortLine(FixtureBuilder &b) { b.type("abc"); }
// Rows with a full line expect typing at its end to add two elements as the line wraps.
void fullLine(FixtureBuilder &b) { b.type(QByteArray(35, 'x')); }
void fullParagraph(FixtureBuilder &b) { b.type(QByteArray(35, 'x')).paraEnd(); }
void almostFullLine(FixtureBuilder &b) { b.type(QByteArray(30, 'x')); }
// The two extra letters wrap onto a second line, giving the scene two display lines.
void wrappedParagraph(FixtureBuilder &b) { b.type(QByteArray(35, 'x')).type("cd"); }
void twoParagraphs(FixtureBuilder &b) { b.type("ab").paraEnd().type("cd"); }
void oneParagraph(FixtureBuilder &b) { b.type("abcdef").paraEnd(); }
void twoFiles(FixtureBuilder &b) { b.type("abc").newFile().type("def"); }

// One step of the filler: 30 letters, then a line break, and again.
void fillerStep(FixtureBuilder &b, int k)
{
    // Steps 30, 61, 92 and so on end a line, so the filler is 30 letters and then a break,
    // repeated.
    if (k % 31 == 30)
        b.lineBreak();
    else
        b.type("x");
}

// Builds a filler paragraph and then the scene so the document holds exactly
// `total` elements; returns the display line the scene starts on. The
// filler's first part is built once and copied.
int buildWithTotal(Document &doc, int total, const Scene &scene)
{
    // The first MaxElements - 120 filler steps are built once, in the static document on the first
    // call, and copied. Only the rest is rebuilt for each total.
    constexpr int kept = MaxElements - 120;
    static const Document base = [] {
        Document d;
        FixtureBuilder b(d);
        for (int k = 0; k < kept; ++k)
            fillerStep(b, k);
        return d;
    }();

    // The scene is built once on an empty document just to count its elements.
    Document probe;
    FixtureBuilder sb(probe);
    scene(sb);
    const int sceneElements = probe.LastIndex;

    doc = base;
    FixtureBuilder b(doc);
    // For example, with total MaxElements - 1 and a 3-element scene, the filler runs to
    // MaxElements - 6, so LastIndex ends at total. The count assumes each filler step adds one
    // element. Totals must keep filler at or above kept.
    const int filler = total - 2 - sceneElements;  // the filler's paragraph end and the scene's line start
    for (int k = kept; k < filler; ++k)
        fillerStep(b, k);
    b.paraEnd();
    // The paragraph end has just opened a new line, and the scene starts on it.
    const int firstLine = doc.LineCount;
    scene(b);
    return firstLine;
}

QString sameRecords(const Document &a, const Document &b)
{
    if (a.LastIndex != b.LastIndex)
        return QStringLiteral("LastIndex %1, opened %2").arg(a.LastIndex).arg(b.LastIndex);
    // Record 0 is skipped and only records 1 to LastIndex are compared.
    for (int i = 1; i <= a.LastIndex; ++i) {
        ElementInfo x = a.Elements[i], y = b.Elements[i];
        // PicTag is blanked on both copies, so a difference in it alone never fails the
        // comparison.
        x.PicTag = y.PicTag = FixedText<4>();
        if (!(x == y))
            return QStringLiteral("record %1 differs after Open").arg(i);
    }
    return {};
}

} // namespace

// Registers the two std::function types with Qt's meta-type system so they can be QTest data
// columns.
Q_DECLARE_METATYPE(Scene)
Q_DECLARE_METATYPE(Operation)

class TestElementLimit : public QObject {
    Q_OBJECT
private slots:
    void everyAddingOperation_data();
    void everyAddingOperation();
};

void TestElementLimit::everyAddingOperation_data()
{
    QTest::addColumn<Scene>("scene");
    // Without caret placement, the caret stays where the scene left it.
    QTest::addColumn<int>("caretX");     // -1: the caret stays at the document end
    QTest::addColumn<int>("caretLine");  // display line within the scene (0 = its first)
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("adds");
    QTest::addColumn<int>("total");

    const Operation typeA = [](LimitHarness &h) { h.editor.KeyPress('a'); };
    const Operation enter = [](LimitHarness &h) { h.editor.KeyDown(VkReturn, 0); };
    const Operation ctrlEnter = [](LimitHarness &h) { h.editor.KeyDown(VkReturn, CtrlBit); };
    const Operation tag = [](LimitHarness &h) { h.commands.insertTag(TagList::Speed, 2); };
    const Operation date = [](LimitHarness &h) { h.commands.mnu_date(1); };
    const Operation time = [](LimitHarness &h) { h.commands.mnuTime(1); };
    const auto picker = [](PickerId id) {
        return Operation([id](LimitHarness &h) {
            // Each picker row picks item 3 before inserting, so it adds a known item.
            PickerState state(id);
            state.pick(3);
            state.insert(h.editor);
        });
    };

    struct Row {
        const char *name;
        Scene scene;
        int x, line;
        Operation op;
        int adds;
    };
    // adds is how many elements each operation must add when it fits.
    const Row rows[] = {
        {"type at the end", shortLine, -1, 0, typeA, 1},
        {"type at the end, wrapping", fullLine, -1, 0, typeA, 2},
        {"type inside, wrapping", fullParagraph, 16, 0, typeA, 2},
        {"Enter at the end", shortLine, -1, 0, enter, 2},
        {"Enter inside a line", oneParagraph, 48, 0, enter, 2},
        {"Enter at x 0 after a paragraph end", twoParagraphs, 0, 1, enter, 2},
        {"Enter at x 0 of a wrapped line", wrappedParagraph, 0, 1, enter, 1},
        {"Enter at x 560", wrappedParagraph, LineWidth, 0, enter, 1},
        {"Ctrl+Enter at the end", shortLine, -1, 0, ctrlEnter, 2},
        {"Ctrl+Enter inside", twoFiles, 16, 0, ctrlEnter, 2},
        {"tag at the end", shortLine, -1, 0, tag, 1},
        {"tag at the end, wrapping", fullLine, -1, 0, tag, 2},
        {"tag inside, wrapping", fullParagraph, 16, 0, tag, 2},
        {"date at the end, wrapping", almostFullLine, -1, 0, date, 2},
        {"time inside, wrapping", fullParagraph, 16, 0, time, 2},
        {"animation at the end", shortLine, -1, 0, picker(PickerId::Cartoon), 1},
        {"beep at the end, wrapping", fullLine, -1, 0, picker(PickerId::Beep), 2},
        {"built-in graphic inside, wrapping", fullParagraph, 16, 0, picker(PickerId::BitMap), 2},
        {"symbol inside", oneParagraph, 16, 0, picker(PickerId::Symbol), 1},
    };
    // Each row runs from the three totals, so a two-element operation fits from MaxElements - 2
    // and is refused from MaxElements - 1 and MaxElements.
    for (const Row &r : rows)
        for (int total : {MaxElements - 2, MaxElements - 1, MaxElements})
            QTest::addRow("%s from %d", r.name, total) << r.scene << r.x << r.line << r.op << r.adds << total;
}

void TestElementLimit::everyAddingOperation()
{
    QFETCH(Scene, scene);
    QFETCH(int, caretX);
    QFETCH(int, caretLine);
    QFETCH(Operation, operation);
    QFETCH(int, adds);
    QFETCH(int, total);

    LimitHarness h;
    const int firstLine = buildWithTotal(h.doc, total, scene);
    QCOMPARE(h.doc.LastIndex, total);
    // Display lines are counted from 1, so caretLine 0 puts the caret on the scene's first line.
    if (caretX >= 0)
        h.caretAt(caretX, (firstLine + caretLine - 1) * LineHeight);
    // Saved is set and the document snapshotted, so a refused operation can be checked for leaving
    // every part, Saved included, unchanged.
    h.doc.Saved = true;
    const Document before = h.doc;

    // For example, an operation that adds 2 elements from MaxElements - 1 would reach MaxElements
    // + 1, so it must be refused.
    const bool fits = total + adds <= MaxElements;
    // The limit message is registered before the operation, and problems() afterwards reports any
    // question that differs from it.
    if (!fits)
        h.expectLimitMessage();
    operation(h);
    QCOMPARE(h.prompter.problems(), QString());
    if (!fits) {
        // A refused operation returns here once the document matches its snapshot.
        QCOMPARE(compareDocuments(before, h.doc), QString());
        return;
    }
    QCOMPARE(h.doc.LastIndex, total + adds);
    QCOMPARE(checkDocument(h.doc), QString());

    QTemporaryDir dir;
    QString error;
    // Each fitting result is written to a temporary directory and read back.
    const QString path = dir.filePath(QStringLiteral("limit.MSG"));
    QVERIFY2(DocumentFiles::writeDocument(h.doc, path, &error), qPrintable(error));
    Document opened;
    // The target document is begun before readDocument fills it.
    opened.Begin();
    QVERIFY2(DocumentFiles::readDocument(path, opened, &error), qPrintable(error));
    QCOMPARE(sameRecords(h.doc, opened), QString());
}

TAVOLIN_TEST_MAIN(TestElementLimit)
#include "tst_element_limit.moc"

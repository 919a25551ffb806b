// Delete and Backspace among every other edit, on real glyphs: Delete against
// Right then Backspace at every caret stop, and seeded random sequences with
// the invariants, the canvas oracle and the record file round trip after
// every step.
#include "editing/caret_motion.h"
#include "editing/deletion.h"
#include "editing/editing_harness.h"
#include "editing/insert_commands.h"
#include "platform/glyph_face.h"
#include "support/fake_services.h"
#include "support/insertion_pictures.h"
#include "support/random_pickers.h"
#include "support/reference_layout.h"
#include "support/save_reopen.h"
#include "support/test_main.h"

#include <QRandomGenerator>

using namespace tavolin;
using namespace tavolin::test;

namespace {

struct ToolHarness : EditingHarness {
    FixedClock clock;
    InsertCommands commands{editor, clock};
    ToolHarness()
    {
        commands.separators = FieldSeparators{};
        commands.tagPicture = testTagPicture;
    }
    QString allOracles() const { return oracles(insertionPainter(clock.now())); }
    void caretAfter(int i) { caretAt(doc.Elements[i].PosX, doc.Elements[i].PosY); }
};

// Where two documents differ in what the user sees or saves: records, text,
// counters, file labels and canvas.
QString documentDifference(const Document &a, const Document &b)
{
    QString f = compareRecords(a.Elements, b.Elements);
    if (!f.isEmpty())
        return f;
    if (a.MsgText != b.MsgText)
        return QStringLiteral("MsgText differs");
    if (a.LineCount != b.LineCount || a.ParaCount != b.ParaCount || a.FileCount != b.FileCount)
        return QStringLiteral("counters differ");
    for (int k = 0; k < LabelCount; ++k)
        if (a.lblFile[k].visible != b.lblFile[k].visible || a.lblFile[k].top != b.lblFile[k].top)
            return QStringLiteral("label %1 differs").arg(k);
    if (a.picPrint != b.picPrint)
        return QStringLiteral("canvas differs");
    return {};
}

} // namespace

class TestDeletionSequences : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void deleteEqualsRightThenBackspace();
    void randomSequence_data();
    void randomSequence();
};

void TestDeletionSequences::initTestCase()
{
    const GlyphFace &face = loadGlyphFace();
    QVERIFY2(face.ok(), qPrintable(face.error));
}

// At every caret stop but the document end and the start of an emptied file,
// Delete leaves the same document as stepping right and pressing Backspace.
void TestDeletionSequences::deleteEqualsRightThenBackspace()
{
    ToolHarness ref;
    ref.build.type("Alpha beta\r").repeat('w', 37).type("\r\r").font(5).type("big").font(1).type("ab").font(2);
    ref.build.enter(CtrlBit).type("two\r").repeat('z', 35).type("\r").enter(CtrlBit).enter(CtrlBit).type("four");
    QCOMPARE(ref.build.failure(), QString());
    ref.caretAt(48, 0);
    ref.commands.insertTag(TagList::Speed, 2);
    ref.caretAt(16, 28);
    ref.commands.mnuTime(2);
    QCOMPARE(ref.allOracles(), QString());

    int compared = 0;
    for (int i = 0; i < ref.doc.LastIndex; ++i) {
        const ElementInfo &e = ref.doc.Elements[i];
        if (i > 0 && ref.doc.Elements[i - 1].PosX == e.PosX && ref.doc.Elements[i - 1].PosY == e.PosY)
            continue;  // a paragraph end shares its stop with the element before it
        const bool emptyFileStart = e.isLineStart() && ref.doc.Elements[i + 1].isParaEnd() && i + 2 <= ref.doc.LastIndex
            && ref.doc.Elements[i + 2].FileNo > e.FileNo && (i == 0 || ref.doc.Elements[i - 1].FileNo < e.FileNo);
        if (emptyFileStart)
            continue;  // Delete removes the file; Backspace never joins files
        ToolHarness del, back;
        del.doc = ref.doc;
        back.doc = ref.doc;
        del.caretAfter(i);
        back.caretAfter(i);
        if (del.doc.atDocumentEnd())
            continue;
        del.editor.KeyDown(VkDelete, 0);
        MoveRight(back.doc);
        back.editor.KeyDown(VkBack, 0);
        const QString where = QStringLiteral("caret after element %1 at (%2, %3)").arg(i).arg(e.PosX).arg(e.PosY);
        QVERIFY2(del.allOracles().isEmpty(), qPrintable(where + QStringLiteral(": ") + del.allOracles()));
        const QString diff = documentDifference(del.doc, back.doc);
        QVERIFY2(diff.isEmpty(), qPrintable(where + QStringLiteral(": ") + diff));
        ++compared;
    }
    QVERIFY(compared > 100);
}

void TestDeletionSequences::randomSequence_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    for (quint32 seed : {3u, 11u, 99u, 4242u, 65537u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << 300;
}

// Typing, tags, fields, every picker's insertion, Enter and Ctrl+Enter
// anywhere, mixed with Delete and Backspace anywhere: after every step the
// document holds together, its canvas is the one its records imply, and Open
// reads back the records Save writes.
void TestDeletionSequences::randomSequence()
{
    QFETCH(quint32, seed);
    QFETCH(int, steps);
    QRandomGenerator rng(seed);
    ToolHarness h;
    RandomPickers pickers(h.editor, h.prompter);
    const ElementPainter painter = pickers.painter(insertionPainter(h.clock.now()));
    h.build.checks = false;
    h.build.type("Start of the text\rsecond").enter(CtrlBit).type("file two");
    QStringList log;
    int deletions = 0;
    for (int step = 0; step < steps; ++step) {
        const int op = int(rng.bounded(100));
        const bool large = h.doc.LastIndex > 500;
        const int i = int(rng.bounded(h.doc.LastIndex + 1));
        h.caretAfter(i);
        QString what = QStringLiteral("after element %1 at (%2, %3): ").arg(i).arg(h.doc.CurX).arg(h.doc.CurY);
        if (op < 18 && !large) {
            h.build.font(int(rng.bounded(7))).color(int(rng.bounded(16)));
            const int n = 1 + int(rng.bounded(6));
            QByteArray text;
            for (int k = 0; k < n; ++k)
                text.append(char('A' + rng.bounded(58)));
            what += QStringLiteral("type %1 in font %2").arg(QString::fromLatin1(text)).arg(h.doc.fontIndex);
            h.build.type(text);
        } else if (op < 25 && !large) {
            const TagList list = TagList(rng.bounded(3));
            const int index = int(rng.bounded(8));
            what += QStringLiteral("tag %1/%2").arg(int(list)).arg(index);
            h.commands.insertTag(list, index);
        } else if (op < 29 && !large) {
            const int item = 1 + int(rng.bounded(3));
            h.build.font(int(rng.bounded(7)));
            if (rng.bounded(2)) {
                what += QStringLiteral("date %1").arg(item);
                h.commands.mnu_date(item);
            } else {
                what += QStringLiteral("time %1").arg(item);
                h.commands.mnuTime(item);
            }
        } else if (op < 35 && !large) {
            RandomPickers::Pick pick = pickers.choose(rng);
            what += pick.what;
            pick.insert();
        } else if (op < 38 && !large) {
            // At the document end, often behind a letter that leaves the
            // caret off the glyph grid, a line typed to its end (a glyph that
            // starts before 560 stays on the line), closed with Enter.
            h.caretAfter(h.doc.LastIndex);
            if (rng.bounded(2) == 0) {
                RandomPickers::Pick letter = pickers.chooseLetter(rng);
                what += letter.what + QStringLiteral(", ");
                letter.insert();
            }
            const int line = h.doc.CurY;
            h.build.font(2 * int(rng.bounded(4)));  // a font of 16-pixel glyphs
            while (h.doc.CurX < LineWidth && h.doc.CurY == line)
                h.build.type("x");
            what += QStringLiteral("type to the line end, Enter");
            h.build.enter();
        } else if (op < 43) {
            what += QStringLiteral("Enter");
            h.build.enter();
        } else if (op < 46) {
            what += QStringLiteral("Ctrl+Enter");
            h.build.enter(CtrlBit);
        } else if (op < 73) {
            const int n = 1 + int(rng.bounded(4));
            what += QStringLiteral("Delete x%1").arg(n);
            for (int k = 0; k < n; ++k)
                h.build.key(VkDelete);
            ++deletions;
        } else {
            const int n = 1 + int(rng.bounded(4));
            what += QStringLiteral("Backspace x%1").arg(n);
            for (int k = 0; k < n; ++k)
                h.build.key(VkBack);
            ++deletions;
        }
        log << what;
        QString failure = h.oracles(painter);
        if (failure.isEmpty())
            failure = reopenRecords(h.doc);
        if (!failure.isEmpty())
            QFAIL(qPrintable(QStringLiteral("step %1 (%2): %3\nsteps: %4")
                                 .arg(step)
                                 .arg(what, failure, log.mid(std::max(0, int(log.size()) - 10)).join(QStringLiteral("; ")))));
        if (h.doc.LastIndex == 0)
            h.build.type("again");
    }
    QVERIFY(deletions > steps / 3);
    QCOMPARE(h.prompter.asked().size(), 0);
    QCOMPARE(saveAndReopen(h.doc), QString());
}

TAVOLIN_TEST_MAIN(TestDeletionSequences)
#include "tst_deletion_sequences.moc"

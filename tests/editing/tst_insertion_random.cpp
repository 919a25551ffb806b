// A seeded random run of ordinary edits (typing, tags, fields, every picker's
// insertion, Enter, new message files, caret moves): after every step the
// document holds together, the canvas equals the records, every insertion
// inside the text gives what the reference layout model lays out, and Open
// reads back what Save writes.
#include "editing/insert_commands.h"
#include "editing_harness.h"
#include "render/sign_fonts.h"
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

// Drives a seeded random run of 220 edits through an EditingHarness that also holds a FixedClock,
// InsertCommands and RandomPickers, with the painter built from the clock's time. Before each edit
// the step records the caret and whether it sits inside the text. In that case it also asks
// referenceInsert for the records the edit should produce. After the edit, chained checks compare
// the document against its own rules, the painted records, full lines, the reference result, the
// caret mark and a save/reopen round trip. Counters then prove the run reached inside insertions,
// picker use, several lines and files, and a paragraph end past x 560.
struct RandomHarness : EditingHarness {
    FixedClock clock{QDateTime(QDate(2024, 6, 9), QTime(12, 30))};
    InsertCommands commands{editor, clock};
    RandomPickers pickers{editor, prompter};
    ElementPainter painter = pickers.painter(insertionPainter(clock.now()));
    RandomHarness()
    {
        commands.separators = FieldSeparators{};
        commands.tagPicture = testTagPicture;
        doc.ComboEventsOn = true;
    }
};

// Gives a date or time field's pixel width: 11 cells for CodeTimeAmPm, 9 for CodeTime12 or
// CodeTime24, and 10 for any other code, times the font's cell width; with a 16-pixel cell a
// 24-hour time is 9 × 16 = 144.
int fieldWidth(int code, int font)
{
    const int cells = code == CodeTimeAmPm ? 11 : (code == CodeTime12 || code == CodeTime24) ? 9 : 10;
    return cells * cellWidth(font);
}

} // namespace

class TestInsertionRandom : public QObject {
    Q_OBJECT
private slots:
    void randomEdits_data();
    void randomEdits();
};

void TestInsertionRandom::randomEdits_data()
{
    // Three fixed seeds, so a failure message naming its seed and step replays exactly.
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {11u, 2024u, 90210u})
        QTest::addRow("seed %u", seed) << seed;
}

void TestInsertionRandom::randomEdits()
{
    QFETCH(quint32, seed);
    QRandomGenerator rng(seed);
    RandomHarness h;
    h.build.checks = false;
    // The final thresholds scale with this: more than 55 inside insertions and more than 22 picks
    // are required.
    const int steps = 220;
    int insertedInside = 0, picked = 0;
    // Set once any step leaves a paragraph end beyond LineWidth; the run fails if no step ever
    // does.
    bool paraEndPastTheLine = false;
    for (int step = 0; step < steps; ++step) {
        Document &doc = h.doc;
        // Captured before the edit, because the reference model must start from the document as it
        // was; at the end, no expectation is built and expected.newIndex stays below zero.
        const bool inside = !appendsAtEnd(doc);
        const int caretX = doc.CurX, caretY = doc.CurY;
        ReferenceResult expected;
        QString what;
        // Splits 0..99 into weights: 30 typing, 8 line-filling, 10 tags, 6 fields, 18 picker
        // insertions, 8 Enter, 2 Ctrl+Enter and 18 caret moves.
        const int op = rng.bounded(100);
        if (op < 30) {
            // About one step in six changes the font or the colour, so typed glyphs vary in width
            // and colour.
            if (rng.bounded(6) == 0)
                doc.fontIndex = rng.bounded(SignFontCount);
            if (rng.bounded(6) == 0)
                doc.colorIndex = rng.bounded(16);
            // Codes 33 to 122, printable characters only.
            char c = char('!' + rng.bounded(90));
            if (c == '\\' || c == '^')
                c = 'x';  // the keyboard does not type the stream's code introducers
            what = QStringLiteral("type %1").arg(c);
            // A typed glyph is expected as a one-cell element of the current font and colour,
            // wrapping where glyphWrapAfter says for that font.
            if (inside)
                expected = referenceInsert(doc, caretX, caretY,
                                           elementItem(uchar(c), "0", cellWidth(doc.fontIndex), 1, 1,
                                                       doc.fontIndex, doc.colorIndex),
                                           glyphWrapAfter(doc.fontIndex));
            h.editor.KeyPress(uchar(c));
        } else if (op < 38) {
            // At the document end, often behind a letter that leaves the
            // caret off the glyph grid, a line typed to its end as far as
            // typing keeps it on the line (a glyph that starts before 560
            // stays), closed with Enter there.
            const ElementInfo &last = doc.Elements[doc.LastIndex];
            h.caretAt(last.PosX, last.PosY);
            what = QStringLiteral("type to the line end, Enter");
            if (rng.bounded(2) == 0) {
                RandomPickers::Pick letter = h.pickers.chooseLetter(rng);
                what = letter.what + QStringLiteral(", ") + what;
                letter.insert();
            }
            const int line = doc.CurY;
            doc.fontIndex = 2 * rng.bounded(4);  // a font of 16-pixel glyphs
            // With 16-pixel glyphs 35 presses reach 560; the loop also stops as soon as a press
            // wraps the caret onto the next line.
            while (doc.CurX < LineWidth && doc.CurY == line)
                h.editor.KeyPress('x');
            h.editor.KeyDown(VkReturn, 0);
        } else if (op < 48) {
            const TagList list = TagList(rng.bounded(3));
            // Method tags are chosen from 24 indices, the other lists from 8.
            const int index = rng.bounded(list == TagList::Method ? 24 : 8);
            const int code = tagCode(list);
            what = QStringLiteral("tag %1/%2").arg(code).arg(index);
            if (inside)
                expected = referenceInsert(doc, caretX, caretY,
                                           elementItem(code, kindPrefixFor(code) + QByteArray::number(index), 80, 1,
                                                       1, doc.fontIndex, doc.colorIndex),
                                           480);
            h.commands.tagListActivated(list, index);
        } else if (op < 54) {
            const bool date = rng.bounded(2) == 0;
            // Menu items 1 to 3 of the date or time menu.
            const int item = 1 + rng.bounded(3);
            const int code = date ? dateFormatOfItem(item) : timeFormatOfItem(item);
            const int w = fieldWidth(code, doc.fontIndex);
            what = QStringLiteral("field %1").arg(code);
            if (inside)
                expected = referenceInsert(doc, caretX, caretY,
                                           elementItem(code, kindPrefixFor(code), w, 1, 1, doc.fontIndex,
                                                       doc.colorIndex),
                                           560 - w);
            if (date)
                h.commands.mnu_date(item);
            else
                h.commands.mnuTime(item);
        } else if (op < 72) {
            RandomPickers::Pick pick = h.pickers.choose(rng);
            what = pick.what;
            // The picker supplies both the element it will insert and its own wrap limit.
            if (inside)
                expected = referenceInsert(doc, doc.CurX, doc.CurY, pick.item, pick.wrapAfter);
            pick.insert();
            ++picked;
        } else if (op < 80) {
            what = QStringLiteral("Enter");
            h.editor.KeyDown(VkReturn, 0);
        } else if (op < 82) {
            what = QStringLiteral("Ctrl+Enter");
            h.editor.KeyDown(VkReturn, CtrlBit);
        } else {
            // Caret to an element boundary, as the caret motion leaves it.
            const int i = rng.bounded(doc.LastIndex + 1);
            h.caretAt(doc.Elements[i].PosX, doc.Elements[i].PosY);
            what = QStringLiteral("caret to element %1").arg(i);
        }
        const QString context = QStringLiteral("seed %1 step %2 (%3, caret was %4,%5)")
                                    .arg(seed).arg(step).arg(what).arg(caretX).arg(caretY);
        // Each check runs only while none before it has failed, so the message names the first
        // broken rule.
        QString failure = checkDocument(doc);
        if (failure.isEmpty())
            failure = compareWithRecords(doc, h.painter);
        if (failure.isEmpty())
            failure = checkNoOverfullLine(doc);
        if (expected.newIndex >= 0)
            ++insertedInside;
        if (failure.isEmpty() && expected.newIndex >= 0) {
            failure = compareRecords(doc.Elements, expected.elements);
            // After an inside insertion the caret must sit at the position the reference model
            // gives the element at newIndex.
            if (failure.isEmpty() && (doc.CurX != expected.elements[expected.newIndex].PosX
                                      || doc.CurY != expected.elements[expected.newIndex].PosY))
                failure = QStringLiteral("caret at %1,%2, not behind the new element").arg(doc.CurX).arg(doc.CurY);
        }
        // The drawn caret mark must agree with CurX and CurY.
        if (failure.isEmpty() && (doc.Cur.left != doc.CurX || doc.Cur.top != doc.CurY))
            failure = QStringLiteral("caret mark at %1,%2").arg(doc.Cur.left).arg(doc.Cur.top);
        if (failure.isEmpty())
            failure = reopenRecords(doc);
        QVERIFY2(failure.isEmpty(), qPrintable(context + QStringLiteral(": ") + failure));
        for (const ElementInfo &e : doc.Elements)
            paraEndPastTheLine = paraEndPastTheLine || (e.isParaEnd() && e.PosX > LineWidth);
    }
    // A full save and reopen of the final document, beyond the per-step record check.
    QCOMPARE(saveAndReopen(h.doc), QString());
    // The run reached the cases it is for.
    QVERIFY(h.doc.LineCount > 5);
    QVERIFY(h.doc.FileCount > 1);
    QVERIFY2(insertedInside > steps / 4, qPrintable(QString::number(insertedInside)));
    QVERIFY2(picked > steps / 10, qPrintable(QString::number(picked)));
    QVERIFY2(paraEndPastTheLine, "no paragraph end past x 560");
}

TAVOLIN_TEST_MAIN(TestInsertionRandom)
#include "tst_insertion_random.moc"

// The paragraph split, new message files and the message-file commands driven
// through the editing core's key dispatcher on real glyphs, with the records
// and canvas oracles after every step, up to a seeded random sequence whose
// documents Open reads back as Save writes them.
#include "editing/editing_harness.h"
#include "editing/message_files.h"
#include "platform/glyph_face.h"
#include "support/save_reopen.h"
#include "support/scripted_prompter.h"
#include "support/test_main.h"

#include <QRandomGenerator>

using namespace tavolin;
using namespace tavolin::test;

using Answer = Prompter::Answer;
using Buttons = Prompter::Buttons;

namespace {
const QString title = QStringLiteral("DI duv AD-evizara ");

void caretAfter(EditingHarness &h, int i)
{
    h.caretAt(h.doc.Elements[i].PosX, h.doc.Elements[i].PosY);
}
}

class TestFileRoutinesEditing : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void enterInsideLine_splitsParagraph();
    void enterBeforeParagraphEnd_movesLaterFilesAndArrows();
    void ctrlEnter_routesByCaretFile();
    void ctrlEnter_stopsAt99Files();
    void ctrlEnter_atElementLimit_addsNoFile();
    void plainHiddenLabel_newFileIsHighlighted();
    void enterAt560_afterTrailingParaEnd_startsNewParagraph();
    void randomSequence_data();
    void randomSequence();
};

void TestFileRoutinesEditing::initTestCase()
{
    const GlyphFace &face = loadGlyphFace();
    QVERIFY2(face.ok(), qPrintable(face.error));
}

void TestFileRoutinesEditing::enterInsideLine_splitsParagraph()
{
    EditingHarness h;
    h.build.repeat('a', 35).type("bcd\rlater").enter(CtrlBit).type("file two");
    QCOMPARE(h.build.failure(), QString());
    h.caretAt(80, 0);
    h.build.enter();
    QCOMPARE(h.build.failure(), QString());
    QVERIFY(h.doc.Elements[6].isParaEnd());
    QCOMPARE(h.doc.Elements[6].PosX, 80);
    QCOMPARE(h.doc.Elements[40].PosX, 528);
    QVERIFY(h.doc.Elements[41].isParaEnd());
    QCOMPARE(h.doc.LineCount, 4);
    QCOMPARE(h.doc.lblFile[1].top, 3 * 28 + 6);
    QCOMPARE(h.doc.CurY, 28);
}

void TestFileRoutinesEditing::enterBeforeParagraphEnd_movesLaterFilesAndArrows()
{
    EditingHarness h;
    h.build.type("abc\r").repeat('m', 35).enter().type("x").enter(CtrlBit).repeat('n', 35).enter();
    QCOMPARE(h.build.failure(), QString());
    const QImage before = h.doc.picPrint.copy();
    h.caretAt(48, 0);
    h.build.enter();
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(h.doc.LineCount, 6);
    QCOMPARE(h.doc.lblFile[1].top, 4 * 28 + 6);
    // Every line below moved down one line, arrows at 560 with them.
    const int height = 4 * 28;
    QCOMPARE(h.doc.picPrint.copy(0, 56, 633, height), before.copy(0, 28, 633, height));
}

void TestFileRoutinesEditing::ctrlEnter_routesByCaretFile()
{
    EditingHarness h;
    h.build.type("one").enter(CtrlBit).type("two").enter(CtrlBit).type("three");
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(h.beeper.beeps, 2);
    // Caret inside the last file: the file is not split, a new one is appended.
    caretAfter(h, h.doc.LastIndex - 2);
    h.build.enter(CtrlBit);
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(h.doc.FileCount, 4);
    QCOMPARE(h.doc.CurY, 3 * 28);
    // Caret in file 1: a new empty file 2, the others one line down.
    h.caretAt(16, 0);
    h.build.enter(CtrlBit);
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(h.doc.FileCount, 5);
    QCOMPARE(h.doc.CurY, 28);
    QCOMPARE(index_lab(h.doc), 1);
    for (int f = 2; f <= 5; ++f)
        QCOMPARE(h.doc.lblFile[f - 1].top, (f - 1) * 28 + 6);
    QCOMPARE(h.beeper.beeps, 3);
}

void TestFileRoutinesEditing::ctrlEnter_stopsAt99Files()
{
    EditingHarness h;
    h.build.type("a");
    h.build.checks = false;
    for (int i = 0; i < 120; ++i)
        h.editor.KeyDown(VkReturn, CtrlBit);
    QCOMPARE(h.doc.FileCount, 99);
    QCOMPARE(h.oracles(), QString());
    QVERIFY(h.doc.lblFile[98].visible);
    QCOMPARE(index_lab(h.doc), 98);
    h.caretAt(0, 0);
    h.editor.KeyDown(VkReturn, CtrlBit);
    QCOMPARE(h.doc.FileCount, 99);
}

void TestFileRoutinesEditing::ctrlEnter_atElementLimit_addsNoFile()
{
    EditingHarness h;
    h.fillToLimit();
    h.doc.Saved = true;
    h.editor.KeyDown(VkReturn, CtrlBit);
    QCOMPARE(h.doc.FileCount, 1);
    QCOMPARE(h.doc.LastIndex, MaxElements);
    QVERIFY(h.doc.Saved);  // refused before anything changed, the mark included
}

// The sequence that left every label of an existing file plain: label 0 is
// selected, the caret reaches the empty file 2 by Enter at x 560, Backspace
// removes file 2 and hides its plain label, Ctrl+Enter brings that label
// back. It must show highlighted and be the one the commands act on.
void TestFileRoutinesEditing::plainHiddenLabel_newFileIsHighlighted()
{
    EditingHarness h;
    h.build.repeat('a', 35).enter(CtrlBit);
    selectMessageFile(h.doc, 0);
    h.build.key(VkEnd).enter();
    QCOMPARE(h.doc.CurY, 28);
    QVERIFY(!h.doc.lblFile[1].highlighted);
    h.build.backspace();
    QCOMPARE(h.doc.FileCount, 1);
    QVERIFY(!h.doc.lblFile[1].visible);
    h.build.enter(CtrlBit);
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(h.doc.FileCount, 2);
    QVERIFY(h.doc.lblFile[1].highlighted);
    QCOMPARE(index_lab(h.doc), 1);
    ScriptedPrompter answers;
    answers.expect(QStringLiteral("Объединить 2 файл со следующим?"), title, Buttons::YesNo, Answer::Yes);
    selectMessageFile(h.doc, 1);
    combineMessageFile(h.doc, answers);  // the last file: nothing to combine
    QCOMPARE(answers.pending(), 1);
    QCOMPARE(h.doc.FileCount, 2);
}

// Found by the random sequence: the line start appended after a trailing
// paragraph end belongs to a new paragraph, so a later split or new file
// never gives one paragraph two paragraph ends.
void TestFileRoutinesEditing::enterAt560_afterTrailingParaEnd_startsNewParagraph()
{
    EditingHarness h;
    h.build.repeat('a', 35).enter().backspace();
    QVERIFY(h.doc.Elements[h.doc.LastIndex].isParaEnd());
    h.caretAt(560, 0);
    h.build.enter();
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(h.doc.Elements[h.doc.LastIndex].ParaNo, 2);
    h.build.enter(CtrlBit).type("b");
    h.caretAt(80, 0);
    h.build.enter();
    QCOMPARE(h.build.failure(), QString());
}

void TestFileRoutinesEditing::randomSequence_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    for (quint32 seed : {1u, 7u, 42u, 2024u, 31337u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << 250;
}

// Typing, Enter anywhere, Ctrl+Enter anywhere, Backspace at the end, and the
// message-file commands in a seeded order; the invariants and the canvas
// implied by the records hold after every step.
void TestFileRoutinesEditing::randomSequence()
{
    QFETCH(quint32, seed);
    QFETCH(int, steps);
    QRandomGenerator rng(seed);
    EditingHarness h;
    ScriptedPrompter answers;
    h.build.type("start");
    // The oracles run once per step below, not after every key of a step.
    h.build.checks = false;
    QStringList log;
    const QList<int> fonts{2, 2, 2, 0, 1, 5};
    for (int step = 0; step < steps; ++step) {
        const int op = int(rng.bounded(100));
        QString what;
        if (op < 35) {
            if (h.doc.LastIndex < 800) {
                caretAfter(h, h.doc.LastIndex);
                h.build.font(fonts[int(rng.bounded(fonts.size()))]);
                const int n = 1 + int(rng.bounded(45));
                QByteArray text;
                for (int i = 0; i < n; ++i)
                    text.append(char('a' + rng.bounded(26)));
                // A document that ends with a paragraph end takes typing
                // through the insertion engine, which is not connected here.
                if (h.doc.Elements[h.doc.LastIndex].isParaEnd())
                    h.build.key(VkBack);
                else
                    h.build.type(text);
                what = QStringLiteral("type %1").arg(QString::fromLatin1(text));
            }
        } else if (op < 60) {
            const int i = int(rng.bounded(h.doc.LastIndex + 1));
            caretAfter(h, i);
            what = QStringLiteral("Enter after element %1 at (%2, %3)").arg(i).arg(h.doc.CurX).arg(h.doc.CurY);
            h.build.enter();
        } else if (op < 72) {
            const int i = int(rng.bounded(h.doc.LastIndex + 1));
            caretAfter(h, i);
            what = QStringLiteral("Ctrl+Enter after element %1").arg(i);
            h.build.enter(CtrlBit);
        } else if (op < 80) {
            caretAfter(h, h.doc.LastIndex);
            what = QStringLiteral("Backspace at the end");
            h.build.backspace();
        } else if (op < 88) {
            const int f = int(rng.bounded(h.doc.FileCount));
            selectMessageFile(h.doc, f);
            what = QStringLiteral("delete file %1 of %2").arg(f + 1).arg(h.doc.FileCount);
            if (h.doc.lblFile[0].visible)
                answers.expect(QStringLiteral("Подтвердите удаление Сообщения №%1").arg(f + 1), title, Buttons::YesNo,
                               Answer::Yes);
            deleteMessageFile(h.doc, answers);
        } else if (op < 94) {
            const int f = int(rng.bounded(h.doc.FileCount));
            selectMessageFile(h.doc, f);
            what = QStringLiteral("combine file %1 of %2").arg(f + 1).arg(h.doc.FileCount);
            if (f + 1 < h.doc.FileCount)
                answers.expect(QStringLiteral("Объединить %1 файл со следующим?").arg(f + 1), title, Buttons::YesNo,
                               Answer::Yes);
            combineMessageFile(h.doc, answers);
        } else {
            const int f = 1 + int(rng.bounded(h.doc.FileCount));
            what = QStringLiteral("delete file %1 of %2 without question").arg(f).arg(h.doc.FileCount);
            deleteMessageFileByNumber(h.doc, f);
        }
        if (what.isEmpty())
            continue;
        log << what;
        QString failure = h.build.failure();
        if (failure.isEmpty())
            failure = h.oracles();
        if (failure.isEmpty())
            failure = answers.problems();
        if (failure.isEmpty())
            failure = reopenRecords(h.doc);
        // Label 0 may wait for the blink timer; any other highlighted label is shown.
        if (failure.isEmpty() && index_lab(h.doc) > 0 && !h.doc.lblFile[index_lab(h.doc)].visible)
            failure = QStringLiteral("the highlighted label is not shown");
        if (!failure.isEmpty())
            QFAIL(qPrintable(QStringLiteral("step %1 (%2): %3\nsteps: %4").arg(step).arg(what, failure,
                                                                                       log.mid(std::max(0, int(log.size()) - 12)).join(QStringLiteral("; ")))));
        if (h.doc.LastIndex == 0 && h.doc.SwallowEnter)
            h.build.type("restart");
    }
    QCOMPARE(saveAndReopen(h.doc), QString());
}

TAVOLIN_TEST_MAIN(TestFileRoutinesEditing)
#include "tst_file_routines_editing.moc"

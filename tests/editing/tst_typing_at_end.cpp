// Typing at the document end: line-break thresholds per font, records, text,
// glyphs on the canvas, canvas growth, refused codes and the element limit.
#include "editing/editing_harness.h"
#include "editing/return_mark.h"
#include "platform/glyph_face.h"
#include "support/test_main.h"

using namespace tavolin;
using namespace tavolin::test;

// Qt Test runs each private slot as a test function, and each slot ending in `_data` feeds its
// rows to the slot of the same name, which reads them with QFETCH.
class TestTypingAtEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    // records and canvas
    void typedCharacter_recordTextAndGlyph();
    void everyFontAndColourMode_wrapsAndMatchesRecords_data();
    void everyFontAndColourMode_wrapsAndMatchesRecords();
    void breakThresholds_data();
    void breakThresholds();
    void eleventhLine_growsCanvasAndScrolls();
    void autoNewLine_forAnotherElement();

    // what is not typed at the end
    void refusedCodes_data();
    void refusedCodes();
    void endingWithParaEnd_handsCharacterToInsertion_data();
    void endingWithParaEnd_handsCharacterToInsertion();
    void caretInsideText_handsCharacterToInsertion();
    void atLimit_typingRefusedWithMessage();
};

void TestTypingAtEnd::initTestCase()
{
    // The glyph face is loaded once for the whole class. If QVERIFY2 fails in initTestCase, Qt
    // Test runs none of the test functions, so a missing face is reported once and not by every
    // glyph check.
    const GlyphFace &face = loadGlyphFace();
    QVERIFY2(face.ok(), qPrintable(face.error));
}

void TestTypingAtEnd::typedCharacter_recordTextAndGlyph()
{
    EditingHarness h;
    // The builder calls chain. The font and colour set between type calls apply only to the
    // characters typed after them. failure() stays empty while the builder's own checks pass.
    h.build.type("A").color(4).type("b");
    QCOMPARE(h.build.failure(), QString());

    // Two typed characters give LastIndex 2 because element 0 is the line start behind the leading
    // "\n" of MsgText. "A" and "b" are elements 1 and 2.
    QCOMPARE(h.doc.LastIndex, 2);
    QCOMPARE(h.doc.MsgText, QByteArray("\nAb"));
    const ElementInfo &a = h.doc.Elements[1];
    // A typed character's Code is two bytes: the character followed by a blank.
    QCOMPARE(a.Code.bytes(), QByteArray("A "));
    QCOMPARE(a.Kind.bytes(), QByteArray("0  "));
    QCOMPARE(a.LineNo, 1);
    QCOMPARE(a.SeqNo, 1);
    // PosX is the right edge of the element's cell, so the first 16-pixel cell ends at 16 and the
    // second at 32. After typing, the caret's CurX and Cur.left sit on that last edge.
    QCOMPARE(a.PosX, 16);
    QCOMPARE(a.PosY, 0);
    // Element 1 was typed before color(4), so it keeps the harness's starting font 2 and colour 1.
    // Only element 2 takes colour 4.
    QCOMPARE(a.FontIndex, 2);
    QCOMPARE(a.ColorIndex, 1);
    QCOMPARE(a.FileNo, 1);
    QCOMPARE(a.ParaNo, 1);
    QCOMPARE(h.doc.Elements[2].PosX, 32);
    QCOMPARE(h.doc.Elements[2].ColorIndex, 4);

    // The glyph is on the canvas in its cell and nowhere else.
    int lit = 0;
    // The loop counts pixels of the first cell whose RGB part is nonzero. The & 0xFFFFFF mask
    // ignores alpha, so an opaque black pixel counts as unlit.
    for (int y = 0; y < LineHeight; ++y)
        for (int x = 0; x < 16; ++x)
            lit += (h.doc.picPrint.pixel(x, y) & 0xFFFFFF) != 0;
    QVERIFY(lit > 5);
    QCOMPARE(h.glyphs.PicEdit.width(), 16);
    QCOMPARE(h.doc.CurX, 32);
    QCOMPARE(h.doc.Cur.left, 32);
    QCOMPARE(h.doc.Cur.top, 0);
    // The first edit shows label 0 and makes the document savable.
    QVERIFY(h.doc.lblFile[0].visible);
    QVERIFY(!h.doc.Saved && !h.doc.SwallowEnter);
    QVERIFY(h.doc.saveControls.saveButton);
}

void TestTypingAtEnd::everyFontAndColourMode_wrapsAndMatchesRecords_data()
{
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("perLine");
    for (int font = 0; font <= 6; ++font) {
        // The cell width is 48 for font 5, 32 for fonts 1 and 3, and 16 for the others. perLine is
        // 560 / cell, rounded down: 11 for font 5, 17 for fonts 1 and 3, and 35 otherwise. These
        // counts agree with the thresholds in breakThresholds.
        const int cell = font == 5 ? 48 : (font == 1 || font == 3) ? 32 : 16;
        const int perLine = 560 / cell;
        // Each font is run with four colour indexes, giving 7 × 4 = 28 rows.
        for (int colour : {1, 8, 11, 13})
            QTest::addRow("font %d colour %d", font, colour) << font << colour << perLine;
    }
}

void TestTypingAtEnd::everyFontAndColourMode_wrapsAndMatchesRecords()
{
    QFETCH(int, font);
    QFETCH(int, colour);
    QFETCH(int, perLine);
    EditingHarness h;
    h.build.font(font).color(colour);
    const QByteArray text("Hello, world! \xcf\xf0\xe8\xe2\xe5\xf2 0123456789 The quick brown fox.");
    int typed = 0;
    while (typed < perLine + 3) {
        h.build.type(QByteArray(1, text.at(typed % text.size())));
        ++typed;
    }
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(h.doc.LineCount, 2);
    // The line holds as many cells as the font's break threshold allows.
    QCOMPARE(h.doc.Elements[perLine + 1].LineNo, 2);
    QVERIFY(h.doc.Elements[perLine + 1].isLineStart());
    QCOMPARE(h.doc.Elements[perLine].LineNo, 1);
    QCOMPARE(h.doc.MsgText.size(), typed + 2);
    QCOMPARE(h.doc.MsgText.at(perLine + 1), '\n');
}

void TestTypingAtEnd::breakThresholds_data()
{
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("startX");
    QTest::addColumn<bool>("breaks");
    QTest::addColumn<int>("width");
    // Wide fonts break when the new cell would end past 560: for font 5, 512 + 48 = 560 stays and
    // 513 + 48 = 561 breaks; for fonts 1 and 3, 528 + 32 stays and 529 breaks. The 16-wide fonts
    // break only once the caret reaches 560, so a cell started at 557 ends at 573 on the same
    // line.
    QTest::newRow("font 5 at 512 stays") << 5 << 512 << false << 48;
    QTest::newRow("font 5 at 513 breaks") << 5 << 513 << true << 48;
    QTest::newRow("font 1 at 528 stays") << 1 << 528 << false << 32;
    QTest::newRow("font 1 at 529 breaks") << 1 << 529 << true << 32;
    QTest::newRow("font 3 at 528 stays") << 3 << 528 << false << 32;
    QTest::newRow("font 3 at 529 breaks") << 3 << 529 << true << 32;
    QTest::newRow("font 2 at 544 stays") << 2 << 544 << false << 16;
    QTest::newRow("font 2 at 557 stays past 560") << 2 << 557 << false << 16;
    QTest::newRow("font 2 at 560 breaks") << 2 << 560 << true << 16;
    QTest::newRow("font 0 at 559 stays") << 0 << 559 << false << 16;
    QTest::newRow("font 4 at 560 breaks") << 4 << 560 << true << 16;
    QTest::newRow("font 6 at 544 stays") << 6 << 544 << false << 16;
    QTest::newRow("font 6 at 560 breaks") << 6 << 560 << true << 16;
}

void TestTypingAtEnd::breakThresholds()
{
    QFETCH(int, font);
    QFETCH(int, startX);
    QFETCH(bool, breaks);
    QFETCH(int, width);
    EditingHarness h;
    h.build.type("a");
    // Elements of other widths (date fields, extended characters) leave the
    // caret off the 16-pixel grid; stand in for them by moving the last
    // element's right edge.
    h.doc.Elements[1].PosX = startX;
    h.caretAt(startX, 0);
    h.build.checks = false;
    // The font is set just before "b", so a line start inserted by the break carries that font.
    // The test checks this through ls.FontIndex.
    h.build.font(font).type("b");

    QCOMPARE(checkDocument(h.doc), QString());
    const ElementInfo &b = h.doc.Elements[h.doc.LastIndex];
    QCOMPARE(b.Code.bytes(), QByteArray("b "));
    // A break adds a line-start element between "a" and "b", so "b" moves from index 2 to index 3.
    QCOMPARE(h.doc.LastIndex, breaks ? 3 : 2);
    QCOMPARE(b.LineNo, breaks ? 2 : 1);
    // After a break, "b" starts at x 0, so its right edge equals the cell width. Otherwise its
    // right edge is startX + width.
    QCOMPARE(b.PosX, breaks ? width : startX + width);
    QCOMPARE(h.doc.MsgText, breaks ? QByteArray("\na\nb") : QByteArray("\nab"));
    QCOMPARE(h.doc.CurX, b.PosX);
    QCOMPARE(h.doc.CurY, b.PosY);
    if (breaks) {
        const ElementInfo &ls = h.doc.Elements[2];
        QVERIFY(ls.isLineStart());
        QCOMPARE(ls.PosY, 28);
        QCOMPARE(ls.FontIndex, font);
        QCOMPARE(ls.ParaNo, 1);
    }
}

void TestTypingAtEnd::eleventhLine_growsCanvasAndScrolls()
{
    EditingHarness h;
    // 35 cells fill a line of the default font; the 36th starts the next.
    h.build.checks = false;
    // 350 characters are exactly ten full lines of 35. No eleventh line starts yet, because a
    // break happens only when the next character is typed. The oracles then run once on the result
    // rather than after every character.
    h.build.repeat('m', 35 * 10);
    h.build.checks = true;
    QCOMPARE(h.oracles(), QString());
    QCOMPARE(h.doc.LineCount, 10);
    // At ten lines or fewer the canvas stays 282 high, as autoNewLine_forAnotherElement also shows
    // with two lines. There is nothing to scroll.
    QCOMPARE(h.doc.canvasHeight(), 282);
    QCOMPARE(h.doc.scroll.maximum, 0);
    QCOMPARE(h.doc.scroll.canvasTop, 10);

    h.build.type("n");
    QCOMPARE(h.build.failure(), QString());
    QCOMPARE(h.doc.LineCount, 11);
    // The eleventh line adds 28 (282 → 310) and one scroll step. The view scrolls to that step,
    // moving the canvas top from 10 to 10 − 28. The caret's CurY is 10 × 28 = 280.
    QCOMPARE(h.doc.canvasHeight(), 310);
    QCOMPARE(h.doc.scroll.maximum, 1);
    QCOMPARE(h.doc.scroll.value, 1);
    QCOMPARE(h.doc.scroll.canvasTop, 10 - 28);
    QCOMPARE(h.doc.CurY, 280);

    h.build.checks = false;
    h.build.repeat('m', 35);
    QCOMPARE(h.doc.LineCount, 12);
    QCOMPARE(h.doc.canvasHeight(), 338);
    QCOMPARE(h.doc.scroll.value, 2);
    QCOMPARE(h.oracles(), QString());
}

void TestTypingAtEnd::autoNewLine_forAnotherElement()
{
    // The list and picker routines reserve their element's slot and break
    // the line the same way before drawing a tag.
    EditingHarness h;
    h.build.type("abc").color(13);
    // This mimics what a list or picker routine does: it first appends its element's code byte to
    // MsgText and reserves a slot, then calls AutoNewLine. The caret is at x 48, far below any
    // threshold, yet AutoNewLine still breaks for CodeMethod.
    h.doc.MsgText.append(char(CodeMethod));
    h.doc.appendSlot();
    h.editor.AutoNewLine(CodeMethod);
    // The line start is placed at index 4, before the reserved element, which moves to index 5. In
    // MsgText the "\n" likewise goes before the reserved code byte.
    QCOMPARE(h.doc.LastIndex, 5);
    QCOMPARE(h.doc.Elements.size(), 6);
    QCOMPARE(h.doc.MsgText, QByteArray("\nabc\n\x0c"));
    const ElementInfo &ls = h.doc.Elements[4];
    QVERIFY(ls.isLineStart());
    QCOMPARE(ls.SeqNo, 4);
    QCOMPARE(ls.PosY, 28);
    // The line start takes colour 13, set before the break, and stays in paragraph 1.
    QCOMPARE(ls.ColorIndex, 13);
    QCOMPARE(ls.ParaNo, 1);
    QCOMPARE(h.doc.LineCount, 2);
    QCOMPARE(h.doc.CurX, 0);
    QCOMPARE(h.doc.CurY, 28);
    QCOMPARE(h.doc.Cur.left, 48);  // the caret mark is the caller's
    // Two lines stay within the canvas's minimum height of 282.
    QCOMPARE(h.doc.canvasHeight(), 282);
}

void TestTypingAtEnd::refusedCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("typed");
    // Codes 0, 8, 13, 30 and 127 are refused, while 31, 32 and 255 are typed. 256 does not fit in
    // a byte and is refused.
    QTest::newRow("0") << 0 << false;
    QTest::newRow("8 backspace") << 8 << false;
    QTest::newRow("13 enter") << 13 << false;
    QTest::newRow("30") << 30 << false;
    QTest::newRow("127") << 127 << false;
    QTest::newRow("31") << 31 << true;
    QTest::newRow("32 blank") << 32 << true;
    QTest::newRow("255") << 255 << true;
    QTest::newRow("256 is no byte") << 256 << false;
}

void TestTypingAtEnd::refusedCodes()
{
    QFETCH(int, code);
    QFETCH(bool, typed);
    EditingHarness h;
    // KeyPress is the typing handler itself, not the KeyDown dispatcher, so each code reaches it
    // unfiltered.
    h.editor.KeyPress(code);
    QCOMPARE(h.oracles(), QString());
    QCOMPARE(h.doc.LastIndex, typed ? 1 : 0);
    // An ignored character is no edit at all.
    QCOMPARE(h.doc.Saved, !typed);
    QCOMPARE(h.doc.SwallowEnter, !typed);
    if (code == 32)
        QCOMPARE(h.doc.Elements[1].Code.bytes(), QByteArray("  "));
}

void TestTypingAtEnd::endingWithParaEnd_handsCharacterToInsertion_data()
{
    QTest::addColumn<bool>("onlyParaEnd");
    QTest::newRow("text then paragraph end") << false;
    QTest::newRow("paragraph end alone") << true;
}

void TestTypingAtEnd::endingWithParaEnd_handsCharacterToInsertion()
{
    QFETCH(bool, onlyParaEnd);
    EditingHarness h;
    // The document is built by hand: a "\r" byte in MsgText, a reserved slot, a paragraph-end
    // record and its return mark. SwallowEnter is cleared so the state is that of an edited
    // document.
    if (onlyParaEnd) {
        // A document of a lone paragraph end, as an opened file can be.
        h.doc.MsgText.append('\r');
        h.doc.appendSlot();
        h.doc.RecordElement(CodeParaEnd, 0);
        h.editor.drawReturnMark(0, 0);
        h.doc.SwallowEnter = false;
    } else {
        // Enter appends "\r\n" and the backspace removes only the "\n", as tst_key_translation
        // shows. The document then ends "\nab\r", with the caret at its end after a paragraph end.
        h.build.type("ab\r\b");
    }
    QCOMPARE(h.oracles(), QString());
    const int before = h.doc.LastIndex;
    QVERIFY(h.doc.Elements[before].isParaEnd());
    QVERIFY(h.doc.atDocumentEnd());

    QList<int> handed;
    // Replacing MiddleAdd with a recorder shows whether KeyPress hands the character to insertion.
    // The recorder itself inserts nothing.
    h.editor.MiddleAdd = [&](int k) { handed << k; };
    h.editor.KeyPress('z');
    QCOMPARE(handed, QList<int>{'z'});
    // Nothing was appended after the paragraph end.
    QCOMPARE(h.doc.LastIndex, before);
    QCOMPARE(h.oracles(), QString());
}

void TestTypingAtEnd::caretInsideText_handsCharacterToInsertion()
{
    EditingHarness h;
    h.build.type("abc");
    QList<int> handed;
    h.editor.MiddleAdd = [&](int k) {
        handed << k;
        h.doc.CurX += 16;  // as the insertion engine leaves the caret
    };
    // The caret at x 16 sits after "a", inside the text, so "z" goes to MiddleAdd and no element
    // is appended.
    h.caretAt(16, 0);
    h.editor.KeyPress('z');
    QCOMPARE(handed, QList<int>{'z'});
    QCOMPARE(h.doc.LastIndex, 3);
    QCOMPARE(h.doc.Cur.left, 32);  // the typing handler moves the caret mark
}

void TestTypingAtEnd::atLimit_typingRefusedWithMessage()
{
    EditingHarness h;
    // fillToLimit leaves at least MaxElements elements, so any further character must be refused.
    h.fillToLimit();
    const int last = h.doc.LastIndex;
    QVERIFY(last >= MaxElements);
    QCOMPARE(h.prompter.problems(), QString());

    // The picker path types through the typing handler directly.
    h.prompter.expect(QStringLiteral("Too many character!"), QString(), Prompter::Buttons::Ok, Prompter::Answer::Ok);
    h.editor.KeyPress('q');
    QCOMPARE(h.doc.LastIndex, last);
    // The key road: the dispatcher refuses the letter key and says so once.
    h.expectLimitMessage();
    // KeyDown returns false when it refuses the key, and LastIndex stays unchanged.
    QVERIFY(!h.editor.KeyDown('Q', 0));
    QCOMPARE(h.prompter.problems(), QString());
    QCOMPARE(h.doc.LastIndex, last);
    QCOMPARE(h.oracles(), QString());
}

TAVOLIN_TEST_MAIN(TestTypingAtEnd)
#include "tst_typing_at_end.moc"

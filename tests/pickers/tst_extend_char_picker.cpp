// The extended-character picker: letter pictures, the font table, every
// letter at the end and inside the text, clicks and the element limit.
#include "editing/editing_harness.h"
#include "link/message_stream.h"
#include "link/sign_letters.h"
#include "support/document_compare.h"
#include "support/letter_fixture.h"
#include "support/save_reopen.h"
#include "support/test_main.h"

#include <QSet>

using namespace tavolin;
using namespace tavolin::test;

namespace {

// Draws letters from their records (font and colour of the record) for the
// canvas oracle; other kinds are left to the default painter.
ElementPainter letterPainter()
{
    return [](const ElementInfo &e) -> QImage {
        if (e.code() != CodeExtendChar)
            return {};
        return letterElementPicture(e.param(), e.FontIndex, e.ColorIndex);
    };
}

// Opens the picker with `font` selected and inserts letter `index` by hover and click.
void pickLetter(EditingHarness &h, int font, int index)
{
    h.doc.fontIndex = font;
    ExtendCharPicker picker(h.editor);
    picker.hover(index);
    picker.mouseDown(Qt::LeftButton);
    picker.click();
}

// Builds a first line ending at x from typed characters (16) and letters of
// fonts 2, 4 and 1 (24, 36, 45), all at the document end.
void buildLineTo(EditingHarness &h, int x)
{
    for (int a = 0; a * 45 <= x; ++a)
        for (int b = 0; a * 45 + b * 36 <= x; ++b)
            for (int c = 0; a * 45 + b * 36 + c * 24 <= x; ++c) {
                const int rest = x - a * 45 - b * 36 - c * 24;
                if (rest % 16)
                    continue;
                for (int i = 0; i < a; ++i)
                    pickLetter(h, 1, 1);
                for (int i = 0; i < b; ++i)
                    pickLetter(h, 4, 1);
                for (int i = 0; i < c; ++i)
                    pickLetter(h, 2, 1);
                h.doc.fontIndex = 2;
                h.build.repeat('x', rest / 16);
                return;
            }
    QFAIL("no combination of widths");
}

} // namespace

class TestExtendCharPicker : public QObject {
    Q_OBJECT
private slots:
    // pictures
    void letterPictures_sizeColoursAndDistinct();
    // every letter
    void letter_data();
    void letter();
    // font table
    void fontTable_data();
    void fontTable();
    void wrapThreshold_data();
    void wrapThreshold();
    void fontOne_drawsWiderThanItAdvances();
    void letterThenTypedLine_enterSavesAndReopens_data();
    void letterThenTypedLine_enterSavesAndReopens();
    // colours
    void colourMode_recoloursTheLetterAsCarried_data();
    void colourMode_recoloursTheLetterAsCarried();
    // clicks
    void clickBeforeHover_insertsNothing();
    void rightButton_insertsNothing_leftAgainInserts();
    void doubleClick_insertsTwice_previewStartsAgain();
    void letterAt_mapsThePictureGrid_data();
    void letterAt_mapsThePictureGrid();
    // limit
    void elementLimit_refusesBeforeAnyChange_data();
    void elementLimit_refusesBeforeAnyChange();
};

void TestExtendCharPicker::letterPictures_sizeColoursAndDistinct()
{
    const QVector<QImage> &pictures = letterPictures();
    QCOMPARE(pictures.size(), 66);
    QSet<QByteArray> seen;
    for (int i = 0; i < pictures.size(); ++i) {
        const QImage &p = pictures[i];
        QCOMPARE(p.size(), QSize(24, 26));
        int body = 0, edge = 0;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) {
                const QRgb c = p.pixel(x, y) & 0xFFFFFF;
                if (c == 0xFF0000)
                    ++body;
                else if (c != 0)
                    ++edge;
                if (c != 0 && c != 0xFF0000) {
                    QVERIFY2(qGreen(c) == 0 && qBlue(c) == 0 && qRed(c) >= 104 && qRed(c) <= 248,
                             qPrintable(QStringLiteral("letter %1 pixel %2,%3 is %4").arg(i).arg(x).arg(y).arg(c, 6, 16)));
                }
            }
        QVERIFY2(body > 20 && edge > 0, qPrintable(QStringLiteral("letter %1: %2 body, %3 edge").arg(i).arg(body).arg(edge)));
        // A face without the letter would give the same box for several.
        const QByteArray bits(reinterpret_cast<const char *>(p.constBits()), int(p.sizeInBytes()));
        QVERIFY2(!seen.contains(bits), qPrintable(QStringLiteral("letter %1 looks like another").arg(i)));
        seen.insert(bits);
    }
}

void TestExtendCharPicker::letter_data()
{
    QTest::addColumn<int>("index");
    const QString alphabet = pickerAlphabet();
    QCOMPARE(alphabet.size(), 66);
    for (int i = 0; i < alphabet.size(); ++i)
        QTest::addRow("%d %s", i, qPrintable(QString(alphabet[i]))) << i;
}

// At the end and inside the text: a look-alike is an ordinary typed Latin
// character, any other letter a code-23 element with kind "5"/"0" + index,
// and the message stream carries what the sign shows for it.
void TestExtendCharPicker::letter()
{
    QFETCH(int, index);
    const QChar letter = pickerAlphabet()[index];
    QCOMPARE(russianLetter(index), letter);  // the shared table agrees with the alphabet
    const char latin = latinLookAlike(letter);

    EditingHarness h;
    h.doc.colorIndex = 3;
    h.build.type("ab");
    pickLetter(h, 2, index);   // at the end
    h.caretAt(16, 0);          // between "a" and "b"
    pickLetter(h, 2, index);   // inside

    QCOMPARE(h.doc.LastIndex, 4);
    const ElementInfo &inside = h.doc.Elements[2];
    const ElementInfo &atEnd = h.doc.Elements[4];
    if (latin) {
        QCOMPARE(atEnd.Code.trimmed(), QByteArray(1, latin));
        QCOMPARE(inside.Code.trimmed(), QByteArray(1, latin));
        QCOMPARE(atEnd.Kind.trimmed(), QByteArray("0"));
        QCOMPARE(h.doc.MsgText, QByteArray("\na") + latin + "b" + latin);
    } else {
        QCOMPARE(atEnd.Code.trimmed(), QByteArray("23"));
        QCOMPARE(atEnd.Kind.trimmed(), "5" + QByteArray::number(index));
        QCOMPARE(inside.Code.trimmed(), QByteArray("23"));
        QCOMPARE(inside.Kind.trimmed(), "0" + QByteArray::number(index));
        QCOMPARE(h.doc.MsgText, QByteArray("\na\x17" "b\x17"));
        QCOMPARE(atEnd.PosX, 16 + 24 + 16 + 24);
    }
    for (const ElementInfo *e : {&inside, &atEnd}) {
        QCOMPARE(e->FontIndex, 2);
        QCOMPARE(e->ColorIndex, 3);
    }
    QCOMPARE(h.doc.CurX, inside.PosX);
    QCOMPARE(h.oracles(letterPainter()), QString());

    QString error;
    const std::optional<QByteArray> stream = encodeMessageStream(h.doc, &error);
    QVERIFY2(stream, qPrintable(error));
    if (latin) {
        // The same stream as the Latin letters typed on the keyboard.
        EditingHarness typed;
        typed.doc.colorIndex = 3;
        typed.build.type(QByteArray("a") + latin + "b" + latin);
        QCOMPARE(*stream, *encodeMessageStream(typed.doc));
    } else {
        QCOMPARE(stream->count(char(extendedCharByte(index))), 2);
    }
}

void TestExtendCharPicker::fontTable_data()
{
    QTest::addColumn<int>("font");
    QTest::addColumn<double>("widthScale");
    QTest::addColumn<int>("charWidth");
    QTest::addColumn<int>("drawn");
    QTest::addColumn<int>("fontAfterLoad");
    QTest::newRow("0 switches to 2") << 0 << 1.0 << 24 << 24 << 2;
    QTest::newRow("1") << 1 << 1.9 << 45 << 46 << 1;
    QTest::newRow("2") << 2 << 1.0 << 24 << 24 << 2;
    QTest::newRow("3") << 3 << 2.1 << 50 << 50 << 3;
    QTest::newRow("4") << 4 << 1.5 << 36 << 36 << 4;
    QTest::newRow("5") << 5 << 3.0 << 72 << 72 << 5;
    QTest::newRow("6 switches to 2") << 6 << 1.0 << 24 << 24 << 2;
}

void TestExtendCharPicker::fontTable()
{
    QFETCH(int, font);
    QFETCH(int, fontAfterLoad);
    EditingHarness h;
    h.doc.fontIndex = font;
    int focusCalls = 0;
    h.editor.focusCanvas = [&focusCalls] { ++focusCalls; };
    ExtendCharPicker picker(h.editor);
    QCOMPARE(h.doc.fontIndex, fontAfterLoad);
    QCOMPARE(focusCalls, font == fontAfterLoad ? 0 : 1);
    QTEST(picker.WidthScale, "widthScale");
    QTEST(picker.CharWidth, "charWidth");
    QCOMPARE(picker.HeightScale, 1.0);
    QTEST(extendCharFont(fontAfterLoad).drawnWidth(), "drawn");

    // Ж (7) at the end: recorded in the font now selected, advancing CharWidth.
    picker.hover(7);
    picker.mouseDown(Qt::LeftButton);
    picker.click();
    QCOMPARE(h.doc.Elements[1].FontIndex, fontAfterLoad);
    QCOMPARE(h.doc.Elements[1].PosX, picker.CharWidth);
    QCOMPARE(h.doc.CurX, picker.CharWidth);
    // The drawn picture is the stretched letter, no wider.
    QFETCH(int, drawn);
    const QImage expected = letterElementPicture(7, fontAfterLoad, h.doc.colorIndex);
    QCOMPARE(h.doc.picPrint.copy(0, 0, drawn, 28), expected);
    for (int y = 0; y < 28; ++y)
        QCOMPARE(h.doc.picPrint.pixel(drawn, y) & 0xFFFFFF, 0u);
}

void TestExtendCharPicker::wrapThreshold_data()
{
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("startX");
    QTest::addColumn<bool>("wraps");
    QTest::newRow("font 5 at 488 stays") << 5 << 488 << false;
    QTest::newRow("font 5 at 489 wraps") << 5 << 489 << true;
    QTest::newRow("font 2 at 536 stays") << 2 << 536 << false;
    QTest::newRow("font 2 at 544 wraps") << 2 << 544 << true;
    QTest::newRow("font 3 at 510 stays") << 3 << 510 << false;
    QTest::newRow("font 3 at 512 wraps") << 3 << 512 << true;
}

void TestExtendCharPicker::wrapThreshold()
{
    QFETCH(int, font);
    QFETCH(int, startX);
    QFETCH(bool, wraps);
    EditingHarness h;
    buildLineTo(h, startX);
    QCOMPARE(h.doc.CurX, startX);
    const int before = h.doc.LastIndex;
    pickLetter(h, font, 20);  // У
    const int width = extendCharFont(font).CharWidth;
    const ElementInfo &e = h.doc.Elements[h.doc.LastIndex];
    QCOMPARE(e.Code.trimmed(), QByteArray("23"));
    if (wraps) {
        QCOMPARE(h.doc.LastIndex, before + 2);
        QVERIFY(h.doc.Elements[before + 1].isLineStart());
        QCOMPARE(e.PosY, 28);
        QCOMPARE(e.PosX, width);
    } else {
        QCOMPARE(h.doc.LastIndex, before + 1);
        QCOMPARE(e.PosY, 0);
        QCOMPARE(e.PosX, startX + width);
    }
    QCOMPARE(checkDocument(h.doc), QString());
}

void TestExtendCharPicker::fontOne_drawsWiderThanItAdvances()
{
    EditingHarness h;
    pickLetter(h, 1, 31);   // Ю
    QCOMPARE(h.doc.CurX, 45);
    const QImage letter = letterElementPicture(31, 1, 1);
    QCOMPARE(letter.width(), 46);
    QCOMPARE(h.doc.picPrint.copy(0, 0, 46, 28), letter);
    // The next element covers the last column.
    pickLetter(h, 1, 31);
    QCOMPARE(h.doc.CurX, 90);
    QCOMPARE(h.doc.picPrint.copy(45, 0, 46, 28), letter);
}

void TestExtendCharPicker::letterThenTypedLine_enterSavesAndReopens_data()
{
    QTest::addColumn<int>("font");    // the letter's
    QTest::addColumn<int>("arrowX");  // where Enter puts the paragraph end
    QTest::newRow("font 2, 24 pixels") << 2 << 568;
    QTest::newRow("font 4, 36 pixels") << 4 << 564;
    QTest::newRow("font 1, 45 pixels") << 1 << 573;
    QTest::newRow("font 3, 50 pixels") << 3 << 562;
    QTest::newRow("font 5, 72 pixels") << 5 << 568;
}

// A letter leaves the caret off the 16-pixel grid of typed glyphs. Typing
// breaks the line only from x 560 on, so the last "x" starts before 560 and
// ends past it, and Enter puts the paragraph end there. Save writes that
// document and Open must read it back.
void TestExtendCharPicker::letterThenTypedLine_enterSavesAndReopens()
{
    QFETCH(int, font);
    QFETCH(int, arrowX);
    EditingHarness h;
    h.build.checks = false;
    pickLetter(h, font, 3);  // Г
    h.build.font(4);         // "7*9"
    while (h.doc.CurX < LineWidth)
        h.build.type("x");
    QCOMPARE(h.doc.LineCount, 1);
    h.build.enter();
    const ElementInfo &paraEnd = h.doc.Elements[h.doc.LastIndex - 1];
    QVERIFY(paraEnd.isParaEnd());
    QCOMPARE(paraEnd.PosX, arrowX);
    QCOMPARE(h.oracles(letterPainter()), QString());
    QCOMPARE(saveAndReopen(h.doc), QString());
}

void TestExtendCharPicker::colourMode_recoloursTheLetterAsCarried_data()
{
    QTest::addColumn<int>("color");
    QTest::newRow("solid red 0") << 0;
    QTest::newRow("bright orange 3") << 3;
    QTest::newRow("layer mix 8") << 8;
    QTest::newRow("saw-tooth mix 11") << 11;
    QTest::newRow("green on red 12") << 12;
    QTest::newRow("yellow on green 15") << 15;
}

void TestExtendCharPicker::colourMode_recoloursTheLetterAsCarried()
{
    QFETCH(int, color);
    EditingHarness h;
    h.doc.colorIndex = color;
    ExtendCharPicker picker(h.editor);
    picker.hover(37);  // д
    for (int i = 0; i < 2; ++i) {  // twice: never the picture recoloured before
        picker.mouseDown(Qt::LeftButton);
        picker.click();
    }
    const QImage expected = letterElementPicture(37, 2, color);
    QCOMPARE(h.doc.picPrint.copy(0, 0, 24, 28), expected);
    QCOMPARE(h.doc.picPrint.copy(24, 0, 24, 28), expected);
    QCOMPARE(h.doc.Elements[2].ColorIndex, color);
    // No shade of the edges survives: every mode paints or drops them, so
    // the letter holds at most the mode's colours and black.
    QSet<QRgb> colours;
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 48; ++x)
            colours.insert(h.doc.picPrint.pixel(x, y));
    QVERIFY2(colours.size() <= 3, qPrintable(QString::number(colours.size())));
}

void TestExtendCharPicker::clickBeforeHover_insertsNothing()
{
    EditingHarness h;
    h.build.type("ab");
    const Document before = h.doc;
    ExtendCharPicker picker(h.editor);
    picker.mouseDown(Qt::LeftButton);
    picker.click();
    picker.mouseDown(Qt::LeftButton);
    picker.doubleClick(3);
    QCOMPARE(compareDocuments(h.doc, before), QString());
    picker.hover(3);
    picker.click();
    QCOMPARE(h.doc.LastIndex, 3);
}

void TestExtendCharPicker::rightButton_insertsNothing_leftAgainInserts()
{
    EditingHarness h;
    ExtendCharPicker picker(h.editor);
    picker.hover(4);
    const Document before = h.doc;
    picker.mouseDown(Qt::RightButton);
    picker.click();
    picker.mouseDown(Qt::RightButton);
    picker.doubleClick(4);
    QCOMPARE(compareDocuments(h.doc, before), QString());
    picker.mouseDown(Qt::LeftButton);
    picker.click();
    QCOMPARE(h.doc.LastIndex, 1);
    QCOMPARE(h.doc.Elements[1].Kind.trimmed(), QByteArray("54"));
}

void TestExtendCharPicker::doubleClick_insertsTwice_previewStartsAgain()
{
    EditingHarness h;
    h.doc.colorIndex = 12;
    ExtendCharPicker picker(h.editor);
    picker.hover(4);  // Д
    // A double-click: the first press's click, then the double-click.
    picker.mouseDown(Qt::LeftButton);
    picker.click();
    picker.mouseDown(Qt::LeftButton);
    picker.doubleClick(4);
    QCOMPARE(h.doc.LastIndex, 2);
    for (int i : {1, 2}) {
        QCOMPARE(h.doc.Elements[i].Code.trimmed(), QByteArray("23"));
        QCOMPARE(h.doc.Elements[i].Kind.trimmed(), QByteArray("54"));
        QCOMPARE(h.doc.Elements[i].ColorIndex, 12);
    }
    // Both pictures equal: each recoloured the letter as carried, a green
    // letter on a red box.
    QCOMPARE(h.doc.picPrint.copy(0, 0, 24, 28), letterElementPicture(4, 2, 12));
    QCOMPARE(h.doc.picPrint.copy(24, 0, 24, 28), letterElementPicture(4, 2, 12));
    QCOMPARE(picker.picInsert, carriedLetter(4));
    QCOMPARE(picker.picSprite, carriedLetter(4));
}

void TestExtendCharPicker::letterAt_mapsThePictureGrid_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("index");
    QTest::newRow("first") << 0 << 0 << 0;
    QTest::newRow("first, last pixel") << 23 << 25 << 0;
    QTest::newRow("gap right of first") << 24 << 5 << -1;
    QTest::newRow("gap below first") << 5 << 26 << -1;
    QTest::newRow("second") << 32 << 0 << 1;
    QTest::newRow("end of first row") << 320 + 23 << 10 << 10;
    QTest::newRow("second row") << 0 << 32 << 11;
    QTest::newRow("last") << 320 << 160 << 65;
    QTest::newRow("beyond the columns") << 352 << 0 << -1;
    QTest::newRow("below the rows") << 0 << 192 << -1;
    QTest::newRow("left of the area") << -1 << 0 << -1;
}

void TestExtendCharPicker::letterAt_mapsThePictureGrid()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QTEST(ExtendCharPicker::letterAt(x, y), "index");
}

void TestExtendCharPicker::elementLimit_refusesBeforeAnyChange_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("letter of its own (Ж)") << 7;
    QTest::newRow("look-alike (О)") << 15;
}

void TestExtendCharPicker::elementLimit_refusesBeforeAnyChange()
{
    QFETCH(int, index);
    EditingHarness h;
    h.fillToLimit();
    // The last place left is taken; then nothing more.
    h.build.backspace();
    QCOMPARE(h.doc.LastIndex, MaxElements - 1);
    pickLetter(h, 2, index);
    QCOMPARE(h.doc.LastIndex, MaxElements);
    for (const bool atEnd : {true, false}) {
        if (!atEnd)
            h.caretAt(16, 0);
        const Document before = h.doc;
        h.expectLimitMessage();
        pickLetter(h, 2, index);
        QCOMPARE(compareDocuments(h.doc, before), QString());
    }
    QCOMPARE(h.prompter.problems(), QString());
}

TAVOLIN_TEST_MAIN(TestExtendCharPicker)
#include "tst_extend_char_picker.moc"

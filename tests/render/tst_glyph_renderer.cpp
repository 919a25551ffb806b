// The glyph renderer: cell widths, caret advance, colours, stretch, drops,
// bold, the work pictures' resting state, Russian letters drawn whole and a
// golden digest of the glyphs.
#include "document/document.h"
#include "platform/codepage.h"
#include "platform/glyph_face.h"
#include "render/colour_modes.h"
#include "render/glyph_fit.h"
#include "render/glyph_renderer.h"
#include "render/pattern_pictures.h"
#include "render/sign_fonts.h"
#include "support/test_main.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QSet>

using namespace tavolin;

namespace {

// Windows-1251 bytes: Latin capital and small letters, a digit, Cyrillic
// capital Zhe and small ya.
const int SampleCodes[] = {'A', 'g', '8', 0xC6, 0xFF};

const int FamilyMembers[3][4] = {
    {ColorRed, ColorBrightOrange, ColorBrightGreen, ColorYellow},
    {ColorLayerMix, ColorBrightLayerMix, ColorVerticalMix, ColorSawToothMix},
    {ColorGreenOnRed, ColorRedOnGreen, ColorOrangeOnRed, ColorYellowOnGreen},
};

// How a font prints its glyph in a family, as an independent statement of the
// rules: narrow fonts in the cell's size and weight, wide fonts at their print
// size, not bold, then stretched; fonts with a drop start one small text
// line lower.
struct PrintRule {
    double size;
    bool bold;
    int top;
    double drop;
    int stretch;
};

PrintRule printRule(int font, ColourFamily family)
{
    const SignFont &f = SignFonts[font];
    if (!f.wide())
        return {f.cellSize, f.bold, 0, f.dropSize, 1};
    if (family == ColourFamily::Pattern)
        return {f.patternPrintSize, false, 0, f.dropSize, f.stretch};
    return {f.printSize, false, f.printTop, f.dropSize, f.stretch};
}

int dropHeight(double size)
{
    PictureBox box;
    box.setFontSize(size);
    return box.textHeight();
}

QString character(int code) { return QString(charFromCp1251(static_cast<unsigned char>(code))); }

// A picture with the print rule's size and weight, white text on black, and
// its print position where the rule prints the glyph in a cell whose top-left
// corner is at `origin`.
PictureBox printBox(const PrintRule &s, QSize size, QPoint origin)
{
    PictureBox box(size.width(), size.height());
    box.setForeColor(Qt::white);
    box.setFontSize(s.size);
    box.setFontBold(s.bold);
    box.CurrentX = origin.x();
    box.CurrentY = origin.y() + s.top + (s.drop > 0 ? dropHeight(s.drop) : 0);
    return box;
}

// The glyph printed white on black into a 16 x 28 picture by the rule for
// its font and family (letters the face draws past the cell fitted into it).
QImage printMask(int code, const PrintRule &s)
{
    PictureBox box = printBox(s, QSize(16, 28), QPoint(0, 0));
    printWhole(box, character(code));
    return box.image;
}

// The glyph as the face draws it, cut only by the 16 x 28 picture.
QImage faceMask(int code, const PrintRule &s)
{
    PictureBox box = printBox(s, QSize(16, 28), QPoint(0, 0));
    box.Print(character(code));
    return box.image;
}

// Room around an unclipped glyph: the cell's top-left corner stands here in
// a picture large enough for any glyph of the sign fonts.
const QPoint Margin(32, 32);

// The glyph as the face draws it, nothing cut, in cell coordinates shifted
// by Margin; optionally condensed to `stretch` percent of its width or made
// smaller (`pixels`), standing on the same baseline.
QImage unclippedMask(int code, const PrintRule &s, int pixels = 0, int stretch = 100)
{
    PictureBox box = printBox(s, QSize(16 + 2 * Margin.x(), 28 + 2 * Margin.y()), Margin);
    if (pixels > 0) {
        const int baseline = QFontMetrics(box.font()).ascent();
        box.setFontSize(pixels * 0.75);
        box.CurrentY += baseline - QFontMetrics(box.font()).ascent();
    }
    box.setFontStretch(stretch);
    box.Print(character(code));
    return box.image;
}

// The 66 Russian letters as Windows-1251 bytes.
QList<int> russianLetters()
{
    QList<int> codes{0xA8, 0xB8};
    for (int code = 0xC0; code <= 0xFF; ++code)
        codes.append(code);
    return codes;
}

bool inked(const QImage &mask, int x, int y) { return mask.pixel(x, y) != qRgb(0, 0, 0); }

int inkCount(const QImage &img, QRgb ground)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) != ground;
    return n;
}

int firstInkRow(const QImage &img, QRgb ground)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != ground)
                return y;
    return -1;
}

// The cell the renderer must produce for a print mask.
QImage expectedCell(const QImage &mask, int stretch, int colour)
{
    const ColourMode &m = ColourModes[colour];
    QImage cell(16 * stretch, 28, QImage::Format_RGB32);
    for (int y = 0; y < 28; ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            const bool ink = inked(mask, x / stretch, y);
            QRgb p = qRgb(0, 0, 0);
            switch (m.family) {
            case ColourFamily::Solid: p = ink ? m.text : qRgb(0, 0, 0); break;
            case ColourFamily::TwoColour: p = ink ? m.text : m.back; break;
            case ColourFamily::Pattern:
                p = ink ? patternPicture(m.pattern).pixel(x, y) : qRgb(0, 0, 0);
                break;
            }
            cell.setPixel(x, y, p);
        }
    }
    return cell;
}

// Ink of a cell as white on black, taking every stretch-th column, so a wide
// cell is seen as it was printed before it was stretched.
QImage printedInk(const QImage &cell, int stretch, QRgb ground)
{
    QImage ink(cell.width() / stretch, cell.height(), QImage::Format_RGB32);
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x)
            ink.setPixel(x, y, cell.pixel(x * stretch, y) == ground ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return ink;
}

QRect inkBounds(const QImage &mask)
{
    QRect r;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (inked(mask, x, y))
                r |= QRect(x, y, 1, 1);
    return r;
}

// How far a letter's ink is from its own mirror image, over its columns: the
// difference of the ink counts of each column and its mirror column, as a
// share of all ink. 0 for a letter whose columns mirror exactly.
double columnAsymmetry(const QImage &mask)
{
    const QRect r = inkBounds(mask);
    QList<int> counts(r.width(), 0);
    int total = 0;
    for (int x = 0; x < r.width(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (inked(mask, r.left() + x, y)) {
                ++counts[x];
                ++total;
            }
    int off = 0;
    for (int x = 0; x < r.width(); ++x)
        off += std::abs(counts[x] - counts[r.width() - 1 - x]);
    return total ? double(off) / (2 * total) : 0;
}

QString firstDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return QStringLiteral("size %1x%2 vs %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("pixel (%1, %2): %3 vs %4")
                    .arg(x).arg(y).arg(a.pixel(x, y), 8, 16).arg(b.pixel(x, y), 8, 16);
    return {};
}

// What the typing does for one character: clear the cell, set font and
// colour, draw, take the cell at its full width, narrow the cell again.
QImage typeCell(GlyphRenderer &r, Document &d, int font, int colour, int code)
{
    d.fontIndex = font;
    d.colorIndex = colour;
    r.PicEdit.Cls();
    r.SetEditFont();
    r.SetEditColor();
    r.DrawChar(code);
    const QImage cell = r.PicEdit.image.copy();
    r.restoreCellWidth();
    return cell;
}

} // namespace

class TestGlyphRenderer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cells_data();
    void cells();
    void blank_fillsCellAndAdvances_data();
    void blank_fillsCellAndAdvances();
    void setEditFont_data();
    void setEditFont();
    void setEditColor_keepsLastSolidForOtherModes();
    void singleColourEntries_drawAsFirstTwo();
    void bold_onlyFont4_notCarriedToWideGlyph_data();
    void bold_onlyFont4_notCarriedToWideGlyph();
    void drop_fontsLoweredBySmallTextLine_data();
    void drop_fontsLoweredBySmallTextLine();
    void font5_solidRaisedAtSize21_patternAtTopSize18();
    void patternCells_samePhaseAndPicturesUntouched();
    void russianLetters_drawnWhole_data();
    void russianLetters_drawnWhole();
    void roundLetters_asSymmetricAsLatin_data();
    void roundLetters_asSymmetricAsLatin();
    void asciiCharacters_drawnAsTheFaceDrawsThem_data();
    void asciiCharacters_drawnAsTheFaceDrawsThem();
    void widerEntryCell_isWidenedByFactor();
    void reset_clearsCellAndPrintPicture();
    void goldenDigest();
};

void TestGlyphRenderer::initTestCase()
{
    const GlyphFace &face = loadGlyphFace();
    QVERIFY2(face.ok(), qPrintable(face.error));
}

// --- cells in every font, family and colour ---

void TestGlyphRenderer::cells_data()
{
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("family");
    const char *families[] = {"solid", "pattern", "two-colour"};
    for (int font = 0; font < SignFontCount; ++font)
        for (int fam = 0; fam < 3; ++fam)
            QTest::addRow("%s %s", SignFonts[font].name, families[fam]) << font << fam;
}

void TestGlyphRenderer::cells()
{
    QFETCH(int, font);
    QFETCH(int, family);
    const ColourFamily fam = ColourFamily(family);
    const PrintRule rule = printRule(font, fam);
    const int width = cellWidth(font);
    QCOMPARE(width, 16 * rule.stretch);

    Document d;
    GlyphRenderer r(d);
    for (int colour : FamilyMembers[family]) {
        const ColourMode &m = ColourModes[colour];
        for (int code : SampleCodes) {
            const QString what = QStringLiteral("%1 code %2").arg(m.name).arg(code);
            d.CurX = 64;
            const QImage cell = typeCell(r, d, font, colour, code);
            QVERIFY2(cell.width() == width, qPrintable(what));
            QCOMPARE(cell.height(), 28);
            QVERIFY2(d.CurX == 64 + width, qPrintable(what));

            // Colour sets: solid only black and the text colour, two-colour
            // only background and text (every pixel covered), pattern only
            // black and the pattern's LED colours.
            QSet<QRgb> colours;
            for (int y = 0; y < 28; ++y)
                for (int x = 0; x < width; ++x)
                    colours.insert(cell.pixel(x, y));
            QSet<QRgb> allowed;
            if (fam == ColourFamily::Solid)
                allowed = {qRgb(0, 0, 0), m.text};
            else if (fam == ColourFamily::TwoColour)
                allowed = {m.back, m.text};
            else
                allowed = {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(255, 255, 0)};
            QVERIFY2(allowed.contains(colours), qPrintable(what));

            // Exactly the glyph: the print mask (stretched column by column
            // for the wide fonts) in the mode's colours.
            const QImage mask = printMask(code, rule);
            QVERIFY2(inkCount(mask, qRgb(0, 0, 0)) >= 8, qPrintable(what + " draws nothing"));
            const QString diff = firstDifference(cell, expectedCell(mask, rule.stretch, colour));
            QVERIFY2(diff.isEmpty(), qPrintable(what + ": " + diff));
        }
        // The work pictures are back at rest.
        for (PictureBox *box : {&r.PicEdit, &r.picTemp, &r.picTemp1, &r.picBigTemp, &r.picBigTemp1,
                                &r.Pic1, &r.Pic2, &r.pic3, &r.pic4, &r.pic5, &r.pic6, &r.pic7, &r.pic8}) {
            QCOMPARE(box->width(), 16);
            QCOMPARE(box->height(), 28);
        }
        QCOMPARE(r.picTemp.foreColor(), QColor(Qt::black));
        QCOMPARE(r.picTemp.backColor(), QColor(Qt::black));
        if (fam == ColourFamily::Pattern)
            QCOMPARE(inkCount(r.picTemp.image, qRgb(0, 0, 0)), 0);
    }
}

void TestGlyphRenderer::blank_fillsCellAndAdvances_data()
{
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("colour");
    QTest::addColumn<QRgb>("fill");
    QTest::addColumn<int>("code");
    QTest::newRow("solid narrow") << int(Font7x6) << int(ColorBrightRed) << qRgb(0, 0, 0) << int(' ');
    QTest::newRow("solid wide") << int(Font7x17) << int(ColorGreen) << qRgb(0, 0, 0) << int(' ');
    QTest::newRow("pattern narrow") << int(Font5x6) << int(ColorLayerMix) << qRgb(0, 0, 0) << int(' ');
    QTest::newRow("pattern wide") << int(Font5x11) << int(ColorSawToothMix) << qRgb(0, 0, 0) << int(' ');
    QTest::newRow("two-colour narrow") << int(FontSmall) << int(ColorGreenOnRed) << qRgb(255, 0, 0) << int(' ');
    QTest::newRow("two-colour wide") << int(Font7x17) << int(ColorYellowOnGreen) << qRgb(0, 255, 0) << int(' ');
    // Bytes without a glyph draw as a blank, not as a missing-glyph box.
    QTest::newRow("undefined byte") << int(Font7x6) << int(ColorBrightRed) << qRgb(0, 0, 0) << 0x98;
    QTest::newRow("control byte") << int(Font7x11) << int(ColorRedOnGreen) << qRgb(0, 255, 0) << 0x09;
}

void TestGlyphRenderer::blank_fillsCellAndAdvances()
{
    QFETCH(int, font);
    QFETCH(int, colour);
    QFETCH(QRgb, fill);
    QFETCH(int, code);
    Document d;
    GlyphRenderer r(d);
    const QImage cell = typeCell(r, d, font, colour, code);
    QCOMPARE(cell.width(), cellWidth(font));
    QCOMPARE(inkCount(cell, fill), 0);
    QCOMPARE(d.CurX, cellWidth(font));
}

// --- cell font and colour ---

void TestGlyphRenderer::setEditFont_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("font");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("bold");
    QTest::newRow("7x9 then 7x6: bold off") << int(Font7x9) << int(Font7x6) << 18.0 << false;
    QTest::newRow("7x6 then 7x9: size kept, bold on") << int(Font7x6) << int(Font7x9) << 18.0 << true;
    QTest::newRow("7x9 then wide 7x11: size kept, bold off") << int(Font7x9) << int(Font7x11) << 18.0 << false;
    QTest::newRow("small then wide 7x17: size kept") << int(FontSmall) << int(Font7x17) << 12.0 << false;
    QTest::newRow("5x6 then wide 5x11") << int(Font5x6) << int(Font5x11) << 16.0 << false;
    QTest::newRow("7x9 then none: only bold off") << int(Font7x9) << -1 << 18.0 << false;
    QTest::newRow("none then small") << -1 << int(FontSmall) << 12.0 << false;
}

void TestGlyphRenderer::setEditFont()
{
    QFETCH(int, before);
    QFETCH(int, font);
    QFETCH(double, size);
    QFETCH(bool, bold);
    Document d;
    GlyphRenderer r(d);
    d.fontIndex = before;
    r.SetEditFont();
    d.fontIndex = font;
    r.SetEditFont();
    QCOMPARE(r.PicEdit.fontSize(), size);
    QCOMPARE(r.PicEdit.fontBold(), bold);
}

void TestGlyphRenderer::setEditColor_keepsLastSolidForOtherModes()
{
    Document d;
    GlyphRenderer r(d);
    for (int colour = 0; colour < 8; ++colour) {
        d.colorIndex = colour;
        r.SetEditColor();
        QCOMPARE(r.PicEdit.foreColor().rgb(), ColourModes[colour].text);
    }
    d.colorIndex = ColorYellow;
    r.SetEditColor();
    for (int colour : {8, 11, 12, 15, -1}) {
        d.colorIndex = colour;
        r.SetEditColor();
        QCOMPARE(r.PicEdit.foreColor().rgb(), qRgb(128, 128, 0));
    }
    // No selection draws as a solid mode in that colour.
    d.colorIndex = -1;
    r.PicEdit.Cls();
    r.SetEditFont();
    r.DrawChar('H');
    QVERIFY(inkCount(r.PicEdit.image, qRgb(0, 0, 0)) > 0);
    QSet<QRgb> colours;
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 16; ++x)
            colours.insert(r.PicEdit.image.pixel(x, y));
    QCOMPARE(colours, QSet<QRgb>({qRgb(0, 0, 0), qRgb(128, 128, 0)}));
}

void TestGlyphRenderer::singleColourEntries_drawAsFirstTwo()
{
    Document d;
    GlyphRenderer r(d);
    const QImage dim = typeCell(r, d, Font7x6, 0, 'R');
    const QImage bright = typeCell(r, d, Font7x6, 1, 'R');
    QVERIFY(QSet<QRgb>({dim.pixel(0, 0)}).size() == 1);
    QCOMPARE(inkCount(dim, qRgb(0, 0, 0)), inkCount(bright, qRgb(0, 0, 0)));
    QCOMPARE(inkCount(dim, qRgb(0, 0, 0)) + inkCount(dim, qRgb(128, 0, 0)), 16 * 28);
    QCOMPARE(inkCount(bright, qRgb(0, 0, 0)) + inkCount(bright, qRgb(255, 0, 0)), 16 * 28);
}

// --- weight, position ---

void TestGlyphRenderer::bold_onlyFont4_notCarriedToWideGlyph_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("wideFont");
    QTest::newRow("solid, 7x11") << int(ColorBrightGreen) << int(Font7x11);
    QTest::newRow("solid, 7x17") << int(ColorRed) << int(Font7x17);
    QTest::newRow("pattern, 5x11") << int(ColorVerticalMix) << int(Font5x11);
    QTest::newRow("pattern, 7x17") << int(ColorLayerMix) << int(Font7x17);
    QTest::newRow("two-colour, 7x11") << int(ColorRedOnGreen) << int(Font7x11);
}

void TestGlyphRenderer::bold_onlyFont4_notCarriedToWideGlyph()
{
    QFETCH(int, colour);
    QFETCH(int, wideFont);
    const QRgb ground = ColourModes[colour].family == ColourFamily::TwoColour
                            ? ColourModes[colour].back : qRgb(0, 0, 0);
    Document d;
    GlyphRenderer r(d);
    const QImage regular = typeCell(r, d, Font7x6, colour, 'H');
    const QImage bold = typeCell(r, d, Font7x9, colour, 'H');
    QVERIFY2(inkCount(bold, ground) > inkCount(regular, ground),
             qPrintable(QStringLiteral("bold %1 vs regular %2")
                            .arg(inkCount(bold, ground)).arg(inkCount(regular, ground))));
    const QImage wideAfterBold = typeCell(r, d, wideFont, colour, 'H');

    Document fresh;
    GlyphRenderer other(fresh);
    typeCell(other, fresh, Font7x6, colour, 'H');
    const QImage wideAfterRegular = typeCell(other, fresh, wideFont, colour, 'H');
    QCOMPARE(firstDifference(wideAfterBold, wideAfterRegular), QString());
}

void TestGlyphRenderer::drop_fontsLoweredBySmallTextLine_data()
{
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("colour");
    QTest::addColumn<double>("printSize");
    QTest::addColumn<double>("dropSize");
    QTest::newRow("5x6 solid") << int(Font5x6) << int(ColorBrightRed) << 16.0 << 2.0;
    QTest::newRow("5x6 two-colour") << int(Font5x6) << int(ColorGreenOnRed) << 16.0 << 2.0;
    QTest::newRow("small solid") << int(FontSmall) << int(ColorGreen) << 12.0 << 5.5;
    QTest::newRow("small pattern") << int(FontSmall) << int(ColorBrightLayerMix) << 12.0 << 5.5;
    QTest::newRow("5x11 pattern") << int(Font5x11) << int(ColorVerticalMix) << 16.0 << 2.0;
}

void TestGlyphRenderer::drop_fontsLoweredBySmallTextLine()
{
    QFETCH(int, font);
    QFETCH(int, colour);
    QFETCH(double, printSize);
    QFETCH(double, dropSize);
    const int drop = dropHeight(dropSize);
    QVERIFY(drop > 0);
    const QRgb ground = ColourModes[colour].family == ColourFamily::TwoColour
                            ? ColourModes[colour].back : qRgb(0, 0, 0);
    Document d;
    GlyphRenderer r(d);
    const QImage cell = typeCell(r, d, font, colour, 'T');
    const QImage atTop = printMask('T', {printSize, false, 0, 0, 1});
    QCOMPARE(firstInkRow(cell, ground), firstInkRow(atTop, qRgb(0, 0, 0)) + drop);
}

void TestGlyphRenderer::font5_solidRaisedAtSize21_patternAtTopSize18()
{
    Document d;
    GlyphRenderer r(d);
    const QImage solid = typeCell(r, d, Font7x17, ColorBrightRed, 'T');
    const QImage at21 = printMask('T', {21, false, 0, 0, 1});
    QCOMPARE(firstInkRow(solid, qRgb(0, 0, 0)), firstInkRow(at21, qRgb(0, 0, 0)) - 3);
    const QImage pattern = typeCell(r, d, Font7x17, ColorVerticalMix, 'T');
    const QImage at18 = printMask('T', {18, false, 0, 0, 1});
    QCOMPARE(firstInkRow(pattern, qRgb(0, 0, 0)), firstInkRow(at18, qRgb(0, 0, 0)));
    // Wide cells repeat each printed column exactly three times.
    for (int x = 0; x < 48; ++x)
        for (int y = 0; y < 28; ++y)
            QCOMPARE(solid.pixel(x, y), solid.pixel(x - x % 3, y));
}

// --- pattern pictures in use ---

void TestGlyphRenderer::patternCells_samePhaseAndPicturesUntouched()
{
    Document d;
    GlyphRenderer r(d);
    for (int colour = ColorLayerMix; colour <= ColorSawToothMix; ++colour) {
        const QImage first = typeCell(r, d, Font7x11, colour, 'M');
        typeCell(r, d, Font7x17, colour, 'W');
        const QImage again = typeCell(r, d, Font7x11, colour, 'M');
        QCOMPARE(firstDifference(first, again), QString());
        const QImage &full = patternPicture(ColourModes[colour].pattern);
        QCOMPARE(r.patternBox(colour).image, full.copy(0, 0, 16, 28));
    }
    QCOMPARE(patternPicture(PatternSawToothMix).size(), QSize(49, 29));
    QCOMPARE(patternPicture(PatternLayerMix).pixel(5, 28), qRgb(0, 255, 0));
}

// --- letters drawn whole ---

void TestGlyphRenderer::russianLetters_drawnWhole_data()
{
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("colour");
    for (int font = 0; font < SignFontCount; ++font)
        for (int colour : {ColorBrightRed, ColorSawToothMix, ColorYellowOnGreen})
            QTest::addRow("%s %s", SignFonts[font].name, ColourModes[colour].name) << font << colour;
}

// The face draws the Russian letters wider than the cells. The cell must
// show each letter whole: the face's letter pixel for pixel, at most
// condensed, or made smaller on its baseline where it is taller than the
// cell; a letter of the cell's height stays on the line of its neighbours.
void TestGlyphRenderer::russianLetters_drawnWhole()
{
    QFETCH(int, font);
    QFETCH(int, colour);
    const ColourMode &mode = ColourModes[colour];
    const QRgb ground = mode.family == ColourFamily::TwoColour ? mode.back : qRgb(0, 0, 0);
    const PrintRule rule = printRule(font, mode.family);
    PictureBox sized;
    sized.setFontSize(rule.size);
    const int pixels = sized.pixelSize();
    Document d;
    GlyphRenderer r(d);
    for (int code : russianLetters()) {
        const QString what = QStringLiteral("\"%1\" (%2)").arg(character(code)).arg(code);
        const QImage ink = printedInk(typeCell(r, d, font, colour, code), rule.stretch, ground);
        const QRect c = inkBounds(ink);
        QVERIFY2(!c.isEmpty(), qPrintable(what));
        // Looks for the letter the cell shows among the face's letters drawn
        // with nothing cut, from the face's own width and size down.
        bool whole = false;
        int shownSize = 0;
        int drop = 0;
        for (int size = pixels; size > pixels / 2 && !whole; --size) {
            for (int stretch = 100; stretch >= 50 && !whole; --stretch) {
                const QImage letter = unclippedMask(code, rule, size == pixels ? 0 : size, stretch);
                const QRect u = inkBounds(letter);
                if (u.width() < c.width())
                    break;
                if (u.size() != c.size())
                    continue;
                whole = true;
                for (int y = 0; y < u.height() && whole; ++y)
                    for (int x = 0; x < u.width() && whole; ++x)
                        whole = inked(ink, c.left() + x, c.top() + y) == inked(letter, u.left() + x, u.top() + y);
                shownSize = size;
                drop = c.top() - (u.top() - Margin.y());
            }
        }
        QVERIFY2(whole, qPrintable(what + QStringLiteral(": the cell does not show the whole letter")));
        if (shownSize == pixels)
            QVERIFY2(drop == 0, qPrintable(QStringLiteral("%1 moved %2 rows down").arg(what).arg(drop)));
    }
}

void TestGlyphRenderer::roundLetters_asSymmetricAsLatin_data()
{
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("russian");
    QTest::addColumn<int>("latin");
    for (int font = 0; font < SignFontCount; ++font) {
        QTest::addRow("%s o", SignFonts[font].name) << font << 0xEE << int('o');
        QTest::addRow("%s O", SignFonts[font].name) << font << 0xCE << int('O');
    }
}

// A Russian "о" cut at its right edge reads as "с"; drawn whole it mirrors
// itself as well as the Latin "o" does.
void TestGlyphRenderer::roundLetters_asSymmetricAsLatin()
{
    QFETCH(int, font);
    QFETCH(int, russian);
    QFETCH(int, latin);
    const int stretch = SignFonts[font].stretch;
    Document d;
    GlyphRenderer r(d);
    const double ru = columnAsymmetry(printedInk(typeCell(r, d, font, ColorBrightRed, russian), stretch, qRgb(0, 0, 0)));
    const double la = columnAsymmetry(printedInk(typeCell(r, d, font, ColorBrightRed, latin), stretch, qRgb(0, 0, 0)));
    QVERIFY2(ru <= la + 0.1, qPrintable(QStringLiteral("asymmetry %1, Latin %2").arg(ru).arg(la)));
}

void TestGlyphRenderer::asciiCharacters_drawnAsTheFaceDrawsThem_data()
{
    QTest::addColumn<int>("font");
    for (int font = 0; font < SignFontCount; ++font)
        QTest::addRow("%s", SignFonts[font].name) << font;
}

// Latin letters, digits and signs stand in their cells as the face draws
// them (some signs of the raised font 5 cut at the top, as designed).
void TestGlyphRenderer::asciiCharacters_drawnAsTheFaceDrawsThem()
{
    QFETCH(int, font);
    Document d;
    GlyphRenderer r(d);
    for (int colour : {ColorBrightYellow, ColorLayerMix, ColorRedOnGreen}) {
        const PrintRule rule = printRule(font, ColourModes[colour].family);
        for (int code = 0x21; code < 0x7F; ++code) {
            const QImage cell = typeCell(r, d, font, colour, code);
            const QString diff = firstDifference(cell, expectedCell(faceMask(code, rule), rule.stretch, colour));
            QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("\"%1\" %2: %3").arg(QChar(code)).arg(ColourModes[colour].name, diff)));
        }
    }
}

void TestGlyphRenderer::widerEntryCell_isWidenedByFactor()
{
    // A caller that forgot to narrow the cell gets k times its width.
    Document d;
    GlyphRenderer r(d);
    for (int colour : {ColorRed, ColorLayerMix, ColorGreenOnRed}) {
        d.fontIndex = Font7x11;
        d.colorIndex = colour;
        r.PicEdit.setWidth(32);
        r.PicEdit.Cls();
        r.SetEditFont();
        r.SetEditColor();
        d.CurX = 0;
        r.DrawChar('A');
        QCOMPARE(r.PicEdit.width(), 64);
        QCOMPARE(d.CurX, 32);
        r.restoreCellWidth();
        QCOMPARE(r.PicEdit.width(), 16);
    }
}

void TestGlyphRenderer::reset_clearsCellAndPrintPicture()
{
    Document d;
    GlyphRenderer r(d);
    typeCell(r, d, Font7x11, ColorBrightYellow, 'B');  // leaves its print in picTemp
    d.fontIndex = Font7x6;
    r.SetEditFont();
    r.SetEditColor();
    r.DrawChar('B');
    r.reset();
    QCOMPARE(inkCount(r.PicEdit.image, qRgb(0, 0, 0)), 0);
    QCOMPARE(inkCount(r.picTemp.image, qRgb(0, 0, 0)), 0);
    QCOMPARE(r.PicEdit.CurrentX, 0.0);
    QCOMPARE(r.PicEdit.CurrentY, 0.0);
    QCOMPARE(r.picTemp.CurrentY, 0.0);
}

// --- golden digest ---

// The cells of a small glyph set in every font and one member of each
// family, hashed: Latin letters, digits and signs apart from the Russian
// letters, which are fitted into their cells. Rendering depends on the face
// file and the font engine; the digests hold for the face file with the
// recorded checksum, so a different rendering of the same file on any
// machine is caught.
void TestGlyphRenderer::goldenDigest()
{
    // uming.ttc of fonts-arphic-uming 0.2.20080216.2-11 (Debian 12).
    const QByteArray faceSha256 = "fe952e55617275142d9cefd4d79eade4df446517b0478b2567d9bc7df49f70e2";
    const QByteArray latinSha256 = "b33f4678808e6a6c5bb7bd55f0b24ddcbfef538110190d827d824c62682d1004";
    const QByteArray russianSha256 = "1d5ecb23b8664f43a2eec962fba9303053a19fbe267462e55a42199737c804b3";

    QFile faceFile(loadGlyphFace().path);
    QVERIFY(faceFile.open(QIODevice::ReadOnly));
    const QByteArray faceSum = QCryptographicHash::hash(faceFile.readAll(), QCryptographicHash::Sha256).toHex();

    const int codes[] = {'A', 'W', 'g', '0', '8', '?', 0xC0, 0xC6, 0xD9, 0xE4, 0xFF};
    const int colours[] = {ColorBrightRed, ColorSawToothMix, ColorOrangeOnRed};
    Document d;
    GlyphRenderer r(d);
    QCryptographicHash latin(QCryptographicHash::Sha256);
    QCryptographicHash russian(QCryptographicHash::Sha256);
    QImage sheet(12 + 48 * int(std::size(codes)), 28 * SignFontCount * 3, QImage::Format_RGB32);
    sheet.fill(qRgb(40, 40, 40));
    int row = 0;
    for (int font = 0; font < SignFontCount; ++font) {
        for (int colour : colours) {
            int x = 12;
            for (int code : codes) {
                const QImage cell = typeCell(r, d, font, colour, code);
                QCryptographicHash &hash = code < 0x80 ? latin : russian;
                for (int y = 0; y < 28; ++y)
                    hash.addData(QByteArrayView(reinterpret_cast<const char *>(cell.constScanLine(y)),
                                                cell.width() * 4));
                QPainter(&sheet).drawImage(x, row * 28, cell);
                x += 48;
            }
            ++row;
        }
    }
    const QByteArray latinSum = latin.result().toHex();
    const QByteArray russianSum = russian.result().toHex();
    // For looking at the glyphs: TAVOLIN_GLYPH_SHEET=/path/sheet.png
    const QString sheetPath = qEnvironmentVariable("TAVOLIN_GLYPH_SHEET");
    if (!sheetPath.isEmpty())
        QVERIFY(sheet.save(sheetPath));
    if (faceSum != faceSha256)
        QSKIP(qPrintable(QStringLiteral("the digests belong to another face file (sha256 %1; this one %2, cells %3 and %4)")
                             .arg(QString::fromLatin1(faceSha256), QString::fromLatin1(faceSum),
                                  QString::fromLatin1(latinSum), QString::fromLatin1(russianSum))));
    QCOMPARE(latinSum, latinSha256);
    QCOMPARE(russianSum, russianSha256);
}

TAVOLIN_TEST_MAIN(TestGlyphRenderer)
#include "tst_glyph_renderer.moc"

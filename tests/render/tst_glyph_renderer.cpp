// The glyph renderer: cell widths, caret advance, colours, stretch, drops,
// bold, the work pictures' resting state and a golden digest of the glyphs.
#include "document/document.h"
#include "platform/codepage.h"
#include "platform/glyph_face.h"
#include "render/colour_modes.h"
#include "render/glyph_renderer.h"
#include "render/pattern_pictures.h"
#include "render/sign_fonts.h"
#include "support/test_main.h"

#include <QCryptographicHash>
#include <QFile>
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

// The glyph printed white on black into a 16 x 28 picture by the rule for its font and family.
QImage printMask(int code, const PrintRule &s)
{
    PictureBox box(16, 28);
    box.setForeColor(Qt::white);
    box.setFontSize(s.size);
    box.setFontBold(s.bold);
    box.CurrentY = s.top + (s.drop > 0 ? dropHeight(s.drop) : 0);
    box.Print(QString(charFromCp1251(static_cast<unsigned char>(code))));
    return box.image;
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
// family, hashed. Rendering depends on the face file and the font engine;
// the digest holds for the face file with the recorded checksum, so a
// different rendering of the same file on any machine is caught.
void TestGlyphRenderer::goldenDigest()
{
    // uming.ttc of fonts-arphic-uming 0.2.20080216.2-11 (Debian 12).
    const QByteArray faceSha256 = "fe952e55617275142d9cefd4d79eade4df446517b0478b2567d9bc7df49f70e2";
    const QByteArray cellsSha256 = "2cb610ce56b9ec1b84e14efbdaa4f477fabe1c0da66ce3ffa435d0f0e16067d2";

    QFile faceFile(loadGlyphFace().path);
    QVERIFY(faceFile.open(QIODevice::ReadOnly));
    const QByteArray faceSum = QCryptographicHash::hash(faceFile.readAll(), QCryptographicHash::Sha256).toHex();

    const int codes[] = {'A', 'W', 'g', '0', '8', '?', 0xC0, 0xC6, 0xD9, 0xE4, 0xFF};
    const int colours[] = {ColorBrightRed, ColorSawToothMix, ColorOrangeOnRed};
    Document d;
    GlyphRenderer r(d);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QImage sheet(12 + 48 * int(std::size(codes)), 28 * SignFontCount * 3, QImage::Format_RGB32);
    sheet.fill(qRgb(40, 40, 40));
    int row = 0;
    for (int font = 0; font < SignFontCount; ++font) {
        for (int colour : colours) {
            int x = 12;
            for (int code : codes) {
                const QImage cell = typeCell(r, d, font, colour, code);
                for (int y = 0; y < 28; ++y)
                    hash.addData(QByteArrayView(reinterpret_cast<const char *>(cell.constScanLine(y)),
                                                cell.width() * 4));
                QPainter(&sheet).drawImage(x, row * 28, cell);
                x += 48;
            }
            ++row;
        }
    }
    const QByteArray cellsSum = hash.result().toHex();
    // For looking at the glyphs: TAVOLIN_GLYPH_SHEET=/path/sheet.png
    const QString sheetPath = qEnvironmentVariable("TAVOLIN_GLYPH_SHEET");
    if (!sheetPath.isEmpty())
        QVERIFY(sheet.save(sheetPath));
    if (faceSum != faceSha256)
        QSKIP(qPrintable(QStringLiteral("the digest belongs to another face file (sha256 %1; this one %2, cells %3)")
                             .arg(QString::fromLatin1(faceSha256), QString::fromLatin1(faceSum),
                                  QString::fromLatin1(cellsSum))));
    QCOMPARE(cellsSum, cellsSha256);
}

TAVOLIN_TEST_MAIN(TestGlyphRenderer)
#include "tst_glyph_renderer.moc"

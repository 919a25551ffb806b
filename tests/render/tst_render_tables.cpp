// Colour mode and sign font tables, list texts and the pattern pictures.
#include "render/colour_modes.h"
#include "render/pattern_pictures.h"
#include "render/sign_fonts.h"
#include "support/test_main.h"

#include <QSet>

using namespace tavolin;

class TestRenderTables : public QObject {
    Q_OBJECT
private slots:
    void colourModes_familiesAndValues();
    void signFonts_cellWidths();
    void patternPictures_data();
    void patternPictures();
    void sawTooth_keepsItsIrregularPixels();
};

void TestRenderTables::colourModes_familiesAndValues()
{
    for (int i = 0; i < ColourModeCount; ++i) {
        const ColourFamily expected = i < 8 ? ColourFamily::Solid
                                    : i < 12 ? ColourFamily::Pattern
                                             : ColourFamily::TwoColour;
        QCOMPARE(colourFamily(i), expected);
        QCOMPARE(ColourModes[i].pattern, expected == ColourFamily::Pattern ? i - 8 : -1);
    }
    // No selection draws as a solid mode.
    QCOMPARE(colourFamily(-1), ColourFamily::Solid);
    QCOMPARE(ColourModes[ColorBrightOrange].text, qRgb(232, 144, 56));
    // The orange-on-red mode uses the dim orange of entry 2.
    QCOMPARE(ColourModes[ColorOrangeOnRed].text, ColourModes[ColorOrange].text);
    QCOMPARE(ColourModes[ColorYellowOnGreen].back, qRgb(0, 255, 0));
    QCOMPARE(ColourModes[ColorGreenOnRed].back, qRgb(255, 0, 0));
}

void TestRenderTables::signFonts_cellWidths()
{
    const int widths[SignFontCount] = {16, 32, 16, 32, 16, 48, 16};
    for (int i = 0; i < SignFontCount; ++i)
        QCOMPARE(cellWidth(i), widths[i]);
    QCOMPARE(cellWidth(-1), 16);
    QCOMPARE(cellWidth(7), 16);
    for (int i = 0; i < SignFontCount; ++i)
        QCOMPARE(SignFonts[i].bold, i == Font7x9);
}

void TestRenderTables::patternPictures_data()
{
    QTest::addColumn<int>("pattern");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("rowCycle");     // colours by row (y mod length), or empty
    QTest::addColumn<QString>("columnCycle");  // colours by column (x mod length), or empty
    QTest::newRow("layer mix") << int(PatternLayerMix) << QSize(128, 30) << "rgy" << "";
    QTest::newRow("bright layer mix") << int(PatternBrightLayerMix) << QSize(128, 30) << "rryyggg" << "";
    QTest::newRow("vertical mix") << int(PatternVerticalMix) << QSize(128, 30) << "" << "rrggyyyy";
    QTest::newRow("saw tooth") << int(PatternSawToothMix) << QSize(49, 29) << "" << "";
}

static QRgb colourOf(QChar c)
{
    switch (c.unicode()) {
    case 'r': return qRgb(255, 0, 0);
    case 'g': return qRgb(0, 255, 0);
    default: return qRgb(255, 255, 0);
    }
}

void TestRenderTables::patternPictures()
{
    QFETCH(int, pattern);
    QFETCH(QSize, size);
    QFETCH(QString, rowCycle);
    QFETCH(QString, columnCycle);
    const QImage &img = patternPicture(pattern);
    QCOMPARE(img.size(), size);
    QCOMPARE(img.format(), QImage::Format_RGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            colours.insert(p);
            if (!rowCycle.isEmpty())
                QCOMPARE(p, colourOf(rowCycle[y % rowCycle.size()]));
            if (!columnCycle.isEmpty())
                QCOMPARE(p, colourOf(columnCycle[x % columnCycle.size()]));
        }
    }
    // Only pure LED colours: never white, which the mask combination needs.
    QVERIFY(!colours.contains(qRgb(255, 255, 255)));
    for (QRgb c : colours)
        QVERIFY(c == qRgb(255, 0, 0) || c == qRgb(0, 255, 0) || c == qRgb(255, 255, 0));
    // The same picture object every time: it is built once.
    QCOMPARE(&patternPicture(pattern), &img);
}

void TestRenderTables::sawTooth_keepsItsIrregularPixels()
{
    // The mesh is irregular in a few places; these pixels break the regular
    // rows and show the table was kept as drawn.
    const QImage &img = patternPicture(PatternSawToothMix);
    const QRgb r = qRgb(255, 0, 0), g = qRgb(0, 255, 0);
    QCOMPARE(img.pixel(0, 0), g);
    QCOMPARE(img.pixel(3, 0), r);
    QCOMPARE(img.pixel(1, 1), g);
    QCOMPARE(img.pixel(17, 11), g);   // row 11 differs from every other row
    QCOMPARE(img.pixel(0, 11), r);
    QCOMPARE(img.pixel(16, 13), g);
    QCOMPARE(img.pixel(17, 13), r);   // row 13 is cut by a red run
    QCOMPARE(img.pixel(17, 12), g);
    QCOMPARE(img.pixel(28, 24), r);   // the single red pixel of row 24
    QCOMPARE(img.pixel(28, 23), g);
    QCOMPARE(img.pixel(6, 28), r);    // row 28 lacks some greens of row 27
    QCOMPARE(img.pixel(6, 27), g);
    QCOMPARE(img.pixel(48, 28), r);
    for (int x = 0; x < img.width(); ++x) {
        QCOMPARE(img.pixel(x, 3), r);
        QCOMPARE(img.pixel(x, 25), r);
    }
}

TAVOLIN_TEST_MAIN(TestRenderTables)
#include "tst_render_tables.moc"

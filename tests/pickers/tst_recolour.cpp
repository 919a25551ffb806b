// Recolouring a picked picture by the 16 colour modes, on a small fixture of
// black, pure red and dark-red pixels, and the carried pictures themselves.
#include "pickers/picker_pictures.h"
#include "pickers/recolour.h"
#include "render/colour_modes.h"
#include "render/pattern_pictures.h"
#include "support/test_main.h"

#include <QSet>

using namespace tavolin;

namespace {

// Pure red is the only colour the pattern modes treat as lit, while dark red, being non-black,
// still counts as lit for the solid and two-colour modes, so the fixture tells the families apart.
constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb DarkRed = qRgb(150, 0, 0);

// 6 x 4: a pure red column at x 1 and 4, dark-red edges at x 2, black elsewhere.
QImage fixture()
{
    // Columns left to right are black, red, dark red, black, red and black, and each of the 4 rows
    // is the same.
    QImage img(6, 4, QImage::Format_RGB32);
    img.fill(Black);
    for (int y = 0; y < 4; ++y) {
        img.setPixel(1, y, Red);
        img.setPixel(4, y, Red);
        img.setPixel(2, y, DarkRed);
    }
    return img;
}

// Forces the alpha byte to 0xFF so that a pixel read back from any format compares equal to a qRgb
// constant, which already carries full alpha.
QRgb rgb(QRgb px) { return px | 0xFF000000u; }

} // namespace

class TestRecolour : public QObject {
    Q_OBJECT
private slots:
    void everyMode_data();
    void everyMode();
    void outsideTheList_changesNothing_data();
    void outsideTheList_changesNothing();
    void recolouringTwice_twoColourFillsTheBox();
    void carriedPictures_sizesAndColours();
};

void TestRecolour::everyMode_data()
{
    QTest::addColumn<int>("mode");
    // One row per mode index, from 0 up to ColourModeCount - 1, named by the index and the mode's
    // name.
    for (int m = 0; m < ColourModeCount; ++m)
        QTest::addRow("%d %s", m, ColourModes[m].name) << m;
}

void TestRecolour::everyMode()
{
    QFETCH(int, mode);
    QImage picInsert = fixture();
    // A separate copy, so the second image LoadColor fills (the mask in the pattern modes) can be
    // checked apart from the recoloured picture.
    QImage picSprite = picInsert.copy();
    LoadColor(picInsert, picSprite, mode);
    const ColourMode &m = ColourModes[mode];
    // Rebuilt from scratch because picInsert has been recoloured in place.
    const QImage original = fixture();
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            const QRgb was = rgb(original.pixel(x, y));
            QRgb expected = Black;
            switch (m.family) {
            case ColourFamily::Solid:
                // Dark red at x 2 takes the text colour as well, because only exact black is left
                // alone.
                expected = was == Black ? Black : m.text;
                break;
            case ColourFamily::TwoColour:
                // Here black becomes the background colour instead of staying black.
                expected = was == Black ? m.back : m.text;
                break;
            case ColourFamily::Pattern:
                // Only pure red shows the pattern, its red raised to full.
                expected = was == Red ? rgb(patternPicture(m.pattern).pixel(x, y) | Red) : Black;
                break;
            }
            QVERIFY2(rgb(picInsert.pixel(x, y)) == rgb(expected),
                     qPrintable(QStringLiteral("(%1, %2) is %3, expected %4")
                                    .arg(x).arg(y).arg(picInsert.pixel(x, y), 8, 16).arg(expected, 8, 16)));
        }
    }
    if (m.family == ColourFamily::Pattern) {
        // The mask left behind: red where the picture was pure red, white elsewhere.
        QCOMPARE(rgb(picSprite.pixel(1, 0)), rgb(Red));
        // At x 2 the dark red is not pure red, so the mask is white there.
        QCOMPARE(rgb(picSprite.pixel(2, 0)), rgb(qRgb(255, 255, 255)));
    }
}

void TestRecolour::outsideTheList_changesNothing_data()
{
    QTest::addColumn<int>("mode");
    // -1 and 16 sit just outside the 16 mode indices 0 to 15, and neither image may change.
    QTest::newRow("no selection") << -1;
    QTest::newRow("16") << 16;
}

void TestRecolour::outsideTheList_changesNothing()
{
    QFETCH(int, mode);
    QImage picInsert = fixture();
    QImage picSprite = picInsert.copy();
    LoadColor(picInsert, picSprite, mode);
    QCOMPARE(picInsert, fixture());
    QCOMPARE(picSprite, fixture());
}

void TestRecolour::recolouringTwice_twoColourFillsTheBox()
{
    // Why every insertion starts from the carried picture: a recoloured one
    // recoloured again in a two-colour mode is one flat colour.
    QImage once = recolouredForInsert(fixture(), ColorGreenOnRed);
    // After the first pass no pixel is still black (black became the background), so as long as
    // that background is not black, the second pass paints every pixel with the text colour, which
    // is green here.
    QImage picSprite = once.copy();
    LoadColor(once, picSprite, ColorGreenOnRed);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            QCOMPARE(rgb(once.pixel(x, y)), rgb(qRgb(0, 255, 0)));
}

void TestRecolour::carriedPictures_sizesAndColours()
{
    const QVector<QImage> &symbols = symbolPictures();
    QCOMPARE(symbols.size(), SymbolCount);
    QSet<QByteArray> distinct;
    for (const QImage &s : symbols) {
        // Each symbol picture is 47 x 33.
        QCOMPARE(s.size(), QSize(47, 33));
        int lit = 0;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) {
                const QRgb px = rgb(s.pixel(x, y));
                QVERIFY(px == rgb(Black) || px == rgb(Red));
                // Only red pixels in the top 28 rows count, and more than 20 of them must be lit
                // there.
                lit += px == rgb(Red) && y < 28;
            }
        QVERIFY(lit > 20);
        // The raw bytes are the set key, so two identical pictures would collapse into one entry
        // and the count check below would fail.
        distinct.insert(QByteArray(reinterpret_cast<const char *>(s.constBits()), int(s.sizeInBytes())));
    }
    QCOMPARE(distinct.size(), SymbolCount);

    const QVector<QImage> &graphics = builtInGraphics();
    QCOMPARE(graphics.size(), BitMapCount);
    const QSet<QRgb> allowed = {rgb(Black), rgb(Red), rgb(qRgb(0, 255, 0)), rgb(qRgb(255, 255, 0))};
    for (int i = 0; i < graphics.size(); ++i) {
        // Index 5 is 217 x 32, index 6 is 214 x 31, and every other graphic is 217 x 33.
        const QSize expected = i == 5 ? QSize(217, 32) : i == 6 ? QSize(214, 31) : QSize(217, 33);
        QCOMPARE(graphics[i].size(), expected);
        QSet<QRgb> seen;
        for (int y = 0; y < graphics[i].height(); ++y)
            for (int x = 0; x < graphics[i].width(); ++x)
                seen.insert(rgb(graphics[i].pixel(x, y)));
        // QSet::contains on a set is a subset test, so every colour seen must be one of the four
        // allowed.
        QVERIFY(allowed.contains(seen));
        // At least two colours, so no graphic is one flat colour.
        QVERIFY(seen.size() >= 2);
    }
}

TAVOLIN_TEST_MAIN(TestRecolour)
#include "tst_recolour.moc"

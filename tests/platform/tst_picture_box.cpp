// Picture box: glyph face, pure-colour text, print position, clearing and
// resizing.
#include "platform/glyph_face.h"
#include "platform/picture_box.h"
#include "support/test_main.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QSet>

using namespace tavolin;

namespace {

// Collects each distinct pixel value, so a test can prove that no blended shade appears anywhere
// in the picture.
QSet<QRgb> colours(const QImage &img)
{
    QSet<QRgb> set;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            set.insert(img.pixel(x, y));
    return set;
}

// Counts the pixels exactly equal to c. The tests use it to show that ink did not spill beyond an
// area, or that a picture is still all background.
int count(const QImage &img, QRgb c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == c;
    return n;
}

// Opaque colours built with qRgb, so they compare equal to the values pixel() returns for the
// box's opaque pixels.
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);

} // namespace

class TestPictureBox : public QObject {
    Q_OBJECT
private slots:
    // Glyph face
    void glyphFace_isLoadedAndUsedByDefault();
    void glyphFace_missingFile_namesThePackage();
    // Text output
    void pixelSize_data();
    void pixelSize();
    void print_paintsOnlyPureForeColour_data();
    void print_paintsOnlyPureForeColour();
    void print_touchesOnlyGlyphPixels();
    void print_isRepeatable();
    void print_abovePictureTop_shiftsGlyphUp();
    void print_samePixelsAtAnyPosition();
    void inkRect_isWhatPrintSetsAlsoPastTheEdges();
    void fontStretch_condensesOnlyTheWidth();
    void lineEnd_movesDownOneTextLine_data();
    void lineEnd_movesDownOneTextLine();
    void printWithoutLineEnd_advancesByTextWidth();
    // Clearing and size
    void setBackColor_clearsAndKeepsPrintPosition();
    void cls_clearsAndResetsPrintPosition();
    void setWidth_keepsContent();
};

void TestPictureBox::glyphFace_isLoadedAndUsedByDefault()
{
    const GlyphFace &face = loadGlyphFace();
    QVERIFY2(face.ok(), qPrintable(face.error));
    // The family name is fixed. The loader must register exactly this face, and a new box must use
    // it without being told.
    QCOMPARE(face.family, QStringLiteral("AR PL UMing CN"));
    PictureBox box;
    QCOMPARE(box.font().family(), face.family);
    // Really that face, not a substitute.
    QCOMPARE(QFontInfo(box.font()).family(), face.family);
}

void TestPictureBox::glyphFace_missingFile_namesThePackage()
{
    // This path cannot exist. The error must name both the package to install and the path that
    // was tried.
    const GlyphFace face = loadGlyphFaceFrom(QStringLiteral("/nonexistent/uming.ttc"));
    QVERIFY(!face.ok());
    QVERIFY2(face.error.contains(QLatin1String("fonts-arphic-uming")), qPrintable(face.error));
    QVERIFY(face.error.contains(QLatin1String("/nonexistent/uming.ttc")));

    // A file that is not a font fails the same clear way.
    const GlyphFace notFont = loadGlyphFaceFrom(QStringLiteral(__FILE__));
    // This test's own source file exists but is not a font, so loading fails on its content rather
    // than on a missing file, and the error still gives the package hint.
    QVERIFY(!notFont.ok());
    QVERIFY(notFont.error.contains(QLatin1String("fonts-arphic-uming")));
}

void TestPictureBox::pixelSize_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("pixels");
    // Each row equals points × 4 / 3 rounded to the nearest pixel, e.g. 5.5 → 7.33 → 7 and 16 →
    // 21.33 → 21.
    QTest::newRow("2") << 2.0 << 3;
    QTest::newRow("5.5") << 5.5 << 7;
    QTest::newRow("9") << 9.0 << 12;
    QTest::newRow("12") << 12.0 << 16;
    QTest::newRow("16") << 16.0 << 21;
    QTest::newRow("18") << 18.0 << 24;
    QTest::newRow("21") << 21.0 << 28;
}

void TestPictureBox::pixelSize()
{
    QFETCH(double, points);
    QFETCH(int, pixels);
    PictureBox box;
    box.setFontSize(points);
    // The point size is kept as given, not rounded, while the font itself is set in whole pixels.
    QCOMPARE(box.fontSize(), points);
    QCOMPARE(box.pixelSize(), pixels);
    QCOMPARE(box.font().pixelSize(), pixels);
}

void TestPictureBox::print_paintsOnlyPureForeColour_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("text");
    QTest::newRow("Latin 12") << 12.0 << false << QStringLiteral("W");
    QTest::newRow("Cyrillic 12 bold") << 12.0 << true << QStringLiteral("Ж");
    QTest::newRow("Cyrillic 9") << 9.0 << false << QStringLiteral("ё");
    QTest::newRow("digit 5.5") << 5.5 << false << QStringLiteral("8");
    QTest::newRow("wide 21") << 21.0 << false << QStringLiteral("M");
}

void TestPictureBox::print_paintsOnlyPureForeColour()
{
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(QString, text);
    PictureBox box(16, 28);
    // setBackColor fills the whole picture with red (the setBackColor test below shows this), so
    // the only colours possible afterwards are the red ground and the green ink.
    box.setBackColor(QColor(kRed));
    box.setForeColor(QColor(kGreen));
    box.setFontSize(points);
    box.setFontBold(bold);
    box.Print(text);
    const QSet<QRgb> found = colours(box.image);
    // Exactly two colours means no anti-aliased edge pixels. The glyph is drawn in the pure fore
    // colour or not at all, in bold and at small sizes alike.
    QCOMPARE(found, (QSet<QRgb>{kRed, kGreen}));
    // At least four ink pixels are required, so a glyph that drew almost nothing cannot pass.
    QVERIFY(count(box.image, kGreen) >= 4);
}

void TestPictureBox::print_touchesOnlyGlyphPixels()
{
    // Printing over a picture leaves every pixel outside the glyph as it was.
    PictureBox box(16, 28);
    // Each pixel gets a colour from its coordinates. Blue is always 77, so no pixel starts out as
    // the yellow ink, and any pixel changed to another colour would show.
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 16; ++x)
            box.image.setPixel(x, y, qRgb(x * 10, y * 5, 77));
    const QImage before = box.image.copy();
    box.setForeColor(QColor(255, 255, 0));
    box.setFontSize(12);
    box.Print(QStringLiteral("A"));
    int glyph = 0;
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 16; ++x) {
            // Yellow pixels count as ink. Every other pixel must equal its colour from before the
            // print.
            if (box.image.pixel(x, y) == qRgb(255, 255, 0))
                ++glyph;
            else
                QCOMPARE(box.image.pixel(x, y), before.pixel(x, y));
        }
    QVERIFY(glyph > 0);
}

void TestPictureBox::print_isRepeatable()
{
    const auto draw = [] {
        PictureBox box(16, 28);
        box.setForeColor(Qt::white);
        box.setFontSize(12);
        box.Print(QStringLiteral("Щ"));
        return box.image;
    };
    // Two new boxes drawing the same glyph must give identical pictures, so the rendering carries
    // no state from one draw to the next.
    QCOMPARE(draw(), draw());
}

void TestPictureBox::print_abovePictureTop_shiftsGlyphUp()
{
    // Printing at (0, -3) draws the glyph 3 pixels higher, cut at the top.
    const auto draw = [](double y) {
        PictureBox box(16, 40);
        box.setForeColor(Qt::white);
        box.setFontSize(21);
        // The shift is in pixels: -3 must move the glyph up by exactly three rows.
        box.CurrentY = y;
        box.Print(QStringLiteral("H"));
        return box.image;
    };
    const QImage at0 = draw(0);
    const QImage above = draw(-3);
    // Row y of the raised picture is compared with row y + 3 of the one printed at 0. The bottom
    // three rows of the raised picture have no counterpart and are not checked.
    for (int y = 0; y + 3 < 40; ++y)
        for (int x = 0; x < 16; ++x)
            QCOMPARE(above.pixel(x, y), at0.pixel(x, y + 3));
}

void TestPictureBox::print_samePixelsAtAnyPosition()
{
    const auto draw = [](PictureBox &box, double x, double y) {
        box.setForeColor(Qt::white);
        box.setFontSize(16);
        box.setFontBold(true);
        box.CurrentX = x;
        box.CurrentY = y;
        // Passing false keeps the print position on the same line, so the two glyphs sit side by
        // side starting at (x, y).
        box.Print(QStringLiteral("Жy"), false);
    };
    PictureBox small(40, 28);
    draw(small, 0, 0);
    PictureBox large(300, 400);
    draw(large, 137, 250);
    // The 40 by 28 window at the print position must equal the small picture exactly. The position
    // changes where the pixels go, not which pixels are set.
    QCOMPARE(large.image.copy(137, 250, 40, 28), small.image);
    // Equal white counts show that no ink landed outside that window in the large picture.
    QCOMPARE(count(large.image, qRgb(255, 255, 255)), count(small.image, qRgb(255, 255, 255)));
    // Far outside the picture nothing is drawn, but the position moves on.
    PictureBox outside(16, 28);
    draw(outside, 500, -300);
    // All 448 pixels are still the black ground of a new box.
    QCOMPARE(count(outside.image, qRgb(0, 0, 0)), 16 * 28);
    QVERIFY(outside.CurrentX > 500);
}

namespace {
// Returns the smallest rectangle covering every pixel that differs from ground. Each union starts
// from a null QRect, so a picture that is all ground gives a null rectangle.
QRect bounds(const QImage &img, QRgb ground)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != ground)
                r |= QRect(x, y, 1, 1);
    return r;
}
} // namespace

void TestPictureBox::inkRect_isWhatPrintSetsAlsoPastTheEdges()
{
    // At 18 points the face draws "Щ" past the right edge of a 16-pixel
    // picture and, raised, past its top; the ink rectangle is the whole glyph.
    PictureBox cell(16, 28);
    cell.setFontSize(18);
    cell.CurrentX = 0;
    cell.CurrentY = -12;
    // inkRect reports the whole glyph relative to the picture, including the parts that fall
    // outside it, and draws nothing.
    const QRect ink = cell.inkRect(QStringLiteral("Щ"));
    QVERIFY2(ink.right() > 15 && ink.top() < 0,
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));

    PictureBox large(100, 100);
    large.setForeColor(Qt::white);
    large.setFontSize(18);
    large.CurrentX = 40;
    large.CurrentY = 28;
    // Moving the print position from (0, -12) to (40, 28) shifts the rectangle 40 across and 28 -
    // (-12) = 40 down, so inkRect follows the print position pixel for pixel.
    QCOMPARE(large.inkRect(QStringLiteral("Щ")), ink.translated(40, 40));
    large.Print(QStringLiteral("Щ"));
    // In the large picture nothing is cut off, so the bounds of the drawn ink must equal the
    // predicted rectangle exactly.
    QCOMPARE(bounds(large.image, qRgb(0, 0, 0)), ink.translated(40, 40));
    // Asking changes neither the picture nor the print position.
    QCOMPARE(count(cell.image, qRgb(0, 0, 0)), 16 * 28);
    QCOMPARE(cell.CurrentY, -12.0);
    // A space has no ink and gives a null rectangle.
    QCOMPARE(cell.inkRect(QStringLiteral(" ")), QRect());
}

void TestPictureBox::fontStretch_condensesOnlyTheWidth()
{
    const auto draw = [](int stretch) {
        PictureBox box(40, 28);
        box.setForeColor(Qt::white);
        box.setFontSize(18);
        box.setFontBold(true);
        // Zero means the stretch is never set, so this draw shows the face as it is.
        if (stretch)
            box.setFontStretch(stretch);
        box.Print(QStringLiteral("Ж"));
        return box.image;
    };
    const QImage face = draw(0);
    // A stretch of 100 must draw the same pixels as leaving it unset.
    QCOMPARE(draw(100), face);
    const QRect wide = bounds(face, qRgb(0, 0, 0));
    const QImage condensed = draw(70);
    const QRect narrow = bounds(condensed, qRgb(0, 0, 0));
    // At 70 the width must fall between 60 and 80 percent of the unstretched glyph's width.
    QVERIFY2(narrow.width() < wide.width() * 0.8 && narrow.width() > wide.width() * 0.6,
             qPrintable(QStringLiteral("%1 of %2").arg(narrow.width()).arg(wide.width())));
    // Top and bottom rows are unchanged, so only the width was scaled.
    QCOMPARE(narrow.top(), wide.top());
    QCOMPARE(narrow.bottom(), wide.bottom());
    // Condensing must not bring in blended shades either.
    QCOMPARE(colours(condensed), QSet<QRgb>({qRgb(0, 0, 0), qRgb(255, 255, 255)}));
}

void TestPictureBox::lineEnd_movesDownOneTextLine_data()
{
    QTest::addColumn<double>("points");
    QTest::newRow("2") << 2.0;
    QTest::newRow("5.5") << 5.5;
    QTest::newRow("12") << 12.0;
}

void TestPictureBox::lineEnd_movesDownOneTextLine()
{
    QFETCH(double, points);
    PictureBox box(16, 28);
    box.setFontSize(points);
    const int line = box.textHeight();
    const QFontMetrics metrics(box.font());
    // The text line is ascent plus descent plus leading. A negative leading counts as zero, so a
    // line is never shorter than ascent plus descent.
    QCOMPARE(line, metrics.ascent() + metrics.descent() + std::max(0, metrics.leading()));
    box.CurrentX = 5;
    box.CurrentY = 2;
    box.Print(QStringLiteral("   "));
    // Printing with a line end sets CurrentX back to 0 whatever it was, and moves CurrentY down
    // one line from its value before the print.
    QCOMPARE(box.CurrentX, 0.0);
    QCOMPARE(box.CurrentY, 2.0 + line);
    // Even an empty string ends a line and moves down a second time.
    box.Print(QString());
    QCOMPARE(box.CurrentY, 2.0 + 2 * line);
    // Blanks print nothing.
    QCOMPARE(colours(box.image), QSet<QRgb>{qRgb(0, 0, 0)});
}

void TestPictureBox::printWithoutLineEnd_advancesByTextWidth()
{
    PictureBox box(64, 28);
    box.setFontSize(12);
    // The width the box reports for the text is exactly how far a print without a line end moves
    // CurrentX from 0.
    const int w = box.textWidth(QStringLiteral("AB"));
    QVERIFY(w > 0);
    box.CurrentY = 4;
    box.Print(QStringLiteral("AB"), false);
    QCOMPARE(box.CurrentX, double(w));
    QCOMPARE(box.CurrentY, 4.0);
}

void TestPictureBox::setBackColor_clearsAndKeepsPrintPosition()
{
    PictureBox box(16, 28);
    box.setForeColor(Qt::white);
    box.setFontSize(12);
    box.Print(QStringLiteral("X"));
    box.CurrentX = 3;
    const double y = box.CurrentY;
    // Setting the back colour repaints the whole picture, erasing the printed X, but unlike Cls it
    // leaves the print position alone.
    box.setBackColor(QColor(kGreen));
    QCOMPARE(box.backColor(), QColor(kGreen));
    QCOMPARE(colours(box.image), QSet<QRgb>{kGreen});
    QCOMPARE(box.CurrentX, 3.0);
    QCOMPARE(box.CurrentY, y);
}

void TestPictureBox::cls_clearsAndResetsPrintPosition()
{
    PictureBox box(16, 28);
    box.setBackColor(QColor(kRed));
    // A stray green pixel that Cls must wipe. setBackColor has already filled the rest with red.
    box.image.setPixel(5, 5, kGreen);
    box.CurrentX = 7;
    box.CurrentY = 9;
    // Cls fills the picture with the current back colour and sets both coordinates back to 0.
    box.Cls();
    QCOMPARE(colours(box.image), QSet<QRgb>{kRed});
    QCOMPARE(box.CurrentX, 0.0);
    QCOMPARE(box.CurrentY, 0.0);
}

void TestPictureBox::setWidth_keepsContent()
{
    PictureBox box(16, 28);
    box.setBackColor(QColor(kRed));
    box.image.setPixel(0, 0, kGreen);
    box.image.setPixel(15, 27, kGreen);
    // Widening keeps existing pixels at their coordinates and fills the new columns 16 to 47 with
    // the back colour.
    box.setWidth(48);
    QCOMPARE(box.width(), 48);
    QCOMPARE(box.height(), 28);
    // The picture stays in RGB32 after resizing.
    QCOMPARE(box.image.format(), QImage::Format_RGB32);
    QCOMPARE(box.image.pixel(0, 0), kGreen);
    QCOMPARE(box.image.pixel(15, 27), kGreen);
    QCOMPARE(box.image.pixel(47, 27), kRed);
    QCOMPARE(count(box.image, kGreen), 2);
    // Narrowing back keeps the left part.
    box.setWidth(16);
    QCOMPARE(box.image.pixel(15, 27), kGreen);
    QCOMPARE(count(box.image, kGreen), 2);
    // At 8 by 8 the pixel at (15, 27) falls outside and is lost, while (0, 0) stays, leaving one
    // green pixel.
    box.setSize(8, 8);
    QCOMPARE(count(box.image, kGreen), 1);
}

TAVOLIN_TEST_MAIN(TestPictureBox)
#include "tst_picture_box.moc"

// Raster ops: exact pixels per operation, clipping at every edge, black
// outside the source, overlapping copies in one image, stretching.
#include "platform/raster_ops.h"
#include "support/test_main.h"

using namespace tavolin;

namespace {

// A picture whose every pixel has its own colour, so a misplaced pixel shows.
QImage numbered(int w, int h, int seed)
{
    // Red depends on x, green on y, and the seed shifts both. Neighbouring pixels therefore always
    // differ, and so do two pictures with different seeds.
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((seed * 40 + x * 17) & 0xFF, (y * 29 + seed) & 0xFF, (x * 7 + y * 3 + 1) & 0xFF));
    return img;
}

// The plain per-pixel meaning of a copy: every destination pixel inside the
// destination image and the rectangle takes the source pixel at the same
// offset, or black where that lies outside the source.
QImage referenceCopy(const QImage &before, int dx, int dy, int w, int h, const QImage &src, int sx, int sy)
{
    // The result starts as a copy of the destination, so pixels outside the rectangle keep their
    // old values.
    QImage out = before.copy();
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            // Only pixels inside the destination image are visited, which models clipping at the
            // destination's edges.
            if (x < dx || x >= dx + w || y < dy || y >= dy + h)
                continue;
            // The source pixel lies at the same offset from (sx, sy) as the destination pixel lies
            // from (dx, dy). QImage::valid rejects anything outside the source, and such a pixel
            // becomes black.
            const int ssx = sx + x - dx;
            const int ssy = sy + y - dy;
            out.setPixel(x, y, src.valid(ssx, ssy) ? src.pixel(ssx, ssy) : qRgb(0, 0, 0));
        }
    return out;
}

QString firstDifference(const QImage &a, const QImage &b)
{
    // Returns an empty string when the pictures match, so a QCOMPARE against QString() passes.
    // Otherwise it names the first differing pixel and gives both values in hex.
    if (a.size() != b.size())
        return QStringLiteral("size differs");
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("pixel (%1, %2): %3 instead of %4")
                    .arg(x).arg(y).arg(a.pixel(x, y), 8, 16).arg(b.pixel(x, y), 8, 16);
    return {};
}

QImage solid(int w, int h, QRgb c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

} // namespace

class TestRasterOps : public QObject {
    Q_OBJECT
private slots:
    // Each operation, pixel by pixel
    void bitBlt_operations_data();
    void bitBlt_operations();
    void bitBlt_copy_movesExactRectangle();
    // Clipping
    void bitBlt_clipsAtEveryEdge_data();
    void bitBlt_clipsAtEveryEdge();
    void bitBlt_fromOtherFormat_convertsAndStaysRgb32();
    void bitBlt_copyFromClearAlpha_landsOpaque();
    // Same picture as source and destination
    void bitBlt_overlappingInOneImage_data();
    void bitBlt_overlappingInOneImage();
    void bitBlt_fromSharedCopy_readsOldPixels();
    // Stretching and the transparent colour
    void stretchBlt_repeatsColumnsAndRowsExactly();
    void stretchBlt_shrinkTakesEveryNthColumn();
    void stretchBlt_clippedKeepsMappingAnchored();
    void stretchBlt_ontoItself_readsBeforeWriting();
    void transparentBlt_skipsOnlyPureWhite();
    void transparentBlt_stretchesAndReadsBlackOutsideSource();
    void degenerateSizes_changeNothing();
};

void TestRasterOps::bitBlt_operations_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<uint>("destination");
    QTest::addColumn<uint>("source");
    QTest::addColumn<uint>("expected");
    // Each row gives the operation, the destination pixel, the source pixel and the expected
    // result in one call.
    const auto row = [](const char *name, RasterOp op, QRgb d, QRgb s, QRgb e) {
        QTest::newRow(name) << int(op) << uint(d) << uint(s) << uint(e);
    };
    row("copy", RasterOp::SrcCopy, qRgb(1, 2, 3), qRgb(200, 100, 50), qRgb(200, 100, 50));
    // OR per channel: 0x12|0x01 = 0x13, 0x30|0x0F = 0x3F, 0x00|0xF0 = 0xF0.
    row("paint ORs channels", RasterOp::SrcPaint, qRgb(0x12, 0x30, 0x00), qRgb(0x01, 0x0F, 0xF0), qRgb(0x13, 0x3F, 0xF0));
    row("paint white mask makes white", RasterOp::SrcPaint, qRgb(0, 255, 0), qRgb(255, 255, 255), qRgb(255, 255, 255));
    row("paint black mask keeps colour", RasterOp::SrcPaint, qRgb(102, 51, 0), qRgb(0, 0, 0), qRgb(102, 51, 0));
    // Destination AND NOT source: 0xFF & ~0x0F = 0xF0, 0x0F & ~0xFF = 0x00, 0xAA & ~0x0A = 0xA0.
    row("erase clears source bits", RasterOp::SrcErase, qRgb(0xFF, 0x0F, 0xAA), qRgb(0x0F, 0xFF, 0x0A), qRgb(0xF0, 0x00, 0xA0));
    // NOT (destination OR source): with a black source each channel is inverted, e.g. 255 - 10 =
    // 245.
    row("not-erase black inverts", RasterOp::NotSrcErase, qRgb(10, 20, 30), qRgb(0, 0, 0), qRgb(245, 235, 225));
    // ~(0xF0|0x0F) = 0x00, ~(0x00|0x01) = 0xFE, ~(0x0F|0x00) = 0xF0.
    row("not-erase is nor", RasterOp::NotSrcErase, qRgb(0xF0, 0x00, 0x0F), qRgb(0x0F, 0x01, 0x00), qRgb(0x00, 0xFE, 0xF0));
}

void TestRasterOps::bitBlt_operations()
{
    QFETCH(int, op);
    QFETCH(uint, destination);
    QFETCH(uint, source);
    QFETCH(uint, expected);
    QImage dst = solid(5, 4, qRgb(9, 9, 9));
    // The 2 by 2 rectangle at (2, 1) covers (2,1), (3,1), (2,2) and (3,2). Only two of those get
    // the test value; the other two combine grey 9 with the source and are not checked.
    dst.setPixel(2, 1, destination);
    dst.setPixel(3, 2, destination);
    const QImage src = solid(2, 2, source);
    BitBlt(dst, 2, 1, 2, 2, src, 0, 0, RasterOp(op));
    // Inside the rectangle: the combination where the destination was set.
    QCOMPARE(dst.pixel(2, 1), QRgb(expected));
    QCOMPARE(dst.pixel(3, 2), QRgb(expected));
    // Outside the rectangle nothing changed.
    int untouched = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            untouched += (x < 2 || y < 1 || y > 2 || x > 3) && dst.pixel(x, y) == qRgb(9, 9, 9);
    // The 5 by 4 picture has 20 pixels and the rectangle covers 4, so all 16 outside it must still
    // be grey.
    QCOMPARE(untouched, 20 - 4);
    // The operation must not change the destination's format.
    QCOMPARE(dst.format(), QImage::Format_RGB32);
}

void TestRasterOps::bitBlt_copy_movesExactRectangle()
{
    const QImage src = numbered(6, 5, 1);
    QImage dst = numbered(7, 6, 2);
    const QImage before = dst.copy();
    // Destination (3, 2) takes source (1, 2). The source x is x - 2, and because dy and sy are
    // both 2, the source y equals y.
    BitBlt(dst, 3, 2, 3, 2, src, 1, 2);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x) {
            const bool inside = x >= 3 && x < 6 && y >= 2 && y < 4;
            QCOMPARE(dst.pixel(x, y), inside ? src.pixel(x - 2, y) : before.pixel(x, y));
        }
}

void TestRasterOps::bitBlt_clipsAtEveryEdge_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("sx");
    QTest::addColumn<int>("sy");
    // Destination 8 x 6, source 5 x 4.
    QTest::newRow("inside") << 1 << 1 << 3 << 2 << 1 << 1;
    QTest::newRow("negative dx") << -2 << 1 << 4 << 2 << 0 << 0;
    QTest::newRow("negative dy") << 1 << -3 << 3 << 5 << 0 << 0;
    QTest::newRow("past right of destination") << 6 << 0 << 5 << 3 << 0 << 0;
    QTest::newRow("past bottom of destination") << 0 << 4 << 4 << 9 << 0 << 0;
    QTest::newRow("larger than destination") << -1 << -1 << 20 << 20 << 0 << 0;
    // Source columns -2 and -1 lie outside the source and must read black.
    QTest::newRow("negative sx reads black") << 0 << 0 << 4 << 3 << -2 << 0;
    QTest::newRow("negative sy reads black") << 0 << 0 << 4 << 3 << 0 << -2;
    QTest::newRow("past right of source") << 0 << 0 << 7 << 3 << 2 << 0;
    QTest::newRow("past bottom of source") << 0 << 0 << 3 << 6 << 0 << 1;
    QTest::newRow("source wholly outside") << 2 << 2 << 3 << 3 << 10 << 10;
    QTest::newRow("destination wholly left") << -5 << 0 << 4 << 3 << 0 << 0;
    QTest::newRow("destination wholly below") << 0 << 6 << 4 << 3 << 0 << 0;
    // Only destination rows 4 and 5 of rows 4 to 7 are in the picture, and source column -1 reads
    // black.
    QTest::newRow("both clipped at once") << -1 << 4 << 9 << 4 << -1 << 2;
    // Source columns -2 to 5 against a 5-wide source give black on both sides of columns 0 to 4.
    QTest::newRow("source too narrow on both sides") << 0 << 1 << 8 << 3 << -2 << 0;
    // Source columns -7 to 0: only column 0 is real, and it lands at destination x 7.
    QTest::newRow("one column inside the source") << 0 << 0 << 8 << 2 << -7 << 0;
}

void TestRasterOps::bitBlt_clipsAtEveryEdge()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, sx);
    QFETCH(int, sy);
    const QImage src = numbered(5, 4, 3);
    QImage dst = numbered(8, 6, 4);
    // The expected picture comes from the per-pixel model, applied to the destination before
    // BitBlt changes it.
    const QImage expected = referenceCopy(dst, dx, dy, w, h, src, sx, sy);
    BitBlt(dst, dx, dy, w, h, src, sx, sy);
    QCOMPARE(firstDifference(dst, expected), QString());

    // SrcPaint clips the same way: outside the source it ORs black, i.e.
    // keeps the destination.
    QImage painted = numbered(8, 6, 4);
    const QImage paintedBefore = painted.copy();
    BitBlt(painted, dx, dy, w, h, src, sx, sy, RasterOp::SrcPaint);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inRect = x >= dx && x < dx + w && y >= dy && y < dy + h;
            // s is 0 for pixels outside the rectangle or outside the source, so the OR leaves the
            // destination as it was.
            const QRgb s = inRect && src.valid(sx + x - dx, sy + y - dy) ? src.pixel(sx + x - dx, sy + y - dy) : 0;
            QCOMPARE(painted.pixel(x, y), paintedBefore.pixel(x, y) | s);
        }
}

void TestRasterOps::bitBlt_fromOtherFormat_convertsAndStaysRgb32()
{
    // A 24-bit source: BitBlt must convert it rather than read its bytes as RGB32.
    QImage src(2, 1, QImage::Format_RGB888);
    src.setPixel(0, 0, qRgb(10, 20, 30));
    src.setPixel(1, 0, qRgb(40, 50, 60));
    QImage dst = solid(3, 1, qRgb(0, 0, 0));
    BitBlt(dst, 1, 0, 2, 1, src, 0, 0);
    QCOMPARE(dst.format(), QImage::Format_RGB32);
    QCOMPARE(dst.pixel(1, 0), qRgb(10, 20, 30));
    QCOMPARE(dst.pixel(2, 0), qRgb(40, 50, 60));
}

void TestRasterOps::bitBlt_copyFromClearAlpha_landsOpaque()
{
    // A source whose alpha bytes are clear still writes opaque pixels, with
    // its colour bits unchanged, when whole rows are copied at once.
    QImage src(4, 2, QImage::Format_ARGB32);
    // Alpha byte 0 with colour 0x123456.
    src.fill(0x00123456u);
    QImage dst = solid(6, 3, qRgb(9, 9, 9));
    // Rectangle columns 1 to 5 read source columns 0 to 4, and source column 4 does not exist.
    BitBlt(dst, 1, 1, 5, 2, src, 0, 0);
    QCOMPARE(dst.pixel(1, 1), 0xFF123456u);
    QCOMPARE(dst.pixel(4, 2), 0xFF123456u);
    QCOMPARE(dst.pixel(5, 1), qRgb(0, 0, 0));  // past the source: black
    QCOMPARE(dst.pixel(0, 1), qRgb(9, 9, 9));
}

void TestRasterOps::bitBlt_overlappingInOneImage_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("sx");
    QTest::addColumn<int>("sy");
    QTest::addColumn<int>("op");
    // A 6 x 5 block moved inside a 10 x 9 picture.
    QTest::newRow("right by 1") << 3 << 2 << 2 << 2 << int(RasterOp::SrcCopy);
    QTest::newRow("left by 1") << 1 << 2 << 2 << 2 << int(RasterOp::SrcCopy);
    QTest::newRow("down by 1") << 2 << 3 << 2 << 2 << int(RasterOp::SrcCopy);
    QTest::newRow("up by 1") << 2 << 1 << 2 << 2 << int(RasterOp::SrcCopy);
    QTest::newRow("down right") << 4 << 4 << 2 << 2 << int(RasterOp::SrcCopy);
    QTest::newRow("up left") << 0 << 0 << 2 << 2 << int(RasterOp::SrcCopy);
    QTest::newRow("down left") << 1 << 4 << 3 << 2 << int(RasterOp::SrcCopy);
    QTest::newRow("up right") << 4 << 0 << 2 << 3 << int(RasterOp::SrcCopy);
    QTest::newRow("onto itself") << 2 << 2 << 2 << 2 << int(RasterOp::SrcCopy);
    QTest::newRow("paint right by 2") << 4 << 2 << 2 << 2 << int(RasterOp::SrcPaint);
    QTest::newRow("paint up by 2") << 2 << 0 << 2 << 2 << int(RasterOp::SrcPaint);
    // The block reaches rows 6 to 10 of a 9-row picture, so overlap and clipping act together.
    QTest::newRow("down past the bottom") << 2 << 6 << 2 << 2 << int(RasterOp::SrcCopy);
}

void TestRasterOps::bitBlt_overlappingInOneImage()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(int, sx);
    QFETCH(int, sy);
    QFETCH(int, op);
    QImage img = numbered(10, 9, 5);
    // The expected result reads from an independent copy of the original.
    QImage expected = img.copy();
    const QImage original = img.copy();
    // The reference result: the same operation read from a separate, unshared source.
    BitBlt(expected, dx, dy, 6, 5, original, sx, sy, RasterOp(op));
    // Here the source and the destination are the same object.
    BitBlt(img, dx, dy, 6, 5, img, sx, sy, RasterOp(op));
    QCOMPARE(firstDifference(img, expected), QString());
}

void TestRasterOps::bitBlt_fromSharedCopy_readsOldPixels()
{
    // A QImage copy shares its pixels until written; the transfer must read
    // the pixels as they were, not as the destination becomes.
    QImage img = numbered(8, 3, 6);
    // shared is implicitly shared with img. Writing into img must detach it, leaving shared with
    // the original pixels.
    const QImage shared = img;
    const QImage original = img.copy();
    // Shift right by one column: each destination x gets old column x - 1, checked against the
    // independent copy.
    BitBlt(img, 1, 0, 7, 3, shared, 0, 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 1; x < 8; ++x)
            QCOMPARE(img.pixel(x, y), original.pixel(x - 1, y));
    // shared itself must still hold the old picture.
    QCOMPARE(firstDifference(shared, original), QString());
}

void TestRasterOps::stretchBlt_repeatsColumnsAndRowsExactly()
{
    const QImage src = numbered(16, 28, 7);
    for (int k : {2, 3}) {
        QImage dst = solid(16 * k, 28, qRgb(1, 1, 1));
        // The width is scaled by k and the height by 1. Destination column x reads source column x
        // / k in integer division, e.g. k = 3, x = 7 → column 2.
        StretchBlt(dst, 0, 0, 16 * k, 28, src, 0, 0, 16, 28);
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < 16 * k; ++x)
                QCOMPARE(dst.pixel(x, y), src.pixel(x / k, y));
    }
    // Rows repeat the same way.
    QImage tall = solid(4, 8, 0);
    // A 4 by 2 block from (3, 5) stretched to 4 by 8: each source row fills four destination rows,
    // so the source row is y / 4.
    StretchBlt(tall, 0, 0, 4, 8, src, 3, 5, 4, 2);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            QCOMPARE(tall.pixel(x, y), src.pixel(3 + x, 5 + y / 4));
}

void TestRasterOps::stretchBlt_shrinkTakesEveryNthColumn()
{
    const QImage src = numbered(6, 1, 8);
    QImage dst = solid(3, 1, 0);
    // Halving: destination x reads source column x × 6 / 3, i.e. columns 0, 2 and 4.
    StretchBlt(dst, 0, 0, 3, 1, src, 0, 0, 6, 1);
    QCOMPARE(dst.pixel(0, 0), src.pixel(0, 0));
    QCOMPARE(dst.pixel(1, 0), src.pixel(2, 0));
    QCOMPARE(dst.pixel(2, 0), src.pixel(4, 0));
}

void TestRasterOps::stretchBlt_clippedKeepsMappingAnchored()
{
    // Columns cut off at the left still count: destination x 0 is the fourth
    // column of the stretched rectangle, which repeats source column 1.
    const QImage src = numbered(4, 2, 9);
    QImage dst = solid(5, 4, qRgb(7, 7, 7));
    // 4 by 2 stretched to 8 by 4 doubles both ways. The rectangle starts at row -1, so destination
    // row y reads source row (y + 1) / 2, e.g. y = 0 → 0 and y = 1 → 1.
    StretchBlt(dst, -3, -1, 8, 4, src, 0, 0, 4, 2);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            QCOMPARE(dst.pixel(x, y), src.pixel((x + 3) / 2, (y + 1) / 2));
    // The rectangle covers rows -1 to 2, so row 3 keeps its grey.
    for (int x = 0; x < 5; ++x)
        QCOMPARE(dst.pixel(x, 3), qRgb(7, 7, 7));
}

void TestRasterOps::stretchBlt_ontoItself_readsBeforeWriting()
{
    // The wide-glyph step: a 16-pixel picture stretched onto itself, wider.
    QImage img = numbered(32, 3, 10);
    const QImage original = img.copy();
    // A 16-column area stretched to 32 columns of the same image. Each column x must read original
    // column x / 2, so the source has to be read before the wider result overwrites it.
    StretchBlt(img, 0, 0, 32, 3, img, 0, 0, 16, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 32; ++x)
            QCOMPARE(img.pixel(x, y), original.pixel(x / 2, y));
}

void TestRasterOps::transparentBlt_skipsOnlyPureWhite()
{
    QImage src(4, 1, QImage::Format_RGB32);
    src.setPixel(0, 0, qRgb(255, 255, 255));
    src.setPixel(1, 0, qRgb(254, 255, 255));
    src.setPixel(2, 0, qRgb(0, 0, 0));
    src.setPixel(3, 0, qRgb(255, 0, 255));
    QImage dst = solid(4, 1, qRgb(12, 34, 56));
    // The default transparent colour is pure white, so only pixel 0 is skipped. (254, 255, 255) is
    // one step off and is still copied.
    TransparentBlt(dst, 0, 0, 4, 1, src, 0, 0, 4, 1);
    QCOMPARE(dst.pixel(0, 0), qRgb(12, 34, 56));
    QCOMPARE(dst.pixel(1, 0), qRgb(254, 255, 255));
    QCOMPARE(dst.pixel(2, 0), qRgb(0, 0, 0));
    QCOMPARE(dst.pixel(3, 0), qRgb(255, 0, 255));

    // Another transparent colour works the same way.
    QImage other = solid(4, 1, qRgb(12, 34, 56));
    // With black as the transparent colour, black is skipped and white is copied.
    TransparentBlt(other, 0, 0, 4, 1, src, 0, 0, 4, 1, qRgb(0, 0, 0));
    QCOMPARE(other.pixel(0, 0), qRgb(255, 255, 255));
    QCOMPARE(other.pixel(2, 0), qRgb(12, 34, 56));
}

void TestRasterOps::transparentBlt_stretchesAndReadsBlackOutsideSource()
{
    QImage src = solid(2, 2, qRgb(255, 255, 255));
    src.setPixel(1, 0, qRgb(0, 200, 0));
    QImage dst = solid(6, 2, qRgb(50, 50, 50));
    // Source rectangle 3 x 2 from x 0: its third column lies outside the
    // source and reads black, which is not the transparent colour.
    TransparentBlt(dst, 0, 0, 6, 2, src, 0, 0, 3, 2);
    const QRgb grey = qRgb(50, 50, 50), green = qRgb(0, 200, 0), black = qRgb(0, 0, 0);
    // The width doubles. Columns 0-1 read source column 0 (white, skipped, so they stay grey).
    // Columns 2-3 read column 1 (green on row 0, white and skipped on row 1). Columns 4-5 read the
    // outside column 2 (black, copied).
    const QRgb row0[6] = {grey, grey, green, green, black, black};
    const QRgb row1[6] = {grey, grey, grey, grey, black, black};
    for (int x = 0; x < 6; ++x) {
        QCOMPARE(dst.pixel(x, 0), row0[x]);
        QCOMPARE(dst.pixel(x, 1), row1[x]);
    }
}

void TestRasterOps::degenerateSizes_changeNothing()
{
    const QImage src = numbered(4, 4, 11);
    QImage dst = numbered(4, 4, 12);
    const QImage before = dst.copy();
    // Zero width, negative height, zero source width, negative destination width and zero source
    // height each leave the destination untouched.
    BitBlt(dst, 0, 0, 0, 4, src, 0, 0);
    BitBlt(dst, 0, 0, 4, -1, src, 0, 0);
    StretchBlt(dst, 0, 0, 4, 4, src, 0, 0, 0, 4);
    StretchBlt(dst, 0, 0, -4, 4, src, 0, 0, 4, 4);
    TransparentBlt(dst, 0, 0, 4, 4, src, 0, 0, 4, 0);
    QCOMPARE(firstDifference(dst, before), QString());
    QImage null;
    BitBlt(null, 0, 0, 4, 4, src, 0, 0);  // must not crash
    // A null destination stays null; nothing is allocated for it.
    QVERIFY(null.isNull());
}

TAVOLIN_TEST_MAIN(TestRasterOps)
#include "tst_raster_ops.moc"

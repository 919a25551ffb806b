// The canvas picture: the bitmap written, and bitmaps other programs write.
#include "document/dat_file.h"
#include "support/test_main.h"

#include <QBuffer>
#include <QtEndian>

#include <random>

using namespace tavolin;

namespace {

// These helpers append a value in little-endian byte order, the order writeBmp uses for every
// header field.
void put16(QByteArray &b, quint16 v) { char c[2]; qToLittleEndian(v, c); b.append(c, 2); }
void put32(QByteArray &b, quint32 v) { char c[4]; qToLittleEndian(v, c); b.append(c, 4); }

// A picture of few colours with an odd width, so rows need padding.
QImage sample(int colours, int width = 37, int height = 13, unsigned seed = 7)
{
    // Both the palette and the jitter come from the seeded generator, so equal arguments always
    // give the same picture.
    std::mt19937 rng(seed);
    QVector<QRgb> palette;
    for (int i = 0; i < colours; ++i)
        palette.append(qRgb(int(rng() % 256), int(rng() % 256), int(rng() % 256)));
    QImage img(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Stretches of one colour, so run-length coding has runs to find.
            const int i = int((unsigned(x / 5 + y) + (rng() % 3 == 0 ? rng() % 1000 : 0)) % unsigned(colours));
            img.setPixel(x, y, palette[i]);
        }
    return img;
}

// These are the pixel encodings writeBmp can produce; the test table carries them as int.
enum class Kind { Palette, Rle, Rgb16, Masks16, Rgb24, Rgb32, Masks32 };

// One bitmap variant to write: the pixel encoding, the bits per pixel, the info header size and
// the row order.
struct Layout {
    Kind kind = Kind::Rgb24;
    int bits = 24;
    int header = 40;       // 12 (core), 40, 108 or 124
    bool topDown = false;
};

// Writes a bitmap the way other Windows programs do, independently of the
// program's own writer.
QByteArray writeBmp(const QImage &img, const Layout &l)
{
    const int w = img.width(), h = img.height();
    QVector<QRgb> palette;
    // Palette formats index colours in order of first appearance. The callers keep the colour
    // count within what the bit depth can index.
    if (l.kind == Kind::Palette || l.kind == Kind::Rle)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!palette.contains(img.pixel(x, y)))
                    palette.append(img.pixel(x, y));
    // Each lookup is a linear search of the palette.
    auto index = [&](int x, int y) { return int(palette.indexOf(img.pixel(x, y))); };
    // Compression codes of the info header: 1 for 8-bit RLE, 2 for 4-bit RLE, 3 for bit-field
    // masks and 0 for plain rows.
    const quint32 compression = l.kind == Kind::Rle ? (l.bits == 8 ? 1 : 2)
        : (l.kind == Kind::Masks16 || l.kind == Kind::Masks32) ? 3 : 0;
    quint32 masks[3] = {0, 0, 0};
    // The 16-bit masks give 5 bits to red, 6 to green and 5 to blue. The 32-bit masks put red in
    // the low byte, so a reader that ignored the masks would swap red and blue.
    if (l.kind == Kind::Masks16) { masks[0] = 0xF800; masks[1] = 0x07E0; masks[2] = 0x001F; }
    if (l.kind == Kind::Masks32) { masks[0] = 0x000000FF; masks[1] = 0x0000FF00; masks[2] = 0x00FF0000; }

    QByteArray pixels;
    if (l.kind == Kind::Rle) {
        // RLE rows are always written bottom-up. Each row ends with the 0,0 escape, and the
        // picture ends with 0,1.
        for (int row = 0; row < h; ++row) {
            const int y = h - 1 - row;
            int x = 0;
            while (x < w) {
                int run = 1;
                while (x + run < w && run < 255 && index(x + run, y) == index(x, y))
                    ++run;
                // An encoded run takes any repeat of two or more pixels. It also takes the last
                // one or two pixels of a row, which are too few for an absolute run.
                if (run >= 2 || w - x < 3) {
                    pixels.append(char(run));
                    // In 4-bit RLE the pair's byte holds the index in both nibbles, so the decoded
                    // pixels alternate between the same colour.
                    pixels.append(char(l.bits == 8 ? index(x, y) : (index(x, y) << 4 | index(x, y))));
                    x += run;
                    continue;
                }
                // An absolute run of the next pixels up to the next repeat.
                int n = 1;
                // The absolute run grows until the next two pixels repeat, so that repeat can
                // start an encoded run; it holds at most 255 pixels.
                while (x + n < w && n < 255 && !(x + n + 1 < w && index(x + n, y) == index(x + n + 1, y)))
                    ++n;
                // Absolute mode needs at least three pixels, because counts 0 to 2 after the 0
                // escape mean end of line, end of picture and delta. A shorter stretch goes out as
                // a one-pixel encoded run instead.
                if (n < 3) {
                    pixels.append(char(1));
                    pixels.append(char(l.bits == 8 ? index(x, y) : index(x, y) << 4));
                    x += 1;
                    continue;
                }
                pixels.append(char(0));
                pixels.append(char(n));
                QByteArray abs;
                // 4-bit absolute runs pack two indices per byte, with the even pixel in the high
                // nibble.
                for (int i = 0; i < n; ++i) {
                    if (l.bits == 8)
                        abs.append(char(index(x + i, y)));
                    else if (i % 2 == 0)
                        abs.append(char(index(x + i, y) << 4));
                    else
                        abs[abs.size() - 1] = char(abs.at(abs.size() - 1) | index(x + i, y));
                }
                // Absolute runs are padded to an even number of bytes.
                if (abs.size() % 2)
                    abs.append('\0');
                pixels.append(abs);
                x += n;
            }
            pixels.append(char(0));
            pixels.append(char(0));
        }
        pixels.append(char(0));
        pixels.append(char(1));
    } else {
        // Rows are padded to a multiple of four bytes. A 37-pixel row at 24 bits holds 111 bytes
        // of pixels and takes (888 + 31) / 32 * 4 = 112.
        const int stride = ((w * l.bits + 31) / 32) * 4;
        for (int row = 0; row < h; ++row) {
            // Plain rows go bottom-up unless topDown is set, and the header then marks them with a
            // negative height.
            const int y = l.topDown ? row : h - 1 - row;
            QByteArray line(stride, '\0');
            // The line starts zeroed, so the packed palette cases can OR their bits in.
            uchar *p = reinterpret_cast<uchar *>(line.data());
            for (int x = 0; x < w; ++x) {
                const QRgb c = img.pixel(x, y);
                switch (l.kind) {
                case Kind::Palette:
                    // For packed indices, at 4 bits an even x takes the high nibble, and at 1 bit
                    // pixel 0 takes the top bit of its byte.
                    if (l.bits == 8) p[x] = uchar(index(x, y));
                    else if (l.bits == 4) p[x / 2] |= uchar(index(x, y) << (x % 2 ? 0 : 4));
                    else p[x / 8] |= uchar(index(x, y) << (7 - x % 8));
                    break;
                // 5-5-5 keeps the top five bits of each channel, with red at bit 10, so the
                // colours are rounded.
                case Kind::Rgb16: qToLittleEndian<quint16>(quint16((qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | qBlue(c) >> 3), p + 2 * x); break;
                case Kind::Masks16: qToLittleEndian<quint16>(quint16((qRed(c) >> 3) << 11 | (qGreen(c) >> 2) << 5 | qBlue(c) >> 3), p + 2 * x); break;
                case Kind::Rgb24: p[3 * x] = uchar(qBlue(c)); p[3 * x + 1] = uchar(qGreen(c)); p[3 * x + 2] = uchar(qRed(c)); break;
                // The top byte is filled with a non-zero value, yet this row expects exact
                // colours, so the reader must not treat that byte as alpha.
                case Kind::Rgb32: qToLittleEndian<quint32>(0xAA000000u | (c & 0xFFFFFF), p + 4 * x); break;
                case Kind::Masks32: qToLittleEndian<quint32>(quint32(qRed(c) | qGreen(c) << 8 | qBlue(c) << 16), p + 4 * x); break;
                case Kind::Rle: break;
                }
            }
            pixels.append(line);
        }
    }

    QByteArray head;
    // The 12-byte core header has a 16-bit width and height and no compression field.
    if (l.header == 12) {
        put32(head, 12); put16(head, quint16(w)); put16(head, quint16(h)); put16(head, 1); put16(head, quint16(l.bits));
    } else {
        put32(head, quint32(l.header)); put32(head, quint32(w)); put32(head, quint32(l.topDown ? -h : h));
        put16(head, 1); put16(head, quint16(l.bits)); put32(head, compression); put32(head, quint32(pixels.size()));
        // After the image size come two resolution fields, the palette count and a zero
        // important-colour count.
        put32(head, 2835); put32(head, 2835); put32(head, quint32(palette.size())); put32(head, 0);
        // V4 and V5 headers hold the three colour masks and a zero alpha mask, then zeros up to
        // the header size. With a 40-byte header, the masks follow the header only for compression
        // 3.
        if (l.header > 40) {
            put32(head, masks[0]); put32(head, masks[1]); put32(head, masks[2]); put32(head, 0);
            head.append(QByteArray(l.header - head.size(), '\0'));
        } else if (compression == 3) {
            put32(head, masks[0]); put32(head, masks[1]); put32(head, masks[2]);
        }
    }
    // Palette entries are blue, green, red, plus a zero byte. The core header is the exception and
    // uses three-byte entries.
    for (QRgb c : palette) {
        head.append(char(qBlue(c))); head.append(char(qGreen(c))); head.append(char(qRed(c)));
        if (l.header != 12)
            head.append('\0');
    }
    // The 14-byte file header holds the signature, the total size, a reserved zero and the pixel
    // offset. The pixels follow the info header and the palette.
    QByteArray file("BM");
    put32(file, quint32(14 + head.size() + pixels.size()));
    put32(file, 0);
    put32(file, quint32(14 + head.size()));
    return file + head + pixels;
}

QImage qtDecode(const QByteArray &bytes)
{
    // Qt's result is converted to RGB32 so it compares equal to decoded pictures, whatever format
    // Qt chose.
    return QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestDatFile : public QObject {
    Q_OBJECT
private slots:
    void written_is24BitBottomUpWithPaddedRows();
    void roundTrip_keepsEveryColour();
    void read_otherWriters_data();
    void read_otherWriters();
    void read_refusesWithReason_data();
    void read_refusesWithReason();
    void read_mutatedPictures_neverCrash_data();
    void read_mutatedPictures_neverCrash();
    void decodeInto_clipsToTargetAndLeavesTheRest_data();
    void decodeInto_clipsToTargetAndLeavesTheRest();
};

void TestDatFile::written_is24BitBottomUpWithPaddedRows()
{
    // Three pixels at 24 bits take 9 bytes, so each row gets three bytes of padding.
    QImage img(3, 2, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(1, 2, 3));
    img.setPixel(1, 0, qRgb(4, 5, 6));
    img.setPixel(2, 0, qRgb(7, 8, 9));
    img.setPixel(0, 1, qRgb(10, 11, 12));
    img.setPixel(1, 1, qRgb(13, 14, 15));
    img.setPixel(2, 1, qRgb(16, 17, 18));
    const QByteArray want = QByteArray::fromHex(
        "424d 4e000000 0000 0000 36000000"                              // file header: size 78, pixels at 54
        "28000000 03000000 02000000 0100 1800 00000000 18000000"        // 3 x 2, 24 bits, no compression
        "c40e0000 c40e0000 00000000 00000000"
        "0c0b0a 0f0e0d 121110 000000"                                   // bottom row first, B G R, padded to 12
        "030201 060504 090807 000000");
    // The bytes are compared as spaced hex, so a failure shows which bytes differ.
    QCOMPARE(encodeCanvasPicture(img).toHex(' '), want.toHex(' '));
}

void TestDatFile::roundTrip_keepsEveryColour()
{
    // The canvas at its real width, every pixel a different colour.
    QImage img(633, 310, QImage::Format_RGB32);
    // The fixed seed makes every run test the same picture.
    std::mt19937 rng(11);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, rng() & 0xFFFFFF);
    const QByteArray bytes = encodeCanvasPicture(img);
    QString error;
    // The decoded picture must equal the source pixel for pixel, and no error may be set.
    QCOMPARE(decodeCanvasPicture(bytes, &error), img);
    QVERIFY(error.isEmpty());
    QCOMPARE(qtDecode(bytes), img);  // other readers see the same picture
}

void TestDatFile::read_otherWriters_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("header");
    QTest::addColumn<bool>("topDown");
    QTest::addColumn<bool>("exact");  // colours survive without rounding
    // Palette, RLE, 24-bit and 32-bit rows keep colours exactly. The 16-bit rows round each
    // channel, so only Qt's reader can check them.
    QTest::newRow("1 bit") << sample(2) << int(Kind::Palette) << 1 << 40 << false << true;
    QTest::newRow("4 bit") << sample(16) << int(Kind::Palette) << 4 << 40 << false << true;
    // Five colours at 4 bits leave the palette shorter than the depth allows.
    QTest::newRow("4 bit, 5 colours") << sample(5) << int(Kind::Palette) << 4 << 40 << false << true;
    QTest::newRow("8 bit") << sample(200, 61, 17) << int(Kind::Palette) << 8 << 40 << false << true;
    QTest::newRow("8 bit top-down") << sample(40) << int(Kind::Palette) << 8 << 40 << true << true;
    QTest::newRow("8 bit core header") << sample(40) << int(Kind::Palette) << 8 << 12 << false << true;
    QTest::newRow("RLE8") << sample(30, 300, 9) << int(Kind::Rle) << 8 << 40 << false << true;
    QTest::newRow("RLE4") << sample(16, 41, 9) << int(Kind::Rle) << 4 << 40 << false << true;
    QTest::newRow("16 bit 5-5-5") << sample(50) << int(Kind::Rgb16) << 16 << 40 << false << false;
    QTest::newRow("16 bit 5-6-5 masks") << sample(50) << int(Kind::Masks16) << 16 << 40 << false << false;
    QTest::newRow("16 bit 5-6-5 V5 header") << sample(50) << int(Kind::Masks16) << 16 << 124 << false << false;
    QTest::newRow("24 bit top-down") << sample(99) << int(Kind::Rgb24) << 24 << 40 << true << true;
    QTest::newRow("24 bit V4 header") << sample(99) << int(Kind::Rgb24) << 24 << 108 << false << true;
    QTest::newRow("32 bit with alpha byte") << sample(99) << int(Kind::Rgb32) << 32 << 40 << false << true;
    QTest::newRow("32 bit masks, red low") << sample(99) << int(Kind::Masks32) << 32 << 40 << false << true;
    QTest::newRow("32 bit V5 masks top-down") << sample(99) << int(Kind::Masks32) << 32 << 124 << true << true;
}

void TestDatFile::read_otherWriters()
{
    QFETCH(QImage, image);
    QFETCH(int, kind);
    QFETCH(int, bits);
    QFETCH(int, header);
    QFETCH(bool, topDown);
    QFETCH(bool, exact);
    const QByteArray bytes = writeBmp(image, {Kind(kind), bits, header, topDown});
    QString error;
    const QImage read = decodeCanvasPicture(bytes, &error);
    QVERIFY2(!read.isNull(), qPrintable(error));
    QCOMPARE(read.format(), QImage::Format_RGB32);
    if (exact)
        QCOMPARE(read, image);
    // Qt's own reader is the oracle for how the rounded formats widen.
    const QImage oracle = qtDecode(bytes);
    // When Qt cannot read a variant, the row must be one whose colours were already checked
    // exactly above.
    if (!oracle.isNull())
        QCOMPARE(read, oracle);
    else
        QVERIFY(exact);
}

void TestDatFile::read_refusesWithReason_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each row patches a valid 24-bit or RLE8 file. The offsets follow writeBmp's layout: 10 is
    // the pixel offset, 14 the header size, 18 the width, 22 the height, 28 the bit count and 30
    // the compression.
    const QByteArray good = writeBmp(sample(99), {Kind::Rgb24, 24, 40, false});
    const QByteArray rle = writeBmp(sample(30, 300, 9), {Kind::Rle, 8, 40, false});
    // Both helpers take the bytes by value, write a little-endian value at the offset and return
    // the patched copy.
    auto with32 = [](QByteArray b, int offset, quint32 v) { qToLittleEndian(v, b.data() + offset); return b; };
    auto with16 = [](QByteArray b, int offset, quint16 v) { qToLittleEndian(v, b.data() + offset); return b; };
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a bitmap") << QByteArray("\x89PNG\r\n\x1a\n0000000000000000000000000000000000000000000000000000000");
    QTest::newRow("header cut") << good.left(30);
    QTest::newRow("pixels cut") << good.chopped(1);
    QTest::newRow("unknown header size") << with32(good, 14, 64);
    QTest::newRow("JPEG inside") << with32(good, 30, 4);
    QTest::newRow("PNG inside") << with32(good, 30, 5);
    QTest::newRow("unknown compression") << with32(good, 30, 9);
    QTest::newRow("width 0") << with32(good, 18, 0);
    QTest::newRow("width negative") << with32(good, 18, quint32(-5));
    QTest::newRow("height 0") << with32(good, 22, 0);
    // 0x80000000 is the most negative height, and it has no positive counterpart to flip to.
    QTest::newRow("height most negative") << with32(good, 22, 0x80000000u);
    // 100000 by 100000 pixels needs far more bytes than the file holds.
    QTest::newRow("huge") << with32(with32(good, 18, 100000), 22, 100000);
    QTest::newRow("depth 7") << with16(good, 28, 7);
    // The pixel offset is set past the end of the file here, and inside the 54 header bytes in the
    // next row.
    QTest::newRow("pixels beyond the file") << with32(good, 10, 0x7fffffff);
    QTest::newRow("pixels inside the header") << with32(good, 10, 20);
    // RLE codes belong with 8 or 4 bits and masks with 16 or 32, so these rows set them on a
    // 24-bit file.
    QTest::newRow("RLE with 24 bits") << with32(good, 30, 1);
    // RLE rows must be bottom-up, so a negative height has to be refused.
    QTest::newRow("RLE top-down") << with32(rle, 22, quint32(-9));
    QTest::newRow("RLE cut short") << rle.left(rle.size() / 2);
    QTest::newRow("masks with 24 bits") << with32(good, 30, 3);
    QByteArray gapMask = writeBmp(sample(9), {Kind::Masks32, 32, 40, false});
    // Offset 54, right after the 40-byte header, holds the red mask. The value 0x00F0F000 sets two
    // groups of bits with a gap between them.
    QTest::newRow("mask with a gap") << with32(gapMask, 54, 0x00F0F000);
}

void TestDatFile::read_refusesWithReason()
{
    QFETCH(QByteArray, bytes);
    QString error;
    // Each refusal must return a null picture and fill in a reason.
    QVERIFY(decodeCanvasPicture(bytes, &error).isNull());
    QVERIFY(!error.isEmpty());
}

void TestDatFile::read_mutatedPictures_neverCrash_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("24 bit") << encodeCanvasPicture(sample(99, 40, 30));
    QTest::newRow("8 bit") << writeBmp(sample(40), {Kind::Palette, 8, 40, false});
    QTest::newRow("RLE8") << writeBmp(sample(30, 300, 9), {Kind::Rle, 8, 40, false});
    QTest::newRow("RLE4") << writeBmp(sample(16, 41, 9), {Kind::Rle, 4, 40, false});
    QTest::newRow("16 bit masks") << writeBmp(sample(50), {Kind::Masks16, 16, 40, false});
}

void TestDatFile::read_mutatedPictures_neverCrash()
{
    // Truncations, bit flips and wild numbers in the headers: each read ends
    // either in a picture or in a reason, and the sanitizers watch the rest.
    QFETCH(QByteArray, bytes);
    // The fixed seed keeps the 600 mutations the same on every run.
    std::mt19937 rng(20261214);
    const quint32 wild[] = {0, 1, 0x7fffffff, 0x80000000, 0xffffffff, 0x10000, 255, 256, 65535};
    int refused = 0;
    for (int round = 0; round < 600; ++round) {
        QByteArray b = bytes;
        // The three mutations take turns, 200 rounds each: truncation, bit flips and wild header
        // values.
        switch (round % 3) {
        case 0:
            // rng() % size is always below the size, so at least one byte is cut.
            b.truncate(int(rng() % b.size()));
            break;
        case 1:
            for (int flips = 1 + int(rng() % 4); flips > 0; --flips) {
                // One to four bits are flipped within the first 200 bytes, where the headers and
                // any palette lie.
                const int at = int(rng() % std::min<qsizetype>(b.size(), 200));
                b[at] = char(b.at(at) ^ (1 << (rng() % 8)));
            }
            break;
        default: {
            // A wild 32-bit value lands at an offset from 2 to 53, inside the file and info
            // headers. It is moved back if needed so all four bytes fit.
            const int at = 2 + int(rng() % 52);
            qToLittleEndian(wild[rng() % std::size(wild)], b.data() + std::min(at, int(b.size()) - 4));
        }
        }
        QString error;
        const QImage read = decodeCanvasPicture(b, &error);
        // A null picture must come with a reason, and a returned picture must come without one.
        QCOMPARE(read.isNull(), !error.isEmpty());
        refused += read.isNull();
    }
    QVERIFY(refused > 100);
}

void TestDatFile::decodeInto_clipsToTargetAndLeavesTheRest_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("target");
    const QByteArray plain = encodeCanvasPicture(sample(99, 40, 30));
    const QByteArray rle = writeBmp(sample(30, 300, 9), {Kind::Rle, 8, 40, false});
    // The targets are larger, smaller or mixed in each dimension, which checks clipping on both
    // axes.
    QTest::newRow("24 bit, target larger") << plain << QSize(60, 45);
    QTest::newRow("24 bit, target narrower and shorter") << plain << QSize(17, 11);
    QTest::newRow("24 bit, target wider, shorter") << plain << QSize(55, 20);
    QTest::newRow("8 bit, target shorter") << writeBmp(sample(40), {Kind::Palette, 8, 40, false}) << QSize(40, 3);
    QTest::newRow("RLE8, target larger") << rle << QSize(320, 12);
    QTest::newRow("RLE8, target smaller") << rle << QSize(100, 4);
    QTest::newRow("16 bit masks") << writeBmp(sample(50), {Kind::Masks16, 16, 40, false}) << QSize(30, 70);
}

void TestDatFile::decodeInto_clipsToTargetAndLeavesTheRest()
{
    // Decoding straight into a canvas must give the same pixels as the
    // decoded picture where both overlap, and touch nothing else.
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, target);
    QString error;
    const QImage whole = decodeCanvasPicture(bytes, &error);
    QVERIFY2(!whole.isNull(), qPrintable(error));
    QSize size;
    // canvasPictureSize must report the size from the headers alone, and it must agree with the
    // full decode.
    QVERIFY(canvasPictureSize(bytes, &size, &error));
    QCOMPARE(size, whole.size());
    QImage into(target, QImage::Format_RGB32);
    // This sentinel colour fills the target first; pixels outside the picture must still hold it
    // after decoding.
    into.fill(qRgb(1, 2, 3));
    decodeCanvasPictureInto(bytes, into);
    for (int y = 0; y < into.height(); ++y)
        for (int x = 0; x < into.width(); ++x) {
            // Inside the overlap each pixel must match the full decode, and outside it must still
            // be the sentinel. For example, a 40 by 30 picture decoded into 60 by 45 must leave x
            // 40 to 59 and y 30 to 44 at the sentinel.
            const QRgb want = x < whole.width() && y < whole.height() ? whole.pixel(x, y) : qRgb(1, 2, 3);
            if (into.pixel(x, y) != want)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
        }
}

TAVOLIN_TEST_MAIN(TestDatFile)
#include "tst_dat_file.moc"

// Windows bitmap writer and reader for the canvas picture.
#include "document/dat_file.h"

#include <QVector>
#include <QtEndian>

#include <algorithm>
#include <bit>

namespace tavolin {

namespace {

// The fixed sizes of the file header and the info header. MaxSide and MaxPixels cap what the
// reader accepts, so width * height stays far below int range and a header cannot ask for a huge
// image.
constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr qint64 MaxSide = 1 << 17;
constexpr qint64 MaxPixels = qint64(1) << 26;

enum Compression : quint32 { BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitFields = 3, BiJpeg = 4, BiPng = 5, BiAlphaBitFields = 6 };

// Both writers append in little-endian order, the byte order of every field in the bitmap format.
void put16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian<quint16>(v, b);
    out.append(b, 2);
}

void put32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian<quint32>(v, b);
    out.append(b, 4);
}

quint16 get16(const uchar *p) { return qFromLittleEndian<quint16>(p); }
quint32 get32(const uchar *p) { return qFromLittleEndian<quint32>(p); }

// One colour channel of a bit-field pixel.
struct Channel {
    quint32 mask = 0;
    int shift = 0;
    int bits = 0;

    // Stores the mask and derives its lowest bit and width. For 0x7C00, shift is 10, the shifted
    // mask is 0x1F and bits is 5; 0x1F & 0x20 is 0, so it passes. A mask of 0x5 leaves 5 & 6 = 4
    // and fails. A zero mask is accepted and always reads as 0.
    bool set(quint32 m)
    {
        mask = m;
        if (m == 0)
            return true;
        shift = std::countr_zero(m);
        const quint32 low = m >> shift;
        bits = std::popcount(low);
        return (low & (low + 1)) == 0;  // contiguous
    }
    // Widens the channel to 8 bits by shifting it into the high bits (31 in
    // five bits reads as 248), as common readers do.
    int value(quint32 pixel) const
    {
        if (bits == 0)
            return 0;
        const quint32 v = (pixel & mask) >> shift;
        // Wider channels keep their top 8 bits: a 10-bit value of 1023 reads as 255.
        return bits >= 8 ? int(v >> (bits - 8)) : int(v << (8 - bits));
    }
};

// Points into the caller's bytes, so the QByteArray must outlive the Reader. parse must succeed
// before width, height or decodeInto mean anything.
class Reader {
public:
    Reader(const QByteArray &bytes, QString *error)
        : data_(reinterpret_cast<const uchar *>(bytes.constData())), size_(bytes.size()), error_(error) {}

    // Reads and checks the headers, the palette and the pixel data's extent
    // (RLE data is walked through once), without decoding any pixel.
    bool parse();
    int width() const { return width_; }
    int height() const { return height_; }
    // Decodes the parsed picture into the top-left corner of `target`
    // (Format_RGB32), clipped to both; pixels outside the picture stay as
    // they are.
    void decodeInto(QImage &target) const;

private:
    bool fail(const QString &why)
    {
        if (error_)
            *error_ = why;
        return false;
    }
    // Every read of the file goes through this bounds check, with offsets held as qint64 so the
    // sum cannot overflow for any 32-bit header value.
    bool has(qint64 offset, qint64 length) const { return offset >= 0 && length >= 0 && offset + length <= size_; }
    // Indexes past a short palette read as black instead of running off the vector, e.g. index 12
    // in a 10-entry palette.
    QRgb paletteColour(int index) const { return index < palette_.size() ? palette_[index] : qRgb(0, 0, 0); }
    bool decodeRle(QImage *target) const;
    void decodeRow(const uchar *src, QRgb *dst, int width) const;

    const uchar *data_;
    qint64 size_;
    QString *error_;
    int width_ = 0;
    int height_ = 0;
    int bitCount_ = 0;
    bool topDown_ = false;
    qint64 pixelOffset_ = 0;
    qint64 stride_ = 0;
    quint32 compression_ = BiRgb;
    QVector<QRgb> palette_;
    Channel red_, green_, blue_;
};

bool Reader::parse()
{
    // Twelve bytes past the file header is the size of the smallest (core) header, enough to read
    // the header size at offset 14.
    if (size_ < FileHeaderSize + 12 || data_[0] != 'B' || data_[1] != 'M')
        return fail(QStringLiteral("это не файл Windows BMP"));
    const qint64 pixelOffset = get32(data_ + 10);
    const qint64 headerSize = get32(data_ + 14);
    // A 12-byte core header has 16-bit unsigned sides and no compression field, so compression_
    // stays BiRgb. The other accepted sizes are the 40-byte info header and its larger successors.
    const bool core = headerSize == 12;
    if (!core && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124)
        return fail(QStringLiteral("неизвестный заголовок BMP (%1 байт)").arg(headerSize));
    if (!has(FileHeaderSize, headerSize))
        return fail(QStringLiteral("заголовок BMP обрезан"));
    const uchar *h = data_ + FileHeaderSize;
    qint64 width = 0, height = 0;
    bool topDown = false;
    if (core) {
        width = get16(h + 4);
        height = get16(h + 6);
        bitCount_ = get16(h + 10);
    } else {
        width = qint32(get32(h + 4));
        height = qint32(get32(h + 8));
        bitCount_ = get16(h + 14);
        compression_ = get32(h + 16);
        // A negative height marks top-down rows; it is negated so the size checks below see a
        // positive value.
        if (height < 0) {
            topDown = true;
            height = -height;
        }
    }
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide || width * height > MaxPixels)
        return fail(QStringLiteral("недопустимый размер изображения %1 x %2").arg(width).arg(height));
    width_ = int(width);
    height_ = int(height);
    topDown_ = topDown;
    pixelOffset_ = pixelOffset;

    switch (compression_) {
    case BiRgb:
        if (bitCount_ != 1 && bitCount_ != 4 && bitCount_ != 8 && bitCount_ != 16 && bitCount_ != 24 && bitCount_ != 32)
            return fail(QStringLiteral("неподдерживаемая глубина цвета %1 бит").arg(bitCount_));
        break;
    case BiRle8:
    case BiRle4:
        // RLE is accepted only at its own depth and only bottom-up, since decodeRle counts rows
        // from the bottom.
        if (bitCount_ != (compression_ == BiRle8 ? 8 : 4) || topDown)
            return fail(QStringLiteral("неверное сжатие RLE"));
        break;
    case BiBitFields:
    case BiAlphaBitFields:
        if (bitCount_ != 16 && bitCount_ != 32)
            return fail(QStringLiteral("битовые маски при глубине %1 бит").arg(bitCount_));
        break;
    case BiJpeg:
    case BiPng:
        return fail(QStringLiteral("изображение сжато в JPEG или PNG, такие файлы не читаются"));
    default:
        return fail(QStringLiteral("неизвестный способ сжатия %1").arg(compression_));
    }

    // Colour masks: in the header from V2 on, else right after the info header.
    qint64 afterHeader = FileHeaderSize + headerSize;
    // Without bit fields, 16-bit pixels default to 5-5-5 and 32-bit to 8-8-8. Masks behind a
    // 40-byte header (16 bytes with the alpha mask) move afterHeader past them, so the offset and
    // palette checks start behind them.
    if (bitCount_ == 16 || bitCount_ == 32) {
        quint32 r = bitCount_ == 16 ? 0x7C00 : 0xFF0000;
        quint32 g = bitCount_ == 16 ? 0x03E0 : 0x00FF00;
        quint32 b = bitCount_ == 16 ? 0x001F : 0x0000FF;
        if (compression_ == BiBitFields || compression_ == BiAlphaBitFields) {
            const uchar *m = h + 40;
            if (headerSize == 40) {
                m = data_ + afterHeader;
                const int maskBytes = compression_ == BiAlphaBitFields ? 16 : 12;
                if (!has(afterHeader, maskBytes))
                    return fail(QStringLiteral("битовые маски обрезаны"));
                afterHeader += maskBytes;
            }
            r = get32(m);
            g = get32(m + 4);
            b = get32(m + 8);
        }
        if (!red_.set(r) || !green_.set(g) || !blue_.set(b))
            return fail(QStringLiteral("битовые маски не непрерывны"));
    }

    // The pixels must start after all headers and masks and inside the file.
    if (pixelOffset < afterHeader || pixelOffset >= size_)
        return fail(QStringLiteral("неверное смещение данных изображения"));

    if (bitCount_ <= 8) {
        const qint64 maxColours = qint64(1) << bitCount_;
        // A count of 0, or one above 2^bitCount, means the full palette. An 8-bit file with 64
        // bytes between the headers and the pixels is then cut to 16 four-byte entries.
        qint64 colours = core ? maxColours : qint64(get32(h + 32));
        if (colours == 0 || colours > maxColours)
            colours = maxColours;
        const int entry = core ? 3 : 4;
        // Some writers put the pixels right behind a shorter palette.
        colours = qMin(colours, (pixelOffset - afterHeader) / entry);
        if (colours == 0)
            return fail(QStringLiteral("палитра отсутствует"));
        if (!has(afterHeader, colours * entry))
            return fail(QStringLiteral("палитра обрезана"));
        palette_.reserve(int(colours));
        for (qint64 i = 0; i < colours; ++i) {
            const uchar *p = data_ + afterHeader + i * entry;
            // Entries are stored blue, green, red, plus a reserved byte outside core headers.
            palette_.append(qRgb(p[2], p[1], p[0]));
        }
    }

    if (compression_ == BiRle8 || compression_ == BiRle4) {
        // RLE data has no fixed size, so it is walked once without a target to prove that every
        // run and escape lies inside the file.
        if (!decodeRle(nullptr))
            return fail(QStringLiteral("данные RLE повреждены или обрезаны"));
        return true;
    }
    // Rows are padded to a multiple of four bytes. 7 pixels at 24 bits take 21 bytes and round up
    // to 24; 10 pixels at 1 bit round up to 4.
    stride_ = ((qint64(width_) * bitCount_ + 31) / 32) * 4;
    if (!has(pixelOffset, stride_ * height_))
        return fail(QStringLiteral("данные изображения обрезаны"));
    return true;
}

// One row of uncompressed pixels; the depth is chosen once per row, not per
// pixel.
void Reader::decodeRow(const uchar *src, QRgb *dst, int width) const
{
    switch (bitCount_) {
    case 1:
        // Bits are read most significant first, so pixel 10 is bit 5 of byte 1; in the 4-bit case
        // the high nibble is the left pixel.
        for (int x = 0; x < width; ++x)
            dst[x] = paletteColour((src[x >> 3] >> (7 - (x & 7))) & 1);
        break;
    case 4:
        for (int x = 0; x < width; ++x)
            dst[x] = paletteColour((src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF);
        break;
    case 8:
        for (int x = 0; x < width; ++x)
            dst[x] = paletteColour(src[x]);
        break;
    case 24:
        for (int x = 0; x < width; ++x, src += 3)
            dst[x] = qRgb(src[2], src[1], src[0]);
        break;
    case 16:
        for (int x = 0; x < width; ++x) {
            const quint32 v = get16(src + 2 * x);
            dst[x] = qRgb(red_.value(v), green_.value(v), blue_.value(v));
        }
        break;
    case 32:
        for (int x = 0; x < width; ++x) {
            const quint32 v = get32(src + 4 * x);
            dst[x] = qRgb(red_.value(v), green_.value(v), blue_.value(v));
        }
        break;
    }
}

void Reader::decodeInto(QImage &target) const
{
    // RLE decodes straight into the target; decodeRle's result is ignored because parse already
    // walked the same data.
    if (compression_ == BiRle8 || compression_ == BiRle4) {
        decodeRle(&target);
        return;
    }
    const int width = std::min(width_, target.width());
    for (int row = 0; row < height_; ++row) {
        // Bottom-up files store the last image row first, so file row 0 lands on y = height_ - 1.
        const int y = topDown_ ? row : height_ - 1 - row;
        if (y < target.height())
            decodeRow(data_ + pixelOffset_ + stride_ * row, reinterpret_cast<QRgb *>(target.scanLine(y)), width);
    }
}

// Run-length encoded pixels: runs, absolute runs, line ends, deltas and the
// bitmap end. Pixels outside the picture are dropped; pixels never written
// take palette entry 0, as Windows leaves them. Without a target it only
// checks the data.
bool Reader::decodeRle(QImage *target) const
{
    const bool four = compression_ == BiRle4;
    // Without a target, width and height are 0, so put never writes and only the walk and its
    // bounds checks run.
    const int width = target ? std::min(width_, target->width()) : 0;
    const int height = target ? std::min(height_, target->height()) : 0;
    if (target) {
        const QRgb background = paletteColour(0);
        // Clears only the target rows the picture covers, to palette entry 0, so pixels the runs
        // skip keep that colour.
        for (int row = height_ - height; row < height_; ++row) {
            QRgb *line = reinterpret_cast<QRgb *>(target->scanLine(height_ - 1 - row));
            std::fill(line, line + width, background);
        }
    }
    int x = 0;
    int y = 0;  // counted from the bottom row
    auto put = [&](int index) {
        if (x < width && y < height_ && height_ - 1 - y < height)
            reinterpret_cast<QRgb *>(target->scanLine(height_ - 1 - y))[x] = paletteColour(index);
        ++x;
    };
    qint64 p = pixelOffset_;
    bool ended = false;
    while (!ended) {
        if (!has(p, 2))
            return false;
        const int count = data_[p];
        const int value = data_[p + 1];
        p += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                put(four ? ((i & 1) ? value & 0xF : value >> 4) : value);
            continue;
        }
        switch (value) {
        case 0:  // end of line
            x = 0;
            ++y;
            break;
        case 1:  // end of bitmap
            ended = true;
            break;
        case 2:  // delta
            if (!has(p, 2))
                return false;
            x += data_[p];
            y += data_[p + 1];
            p += 2;
            break;
        default: {  // absolute run, padded to a 16-bit boundary
            // Absolute runs are stored padded to an even byte count. In RLE8 a run of 3 takes 4
            // bytes; in RLE4 a run of 5 needs 3 bytes, padded to 4.
            const qint64 bytes = four ? (value + 1) / 2 : value;
            const qint64 padded = (bytes + 1) & ~qint64(1);
            if (!has(p, padded))
                return false;
            for (int i = 0; i < value; ++i)
                put(four ? ((i & 1) ? data_[p + i / 2] & 0xF : data_[p + i / 2] >> 4) : data_[p + i]);
            p += padded;
            break;
        }
        }
        // Reaching the top row ends decoding even without an end-of-bitmap escape.
        if (y >= height_)
            ended = true;
        if (x > width_ + 255)  // runs past the edge are dropped; stop runaway lines
            x = width_;
    }
    return true;
}

} // namespace

QByteArray encodeCanvasPicture(const QImage &source)
{
    // Converts to RGB32 first so every row can be read as QRgb whatever the input format.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    // Uses the same four-byte row padding the reader expects. pixelBytes covers all rows, and the
    // file size in the header is that plus the 54 header bytes.
    const quint32 stride = ((quint32(width) * 24 + 31) / 32) * 4;
    const quint32 pixelBytes = stride * quint32(height);
    const quint32 offset = FileHeaderSize + InfoHeaderSize;

    QByteArray out;
    out.reserve(int(offset + pixelBytes));
    out.append("BM", 2);
    put32(out, offset + pixelBytes);
    put16(out, 0);
    put16(out, 0);
    put32(out, offset);
    put32(out, InfoHeaderSize);
    put32(out, quint32(width));
    put32(out, quint32(height));  // positive: bottom row first
    put16(out, 1);                // planes
    put16(out, 24);
    put32(out, BiRgb);
    put32(out, pixelBytes);
    put32(out, 3780);  // 96 dots per inch, in dots per metre
    put32(out, 3780);
    put32(out, 0);     // no palette
    put32(out, 0);

    // One zeroed row buffer is reused and only its first 3 * width bytes are rewritten, so the
    // padding bytes stay zero in every row.
    QByteArray row(int(stride), '\0');
    // Rows are written from the bottom up to match the positive height in the header, each pixel
    // as blue, green, red.
    for (int y = height - 1; y >= 0; --y) {
        const QRgb *src = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        char *dst = row.data();
        for (int x = 0; x < width; ++x) {
            dst[3 * x] = char(qBlue(src[x]));
            dst[3 * x + 1] = char(qGreen(src[x]));
            dst[3 * x + 2] = char(qRed(src[x]));
        }
        out.append(row);
    }
    return out;
}

QImage decodeCanvasPicture(const QByteArray &bytes, QString *error)
{
    Reader reader(bytes, error);
    if (!reader.parse())
        return {};
    QImage image(reader.width(), reader.height(), QImage::Format_RGB32);
    // QImage gives a null image when it cannot allocate; that is reported as a failure instead of
    // decoding into nothing.
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("недостаточно памяти для изображения");
        return {};
    }
    reader.decodeInto(image);
    return image;
}

bool canvasPictureSize(const QByteArray &bytes, QSize *size, QString *error)
{
    // Runs every check that decoding would run but decodes no pixel; size must not be null.
    Reader reader(bytes, error);
    if (!reader.parse())
        return false;
    *size = QSize(reader.width(), reader.height());
    return true;
}

void decodeCanvasPictureInto(const QByteArray &bytes, QImage &target)
{
    // Takes no error string, and a failed parse leaves target untouched, so callers rely on an
    // earlier canvasPictureSize check of the same bytes.
    Reader reader(bytes, nullptr);
    if (reader.parse())
        reader.decodeInto(target);
}

} // namespace tavolin

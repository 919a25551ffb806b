// Renders a canvas from the element records alone.
#include "support/render_from_records.h"

#include "editing/return_mark.h"
#include "platform/raster_ops.h"
#include "render/glyph_renderer.h"

#include <QHash>
#include <algorithm>
#include <cstring>

namespace tavolin::test {

namespace {

QImage glyphPicture(int font, int colour, int code)
{
    static QHash<quint32, QImage> cache;
    // Font, colour and code each give their low byte, packed into one 24-bit key; the cache is
    // static and lasts for the whole process.
    const quint32 key = (quint32(font & 0xFF) << 16) | (quint32(colour & 0xFF) << 8) | quint32(code & 0xFF);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    // A scratch document keeps the caret and selections of the real one.
    Document scratch;
    GlyphRenderer renderer(scratch);
    // The font and colour are set on the scratch document before the font and colour calls that
    // follow, and the picture is cleared before the character is drawn.
    scratch.fontIndex = font;
    scratch.colorIndex = colour;
    renderer.PicEdit.Cls();
    renderer.SetEditFont();
    renderer.SetEditColor();
    renderer.DrawChar(code);
    // A deep copy, so the cached picture outlives the scratch renderer, which is destroyed on
    // return.
    const QImage img = renderer.PicEdit.image.copy();
    cache.insert(key, img);
    return img;
}

} // namespace

QImage defaultElementPicture(const ElementInfo &e)
{
    if (e.isParaEnd())
        return ReturnMark();
    const int code = e.code();
    // Control codes have no default picture; a null image lets the caller report the element.
    if (isControlCode(code))
        return {};
    return glyphPicture(e.FontIndex, e.ColorIndex, code);
}

QImage renderFromRecords(const Document &doc, const ElementPainter &painter, QString *error)
{
    QImage canvas(doc.picPrint.size(), QImage::Format_RGB32);
    // Rows by hand: QImage::fill takes a slow path on large images.
    for (int y = 0; y < canvas.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(canvas.scanLine(y));
        std::fill(line, line + canvas.width(), qRgb(0, 0, 0));
    }
    const auto &E = doc.Elements;
    // The bound on E.size() keeps the loop inside the array even when LastIndex is larger. Element
    // 0 has no picture.
    for (int i = 1; i <= doc.LastIndex && i < E.size(); ++i) {
        const ElementInfo &e = E[i];
        if (e.isLineStart())
            continue;
        QImage pic;
        if (painter)
            pic = painter(e);
        if (pic.isNull())
            pic = defaultElementPicture(e);
        if (pic.isNull()) {
            // Only the first undrawable element is named; later ones are skipped without a
            // message, and drawing goes on.
            if (error && error->isEmpty())
                *error = QStringLiteral("element %1 (Code \"%2\", Kind \"%3\") has no picture")
                             .arg(i).arg(QString::fromLatin1(e.Code.bytes()), QString::fromLatin1(e.Kind.bytes()));
            continue;
        }
        if (e.isParaEnd()) {
            BitBlt(canvas, e.PosX, e.PosY, ReturnWidth, LineHeight, pic, 0, 0);
            continue;
        }
        const int left = E[i - 1].PosX;
        // Each element shows the left part of its picture, as wide as its cell, from the previous
        // right edge to its own PosX.
        BitBlt(canvas, left, e.PosY, e.PosX - left, LineHeight, pic, 0, 0);
    }
    return canvas;
}

QString compareWithRecords(const Document &doc, const ElementPainter &painter)
{
    QString error;
    const QImage expected = renderFromRecords(doc, painter, &error);
    // An undrawable element is reported before any pixel comparison.
    if (!error.isEmpty())
        return error;
    const QImage &actual = doc.picPrint;
    if (actual.size() != expected.size())
        return QStringLiteral("canvas size differs");
    for (int y = 0; y < actual.height(); ++y) {
        const QRgb *a = reinterpret_cast<const QRgb *>(actual.constScanLine(y));
        const QRgb *b = reinterpret_cast<const QRgb *>(expected.constScanLine(y));
        // Whole rows are compared at once first; only a row that differs is searched pixel by
        // pixel.
        if (std::memcmp(a, b, size_t(actual.width()) * sizeof(QRgb)) == 0)
            continue;
        for (int x = 0; x < actual.width(); ++x) {
            // The alpha byte is masked off, so two pixels that differ only in alpha count as
            // equal.
            if ((a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF))
                return QStringLiteral("canvas pixel (%1, %2) on line %3 is %4, the records imply %5")
                    .arg(x).arg(y).arg(y / LineHeight + 1)
                    .arg(a[x] & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                    .arg(b[x] & 0xFFFFFF, 6, 16, QLatin1Char('0'));
        }
    }
    return {};
}

} // namespace tavolin::test

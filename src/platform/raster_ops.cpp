// Block transfers on 32-bit images with plain scanline loops, so every pixel
// is exact (no QPainter composition).
#include "platform/raster_ops.h"

#include <QRect>

#include <algorithm>
#include <cstring>
#include <vector>

namespace tavolin {

namespace {

constexpr QRgb kOpaque = 0xFF000000u;
constexpr QRgb kBlack = 0xFF000000u;

bool is32Bit(const QImage &img)
{
    return img.format() == QImage::Format_RGB32 || img.format() == QImage::Format_ARGB32;
}

// Makes dst a 32-bit image we can write directly. A null image stays null.
void prepareDestination(QImage &dst)
{
    if (!dst.isNull() && !is32Bit(dst))
        dst.convertTo(QImage::Format_RGB32);
}

// Operations work on the colour bits; the result is always opaque so an
// RGB32 picture stays valid whatever was combined into it.
inline QRgb combine(QRgb d, QRgb s, RasterOp op)
{
    switch (op) {
    case RasterOp::SrcCopy:
        return s | kOpaque;
    case RasterOp::SrcPaint:
        return (d | s) | kOpaque;
    case RasterOp::SrcErase:
        return (d & ~s) | kOpaque;
    case RasterOp::NotSrcErase:
        return ~(d | s) | kOpaque;
    }
    return s | kOpaque;
}

inline QRgb pixelOrBlack(const QImage &src, int x, int y)
{
    if (x < 0 || y < 0 || x >= src.width() || y >= src.height())
        return kBlack;
    return reinterpret_cast<const QRgb *>(src.constScanLine(y))[x];
}

// The source as a 32-bit image that is not the destination object: a copy in
// the right format when needed, else the source itself.
const QImage &usableSource(const QImage &src, QImage &converted)
{
    if (is32Bit(src))
        return src;
    converted = src.convertToFormat(QImage::Format_RGB32);
    return converted;
}

} // namespace

void BitBlt(QImage &dst, int dx, int dy, int w, int h, const QImage &src, int sx, int sy, RasterOp op)
{
    if (w <= 0 || h <= 0 || dst.isNull())
        return;
    const bool same = &dst == &src;
    prepareDestination(dst);
    QImage converted;
    const QImage &s = same ? dst : usableSource(src, converted);

    // Clip the destination rectangle; the source offset follows it.
    const QRect target = QRect(dx, dy, w, h).intersected(dst.rect());
    if (target.isEmpty())
        return;
    const int offX = sx - dx;  // source x = destination x + offX
    const int offY = sy - dy;

    dst.bits();  // detach before reading through s, which may be dst itself
    const int srcWidth = s.width();
    const int srcHeight = s.height();
    // Walk in the direction that reads every source pixel before it is
    // overwritten, like memmove, in case source and destination overlap.
    const bool bottomUp = same && offY < 0;
    if (op == RasterOp::SrcCopy) {
        // Plain copies move whole rows: the columns whose source lies inside
        // the source image are one run, the rest of the row reads as black.
        const int inLeft = std::clamp(-offX, target.left(), target.right() + 1);
        const int inRight = std::clamp(srcWidth - offX, inLeft, target.right() + 1);
        for (int i = 0; i < target.height(); ++i) {
            const int y = bottomUp ? target.bottom() - i : target.top() + i;
            QRgb *line = reinterpret_cast<QRgb *>(dst.scanLine(y));
            const int syy = y + offY;
            if (syy < 0 || syy >= srcHeight || inLeft == inRight) {
                std::fill(line + target.left(), line + target.right() + 1, kBlack);
                continue;
            }
            const QRgb *srcLine = reinterpret_cast<const QRgb *>(s.constScanLine(syy));
            std::memmove(line + inLeft, srcLine + inLeft + offX, size_t(inRight - inLeft) * sizeof(QRgb));
            for (int x = inLeft; x < inRight; ++x)
                line[x] |= kOpaque;
            std::fill(line + target.left(), line + inLeft, kBlack);
            std::fill(line + inRight, line + target.right() + 1, kBlack);
        }
        return;
    }
    const bool rightToLeft = same && offY == 0 && offX < 0;
    for (int i = 0; i < target.height(); ++i) {
        const int y = bottomUp ? target.bottom() - i : target.top() + i;
        QRgb *line = reinterpret_cast<QRgb *>(dst.scanLine(y));
        const int syy = y + offY;
        const bool rowInside = syy >= 0 && syy < srcHeight;
        const QRgb *srcLine = rowInside ? reinterpret_cast<const QRgb *>(s.constScanLine(syy)) : nullptr;
        for (int j = 0; j < target.width(); ++j) {
            const int x = rightToLeft ? target.right() - j : target.left() + j;
            const int sxx = x + offX;
            const QRgb sp = (srcLine && sxx >= 0 && sxx < srcWidth) ? srcLine[sxx] : kBlack;
            line[x] = combine(line[x], sp, op);
        }
    }
}

namespace {

// Shared loop of the stretching transfers. Reads the whole source rectangle
// first, so the same image may be both source and destination.
void stretchTransfer(QImage &dst, int dx, int dy, int dw, int dh, const QImage &src, int sx, int sy, int sw,
                     int sh, bool transparentKey, QRgb transparent)
{
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || dst.isNull())
        return;
    const bool same = &dst == &src;
    prepareDestination(dst);
    QImage converted;
    const QImage &s = same ? dst : usableSource(src, converted);

    const QRect target = QRect(dx, dy, dw, dh).intersected(dst.rect());
    if (target.isEmpty())
        return;

    // Source column and row for each destination column and row of the
    // clipped rectangle: column x takes sx + x * sw / dw (exact repetition).
    std::vector<int> cols(static_cast<size_t>(target.width()));
    for (int j = 0; j < target.width(); ++j)
        cols[static_cast<size_t>(j)] = sx + static_cast<int>(qint64(target.left() + j - dx) * sw / dw);
    std::vector<QRgb> rows(static_cast<size_t>(target.width()) * static_cast<size_t>(target.height()));
    for (int i = 0; i < target.height(); ++i) {
        const int syy = sy + static_cast<int>(qint64(target.top() + i - dy) * sh / dh);
        QRgb *out = rows.data() + static_cast<size_t>(i) * static_cast<size_t>(target.width());
        for (int j = 0; j < target.width(); ++j)
            out[j] = pixelOrBlack(s, cols[static_cast<size_t>(j)], syy);
    }

    const QRgb key = transparent & 0x00FFFFFFu;
    for (int i = 0; i < target.height(); ++i) {
        QRgb *line = reinterpret_cast<QRgb *>(dst.scanLine(target.top() + i));
        const QRgb *in = rows.data() + static_cast<size_t>(i) * static_cast<size_t>(target.width());
        for (int j = 0; j < target.width(); ++j) {
            if (transparentKey && (in[j] & 0x00FFFFFFu) == key)
                continue;
            line[target.left() + j] = in[j] | kOpaque;
        }
    }
}

} // namespace

void TransparentBlt(QImage &dst, int dx, int dy, int dw, int dh, const QImage &src, int sx, int sy, int sw, int sh,
                    QRgb transparent)
{
    stretchTransfer(dst, dx, dy, dw, dh, src, sx, sy, sw, sh, true, transparent);
}

void StretchBlt(QImage &dst, int dx, int dy, int dw, int dh, const QImage &src, int sx, int sy, int sw, int sh)
{
    stretchTransfer(dst, dx, dy, dw, dh, src, sx, sy, sw, sh, false, 0);
}

} // namespace tavolin

// Block transfers between pictures with exact, per-pixel results. All
// operations write only inside the destination image and read only inside the
// source image; source pixels outside the source image read as black. Images
// are 32-bit (a destination of another format is converted to RGB32 first);
// the operations act on the colour bits and leave every written pixel opaque.
#pragma once

#include <QImage>

namespace tavolin {

enum class RasterOp {
    SrcCopy,   // destination = source
    SrcPaint,  // destination = destination OR source (bitwise on the RGB values)
    SrcErase,  // destination = destination AND NOT source (the inverted-source erase)
    NotSrcErase,  // destination = NOT (destination OR source); with a black source it inverts
};

// Copies w x h pixels from (sx, sy) of src to (dx, dy) of dst. Source and
// destination may be the same image and may overlap.
void BitBlt(QImage &dst, int dx, int dy, int w, int h, const QImage &src, int sx, int sy,
            RasterOp op = RasterOp::SrcCopy);

// Like a SrcCopy of a dw x dh rectangle, but source pixels of the transparent
// colour (white) leave the destination as it was. The source rectangle sw x sh
// is stretched to dw x dh by exact pixel repetition.
void TransparentBlt(QImage &dst, int dx, int dy, int dw, int dh, const QImage &src, int sx, int sy,
                    int sw, int sh, QRgb transparent = qRgb(255, 255, 255));

// Scales the source rectangle sw x sh onto dw x dh by nearest-pixel repetition:
// destination column x takes source column sx + x * sw / dw (same for rows),
// so a 2x or 3x stretch repeats every column exactly 2 or 3 times.
void StretchBlt(QImage &dst, int dx, int dy, int dw, int dh, const QImage &src, int sx, int sy,
                int sw, int sh);

} // namespace tavolin

// The canvas picture (".DAT"): a Windows bitmap of the whole canvas.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace tavolin {

// A 24-bit uncompressed bottom-up Windows bitmap (BITMAPINFOHEADER) of the
// image, so every canvas colour comes back unchanged.
QByteArray encodeCanvasPicture(const QImage &image);

// Reads a Windows bitmap as other programs may have written it: core or info
// headers (up to V5), 1, 4 and 8 bits with a palette (RLE4 and RLE8 included),
// 16 and 32 bits (default layouts or bit fields), 24 bits, bottom-up or
// top-down. Gives a Format_RGB32 image, top row first. On failure returns a
// null image and a reason in Russian.
QImage decodeCanvasPicture(const QByteArray &bytes, QString *error);

// The picture's size, after checking everything decoding it would check;
// false with a reason in Russian when it cannot be read.
bool canvasPictureSize(const QByteArray &bytes, QSize *size, QString *error);
// Decodes a picture canvasPictureSize accepted straight into the top-left
// corner of `target` (Format_RGB32), clipped to both; the rest of the target
// is left as it is.
void decodeCanvasPictureInto(const QByteArray &bytes, QImage &target);

} // namespace tavolin

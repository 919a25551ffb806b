// The canvas picture (".DAT"): a Windows bitmap of the whole canvas.
#pragma once

#include <QByteArray>
#include <QImage>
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

} // namespace tavolin

// The canvas oracle: the picture the element records imply, to compare with a
// canvas the editing operations changed in place.
#pragma once

#include "document/document.h"

#include <QImage>
#include <QString>
#include <functional>

namespace tavolin::test {

// The picture of one element drawn in isolation (its full cell, from x 0), or
// a null image for a kind the painter does not know.
using ElementPainter = std::function<QImage(const ElementInfo &)>;

// Typed characters (rendered through the glyph renderer on a scratch
// document, in the element's font and colour) and the return arrow. Other
// kinds give a null image.
QImage defaultElementPicture(const ElementInfo &e);

// A black canvas of the document's size with each element's picture between
// the previous element's PosX and its own, and each paragraph-end arrow at
// PosX..PosX+16. `painter` is asked first; kinds it leaves null go to the
// default. An element nobody can draw is named in *error.
QImage renderFromRecords(const Document &doc, const ElementPainter &painter = {}, QString *error = nullptr);

// Empty when doc.picPrint equals the canvas the records imply; otherwise the
// first difference (pixel position, line, colours).
QString compareWithRecords(const Document &doc, const ElementPainter &painter = {});

} // namespace tavolin::test

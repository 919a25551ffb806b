// A typed character inserted inside the text: its glyph rendered once and the
// rest of the paragraph laid out again.
#pragma once

#include <QImage>

namespace tavolin {

class Document;
class GlyphRenderer;

// Renders the character into the glyph cell in the current font and colour
// and returns the cell at its full width; the cell is left 16 wide and the
// caret where it was.
QImage renderGlyphCell(Document &doc, GlyphRenderer &renderer, int code);

// Inserts the typed character right after the element left of the caret and
// leaves the caret behind it. The caller moves the caret mark.
void MiddleAdd(Document &doc, GlyphRenderer &renderer, int KeyAscii);

} // namespace tavolin

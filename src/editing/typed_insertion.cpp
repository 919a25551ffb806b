// Typed-character insertion inside the text.
#include "editing/typed_insertion.h"

#include "document/document.h"
#include "editing/insertion.h"
#include "render/glyph_renderer.h"

namespace tavolin {

// The caret is saved and put back so rendering leaves it where it was; the copy is taken before
// restoreCellWidth so it keeps the glyph's full width.
QImage renderGlyphCell(Document &doc, GlyphRenderer &renderer, int code)
{
    const int saveX = doc.CurX, saveY = doc.CurY;
    renderer.PicEdit.Cls();
    renderer.SetEditFont();
    renderer.SetEditColor();
    renderer.DrawChar(code);
    const QImage cell = renderer.PicEdit.image.copy();
    renderer.restoreCellWidth();
    doc.CurX = saveX;
    doc.CurY = saveY;
    return cell;
}

// The glyph is rendered once here and travels with its kind into insertInside, which follows the
// last line when scrolling.
void MiddleAdd(Document &doc, GlyphRenderer &renderer, int KeyAscii)
{
    const QImage cell = renderGlyphCell(doc, renderer, KeyAscii);
    insertInside(doc, charKind(KeyAscii, doc.fontIndex, cell), InsertScroll::FollowLastLine);
}

} // namespace tavolin

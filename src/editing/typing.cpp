// Typing a character at the document end, the soft line break, the End key.
#include "editing/editor.h"

#include "document/document.h"
#include "editing/insertion.h"
#include "editing/typed_insertion.h"
#include "platform/raster_ops.h"
#include "render/glyph_renderer.h"

namespace tavolin {

void Editor::KeyPress(int k)
{
    if (focusCanvas)
        focusCanvas();
    // Control characters (also those of Enter and Backspace) are not typed,
    // nor what the signs cannot show as text.
    if (!isTypableByte(k))
        return;
    if (refuseAdding(typingGrowth(k)))
        return;
    doc.MarkEdited();
    // A document ending with a paragraph end takes the character in front of
    // it, never after it on the arrow's line.
    const bool endsWithParaEnd = doc.LastIndex >= 1
        && doc.Elements[doc.LastIndex].Kind.trimmed() == KindParaEnd;
    if (endsWithParaEnd || !doc.atDocumentEnd()) {
        if (MiddleAdd)
            MiddleAdd(k);
        doc.PutCur();
        return;
    }
    appendTypedCharacter(k);
}

int Editor::typingGrowth(int k)
{
    const bool endsWithParaEnd = doc.LastIndex >= 1
        && doc.Elements[doc.LastIndex].Kind.trimmed() == KindParaEnd;
    if (endsWithParaEnd || !doc.atDocumentEnd())
        return insertionGrowth(doc, charKind(k, doc.fontIndex, renderGlyphCell(doc, glyphs, k)));
    return typedCharacterWraps() ? 2 : 1;
}

// Wide cells break earlier; a 16-pixel glyph starting just before 560
// (after elements of other widths) still stays on its line.
bool Editor::typedCharacterWraps() const
{
    return (doc.fontIndex == 5 && doc.CurX > 512) || (doc.fontIndex == 1 && doc.CurX > 528)
        || (doc.fontIndex == 3 && doc.CurX > 528) || doc.CurX >= LineWidth;
}

void Editor::appendTypedCharacter(int k)
{
    doc.MsgText.append(char(k));
    doc.appendSlot();
    if (typedCharacterWraps())
        AutoNewLine(k);
    PictureBox &cell = glyphs.PicEdit;
    cell.Cls();
    const int x = doc.CurX;
    const int y = doc.CurY;
    glyphs.SetEditFont();
    glyphs.SetEditColor();
    glyphs.DrawChar(k);
    BitBlt(doc.picPrint, x, y, cell.width(), cell.height(), cell.image, 0, 0);
    glyphs.restoreCellWidth();
    doc.RecordElement(k, 0);
    doc.PutCur();
}

void Editor::AutoNewLine(int code)
{
    ++doc.LineCount;
    doc.CurY = (doc.LineCount - 1) * LineHeight;
    doc.CurX = 0;
    doc.RecordElement(CodeLineStart, 0);
    doc.MsgText.truncate(doc.LastIndex);
    doc.MsgText.append(char(CodeLineStart));
    doc.MsgText.append(char(code));
    doc.appendSlot();
    if (doc.LineCount > VisibleLines)
        doc.growByLineShowingEnd();
}

void Editor::PutCurEnd()
{
    const int c = doc.caretElement();
    if (c < 0)
        return;
    const int line = doc.Elements[c].LineNo;
    int last = c;
    while (last < doc.LastIndex && doc.Elements[last + 1].LineNo == line)
        ++last;
    doc.CurX = doc.Elements[last].PosX;
    doc.PutCur();
}

} // namespace tavolin

// The insertion frame and the element kinds of the insertion engine.
#include "editing/insertion.h"

#include "editing/relayout.h"
#include "platform/raster_ops.h"

#include <algorithm>

namespace tavolin {

namespace {

// Canvas height and scroll bar after the paragraph changed by `lines` lines.
// oldLastTop is the old top of the paragraph's last line.
void followLineChange(Document &doc, int lines, int oldLastTop, int caretLine, InsertScroll scroll)
{
    if (lines > 0 && doc.LineCount >= VisibleLines) {
        doc.setCanvasHeight(std::max(doc.canvasHeight() + LineHeight, doc.LineCount * LineHeight + 2));
        if (scroll == InsertScroll::Reset) {
            doc.ResetVscroll();
        } else if (scroll == InsertScroll::ShowParagraphEnd
                   || (scroll == InsertScroll::ShowParagraphEndBelowView && caretLine >= VisibleLines)) {
            doc.scroll.maximum = doc.LineCount - VisibleLines;
            doc.setScrollValue(oldLastTop <= (VisibleLines - 2) * LineHeight
                                   ? 0 : oldLastTop / LineHeight - (VisibleLines - 2));
            doc.scroll.canvasTop = -LineHeight * doc.scroll.value;
        } else if (scroll == InsertScroll::ShowParagraphEndBelowView) {
            // Above the tenth line only the canvas grows.
        } else {
            doc.scroll.maximum = std::max(0, doc.LineCount - VisibleLines);
            if (doc.scroll.value > doc.scroll.maximum)
                doc.setScrollValue(doc.scroll.maximum);
            if (oldLastTop > (VisibleLines - 2) * LineHeight)
                doc.setScrollValue(doc.scroll.value + 1);
        }
    } else if (lines != 0) {
        // A paragraph laid out under another rule earlier may lose lines or
        // gain more than one: keep canvas and scroll bar consistent anyway.
        if (doc.canvasHeight() < doc.LineCount * LineHeight + 2)
            doc.setCanvasHeight(doc.LineCount * LineHeight + 2);
        doc.ResetVscroll();
    }
}

} // namespace

namespace {

// Lays out the new element and the rest of its paragraph into the relayout's
// records and strip; the document itself is not changed yet. Returns the
// index the new element will have.
int layoutInsertion(Document &doc, ParagraphRelayout &r, int anchor, const InsertKind &what)
{
    const int paraLast = r.ParaLast;
    if (r.layoutX > what.wrapAfter)
        r.openLine(doc.Elements[paraLast]);
    const QSize size = what.drawSize.isEmpty() ? what.picture.size() : what.drawSize;
    if (size == what.picture.size())
        BitBlt(r.picCopy, r.layoutX, r.stripRow(), size.width(), size.height(), what.picture, 0, 0);
    else
        StretchBlt(r.picCopy, r.layoutX, r.stripRow(), size.width(), size.height(), what.picture, 0, 0,
                   what.picture.width(), what.picture.height());
    r.layoutX += what.width;
    const int newIndex = r.finalIndex(int(doc.NewElements.size()));
    ElementInfo rec;
    rec.Code = codeText(what.code);
    rec.Kind = what.kind;
    rec.PosX = r.layoutX;
    rec.FontIndex = doc.fontIndex;
    rec.ColorIndex = doc.colorIndex;
    rec.FileNo = doc.Elements[anchor].FileNo;
    rec.ParaNo = doc.Elements[anchor].ParaNo;
    r.place(rec);
    r.layoutRun(anchor + 1, paraLast);
    return newIndex;
}

} // namespace

int insertionGrowth(Document &doc, const InsertKind &what)
{
    const int anchor = doc.caretElement();
    if (anchor < 0)
        return 0;
    ParagraphRelayout r(doc, anchor, doc.CurX);
    layoutInsertion(doc, r, anchor, what);
    const int added = int(doc.NewElements.size()) - (r.ParaLast - anchor);
    doc.NewElements.clear();
    return added;
}

bool insertInside(Document &doc, const InsertKind &what, InsertScroll scroll)
{
    const int anchor = doc.caretElement();
    if (anchor < 0)
        return false;
    doc.SaveX = doc.CurX;
    doc.SaveY = doc.CurY;
    ParagraphRelayout r(doc, anchor, doc.CurX);
    const int paraLast = r.ParaLast;
    const int newIndex = layoutInsertion(doc, r, anchor, what);
    const int lines = r.splice(paraLast);
    followLineChange(doc, lines, r.readY, r.CaretLine, scroll);
    r.repaint();

    doc.CurX = doc.Elements[newIndex].PosX;
    doc.CurY = doc.Elements[newIndex].PosY;
    return true;
}

bool appendsAtEnd(const Document &doc)
{
    if (doc.LastIndex >= 1 && doc.Elements[doc.LastIndex].isParaEnd())
        return false;
    return doc.atDocumentEnd();
}

int tagCode(TagList list)
{
    switch (list) {
    case TagList::Method: return CodeMethod;
    case TagList::Speed: return CodeSpeed;
    case TagList::Delay: return CodeDelay;
    }
    return CodeMethod;
}

InsertKind tagKind(TagList list, int index, const QImage &tagPicture)
{
    const int code = tagCode(list);
    return {code, QByteArray(kindPrefixFor(code)) + QByteArray::number(index), TagWidth,
            LineWidth - TagWidth, tagPicture, {}};
}

int glyphWrapAfter(int fontIndex)
{
    switch (fontIndex) {
    case 5: return 512;
    case 1: case 3: return 528;
    default: return LineWidth - 1;
    }
}

InsertKind charKind(int keyAscii, int fontIndex, const QImage &glyph)
{
    return {keyAscii & 0xFF, KindChar, glyph.width(), glyphWrapAfter(fontIndex), glyph, {}};
}

InsertKind fieldKind(int code, int width, const QImage &strip)
{
    return {code, kindPrefixFor(code), width, LineWidth - width, strip, {}};
}

InsertKind extendCharKind(int index, int charWidth, QSize drawSize, const QImage &picture)
{
    // Inside the text the kind is "0" + index; appended at the end it is the
    // prefix RecordElement gives code 23.
    return {CodeExtendChar, QByteArray(KindChar) + QByteArray::number(index), charWidth,
            LineWidth - charWidth, picture, drawSize};
}

void MiddleAddMethod(Document &doc, int index, const QImage &tagPicture)
{
    insertInside(doc, tagKind(TagList::Method, index, tagPicture));
}

void MiddleAddSpeed(Document &doc, int index, const QImage &tagPicture)
{
    insertInside(doc, tagKind(TagList::Speed, index, tagPicture));
}

void MiddleAddDelay(Document &doc, int index, const QImage &tagPicture)
{
    insertInside(doc, tagKind(TagList::Delay, index, tagPicture));
}

void MiddleAddDate(Document &doc, int DateWidth, const QImage &picDate)
{
    insertInside(doc, fieldKind(doc.DateFormat, DateWidth, picDate));
}

void MiddleAddTime(Document &doc, int TimeWidth, const QImage &picTime)
{
    insertInside(doc, fieldKind(doc.TimeFormat, TimeWidth, picTime));
}

const PickedRow &pickedRow(PickedElement element)
{
    static constexpr int BitMapWidth = 224;
    static constexpr int SymbolWidth = 48;
    static constexpr int UserBitMapWidth = 320;
    static const PickedRow rows[] = {
        {CodeCartoon, TagWidth, InsertScroll::ShowParagraphEnd},
        {CodeBeep, TagWidth, InsertScroll::ShowParagraphEndBelowView},
        {CodeBitMap, BitMapWidth, InsertScroll::ShowParagraphEnd},
        {CodeSymbol, SymbolWidth, InsertScroll::ShowParagraphEnd},
        {CodeUserBitMap, UserBitMapWidth, InsertScroll::ShowParagraphEnd},
    };
    return rows[int(element)];
}

InsertKind pickedKind(PickedElement element, int index, const QImage &picture)
{
    const PickedRow &row = pickedRow(element);
    // The picture is copied at the element's width, whatever its own size:
    // a built-in graphic narrower than its box is padded with black.
    QImage cell(row.width, LineHeight, QImage::Format_RGB32);
    cell.fill(Qt::black);
    BitBlt(cell, 0, 0, row.width, LineHeight, picture, 0, 0);
    return {row.code, QByteArray(kindPrefixFor(row.code)) + QByteArray::number(index), row.width,
            LineWidth - row.width, cell, {}};
}

} // namespace tavolin

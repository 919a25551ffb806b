// Backspace at the document end: removes the last element, an empty last
// line, or a paragraph end with what stands before it, and repairs the canvas
// with the eraser and the return arrow instead of re-rendering.
#include "editing/editor.h"

#include "document/document.h"

namespace tavolin {

namespace {

QByteArray kindOf(const Document &doc, int index)
{
    if (index < 0)
        return {};
    return doc.Elements[index].Kind.trimmed();
}

// Slot `slot` becomes the paragraph end `paraEnd`, placed where `model` ends.
void moveParaEnd(Document &doc, int slot, const ElementInfo &paraEnd, const ElementInfo &model)
{
    ElementInfo e;
    e.Code = paraEnd.Code;
    e.LineNo = model.LineNo;
    e.PosX = model.PosX;
    e.PosY = model.PosY;
    e.FontIndex = model.FontIndex;
    e.ColorIndex = model.ColorIndex;
    e.FileNo = model.FileNo;
    e.ParaNo = model.ParaNo;
    e.SeqNo = slot;
    e.Kind = KindParaEnd;
    doc.Elements[slot] = e;
}

void shrinkCanvasByLine(Document &doc)
{
    doc.setCanvasHeight(doc.canvasHeight() - LineHeight);
}

} // namespace

void Editor::BottomBack()
{
    const int n = doc.LastIndex;
    const QByteArray k0 = kindOf(doc, n);
    const QByteArray k1 = kindOf(doc, n - 1);
    const QByteArray k2 = kindOf(doc, n - 2);
    if (k0 != KindParaEnd && k0 != KindLineStart)
        bottomBackElement();
    else if (k0 == KindLineStart)
        bottomBackLine();
    else if (k1 == KindLineStart && k2 == KindParaEnd)
        bottomBackEmptyParagraph();
    else if (k1 == KindLineStart)
        bottomBackSoftWrappedEnd();
    else
        bottomBackBeforeParaEnd();
}

// An ordinary element is the last one: it goes.
void Editor::bottomBackElement()
{
    doc.SaveX = doc.CurX;
    --doc.LastIndex;
    doc.MsgText.truncate(doc.LastIndex + 1);
    doc.Elements.removeLast();
    if (doc.MsgText == QByteArray(1, char(CodeLineStart))) {
        doc.Begin();
        return;
    }
    const ElementInfo &last = doc.Elements[doc.LastIndex];
    doc.CurX = last.PosX;
    DelectLetter();
    doc.CurX = last.PosX;
    doc.CurY = last.PosY;
    doc.PutCur();
    selectListsFrom(doc.LastIndex);
}

// The last line holds only its line start: the line goes.
void Editor::bottomBackLine()
{
    if (!fileLabelStep(true))
        return;
    Delete10Char();
    const ElementInfo &last = doc.Elements[doc.LastIndex];
    if (last.isParaEnd())
        --doc.ParaCount;
    doc.CurX = last.PosX;
    doc.CurY = last.PosY;
    if (doc.LineCount >= VisibleLines)
        shrinkCanvasByLine(doc);
    doc.ResetVscroll();
    doc.PutCur();
}

// The last line holds only a paragraph end after an earlier paragraph end:
// the empty paragraph goes.
void Editor::bottomBackEmptyParagraph()
{
    const int n = doc.LastIndex;
    doc.SaveX = doc.CurX + ReturnWidth;
    doc.MsgText.truncate(n - 1);
    doc.LastIndex = n - 1;
    doc.CurX = 0;
    doc.CurY = doc.Elements[n - 1].PosY;
    doc.Elements.removeLast();
    DelectLetter();
    fileLabelStep(false);
    Delete10Char();
    const ElementInfo &last = doc.Elements[doc.LastIndex];
    if (last.isParaEnd())
        --doc.ParaCount;
    if (doc.LineCount >= VisibleLines)
        shrinkCanvasByLine(doc);
    doc.ResetVscroll();
    doc.CurX = last.PosX;
    doc.CurY = last.PosY;
    doc.PutCur();
}

// The last line holds only a paragraph end and began by a soft wrap: the
// paragraph end moves to the end of the line before, the empty line goes.
void Editor::bottomBackSoftWrappedEnd()
{
    const int n = doc.LastIndex;
    doc.SaveX = doc.CurX + ReturnWidth;
    doc.MsgText.truncate(n - 1);
    doc.LastIndex = n - 1;
    doc.CurX = 0;
    doc.CurY = doc.Elements[n].PosY;
    DelectLetter();
    doc.MsgText.append(char(CodeParaEnd));
    const ElementInfo oldEnd = doc.Elements[n];
    moveParaEnd(doc, n - 1, oldEnd, doc.Elements[n - 2]);
    doc.LastIndex = n;
    Delete10Char();
    const ElementInfo &pe = doc.Elements[doc.LastIndex];
    doc.fontIndex = pe.FontIndex;
    doc.colorIndex = pe.ColorIndex > 15 ? 1 : pe.ColorIndex;
    doc.CurX = pe.PosX;
    doc.CurY = pe.PosY;
    drawReturnMark(doc.CurX, doc.CurY);
    if (doc.LineCount >= VisibleLines) {
        shrinkCanvasByLine(doc);
        doc.ResetVscroll();
    }
    doc.PutCur();
}

// An element stands before the closing paragraph end on the last line: it
// goes and the paragraph end moves left into its place.
void Editor::bottomBackBeforeParaEnd()
{
    const int n = doc.LastIndex;
    doc.SaveX = doc.CurX + ReturnWidth;
    doc.MsgText.truncate(n - 1);
    doc.MsgText.append(char(CodeParaEnd));
    doc.LastIndex = n - 1;
    if (doc.MsgText == QByteArray("\n\r")) {
        doc.Begin();
        return;
    }
    const ElementInfo oldEnd = doc.Elements[n];
    moveParaEnd(doc, n - 1, oldEnd, doc.Elements[n - 2]);
    selectListsFrom(n - 2);
    doc.Elements.removeLast();
    const ElementInfo &pe = doc.Elements[doc.LastIndex];
    doc.CurX = pe.PosX;
    doc.CurY = pe.PosY;
    DelectLetter();
    drawReturnMark(doc.CurX, doc.CurY);
    doc.PutCur();
}

// Removing the first line of the last message file removes that file: its
// label is hidden and the file before becomes the highlighted one. Returns
// false when the guarded step finds no element of the last file.
bool Editor::fileLabelStep(bool guarded)
{
    if (doc.FileCount == 1)
        return true;
    int first = -1;
    for (int i = 0; i <= doc.LastIndex; ++i) {
        if (doc.Elements[i].FileNo == doc.FileCount) {
            first = i;
            break;
        }
    }
    if (first < 0)
        return !guarded;
    if (doc.Elements[first].PosY == doc.CurY) {
        doc.lblFile[doc.FileCount - 1].visible = false;
        doc.lblFile[doc.FileCount - 2].highlighted = true;
        --doc.FileCount;
    }
    return true;
}

void Editor::DelectLetter()
{
    const int w = doc.SaveX - doc.CurX > 0 ? doc.SaveX - doc.CurX : picBlack.width();
    blackOut(doc.CurX, doc.CurY, w, picBlack.height());
}

void Editor::Delete10Char()
{
    --doc.LastIndex;
    --doc.LineCount;
    doc.MsgText.truncate(doc.LastIndex + 1);
    doc.Elements.removeLast();
}

} // namespace tavolin

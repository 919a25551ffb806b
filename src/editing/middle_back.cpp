// Backspace inside the text: soft line starts, paragraph starts and removal
// inside a line, each with its own scrolling.
#include "editing/deletion.h"

#include "document/document.h"
#include "editing/deletion_frame.h"

#include <algorithm>

namespace tavolin {

namespace {

// Rows of the canvas above this top are shown when the view is scrolled one
// line less (the eighth visible line).
constexpr int ScrollBackTop = 8 * LineHeight;

// Caret at x 0 of a line that continues the paragraph above: it only moves
// to the end of the previous line.
void softLineStart(Document &doc, int anchor)
{
    const auto &E = doc.Elements;
    if (!E[anchor + 1].isParaEnd()) {
        const int line = E[anchor].LineNo - 1;
        for (int k = doc.LastIndex; k >= 0; --k) {
            if (E[k].LineNo == line) {
                doc.CurX = E[k].PosX;
                doc.CurY = E[k].PosY;
                break;
            }
        }
    } else {
        doc.CurX = E[anchor - 1].PosX;
        doc.CurY = E[anchor - 1].PosY;
    }
    doc.PutCur();
}

// Caret at the start of a paragraph: the paragraph end before it goes through
// the Delete key, which joins the paragraphs or removes the empty line.
void paragraphStart(Document &doc, int anchor)
{
    const ElementInfo &paraEnd = doc.Elements[anchor - 1];
    doc.CurX = paraEnd.PosX;
    doc.CurY = paraEnd.PosY;
    const bool emptyLineAbove = paraEnd.PosX < ReturnWidth && anchor > 2
        && paraEnd.FileNo == doc.Elements[anchor].FileNo;
    if (emptyLineAbove) {
        if (doc.scroll.value > 0 && doc.CurY > ScrollBackTop)
            doc.setScrollValue(doc.scroll.value - 1);
        else
            doc.setScrollValue(0);
    }
    doc.PutCur();
    MiddleDelete(doc);
}

// Caret inside a line: the element left of it goes; the rest of the paragraph
// closes up behind the element before it.
void insideLine(Document &doc, int anchor)
{
    const int x0 = doc.Elements[anchor - 1].PosX;
    const int y0 = doc.Elements[anchor - 1].PosY;
    const int topBefore = anchor >= 2 ? doc.Elements[anchor - 2].PosY : 0;
    const DeletionResult result = removeAfter(doc, anchor - 1, false);

    // The view steps back a line when a line vanished below the eighth
    // visible one; otherwise it returns to the top.
    if (result.lines < 0) {
        if (doc.scroll.value > 0 && result.lastReadTop > ScrollBackTop)
            doc.setScrollValue(doc.scroll.value - 1);
        else
            doc.setScrollValue(0);
    }
    if (doc.LineCount >= VisibleLines) {
        doc.scroll.maximum = doc.LineCount - VisibleLines;
        if (doc.scroll.value > doc.scroll.maximum) {
            doc.scroll.value = doc.scroll.maximum;
            doc.ResetVscroll();
        }
    } else if (doc.scroll.maximum > 0) {
        doc.ResetVscroll();
    }
    const int newTop = anchor <= doc.LastIndex ? doc.Elements[anchor].PosY : 0;
    if (newTop > VisibleLines * LineHeight) {
        // Far down the canvas fits the document exactly; the height changes
        // here only, after the rows below have been moved.
        const ElementInfo &last = doc.Elements[doc.LastIndex];
        doc.setCanvasHeight(last.PosY + 30);
        doc.LineCount = last.LineNo;
        if (topBefore < newTop && doc.scroll.value > 0)
            doc.setScrollValue(doc.scroll.value - 1);
    } else {
        doc.setScrollValue(0);
    }

    doc.CurX = x0;
    doc.CurY = y0;
    doc.PutCur();
}

} // namespace

void MiddleBack(Document &doc)
{
    doc.NewElements.clear();
    const int anchor = doc.caretElement();
    if (anchor <= 0 || anchor >= doc.LastIndex)
        return;
    doc.SaveX = doc.CurX;
    doc.SaveY = doc.CurY;
    const auto &E = doc.Elements;
    // The first line of any message file after the first: Backspace never
    // joins files, whatever the file before holds.
    if (doc.CurX == 0 && E[anchor - 1].FileNo < E[anchor].FileNo)
        return;
    doc.Cur.visible = true;
    if (doc.CurX != 0)
        insideLine(doc, anchor);
    else if (!E[anchor - 1].isParaEnd())
        softLineStart(doc, anchor);
    else
        paragraphStart(doc, anchor);
}

} // namespace tavolin

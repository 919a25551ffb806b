// Deletion frame on the shared paragraph re-layout, and removal of the last element.
#include "editing/deletion_frame.h"

#include "editing/canvas_strips.h"
#include "editing/relayout.h"

#include <algorithm>

namespace tavolin {

namespace {

int minimumCanvasHeight(const Document &doc) { return doc.LineCount * LineHeight + 2; }

} // namespace

DeletionResult removeAfter(Document &doc, int anchor, bool joinParagraphs)
{
    auto &E = doc.Elements;
    if (joinParagraphs) {
        // The paragraph behind the removed paragraph end takes the anchor's
        // number before anything is measured, so the measures span both.
        const int para = E[anchor].ParaNo;
        for (int k = 0; k <= doc.LastIndex; ++k)
            if (E[k].ParaNo > para)
                E[k].ParaNo -= 1;
        doc.ParaCount -= 1;
    }

    DeletionResult result;
    result.oldLineCount = doc.LineCount;
    ParagraphRelayout r(doc, anchor, E[anchor].PosX);
    // Reading starts at the removed element's right edge, the left edge of
    // the element behind it; the removed element writes no record and no pixels.
    r.readX = E[anchor + 1].PosX;
    r.readY = E[anchor + 1].PosY;
    const int runEnd = std::max(r.ParaLast, anchor + 1);
    r.layoutRun(anchor + 2, runEnd);
    result.lastReadTop = r.readY;

    result.lines = r.splice(runEnd);
    if (doc.canvasHeight() < minimumCanvasHeight(doc))
        doc.setCanvasHeight(minimumCanvasHeight(doc));
    r.repaint();
    doc.CurX = r.SaveX;
    doc.CurY = r.SaveY;
    return result;
}

void followDeleteLines(Document &doc, const DeletionResult &result)
{
    if (result.lines > 0) {
        // Only a paragraph broken earlier under another rule can gain lines.
        doc.ResetVscroll();
        return;
    }
    // One line less for each line lost that leaves ten or more: a document
    // going from 10 lines to 9 keeps its canvas, one going from 11 to 10 loses
    // a line.
    const int shrinks = std::max(0, result.oldLineCount - std::max(doc.LineCount, VisibleLines));
    if (shrinks == 0)
        return;
    doc.setCanvasHeight(std::max(doc.canvasHeight() - shrinks * LineHeight, minimumCanvasHeight(doc)));
    doc.ResetVscroll();
}

void removeLastElement(Document &doc)
{
    doc.LastIndex -= 1;
    doc.Elements.resize(doc.LastIndex + 1);
    doc.MsgText.truncate(doc.LastIndex + 1);
    doc.LineCount = doc.Elements[doc.LastIndex].LineNo;
    blankRect(doc.picPrint, doc.CurX, doc.CurY, doc.picPrint.width() - doc.CurX, LineHeight);
}

} // namespace tavolin

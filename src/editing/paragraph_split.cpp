// Paragraph split inside a line: re-layout of the tail, record splice,
// counters, scrolling, labels and the canvas repaint.
#include "editing/paragraph_split.h"

#include "editing/canvas_strips.h"
#include "platform/raster_ops.h"

#include <algorithm>

namespace tavolin {

namespace {

ElementInfo controlElement(const char *code, const char *kind, int lineNo, int posX, const ElementInfo &like,
                           int paraNo)
{
    ElementInfo r;
    r.Code = code;
    r.Kind = kind;
    r.LineNo = lineNo;
    r.PosX = posX;
    r.PosY = LineHeight * (lineNo - 1);
    r.FontIndex = like.FontIndex;
    r.ColorIndex = like.ColorIndex;
    r.FileNo = like.FileNo;
    r.ParaNo = paraNo;
    return r;
}

// One cell of the tail: where it is on the canvas now and where it goes in
// the strip that holds the re-laid lines.
struct CellMove {
    int srcX, srcY, width, dstX, dstRow;
};


// The tail of the caret's paragraph laid out afresh from x 0 of the next
// line: the new records go to `ne` (a paragraph end, a line start, then the
// tail), the cell moves to `moves`.
struct TailLayout {
    int Z = 0;            // the paragraph's last element (paragraphs are contiguous runs)
    int N = 0;            // the tail's last display line
    QVector<CellMove> moves;
};

TailLayout layoutTail(const Document &doc, int E, QVector<ElementInfo> &ne)
{
    const QVector<ElementInfo> &El = doc.Elements;
    const ElementInfo &caretEl = El[E];
    const int L = caretEl.LineNo;
    const int P = caretEl.ParaNo;
    TailLayout t;
    int &Z = t.Z;
    Z = E;
    while (Z < doc.LastIndex && El[Z + 1].ParaNo == P)
        ++Z;

    ne.append(controlElement("13", KindParaEnd, L, caretEl.PosX, caretEl, P));
    ne.append(controlElement("10", KindLineStart, L + 1, 0, caretEl, P + 1));

    // Lay out the tail from x 0 of the next line. A paragraph end is tested
    // against 560 like any 16-pixel element, and an element that ends exactly
    // at 560 ends its line when more of the paragraph follows.
    int X = 0, &N = t.N;
    N = L + 1;
    int srcX = doc.CurX, srcY = doc.CurY;
    auto breakLine = [&](const ElementInfo &cause) {
        ne.append(controlElement("10", KindLineStart, N + 1, 0, cause, cause.ParaNo + 1));
        ++N;
        X = 0;
    };
    for (int k = E + 1; k <= Z; ++k) {
        const ElementInfo &el = El[k];
        if (el.isLineStart()) {
            srcX = 0;
            srcY = el.PosY;
            continue;
        }
        const int W = el.isParaEnd() ? ReturnWidth : el.PosX - El[k - 1].PosX;
        if (X + W > LineWidth && X > 0)
            breakLine(el);
        t.moves.append({srcX, srcY, W, X, LineHeight * (N - L - 1)});
        srcX = el.PosX;
        srcY = el.PosY;
        X += W;
        ElementInfo r = el;
        r.LineNo = N;
        r.PosX = el.isParaEnd() ? X - ReturnWidth : X;
        r.PosY = LineHeight * (N - 1);
        r.ParaNo = el.ParaNo + 1;
        ne.append(r);
        if (X == LineWidth && k < Z)
            breakLine(el);
    }
    return t;
}

} // namespace

int middleReturnGrowth(const Document &doc)
{
    const int E = doc.caretElement();
    if (E < 0)
        return 0;
    QVector<ElementInfo> ne;
    const TailLayout t = layoutTail(doc, E, ne);
    return int(ne.size()) - (t.Z - E);
}

void MiddleReturn(Document &doc, const QImage &returnMark)
{
    const QVector<ElementInfo> &El = doc.Elements;
    doc.NewElements.clear();
    const int E = doc.caretElement();
    if (E < 0)
        return;  // the caret is always on an element boundary; nothing to split otherwise
    doc.SaveX = doc.CurX;
    doc.SaveY = doc.CurY;
    const ElementInfo caretEl = El[E];
    const int L = caretEl.LineNo;
    QVector<ElementInfo> &ne = doc.NewElements;
    TailLayout t = layoutTail(doc, E, ne);
    const int Z = t.Z;
    const int N = t.N;
    const QVector<CellMove> &moves = t.moves;
    const int oldLastLine = El[Z].LineNo;            // L + T - 1
    const int K = El[doc.LastIndex].LineNo - oldLastLine;  // lines after the paragraph
    const int Y1 = Z < doc.LastIndex ? El[Z + 1].PosY : 0;

    const int S = int(ne.size());
    const int G = S - (Z - E);           // records gained
    const int delta = N - oldLastLine;   // display lines gained (may be negative)

    // Splice: records before the split, the new tail, then the later
    // paragraphs one paragraph number and delta lines further on.
    QVector<ElementInfo> out;
    out.reserve(doc.LastIndex + 1 + G);
    out.append(El.mid(0, E + 1));
    out.append(ne);
    for (int i = Z + 1; i <= doc.LastIndex; ++i) {
        ElementInfo r = El[i];
        r.LineNo += delta;
        r.PosY += LineHeight * delta;
        r.ParaNo += 1;
        out.append(r);
    }
    for (int i = E + 1; i < out.size(); ++i)
        out[i].SeqNo = i;
    for (int j = 0; j < S; ++j)
        ne[j].SeqNo = E + 1 + j;
    doc.Elements = out;
    doc.LastIndex += G;
    rebuildMsgText(doc);

    const int oldLineCount = doc.LineCount;
    doc.LineCount = doc.Elements[doc.LastIndex].LineNo;
    doc.ParaCount += 1;

    // Canvas height and view: one line more from the tenth line on per line
    // gained; the paragraph's last line becomes the last line of the view.
    if (delta > 0) {
        int grow = 0;
        for (int n = oldLineCount + 1; n <= doc.LineCount; ++n)
            if (n >= VisibleLines)
                grow += LineHeight;
        if (grow > 0) {
            doc.setCanvasHeight(doc.canvasHeight() + grow);
            doc.scroll.maximum = std::max(0, doc.LineCount - VisibleLines);
            if (N >= VisibleLines)
                doc.setScrollValue(N - VisibleLines);
            doc.ResetVscroll();
        }
    } else if (delta < 0) {
        doc.ResetVscroll();
    }
    doc.setCanvasHeight(std::max(doc.canvasHeight(), doc.LineCount * LineHeight + 2));

    // Labels of the later message files follow their first lines.
    for (int n = caretEl.FileNo + 1; n <= doc.FileCount; ++n)
        doc.lblFile[labelOfFile(n)].top += LineHeight * delta;

    // Canvas: the tail's cells go through a strip, the later lines through
    // another; both strips span the full width (an arrow may stand at 560).
    QImage &canvas = doc.picPrint;
    const int rows = N - L;
    QImage picCopy = blackStrip(canvas.width(), LineHeight * rows);
    for (const CellMove &m : moves)
        BitBlt(picCopy, m.dstX, m.dstRow, m.width, LineHeight, canvas, m.srcX, m.srcY);
    blankRect(canvas, doc.SaveX, doc.SaveY, canvas.width() - doc.SaveX, LineHeight);
    QImage picTemp;
    if (K > 0)
        picTemp = cutStrip(canvas, 0, Y1, canvas.width(), LineHeight * K);
    blankBelow(canvas, doc.SaveY + LineHeight);
    BitBlt(canvas, 0, doc.SaveY + LineHeight, picCopy.width(), LineHeight * rows, picCopy, 0, 0);
    if (K > 0)
        BitBlt(canvas, 0, Y1 + LineHeight * delta, picTemp.width(), picTemp.height(), picTemp, 0, 0);
    drawReturnMark(canvas, returnMark, doc.SaveX, doc.SaveY);

    doc.CurX = 0;
    doc.CurY = doc.SaveY + LineHeight;
    doc.PutCur();
}

} // namespace tavolin

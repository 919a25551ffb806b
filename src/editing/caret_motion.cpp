// Caret placement by mouse and arrow keys: boundaries, target x, file labels
// and the scrolling rule of each key.
#include "editing/caret_motion.h"

#include "document/document.h"
#include "editing/editor.h"

#include <climits>
#include <cmath>
#include <vector>

// Rows are counted from 0; the caret rows from which the arrow keys scroll
// down are measured against the top of row 8.
static_assert(tavolin::VisibleLines == 10);

namespace tavolin {

namespace {

// Lowest and highest index of the elements on the row whose top is y; -1
// when the row holds no element.
int rowLineStart(const Document &doc, int y)
{
    for (int i = 0; i <= doc.LastIndex; ++i)
        if (doc.Elements[i].PosY == y)
            return i;
    return -1;
}

int rowLast(const Document &doc, int y)
{
    for (int i = doc.LastIndex; i >= 0; --i)
        if (doc.Elements[i].PosY == y)
            return i;
    return -1;
}

void loadListsFrom(Document &doc, int i)
{
    doc.fontIndex = doc.Elements[i].FontIndex;
    doc.colorIndex = doc.Elements[i].ColorIndex;
}

void caretTo(Document &doc, int i)
{
    doc.CurX = doc.Elements[i].PosX;
    doc.CurY = doc.Elements[i].PosY;
}

// Restyles one label, but only a label of an existing message file: the
// labels past FileCount keep the highlighted style they were hidden in, so
// a label shown later for a new file comes up highlighted.
void styleLabel(Document &doc, int k, bool highlighted)
{
    if (k >= 0 && k < doc.FileCount && k < LabelCount)
        doc.lblFile[k].highlighted = highlighted;
}

// PosY of the last row of every message file (index = FileNo); INT_MIN for a
// file that has no element.
std::vector<int> lastRowOfFiles(const Document &doc)
{
    std::vector<int> rowY(size_t(doc.FileCount) + 1, INT_MIN);
    for (int i = 0; i <= doc.LastIndex; ++i) {
        const ElementInfo &e = doc.Elements[i];
        if (e.FileNo >= 1 && e.FileNo <= doc.FileCount)
            rowY[size_t(e.FileNo)] = e.PosY;
    }
    return rowY;
}

// The message file j whose last row lies just above the caret, when the
// caret stands at x 0 (the start of file j + 1); 0 when there is none.
int fileEndingAboveCaret(const Document &doc)
{
    if (doc.CurX != 0)
        return 0;
    const std::vector<int> rowY = lastRowOfFiles(doc);
    for (int j = 1; j <= doc.FileCount; ++j)
        if (rowY[size_t(j)] != INT_MIN && doc.CurY == rowY[size_t(j)] + LineHeight)
            return j;
    return 0;
}

bool isParagraphEnd(const ElementInfo &e)
{
    return e.isParaEnd() && e.Kind.trimmed() == KindParaEnd;
}

// The new x of Up and Down on the target row whose top is targetY: the end of
// its text when the caret is further right (lists kept), else the first
// boundary at or right of the caret, with the lists taken from the line start
// of the row being left.
void moveToRow(Document &doc, int targetY, int leftLineStart)
{
    const int first = rowLineStart(doc, targetY);
    const int t = rowLast(doc, targetY);
    if (first < 0 || t < 0)
        return;
    if (doc.CurX > doc.Elements[t].PosX) {
        caretTo(doc, t);
        return;
    }
    for (int e = first; e <= t; ++e) {
        if (doc.Elements[e].PosX >= doc.CurX) {
            doc.CurX = doc.Elements[e].PosX;
            break;
        }
    }
    doc.CurY = targetY;
    if (leftLineStart >= 0)
        loadListsFrom(doc, leftLineStart);
}

} // namespace

void placeCaretByMouse(Document &doc, int button, double x, double y)
{
    if (button == RightButton)
        return;
    // Whole pixels first, then whole rows (half-way pixels round to even).
    const int row = static_cast<int>(std::nearbyint(y)) / LineHeight;
    const int rowY = LineHeight * row;

    const ElementInfo &last = doc.Elements[doc.LastIndex];
    if (row + 1 > last.LineNo) {
        // Below the last line: the document end; the labels stay as they are.
        caretTo(doc, doc.LastIndex);
        loadListsFrom(doc, doc.LastIndex);
        doc.PutCur();
        return;
    }

    // Provisional caret: the end of the clicked row.
    for (int i = doc.LastIndex; i >= 1; --i) {
        if (doc.Elements[i].LineNo == row + 1) {
            doc.CurX = doc.Elements[i].PosX;
            doc.CurY = rowY;
            loadListsFrom(doc, i);
            break;
        }
    }

    // The nearest boundary inside the first span on the row that holds x. A
    // click exactly midway goes left, except in the document's last span,
    // where it goes to the end so the caret lands where typing appends.
    for (int i = 0; i < doc.LastIndex; ++i) {
        const ElementInfo &a = doc.Elements[i];
        const ElementInfo &b = doc.Elements[i + 1];
        if (a.PosY != rowY || b.PosY != rowY || x < a.PosX || x > b.PosX)
            continue;
        const double dLeft = x - a.PosX;
        const double dRight = b.PosX - x;
        int chosen = i;
        if (dRight < dLeft || (dRight == dLeft && i + 1 == doc.LastIndex))
            chosen = i + 1;
        doc.CurX = doc.Elements[chosen].PosX;
        doc.CurY = rowY;
        loadListsFrom(doc, chosen);
        break;
    }

    doc.PutCur();

    // The label of the file that now holds the caret.
    for (int i = doc.LastIndex; i >= 0; --i) {
        const ElementInfo &e = doc.Elements[i];
        if (e.PosX == doc.CurX && e.PosY == doc.CurY) {
            doc.highlightOnly(e.FileNo - 1);
            break;
        }
    }
}

void canvasMouseDown(Editor &editor, int button, double x, double y)
{
    if (editor.focusCanvas)
        editor.focusCanvas();
    placeCaretByMouse(editor.doc, button, x, y);
}

void MoveLeft(Document &doc)
{
    const int i = doc.caretElement();
    if (i < 0)
        return;

    // Leaving the start of file j + 1 for the end of file j.
    if (const int j = fileEndingAboveCaret(doc)) {
        styleLabel(doc, j - 1, true);
        styleLabel(doc, j, false);
    }

    // From a row start the row being left becomes the bottom row of the view.
    const ElementInfo &e = doc.Elements[i];
    if (e.PosX == 0)
        doc.setScrollValue(e.LineNo >= VisibleLines ? e.LineNo - VisibleLines : 0);

    if (i >= 2) {
        caretTo(doc, i - 1);
        loadListsFrom(doc, i - 1);
    } else {
        doc.CurX = 0;
        doc.CurY = 0;
    }
    doc.PutCur();
}

void MoveRight(Document &doc)
{
    int i = doc.caretElement();
    if (i < 0 || i == doc.LastIndex)
        return;
    // The return arrow is no caret stop of its own.
    if (isParagraphEnd(doc.Elements[i + 1])) {
        ++i;
        if (i == doc.LastIndex)
            return;
    }
    caretTo(doc, i + 1);

    // Entering the start of file k + 1 from the end of file k.
    if (const int k = fileEndingAboveCaret(doc)) {
        styleLabel(doc, k, true);
        styleLabel(doc, k - 1, false);
    }

    loadListsFrom(doc, i + 1);

    // Below the ninth row the caret row becomes the bottom row of the view.
    if (doc.scroll.value < doc.scroll.maximum && doc.CurY > (VisibleLines - 2) * LineHeight) {
        doc.setScrollValue(doc.CurY / LineHeight - (VisibleLines - 1));
        doc.ResetVscroll();
    }
    doc.PutCur();
}

void MoveUp(Document &doc)
{
    if (doc.CurY == 0)
        return;
    const int leftLineStart = rowLineStart(doc, doc.CurY);
    const int targetY = doc.CurY - LineHeight;
    const int t = rowLast(doc, targetY);
    if (t >= 0) {
        const int f = doc.Elements[t].FileNo;
        styleLabel(doc, f - 1, true);
        styleLabel(doc, f, false);
    }
    if (doc.scroll.value > 0)
        doc.setScrollValue(doc.scroll.value - 1);
    moveToRow(doc, targetY, leftLineStart);
    doc.PutCur();
}

void MoveDown(Document &doc)
{
    if (doc.CurY == doc.Elements[doc.LastIndex].PosY)
        return;
    const int leftLineStart = rowLineStart(doc, doc.CurY);
    const int targetY = doc.CurY + LineHeight;
    const int t = rowLast(doc, targetY);
    if (t >= 0)
        doc.highlightOnly(doc.Elements[t].FileNo - 1);
    if (doc.scroll.value < doc.scroll.maximum && doc.CurY >= (VisibleLines - 2) * LineHeight)
        doc.setScrollValue(doc.scroll.value + 1);
    moveToRow(doc, targetY, leftLineStart);
    doc.PutCur();
}

void connectCaretMotion(Editor &editor)
{
    Document &doc = editor.doc;
    editor.MoveLeft = [&doc] { MoveLeft(doc); };
    editor.MoveRight = [&doc] { MoveRight(doc); };
    editor.MoveUp = [&doc] { MoveUp(doc); };
    editor.MoveDown = [&doc] { MoveDown(doc); };
}

} // namespace tavolin

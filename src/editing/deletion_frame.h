// The deletion frame: one element removed behind an anchor and the rest of its
// paragraph laid out again on the shared re-layout core, plus the removal of
// the document's last element.
#pragma once

#include "document/document.h"

namespace tavolin {

struct DeletionResult {
    int lines = 0;         // signed change of the document's line count
    int oldLineCount = 0;  // LineCount before the removal
    int lastReadTop = 0;   // old top of the line of the last element laid out again
};

// Removes Elements[anchor + 1], lays the rest of the anchor's paragraph out
// again from the anchor's right edge, and brings records, MsgText, LineCount,
// the labels of later files and the canvas pixels up to date. With
// joinParagraphs the removed element is a paragraph end and the following
// paragraph of the same file joins the anchor's: every later paragraph number
// drops by one, ParaCount too. When the paragraph gained lines the canvas is
// made high enough first; it is never made lower here, so the caller's rule
// shrinks it only after the rows below have been moved.
DeletionResult removeAfter(Document &doc, int anchor, bool joinParagraphs);

// The Delete key's canvas and scroll rule after removeAfter: the canvas loses
// a line for each line lost while ten or more remain, and the scroll bar
// follows; a gain keeps it consistent.
void followDeleteLines(Document &doc, const DeletionResult &result);

// Removes the document's last element and blanks its cell from the caret to
// the right edge of the canvas (the widest element is wider than any fixed
// eraser would be safe for).
void removeLastElement(Document &doc);

} // namespace tavolin

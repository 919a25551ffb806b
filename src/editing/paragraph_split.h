// Enter inside a display line: the paragraph ends at the caret and its tail
// becomes a paragraph of its own, laid out afresh from the next line.
#pragma once

#include "document/document.h"

#include <QImage>

namespace tavolin {

// The hard return for a caret inside the text that stands neither at x 0 nor
// at x 560. The tail's pictures are moved cell by cell, never re-rendered;
// later paragraphs and file labels move by however many lines the tail gained
// or lost. Leaves the caret at x 0 of the tail's first line.
void MiddleReturn(Document &doc, const QImage &returnMark);

// The number of elements MiddleReturn would add at the caret (the paragraph
// end, the line start and the line starts the tail gains or loses).
int middleReturnGrowth(const Document &doc);

} // namespace tavolin

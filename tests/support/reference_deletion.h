// Reference model of the deletions inside the text: the records a removal
// must give, computed from item widths alone.
#pragma once

#include "document/document.h"

#include <QVector>

namespace tavolin::test {

// Records after element `removed` (not the first) goes and the rest of its
// paragraph is laid out again from the right edge of the element before it:
// an element wider than the rest of the line opens a new line, a paragraph
// end never does, old soft breaks vanish. A removed paragraph end joins the
// following paragraph to the one it closed; later paragraph numbers drop by one.
QVector<ElementInfo> referenceRemove(const Document &doc, int removed);

// Records after message file `fileNo` went: its elements removed, later files
// and their paragraphs numbered down.
QVector<ElementInfo> referenceRemoveFile(const Document &doc, int fileNo);

// Records after the last element went.
QVector<ElementInfo> referenceRemoveLast(const Document &doc);

} // namespace tavolin::test

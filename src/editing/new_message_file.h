// Ctrl+Enter: a new message file at the end of the document or right after
// the caret's message file.
#pragma once

#include "document/document.h"

#include <QImage>

namespace tavolin {

class Beeper;

// With the caret in the last message file: closes the document with a
// paragraph end and appends a new file of one line start on a line of its
// own. Does nothing in a document of nothing but the first line start.
void CtrlBottomReturn(Document &doc, const QImage &returnMark, Beeper &beeper);

// With the caret in an earlier file (i is the caret element): inserts an
// empty file (a line start and a paragraph end) after the caret's file, moves
// the following files one line down and selects the new file.
void CtrlMidReturn(Document &doc, int i, const QImage &returnMark);

} // namespace tavolin

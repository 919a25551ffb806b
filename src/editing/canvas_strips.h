// Small canvas helpers shared by the line-moving editing operations: work
// strips cut out of the canvas, blanking, and the message text rebuilt from
// the records.
#pragma once

#include "document/document.h"

#include <QImage>

namespace tavolin {

// A black work picture of w x h pixels (the hidden strips of the editor).
QImage blackStrip(int w, int h);
// Copies a rectangle of the canvas into a new work strip of the same size.
QImage cutStrip(const QImage &canvas, int x, int y, int w, int h);
// Blacks out a rectangle of the canvas.
void blankRect(QImage &canvas, int x, int y, int w, int h);
// Blacks out whole display lines from y down to the canvas bottom, across the
// full canvas width so an arrow standing at 560..576 goes too.
void blankBelow(QImage &canvas, int y);
// Draws the 16 x 28 paragraph-end arrow at (x, y).
void drawReturnMark(QImage &canvas, const QImage &returnMark, int x, int y);

// The message text implied by the records: one byte per element, the typed
// character for a typed element, the control code for the others.
QByteArray msgTextFromRecords(const QVector<ElementInfo> &elements, int lastIndex);
void rebuildMsgText(Document &doc);

// Label index k belongs to message file k + 1.
inline int labelOfFile(int fileNo) { return fileNo - 1; }

} // namespace tavolin

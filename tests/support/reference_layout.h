// Reference layout model: the document as a run of items with widths, laid
// out from scratch, to check the re-layout of a paragraph against.
#pragma once

#include "document/document.h"

#include <QVector>
#include <functional>

namespace tavolin::test {

// One element without its position: the record's identity fields (Code,
// Kind, FontIndex, ColorIndex, FileNo, ParaNo) and its width (0 for a line
// start, 16 for a paragraph end).
struct LayoutItem {
    ElementInfo rec;
    int width = 0;
};

LayoutItem lineStartItem(int fileNo, int paraNo, int font = 2, int colour = 1);
LayoutItem paraEndItem(int fileNo, int paraNo, int font = 2, int colour = 1);
// A typed character, a tag or a field: any code, kind and width.
LayoutItem elementItem(int code, const QByteArray &kind, int width, int fileNo, int paraNo, int font = 2,
                       int colour = 1);

// The document's elements as items, widths taken from the records.
QVector<LayoutItem> itemsOf(const Document &doc);
// Positions the items: a line start opens the next line at x 0, every other
// item ends its width further right, a paragraph end stands at its left edge.
QVector<ElementInfo> numbered(const QVector<LayoutItem> &items);

// Makes a whole document from items (records, MsgText, counters, labels of
// every file shown at their first line, canvas high enough), then paints
// every element's cell on the canvas with paint(). The items must start with
// the line start of line 1 in file 1, paragraph 1.
using CellPainter = std::function<void(QImage &canvas, const ElementInfo &e, int left)>;
void loadItems(Document &doc, const QVector<LayoutItem> &items, const CellPainter &paint);

// What an insertion inside the text must give: the whole document's records
// and the index of the new element. The paragraph tail behind the caret is
// laid out again from the caret: an item wider than the rest of the line
// opens a new line (the new item when its left edge is past wrapAfter), a
// paragraph end never does.
struct ReferenceResult {
    QVector<ElementInfo> elements;
    int newIndex = -1;
};
ReferenceResult referenceInsert(const Document &doc, int caretX, int caretY, const LayoutItem &item,
                                int wrapAfter);

// Empty when no element but a paragraph end ends past 560 while it could
// have started a line of its own (a 16-pixel glyph typed at the end may: the
// typing rule lets one that starts before 560 stay); otherwise a description
// of the first one.
QString checkNoOverfullLine(const Document &doc);

// Compares two record arrays field by field; empty when equal.
QString compareRecords(const QVector<ElementInfo> &actual, const QVector<ElementInfo> &expected);

} // namespace tavolin::test

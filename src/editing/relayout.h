// The re-layout of a paragraph tail: the layout rule, the record splice that
// follows it, and the repaint of the canvas by block moves.
#pragma once

#include "document/document.h"

#include <QImage>

namespace tavolin {

// Widths of the work strips. The copy strip holds a display line with a
// paragraph-end arrow at 560..576; whatever saves or blanks whole display
// lines covers the whole canvas, so nothing right of 560 is left behind.
inline constexpr int CopyStripWidth = 600;

// The Code text of an element code: two decimal digits for a control code,
// else the typed byte followed by a blank.
QByteArray codeText(int code);

// One re-layout of the tail of a paragraph. The caller measures the anchor's
// paragraph (the constructor), places what goes in front of the old elements
// (a new element, or nothing when deleting), lays out the old elements with
// layoutRun(), and commits. Everything left of the anchor's right edge on its
// line stays as it is, in the records and on the canvas.
class ParagraphRelayout {
public:
    // anchor: index of the element left of the caret. Measures the paragraph on
    // the document as it stands; the layout starts at layoutX on the anchor's
    // line, the strip is TailLines x 28 high.
    ParagraphRelayout(Document &doc, int anchor, int layoutX);

    // Working values, measured on the old document.
    int Anchor = 0;
    int CaretLine = 0;
    int NextParaTop = 0;       // 0 when the anchor's paragraph is the last
    int PrevParaLastLine = 0;  // 0 when the paragraph is the first
    int ParaLast = 0;
    int TailLines = 0;
    int AfterLines = 0;
    int SaveX = 0, SaveY = 0;  // the anchor's right edge and line top

    // Layout state.
    int layoutX = 0;
    int layoutLine = 0;
    int stripRow() const { return (layoutLine - CaretLine) * LineHeight; }
    // Read position: top-left corner of the next old element on the canvas.
    int readX = 0, readY = 0;

    QImage picCopy;  // the copy strip: row r x 28 is line CaretLine + r

    // Begins a new line: a line start taking font, colour, file and paragraph
    // from `from`.
    void openLine(const ElementInfo &from);
    // Appends a record on the layout line at its final index and returns it
    // (PosX, Code, Kind and the rest are the caller's).
    ElementInfo &place(const ElementInfo &record);
    // Lays out the old elements first..last by the layout rule: old line
    // starts are dropped, an element ending past 560 opens a new line, a
    // paragraph end never does; pixels move from the read position into the
    // strip.
    void layoutRun(int first, int last);

    // Writes the result back: replaces the old records Anchor + 1 .. runEnd by
    // the new ones, shifts every later record by the signed change of lines,
    // rebuilds MsgText, sets LineCount from the last record and moves the
    // labels of later files. Returns the lines the paragraph gained (negative
    // when it lost some).
    int splice(int runEnd);
    // Repaints the canvas: saves the following paragraphs, blanks from the
    // anchor on, pastes the strip and the following paragraphs at their new
    // place. The canvas must already be high enough for the new lines.
    void repaint();

    // Index the record placed as number n (0-based) will have.
    int finalIndex(int n) const { return Anchor + 1 + n; }

private:
    Document &doc_;
    int newParaTop() const;
};

} // namespace tavolin

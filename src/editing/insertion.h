// Inserting one element at the caret inside the text: the element kinds as
// table rows and the insertion frame that lays out the rest of the paragraph.
#pragma once

#include "document/document.h"

#include <QImage>
#include <QSize>

namespace tavolin {

// What an insertion puts into the text. Every inserting operation differs
// from the others only in this row.
struct InsertKind {
    int code = 0;          // element code (a typed character's byte for characters)
    QByteArray kind;       // the Kind text ("1" + list index, "3", "0" ...)
    int width = 0;         // advance in pixels: right edge = left edge + width
    int wrapAfter = 0;     // the element opens a new line when its left edge is greater
    QImage picture;        // drawn with its top-left corner at the element's left edge
    QSize drawSize;        // empty: the picture's own size; otherwise stretched to it
};

// How the view follows when the paragraph gained a line and the document has
// ten lines or more (the canvas grows by one line in every case).
enum class InsertScroll {
    Reset,           // the scroll bar is brought into line with LineCount only
    FollowLastLine,  // the view moves down one line when the paragraph ended on line 10 or later
    // The view ends with the paragraph's new last line as its tenth line (the
    // top when the paragraph ended on line 9 or above).
    ShowParagraphEnd,
    // As ShowParagraphEnd when the caret's line is line 10 or later; above it
    // the canvas only grows and the scroll bar stays as it was.
    ShowParagraphEndBelowView,
};

// The insertion frame: puts the element right after the element left of the
// caret, lays out the rest of its paragraph again, shifts everything behind
// it, repairs the canvas and leaves the caret right after the new element.
// Returns false, changing nothing, when no element stands at the caret.
bool insertInside(Document &doc, const InsertKind &what, InsertScroll scroll = InsertScroll::Reset);

// The number of elements insertInside would add for `what` at the caret: the
// element and the line starts its paragraph gains (or, negative, loses).
// Lays the paragraph out on the side; the document is not changed.
int insertionGrowth(Document &doc, const InsertKind &what);

// The caret-at-end decision shared by every element that can be appended: the
// caret stands behind the last element and the document does not end with a
// paragraph end (a paragraph end at the end takes new elements in front of it).
bool appendsAtEnd(const Document &doc);

// --- the table rows of this engine ---

// Mode, speed and pause tags chosen in the toolbar lists.
enum class TagList { Method, Speed, Delay };
int tagCode(TagList list);
InsertKind tagKind(TagList list, int index, const QImage &tagPicture);

// Where a glyph of this font no longer fits: its left edge is greater.
int glyphWrapAfter(int fontIndex);
// A typed character whose glyph was rendered into `glyph` (its width is the cell's).
InsertKind charKind(int keyAscii, int fontIndex, const QImage &glyph);

// A date or time field rendered into its strip, `width` pixels of it used.
InsertKind fieldKind(int code, int width, const QImage &strip);

// An extended character (index 0..65): the letter picture stretched to
// drawSize, advancing charWidth. Its kind is the one inside the text ("0" +
// index); appended at the end it is recorded as code 23 gives ("5" + index).
InsertKind extendCharKind(int index, int charWidth, QSize drawSize, const QImage &picture);

// Inside-the-text insertions of tags and fields (the callers have rendered
// or chosen the picture).
void MiddleAddMethod(Document &doc, int index, const QImage &tagPicture);
void MiddleAddSpeed(Document &doc, int index, const QImage &tagPicture);
void MiddleAddDelay(Document &doc, int index, const QImage &tagPicture);
void MiddleAddDate(Document &doc, int DateWidth, const QImage &picDate);
void MiddleAddTime(Document &doc, int TimeWidth, const QImage &picTime);

// --- the rows of the picker dialogs ---

// The elements the picture and list pickers insert. Each picks an index into
// its own set (animations 0..7, beeps 0..2, built-in graphics 0..7, symbols
// 0..29) and brings the picture to draw.
// A user graphic's index is its position 1..8 in the working graphic set.
enum class PickedElement { Cartoon, Beep, BitMap, Symbol, UserBitMap };

struct PickedRow {
    int code;
    int width;           // wraps when the left edge is greater than 560 - width
    InsertScroll scroll; // how the view follows a line gained inside the text
};
const PickedRow &pickedRow(PickedElement element);
InsertKind pickedKind(PickedElement element, int index, const QImage &picture);

// How the view follows an extended character inserted inside the text.
inline constexpr InsertScroll ExtendCharScroll = InsertScroll::ShowParagraphEnd;

} // namespace tavolin

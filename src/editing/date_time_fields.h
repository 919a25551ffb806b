// Date and time fields: their texts from one clock reading, their strip
// pictures drawn by the glyph renderer, and their insertion at the caret.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>

namespace tavolin {

class Document;
class GlyphRenderer;

inline constexpr int DateStripWidth = 592;  // picDate
inline constexpr int TimeStripWidth = 633;  // picTime

// The regional date and time separators the field texts use.
struct FieldSeparators {
    char date = '/';
    char time = ':';
};
// The separators of the system's regional settings; "/" and ":" where they
// cannot be told or have no single-byte form.
FieldSeparators systemFieldSeparators();

// "MON " .. "SUN " for the weekday of the date.
QByteArray weekdayPrefix(const QDate &date);
// The text of a date field of the given code (15, 26, 27).
QByteArray dateFieldText(const QDateTime &now, int DateFormat, FieldSeparators separators);
// The text of a time field of the given code (14, 24, 25), weekday first.
QByteArray timeFieldText(const QDateTime &now, int TimeFormat, FieldSeparators separators);
// The characters drawn for a date text: the slash format shows "/" where the
// text has "-".
QByteArray drawnDateText(const QByteArray &text, int DateFormat);

// Draws the text character by character into the strip from its left edge,
// each in a cell of the current font's width, and returns the field width.
// Uses and restores the document's caret (the renderer advances CurX).
int renderFieldStrip(Document &doc, GlyphRenderer &renderer, const QByteArray &text, QImage &strip);

} // namespace tavolin

// Date and time field texts and their strip pictures.
#include "editing/date_time_fields.h"

#include "document/document.h"
#include "document/element_info.h"
#include "platform/raster_ops.h"
#include "render/glyph_renderer.h"

#include <QLocale>

namespace tavolin {

namespace {

// The first character between the number fields of a Qt date or time
// pattern, when it is a plain single-byte character.
char patternSeparator(const QString &pattern, char fallback)
{
    // Text inside single quotes is literal and is skipped, as are pattern letters, so "dd.MM.yyyy"
    // yields '.' and "M/d/yy" yields '/'.
    bool inQuote = false;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('\''))
            inQuote = !inQuote;
        if (inQuote || c.isLetter() || c == QLatin1Char('\''))
            continue;
        // Only printable ASCII other than space counts, and the first non-letter decides: a space
        // or non-ASCII separator returns the fallback instead of looking further.
        if (c.unicode() > 0x20 && c.unicode() < 0x7F)
            return char(c.unicode());
        return fallback;
    }
    return fallback;
}

// Pads to at least two digits: 7 gives "07", while 12 and 123 stay as they are.
QByteArray twoDigits(int n) { return QByteArray::number(n).rightJustified(2, '0'); }

} // namespace

FieldSeparators systemFieldSeparators()
{
    const QLocale locale = QLocale::system();
    FieldSeparators s;
    s.date = patternSeparator(locale.dateFormat(QLocale::ShortFormat), '/');
    s.time = patternSeparator(locale.timeFormat(QLocale::ShortFormat), ':');
    return s;
}

QByteArray weekdayPrefix(const QDate &date)
{
    static const char *const names[] = {"MON ", "TUE ", "WED ", "THU ", "FRI ", "SAT ", "SUN "};
    const int day = date.dayOfWeek();
    // dayOfWeek gives 1 for Monday through 7 for Sunday; an invalid date gives 0, which falls back
    // to "MON ".
    return names[(day >= 1 && day <= 7) ? day - 1 : 0];
}

QByteArray dateFieldText(const QDateTime &now, int DateFormat, FieldSeparators separators)
{
    const QDate d = now.date();
    const QByteArray mm = twoDigits(d.month());
    const QByteArray dd = twoDigits(d.day());
    // The year is padded to four digits, so 987 becomes "0987".
    const QByteArray yyyy = QByteArray::number(d.year()).rightJustified(4, '0');
    switch (DateFormat) {
    // Only the default case uses the regional separator; the YMD and dash codes always use '-'.
    case CodeDateYMD: return yyyy + '-' + mm + '-' + dd;
    case CodeDateDash: return mm + '-' + dd + '-' + yyyy;
    default: return mm + separators.date + dd + separators.date + yyyy;
    }
}

QByteArray timeFieldText(const QDateTime &now, int TimeFormat, FieldSeparators separators)
{
    // One reading gives weekday, hour and minutes, so a field made across
    // midnight or noon never mixes two moments.
    const QTime t = now.time();
    const QByteArray prefix = weekdayPrefix(now.date());
    const QByteArray minutes = twoDigits(t.minute());
    if (TimeFormat == CodeTime24)
        return prefix + twoDigits(t.hour()) + separators.time + minutes;
    // Hour 0 becomes 12 and hour 13 becomes 1, so 13:05 under the AmPm code with ':' gives
    // "01:05PM" after the weekday.
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    QByteArray text = prefix + twoDigits(hour12) + separators.time + minutes;
    // Any code other than the 24-hour and AmPm codes gives the 12-hour text with no suffix.
    if (TimeFormat == CodeTimeAmPm)
        text += t.hour() >= 12 ? "PM" : "AM";
    return text;
}

QByteArray drawnDateText(const QByteArray &text, int DateFormat)
{
    // A slash-format text gets its '-' redrawn as '/', so a regional '-' separator is shown as a
    // slash.
    if (DateFormat != CodeDateSlash)
        return text;
    QByteArray drawn = text;
    drawn.replace('-', '/');
    return drawn;
}

int renderFieldStrip(Document &doc, GlyphRenderer &renderer, const QByteArray &text, QImage &strip)
{
    // The renderer advances CurX for each character, so the caret is saved here and restored at
    // the end, which leaves the insertion point unchanged.
    const int saveX = doc.CurX, saveY = doc.CurY;
    doc.CurX = 0;
    doc.CurY = 0;
    // Clearing first removes the leftovers of a longer field drawn earlier.
    strip.fill(Qt::black);
    for (const char c : text) {
        renderer.PicEdit.Cls();
        // x is read before DrawChar moves CurX on, so each cell lands at its own left edge.
        const int x = doc.CurX;
        renderer.SetEditFont();
        renderer.SetEditColor();
        renderer.DrawChar(static_cast<unsigned char>(c));
        const QImage &cell = renderer.PicEdit.image;
        BitBlt(strip, x, 0, cell.width(), cell.height(), cell, 0, 0);
        renderer.restoreCellWidth();
    }
    // CurX started at 0, so its value now is the total advance of every character.
    const int width = doc.CurX;
    doc.CurX = saveX;
    doc.CurY = saveY;
    return width;
}

} // namespace tavolin

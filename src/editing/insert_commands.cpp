// Tag lists, font and colour lists, date and time field commands.
#include "editing/insert_commands.h"

#include "document/document.h"
#include "editing/editor.h"
#include "platform/raster_ops.h"
#include "platform/services.h"

namespace tavolin {

// The separators are fixed once, at construction. Both field strips start black at their fixed
// sizes, so any part a field text leaves undrawn stays black.
InsertCommands::InsertCommands(Editor &e, const Clock &c)
    : editor(e), clock(c), separators(systemFieldSeparators()),
      picDate(DateStripWidth, LineHeight, QImage::Format_RGB32),
      picTime(TimeStripWidth, LineHeight, QImage::Format_RGB32)
{
    picDate.fill(Qt::black);
    picTime.fill(Qt::black);
}

int dateFormatOfItem(int item)
{
    // Only items 2 and 3 choose their own formats; item 1 and any other value, such as 0 or 7,
    // fall back to the slash format.
    switch (item) {
    case 2: return CodeDateYMD;
    case 3: return CodeDateDash;
    default: return CodeDateSlash;
    }
}

int timeFormatOfItem(int item)
{
    // As for dates, any item other than 2 or 3 gives the 12-hour format.
    switch (item) {
    case 2: return CodeTimeAmPm;
    case 3: return CodeTime24;
    default: return CodeTime12;
    }
}

QImage InsertCommands::tagImage(TagList list, int index) const
{
    // Unset, a black TagWidth x LineHeight picture is returned, so the tag is still recorded and
    // the caret still advances by its width.
    if (tagPicture)
        return tagPicture(list, index);
    QImage blank(TagWidth, LineHeight, QImage::Format_RGB32);
    blank.fill(Qt::black);
    return blank;
}

void InsertCommands::tagListActivated(TagList list, int index)
{
    Document &doc = editor.doc;
    // With ComboEventsOn cleared, the pick inserts nothing, but the flag is set again below, so
    // the next pick inserts.
    if (doc.ComboEventsOn)
        insertTag(list, index);
    doc.PutCur();
    doc.ComboEventsOn = true;
    if (editor.focusCanvas)
        editor.focusCanvas();
}

void InsertCommands::insertTag(TagList list, int index)
{
    Document &doc = editor.doc;
    const QImage picture = tagImage(list, index);
    const bool atEnd = appendsAtEnd(doc);
    // At the end, the tag adds its own slot plus one soft line break when its left edge passes
    // LineWidth - TagWidth. For example, CurX 496 is above 560 - 80 = 480, which gives 2. Inside
    // the text, a trial layout counts the growth.
    const int growth = atEnd ? 1 + (doc.CurX > LineWidth - TagWidth ? 1 : 0)
                             : insertionGrowth(doc, tagKind(list, index, picture));
    // The check comes before MarkEdited, so a refused tag leaves the document unmarked.
    if (editor.refuseAdding(growth))
        return;
    doc.MarkEdited();
    if (atEnd) {
        // No PutCur here; tagListActivated moves the caret mark after this returns.
        appendTag(list, index);
        return;
    }
    switch (list) {
    case TagList::Method: MiddleAddMethod(doc, index, picture); break;
    case TagList::Speed: MiddleAddSpeed(doc, index, picture); break;
    case TagList::Delay: MiddleAddDelay(doc, index, picture); break;
    }
}

void InsertCommands::appendTag(TagList list, int index)
{
    appendAtEnd(editor, tagKind(list, index, tagImage(list, index)), index);
}

void appendAtEnd(Editor &editor, const InsertKind &what, int param)
{
    Document &doc = editor.doc;
    // The slot is reserved before AutoNewLine runs, as AutoNewLine requires. The break is decided
    // by the left edge CurX, not by where the element would end.
    doc.appendSlot();
    doc.MsgText.append(char(what.code));
    if (doc.CurX > what.wrapAfter)
        editor.AutoNewLine(what.code);
    // An empty drawSize copies the picture unscaled at what.width x LineHeight; otherwise it is
    // stretched to drawSize. Either way, the caret advances by what.width.
    const QSize size = what.drawSize.isEmpty() ? QSize(what.width, LineHeight) : what.drawSize;
    if (what.drawSize.isEmpty())
        BitBlt(doc.picPrint, doc.CurX, doc.CurY, size.width(), size.height(), what.picture, 0, 0);
    else
        StretchBlt(doc.picPrint, doc.CurX, doc.CurY, size.width(), size.height(), what.picture, 0, 0,
                   what.picture.width(), what.picture.height());
    doc.CurX += what.width;
    doc.RecordElement(what.code, param);
}

bool insertPicked(Editor &editor, PickedElement element, int index, const QImage &picture)
{
    // The picker's row also chooses how the scroll bar follows when the paragraph grows inside the
    // text.
    return insertAtCaret(editor, pickedKind(element, index, picture), index, pickedRow(element).scroll);
}

bool insertAtCaret(Editor &editor, const InsertKind &what, int param, InsertScroll scroll)
{
    Document &doc = editor.doc;
    const bool atEnd = appendsAtEnd(doc);
    const int growth = atEnd ? 1 + (doc.CurX > what.wrapAfter ? 1 : 0) : insertionGrowth(doc, what);
    if (editor.refuseAdding(growth))
        return false;
    doc.MarkEdited();
    if (atEnd)
        appendAtEnd(editor, what, param);
    else
        insertInside(doc, what, scroll);
    doc.PutCur();
    return true;
}

void InsertCommands::fontActivated(int index)
{
    editor.doc.fontIndex = index;
    if (editor.focusCanvas)
        editor.focusCanvas();
}

void InsertCommands::colorActivated(int index)
{
    editor.doc.colorIndex = index;
    if (editor.focusCanvas)
        editor.focusCanvas();
}

void InsertCommands::insertDateField() { insertField(true); }
void InsertCommands::insertTimeField() { insertField(false); }

void InsertCommands::mnu_date(int item)
{
    editor.doc.DateFormat = dateFormatOfItem(item);
    insertDateField();
}

void InsertCommands::mnuTime(int item)
{
    editor.doc.TimeFormat = timeFormatOfItem(item);
    insertTimeField();
}

void InsertCommands::insertField(bool date)
{
    Document &doc = editor.doc;
    const int code = date ? doc.DateFormat : doc.TimeFormat;
    const QDateTime now = clock.now();
    const QByteArray text = date ? drawnDateText(dateFieldText(now, code, separators), code)
                                 : timeFieldText(now, code, separators);
    QImage &strip = date ? picDate : picTime;
    const int width = renderFieldStrip(doc, editor.glyphs, text, strip);
    // A time field that would end exactly at 560 goes to the next line; a
    // date field stays.
    const int end = doc.CurX + width;
    // For example, CurX 400 and width 160 end at 560: a date stays on the line, while a time
    // wraps.
    const bool wraps = date ? end > LineWidth : end >= LineWidth;
    const bool atEnd = appendsAtEnd(doc);
    const int growth = atEnd ? 1 + (wraps ? 1 : 0) : insertionGrowth(doc, fieldKind(code, width, strip));
    if (editor.refuseAdding(growth))
        return;
    doc.MarkEdited();
    if (atEnd) {
        // SaveX and SaveY keep the caret as it was before the append or line break.
        doc.SaveX = doc.CurX;
        doc.SaveY = doc.CurY;
        doc.MsgText.append(char(code));
        doc.appendSlot();
        if (wraps)
            editor.AutoNewLine(code);
        BitBlt(doc.picPrint, doc.CurX, doc.CurY, strip.width(), strip.height(), strip, 0, 0);
        doc.CurX += width;
        doc.RecordElement(code, 0);
    } else {
        if (date)
            MiddleAddDate(doc, width, strip);
        else
            MiddleAddTime(doc, width, strip);
    }
    // Both branches end here, so the caret mark follows the field at the end and inside the text.
    doc.PutCur();
}

} // namespace tavolin

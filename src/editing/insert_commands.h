// The commands that insert tags and fields at the caret: the mode, speed and
// pause lists, the font and colour lists, and the date and time menu items.
#pragma once

#include "editing/date_time_fields.h"
#include "editing/insertion.h"

#include <QImage>
#include <functional>

namespace tavolin {

class Clock;
class Editor;

class InsertCommands {
public:
    InsertCommands(Editor &editor, const Clock &clock);

    Editor &editor;
    const Clock &clock;
    // Separators of the field texts; the regional ones unless set otherwise.
    FieldSeparators separators;
    // The 80 x 28 tag picture of a list entry, supplied by the window that
    // holds the tag pictures. Unset, a tag is drawn black.
    std::function<QImage(TagList, int)> tagPicture;
    // The strips the fields are drawn into (black, 592 x 28 and 633 x 28).
    QImage picDate;
    QImage picTime;

    // A user's pick in lstMethod, lstSpeed or lstDelay. Inserts the tag at
    // the caret while ComboEventsOn is set; always re-arms the flag, moves
    // the caret mark and gives the focus back to the canvas.
    void tagListActivated(TagList list, int index);
    // The insertion part of a pick (ComboEventsOn already tested): refuses at
    // the element limit, marks the document edited, then appends the tag at
    // the document end or inserts it inside the text.
    void insertTag(TagList list, int index);
    // A user's pick in cmbFont or cmbColor: the selection is read when the
    // next element is made; the focus goes back to the canvas.
    void fontActivated(int index);
    void colorActivated(int index);

    // The date and time fields in the format last chosen (mnuPopDate, mnuPopTime).
    void insertDateField();
    void insertTimeField();
    // The menu items: item 1..3 chooses the format, then inserts the field.
    void mnu_date(int item);
    void mnuTime(int item);

    // Appends a tag at the document end (the caret stands behind the last element).
    void appendTag(TagList list, int index);

private:
    QImage tagImage(TagList list, int index) const;
    void insertField(bool date);
};

// Appends an element at the document end (the caret stands behind the last
// element): reserves its slot, breaks the line first when its left edge would
// be past what.wrapAfter, draws its picture at the caret and records it with
// `param`. Shared by the tag lists and the picker dialogs.
void appendAtEnd(Editor &editor, const InsertKind &what, int param);

// A picker's insert command after its dialog chose the element: refuses at the
// element limit (false, nothing changed), marks the document edited, appends
// at the document end or inserts inside the text, and moves the caret mark.
bool insertPicked(Editor &editor, PickedElement element, int index, const QImage &picture);
// The same for an element described by its row directly (an extended
// character, whose width depends on the font): recorded with `param`.
bool insertAtCaret(Editor &editor, const InsertKind &what, int param, InsertScroll scroll);

// Format codes of the menu items 1..3.
int dateFormatOfItem(int item);
int timeFormatOfItem(int item);

} // namespace tavolin

// Picker dialog state and the insert command.
#include "pickers/picker_state.h"

#include "document/document.h"
#include "editing/editor.h"
#include "editing/insert_commands.h"
#include "pickers/picker_pictures.h"
#include "pickers/recolour.h"
#include "render/tag_pictures.h"

namespace tavolin {

// Bitmap pickers read the built-in graphics and every other id the symbols; an index outside the
// set gives a null picture. The box crops and pads: a 47 × 33 symbol in a 48 × 28 box loses its
// bottom five rows and gains a black right column.
QImage pickerItemPicture(PickerId id, int index)
{
    const QVector<QImage> &set = id == PickerId::BitMap ? builtInGraphics() : symbolPictures();
    if (index < 0 || index >= set.size())
        return {};
    return boxedPicture(set[index], pickerInfo(id).box);
}

PickerState::PickerState(PickerId i) : id(i)
{
    // List pickers start at initialItem (7 for cartoons, 0 for beeps); picture pickers get a black
    // picture of their box size.
    if (info().isList()) {
        listIndex = info().initialItem;
    } else {
        picInsert = QImage(info().box, QImage::Format_RGB32);
        picInsert.fill(Qt::black);
    }
}

void PickerState::select(int index)
{
    if (index >= 0 && index < info().items.size())
        listIndex = index;
}

void PickerState::pick(int index)
{
    // List pickers ignore picks, and an index outside the count keeps the earlier pick and picked_
    // as they were.
    if (info().isList() || index < 0 || index >= info().pictureCount)
        return;
    SelectedIndex = index;
    picInsert = pickerItemPicture(id, index);
    picked_ = true;
}

QImage PickerState::elementPicture(int colorIndex)
{
    switch (id) {
    case PickerId::Cartoon: return tagPictures().picCartoon.value(listIndex);
    case PickerId::Beep: return tagPictures().picBeep.value(listIndex);
    case PickerId::BitMap: return picInsert;
    case PickerId::Symbol: {
        // Each insertion recolours the symbol as carried, never the result
        // of an earlier insertion in another mode.
        pick(SelectedIndex);
        // copy() gives a separate picture, so whatever recolouring does to picInsert leaves
        // picSprite as carried.
        QImage picSprite = picInsert.copy();
        LoadColor(picInsert, picSprite, colorIndex);
        return picInsert;
    }
    }
    return {};
}

PickerState::Outcome PickerState::insert(Editor &editor)
{
    if (!insertEnabled())
        return Outcome::Refused;
    const QImage picture = elementPicture(editor.doc.colorIndex);
    if (!insertPicked(editor, info().element, chosenIndex(), picture))
        return Outcome::Refused;
    // Of the four rows only the beep picker has staysOpen false, so only it unloads after an
    // insertion.
    return info().staysOpen ? Outcome::Inserted : Outcome::InsertedUnload;
}

} // namespace tavolin

// What a picker dialog keeps while it is loaded (the list's selection, or the
// picked picture) and its insert command, without widgets.
#pragma once

#include "pickers/picker_table.h"

#include <QImage>

namespace tavolin {

class Editor;

class PickerState {
public:
    // A freshly loaded dialog: a list picker has run Load (its initial entry
    // selected); a picture picker has nothing picked and insert disabled.
    explicit PickerState(PickerId id);

    const PickerId id;
    const PickerInfo &info() const { return pickerInfo(id); }

    // List pickers: the selected entry (always one once loaded).
    int listIndex = 0;
    void select(int index);

    // Picture pickers: the picked picture's index (0 until the first pick)
    // and the picture as its box holds it.
    int SelectedIndex = 0;
    QImage picInsert;
    // The pick: remembers the index, copies the picture into picInsert and
    // enables insert. An index outside the array is ignored.
    void pick(int index);

    bool insertEnabled() const { return info().isList() || picked_; }

    // The element picture the insert command would put on the canvas now:
    // the tag picture of the selected entry, the picked built-in graphic, or
    // the picked symbol recoloured by the selected colour mode.
    QImage elementPicture(int colorIndex);
    int chosenIndex() const { return info().isList() ? listIndex : SelectedIndex; }

    enum class Outcome { Refused, Inserted, InsertedUnload };
    // The insert command: refused at the element limit or before a pick;
    // otherwise the element goes in at the caret, and the outcome says
    // whether the dialog unloads now.
    Outcome insert(Editor &editor);

private:
    bool picked_ = false;
};

// The carried picture of a picture picker's item (as its box holds it).
QImage pickerItemPicture(PickerId id, int index);

} // namespace tavolin

// The picker dialogs as table rows: names, titles, captions, the items they
// offer and what they do after an insertion.
#pragma once

#include "editing/insertion.h"

#include <QSize>
#include <QString>
#include <QStringList>

namespace tavolin {

enum class PickerId { Cartoon, Beep, BitMap, Symbol };
inline constexpr int PickerCount = 4;

struct PickerInfo {
    QString formName;       // frmCartoon ...
    QString title;
    PickedElement element;
    // List pickers: the list's name, entries and the entry Load selects.
    QString listName;
    QStringList items;
    int initialItem = 0;
    int listFontPoints = 0;  // 0: the dialog's own size
    // Picture pickers: the picture array's name, how many, and their box.
    QString pictureName;
    int pictureCount = 0;
    QSize box;
    QString label;          // the prompt above the pictures
    QString insertName, closeName;        // button names
    QString insertCaption, closeCaption;  // button captions
    bool staysOpen = true;  // after an insertion; otherwise it unloads
    bool isList() const { return !items.isEmpty(); }
};

const PickerInfo &pickerInfo(PickerId id);

} // namespace tavolin

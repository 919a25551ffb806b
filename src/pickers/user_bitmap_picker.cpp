// User graphic picker: loading the working set, picking and inserting.
#include "pickers/user_bitmap_picker.h"

#include "document/document.h"
#include "editing/editor.h"
#include "editing/insert_commands.h"
#include "editing/insertion.h"
#include "graphics/graphic_list_file.h"
#include "graphics/lattice_store.h"
#include "platform/prompter.h"
#include "platform/raster_ops.h"

#include <QFileInfo>

namespace tavolin {

UserBitMapPicker::UserBitMapPicker(Editor &e, LatticeStore &store, Prompter &prompter)
    : editor(e), picInsert(UserBitMapWidth, LineHeight, QImage::Format_RGB32)
{
    picInsert.fill(Qt::black);
    const int count = store.count();
    if (count <= 0)
        return;
    // A set file that is gone (deleted after it was chosen) shows no row and
    // says nothing, as a picker without a set always did.
    const QString &path = editor.doc.GraphicSetPath;
    if (!QFileInfo::exists(path))
        return;
    // The set is outside input: a file that cannot be read, or names anything
    // but stored graphics, shows no row (a skipped entry would move every
    // later graphic to another position on the signs), and the user is told
    // why, or the empty picker would look like an empty set.
    const GraphicListRead set = readGraphicListFile(path, count);
    if (!set.ok) {
        tellGraphicListRefused(prompter, path, set.error);
        return;
    }
    if (set.cut > 0)
        prompter.notify(graphicListCutNotice(set.cut), UserBitMapHintTitle, Prompter::Icon::Information);
    for (const int isn : set.isns) {
        QImage row(UserBitMapWidth, LineHeight, QImage::Format_RGB32);
        row.fill(Qt::black);
        const QImage stored = store.picture(isn);
        if (!stored.isNull())
            BitBlt(row, 0, 0, row.width(), row.height(), stored, 0, 0);
        picUserBMP << row;
    }
}

int UserBitMapPicker::rowAt(int x, int y) const
{
    if (x < 0 || x >= UserBitMapWidth || y < 0 || y % UserBitMapRowPitch >= LineHeight)
        return 0;
    const int row = y / UserBitMapRowPitch + 1;
    return row <= rowCount() ? row : 0;
}

void UserBitMapPicker::pick(int row)
{
    if (row < 1 || row > rowCount())
        return;
    SelectedIndex = row;
    picInsert = picUserBMP[row - 1];
    insertEnabled = true;
}

void UserBitMapPicker::insert()
{
    if (!insertEnabled || SelectedIndex < 1)
        return;
    insertPicked(editor, PickedElement::UserBitMap, SelectedIndex, picInsert);
}

} // namespace tavolin

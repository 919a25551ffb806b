// Random picks of every picker for the random editing tests.
#include "support/random_pickers.h"

#include "editing/editor.h"
#include "editing/insertion.h"
#include "link/sign_letters.h"
#include "pickers/extend_char_picker.h"
#include "pickers/picker_state.h"
#include "pickers/user_bitmap_picker.h"
#include "render/sign_fonts.h"
#include "support/letter_fixture.h"
#include "support/picker_painter.h"

#include <QFile>
#include <memory>

namespace tavolin::test {

QImage userGraphicPicture(int isn)
{
    // Rows 4 to 23 hold a bar 20 * isn pixels long, red for odd numbers and green for even;
    // graphic 3, for example, is a 60-pixel red bar.
    QImage p(UserBitMapWidth, LineHeight, QImage::Format_RGB32);
    p.fill(Qt::black);
    for (int y = 4; y < 24; ++y)
        for (int x = 0; x < 20 * isn; ++x)
            p.setPixel(x, y, isn % 2 ? qRgb(255, 0, 0) : qRgb(0, 255, 0));
    return p;
}

RandomPickers::RandomPickers(Editor &editor, Prompter &prompter)
    : editor_(editor), prompter_(prompter), settings_(dir_.path()), store_(settings_), set_{3, 1, 2}
{
    // Graphics 1 to 3 are stored in the temporary folder, and the list file gives the same order
    // as set_, so working-set position 1 holds graphic 3.
    int total = 0;
    for (int isn = 1; isn <= 3; ++isn)
        store_.saveLattice(isn, total, userGraphicPicture(isn));
    const QString setPath = dir_.filePath(QStringLiteral("set.Lst"));
    QFile list(setPath);
    if (list.open(QIODevice::WriteOnly))
        list.write("\"3;1;2;\"\r\n");
    editor_.doc.GraphicSetPath = setPath;
}

RandomPickers::Pick RandomPickers::choose(QRandomGenerator &rng)
{
    // The result is in 0..PickerCount + 1: below PickerCount means a list or picture picker,
    // PickerCount means the letter picker, and PickerCount + 1 means the user graphic picker.
    const int which = int(rng.bounded(PickerCount + 2));
    if (which == PickerCount)
        return chooseLetter(rng);
    Document &doc = editor_.doc;
    Pick pick;
    if (which < PickerCount) {
        const PickerId id = PickerId(which);
        const PickerInfo &info = pickerInfo(id);
        // The index is drawn from the item list for list pickers and from the picture count
        // otherwise, matching the select() or pick() call below.
        const int index = int(rng.bounded(info.isList() ? int(info.items.size()) : info.pictureCount));
        auto state = std::make_shared<PickerState>(id);
        if (info.isList())
            state->select(index);
        else
            state->pick(index);
        const PickedRow &row = pickedRow(info.element);
        pick.what = QStringLiteral("%1 %2").arg(info.formName).arg(index);
        // The expected record takes the document's font and colour at choosing time; wrapAfter is
        // LineWidth minus the element width.
        pick.item = elementItem(row.code, kindPrefixFor(row.code) + QByteArray::number(index), row.width, 1, 1,
                                doc.fontIndex, doc.colorIndex);
        pick.wrapAfter = LineWidth - row.width;
        // The lambda holds the picker state through a shared pointer, so the state lives until
        // insert runs.
        pick.insert = [state, this] { state->insert(editor_); };
    } else {
        auto picker = std::make_shared<UserBitMapPicker>(editor_, store_, prompter_);
        // Rows are numbered from 1, so the chosen row lies in 1..rowCount().
        const int row = 1 + int(rng.bounded(picker->rowCount()));
        pick.what = QStringLiteral("user graphic %1").arg(row);
        pick.item = elementItem(CodeUserBitMap, KindUserBitMap + QByteArray::number(row), UserBitMapWidth, 1, 1,
                                doc.fontIndex, doc.colorIndex);
        pick.wrapAfter = LineWidth - UserBitMapWidth;
        pick.insert = [picker, row] {
            picker->pick(row);
            picker->insert();
        };
    }
    return pick;
}

RandomPickers::Pick RandomPickers::chooseLetter(QRandomGenerator &rng)
{
    Document &doc = editor_.doc;
    Pick pick;
    // The letter picker opened in a random font: fonts without letters of
    // their own draw them in font 2.
    doc.fontIndex = int(rng.bounded(SignFontCount));
    auto picker = std::make_shared<ExtendCharPicker>(editor_);
    const int index = int(rng.bounded(ExtendedCharCount));
    // A nonzero key means the letter is recorded as that typed Latin character, at the font's cell
    // width.
    const int key = lookAlikeKey(index);
    pick.what = QStringLiteral("letter %1 in font %2").arg(index).arg(doc.fontIndex);
    if (key) {
        // A look-alike goes in as its Latin key typed.
        pick.item = elementItem(key, KindChar, cellWidth(doc.fontIndex), 1, 1, doc.fontIndex, doc.colorIndex);
        pick.wrapAfter = glyphWrapAfter(doc.fontIndex);
    } else {
        pick.item = elementItem(CodeExtendChar, KindChar + QByteArray::number(index), picker->CharWidth, 1, 1,
                                doc.fontIndex, doc.colorIndex);
        pick.wrapAfter = LineWidth - picker->CharWidth;
    }
    // The insertion replays a hover, a left mouse press and a click on the chosen letter.
    pick.insert = [picker, index] {
        picker->hover(index);
        picker->mouseDown(Qt::LeftButton);
        picker->click();
    };
    return pick;
}

ElementPainter RandomPickers::painter(const ElementPainter &others) const
{
    // The working set is copied into the painter, so the painter stays usable after this object is
    // gone.
    const QList<int> set = set_;
    return [set, others](const ElementInfo &e) -> QImage {
        switch (e.code()) {
        case CodeExtendChar: return letterElementPicture(e.param(), e.FontIndex, e.ColorIndex);
        // User graphic rows map through the working set: row 1 draws graphic 3's picture and row 2
        // draws graphic 1's.
        case CodeUserBitMap: return userGraphicPicture(set.value(e.param() - 1));
        case CodeCartoon: case CodeBeep: case CodeBitMap: case CodeSymbol: return pickerElementPicture(e);
        // Other codes go to `others`, or give an empty image when none was passed.
        default: return others ? others(e) : QImage();
        }
    };
}

} // namespace tavolin::test

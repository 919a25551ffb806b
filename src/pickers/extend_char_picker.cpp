// Extended-character picker: font table, hover, clicks and the insertion.
#include "pickers/extend_char_picker.h"

#include "document/document.h"
#include "editing/editor.h"
#include "editing/insert_commands.h"
#include "editing/insertion.h"
#include "link/sign_letters.h"
#include "pickers/letter_pictures.h"
#include "pickers/recolour.h"
#include "platform/raster_ops.h"

#include <QtMath>

namespace tavolin {

// Scales the 24-pixel letter picture by the font's WidthScale and rounds: font 1 gives 24 × 1.9 =
// 45.6, so 46 pixels, one more than its CharWidth of 45.
int ExtendCharFont::drawnWidth() const { return qRound(LetterPictureWidth * WidthScale); }

// Only fonts 1, 3, 4 and 5 have rows; any other index, negative ones included, gets scale 1.0,
// width 24 and inTable false, which the constructor takes as a font to switch.
ExtendCharFont extendCharFont(int fontIndex)
{
    switch (fontIndex) {
    case 1: return {1.9, 45, true};
    case 3: return {2.1, 50, true};
    case 4: return {1.5, 36, true};
    case 5: return {3.0, 72, true};
    default: return {1.0, 24, false};
    }
}

ExtendCharPicker::ExtendCharPicker(Editor &e)
    : editor(e), picInsert(LetterPictureWidth, LineHeight, QImage::Format_RGB32),
      picSprite(LetterPictureWidth, LineHeight, QImage::Format_RGB32)
{
    picInsert.fill(Qt::black);
    picSprite.fill(Qt::black);
    HeightScale = 1.0;
    RightButtonDown = false;
    // f is read from the font before any switch; font 2 has no row either, so both give scale 1.0
    // and width 24.
    const ExtendCharFont f = extendCharFont(editor.doc.fontIndex);
    if (!f.inTable && editor.doc.fontIndex != 2) {
        // As a pick of item 2 in the font list: the focus goes back to the
        // canvas. Selecting the item already selected raises nothing.
        editor.doc.fontIndex = 2;
        if (editor.focusCanvas)
            editor.focusCanvas();
    }
    WidthScale = f.WidthScale;
    CharWidth = f.CharWidth;
}

int ExtendCharPicker::letterAt(int x, int y)
{
    // Integer division truncates toward zero, so x = -5 would otherwise give column 0 and a
    // remainder of -5 that passes the gap test.
    if (x < 0 || y < 0)
        return -1;
    const int col = x / LetterPitch;
    const int row = y / LetterPitch;
    // For (70, 40): column 2, row 1, offsets 6 and 8, both inside the picture, so letter 13; (90,
    // 40) has offset 26 ≥ 24 and lies in the gap.
    if (col >= LetterColumns || x % LetterPitch >= LetterPictureWidth || y % LetterPitch >= LetterPictureHeight)
        return -1;
    const int index = row * LetterColumns + col;
    return index < ExtendedCharCount ? index : -1;
}

void ExtendCharPicker::fillInsert(int index)
{
    // Cleared first because the letter only covers its own size at the origin; the rest of the
    // box, or an earlier recoloured letter, would otherwise remain.
    picInsert.fill(Qt::black);
    const QImage &letter = letterPictures().at(index);
    BitBlt(picInsert, 0, 0, letter.width(), letter.height(), letter, 0, 0);
}

void ExtendCharPicker::hover(int index)
{
    if (index < 0 || index >= ExtendedCharCount)
        return;
    LookAlikeKey = lookAlikeKey(index);
    TypeAsKey = LookAlikeKey != 0;
    SelectedIndex = index;
    hovered = true;
    fillInsert(index);
}

// Any other button clears the flag, so a left press after a right one inserts again.
void ExtendCharPicker::mouseDown(int button) { RightButtonDown = button == Qt::RightButton; }

void ExtendCharPicker::click() { insert(); }

void ExtendCharPicker::doubleClick(int index)
{
    insert();
    // The insertion used the letter last hovered; index only restarts the preview.
    if (index >= 0 && index < ExtendedCharCount) {
        fillInsert(index);
        picSprite = picInsert;
    }
}

QSize ExtendCharPicker::drawSize() const
{
    return {qRound(LetterPictureWidth * WidthScale), qRound(LineHeight * HeightScale)};
}

void ExtendCharPicker::insert()
{
    if (RightButtonDown || !hovered)
        return;
    if (TypeAsKey) {
        // Typed as the Latin key it looks like: an ordinary typed character.
        editor.KeyPress(LookAlikeKey);
        return;
    }
    // Every insertion recolours the letter as carried, never a picture
    // recoloured before.
    fillInsert(SelectedIndex);
    // picSprite is copied before LoadColor, so it keeps the letter as carried.
    picSprite = picInsert;
    LoadColor();
    insertAtCaret(editor, extendCharKind(SelectedIndex, CharWidth, drawSize(), picInsert), SelectedIndex,
                  ExtendCharScroll);
}

void ExtendCharPicker::LoadColor() { tavolin::LoadColor(picInsert, picSprite, editor.doc.colorIndex); }

} // namespace tavolin

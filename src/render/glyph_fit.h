// Printing a typed letter whole inside its glyph cell: the glyph face draws
// the Russian letters wider than the sign fonts' cells.
#pragma once

#include "platform/picture_box.h"

#include <QString>

namespace tavolin {

// Prints one character at the box's print position, as PictureBox::Print
// does, except that a letter whose ink would cross the edge of the narrow
// glyph cell (16 x 28 from the picture's top-left corner, where every glyph
// of the sign fonts is printed, the wide ones before they are stretched) is
// moved into the cell by the least amount, condensed when it is wider than
// the cell allows and made smaller on the same baseline when it is taller.
// A fitted letter leaves the cell's first column blank, so it never touches
// the letter before it. Everything that already stands whole inside the cell,
// and every character that is not a letter (digits, signs), is printed
// exactly as the face draws it. The print position ends where the face's own
// print would leave it. The fit is worked out once per letter, size, weight
// and position and kept for the run.
void printWhole(PictureBox &box, const QString &ch);

} // namespace tavolin

// Shared by the tests that pick letters: the alphabet as the picker orders it,
// the Latin look-alikes, and the canvas picture a letter element implies.
#pragma once

#include "document/element_info.h"
#include "pickers/extend_char_picker.h"
#include "pickers/letter_pictures.h"
#include "pickers/recolour.h"
#include "platform/raster_ops.h"

#include <QImage>
#include <QString>

namespace tavolin::test {

// Capitals with Ё after Е, then the small letters in the same order.
inline QString pickerAlphabet()
{
    return QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя");
}

// The Latin key a letter is typed as, or 0 for a letter of its own.
inline char latinLookAlike(QChar letter)
{
    const QString cyr = QStringLiteral("АВЕКНОРСТХЬаекорсх");
    const char *lat = "ABEKHOPCTXbaekopcx";
    const int at = cyr.indexOf(letter);
    return at < 0 ? 0 : lat[at];
}

// The letter as carried: its picture in a black 24 x 28 box.
inline QImage carriedLetter(int index)
{
    QImage carried(LetterPictureWidth, 28, QImage::Format_RGB32);
    carried.fill(Qt::black);
    const QImage &letter = letterPictures().at(index);
    BitBlt(carried, 0, 0, letter.width(), letter.height(), letter, 0, 0);
    return carried;
}

// The letter as an element shows it: carried, recoloured by the colour mode,
// stretched to the font's width.
inline QImage letterElementPicture(int index, int fontIndex, int colorIndex)
{
    const QImage carried = recolouredForInsert(carriedLetter(index), colorIndex);
    const ExtendCharFont f = extendCharFont(fontIndex);
    QImage out(f.drawnWidth(), 28, QImage::Format_RGB32);
    out.fill(Qt::black);
    StretchBlt(out, 0, 0, out.width(), 28, carried, 0, 0, carried.width(), 28);
    return out;
}

} // namespace tavolin::test

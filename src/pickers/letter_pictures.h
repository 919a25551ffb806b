// The 66 letter pictures of the extended-character picker, drawn by the
// program itself: red letters with darker red edges on black.
#pragma once

#include <QImage>
#include <QRgb>
#include <QVector>

namespace tavolin {

inline constexpr int LetterPictureWidth = 24;
inline constexpr int LetterPictureHeight = 26;
inline constexpr QRgb LetterRed = 0xffff0000u;  // the letter's body
// Edge pixels are RGB(r, 0, 0) with r in this range.
inline constexpr int LetterEdgeMin = 104;
inline constexpr int LetterEdgeMax = 248;

// The picture of one letter (Format_RGB32, 24 x 26). Edge shades come from
// how much of a pixel the letter's outline covers, measured on a 4 x 4 grid
// of samples, so the same face always gives the same pixels.
QImage drawLetterPicture(QChar letter);

// Pictures 0..65 in picker order (see sign_letters.h), drawn on first use
// (needs a running QGuiApplication).
const QVector<QImage> &letterPictures();

} // namespace tavolin

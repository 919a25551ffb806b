// The pictures the picture pickers carry: the eight built-in graphics and the
// thirty symbols, drawn by the program itself on first use.
#pragma once

#include <QImage>
#include <QSize>
#include <QVector>

namespace tavolin {

inline constexpr int BitMapCount = 8;
inline constexpr int SymbolCount = 30;
// The boxes the pickers show them in; what lies outside is clipped.
inline constexpr QSize BitMapBox{224, 28};
inline constexpr QSize SymbolBox{48, 28};

// Built-in graphics: red, green and yellow dots on black, 217 x 33 (graphic 5
// is 217 x 32, graphic 6 214 x 31); only the top 28 rows show.
const QVector<QImage> &builtInGraphics();
// Symbols: pure red on black, 47 x 33, drawn within the top 28 rows so the
// recolouring finds every lit pixel pure red.
const QVector<QImage> &symbolPictures();

// The picture as its box holds it: the box size, black where the picture
// does not reach (what a pick copies into picInsert).
QImage boxedPicture(const QImage &picture, QSize box);

} // namespace tavolin

// Recolouring of a picked red-on-black picture by the selected colour mode, so
// that a symbol looks like a typed character of the same mode.
#pragma once

#include <QImage>
#include <QRgb>

namespace tavolin {

// Every pixel of picInsert inside picSprite's size whose colour is not exactly
// keepColor becomes newColor.
void RecolorExcept(QImage &picInsert, const QImage &picSprite, QRgb newColor, QRgb keepColor);

// Recolours picInsert in place by the colour list's index. The caller puts
// the picture as carried into picInsert and a copy of it into picSprite
// first; the pattern modes leave the red-on-white mask in picSprite. A solid
// mode paints every non-black pixel; a two-colour mode paints the picture and
// fills the rest of the box with the background; a pattern mode shows the
// shared pattern picture, red raised to full, where the picture is pure red.
// Any index outside the list changes nothing.
void LoadColor(QImage &picInsert, QImage &picSprite, int colorIndex);

// The carried picture recoloured for insertion (a fresh copy each time, so
// the same picture inserted twice in different modes never mixes them).
QImage recolouredForInsert(const QImage &carried, int colorIndex);

} // namespace tavolin

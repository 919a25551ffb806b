// The recolouring passes of the symbol picker over the shared pattern pictures.
#include "pickers/recolour.h"

#include "platform/raster_ops.h"
#include "render/colour_modes.h"
#include "render/pattern_pictures.h"

#include <algorithm>

namespace tavolin {

namespace {

constexpr QRgb Red = qRgb(255, 0, 0);

bool sameColour(QRgb a, QRgb b)
{
    return (a & 0xFFFFFF) == (b & 0xFFFFFF);
}

void ensureRgb32(QImage &img)
{
    if (img.format() != QImage::Format_RGB32)
        img = img.convertToFormat(QImage::Format_RGB32);
}

} // namespace

void RecolorExcept(QImage &picInsert, const QImage &picSprite, QRgb newColor, QRgb keepColor)
{
    ensureRgb32(picInsert);
    const int w = std::min(picSprite.width(), picInsert.width());
    const int h = std::min(picSprite.height(), picInsert.height());
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(picInsert.scanLine(y));
        for (int x = 0; x < w; ++x)
            if (!sameColour(line[x], keepColor))
                line[x] = newColor | 0xFF000000u;
    }
}

void LoadColor(QImage &picInsert, QImage &picSprite, int colorIndex)
{
    if (!isColourModeIndex(colorIndex))
        return;
    const ColourMode &mode = ColourModes[colorIndex];
    switch (mode.family) {
    case ColourFamily::Solid:
        RecolorExcept(picInsert, picSprite, mode.text, RgbBlack);
        return;
    case ColourFamily::TwoColour:
        RecolorExcept(picInsert, picSprite, mode.text, RgbBlack);
        RecolorExcept(picInsert, picSprite, mode.back, mode.text);
        return;
    case ColourFamily::Pattern:
        break;
    }
    // The top-left part of the pattern, as much as the picture's box shows.
    QImage Pic2(picInsert.size(), QImage::Format_RGB32);
    Pic2.fill(Qt::black);
    BitBlt(Pic2, 0, 0, Pic2.width(), Pic2.height(), patternPicture(mode.pattern), 0, 0);
    // Pure red on white: the mask. Dark-red edges become white as well.
    RecolorExcept(picInsert, picSprite, RgbWhite, Red);
    picSprite = picInsert.copy();
    // Under the mask's white the pattern turns white; under its red the
    // pattern keeps its pixel with red raised to full.
    BitBlt(Pic2, 0, 0, picSprite.width(), picSprite.height(), picSprite, 0, 0, RasterOp::SrcPaint);
    TransparentBlt(picInsert, 0, 0, picInsert.width(), picInsert.height(), Pic2, 0, 0, Pic2.width(),
                   Pic2.height(), RgbWhite);
    const int w = std::min(picSprite.width(), picInsert.width());
    const int h = std::min(picSprite.height(), picInsert.height());
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(picInsert.scanLine(y));
        for (int x = 0; x < w; ++x)
            if (sameColour(line[x], RgbWhite))
                line[x] = RgbBlack;
    }
}

QImage recolouredForInsert(const QImage &carried, int colorIndex)
{
    QImage picInsert = carried.convertToFormat(QImage::Format_RGB32);
    QImage picSprite = picInsert.copy();
    LoadColor(picInsert, picSprite, colorIndex);
    return picInsert;
}

} // namespace tavolin

// The 16 colour modes of a typed character: families, colour values, patterns.
#pragma once

#include <QRgb>

namespace tavolin {

// Index of an entry of the colour list; the document stores it per element
// and the sign receives it. A single-colour sign offers only the first two,
// which draw exactly as here.
enum ColourModeIndex : int {
    ColorRed = 0,
    ColorBrightRed = 1,
    ColorOrange = 2,
    ColorBrightOrange = 3,
    ColorYellow = 4,
    ColorBrightYellow = 5,
    ColorGreen = 6,
    ColorBrightGreen = 7,
    ColorLayerMix = 8,
    ColorBrightLayerMix = 9,
    ColorVerticalMix = 10,
    ColorSawToothMix = 11,
    ColorGreenOnRed = 12,
    ColorRedOnGreen = 13,
    ColorOrangeOnRed = 14,
    ColorYellowOnGreen = 15,
};

inline constexpr int ColourModeCount = 16;

enum class ColourFamily {
    Solid,      // the glyph in one text colour on black
    Pattern,    // the glyph's pixels taken from a pattern picture
    TwoColour,  // the glyph in the text colour on a cell filled with the background
};

struct ColourMode {
    const char *name;
    ColourFamily family;
    QRgb text;      // solid and two-colour modes
    QRgb back;      // two-colour modes; black otherwise
    int pattern;    // pattern modes: index of the pattern picture (0..3); -1 otherwise
};

inline constexpr QRgb RgbBlack = 0xff000000u;
inline constexpr QRgb RgbWhite = 0xffffffffu;

inline constexpr ColourMode ColourModes[ColourModeCount] = {
    {"ColorRed", ColourFamily::Solid, qRgb(128, 0, 0), RgbBlack, -1},
    {"ColorBrightRed", ColourFamily::Solid, qRgb(255, 0, 0), RgbBlack, -1},
    {"ColorOrange", ColourFamily::Solid, qRgb(102, 51, 0), RgbBlack, -1},
    {"ColorBrightOrange", ColourFamily::Solid, qRgb(232, 144, 56), RgbBlack, -1},
    {"ColorYellow", ColourFamily::Solid, qRgb(128, 128, 0), RgbBlack, -1},
    {"ColorBrightYellow", ColourFamily::Solid, qRgb(255, 255, 0), RgbBlack, -1},
    {"ColorGreen", ColourFamily::Solid, qRgb(0, 128, 0), RgbBlack, -1},
    {"ColorBrightGreen", ColourFamily::Solid, qRgb(0, 255, 0), RgbBlack, -1},
    {"ColorLayerMix", ColourFamily::Pattern, RgbBlack, RgbBlack, 0},
    {"ColorBrightLayerMix", ColourFamily::Pattern, RgbBlack, RgbBlack, 1},
    {"ColorVerticalMix", ColourFamily::Pattern, RgbBlack, RgbBlack, 2},
    {"ColorSawToothMix", ColourFamily::Pattern, RgbBlack, RgbBlack, 3},
    {"ColorGreenOnRed", ColourFamily::TwoColour, qRgb(0, 255, 0), qRgb(255, 0, 0), -1},
    {"ColorRedOnGreen", ColourFamily::TwoColour, qRgb(255, 0, 0), qRgb(0, 255, 0), -1},
    {"ColorOrangeOnRed", ColourFamily::TwoColour, qRgb(102, 51, 0), qRgb(255, 0, 0), -1},
    {"ColorYellowOnGreen", ColourFamily::TwoColour, qRgb(255, 255, 0), qRgb(0, 255, 0), -1},
};

inline constexpr bool isColourModeIndex(int index) { return index >= 0 && index < ColourModeCount; }

// The family that draws a colour index; no selection (-1) and any other value
// outside the list draw as a solid mode in the cell's current text colour.
inline constexpr ColourFamily colourFamily(int index)
{
    return isColourModeIndex(index) ? ColourModes[index].family : ColourFamily::Solid;
}

} // namespace tavolin

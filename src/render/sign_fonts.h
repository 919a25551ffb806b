// The 7 sign fonts: cell widths, the sizes and weights the glyph cell is given,
// and how the wide fonts are printed and stretched.
#pragma once

namespace tavolin {

// Index of an entry of the font list; the document stores it per element.
enum SignFontIndex : int {
    Font5x6 = 0,
    Font5x11 = 1,
    Font7x6 = 2,
    Font7x11 = 3,
    Font7x9 = 4,
    Font7x17 = 5,
    FontSmall = 6,
};

inline constexpr int SignFontCount = 7;
inline constexpr int NarrowCellWidth = 16;

struct SignFont {
    const char *name;
    double cellSize;        // size SetEditFont gives the cell; 0 leaves it unchanged
    bool bold;              // only Font7x9
    int stretch;            // 1 narrow; 2 or 3 for the wide fonts
    double printSize;       // wide fonts in solid and two-colour modes
    double patternPrintSize;  // wide fonts in pattern modes
    int printTop;           // wide fonts in solid and two-colour modes (font 5 is raised)
    double dropSize;        // size of the blank line printed first; 0 for none
    int cellWidth() const { return NarrowCellWidth * stretch; }
    bool wide() const { return stretch > 1; }
};

inline constexpr SignFont SignFonts[SignFontCount] = {
    {"Font5x6", 16, false, 1, 0, 0, 0, 2},
    {"Font5x11", 0, false, 2, 16, 16, 0, 2},
    {"Font7x6", 18, false, 1, 0, 0, 0, 0},
    {"Font7x11", 0, false, 2, 18, 18, 0, 0},
    {"Font7x9", 18, true, 1, 0, 0, 0, 0},
    {"Font7x17", 0, false, 3, 21, 18, -3, 0},
    {"FontSmall", 12, false, 1, 0, 0, 0, 5.5},
};

inline constexpr bool isSignFontIndex(int index) { return index >= 0 && index < SignFontCount; }

// Cell width and caret advance of a font index; anything outside the list
// (no selection) draws in a narrow cell.
inline constexpr int cellWidth(int fontIndex)
{
    return isSignFontIndex(fontIndex) ? SignFonts[fontIndex].cellWidth() : NarrowCellWidth;
}

} // namespace tavolin

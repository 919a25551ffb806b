// The four pattern pictures of the pattern colour modes, generated in code.
// The glyph renderer and the pickers that recolour pictures share them.
#pragma once

#include <QImage>

namespace tavolin {

enum PatternIndex : int {
    PatternLayerMix = 0,        // Pic1: one-row stripes red, green, yellow
    PatternBrightLayerMix = 1,  // pic3: bands of 2 red, 2 yellow, 3 green rows
    PatternVerticalMix = 2,     // pic5: columns of 2 red, 2 green, 4 yellow
    PatternSawToothMix = 3,     // pic7: a red and green mesh
};

inline constexpr int PatternCount = 4;

// The full pattern picture (Format_RGB32): 128 x 30 for the first three,
// 49 x 29 for the saw-tooth mesh. Built once, never written afterwards.
const QImage &patternPicture(int pattern);

} // namespace tavolin

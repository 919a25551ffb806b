// Generation of the four pattern pictures from their definitions.
#include "render/pattern_pictures.h"

#include <QtGlobal>

namespace tavolin {

namespace {

// Every pattern picture is made only of these three pure colours; the saw-tooth mesh uses just Red
// and Green.
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Green = qRgb(0, 255, 0);
constexpr QRgb Yellow = qRgb(255, 255, 0);

// The saw-tooth mesh pixel by pixel, r red and g green; it has no rule that
// would generate it, so the rows are kept as drawn.
constexpr const char *SawTooth[29] = {
    "gggrrgggrrggggrrggggrggggrrggggggrrgggrrggggrrggg",
    "rgrrrrgrrrrgrrrrrgrrrrrgrrrrrrrgrrrrgrrrrgrrrrrgr",
    "gggrrgggrrggggrrggggrggggrrggggggrrgggrrggggrrggg",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "gggrrgggrrggggrrggggrggggrrggggggrrgggrrggggrrggg",
    "rgrrrrgrrrrgrrrrrgrrrrrgrrrrrrrgrrrrgrrrrgrrrrrgr",
    "rgrrrrgrrrrgrrrrrgrrrrrgrrrrrrrgrrrrgrrrrgrrrrrgr",
    "gggrrgggrrggggrrggggrggggrrggggggrrgggrrggggrrggg",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "gggrrgggrrggggrrggggrggggrrggggggrrgggrrggggrrggg",
    "rgrrrrgrrrrgrrrrrgrrrrrgrrrrrrrgrrrrgrrrrgrrrrrgr",
    "rrrrrrrrrrrrrrrrrgggrggggrrgggrrrrrrrrrrrrrrrrrgg",
    "gggrrgggrrggggrrggggrggggrrggggggrrgggrrggggrrggg",
    "gggrrgggrrggggrrgrrrrrrrrrrrrggggrrgggrrggggrrgrr",
    "rgrrrrgrrrrgrrrrrgrrrrrgrrrrrrrgrrrrgrrrrgrrrrrgr",
    "rgrrrrgrrrrgrrrrrgrrrrrgrrrrrrrgrrrrgrrrrgrrrrrgr",
    "gggrrgggrrggggrrggggrggggrrggggggrrgggrrggggrrggg",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "gggrrgggrrggggrrggggrggggrrggggggrrgggrrggggrrggg",
    "gggrrgggrrggggrrggggrggggrrggggggrrgggrrggggrrggg",
    "rgrrrrgrrrrgrrrrrgrrrrrgrrrrrrrgrrrrgrrrrgrrrrrgr",
    "rgrrrrgrrrrgrrrrrgrrrrrgrrrrrrrgrrrrgrrrrgrrrrrgr",
    "rgrrrrgrrrrgrrrrrgrrrrrgrrrrrrrgrrrrgrrrrgrrrrrgr",
    "gggrrgggrrggggrrggggrggggrrggggggrrgggrrggggrrggg",
    "gggrrgggrrggggrrggggrggggrrgrggggrrgggrrggggrrggg",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "gggrrgggrrggggrrggggrggggrrggggggrrgggrrggggrrggg",
    "rgrrrrgrrrrgrrrrrgrrrrrgrrrrrrrgrrrrgrrrrgrrrrrgr",
    "rgrrrrrrrrrgrrrrrgrrrrrgrrrrrrrgrrrrrrrrrgrrrrrgr",
};

// A picture whose pixel (x, y) is colourAt(x, y).
template <typename F>
QImage generate(int w, int h, F colourAt)
{
    // In Format_RGB32 each pixel is one 32-bit QRgb, so each scanline can be filled as an array of
    // w QRgb values.
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = colourAt(x, y);
    }
    return img;
}

QImage layerMix()
{
    // The stripes are one row high and repeat every 3 rows, with x ignored: rows 0, 3, 6 are red,
    // rows 1, 4, 7 green and rows 2, 5, 8 yellow, giving ten full cycles in 30 rows.
    return generate(128, 30, [](int, int y) {
        static constexpr QRgb rows[3] = {Red, Green, Yellow};
        return rows[y % 3];
    });
}

QImage brightLayerMix()
{
    // The bands repeat every 7 rows: rows 0-1 are red, 2-3 yellow and 4-6 green. 30 rows hold four
    // full cycles, then rows 28 and 29 are red again.
    return generate(128, 30, [](int, int y) {
        static constexpr QRgb rows[7] = {Red, Red, Yellow, Yellow, Green, Green, Green};
        return rows[y % 7];
    });
}

QImage verticalMix()
{
    // The columns repeat every 8 pixels, with y ignored: x 0-1 is red, 2-3 green and 4-7 yellow,
    // giving sixteen full cycles in 128 columns.
    return generate(128, 30, [](int x, int) {
        static constexpr QRgb columns[8] = {Red, Red, Green, Green, Yellow, Yellow, Yellow, Yellow};
        return columns[x % 8];
    });
}

QImage sawToothMix()
{
    // The size must match SawTooth, which has 29 rows of 49 characters, because the lambda indexes
    // SawTooth[y][x] directly. Any character other than 'g' reads as red.
    return generate(49, 29, [](int x, int y) { return SawTooth[y][x] == 'g' ? Green : Red; });
}

} // namespace

const QImage &patternPicture(int pattern)
{
    // As a function-local static, the array is built once, on the first call. Its order follows
    // PatternIndex.
    static const QImage pictures[PatternCount] = {layerMix(), brightLayerMix(), verticalMix(),
                                                  sawToothMix()};
    Q_ASSERT(pattern >= 0 && pattern < PatternCount);
    // Debug builds stop at the assertion. Other builds clamp the index instead, so -1 gives the
    // layer mix and 7 gives the saw-tooth mesh.
    return pictures[qBound(0, pattern, PatternCount - 1)];
}

} // namespace tavolin

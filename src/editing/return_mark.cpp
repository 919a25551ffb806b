// Draws the return arrow pixel by pixel so it is identical on every machine.
#include "editing/return_mark.h"

#include "document/geometry.h"

namespace tavolin {

QImage ReturnMark()
{
    QImage img(ReturnWidth, LineHeight, QImage::Format_RGB32);
    img.fill(qRgb(0, 0, 0));
    auto white = [&](int x, int y) { img.setPixel(x, y, ReturnMarkWhite); };
    // Vertical stroke near the right edge, two pixels wide.
    for (int y = 10; y <= 18; ++y) {
        white(12, y);
        white(13, y);
    }
    // Horizontal stroke turning left from its foot.
    for (int x = 4; x <= 13; ++x) {
        white(x, 17);
        white(x, 18);
    }
    // Arrow head at the left edge, widening by one row each way per column.
    for (int x = 1; x <= 4; ++x)
        for (int y = 18 - x; y <= 17 + x; ++y)
            white(x, y);
    // Olive shadow: the pixel under the lowest white pixel of every column.
    for (int x = 0; x < ReturnWidth; ++x) {
        int lowest = -1;
        for (int y = 0; y < LineHeight; ++y)
            if (img.pixel(x, y) == ReturnMarkWhite)
                lowest = y;
        if (lowest >= 0)
            img.setPixel(x, lowest + 1, ReturnMarkShadow);
    }
    return img;
}

} // namespace tavolin

// The 80 x 28 tag pictures that mode, speed, pause, animation and beep
// elements show on the canvas.
#pragma once

#include <QImage>
#include <QVector>

namespace tavolin {

inline constexpr int TagPictureWidth = 80;
inline constexpr int TagPictureHeight = 28;
// The lettering stays inside rows 1..13 and columns 1..76.
inline constexpr int TagTextLeft = 1;
inline constexpr int TagTextTop = 1;
inline constexpr int TagTextWidth = 76;
inline constexpr int TagTextHeight = 13;

inline constexpr QRgb TagMethodColor = 0xff0080ff;  // RGB(0, 128, 255)
inline constexpr QRgb TagPlainColor = 0xffffffff;   // white

// Draws one tag: black, "[" + word at the left, the number right-aligned
// before "]" at the right, in one pure colour (no smoothing).
QImage drawTagPicture(const QString &word, int number, QRgb color);

// The pictures of the mode, pause, speed, animation and beep lists; picture
// i shows i + 1.
struct TagPictures {
    TagPictures();
    QVector<QImage> picMethod;  // 25; the mode list uses 0..23
    QVector<QImage> picPause;   // 8
    QVector<QImage> picSpeed;   // 8
    QVector<QImage> picCartoon; // 8, the animation picker's
    QVector<QImage> picBeep;    // 3, the beep picker's
};

// Drawn once, on first use (needs a running QGuiApplication).
const TagPictures &tagPictures();

} // namespace tavolin

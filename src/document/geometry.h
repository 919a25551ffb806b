// Canvas geometry of the editor, in pixels.
#pragma once

namespace tavolin {

inline constexpr int LineHeight = 28;      // one display line
inline constexpr int LineWidth = 560;      // a paragraph-end arrow may stand at 560..576
inline constexpr int ReturnWidth = 16;     // the paragraph-end arrow
inline constexpr int TagWidth = 80;        // mode, speed, pause, animation and beep tags
inline constexpr int VisibleLines = 10;    // lines shown before the canvas scrolls
inline constexpr int CanvasWidth = 633;    // picPrint
inline constexpr int ResetCanvasHeight = VisibleLines * LineHeight + 2;
inline constexpr int CanvasRestTop = 10;   // canvas top inside its container at scroll 0
inline constexpr int MaxFiles = 99;
inline constexpr int MaxElements = 4000;   // LastIndex limit of the key dispatcher

} // namespace tavolin

// The paragraph-end arrow picture drawn for every hard return.
#pragma once

#include <QImage>

namespace tavolin {

inline constexpr QRgb ReturnMarkWhite = 0xFFFFFFFF;
inline constexpr QRgb ReturnMarkShadow = 0xFF808000;  // olive

// 16 x 28, black with a white return arrow and an olive shadow under it; the
// drawing stays within rows 10 to 22.
QImage ReturnMark();

} // namespace tavolin

// Toolbar and program icons, drawn by the program at start-up.
#pragma once

#include <QImage>

namespace tavolin {

inline constexpr int ToolbarIconSize = 16;

// The picture of toolbar button 1, 3, 5, 7, 9 or 11; a null image otherwise.
QImage toolbarIcon(int buttonIndex);
// The program's own picture: a small running-line sign.
QImage programIcon(int size = 32);

} // namespace tavolin

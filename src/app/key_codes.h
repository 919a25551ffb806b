// Shift states and mouse buttons as the editing handlers take them.
#pragma once

#include <Qt>

namespace tavolin {

// Bits: 1 Shift, 2 Ctrl, 4 Alt.
int shiftStateFor(Qt::KeyboardModifiers modifiers);
// Bits: 1 left, 2 right, 4 middle.
int mouseButtonFor(Qt::MouseButton button);

} // namespace tavolin

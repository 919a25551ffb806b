// Shift state and mouse button translation.
#include "app/key_codes.h"

namespace tavolin {

int shiftStateFor(Qt::KeyboardModifiers modifiers)
{
    // Each modifier sets its own bit, so combinations add up: Shift with Ctrl gives 3. Other
    // modifiers, such as Meta, are dropped.
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= 1;
    if (modifiers & Qt::ControlModifier)
        shift |= 2;
    if (modifiers & Qt::AltModifier)
        shift |= 4;
    return shift;
}

int mouseButtonFor(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    // Any other button gives 0.
    default: return 0;
    }
}

} // namespace tavolin

// What Enter and Escape do in the program's windows, for all of them in one
// place: Enter presses the button that has the keyboard focus, or else the
// window's default button; Escape presses the window's cancel button. A
// window without such a button does nothing on the key, so no button is
// pressed only because Qt would pick the first one, and no window closes
// behind its buttons' back.
#pragma once

#include <QString>

class QDialog;

namespace tavolin {

struct WindowKeys {
    const char *window;         // the window's object name
    const char *defaultButton;  // object name of the button Enter presses; null for none
    const char *cancelButton;   // object name of the button Escape presses; null for none
};

// The entry of a window, or null when the window is not listed (then it has
// neither button).
const WindowKeys *windowKeys(const QString &windowName);

// Puts the rule on a dialog. Call it once the dialog has its object name; the
// buttons are looked up by name when a key arrives, so they may come later.
void useWindowKeys(QDialog &dialog);

} // namespace tavolin

// Texts of the main window's attribute lists: fonts, colours, modes, speeds, pauses.
#pragma once

#include <QStringList>

namespace tavolin {

// The 7 sign fonts, index = sign font number.
QStringList fontListTexts();
// The 16 colour modes, or the 2 entries of a single-colour sign.
QStringList colorListTexts(bool singleColor);
// The 24 display modes, index = mode number of the sign.
QStringList methodListTexts();
// "1" .. "8", index = speed.
QStringList speedListTexts();
// "1s" .. "8s", index i = a pause of i + 1 seconds.
QStringList delayListTexts();

} // namespace tavolin

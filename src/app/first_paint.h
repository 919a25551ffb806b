// Running work once a window has painted for the first time, so start-up work
// that the first picture does not need does not delay it.
#pragma once

#include <functional>

class QWidget;

namespace tavolin {

// Calls `work` once, from the event loop, right after the first paint of
// `window` (its children paint in the same pass).
void runAfterFirstPaint(QWidget *window, std::function<void()> work);

} // namespace tavolin

// The one place where features built outside the main window are connected
// to its hooks (MainHooks) and to its document commands.
#pragma once

namespace tavolin {

class MainWindow;

// Connects every feature that exists; a hook left empty keeps its menu items
// and toolbar button disabled.
void connectFeatures(MainWindow &window);

} // namespace tavolin

// The insertion commands as the main window keeps them: the system clock for
// the fields and the window's tag pictures for the lists.
#pragma once

#include "editing/insert_commands.h"
#include "platform/system_services.h"

namespace tavolin {

class InsertFeature {
public:
    explicit InsertFeature(Editor &editor);

    SystemClock clock;
    InsertCommands commands;
};

} // namespace tavolin

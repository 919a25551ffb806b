// Connects the paragraph split and the new-message-file routines to the key
// dispatcher of the editing core.
#pragma once

namespace tavolin {

class Editor;

// Enter inside a line and Ctrl+Enter (also "Добавить") then reach
// MiddleReturn, CtrlBottomReturn and CtrlMidReturn on the editor's document,
// with its arrow picture and beeper.
void connectFileRoutines(Editor &editor);

} // namespace tavolin

// Dispatcher hooks for the paragraph split and new message files.
#include "editing/file_routines.h"

#include "editing/editor.h"
#include "editing/new_message_file.h"
#include "editing/paragraph_split.h"

namespace tavolin {

void connectFileRoutines(Editor &editor)
{
    editor.MiddleReturn = [&editor] { MiddleReturn(editor.doc, editor.picReturn); };
    editor.CtrlBottomReturn = [&editor] { CtrlBottomReturn(editor.doc, editor.picReturn, editor.beeper); };
    editor.CtrlMidReturn = [&editor](int i) { CtrlMidReturn(editor.doc, i, editor.picReturn); };
}

} // namespace tavolin

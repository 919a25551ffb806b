// Translates Qt key events into the editing core's key dispatcher and typing.
#pragma once

#include <QByteArray>

class QKeyEvent;

namespace tavolin {

class Editor;

// What one Qt key event means to the dispatcher: the virtual key code (0 for
// keys without one), the shift bits and the typed Windows-1251 bytes (empty
// when the event types nothing or its text has no byte in that code page).
struct TranslatedKey {
    int keyCode = 0;
    int shift = 0;
    QByteArray bytes;
};

TranslatedKey translateKey(const QKeyEvent &event);

// Runs the dispatcher and then types the bytes, unless the dispatcher refused
// the key at the element limit.
void deliverKey(Editor &editor, const QKeyEvent &event);

} // namespace tavolin

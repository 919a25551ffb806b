// Qt key codes to virtual key codes, modifiers to shift bits, text to bytes.
#include "editing/ui/key_translation.h"

#include "editing/editor.h"
#include "platform/codepage.h"

#include <QKeyEvent>

namespace tavolin {

namespace {

int virtualKey(int key)
{
    // Qt's codes for A to Z and 0 to 9 equal their ASCII codes and are passed through unchanged.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;  // letters and digits share their codes
    // F1 maps to 112, F2 to 113, and so on up to F24 at 135.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return VkBack;
    // Tab and Shift+Tab share code 9; the shift bit tells them apart.
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return VkReturn;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return VkPageUp;
    case Qt::Key_PageDown: return VkPageDown;
    case Qt::Key_End: return VkEnd;
    case Qt::Key_Home: return VkHome;
    case Qt::Key_Left: return VkLeft;
    case Qt::Key_Up: return VkUp;
    case Qt::Key_Right: return VkRight;
    case Qt::Key_Down: return VkDown;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return VkDelete;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    // Punctuation keys of the US layout.
    case Qt::Key_Semicolon: case Qt::Key_Colon: return 186;
    case Qt::Key_Equal: case Qt::Key_Plus: return 187;
    case Qt::Key_Comma: case Qt::Key_Less: return 188;
    case Qt::Key_Minus: case Qt::Key_Underscore: return 189;
    case Qt::Key_Period: case Qt::Key_Greater: return 190;
    case Qt::Key_Slash: case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash: case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return 222;
    // Keys without a virtual code give 0.
    default: return 0;
    }
}

} // namespace

TranslatedKey translateKey(const QKeyEvent &event)
{
    TranslatedKey t;
    t.keyCode = virtualKey(event.key());
    const Qt::KeyboardModifiers m = event.modifiers();
    // Each Qt modifier sets one shift bit; several can be set at once.
    if (m & Qt::ShiftModifier)
        t.shift |= ShiftBit;
    if (m & Qt::ControlModifier)
        t.shift |= CtrlBit;
    if (m & Qt::AltModifier)
        t.shift |= AltBit;
    // A key held with Alt alone is a menu key and types nothing.
    if (t.shift & AltBit && !(t.shift & CtrlBit))
        return t;
    const QString text = event.text();
    if (text.isEmpty())
        return t;
    QByteArray bytes;
    // Each character is mapped to its Windows-1251 byte; one unmappable character drops the whole
    // text, not just itself.
    for (QChar c : text) {
        const auto b = cp1251Byte(c);
        if (!b)
            return t;  // a key with no byte in the code page is not typed
        bytes.append(char(*b));
    }
    t.bytes = bytes;
    return t;
}

void deliverKey(Editor &editor, const QKeyEvent &event)
{
    const TranslatedKey t = translateKey(event);
    // When the dispatcher refuses the key, no bytes are typed.
    if (!editor.KeyDown(t.keyCode, t.shift))
        return;
    // Bytes are passed as unsigned so Cyrillic bytes arrive as 128 to 255, not as negative values.
    for (char b : t.bytes)
        editor.KeyPress(static_cast<unsigned char>(b));
}

} // namespace tavolin

// The editing core as the main window keeps it: the glyph renderer, the
// system beep and the editor over the window's document and prompter.
#pragma once

#include "editing/editor.h"
#include "platform/ui/window_services.h"
#include "render/glyph_renderer.h"

class QKeyEvent;

namespace tavolin {

class EditingFeature {
public:
    EditingFeature(Document &doc, Prompter &prompter);

    GlyphRenderer glyphs;
    SystemBeeper beeper;
    Editor editor;

    // A key pressed on the canvas: the dispatcher, then typing.
    void key(const QKeyEvent &event);
    // The dispatcher alone ("Добавить" arrives as Ctrl+Enter).
    void keyDown(int keyCode, int shift) { editor.KeyDown(keyCode, shift); }
};

} // namespace tavolin

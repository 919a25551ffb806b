// The documents the benchmark edits, built through the real editing
// operations, and the editing rig that holds one.
#pragma once

#include "document/document.h"
#include "editing/editor.h"
#include "render/glyph_renderer.h"
#include "support/fake_services.h"
#include "support/scripted_prompter.h"

#include <vector>

namespace tavolin::bench {

struct Rig {
    Rig();
    Document doc;
    GlyphRenderer glyphs{doc};
    test::CountingBeeper beeper;
    test::ScriptedPrompter prompter;
    Editor editor{doc, glyphs, beeper, prompter};

    void caretAt(int x, int y);
    // Top of the first line of paragraph `para` (1-based).
    int paragraphTop(int para) const;
};

// Paragraphs the edits are measured in.
struct Landmarks {
    int first = 1;       // the document's first paragraph
    int largest = 2;     // the largest paragraph, near the start
    int fullLast = 3;    // its last line full: a character more at its start adds a line
    int oneLast = 4;     // one character on its last line: a character less removes a line
};

// Types a document of `elements` elements at the end (LastIndex reaches
// `elements`): a first paragraph, the largest paragraph, the two line-change
// paragraphs, then shorter paragraphs spread over 26 message files. When
// keyTimes is given, each key's time in seconds is appended.
Landmarks buildDocument(Rig &rig, int elements, std::vector<double> *keyTimes = nullptr);

} // namespace tavolin::bench

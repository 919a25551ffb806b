// An editing core on a fresh document with a counting beeper and a scripted
// prompter, shared by the editing tests.
#pragma once

#include "document/document.h"
#include "editing/editor.h"
#include "editing/return_mark.h"
#include "render/glyph_renderer.h"
#include "support/check_document.h"
#include "support/document_builder.h"
#include "support/fake_services.h"
#include "support/render_from_records.h"
#include "support/scripted_prompter.h"

namespace tavolin::test {

// True when the return arrow stands on the canvas at (x, y).
inline bool arrowAt(const QImage &canvas, int x, int y)
{
    const QImage mark = ReturnMark();
    for (int r = 0; r < mark.height(); ++r)
        for (int c = 0; c < mark.width(); ++c)
            if ((canvas.pixel(x + c, y + r) & 0xFFFFFF) != (mark.pixel(c, r) & 0xFFFFFF))
                return false;
    return true;
}


struct EditingHarness {
    Document doc;
    GlyphRenderer glyphs{doc};
    CountingBeeper beeper;
    ScriptedPrompter prompter;
    Editor editor{doc, glyphs, beeper, prompter};
    DocumentBuilder build{editor};

    // Puts the caret at (x, y) as the caret motion routines would.
    void caretAt(int x, int y)
    {
        doc.CurX = x;
        doc.CurY = y;
        doc.PutCur();
    }

    // Types filler characters until LastIndex reaches the element limit
    // (without the per-step checks, which would make this slow). The first
    // full document of a run is kept and copied for the next callers.
    void fillToLimit()
    {
        static Document *full = nullptr;
        if (full) {
            doc = *full;
            return;
        }
        while (doc.LastIndex < MaxElements)
            editor.KeyPress('x');
        static Document kept = doc;
        full = &kept;
    }

    // Starts a new message file at the end as the new-file routine leaves it:
    // the document must end with the line start that follows a paragraph end.
    void startFileByHand()
    {
        ElementInfo &ls = doc.Elements[doc.LastIndex];
        ++doc.FileCount;
        ls.FileNo = doc.FileCount;
        for (int k = 0; k < doc.FileCount - 1; ++k)
            doc.lblFile[k].highlighted = false;
        FileLabel &l = doc.lblFile[doc.FileCount - 1];
        l.visible = true;
        l.highlighted = true;
        l.top = ls.PosY + LabelTopOffset;
    }

    // The limit refusal is the next question.
    void expectLimitMessage()
    {
        prompter.expect(TooManyCharacters, QString(), Prompter::Buttons::Ok, Prompter::Answer::Ok);
    }

    // Invariants and canvas, as one message (empty when both hold).
    QString oracles(const ElementPainter &painter = {}) const
    {
        QString f = checkDocument(doc);
        return f.isEmpty() ? compareWithRecords(doc, painter) : f;
    }
};

} // namespace tavolin::test

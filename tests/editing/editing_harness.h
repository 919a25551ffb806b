// An editing core on a fresh document with recording fakes for the beeper
// and the prompter, shared by the editing tests.
#pragma once

#include "document/document.h"
#include "editing/editor.h"
#include "platform/prompter.h"
#include "platform/services.h"
#include "render/glyph_renderer.h"
#include "support/check_document.h"
#include "support/document_builder.h"
#include "support/render_from_records.h"

#include <QStringList>

namespace tavolin::test {

class BeepCounter : public Beeper {
public:
    int beeps = 0;
    void beep() override { ++beeps; }
};

// Answers OK to everything and keeps what was shown.
class NoticeRecorder : public Prompter {
public:
    QStringList texts;
    QStringList titles;
    Answer ask(const QString &text, const QString &title, Buttons, Icon) override
    {
        texts << text;
        titles << title;
        return Answer::Ok;
    }
};

struct EditingHarness {
    Document doc;
    GlyphRenderer glyphs{doc};
    BeepCounter beeper;
    NoticeRecorder prompter;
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
    // (without the per-step checks, which would make this slow).
    void fillToLimit()
    {
        build.checks = false;
        while (doc.LastIndex < MaxElements)
            editor.KeyPress('x');
        build.checks = true;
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

    // Invariants and canvas, as one message (empty when both hold).
    QString oracles(const ElementPainter &painter = {}) const
    {
        QString f = checkDocument(doc);
        return f.isEmpty() ? compareWithRecords(doc, painter) : f;
    }
};

} // namespace tavolin::test

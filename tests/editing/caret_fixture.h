// Documents and checks shared by the caret placement tests: an editing core
// with the arrow keys and the new-file routines connected.
#pragma once

#include "editing/caret_motion.h"
#include "editing/file_routines.h"
#include "editing/message_files.h"

#include "editing_harness.h"

#include <QPoint>
#include <QString>

namespace tavolin::test {

struct CaretHarness : EditingHarness {
    int focusCalls = 0;

    CaretHarness()
    {
        connectFileRoutines(editor);
        connectCaretMotion(editor);
        editor.focusCanvas = [this] { ++focusCalls; };
    }

    void press(int keyCode) { editor.KeyDown(keyCode, 0); }
    void click(double x, double y, int button = LeftButton) { canvasMouseDown(editor, button, x, y); }

    QPoint caret() const { return {doc.CurX, doc.CurY}; }

    // Which labels of existing files are highlighted, as a bit mask.
    int highlightedLabels() const
    {
        int mask = 0;
        for (int k = 0; k < doc.FileCount; ++k)
            if (doc.lblFile[k].highlighted)
                mask |= 1 << k;
        return mask;
    }

    // The caret stands on an element and its mark follows it.
    QString caretProblem() const
    {
        if (doc.caretElement() < 0)
            return QStringLiteral("caret (%1, %2) on no element").arg(doc.CurX).arg(doc.CurY);
        if (doc.Cur.left != doc.CurX || doc.Cur.top != doc.CurY)
            return QStringLiteral("caret mark at (%1, %2), caret at (%3, %4)")
                .arg(doc.Cur.left).arg(doc.Cur.top).arg(doc.CurX).arg(doc.CurY);
        return QString();
    }

    // Three message files over six rows (colour c4 in file 1, c5 in file 2,
    // c6 in file 3; each line start keeps the lists of the moment it was made):
    //   row 0  file 1: a(16) b(32) arrow
    //   row 1  file 1: c(16) arrow                      (closed by Ctrl+Enter)
    //   row 2  file 2: eleven 48-pixel g, 48 .. 528     (wraps, no arrow)
    //   row 3  file 2: g(48) arrow
    //   row 4  file 2: arrow only                       (closed by Ctrl+Enter)
    //   row 5  file 3: h(16)
    void buildThreeFiles()
    {
        build.font(2).color(4).type("ab\rc").enter(CtrlBit);
        build.font(5).color(5).repeat('g', 12).enter().enter(CtrlBit);
        build.font(2).color(6).type("h");
    }

    // `lines` lines of "ab" closed by paragraph ends, the last one open.
    void buildLines(int lines)
    {
        build.checks = false;
        for (int r = 0; r < lines; ++r) {
            build.type("ab");
            if (r + 1 < lines)
                build.enter();
        }
        build.checks = true;
    }
};

} // namespace tavolin::test

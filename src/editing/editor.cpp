// The key dispatcher and the helpers every editing routine of the core shares.
#include "editing/editor.h"

#include "document/document.h"
#include "editing/deletion.h"
#include "editing/file_routines.h"
#include "editing/paragraph_split.h"
#include "editing/return_mark.h"
#include "editing/typed_insertion.h"
#include "platform/prompter.h"
#include "platform/raster_ops.h"

#include <algorithm>

namespace tavolin {

namespace {

// Hooks that were never connected are skipped, so the dispatcher works with only some routines
// set.
template <typename F, typename... Args>
void callHook(const F &hook, Args... args)
{
    if (hook)
        hook(args...);
}

// The keys refused once the document holds its limit of elements.
bool limitedKey(int keyCode)
{
    // Codes 8, 33 to 40, 46 and those above 199 still pass once the element limit is reached.
    return (keyCode >= 0 && keyCode <= 7) || (keyCode >= 9 && keyCode <= 32)
        || (keyCode >= 41 && keyCode <= 45) || (keyCode >= 47 && keyCode <= 199);
}

} // namespace

Editor::Editor(Document &d, GlyphRenderer &g, Beeper &b, Prompter &p)
    : doc(d), glyphs(g), beeper(b), prompter(p),
      picBlack(ReturnWidth, LineHeight, QImage::Format_RGB32),
      picReturn(ReturnMark()),
      picCopy(600, LineHeight, QImage::Format_RGB32)
{
    // A QImage made with a size holds undefined pixels, so both work pictures are blacked before
    // use.
    picBlack.fill(qRgb(0, 0, 0));
    picCopy.fill(qRgb(0, 0, 0));
    // The other hooks are filled by connectFileRoutines and connectDeletion; MiddleAdd forwards to
    // the free function with the editor's renderer.
    FormLoad = [this] { resetLikeStartup(); };
    MiddleAdd = [this](int k) { tavolin::MiddleAdd(doc, glyphs, k); };
    connectFileRoutines(*this);
    connectDeletion(*this);
}

bool passesElementLimit(const Document &doc, int added)
{
    // Negative counts are treated as zero, so the test is LastIndex + added > MaxElements; with
    // LastIndex at MaxElements - 1, adding 2 is refused while adding 1 passes.
    return doc.LastIndex + std::max(0, added) > MaxElements;
}

bool Editor::refuseAdding(int count)
{
    if (!passesElementLimit(doc, count))
        return false;
    prompter.notify(TooManyCharacters, QString());
    return true;
}

// Counts the elements an Enter would add, so the limit can be checked before any routine runs; the
// branches follow dispatchEnter's order.
int Editor::enterGrowth(int shift) const
{
    const auto &E = doc.Elements;
    if (shift == CtrlBit) {
        const int c = doc.caretElement();
        if (c < 0 || doc.LastIndex < 1)
            return 0;
        if (E[c].FileNo != E[doc.LastIndex].FileNo)
            return 2;  // a paragraph end and a line start before the next file
        // At the end a trailing paragraph end (one or two) is recorded again.
        int dropped = 0;
        // With a paragraph end last, 1 is returned; when the two elements before it are paragraph
        // ends as well, 0 is returned.
        if (E[doc.LastIndex].isParaEnd()) {
            dropped = 1;
            const int li = doc.LastIndex - 1;
            if (li >= 1 && E[li].isParaEnd() && E[li - 1].isParaEnd())
                dropped = 2;
        }
        return 2 - dropped;
    }
    const ElementInfo &last = E[doc.LastIndex];
    if (last.Kind.trimmed() != KindParaEnd && doc.atDocumentEnd())
        return 2;
    if (doc.CurX == 0) {
        const int c = doc.caretElement();
        if ((doc.CurX == 0 && doc.CurY == 0) || c <= 0)
            return 0;
        // At a line start, 2 elements are added when the element before the caret is a paragraph
        // end, and 1 otherwise.
        return E[c - 1].isParaEnd() ? 2 : 1;
    }
    if (doc.CurX == LineWidth) {
        const int e = doc.caretElement();
        if (e < 0 || e >= doc.LastIndex)
            return 0;
        const int split = E[e + 1].isParaEnd() ? 0 : 1;
        // Ending the document with this line's paragraph end, the next line
        // start follows.
        return split + (e + 2 > doc.LastIndex + split ? 1 : 0);
    }
    return middleReturnGrowth(doc);
}

bool Editor::KeyDown(int keyCode, int shift)
{
    callHook(focusCanvas);
    // Ctrl combinations bypass the limit; false is returned only for this refusal.
    if (shift != CtrlBit && doc.LastIndex >= MaxElements && limitedKey(keyCode)) {
        prompter.notify(TooManyCharacters, QString());
        return false;
    }
    switch (keyCode) {
    case VkReturn:
        dispatchEnter(shift);
        break;
    case VkBack:
        dispatchBackspace();
        break;
    case VkLeft:
        callHook(MoveLeft);
        break;
    case VkRight:
        callHook(MoveRight);
        break;
    case VkUp:
        callHook(MoveUp);
        break;
    case VkDown:
        callHook(MoveDown);
        break;
    case VkDelete:
        // Delete at the document end does nothing.
        if (!doc.atDocumentEnd())
            callHook(MiddleDelete);
        break;
    case VkEnd:
        PutCurEnd();
        break;
    case VkHome:
        // Home keeps CurY and moves only to the row start.
        doc.CurX = 0;
        doc.PutCur();
        break;
    default:
        break;
    }
    return true;
}

void Editor::dispatchEnter(int shift)
{
    if (doc.SwallowEnter)
        return;
    if (shift == CtrlBit && doc.FileCount >= MaxFiles) {
        // No file is added, but the key still counts as an edit.
        doc.markUnsavedTakingEnter();
        doc.PutCur();
        return;
    }
    // Growth is checked before marking, so a refused Enter leaves the document unmarked.
    if (refuseAdding(enterGrowth(shift)))
        return;
    doc.markUnsavedTakingEnter();
    if (shift != CtrlBit) {
        const ElementInfo &last = doc.Elements[doc.LastIndex];
        // The document-end case is tested first, so a caret at x 0 at the end still takes
        // BottomReturn.
        if (last.Kind.trimmed() != KindParaEnd && doc.atDocumentEnd())
            BottomReturn();
        else if (doc.CurX == 0)
            TopReturn();
        else if (doc.CurX == LineWidth)
            RightReturn();
        else
            callHook(MiddleReturn);
        return;
    }
    // Ctrl+Enter: a new message file.
    const int c = doc.caretElement();
    if (c < 0)
        return;
    // A caret in the last file appends a file; otherwise the new file is inserted at the caret
    // element c.
    if (doc.Elements[c].FileNo == doc.Elements[doc.LastIndex].FileNo)
        callHook(CtrlBottomReturn);
    else
        callHook(CtrlMidReturn, c);
}

void Editor::dispatchBackspace()
{
    const ElementInfo &last = doc.Elements[doc.LastIndex];
    // A lone element at the origin means the document holds only its start: the first label is
    // hidden and nothing is marked.
    if (last.PosX == 0 && last.PosY == 0) {
        doc.lblFile[0].visible = false;
        doc.PutCur();
        return;
    }
    if (doc.CurX == 0 && doc.CurY == 0)
        return;
    doc.markUnsavedTakingEnter();
    if (doc.atDocumentEnd()) {
        BottomBack();
        // When BottomBack leaves the caret at the origin, FormLoad refills the document as at
        // startup.
        if (doc.CurX == 0 && doc.CurY == 0) {
            callHook(FormLoad);
            // The start-up filling counts the empty document as saved; it
            // is not what was saved or opened.
            doc.markUnsaved();
        }
    } else {
        callHook(MiddleBack);
    }
}

void Editor::resetLikeStartup()
{
    doc.TimeFormat = CodeTime12;
    doc.DateFormat = CodeDateSlash;
    doc.Begin();
    doc.ComboEventsOn = true;
}

void Editor::drawReturnMark(int x, int y)
{
    BitBlt(doc.picPrint, x, y, picReturn.width(), picReturn.height(), picReturn, 0, 0);
}

void Editor::blackOut(int x, int y, int w, int h)
{
    // Clipping to the canvas keeps writes inside picPrint; an empty intersection skips the loop.
    const QRect r = QRect(x, y, w, h).intersected(doc.picPrint.rect());
    for (int row = r.top(); row <= r.bottom(); ++row) {
        QRgb *line = reinterpret_cast<QRgb *>(doc.picPrint.scanLine(row));
        std::fill(line + r.left(), line + r.left() + r.width(), qRgb(0, 0, 0));
    }
}

void Editor::selectListsFrom(int index)
{
    doc.fontIndex = doc.Elements[index].FontIndex;
    doc.colorIndex = doc.Elements[index].ColorIndex;
}

} // namespace tavolin

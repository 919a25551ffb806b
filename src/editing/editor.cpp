// The key dispatcher and the helpers every editing routine of the core shares.
#include "editing/editor.h"

#include "document/document.h"
#include "editing/deletion.h"
#include "editing/file_routines.h"
#include "editing/return_mark.h"
#include "editing/typed_insertion.h"
#include "platform/prompter.h"
#include "platform/raster_ops.h"

#include <algorithm>

namespace tavolin {

namespace {

template <typename F, typename... Args>
void callHook(const F &hook, Args... args)
{
    if (hook)
        hook(args...);
}

// The keys refused once the document holds its limit of elements.
bool limitedKey(int keyCode)
{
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
    picBlack.fill(qRgb(0, 0, 0));
    picCopy.fill(qRgb(0, 0, 0));
    FormLoad = [this] { resetLikeStartup(); };
    MiddleAdd = [this](int k) { tavolin::MiddleAdd(doc, glyphs, k); };
    connectFileRoutines(*this);
    connectDeletion(*this);
}

bool Editor::refuseAtLimit()
{
    if (doc.LastIndex < MaxElements)
        return false;
    prompter.notify(TooManyCharacters, QString());
    return true;
}

bool Editor::KeyDown(int keyCode, int shift)
{
    callHook(focusCanvas);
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
        if (!doc.atDocumentEnd())
            callHook(MiddleDelete);
        break;
    case VkEnd:
        PutCurEnd();
        break;
    case VkHome:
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
    markDocument();
    if (shift != CtrlBit) {
        const ElementInfo &last = doc.Elements[doc.LastIndex];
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
    if (doc.FileCount >= MaxFiles) {
        doc.PutCur();
        return;
    }
    const int c = doc.caretElement();
    if (c < 0 || refuseAtLimit())
        return;
    if (doc.Elements[c].FileNo == doc.Elements[doc.LastIndex].FileNo)
        callHook(CtrlBottomReturn);
    else
        callHook(CtrlMidReturn, c);
}

void Editor::dispatchBackspace()
{
    const ElementInfo &last = doc.Elements[doc.LastIndex];
    if (last.PosX == 0 && last.PosY == 0) {
        doc.lblFile[0].visible = false;
        doc.PutCur();
        return;
    }
    if (doc.CurX == 0 && doc.CurY == 0)
        return;
    markDocument();
    if (doc.atDocumentEnd()) {
        BottomBack();
        if (doc.CurX == 0 && doc.CurY == 0)
            callHook(FormLoad);
    } else {
        callHook(MiddleBack);
    }
}

// Enter and Backspace make the document savable without showing label 0.
void Editor::markDocument()
{
    doc.Saved = false;
    doc.SwallowEnter = false;
    doc.NotEditedYet = false;
    doc.saveControls = SaveControls{true, true, true};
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

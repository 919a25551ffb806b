// Message-file commands: label selection, combine, delete.
#include "editing/message_files.h"

#include "editing/canvas_strips.h"
#include "platform/prompter.h"
#include "platform/raster_ops.h"

#include <algorithm>

namespace tavolin {

namespace {

int firstElementOfFile(const Document &doc, int fileNo)
{
    for (int i = 0; i <= doc.LastIndex; ++i)
        if (doc.Elements[i].FileNo == fileNo)
            return i;
    return -1;
}

void hideLabel(FileLabel &l)
{
    // Highlighted first, so the label shows highlighted when a new file
    // brings it back.
    l.highlighted = true;
    l.visible = false;
}

// The last message file goes: the document is cut before its first element.
void deleteLastFile(Document &doc, int f)
{
    const int s = firstElementOfFile(doc, doc.FileCount);
    const ElementInfo first = doc.Elements[s];
    doc.LastIndex = s - 1;
    doc.MsgText.truncate(doc.LastIndex + 1);
    doc.ParaCount = first.ParaNo - 1;
    const int lines = doc.LineCount + 1 - first.LineNo;
    doc.LineCount -= lines;
    if (doc.LineCount >= VisibleLines)
        doc.setCanvasHeight(doc.canvasHeight() - lines * LineHeight);
    // The scroll bar must not reach beyond the shortened document.
    doc.ResetVscroll();
    doc.Elements.resize(doc.LastIndex + 1);
    doc.FileCount -= 1;
    blankRect(doc.picPrint, 0, doc.CurY, doc.picPrint.width(), lines * LineHeight);
    hideLabel(doc.lblFile[f]);
    doc.lblFile[f - 1].highlighted = true;
    const ElementInfo &last = doc.Elements[doc.LastIndex];
    doc.CurX = last.PosX;
    doc.CurY = last.PosY;
    doc.fontIndex = last.FontIndex;
    doc.colorIndex = last.ColorIndex;
    doc.PutCur();
}

// A file with a later file behind it: the later files move up over it.
void deleteMiddleFile(Document &doc, int f)
{
    auto &El = doc.Elements;
    const int s = firstElementOfFile(doc, f + 1);
    const int t = firstElementOfFile(doc, f + 2);
    const int removed = t - s;
    const int paras = El[t].ParaNo - El[s].ParaNo;
    const int lines = El[t].LineNo - El[s].LineNo;
    const int next = El[t].LineNo;
    const int oldFileCount = doc.FileCount;
    const int oldLineCount = doc.LineCount;

    doc.MsgText.remove(s, removed);
    for (int i = t; i <= doc.LastIndex; ++i) {
        ElementInfo r = El[i];
        r.LineNo -= lines;
        r.SeqNo -= removed;
        r.PosY -= lines * LineHeight;
        r.FileNo -= 1;
        r.ParaNo -= paras;
        El[i - removed] = r;
    }
    doc.LastIndex -= removed;
    El.resize(doc.LastIndex + 1);
    if (s == 0) {
        // Element 0 is never stored: it keeps the attributes the reset gives it.
        El[0].FontIndex = 2;
        El[0].ColorIndex = 1;
    }

    // Canvas: everything from the next file's first line moves up to the
    // deleted file's first line; full width, so arrows at 560 move too.
    QImage &canvas = doc.picPrint;
    const int keptRows = (oldLineCount - next + 1) * LineHeight;
    const QImage picCopy = cutStrip(canvas, 0, (next - 1) * LineHeight, canvas.width(), keptRows);
    blankRect(canvas, 0, doc.CurY, canvas.width(), keptRows + lines * LineHeight);
    BitBlt(canvas, 0, doc.CurY, canvas.width(), keptRows, picCopy, 0, 0);

    for (int k = f + 2; k <= oldFileCount - 1; ++k)
        doc.lblFile[k - 1].top = El[firstElementOfFile(doc, k)].PosY + LabelTopOffset;
    hideLabel(doc.lblFile[oldFileCount - 1]);
    doc.lblFile[f].highlighted = true;

    doc.FileCount -= 1;
    doc.ParaCount -= paras;
    doc.LineCount -= lines;
    if (doc.LineCount > VisibleLines)
        doc.setCanvasHeight(doc.canvasHeight() - lines * LineHeight);
    doc.ResetVscroll();
    doc.PutCur();
}

// Deletes message file f + 1 after it was selected; the caret stands at x 0
// of its first line.
void deleteSelectedFile(Document &doc, int f)
{
    if (f == 0 && doc.FileCount == 1)
        doc.Begin();
    else if (f + 1 == doc.FileCount)
        deleteLastFile(doc, f);
    else if (f + 1 < doc.FileCount)
        deleteMiddleFile(doc, f);
    else
        return;
    // Also when the document is now empty: the saved file still holds the
    // deleted message, and a later upload from it would send it.
    doc.markUnsaved();
}

} // namespace

QString messageFileQuestionTitle()
{
    return QStringLiteral("DI duv AD-evizara ");
}

bool selectMessageFile(Document &doc, int index)
{
    for (int k = 0; k < doc.FileCount && k < LabelCount; ++k) {
        if (k == index) {
            doc.lblFile[k].highlighted = true;
            int y = 0;
            if (k > 0) {
                const int i = firstElementOfFile(doc, k + 1);
                if (i < 0)
                    return false;
                y = doc.Elements[i].PosY;
            }
            doc.CurX = 0;
            doc.CurY = y;
            doc.PutCur();
        } else {
            doc.lblFile[k].highlighted = false;
        }
    }
    return index >= 0 && index < doc.FileCount;
}

bool fileLabelMouseDown(Document &doc, int index, int button)
{
    selectMessageFile(doc, index);
    doc.PutCur();
    return button == 2;
}

int index_lab(const Document &doc)
{
    // Only labels of existing files count: a hidden label keeps whatever
    // style it had and must never name a file that is not there.
    for (int k = 0; k < doc.FileCount && k < LabelCount; ++k)
        if (doc.lblFile[k].highlighted)
            return k;
    return 0;
}

void combineMessageFile(Document &doc, Prompter &prompter)
{
    const int f = index_lab(doc);
    if (f + 1 == doc.FileCount || doc.FileCount == 1)
        return;
    const QString question = QStringLiteral("Объединить %1 файл со следующим?").arg(f + 1);
    if (prompter.ask(question, messageFileQuestionTitle(), Prompter::Buttons::YesNo) != Prompter::Answer::Yes)
        return;
    for (int i = 0; i <= doc.LastIndex; ++i)
        if (doc.Elements[i].FileNo >= f + 2)
            doc.Elements[i].FileNo -= 1;
    hideLabel(doc.lblFile[doc.FileCount - 1]);
    for (int k = f + 1; k <= doc.FileCount - 2; ++k)
        doc.lblFile[k].top = doc.lblFile[k + 1].top;
    doc.FileCount -= 1;
    doc.markUnsaved();
    doc.PutCur();
}

void deleteMessageFile(Document &doc, Prompter &prompter)
{
    const int f = index_lab(doc);
    selectMessageFile(doc, f);
    if (doc.lblFile[0].visible) {
        bool yes = doc.NoDeleteConfirm;
        if (!yes) {
            const QString question = QStringLiteral("Подтвердите удаление Сообщения №%1").arg(f + 1);
            yes = prompter.ask(question, messageFileQuestionTitle(), Prompter::Buttons::YesNo)
                == Prompter::Answer::Yes;
        }
        if (yes)
            deleteSelectedFile(doc, f);
    }
    doc.NoDeleteConfirm = false;
}

void deleteMessageFileByNumber(Document &doc, int fileNo)
{
    if (fileNo >= 1 && fileNo <= doc.FileCount && doc.lblFile[0].visible) {
        selectMessageFile(doc, fileNo - 1);
        deleteSelectedFile(doc, fileNo - 1);
    }
    doc.NoDeleteConfirm = false;
}

} // namespace tavolin

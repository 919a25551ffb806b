// New message files: appended at the end or inserted after the caret's file.
#include "editing/new_message_file.h"

#include "editing/canvas_strips.h"
#include "editing/message_files.h"
#include "platform/raster_ops.h"
#include "platform/services.h"

#include <algorithm>

namespace tavolin {

namespace {

void dropLastElement(Document &doc)
{
    doc.Elements.removeLast();
    doc.LastIndex -= 1;
    doc.MsgText.chop(1);
}

} // namespace

void CtrlBottomReturn(Document &doc, const QImage &returnMark, Beeper &beeper)
{
    if (doc.LastIndex < 1)
        return;
    // A trailing paragraph end (left by a Backspace that removed an empty last
    // file) is recorded again below, at the same place.
    if (doc.Elements[doc.LastIndex].Kind.trimmed() == KindParaEnd) {
        dropLastElement(doc);
        if (doc.LastIndex >= 1 && doc.Elements[doc.LastIndex].Kind.trimmed() == KindParaEnd
            && doc.Elements[doc.LastIndex - 1].Kind.trimmed() == KindParaEnd)
            dropLastElement(doc);
    }
    const ElementInfo &last = doc.Elements[doc.LastIndex];
    doc.CurX = last.PosX;
    doc.CurY = last.PosY;
    drawReturnMark(doc.picPrint, returnMark, doc.CurX, doc.CurY);

    doc.MsgText.append(char(CodeParaEnd));
    doc.appendSlot();
    doc.RecordElement(CodeParaEnd, 0);

    doc.CurX = 0;
    doc.ParaCount += 1;
    doc.LineCount += 1;
    doc.CurY = (doc.LineCount - 1) * LineHeight;

    FileLabel &label = doc.lblFile[labelOfFile(doc.FileCount + 1)];
    label.visible = true;
    label.left = doc.lblFile[0].left;
    label.top = doc.CurY + LabelTopOffset;
    doc.FileCount += 1;
    // The highlight moves to the new file: its label shows highlighted
    // whatever style it was hidden in, and no earlier label keeps the
    // highlight (the caret may have reached the last file without moving it).
    doc.highlightOnly(labelOfFile(doc.FileCount));

    doc.MsgText.append(char(CodeLineStart));
    doc.appendSlot();
    doc.RecordElement(CodeLineStart, 0);

    if (doc.LineCount >= VisibleLines) {
        doc.setCanvasHeight(doc.canvasHeight() + LineHeight);
        doc.scroll.maximum = doc.LineCount - VisibleLines;
        doc.setScrollValue(doc.scroll.maximum);
        // This view stands without the 10-pixel margin until the next reset
        // of the scroll state.
        doc.scroll.canvasTop = -LineHeight * doc.scroll.value;
    }
    beeper.beep();
    doc.PutCur();
}

void CtrlMidReturn(Document &doc, int i, const QImage &returnMark)
{
    auto &El = doc.Elements;
    const int caretFile = El[i].FileNo;
    int k = 0;
    while (k <= doc.LastIndex && El[k].FileNo <= caretFile)
        ++k;
    if (k > doc.LastIndex)
        return;  // no following file: the dispatcher sends this case to CtrlBottomReturn
    const int d = El[doc.LastIndex].LineNo - El[k].LineNo + 1;
    const int yk = El[k].PosY;

    // The following files, full width so an arrow at 560 moves with its line.
    QImage &canvas = doc.picPrint;
    const QImage picTemp = cutStrip(canvas, 0, yk, canvas.width(), LineHeight * d);

    doc.LastIndex += 2;
    El.resize(doc.LastIndex + 1);
    for (int m = doc.LastIndex; m >= k + 2; --m) {
        ElementInfo r = El[m - 2];
        r.LineNo += 1;
        r.SeqNo += 2;
        r.PosY += LineHeight;
        r.FileNo += 1;
        r.ParaNo += 1;
        El[m] = r;
    }
    ElementInfo &ls = El[k];
    ls.Code = "10";
    ls.Kind = KindLineStart;
    ElementInfo &pe = El[k + 1];
    pe = ls;
    pe.Code = "13";
    pe.Kind = KindParaEnd;
    pe.SeqNo = k + 1;
    pe.PicTag = QByteArray();

    blankBelow(canvas, pe.PosY);
    drawReturnMark(canvas, returnMark, pe.PosX, pe.PosY);
    doc.setCanvasHeight(doc.canvasHeight() + LineHeight);
    BitBlt(canvas, 0, pe.PosY + LineHeight, picTemp.width(), picTemp.height(), picTemp, 0, 0);

    doc.FileCount += 1;
    doc.ParaCount += 1;
    doc.LineCount += 1;

    const int newFile = ls.FileNo;
    FileLabel &shown = doc.lblFile[labelOfFile(doc.FileCount)];
    shown.visible = true;
    shown.highlighted = true;
    for (int n = doc.FileCount - 1; n >= newFile; --n)
        doc.lblFile[n].top = doc.lblFile[n - 1].top + LineHeight;
    selectMessageFile(doc, labelOfFile(newFile));

    rebuildMsgText(doc);
    doc.ResetVscroll();
    if (doc.CurY > 8 * LineHeight) {
        doc.setScrollValue(doc.CurY / LineHeight - 8);
        doc.ResetVscroll();
    }
}

} // namespace tavolin

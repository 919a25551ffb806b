// Enter at the document end, at the start of a line and at the end of a full
// line: paragraph ends recorded by hand, the canvas moved with block copies.
#include "editing/editor.h"

#include "document/document.h"
#include "platform/raster_ops.h"
#include "platform/services.h"

namespace tavolin {

namespace {

ElementInfo paraEndLike(const ElementInfo &model, int seqNo)
{
    ElementInfo e;
    e.Code = "13";
    e.LineNo = model.LineNo;
    e.SeqNo = seqNo;
    e.PosX = model.PosX;
    e.PosY = model.PosY;
    e.FontIndex = model.FontIndex;
    e.ColorIndex = model.ColorIndex;
    e.Kind = KindParaEnd;
    e.FileNo = model.FileNo;
    e.ParaNo = model.ParaNo;
    return e;
}

} // namespace

void Editor::BottomReturn()
{
    if (!doc.Elements[doc.LastIndex].isParaEnd()) {
        // On a full line the arrow stands at 560..576, beyond the line width.
        drawReturnMark(doc.CurX, doc.CurY);
        doc.MsgText.append(char(CodeParaEnd));
        doc.appendSlot();
        doc.RecordElement(CodeParaEnd, 0);
        ++doc.ParaCount;
    } else {
        // The document already ends with a paragraph end (counted as the last
        // paragraph): the new line begins the next one.
        ++doc.ParaCount;
    }
    ++doc.LineCount;
    doc.MsgText.append(char(CodeLineStart));
    doc.appendSlot();
    doc.CurX = 0;
    doc.CurY = LineHeight * (doc.LineCount - 1);
    doc.RecordElement(CodeLineStart, 0);
    if (doc.LineCount >= VisibleLines)
        doc.growByLineShowingEnd();
    beeper.beep();
    doc.PutCur();
}

void Editor::TopReturn()
{
    if (doc.CurX == 0 && doc.CurY == 0)
        return;
    const int c = doc.caretElement();
    if (c <= 0)
        return;
    auto &E = doc.Elements;
    const int p = c - 1;
    if (!E[p].isParaEnd()) {
        closeParagraphAbove();
        return;
    }

    doc.MsgText.insert(c, QByteArray("\n\r"));
    doc.LastIndex += 2;
    E.resize(doc.LastIndex + 1);
    for (int i = doc.LastIndex; i >= c + 2; --i) {
        E[i] = E[i - 2];
        E[i].LineNo += 1;
        E[i].SeqNo += 2;
        E[i].PosY += LineHeight;
        E[i].ParaNo += 1;
    }
    // Slot c keeps the caret line's FileNo: the empty line stays in its file.
    ElementInfo &ls = E[c];
    ls.Code = "10";
    ls.LineNo = E[p].LineNo + 1;
    ls.SeqNo = E[p].SeqNo + 1;
    ls.PosX = 0;
    ls.PosY = doc.CurY;
    ls.FontIndex = E[p].FontIndex;
    ls.ColorIndex = E[p].ColorIndex;
    ls.Kind = KindLineStart;
    ls.ParaNo = E[p].ParaNo + 1;
    ElementInfo pe = paraEndLike(ls, ls.SeqNo + 1);
    pe.PosX = 0;
    E[c + 1] = pe;

    ++doc.LineCount;
    ++doc.ParaCount;
    if (doc.LineCount >= VisibleLines) {
        doc.setCanvasHeight(doc.canvasHeight() + LineHeight);
        doc.scroll.maximum = doc.LineCount - VisibleLines;
        if (doc.CurY > 8 * LineHeight)
            doc.setScrollValue(doc.CurY / LineHeight - 8);
        doc.ResetVscroll();
    }
    for (int n = E[c].FileNo + 1; n <= doc.FileCount; ++n)
        doc.lblFile[n - 1].top += LineHeight;

    // Move the caret line and everything below one line down. The strips
    // cover the whole canvas width so an arrow at 560..576 moves with its line.
    const int h = LineHeight * (doc.LineCount - E[c].LineNo);
    const int w = doc.picPrint.width();
    picCopy = QImage(w, h, QImage::Format_RGB32);
    BitBlt(picCopy, 0, 0, w, h, doc.picPrint, 0, doc.CurY);
    blackOut(0, doc.CurY, w, h);
    drawReturnMark(0, doc.CurY);
    doc.CurY += LineHeight;
    BitBlt(doc.picPrint, 0, doc.CurY, w, h, picCopy, 0, 0);
    picCopy = QImage(600, LineHeight, QImage::Format_RGB32);
    picCopy.fill(qRgb(0, 0, 0));
    doc.PutCur();
}

// Enter at the start of a line that continues a paragraph: the paragraph is
// closed at the end of the line above, so it keeps exactly one paragraph end
// and the caret line begins the next paragraph. No line is added.
void Editor::closeParagraphAbove()
{
    auto &E = doc.Elements;
    const int c = doc.caretElement();
    const int p = c - 1;
    doc.MsgText.insert(c, char(CodeParaEnd));
    ++doc.LastIndex;
    E.resize(doc.LastIndex + 1);
    for (int i = doc.LastIndex; i >= c + 1; --i) {
        E[i] = E[i - 1];
        E[i].SeqNo += 1;
        E[i].ParaNo += 1;
    }
    E[c] = paraEndLike(E[p], c);
    ++doc.ParaCount;
    drawReturnMark(E[c].PosX, E[c].PosY);
    doc.PutCur();
}

void Editor::RightReturn()
{
    auto &E = doc.Elements;
    const int e = doc.caretElement();
    if (e < 0 || e >= doc.LastIndex)
        return;
    if (!E[e + 1].isParaEnd()) {
        // The paragraph continues on the next line: split it at the line end.
        doc.MsgText.insert(e + 1, char(CodeParaEnd));
        ++doc.LastIndex;
        E.resize(doc.LastIndex + 1);
        for (int i = doc.LastIndex; i >= e + 2; --i) {
            E[i] = E[i - 1];
            E[i].SeqNo += 1;
            E[i].ParaNo += 1;
        }
        ElementInfo pe = paraEndLike(E[e], E[e].SeqNo + 1);
        pe.PosX = LineWidth;
        pe.PosY = doc.CurY;
        E[e + 1] = pe;
        ++doc.ParaCount;
        drawReturnMark(LineWidth, doc.CurY);
    }
    if (e + 2 > doc.LastIndex) {
        // The document ends with this line's paragraph end: start the next
        // line as Enter at the document end does.
        BottomReturn();
        return;
    }
    doc.CurX = 0;
    doc.CurY = E[e + 2].PosY;
    doc.PutCur();
}

} // namespace tavolin

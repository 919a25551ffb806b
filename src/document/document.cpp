// Document reset, record filling, first-edit step, caret mark and scroll model.
#include "document/document.h"

#include <algorithm>
#include <cstring>

namespace tavolin {

namespace {

// Rows by hand: QImage::fill takes a slow path on large images.
void fillBlackRows(QImage &img, int from)
{
    for (int y = from; y < img.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        std::fill(line, line + img.width(), qRgb(0, 0, 0));
    }
}

} // namespace

Document::Document()
{
    picPrint = QImage(CanvasWidth, ResetCanvasHeight, QImage::Format_RGB32);
    fillBlackRows(picPrint, 0);
    Elements.resize(1);
    lblFile[0].top = LabelTopOffset;
    Begin();
}

void Document::RecordElement(int code, int param)
{
    ElementInfo &e = Elements.last();
    e.LineNo = LineCount;
    e.SeqNo = LastIndex;
    e.PosX = CurX;
    e.PosY = CurY;
    if (isControlCode(code)) {
        e.Code = QByteArray::number(code);
    } else {
        QByteArray c(1, char(code & 0xFF));
        c.append(' ');
        e.Code = c;
    }
    e.FontIndex = fontIndex;
    e.ColorIndex = colorIndex;
    QByteArray kind;
    switch (code) {
    case CodeLineStart: case CodeParaEnd:
    case CodeTime12: case CodeTimeAmPm: case CodeTime24:
    case CodeDateSlash: case CodeDateYMD: case CodeDateDash:
        kind = kindPrefixFor(code);
        break;
    default:
        if (isControlCode(code))
            kind = QByteArray(kindPrefixFor(code)) + QByteArray::number(param);
        else
            kind = KindChar;
    }
    e.Kind = kind;
    e.FileNo = FileCount;
    e.ParaNo = ParaCount;
    e.PicTag = QByteArray();
}

void Document::Begin()
{
    setCanvasHeight(ResetCanvasHeight);
    fontIndex = 2;
    colorIndex = 1;
    fillBlackRows(picPrint, 0);
    for (int k = 0; k < LabelCount; ++k) {
        FileLabel &l = lblFile[k];
        l.visible = false;
        l.highlighted = true;
        l.caption = fileLabelCaption(k);
    }
    NotEditedYet = true;
    SwallowEnter = true;
    Saved = true;
    saveControls = SaveControls{};
    Elements.clear();
    Elements.resize(1);
    CurX = 0;
    CurY = 0;
    LineCount = 1;
    LastIndex = 0;
    ParaCount = 1;
    FileCount = 1;
    ComboEventsOn = false;
    MsgText = QByteArray(1, char(CodeLineStart));
    RecordElement(CodeLineStart, 0);
    PutCur();
    scroll = ScrollState{};
}

void Document::MarkEdited()
{
    if (!NotEditedYet)
        return;
    lblFile[0].visible = true;
    NotEditedYet = false;
    Saved = false;
    SwallowEnter = false;
    saveControls = SaveControls{true, true, true};
}

void Document::PutCur()
{
    Cur.width = 2;
    Cur.height = 30;
    Cur.left = CurX;
    Cur.top = CurY;
}

void Document::ResetVscroll()
{
    if (LineCount <= VisibleLines) {
        scroll.maximum = 0;
        scroll.value = 0;
        scroll.canvasTop = CanvasRestTop;
    } else {
        scroll.maximum = LineCount - VisibleLines;
        if (scroll.value > scroll.maximum)
            scroll.value = scroll.maximum;
        scroll.canvasTop = CanvasRestTop - LineHeight * scroll.value;
    }
}

void Document::setScrollValue(int value)
{
    value = std::clamp(value, 0, std::max(0, scroll.maximum));
    if (value == scroll.value)
        return;
    scroll.value = value;
    ResetVscroll();
}

void Document::appendSlot()
{
    Elements.resize(Elements.size() + 1);
    ++LastIndex;
}

int Document::caretElement() const
{
    for (int i = 0; i <= LastIndex && i < Elements.size(); ++i)
        if (Elements[i].PosX == CurX && Elements[i].PosY == CurY)
            return i;
    return -1;
}

bool Document::atDocumentEnd() const
{
    const ElementInfo &last = Elements[LastIndex];
    return CurX == last.PosX && CurY == last.PosY;
}

void Document::setCanvasHeight(int height)
{
    if (height == picPrint.height())
        return;
    QImage grown(CanvasWidth, height, QImage::Format_RGB32);
    const int rows = std::min(height, picPrint.height());
    for (int y = 0; y < rows; ++y)
        std::memcpy(grown.scanLine(y), picPrint.constScanLine(y), size_t(picPrint.bytesPerLine()));
    fillBlackRows(grown, rows);
    picPrint = grown;
}

void Document::growByLineShowingEnd()
{
    setCanvasHeight(canvasHeight() + LineHeight);
    scroll.maximum = LineCount - VisibleLines;
    setScrollValue(scroll.maximum);
    ResetVscroll();
}

void Document::highlightOnly(int labelIndex)
{
    for (int k = 0; k < FileCount && k < LabelCount; ++k)
        lblFile[k].highlighted = (k == labelIndex);
}

} // namespace tavolin

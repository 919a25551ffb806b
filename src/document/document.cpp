// Document reset, record filling, first-edit step, caret mark and scroll model.
#include "document/document.h"

#include <algorithm>
#include <cstring>
#include <new>

#include <sys/mman.h>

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

namespace {

// A picture header over the shared storage; each header keeps the storage
// alive, so a copy of picPrint taken by anyone stays valid.
QImage canvasOver(const std::shared_ptr<uchar[]> &store, int height)
{
    auto *keep = new std::shared_ptr<uchar[]>(store);
    return QImage(store.get(), CanvasWidth, height, qsizetype(CanvasWidth) * 4, QImage::Format_RGB32,
                  [](void *info) { delete static_cast<std::shared_ptr<uchar[]> *>(info); }, keep);
}

// Rows reserved with fresh storage: enough for the tallest canvas the element
// limit allows, so typing a whole document never copies the canvas. Pages are
// mapped on first touch, so rows never written cost address space only.
int storageRowsFor(int height)
{
    return std::max(height + height / 2, (MaxElements + 2) * LineHeight + 2);
}

std::shared_ptr<uchar[]> reserveRows(int rows)
{
    const size_t bytes = size_t(rows) * CanvasWidth * 4;
    void *p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    return std::shared_ptr<uchar[]>(static_cast<uchar *>(p), [bytes](uchar *q) { munmap(q, bytes); });
}

// Maps the pages of rows touched..height in one call instead of one page
// fault per page on first write (faults are expensive, most of all in a
// virtual machine). Only an optimisation: a kernel without it faults as usual.
void populateRows(const std::shared_ptr<uchar[]> &store, int &touched, int height)
{
#ifdef MADV_POPULATE_WRITE
    if (height <= touched)
        return;
    const size_t pageSize = 4096;
    const size_t from = size_t(touched) * CanvasWidth * 4 / pageSize * pageSize;
    const size_t to = size_t(height) * CanvasWidth * 4;
    madvise(store.get() + from, to - from, MADV_POPULATE_WRITE);
    touched = height;
#else
    Q_UNUSED(store);
    Q_UNUSED(touched);
    Q_UNUSED(height);
#endif
}

} // namespace

int Document::canvasCapacity() const
{
    return canvasStore_ && picPrint.constBits() == canvasStore_.get() ? canvasStoreRows_ : picPrint.height();
}

void Document::setCanvasHeight(int height)
{
    if (height == picPrint.height())
        return;
    const int old = picPrint.height();
    // The storage can be reused when picPrint is its only user: nobody holds
    // a copy that would see the rows change.
    const bool inStore = canvasStore_ && picPrint.constBits() == canvasStore_.get() && picPrint.isDetached();
    if (inStore && height <= canvasStoreRows_) {
        populateRows(canvasStore_, canvasTouchedRows_, height);
        picPrint = canvasOver(canvasStore_, height);
        fillBlackRows(picPrint, old);
        return;
    }
    const int rows = storageRowsFor(height);
    std::shared_ptr<uchar[]> store = reserveRows(rows);
    int touched = 0;
    populateRows(store, touched, height);
    QImage grown = canvasOver(store, height);
    const int kept = std::min(height, old);
    const size_t rowBytes = size_t(std::min<qsizetype>(picPrint.bytesPerLine(), grown.bytesPerLine()));
    for (int y = 0; y < kept; ++y)
        std::memcpy(grown.scanLine(y), picPrint.constScanLine(y), rowBytes);
    fillBlackRows(grown, kept);
    picPrint = grown;
    canvasStore_ = std::move(store);
    canvasStoreRows_ = rows;
    canvasTouchedRows_ = touched;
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

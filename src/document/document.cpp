// Document reset, record filling, the edit marks, caret mark and scroll model.
#include "document/document.h"

#include <algorithm>
#include <cstring>
#include <mutex>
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
    // What is typed or inserted lies in a message file, so its label shows,
    // also after a deletion emptied the document.
    lblFile[0].visible = true;
    markUnsavedTakingEnter();
}

void Document::markUnsavedTakingEnter()
{
    SwallowEnter = false;
    markUnsaved();
}

void Document::markUnsaved()
{
    Saved = false;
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

// The canvas rows live in one anonymous mapping. It grows by doubling, and
// while picPrint is its only user it grows with mremap, which moves page
// tables instead of pixels: no key pays a copy of the whole canvas.
struct Document::CanvasStore {
    uchar *bits = nullptr;
    int rows = 0;     // rows the mapping holds
    int touched = 0;  // rows whose pages are mapped in
    explicit CanvasStore(int rowCount) : rows(rowCount)
    {
        void *p = mmap(nullptr, bytesFor(rows), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        bits = static_cast<uchar *>(p);
    }
    ~CanvasStore() { munmap(bits, bytesFor(rows)); }
    CanvasStore(const CanvasStore &) = delete;
    CanvasStore &operator=(const CanvasStore &) = delete;

    static size_t bytesFor(int rowCount) { return size_t(rowCount) * CanvasWidth * 4; }

    // Grows the mapping in place or elsewhere, keeping its content.
    bool grow(int rowCount)
    {
        void *p = mremap(bits, bytesFor(rows), bytesFor(rowCount), MREMAP_MAYMOVE);
        if (p == MAP_FAILED)
            return false;
        bits = static_cast<uchar *>(p);
        rows = rowCount;
        return true;
    }

    // Maps the pages of the rows up to `height` in one call instead of one
    // page fault per page on first write (faults are expensive, most of all
    // in a virtual machine). Only an optimisation: without it pages fault in
    // as usual.
    void populate(int height)
    {
        if (height <= touched)
            return;
#ifdef MADV_POPULATE_WRITE
        const size_t pageSize = 4096;
        const size_t from = bytesFor(touched) / pageSize * pageSize;
        madvise(bits + from, bytesFor(height) - from, MADV_POPULATE_WRITE);
#endif
        touched = height;
    }
};

namespace {

// The storage of the last canvas that went away, kept for the next one: Open
// builds the new canvas while the old one still shows, so without it every
// Open maps a whole canvas of fresh pages (a page fault each, dear in a
// virtual machine). It holds at most one canvas of memory. (Giving its pages
// back lazily with MADV_FREE was tried: on the virtual machine measured, the
// first write to each page again cost about as much as a fresh page.)
std::mutex spareLock;
Document::CanvasStore *spareStore = nullptr;

void releaseStore(Document::CanvasStore *store)
{
    std::lock_guard<std::mutex> hold(spareLock);
    if (spareStore && spareStore->rows >= store->rows) {
        delete store;
        return;
    }
    delete spareStore;
    spareStore = store;
}

std::shared_ptr<Document::CanvasStore> takeStore(int rows)
{
    Document::CanvasStore *store = nullptr;
    {
        std::lock_guard<std::mutex> hold(spareLock);
        std::swap(store, spareStore);
    }
    if (store && store->rows < rows && !store->grow(rows)) {
        delete store;
        store = nullptr;
    }
    if (!store)
        store = new Document::CanvasStore(rows);
    return std::shared_ptr<Document::CanvasStore>(store, releaseStore);
}

// A picture header over the shared storage; each header keeps the storage
// alive, so a copy of picPrint taken by anyone stays valid.
template <typename Store>
QImage canvasOver(const std::shared_ptr<Store> &store, int height)
{
    auto *keep = new std::shared_ptr<Store>(store);
    return QImage(store->bits, CanvasWidth, height, qsizetype(CanvasWidth) * 4, QImage::Format_RGB32,
                  [](void *info) { delete static_cast<std::shared_ptr<Store> *>(info); }, keep);
}

// Storage rows for a canvas of `height`: room to double before it moves.
int storageRowsFor(int height)
{
    return std::max(2 * height, 4 * ResetCanvasHeight);
}

} // namespace

int Document::canvasCapacity() const
{
    return canvasStore_ && picPrint.constBits() == canvasStore_->bits ? canvasStore_->rows : picPrint.height();
}

void Document::setCanvasHeight(int height)
{
    const int old = picPrint.height();
    // The storage can be changed only while picPrint is its only user: nobody
    // holds a copy that would see the rows change or the mapping move.
    const bool own = canvasStore_ && !picPrint.isNull() && picPrint.constBits() == canvasStore_->bits
        && picPrint.isDetached() && canvasStore_.use_count() == 2;
    if (own && height == old)
        return;
    if (own && height > canvasStore_->rows) {
        picPrint = QImage();  // the header must not outlive the old address
        if (!canvasStore_->grow(std::max(2 * canvasStore_->rows, height))) {
            picPrint = canvasOver(canvasStore_, old);
            return setCanvasHeightCopying(height);
        }
    }
    if (own) {
        canvasStore_->populate(height);
        picPrint = canvasOver(canvasStore_, height);
        fillBlackRows(picPrint, old);
        return;
    }
    if (height == old)
        return;
    setCanvasHeightCopying(height);
}

void Document::setCanvasHeightCopying(int height)
{
    auto store = takeStore(storageRowsFor(height));
    store->populate(height);
    QImage grown = canvasOver(store, height);
    const int kept = std::min(height, picPrint.height());
    const size_t rowBytes = size_t(std::min<qsizetype>(picPrint.bytesPerLine(), grown.bytesPerLine()));
    for (int y = 0; y < kept; ++y)
        std::memcpy(grown.scanLine(y), picPrint.constScanLine(y), rowBytes);
    fillBlackRows(grown, kept);
    picPrint = grown;
    canvasStore_ = std::move(store);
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

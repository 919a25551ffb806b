// Paragraph tail re-layout: layout rule, record splice and canvas repaint.
#include "editing/relayout.h"

#include "editing/canvas_strips.h"
#include "platform/raster_ops.h"

#include <algorithm>

namespace tavolin {

namespace {

// Clamps the row range to the image, so a range running past either edge, or an empty one (from >=
// to), paints only the rows that exist; each row is overwritten with opaque black.
void blackRows(QImage &img, int from, int to)
{
    for (int y = std::max(0, from); y < std::min(to, img.height()); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        std::fill(line, line + img.width(), qRgb(0, 0, 0));
    }
}

} // namespace

// A control code becomes its decimal number as text; any other code keeps only its low byte
// followed by a blank, so 0x41 gives "A ".
QByteArray codeText(int code)
{
    if (isControlCode(code))
        return QByteArray::number(code);
    QByteArray c(1, char(code & 0xFF));
    c.append(' ');
    return c;
}

// The read and save positions start at the anchor's PosX and PosY; PosX is an element's right edge
// (layoutRun takes widths as differences of PosX), so reading resumes just right of the anchor.
ParagraphRelayout::ParagraphRelayout(Document &doc, int anchor, int x)
    : Anchor(anchor), doc_(doc)
{
    const auto &E = doc.Elements;
    const ElementInfo &a = E[anchor];
    const int para = a.ParaNo;
    CaretLine = layoutLine = a.LineNo;
    SaveX = readX = a.PosX;
    SaveY = readY = a.PosY;
    layoutX = x;

    ParaLast = anchor;
    // Walks forward while ParaNo matches to find the paragraph's last element.
    while (ParaLast < doc.LastIndex && E[ParaLast + 1].ParaNo == para)
        ++ParaLast;
    // NextParaTop is set only when a paragraph follows; otherwise it keeps its default 0.
    if (ParaLast < doc.LastIndex)
        NextParaTop = E[ParaLast + 1].PosY;
    int first = anchor;
    // Walks back to the paragraph's first element; the element in front of it, if any, gives
    // PrevParaLastLine.
    while (first > 0 && E[first - 1].ParaNo == para)
        --first;
    PrevParaLastLine = first > 0 ? E[first - 1].LineNo : 0;
    TailLines = E[ParaLast].LineNo - CaretLine + 1;
    AfterLines = E[doc.LastIndex].LineNo - E[ParaLast].LineNo;

    // place() numbers records by the size of NewElements, so it must start empty for the first
    // record to get index Anchor + 1.
    doc.NewElements.clear();
    // At least one line high, even when TailLines is not positive; the black fill is what the
    // strip pastes where no pixels were copied.
    picCopy = QImage(CopyStripWidth, std::max(1, TailLines) * LineHeight, QImage::Format_RGB32);
    picCopy.fill(Qt::black);
}

void ParagraphRelayout::openLine(const ElementInfo &from)
{
    // Advances the layout line first, so stripRow() already points at the new line's strip row
    // when the height is checked.
    ++layoutLine;
    layoutX = 0;
    const int needed = stripRow() + LineHeight;
    // The strip grows one line at a time when the tail gains lines; the old rows are copied to the
    // top of the taller image and the rest stays black.
    if (picCopy.height() < needed) {
        QImage taller(CopyStripWidth, needed, QImage::Format_RGB32);
        taller.fill(Qt::black);
        BitBlt(taller, 0, 0, picCopy.width(), picCopy.height(), picCopy, 0, 0);
        picCopy = taller;
    }
    // The new line start sits at x 0 and takes font, colour, file and paragraph from the element
    // that overflowed.
    ElementInfo ls;
    ls.Code = codeText(CodeLineStart);
    ls.Kind = KindLineStart;
    ls.PosX = 0;
    ls.FontIndex = from.FontIndex;
    ls.ColorIndex = from.ColorIndex;
    ls.FileNo = from.FileNo;
    ls.ParaNo = from.ParaNo;
    place(ls);
}

ElementInfo &ParagraphRelayout::place(const ElementInfo &record)
{
    // Line, final index and top come from the layout state; PicTag is cleared; every other field
    // is copied from the given record.
    ElementInfo r = record;
    r.LineNo = layoutLine;
    r.SeqNo = finalIndex(int(doc_.NewElements.size()));
    r.PosY = (layoutLine - 1) * LineHeight;
    r.PicTag = QByteArray();
    doc_.NewElements.append(r);
    // The returned reference is into NewElements, so it is only good until the next append.
    return doc_.NewElements.last();
}

void ParagraphRelayout::layoutRun(int first, int last)
{
    const auto &E = doc_.Elements;
    for (int h = first; h <= last; ++h) {
        const ElementInfo &e = E[h];
        // Old line starts are not copied, but their position becomes the read position, so the
        // next element's width is read from the start of its old line.
        if (e.isLineStart()) {
            readX = e.PosX;
            readY = e.PosY;
            continue;
        }
        const bool paraEnd = e.isParaEnd();
        // A paragraph end always takes ReturnWidth; other elements take the distance from the
        // previous element's right edge to their own.
        const int w = paraEnd ? ReturnWidth : e.PosX - E[h - 1].PosX;
        // A paragraph end is exempt, so the arrow stays on the line of the text it ends even past
        // LineWidth.
        if (!paraEnd && layoutX + w > LineWidth)
            openLine(e);
        // Copies the element's pixels from its old place on the canvas into the strip; nothing is
        // re-rendered.
        BitBlt(picCopy, layoutX, stripRow(), w, LineHeight, doc_.picPrint, readX, readY);
        layoutX += w;
        readX = e.PosX;
        readY = e.PosY;
        ElementInfo &r = place(e);
        // A paragraph end records its left edge; every other element records its right edge.
        r.PosX = paraEnd ? layoutX - ReturnWidth : layoutX;
    }
}

int ParagraphRelayout::splice(int runEnd)
{
    auto &E = doc_.Elements;
    const QVector<ElementInfo> &fresh = doc_.NewElements;
    // The signed change of lines is measured on the run's last line; an empty fresh run counts as
    // ending on the caret line.
    const int oldLastLine = E[runEnd].LineNo;
    const int newLastLine = fresh.isEmpty() ? CaretLine : fresh.last().LineNo;
    const int lines = newLastLine - oldLastLine;

    // In place: the paragraph's old run is replaced by the fresh one, and the
    // elements behind it are touched only when their index or line moves.
    const int oldCount = runEnd - Anchor;
    const int newCount = int(fresh.size());
    // Checked before the vector is resized: MsgText is patched in place only while it has one
    // character per element.
    const bool textInStep = doc_.MsgText.size() == doc_.LastIndex + 1;
    // Drops any slots past LastIndex so the inserts and removals below act on live records only.
    E.resize(doc_.LastIndex + 1);
    // Opens or closes the gap after the anchor until the fresh run fits exactly: an old run of 5
    // with 7 fresh records inserts 2 blanks at Anchor + 6.
    if (newCount > oldCount)
        E.insert(Anchor + 1 + oldCount, newCount - oldCount, ElementInfo());
    else if (newCount < oldCount)
        E.remove(Anchor + 1 + newCount, oldCount - newCount);
    std::copy(fresh.begin(), fresh.end(), E.begin() + Anchor + 1);
    // Later records are touched only when lines or count changed; each is shifted by the line
    // change and renumbered to its new index.
    if (lines != 0 || newCount != oldCount) {
        for (int k = Anchor + 1 + newCount; k < E.size(); ++k) {
            ElementInfo &e = E[k];
            e.LineNo += lines;
            e.PosY += lines * LineHeight;
            e.SeqNo = k;
        }
    }
    doc_.LastIndex = int(E.size()) - 1;
    // Replaces the old run's oldCount characters with those of the fresh records; otherwise
    // MsgText is rebuilt from the records.
    if (textInStep)
        doc_.MsgText.replace(Anchor + 1, oldCount, msgTextFromRecords(fresh, newCount - 1));
    else
        rebuildMsgText(doc_);
    doc_.LineCount = E[doc_.LastIndex].LineNo;
    if (lines != 0) {
        // Only labels of files after the anchor's file move, and no further than both FileCount
        // and LabelCount allow.
        for (int file = E[Anchor].FileNo + 1; file <= doc_.FileCount && file <= LabelCount; ++file)
            doc_.lblFile[file - 1].top += lines * LineHeight;
    }
    return lines;
}

// Reads the records as splice() left them, so it must run after splice(); returns 0 when no later
// paragraph exists.
int ParagraphRelayout::newParaTop() const
{
    const int para = doc_.Elements[Anchor].ParaNo;
    for (int i = Anchor + 1; i <= doc_.LastIndex; ++i)
        if (doc_.Elements[i].ParaNo > para)
            return doc_.Elements[i].PosY;
    return 0;
}

void ParagraphRelayout::repaint()
{
    QImage &canvas = doc_.picPrint;
    const int width = canvas.width();
    // The following paragraphs move in place, in one pass, and only when the
    // paragraph gained or lost lines.
    int stripEnd = canvas.height();  // rows from here on belong to the following paragraphs
    // With no lines after the paragraph, stripEnd stays at the canvas height and the strip's spare
    // black rows blank old tail lines left when the paragraph shrank.
    if (AfterLines > 0) {
        const int newTop = newParaTop();
        const int moved = AfterLines * LineHeight;
        if (newTop != NextParaTop) {
            BitBlt(canvas, 0, newTop, width, moved, canvas, 0, NextParaTop);
            // Rows the move vacated at the end go black; rows it vacated at
            // the top are the paragraph's new lines, which the strip covers.
            const int vacated = NextParaTop + moved;
            if (vacated > newTop + moved)
                blackRows(canvas, newTop + moved, vacated);
        }
        // The strip must not paste over the moved paragraphs, so its rows stop at their new top.
        stripEnd = newTop;
    }
    // The caret line right of the anchor, then the strip's later lines; the
    // columns right of the strip are black.
    const auto pasteStripRow = [&](int stripY, int canvasY, int fromX) {
        // Rows outside the canvas or at or below stripEnd are skipped.
        if (canvasY < 0 || canvasY >= canvas.height() || canvasY >= stripEnd)
            return;
        QRgb *line = reinterpret_cast<QRgb *>(canvas.scanLine(canvasY));
        const int left = std::clamp(fromX, 0, width);
        const int stripRight = std::clamp(picCopy.width(), left, width);
        const QRgb *in = reinterpret_cast<const QRgb *>(picCopy.constScanLine(stripY));
        for (int x = left; x < stripRight; ++x)
            line[x] = in[x] | 0xFF000000u;
        std::fill(line + stripRight, line + width, qRgb(0, 0, 0));
    };
    // Strip row r lands at SaveY + r; the first line starts at SaveX so the pixels left of the
    // anchor stay, and later lines start at x 0.
    for (int r = 0; r < picCopy.height(); ++r)
        pasteStripRow(r, SaveY + r, r < LineHeight ? SaveX : 0);
}

} // namespace tavolin

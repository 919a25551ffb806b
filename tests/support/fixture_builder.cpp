// Fixture documents appended element by element, canvas cells painted.
#include "support/fixture_builder.h"

#include "document/document_invariants.h"

namespace tavolin::test {

void paintCell(QImage &canvas, int index, int x, int y, int width)
{
    // Each channel lands in 40..239, so no cell is pure black or white; for example, index 1 gives
    // (93, 137, 69).
    const QRgb colour = qRgb((index * 53) % 200 + 40, (index * 97) % 200 + 40, (index * 29) % 200 + 40);
    for (int row = y; row < y + LineHeight && row < canvas.height(); ++row) {
        QRgb *line = reinterpret_cast<QRgb *>(canvas.scanLine(row));
        for (int col = x; col < x + width && col < canvas.width(); ++col)
            line[col] = colour;
    }
    // The white marker sits at offsets index % width and index % LineHeight; a zero-width cell
    // skips it, which avoids a modulo by zero.
    if (width > 0)
        canvas.setPixel(x + index % width, y + index % LineHeight, qRgb(255, 255, 255));
}

FixtureBuilder &FixtureBuilder::font(int index)
{
    d_.fontIndex = index;
    return *this;
}

FixtureBuilder &FixtureBuilder::color(int index)
{
    d_.colorIndex = index;
    return *this;
}

FixtureBuilder &FixtureBuilder::type(const QByteArray &bytes)
{
    for (char c : bytes)
        append(uchar(c), 0, elementWidth(uchar(c), d_.fontIndex));
    return *this;
}

FixtureBuilder &FixtureBuilder::element(int code, int param, int width)
{
    append(code, param, width >= 0 ? width : elementWidth(code, d_.fontIndex));
    return *this;
}

void FixtureBuilder::append(int code, int param, int width)
{
    d_.MarkEdited();
    // An element that would pass LineWidth starts a new line first, so `left` below is taken on
    // that new line.
    if (d_.CurX + width > LineWidth)
        startLine(false, false);
    const int left = d_.CurX;
    d_.appendSlot();
    // CurX advances before RecordElement runs, so the record is made with the cursor at the
    // element's right edge.
    d_.CurX += width;
    d_.RecordElement(code, param);
    d_.MsgText.append(char(code));
    paint(left, d_.CurY, width);
    d_.PutCur();
}

void FixtureBuilder::paint(int x, int y, int width) { paintCell(d_.picPrint, d_.LastIndex, x, y, width); }

void FixtureBuilder::startLine(bool newParagraph, bool newFile)
{
    if (newParagraph) {
        d_.MarkEdited();
        d_.appendSlot();
        d_.RecordElement(CodeParaEnd, 0);
        d_.MsgText.append(char(CodeParaEnd));
        // The paragraph end is painted where the current line ends, before CurX is reset.
        paint(d_.CurX, d_.CurY, ReturnWidth);
        ++d_.ParaCount;
    }
    if (newFile) {
        // Before the increment, FileCount - 1 is the current file's label; with FileCount 1, label
        // 0 loses its highlight and label 1 is shown further down.
        d_.lblFile[d_.FileCount - 1].highlighted = false;
        ++d_.FileCount;
    }
    ++d_.LineCount;
    // From VisibleLines on, each new line grows the canvas by one LineHeight.
    if (d_.LineCount >= VisibleLines)
        d_.setCanvasHeight(d_.canvasHeight() + LineHeight);
    d_.CurX = 0;
    // Line n starts at y = (n - 1) * LineHeight, so the third line starts at 2 * LineHeight.
    d_.CurY = (d_.LineCount - 1) * LineHeight;
    d_.appendSlot();
    d_.RecordElement(CodeLineStart, 0);
    d_.MsgText.append(char(CodeLineStart));
    if (newFile) {
        FileLabel &label = d_.lblFile[d_.FileCount - 1];
        label.visible = true;
        label.highlighted = true;
        label.left = d_.lblFile[0].left;
        label.top = d_.CurY + LabelTopOffset;
    }
    d_.ResetVscroll();
    d_.PutCur();
}

FixtureBuilder &FixtureBuilder::paraEnd()
{
    startLine(true, false);
    return *this;
}

FixtureBuilder &FixtureBuilder::lineBreak()
{
    startLine(false, false);
    return *this;
}

FixtureBuilder &FixtureBuilder::newFile()
{
    startLine(true, true);
    return *this;
}

} // namespace tavolin::test

// Work strips, blanking and message-text rebuild for the editing operations.
#include "editing/canvas_strips.h"

#include "platform/raster_ops.h"

#include <algorithm>

namespace tavolin {

QImage blackStrip(int w, int h)
{
    // std::max keeps the picture at least 1 x 1, so a zero or negative size still yields a valid
    // image rather than a null one.
    QImage img(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
}

QImage cutStrip(const QImage &canvas, int x, int y, int w, int h)
{
    // The strip starts black, so any pixel the blit does not write stays black.
    QImage strip = blackStrip(w, h);
    BitBlt(strip, 0, 0, w, h, canvas, x, y);
    return strip;
}

void blankRect(QImage &canvas, int x, int y, int w, int h)
{
    // Empty or negative rectangles are skipped here, because blackStrip would otherwise widen them
    // to a 1 x 1 pixel and blank it.
    if (w <= 0 || h <= 0)
        return;
    const QImage black = blackStrip(w, h);
    BitBlt(canvas, x, y, w, h, black, 0, 0);
}

void blankBelow(QImage &canvas, int y)
{
    // The height runs from y to the bottom, so a y at or past the bottom gives h <= 0 and nothing
    // is blanked.
    blankRect(canvas, 0, y, canvas.width(), canvas.height() - y);
}

void drawReturnMark(QImage &canvas, const QImage &returnMark, int x, int y)
{
    BitBlt(canvas, x, y, ReturnWidth, LineHeight, returnMark, 0, 0);
}

QByteArray msgTextFromRecords(const QVector<ElementInfo> &elements, int lastIndex)
{
    QByteArray text;
    text.reserve(lastIndex + 1);
    // The bound is inclusive, so lastIndex must be below elements.size(), and a lastIndex of -1
    // yields an empty text.
    for (int i = 0; i <= lastIndex; ++i) {
        const ElementInfo &e = elements[i];
        const QByteArray code = e.Code.trimmed().trimmed();
        // A typed blank trims to nothing; a typed character to one byte.
        if (code.size() < 2)
            text.append(e.Code.at(0));
        else
            text.append(char(e.code()));
    }
    return text;
}

void rebuildMsgText(Document &doc)
{
    doc.MsgText = msgTextFromRecords(doc.Elements, doc.LastIndex);
}

} // namespace tavolin

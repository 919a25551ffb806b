// Synthetic documents for the layout tests: elements of chosen widths, each
// painted as a block of its own colour, so moved pixels can be told apart.
#pragma once

#include "document/document.h"
#include "editing/insertion.h"
#include "support/reference_layout.h"

#include <QHash>
#include <QPainter>

namespace tavolin::test {

inline QRgb cellColour(const ElementInfo &e)
{
    if (e.isParaEnd())
        return qRgb(200, 200, 0);
    const uint h = qHash(e.Code.bytes()) * 31u + qHash(e.Kind.bytes()) * 7u + uint(e.FontIndex) * 131u
                   + uint(e.ColorIndex) * 1031u;
    return qRgb(40 + h % 200, 40 + (h >> 8) % 200, 40 + (h >> 16) % 200);
}

inline void paintCell(QImage &canvas, const ElementInfo &e, int left)
{
    const int width = e.isParaEnd() ? ReturnWidth : e.PosX - left;
    QPainter p(&canvas);
    p.fillRect(left, e.PosY, width, LineHeight, QColor(cellColour(e)));
}

// The canvas the records imply with every cell painted by paintCell.
inline QImage paintedCanvas(const Document &doc)
{
    QImage img(doc.picPrint.size(), QImage::Format_RGB32);
    img.fill(Qt::black);
    for (int i = 1; i <= doc.LastIndex; ++i) {
        const ElementInfo &e = doc.Elements[i];
        if (!e.isLineStart())
            paintCell(img, e, e.isParaEnd() ? e.PosX : doc.Elements[i - 1].PosX);
    }
    return img;
}

// Where two canvases differ first, or empty.
inline QString canvasDifference(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("canvas %1x%2, expected %3x%4")
            .arg(actual.width()).arg(actual.height()).arg(expected.width()).arg(expected.height());
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                    .arg(x).arg(y).arg(actual.pixel(x, y), 8, 16).arg(expected.pixel(x, y), 8, 16);
    return {};
}

// A paragraph of the fixture: its message file and element widths; a width
// of 0 forces a line start there (a break made under another rule).
struct FixturePara {
    int file = 1;
    QVector<int> widths;
};

// Builds the items of a document: line breaks by the layout rule unless
// forced, a paragraph end closing every paragraph but the last (and the last
// too when endsWithParaEnd). Elements get distinct codes: 80 wide a mode tag,
// 16/32/48 a typed character of a matching font, other widths a time field.
inline QVector<LayoutItem> fixtureItems(const QVector<FixturePara> &paras, bool endsWithParaEnd = false)
{
    QVector<LayoutItem> items{lineStartItem(1, 1)};
    int serial = 0;
    for (int p = 0; p < paras.size(); ++p) {
        const int file = paras[p].file;
        const int para = p + 1;
        if (p > 0)
            items.append(lineStartItem(file, para));
        int x = 0;
        for (const int w : paras[p].widths) {
            if (w == 0 || x + w > LineWidth) {
                items.append(lineStartItem(file, para));
                x = 0;
                if (w == 0)
                    continue;
            }
            ++serial;
            if (w == TagWidth) {
                items.append(elementItem(CodeMethod, "1" + QByteArray::number(serial % 24), w, file, para, 2,
                                         serial % 16));
            } else if (w == 16 || w == 32 || w == 48) {
                const int font = w == 16 ? 2 : w == 32 ? 1 : 5;
                items.append(elementItem(33 + serial % 90, "0", w, file, para, font, serial % 16));
            } else {
                items.append(elementItem(CodeTime24, "3", w, file, para, serial % 7, serial % 16));
            }
            x += w;
        }
        if (p + 1 < paras.size() || endsWithParaEnd)
            items.append(paraEndItem(file, para));
    }
    return items;
}

inline void loadFixture(Document &doc, const QVector<FixturePara> &paras, bool endsWithParaEnd = false)
{
    loadItems(doc, fixtureItems(paras, endsWithParaEnd), paintCell);
}

inline QVector<int> repeat(int width, int count) { return QVector<int>(count, width); }

// The picture an insertion draws: a block of the new record's colour, black
// to the right of its width as in the field strips.
inline QImage blockPicture(const ElementInfo &rec, int width, int pictureWidth)
{
    QImage img(pictureWidth, LineHeight, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.fillRect(0, 0, width, LineHeight, QColor(cellColour(rec)));
    return img;
}

// A table row for a synthetic insertion whose picture is painted as its record.
inline InsertKind blockKind(int code, const QByteArray &kind, int width, int wrapAfter, int font, int colour,
                            int pictureWidth = 0)
{
    ElementInfo rec;
    rec.Code = elementItem(code, kind, width, 1, 1).rec.Code;
    rec.Kind = kind;
    rec.FontIndex = font;
    rec.ColorIndex = colour;
    return {code, kind, width, wrapAfter, blockPicture(rec, width, pictureWidth ? pictureWidth : width), {}};
}

} // namespace tavolin::test

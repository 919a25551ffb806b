// Built-in graphics as dot art from sprite rows, symbols as lettering.
#include "pickers/picker_pictures.h"

#include "platform/raster_ops.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

namespace tavolin {

namespace {

constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Green = qRgb(0, 255, 0);
constexpr QRgb Yellow = qRgb(255, 255, 0);
constexpr int DotRows = 7;
constexpr int DotPitch = 4;  // 28 pixels hold the sign's 7 dot rows

// Sprites of 7 dot rows: r red, g green, y yellow, anything else dark.
using Sprite = QVector<const char *>;

const Sprite Heart = {".rr.rr.", "rrrrrrr", "rrrrrrr", ".rrrrr.", "..rrr..", "...r...", "......."};
const Sprite Star = {"...y...", "...y...", "yyyyyyy", ".yyyyy.", "..yyy..", ".yy.yy.", ".y...y."};
const Sprite Tree = {"...g...", "..ggg..", ".ggggg.", "..ggg..", ".ggggg.", "ggggggg", "...r..."};
const Sprite Note = {"..yyyy.", "..y..y.", "..y..y.", "..y..y.", "yyy.yyy", "yyy.yyy", "......."};
const Sprite Car = {"...rrrr....", "..r..r.r...", ".rrrrrrrrr.", "rrrrrrrrrrr", "rrrrrrrrrrr",
                    ".gg....gg..", ".gg....gg.."};
const Sprite Arrow = {"...g...", "...gg..", "gggggg.", "ggggggg", "gggggg.", "...gg..", "...g..."};
const Sprite Face = {".yyyyy.", "y.....y", "y.y.y.y", "y.....y", "y.r.r.y", "y..r..y", ".yyyyy."};
const Sprite Cup = {"g.g.g..", ".......", "yyyyyy.", "yyyyy.y", "yyyyy.y", "yyyyyy.", ".yyyy.."};
const Sprite Gap = {".", ".", ".", ".", ".", ".", "."};

QRgb dotColour(char c)
{
    switch (c) {
    case 'r': return Red;
    case 'g': return Green;
    case 'y': return Yellow;
    default: return 0;
    }
}

// Dot columns of one graphic: the sprites repeated in turn, a dark column
// between them, until `columns` are filled.
QVector<QString> dotRows(const QVector<Sprite> &cycle, int columns)
{
    QVector<QString> rows(DotRows);
    for (int k = 0; rows[0].size() < columns; ++k) {
        const Sprite &s = cycle[k % cycle.size()];
        for (int r = 0; r < DotRows; ++r)
            rows[r] += QLatin1String(s[r]) + QLatin1Char('.');
    }
    for (QString &row : rows)
        row.truncate(columns);
    return rows;
}

// Rows computed from a rule instead of sprites.
template <typename F>
QVector<QString> ruledRows(int columns, F colourAt)
{
    QVector<QString> rows(DotRows);
    for (int r = 0; r < DotRows; ++r)
        for (int c = 0; c < columns; ++c)
            rows[r] += QLatin1Char(colourAt(c, r));
    return rows;
}

QImage dotPicture(int width, int height, const QVector<QString> &rows)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            if (const QRgb colour = dotColour(rows[r][c].toLatin1()))
                p.fillRect(1 + c * DotPitch, 1 + r * DotPitch, DotPitch - 1, DotPitch - 1, QColor(colour));
    return img;
}

QVector<QImage> drawBuiltInGraphics()
{
    struct Size { int w, h; };
    const Size sizes[BitMapCount] = {{217, 33}, {217, 33}, {217, 33}, {217, 33},
                                     {217, 33}, {217, 32}, {214, 31}, {217, 33}};
    auto columnsFor = [](int width) { return (width - 1) / DotPitch; };
    const QVector<QVector<QString>> art = {
        dotRows({Heart}, columnsFor(sizes[0].w)),
        dotRows({Star, Tree}, columnsFor(sizes[1].w)),
        dotRows({Car, Gap, Gap}, columnsFor(sizes[2].w)),
        dotRows({Arrow}, columnsFor(sizes[3].w)),
        dotRows({Note, Heart}, columnsFor(sizes[4].w)),
        // A wave: a yellow dot per column rising and falling over a green floor.
        ruledRows(columnsFor(sizes[5].w), [](int c, int r) {
            static constexpr int crest[12] = {3, 2, 1, 0, 0, 1, 2, 3, 4, 5, 6, 6};
            const int top = crest[c % 12];
            return r == top ? 'y' : r == DotRows - 1 ? 'g' : '.';
        }),
        // A frame of alternating red and green around the graphic.
        ruledRows(columnsFor(sizes[6].w), [last = columnsFor(sizes[6].w) - 1](int c, int r) {
            if (r == 0 || r == DotRows - 1 || c == 0 || c == last)
                return (c + r) % 2 ? 'g' : 'r';
            return r == 3 && c % 4 == 2 ? 'y' : '.';
        }),
        dotRows({Face, Cup}, columnsFor(sizes[7].w)),
    };
    QVector<QImage> out;
    for (int i = 0; i < BitMapCount; ++i)
        out << dotPicture(sizes[i].w, sizes[i].h, art[i]);
    return out;
}

QVector<QImage> drawSymbols()
{
    // Signs a running line shows between words.
    const QString glyphs = QStringLiteral("♥♦♣♠★☆●○■□▲▼◄►♪♫☺☻☼☂☎✈✓✗⌂↑↓←→∞");
    Q_ASSERT(glyphs.size() == SymbolCount);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(22);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    const QFontMetrics fm(font);
    QVector<QImage> out;
    for (int i = 0; i < SymbolCount; ++i) {
        // Lettering into a scratch picture of the visible rows, then each lit
        // pixel set to pure red: no smoothing colour survives.
        QImage area(47, 28, QImage::Format_RGB32);
        area.fill(Qt::black);
        {
            QPainter p(&area);
            p.setRenderHint(QPainter::TextAntialiasing, false);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(QRect(0, 0, 47, 28), Qt::AlignCenter, QString(glyphs[i]));
        }
        QImage symbol(47, 33, QImage::Format_RGB32);
        symbol.fill(Qt::black);
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x)
                if (qGray(area.pixel(x, y)) >= 128)
                    symbol.setPixel(x, y, Red);
        out << symbol;
    }
    return out;
}

} // namespace

const QVector<QImage> &builtInGraphics()
{
    static const QVector<QImage> pictures = drawBuiltInGraphics();
    return pictures;
}

const QVector<QImage> &symbolPictures()
{
    static const QVector<QImage> pictures = drawSymbols();
    return pictures;
}

QImage boxedPicture(const QImage &picture, QSize box)
{
    QImage out(box, QImage::Format_RGB32);
    out.fill(Qt::black);
    BitBlt(out, 0, 0, box.width(), box.height(), picture, 0, 0);
    return out;
}

} // namespace tavolin

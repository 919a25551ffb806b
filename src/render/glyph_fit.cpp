// Fitting a letter that the glyph face draws past its cell's edge into the
// cell, worked out once per letter, size, weight and position.
#include "render/glyph_fit.h"

#include "document/geometry.h"
#include "render/sign_fonts.h"

#include <QFontMetrics>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace tavolin {

namespace {

// Narrower than this a letter no longer reads; the widest Russian letters
// of the largest sign font need about 70 percent.
constexpr int MinStretch = 50;

struct Fit {
    bool moved = false;  // false: printed as the face draws it
    int pixelSize = 0;
    int stretch = 100;
    int dx = 0;  // from the print position the caller gave
    int dy = 0;
};

// A size in points that PictureBox turns back into exactly `pixels`.
double pointsFor(int pixels) { return pixels * 0.75; }

int ascent(const PictureBox &box) { return QFontMetrics(box.font()).ascent(); }

Fit workOut(QChar c, int pixelSize, bool bold, int x0, int y0)
{
    const QRect cell(0, 0, NarrowCellWidth, LineHeight);
    Fit fit;
    fit.pixelSize = pixelSize;
    if (!c.isLetter())
        return fit;
    const QString text(c);
    PictureBox probe;
    probe.setFontSize(pointsFor(pixelSize));
    probe.setFontBold(bold);
    probe.CurrentX = x0;
    probe.CurrentY = y0;
    QRect ink = probe.inkRect(text);
    if (ink.isEmpty() || cell.contains(ink))
        return fit;
    fit.moved = true;

    // Too tall (a mark above a capital of a raised font): smaller, standing
    // on the same baseline as its neighbours.
    const int baseline = y0 + ascent(probe);
    int y = y0;
    while (ink.height() > 0 && (ink.top() < cell.top() || ink.bottom() > cell.bottom())
           && fit.pixelSize > pixelSize / 2) {
        --fit.pixelSize;
        probe.setFontSize(pointsFor(fit.pixelSize));
        y = baseline - ascent(probe);
        probe.CurrentY = y;
        ink = probe.inkRect(text);
    }

    // Too wide: condensed until it fits beside the blank first column. The
    // search starts near the answer, so it prints only a few trial glyphs.
    const int room = cell.width() - 1;
    if (ink.width() > room) {
        fit.stretch = std::min(100, 100 * room / ink.width() + 2);
        for (;;) {
            probe.setFontStretch(fit.stretch);
            ink = probe.inkRect(text);
            if (ink.width() <= room || fit.stretch <= MinStretch)
                break;
            --fit.stretch;
        }
    }

    // The least move that brings the ink inside the cell, off its first column.
    int left = std::min(std::max(ink.left(), cell.left() + 1), cell.right() + 1 - ink.width());
    left = std::max(left, cell.left());
    int top = std::min(std::max(ink.top(), cell.top()), cell.bottom() + 1 - ink.height());
    top = std::max(top, cell.top());
    fit.dx = left - ink.left();
    fit.dy = (y - y0) + top - ink.top();
    return fit;
}

struct FitKey {
    char16_t c;
    int pixelSize;
    bool bold;
    int x0, y0;
    bool operator==(const FitKey &) const = default;
};

size_t qHash(const FitKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.c, k.pixelSize, k.bold, k.x0, k.y0);
}

const Fit &fitFor(QChar c, int pixelSize, bool bold, int x0, int y0)
{
    static QHash<FitKey, Fit> fits;
    const FitKey key{c.unicode(), pixelSize, bold, x0, y0};
    auto it = fits.constFind(key);
    if (it == fits.constEnd())
        it = fits.insert(key, workOut(c, pixelSize, bold, x0, y0));
    return *it;
}

} // namespace

void printWhole(PictureBox &box, const QString &ch)
{
    const int x0 = static_cast<int>(std::lround(box.CurrentX));
    const int y0 = static_cast<int>(std::lround(box.CurrentY));
    if (ch.size() != 1 || box.fontStretch() != 100) {
        box.Print(ch);
        return;
    }
    const Fit &fit = fitFor(ch.at(0), box.pixelSize(), box.fontBold(), x0, y0);
    if (!fit.moved) {
        box.Print(ch);
        return;
    }
    const double points = box.fontSize();
    const double lineTop = box.CurrentY;
    box.setFontSize(pointsFor(fit.pixelSize));
    box.setFontStretch(fit.stretch);
    box.CurrentX = x0 + fit.dx;
    box.CurrentY = y0 + fit.dy;
    box.Print(ch);
    box.setFontStretch(100);
    box.setFontSize(points);
    box.CurrentX = 0;
    box.CurrentY = lineTop + box.textHeight();
}

} // namespace tavolin

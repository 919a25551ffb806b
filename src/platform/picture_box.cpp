// Picture box: a persistent RGB32 image with print position and text output
// in pure colours.
#include "platform/picture_box.h"

#include "platform/glyph_face.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tavolin {

PictureBox::PictureBox(int width, int height)
    : image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32)
{
    image.fill(back_);
}

void PictureBox::setSize(int w, int h)
{
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (w == image.width() && h == image.height())
        return;
    QImage resized(w, h, QImage::Format_RGB32);
    resized.fill(back_);
    const int cw = std::min(w, image.width());
    const int ch = std::min(h, image.height());
    for (int y = 0; y < ch; ++y)
        std::copy_n(reinterpret_cast<const QRgb *>(image.constScanLine(y)), cw,
                    reinterpret_cast<QRgb *>(resized.scanLine(y)));
    image = resized;
}

void PictureBox::setWidth(int w) { setSize(w, image.height()); }
void PictureBox::setHeight(int h) { setSize(image.width(), h); }

void PictureBox::setBackColor(const QColor &c)
{
    back_ = c;
    image.fill(back_.rgb());
}

void PictureBox::setFontSize(double points) { points_ = points; }
void PictureBox::setFontBold(bool bold) { bold_ = bold; }
void PictureBox::setFontFamily(const QString &family) { family_ = family; }

void PictureBox::Cls()
{
    image.fill(back_.rgb());
    CurrentX = 0;
    CurrentY = 0;
}

int PictureBox::pixelSize() const { return std::max(1, static_cast<int>(std::lround(points_ * 96.0 / 72.0))); }

QFont PictureBox::font() const
{
    // The glyph face is looked up at the first print, not when the box is
    // made: the main window makes its work pictures before its first paint,
    // and registering the face collection is the dearest part of start-up.
    QFont f(family_.isEmpty() ? glyphFaceFamily() : family_);
    f.setPixelSize(pixelSize());
    f.setBold(bold_);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    f.setKerning(false);
    if (stretch_ != 100)
        f.setStretch(stretch_);
    return f;
}

namespace {
// Ascent plus descent plus any positive leading. Some faces report a negative
// leading, which would make Qt's line spacing shorter than the glyph box and
// let printed lines overlap; a text line never is.
int lineHeight(const QFontMetrics &m) { return m.height() + std::max(0, m.leading()); }

// Where text printed at a print position starts its baseline.
QPoint baselineAt(double x, double y, const QFontMetrics &m)
{
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)) + m.ascent()};
}

// The part of the plane the text can reach, with a margin for glyphs that
// overhang their advance.
QRect reach(const QString &text, const QPoint &baseline, const QFontMetrics &m)
{
    const int margin = m.height();
    return m.boundingRect(text).translated(baseline).adjusted(-margin, -margin, margin, margin);
}

// The text drawn into a transparent scratch image covering `area`; a pixel
// is printed where its alpha is at least half.
QImage drawScratch(const QString &text, const QFont &f, const QPoint &baseline, const QRect &area)
{
    QImage scratch(area.size(), QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    QPainter p(&scratch);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(baseline - area.topLeft(), text);
    return scratch;
}

bool printed(QRgb scratchPixel) { return qAlpha(scratchPixel) >= 128; }
} // namespace

void PictureBox::setFontStretch(int percent) { stretch_ = percent; }

int PictureBox::textHeight() const { return lineHeight(QFontMetrics(font())); }

int PictureBox::textWidth(const QString &text) const { return QFontMetrics(font()).horizontalAdvance(text); }

QRect PictureBox::inkRect(const QString &text) const
{
    if (text.isEmpty())
        return {};
    const QFont f = font();
    const QFontMetrics metrics(f);
    const QPoint baseline = baselineAt(CurrentX, CurrentY, metrics);
    const QRect area = reach(text, baseline, metrics);
    const QImage scratch = drawScratch(text, f, baseline, area);
    QRect ink;
    for (int y = 0; y < area.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(scratch.constScanLine(y));
        for (int x = 0; x < area.width(); ++x)
            if (printed(in[x]))
                ink |= QRect(area.left() + x, area.top() + y, 1, 1);
    }
    return ink;
}

void PictureBox::Print(const QString &text, bool newLine)
{
    const QFont f = font();
    const QFontMetrics metrics(f);
    if (!text.isEmpty()) {
        // The print position is the top of the text line.
        const QPoint baseline = baselineAt(CurrentX, CurrentY, metrics);
        // Only the part of the picture the text can reach is worked on.
        const QRect area = reach(text, baseline, metrics).intersected(image.rect());
        if (!area.isEmpty()) {
            // Text goes into a transparent scratch image first; only the
            // pixels the glyphs cover are then set, in the pure fore colour,
            // so neither blending nor the back colour changes what is printed.
            const QImage scratch = drawScratch(text, f, baseline, area);
            const QRgb fore = fore_.rgb() | 0xFF000000u;
            for (int y = 0; y < area.height(); ++y) {
                const QRgb *in = reinterpret_cast<const QRgb *>(scratch.constScanLine(y));
                QRgb *out = reinterpret_cast<QRgb *>(image.scanLine(area.top() + y)) + area.left();
                for (int x = 0; x < area.width(); ++x)
                    if (printed(in[x]))
                        out[x] = fore;
            }
        }
    }
    if (newLine) {
        CurrentX = 0;
        CurrentY += lineHeight(metrics);
    } else {
        CurrentX += metrics.horizontalAdvance(text);
    }
}

} // namespace tavolin

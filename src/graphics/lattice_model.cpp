// Painting, hit testing and the two pictures of the dot grid.
#include "graphics/lattice_model.h"

#include <algorithm>

namespace tavolin {

// Every dot starts black; the default grid holds 80 x 7 = 560 dots.
LatticeModel::LatticeModel(int columns, int rows, int dotWidth)
    : cols_(columns), rows_(rows), dotWidth_(dotWidth), dots_(columns * rows, UnlitDot)
{
}

void LatticeModel::setDot(int c, int r, QRgb colour)
{
    if (c >= 0 && c < cols_ && r >= 0 && r < rows_)
        dots_[r * cols_ + c] = colour | 0xFF000000;
}

bool LatticeModel::isBlank() const
{
    return std::all_of(dots_.cbegin(), dots_.cend(), [](QRgb d) { return d == UnlitDot; });
}

QImage LatticeModel::gridImage() const
{
    QImage image(gridWidth(), gridHeight(), QImage::Format_RGB32);
    image.fill(UnlitDot);
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < cols_; ++c) {
            const QRgb colour = dot(c, r);
            if (colour == UnlitDot)
                continue;
            // Only the interior is painted: with dotWidth 8, cell (2, 1) fills x 17..23 and y
            // 9..15, leaving x 16 and y 8 for the lines.
            for (int y = r * dotWidth_ + 1; y < (r + 1) * dotWidth_; ++y) {
                QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
                std::fill(line + c * dotWidth_ + 1, line + (c + 1) * dotWidth_, colour);
            }
        }
    }
    const bool horizontal = DotLine == 1 || DotLine == 2;
    const bool vertical = DotLine == 0 || DotLine == 2;
    if (horizontal) {
        // Height is rows x dotWidth + 1, so the last line falls on the bottom pixel: y 0, 8, …, 56
        // for the default 57-pixel height.
        for (int y = 0; y < image.height(); y += dotWidth_) {
            QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            std::fill(line, line + image.width(), GridLineColor);
        }
    }
    if (vertical) {
        for (int y = 0; y < image.height(); ++y) {
            QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); x += dotWidth_)
                line[x] = GridLineColor;
        }
    }
    return image;
}

QImage LatticeModel::picture() const
{
    // With dotWidth 8, a block is 4 pixels and the picture is 320 x 28, the row size of the
    // graphic list.
    const int block = dotWidth_ / 2;
    QImage image(cols_ * block, rows_ * block, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = dot(x / block, y / block);
    }
    return image;
}

bool LatticeModel::setPicture(const QImage &picture)
{
    const int block = dotWidth_ / 2;
    if (picture.size() != QSize(cols_ * block, rows_ * block))
        return false;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < cols_; ++c)
            dots_[r * cols_ + c] = rgb.pixel(c * block, r * block) | 0xFF000000;
    }
    return true;
}

bool LatticeModel::hitCell(int x, int y, int *c, int *r) const
{
    // Strictly inside a cell: a point on a line belongs to no cell.
    if (x <= 0 || y <= 0 || x % dotWidth_ == 0 || y % dotWidth_ == 0)
        return false;
    const int col = x / dotWidth_, row = y / dotWidth_;
    // Points past the last line give a column or row beyond the grid and are refused here.
    if (col >= cols_ || row >= rows_)
        return false;
    *c = col;
    *r = row;
    return true;
}

void LatticeModel::mouseDown(int button, int x, int y)
{
    FillDot = 0;
    // Button 1 paints with DotFillColor; any other button is passed as 2, which erases.
    mouseMove(button == 1 ? 1 : 2, x, y);
}

void LatticeModel::mouseMove(int buttons, int x, int y)
{
    if (FillDot != 0)
        return;
    // Only exactly 1 paints; left and right held together (3) erase.
    const QRgb pen = buttons == 1 ? DotFillColor : UnlitDot;
    int c = 0, r = 0;
    if (hitCell(x, y, &c, &r))
        setDot(c, r, pen);
}

void LatticeModel::clear()
{
    dots_.fill(UnlitDot);
}

void LatticeModel::NewDot()
{
    clear();
    // CurrentLM is computed from TotalLM, so TotalLM must be set before this call.
    CurrentLM = TotalLM + 1;
}

} // namespace tavolin

// The dot grid of the lattice editor as data: the dots, the pen and the grid
// geometry. The grid widget and the preview only draw what this holds.
#pragma once

#include <QImage>
#include <QList>
#include <QRgb>

namespace tavolin {

inline constexpr QRgb GridLineColor = 0xFF63A5FE;  // RGB 99, 165, 254
inline constexpr QRgb UnlitDot = 0xFF000000;

class LatticeModel {
public:
    // The editor's grid: 80 x 7 cells of 8 pixels, lines both ways.
    LatticeModel(int columns = 80, int rows = 7, int dotWidth = 8);

    int Col() const { return cols_; }
    int Row() const { return rows_; }
    int DotWidth() const { return dotWidth_; }
    // Grid lines drawn: 0 vertical only, 1 horizontal only, 2 both, other none.
    int DotLine = 2;
    // The colour the left button paints.
    QRgb DotFillColor = 0xFFFF0000;
    // Pen state: 0 while a button is held down over the grid, 1 otherwise.
    int FillDot = 1;
    // The number a new graphic takes, and the count it was computed from.
    int CurrentLM = 1;
    int TotalLM = 0;

    QRgb dot(int c, int r) const { return dots_[r * cols_ + c]; }
    void setDot(int c, int r, QRgb colour);
    bool isBlank() const;

    // The grid as shown: Col x DotWidth + 1 by Row x DotWidth + 1 pixels,
    // each cell's interior in its dot's colour, lines over it.
    QImage gridImage() const;
    int gridWidth() const { return cols_ * dotWidth_ + 1; }
    int gridHeight() const { return rows_ * dotWidth_ + 1; }
    // The half-scale preview: each dot a DotWidth / 2 block; this is the
    // picture the store saves.
    QImage picture() const;
    // Takes the dots from a picture of the preview's size (a block's top-left
    // pixel gives its dot). False, nothing changed, for another size.
    bool setPicture(const QImage &picture);

    // The cell whose interior holds grid pixel (x, y); false on a line or
    // outside the grid.
    bool hitCell(int x, int y, int *c, int *r) const;

    // Mouse on the grid, pixels of the grid, buttons as bits 1 left, 2 right,
    // 4 middle. A press puts the pen down and paints like a move with the
    // left button (or, for any other button, the right one).
    void mouseDown(int button, int x, int y);
    // While the pen is down, paints the hit cell: DotFillColor when the left
    // button alone is held, black (erase) otherwise.
    void mouseMove(int buttons, int x, int y);
    // Puts the pen up (the caller saves).
    void mouseUp() { FillDot = 1; }

    // Clears every dot to black (the grid of a new or cleared graphic).
    void clear();
    // A new graphic: blank, numbered after the count.
    void NewDot();
    void ClearDot() { clear(); }

private:
    int cols_, rows_, dotWidth_;
    QList<QRgb> dots_;
};

} // namespace tavolin

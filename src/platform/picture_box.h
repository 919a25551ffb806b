// An off-screen picture with text output: a persistent image, a print
// position, a font size in points (fractional allowed), weight and colours.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

namespace tavolin {

class PictureBox {
public:
    PictureBox(int width = 16, int height = 28);

    QImage image;  // Format_RGB32

    int width() const { return image.width(); }
    int height() const { return image.height(); }
    // Width and height changes keep the content; new pixels take the back colour.
    void setWidth(int w);
    void setHeight(int h);
    void setSize(int w, int h);

    // Setting the back colour clears the whole picture to it; the print
    // position stays where it was.
    void setBackColor(const QColor &c);
    QColor backColor() const { return back_; }
    QColor foreColor() const { return fore_; }
    void setForeColor(const QColor &c) { fore_ = c; }

    // Font size in points; pixel size is round(points * 96 / 72).
    void setFontSize(double points);
    double fontSize() const { return points_; }
    // round(points * 96 / 72), at least 1.
    int pixelSize() const;
    void setFontBold(bool bold);
    bool fontBold() const { return bold_; }
    // Horizontal width of the printed glyphs in percent of the face's own;
    // 100 (the default) prints the face as it is.
    void setFontStretch(int percent);
    int fontStretch() const { return stretch_; }
    // The face used for printing (family name); defaults to the glyph face.
    void setFontFamily(const QString &family);

    // Clears to the back colour and puts the print position at (0, 0).
    void Cls();
    double CurrentX = 0;
    double CurrentY = 0;
    // Prints text at the print position in the fore colour (pure pixels, no
    // antialiasing; only the glyph pixels are painted). With newLine the print
    // position moves to the left edge and down one text line of the current
    // size; otherwise it moves right by the text's advance.
    void Print(const QString &text, bool newLine = true);
    // Height of one text line of the current font (ascent + descent + any
    // positive leading): the distance a line end moves the print position down.
    int textHeight() const;
    int textWidth(const QString &text) const;
    // The pixels Print would set for the text at the print position, in
    // picture coordinates and not cut by the picture's edges; empty when the
    // text has no ink.
    QRect inkRect(const QString &text) const;
    QFont font() const;

private:
    QColor back_ = Qt::black;
    QColor fore_ = Qt::black;
    double points_ = 9;
    bool bold_ = false;
    int stretch_ = 100;
    QString family_;  // empty: the glyph face
};

} // namespace tavolin

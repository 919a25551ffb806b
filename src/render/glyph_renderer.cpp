// The glyph renderer: cell font and colour, and the solid, two-colour and
// pattern drawing of one character.
#include "render/glyph_renderer.h"

#include "document/document.h"
#include "platform/codepage.h"
#include "platform/raster_ops.h"
#include "render/colour_modes.h"
#include "render/glyph_fit.h"
#include "render/pattern_pictures.h"
#include "render/sign_fonts.h"


namespace tavolin {

namespace {

constexpr int CellHeight = 28;
const QColor Black(Qt::black);
const QColor White(Qt::white);

// The character a Windows-1251 byte stands for. Control codes and the byte
// the code page leaves undefined have no glyph: they print nothing rather
// than the face's missing-glyph box.
QString characterFor(int code)
{
    const QChar c = charFromCp1251(static_cast<unsigned char>(code & 0xFF));
    return c.isPrint() ? QString(c) : QStringLiteral(" ");
}

void widen(PictureBox &box, int k) { box.setWidth(box.width() * k); }
void narrow(PictureBox &box, int k) { box.setWidth(box.width() / k); }

// Lowers the print position by one text line of a small size: prints a line
// of blanks at that size, then returns to the size the picture had.
void lowerByBlankLine(PictureBox &box, double smallSize, int blanks)
{
    const int saved = qRound(box.fontSize());
    box.setFontSize(smallSize);
    box.Print(QString(blanks, QLatin1Char(' ')));
    box.setFontSize(saved);
}

// A sign font's letters are printed whole inside the cell. With no font
// selected the cell prints in whatever size it was last given, cut as the
// design cuts it.
void printGlyph(PictureBox &box, const QString &ch, const SignFont *f)
{
    if (f)
        printWhole(box, ch);
    else
        box.Print(ch);
}

// A pattern box always shows the top-left part of its pattern picture, also
// after it was widened.
void showPattern(PictureBox &box, int pattern)
{
    const QImage &full = patternPicture(pattern);
    BitBlt(box.image, 0, 0, box.width(), box.height(), full, 0, 0);
}

} // namespace

GlyphRenderer::GlyphRenderer(Document &doc)
    : doc_(doc)
{
    // Sizes the pictures carry before the code first sets them.
    PicEdit.setFontSize(27);
    picTemp.setFontSize(24);
    picTemp1.setFontSize(8.25);
    for (int colour = ColorLayerMix; colour <= ColorSawToothMix; ++colour)
        showPattern(patternBox(colour), ColourModes[colour].pattern);
}

PictureBox &GlyphRenderer::patternBox(int colourIndex)
{
    switch (colourIndex) {
    case ColorBrightLayerMix: return pic3;
    case ColorVerticalMix: return pic5;
    case ColorSawToothMix: return pic7;
    default: return Pic1;
    }
}

PictureBox &GlyphRenderer::patternWorkBox(int colourIndex)
{
    switch (colourIndex) {
    case ColorBrightLayerMix: return pic4;
    case ColorVerticalMix: return pic6;
    case ColorSawToothMix: return pic8;
    default: return Pic2;
    }
}

void GlyphRenderer::SetEditFont()
{
    PicEdit.setFontBold(false);
    const int font = doc_.fontIndex;
    if (!isSignFontIndex(font))
        return;
    const SignFont &f = SignFonts[font];
    if (f.cellSize > 0)
        PicEdit.setFontSize(f.cellSize);
    if (f.bold)
        PicEdit.setFontBold(true);
}

void GlyphRenderer::SetEditColor()
{
    const int colour = doc_.colorIndex;
    if (isColourModeIndex(colour) && ColourModes[colour].family == ColourFamily::Solid)
        PicEdit.setForeColor(QColor::fromRgb(ColourModes[colour].text));
}

void GlyphRenderer::reset()
{
    PicEdit.Cls();
    picTemp.Cls();
}

void GlyphRenderer::restoreCellWidth()
{
    PicEdit.setWidth(NarrowCellWidth);
}

void GlyphRenderer::DrawChar(int code)
{
    const int colour = doc_.colorIndex;
    const QString ch = characterFor(code);
    switch (colourFamily(colour)) {
    case ColourFamily::Pattern:
        drawPattern(colour, doc_.fontIndex, ch);
        break;
    case ColourFamily::TwoColour:
        drawTwoColour(colour, doc_.fontIndex, ch);
        break;
    case ColourFamily::Solid:
        drawSolid(doc_.fontIndex, ch);
        break;
    }
}

// Narrow glyphs are printed on the cell itself; wide ones are printed into the
// 16-pixel picTemp in the cell's text colour and stretched onto the cell.
void GlyphRenderer::drawSolid(int font, const QString &ch)
{
    const SignFont *f = isSignFontIndex(font) ? &SignFonts[font] : nullptr;
    if (!f || !f->wide()) {
        if (f && f->dropSize > 0)
            lowerByBlankLine(PicEdit, f->dropSize, 3);
        printGlyph(PicEdit, ch, f);
        doc_.CurX += NarrowCellWidth;
        return;
    }

    const int k = f->stretch;
    widen(PicEdit, k);
    picTemp.Cls();
    picTemp.CurrentX = 0;
    picTemp.CurrentY = f->printTop;
    picTemp.setForeColor(PicEdit.foreColor());
    picTemp.setFontBold(false);
    if (f->dropSize > 0) {
        picTemp.setFontSize(f->dropSize);
        picTemp.Print(QStringLiteral("   "));
    }
    picTemp.setFontSize(f->printSize);
    printGlyph(picTemp, ch, f);
    StretchBlt(PicEdit.image, 0, 0, k * picTemp.width(), picTemp.height(), picTemp.image, 0, 0,
               picTemp.width(), picTemp.height());
    picTemp.setForeColor(Black);
    doc_.CurX += f->cellWidth();
}

// The glyph is printed on picTemp1 filled with the background colour, so the
// whole cell takes the background; wide glyphs pass through picBigTemp1.
void GlyphRenderer::drawTwoColour(int colour, int font, const QString &ch)
{
    const ColourMode &mode = ColourModes[colour];
    const SignFont *f = isSignFontIndex(font) ? &SignFonts[font] : nullptr;
    if (!f || !f->wide()) {
        picTemp1.setBackColor(QColor::fromRgb(mode.back));
        picTemp1.setForeColor(QColor::fromRgb(mode.text));
        picTemp1.setFontSize(PicEdit.fontSize());
        picTemp1.setFontBold(PicEdit.fontBold());
        picTemp1.CurrentX = 0;
        picTemp1.CurrentY = 0;
        if (f && f->dropSize > 0)
            lowerByBlankLine(picTemp1, f->dropSize, 4);
        printGlyph(picTemp1, ch, f);
        BitBlt(PicEdit.image, 0, 0, picTemp1.width(), picTemp1.height(), picTemp1.image, 0, 0,
               RasterOp::SrcCopy);
        doc_.CurX += NarrowCellWidth;
        return;
    }

    const int k = f->stretch;
    widen(PicEdit, k);
    widen(picBigTemp1, k);
    picTemp1.CurrentX = 0;
    picTemp1.CurrentY = f->printTop;
    picTemp1.setBackColor(QColor::fromRgb(mode.back));
    picTemp1.setForeColor(QColor::fromRgb(mode.text));
    picTemp1.setFontSize(f->printSize);
    picTemp1.setFontBold(false);
    if (f->dropSize > 0)
        lowerByBlankLine(picTemp1, f->dropSize, 4);
    printGlyph(picTemp1, ch, f);
    StretchBlt(picBigTemp1.image, 0, 0, k * picTemp1.width(), picTemp1.height(), picTemp1.image,
               0, 0, picTemp1.width(), picTemp1.height());
    BitBlt(PicEdit.image, 0, 0, picBigTemp1.width(), picBigTemp1.height(), picBigTemp1.image, 0,
           0, RasterOp::SrcCopy);
    narrow(picBigTemp1, k);
    doc_.CurX += f->cellWidth();
}

// The glyph is printed black on white into picTemp as a mask; OR-ing the mask
// onto a copy of the pattern keeps the pattern under the glyph and turns the
// rest white, which the transparent copy then leaves out of the black cell.
// Every cell takes the pattern from its top-left corner.
void GlyphRenderer::drawPattern(int colour, int font, const QString &ch)
{
    PictureBox &pattern = patternBox(colour);
    PictureBox &work = patternWorkBox(colour);
    const int patternIndex = ColourModes[colour].pattern;
    const SignFont *f = isSignFontIndex(font) ? &SignFonts[font] : nullptr;

    if (!f || !f->wide()) {
        BitBlt(work.image, 0, 0, pattern.width(), pattern.height(), pattern.image, 0, 0,
               RasterOp::SrcCopy);
        picTemp.setBackColor(White);
        picTemp.setFontSize(PicEdit.fontSize());
        picTemp.setFontBold(PicEdit.fontBold());
        picTemp.CurrentX = 0;
        picTemp.CurrentY = 0;
        if (f && f->dropSize > 0)
            lowerByBlankLine(picTemp, f->dropSize, 4);
        printGlyph(picTemp, ch, f);
        BitBlt(work.image, 0, 0, picTemp.width(), picTemp.height(), picTemp.image, 0, 0,
               RasterOp::SrcPaint);
        TransparentBlt(PicEdit.image, 0, 0, NarrowCellWidth, CellHeight, work.image, 0, 0,
                       NarrowCellWidth, CellHeight, RgbWhite);
        picTemp.setBackColor(Black);
        doc_.CurX += NarrowCellWidth;
        return;
    }

    const int k = f->stretch;
    widen(pattern, k);
    showPattern(pattern, patternIndex);
    widen(work, k);
    widen(picBigTemp, k);
    widen(PicEdit, k);
    const int w = pattern.width();
    BitBlt(work.image, 0, 0, w, CellHeight, pattern.image, 0, 0, RasterOp::SrcCopy);

    picTemp.Cls();
    picTemp.setBackColor(White);
    picTemp.setFontSize(f->patternPrintSize);
    picTemp.setFontBold(false);
    picTemp.CurrentX = 0;
    picTemp.CurrentY = 0;
    if (f->dropSize > 0)
        lowerByBlankLine(picTemp, f->dropSize, 4);
    printGlyph(picTemp, ch, f);
    StretchBlt(picBigTemp.image, 0, 0, w, CellHeight, picTemp.image, 0, 0, picTemp.width(),
               picTemp.height());
    BitBlt(work.image, 0, 0, w, CellHeight, picBigTemp.image, 0, 0, RasterOp::SrcPaint);
    TransparentBlt(PicEdit.image, 0, 0, w, CellHeight, work.image, 0, 0, w, CellHeight, RgbWhite);
    picTemp.setBackColor(Black);

    narrow(pattern, k);
    narrow(work, k);
    narrow(picBigTemp, k);
    doc_.CurX += f->cellWidth();
}

} // namespace tavolin

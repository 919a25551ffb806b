// Draws one typed character into the glyph cell PicEdit in the current sign
// font and colour mode, through the renderer's hidden work pictures.
#pragma once

#include "platform/picture_box.h"

namespace tavolin {

class Document;

class GlyphRenderer {
public:
    // Start-up must have checked loadGlyphFace().ok() first: the pictures take
    // the glyph face's family when they are built and would otherwise print
    // in a substitute face.
    explicit GlyphRenderer(Document &doc);
    GlyphRenderer(const GlyphRenderer &) = delete;
    GlyphRenderer &operator=(const GlyphRenderer &) = delete;

    // The glyph cell: 16 x 28 at rest, black; 32 or 48 wide after a wide glyph
    // until restoreCellWidth().
    PictureBox PicEdit;
    // Print picture of the solid wide fonts and the mask picture of the pattern
    // modes. Other drawing code may borrow it as a scratch strip and must give
    // it back at 16 x 28 with black text.
    PictureBox picTemp;
    PictureBox picTemp1;     // print picture of the two-colour modes
    PictureBox picBigTemp;   // the pattern modes' mask stretched for wide fonts
    PictureBox picBigTemp1;  // the two-colour modes' print stretched for wide fonts
    // Pattern pictures (each shows the top-left part of its full pattern
    // picture) and their work copies, per pattern mode.
    PictureBox Pic1, Pic2;   // ColorLayerMix
    PictureBox pic3, pic4;   // ColorBrightLayerMix
    PictureBox pic5, pic6;   // ColorVerticalMix
    PictureBox pic7, pic8;   // ColorSawToothMix

    // Gives the cell the size and weight of the selected sign font (wide fonts
    // and no selection leave the size; bold is always switched off first).
    void SetEditFont();
    // Gives the cell the text colour of the selected solid colour mode; other
    // modes leave it unchanged.
    void SetEditColor();
    // Draws the character with the given Windows-1251 byte into PicEdit from
    // (0, 0), widens PicEdit by 2 or 3 for the wide fonts, and advances the
    // document's CurX by the cell width. Expects PicEdit cleared with its print
    // position at (0, 0), and SetEditFont and SetEditColor just run. A letter
    // that the face draws past the cell's edge is fitted into the cell whole.
    void DrawChar(int code);

    // Print position (0, 0) in PicEdit and picTemp, both cleared to black.
    void reset();
    // Sets PicEdit back to its narrow 16-pixel width after its cell was copied.
    void restoreCellWidth();

    // The pattern picture and work copy for a pattern colour mode (8..11).
    PictureBox &patternBox(int colourIndex);
    PictureBox &patternWorkBox(int colourIndex);

private:
    void drawSolid(int font, const QString &ch);
    void drawTwoColour(int colour, int font, const QString &ch);
    void drawPattern(int colour, int font, const QString &ch);

    Document &doc_;
};

} // namespace tavolin

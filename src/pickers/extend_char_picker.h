// The extended-character picker without its window: the font table, the
// letter last hovered, and the insertion of a letter at the caret.
#pragma once

#include <QImage>
#include <QSize>

namespace tavolin {

class Document;
class Editor;

// How a letter picture is drawn for a font: stretched to 24 x WidthScale
// (rounded) and advancing the caret by CharWidth. Fonts outside the table
// (0, 2, 6) are switched to 2 when the picker opens.
struct ExtendCharFont {
    double WidthScale = 1.0;
    int CharWidth = 24;
    bool inTable = false;
    int drawnWidth() const;
};
ExtendCharFont extendCharFont(int fontIndex);

inline constexpr int LetterColumns = 11;  // letters per row of the picker
inline constexpr int LetterPitch = 32;    // letter i at 32 x (i mod 11), 32 x (i div 11)

class ExtendCharPicker {
public:
    // Load: reads the font selection (switching it to 2 when the table has
    // no entry for it) and starts with nothing hovered.
    explicit ExtendCharPicker(Editor &editor);

    Editor &editor;

    // --- dialog state ---
    int SelectedIndex = 0;
    double WidthScale = 1.0;
    double HeightScale = 1.0;
    int CharWidth = 24;
    int LookAlikeKey = 0;
    bool TypeAsKey = false;
    bool RightButtonDown = false;
    // A letter was hovered since the picker opened. A click before that
    // (the picker opened under a motionless pointer) inserts nothing.
    bool hovered = false;

    // Work pictures, 24 x 28: the letter to insert (recoloured in place) and
    // its copy taken before recolouring.
    QImage picInsert;
    QImage picSprite;

    // The pointer moved over letter i (0..65): it becomes the letter a click
    // inserts and the preview.
    void hover(int index);
    // A button went down on a letter (Qt::MouseButton bits); the right button
    // makes the following click insert nothing.
    void mouseDown(int button);
    // A click on a letter: inserts the letter last hovered.
    void click();
    // The second press of a double-click: inserts again, then restarts the
    // preview from the letter as carried.
    void doubleClick(int index);

    // The letter at a point of the letter area, or -1 between letters.
    static int letterAt(int x, int y);

    // Recolours picInsert by the selected colour mode.
    void LoadColor();

private:
    void fillInsert(int index);
    void insert();
    QSize drawSize() const;
};

} // namespace tavolin

// The editing core: the key dispatcher, typing, hard returns and Backspace at
// the document end, and the hooks through which the engines for edits inside
// the text are connected.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

namespace tavolin {

class Beeper;
class Document;
class GlyphRenderer;
class Prompter;

// Key codes and shift bits as the dispatcher understands them: the classic
// desktop virtual-key numbering, which the key refusal ranges are written in.
enum VirtualKey : int {
    VkBack = 8,
    VkReturn = 13,
    VkPageUp = 33,
    VkPageDown = 34,
    VkEnd = 35,
    VkHome = 36,
    VkLeft = 37,
    VkUp = 38,
    VkRight = 39,
    VkDown = 40,
    VkDelete = 46,
};
enum ShiftBits : int { ShiftBit = 1, CtrlBit = 2, AltBit = 4 };

// The refusal shown whenever an element would be added beyond the limit.
inline const QString TooManyCharacters = QStringLiteral("Too many character!");

// The element limit every adding operation checks before it changes
// anything: true when `added` more elements would take the document past
// MaxElements (Save would then write a file Open refuses).
bool passesElementLimit(const Document &doc, int added);

class Editor {
public:
    Editor(Document &doc, GlyphRenderer &glyphs, Beeper &beeper, Prompter &prompter);

    Document &doc;
    GlyphRenderer &glyphs;
    Beeper &beeper;
    Prompter &prompter;

    // Work pictures of the editing routines: the black eraser, the return
    // arrow and the strip through which whole lines move.
    QImage picBlack;
    QImage picReturn;
    QImage picCopy;

    // --- routines built elsewhere, connected by their owners; each does
    // nothing until connected ---
    std::function<void(int)> MiddleAdd;       // typed character inside the text (the constructor connects it)
    std::function<void()> MiddleBack;         // Backspace inside the text
    std::function<void()> MiddleDelete;       // Delete inside the text
    std::function<void()> MiddleReturn;       // Enter inside a line
    std::function<void()> CtrlBottomReturn;   // new message file at the end
    std::function<void(int)> CtrlMidReturn;   // new message file after the caret's file
    std::function<void()> MoveLeft, MoveRight, MoveUp, MoveDown;
    // Gives the keyboard focus to the canvas.
    std::function<void()> focusCanvas;
    // The main window's start-up filling, re-run when Backspace has emptied
    // the document (it empties and refills the attribute lists). Defaults to
    // the document side of it: formats 14 and 15, Begin, list events on.
    std::function<void()> FormLoad;

    // --- keyboard ---
    // The key dispatcher. Returns false when the key was refused at the
    // element limit; its character must then not be typed.
    bool KeyDown(int keyCode, int shift);
    // Types one Windows-1251 character code at the caret.
    void KeyPress(int k);

    // --- shared procedures ---
    // Soft line break before appending an element at the document end; the
    // caller has reserved the element's slot.
    void AutoNewLine(int code);
    void PutCurEnd();
    // The one limit check of every operation that adds elements (typing,
    // Enter, Ctrl+Enter, tags, fields, pickers): `count` is the number of
    // elements the operation will add, soft line breaks included. Shows the
    // limit message and returns true when they do not fit; the caller then
    // changes nothing.
    bool refuseAdding(int count);

    // Elements the next typed character, Enter or Ctrl+Enter would add at
    // the caret.
    int typingGrowth(int k);
    int enterGrowth(int shift) const;

    // --- hard returns ---
    void BottomReturn();
    void TopReturn();
    void RightReturn();

    // --- Backspace at the end ---
    void BottomBack();
    void DelectLetter();
    void Delete10Char();

    // Copies the return arrow onto the canvas at (x, y).
    void drawReturnMark(int x, int y);
    // Blackens a canvas rectangle, as a copy of the sized eraser would.
    void blackOut(int x, int y, int w, int h);

private:
    void dispatchEnter(int shift);
    void dispatchBackspace();
    void appendTypedCharacter(int k);
    bool typedCharacterWraps() const;
    void closeParagraphAbove();
    bool fileLabelStep(bool guarded);
    void bottomBackLine();
    void bottomBackEmptyParagraph();
    void bottomBackSoftWrappedEnd();
    void bottomBackBeforeParaEnd();
    void bottomBackElement();
    void selectListsFrom(int index);
    void resetLikeStartup();
};

} // namespace tavolin

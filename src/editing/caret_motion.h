// Caret placement: a mouse press on the canvas and the four arrow keys.
#pragma once

namespace tavolin {

class Document;
class Editor;

// Mouse buttons as the canvas reports them.
enum MouseButton : int { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

// A press of a mouse button at (x, y) in canvas pixels: the caret goes to the
// element boundary nearest to the click on the clicked row (below the text:
// to the document end), the font and colour lists take the element left of
// the new caret and the caret's file label is highlighted. The right button
// only focuses the canvas, which the caller does through the editor.
void placeCaretByMouse(Document &doc, int button, double x, double y);
// The same, with the canvas focused first (the canvas's mouse-down).
void canvasMouseDown(Editor &editor, int button, double x, double y);

// The arrow keys. Each moves the caret one stop, keeps the highlighted label
// on the caret's message file and scrolls by its own rule.
void MoveLeft(Document &doc);
void MoveRight(Document &doc);
void MoveUp(Document &doc);
void MoveDown(Document &doc);

// Connects the four arrow keys of the editor's key dispatcher.
void connectCaretMotion(Editor &editor);

} // namespace tavolin

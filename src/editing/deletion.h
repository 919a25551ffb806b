// Delete and Backspace inside the text: the case analysis of the Delete key,
// paragraph merges, empty lines, and Backspace by its three rules.
#pragma once

namespace tavolin {

class Document;
class Editor;

enum class DeleteOutcome {
    Nothing,  // nothing removed (the caret may have moved)
    Edited,   // elements, a paragraph end or a whole message file removed
    Emptied,  // the only element went: the document was reset to empty
};

// Delete with the caret inside the text: removes the element right of the
// caret and lays out the rest of its paragraph again, joins paragraphs at a
// paragraph end, removes an empty line, or deletes a message file that holds
// only an empty line. The caret stays, except where it only moves to the next
// line. Reports nothing and does not mark the document.
DeleteOutcome MiddleDelete(Document &doc);

// Backspace with the caret inside the text (the caller has marked the
// document): removes the element left of the caret, moves the caret to the
// end of the previous line at a soft line start, or joins the paragraph to
// the one before it through MiddleDelete. Does nothing at the start of a
// message file after the first.
void MiddleBack(Document &doc);

// Connects both to the editor's key dispatcher. A Delete that changed the
// document marks it edited as Backspace does, so the change is not lost on
// exit without the save question.
void connectDeletion(Editor &editor);

} // namespace tavolin

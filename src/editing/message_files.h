// The message-file list: selecting a file by its label, the highlighted
// label, combining a file with the next and deleting a file.
#pragma once

#include "document/document.h"

namespace tavolin {

class Prompter;

// Title of the message-file questions (one trailing blank).
QString messageFileQuestionTitle();

// Selects message file index + 1 (a click on label index): that label is
// highlighted, the labels of the other existing files plain, and the caret
// goes to x 0 of the file's first line. Returns false when the file does not
// exist (the labels before it have been restyled, the caret stays).
bool selectMessageFile(Document &doc, int index);

// A press on label index with the mouse button bits (1 left, 2 right):
// selects the file and puts the caret mark there. True when the button asks
// for the label's popup menu.
bool fileLabelMouseDown(Document &doc, int index, int button);

// The highlighted label among the labels of existing files; 0 when none is.
int index_lab(const Document &doc);

// Combines the highlighted message file with the next one after asking.
void combineMessageFile(Document &doc, Prompter &prompter);

// Deletes the highlighted message file: asks first unless NoDeleteConfirm is
// set; always clears NoDeleteConfirm.
void deleteMessageFile(Document &doc, Prompter &prompter);

// Deletes message file fileNo (1-based) without a question, whichever label
// is highlighted. Used by Delete when it empties a message file.
void deleteMessageFileByNumber(Document &doc, int fileNo);

} // namespace tavolin

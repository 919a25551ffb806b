// The Delete key inside the text: entry steps, case table and the dispatcher hooks.
#include "editing/deletion.h"

#include "document/document.h"
#include "editing/deletion_frame.h"
#include "editing/editor.h"
#include "editing/message_files.h"

namespace tavolin {

namespace {

// Read access that tolerates an index outside the document: a document
// broken by hand must make Delete do nothing rather than read past the end.
struct Records {
    const Document &doc;
    bool has(int i) const { return i >= 0 && i <= doc.LastIndex; }
    bool isParaEnd(int i) const { return has(i) && doc.Elements[i].isParaEnd(); }
    bool isLineStart(int i) const { return has(i) && doc.Elements[i].isLineStart(); }
    int fileNo(int i) const { return has(i) ? doc.Elements[i].FileNo : -1; }
};

// The document ends with a paragraph end and the line start of an empty last
// line of the same file, and the caret stands in front of that paragraph end.
bool beforeFinalEmptyLine(const Document &doc)
{
    const int n = doc.LastIndex;
    if (n < 2)
        return false;
    const ElementInfo &last = doc.Elements[n];
    const ElementInfo &before = doc.Elements[n - 1];
    return last.isLineStart() && last.FileNo == before.FileNo && before.isParaEnd() && before.PosX == doc.CurX
        && before.PosY == doc.CurY;
}

// PosX of the last element on line `line`.
int lineEnd(const Document &doc, int line)
{
    for (int k = doc.LastIndex; k >= 0; --k)
        if (doc.Elements[k].LineNo == line)
            return doc.Elements[k].PosX;
    return -1;
}

int firstOfFile(const Document &doc, int fileNo)
{
    for (int k = 0; k <= doc.LastIndex; ++k)
        if (doc.Elements[k].FileNo == fileNo)
            return k;
    return -1;
}

// The long cases: the element after the caret goes and its paragraph is laid
// out again; the caret stays where it was.
DeleteOutcome relayoutCase(Document &doc, int i, bool join)
{
    const int caretX = doc.CurX, caretY = doc.CurY;
    const DeletionResult result = removeAfter(doc, i, join);
    followDeleteLines(doc, result);
    doc.CurX = caretX;
    doc.CurY = caretY;
    doc.PutCur();
    return DeleteOutcome::Edited;
}

// Removes the document's last element, the caret staying where it is.
DeleteOutcome lastElementCase(Document &doc)
{
    removeLastElement(doc);
    doc.PutCur();
    return DeleteOutcome::Edited;
}

} // namespace

DeleteOutcome MiddleDelete(Document &doc)
{
    doc.NewElements.clear();
    if (beforeFinalEmptyLine(doc)) {
        // Nothing goes: the caret moves to the empty last line, the document end.
        doc.CurX = doc.Elements[doc.LastIndex].PosX;
        doc.CurY = doc.Elements[doc.LastIndex].PosY;
        doc.PutCur();
        return DeleteOutcome::Nothing;
    }
    const int i = doc.caretElement();
    if (i < 0 || i >= doc.LastIndex)
        return DeleteOutcome::Nothing;
    doc.Cur.visible = true;
    const Records r{doc};
    const auto &E = doc.Elements;

    // A paragraph end whose next element opens the next message file is never
    // removed: files are joined only by the file commands.
    if (i != 0 && r.isParaEnd(i + 1) && r.has(i + 2) && !r.isParaEnd(i - 1) && r.fileNo(i) != r.fileNo(i + 2))
        return DeleteOutcome::Nothing;

    doc.SaveX = doc.CurX;
    doc.SaveY = doc.CurY;
    const int caretLine = E[i].LineNo;
    const int caretLineEnd = lineEnd(doc, caretLine);

    if (doc.CurX == 0) {
        const bool fileStart = firstOfFile(doc, E[i].FileNo) == i;
        if (fileStart && doc.LastIndex == 1) {
            doc.Begin();
            return DeleteOutcome::Emptied;
        }
        if (r.isParaEnd(i + 1) && fileStart) {
            if (r.has(i + 2) && r.fileNo(i + 2) > E[i].FileNo) {
                // The file holds only its empty line and a later file follows:
                // the whole file goes, without the question, named by its
                // number whichever label happens to be highlighted.
                const int before = doc.LastIndex;
                doc.NoDeleteConfirm = true;
                deleteMessageFileByNumber(doc, E[i].FileNo);
                doc.NoDeleteConfirm = false;
                return doc.LastIndex != before ? DeleteOutcome::Edited : DeleteOutcome::Nothing;
            }
            if (r.fileNo(i + 2) == E[i].FileNo)
                return relayoutCase(doc, i, true);  // the file's empty first line
        }
        if (i + 1 == doc.LastIndex)
            return lastElementCase(doc);
        if (!r.isParaEnd(i + 1))
            return relayoutCase(doc, i, false);
        if (r.fileNo(i + 2) != E[i].FileNo)
            return DeleteOutcome::Nothing;  // an empty line that ends its file
        return relayoutCase(doc, i, true);   // an empty line inside its file
    }

    if (doc.CurX != caretLineEnd) {
        if (i + 2 > doc.LastIndex)
            return lastElementCase(doc);
        return relayoutCase(doc, i, false);
    }
    if (!r.isParaEnd(i + 1)) {
        // The end of a line that wraps on: the caret only moves to the next
        // line's start, the scroll position stays.
        doc.CurX = 0;
        doc.CurY += LineHeight;
        doc.PutCur();
        return DeleteOutcome::Nothing;
    }
    if (!r.has(i + 2))
        return DeleteOutcome::Nothing;
    return relayoutCase(doc, i, true);  // the paragraph end goes: paragraphs merge
}

void connectDeletion(Editor &editor)
{
    editor.MiddleDelete = [&editor] {
        switch (MiddleDelete(editor.doc)) {
        case DeleteOutcome::Edited: editor.doc.markUnsavedTakingEnter(); break;
        // The empty document is not what was saved or opened either.
        case DeleteOutcome::Emptied: editor.doc.markUnsaved(); break;
        case DeleteOutcome::Nothing: break;
        }
    };
    editor.MiddleBack = [&editor] { MiddleBack(editor.doc); };
}

} // namespace tavolin

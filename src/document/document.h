// The program-wide editing state: element records, message text, caret,
// counters, flags, file labels, scroll state and the canvas picture.
#pragma once

#include "document/element_info.h"
#include "document/file_labels.h"
#include "document/geometry.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector>

#include <memory>

namespace tavolin {

// Vertical scroll model of the canvas: the bar's value and maximum and the
// canvas top inside its container (the label strip always follows it).
struct ScrollState {
    int value = 0;
    int maximum = 0;
    int canvasTop = CanvasRestTop;
    int smallChange = 1;
    int largeChange = 1;
};

// The caret mark: an overlay on the canvas, never drawn into it.
struct CaretMark {
    int left = 0;
    int top = 0;
    int width = 2;
    int height = 30;
    bool visible = false;
};

// What the UI mirrors of the Save controls (toolbar button 5, File menu items).
struct SaveControls {
    bool saveButton = false;
    bool fileSave = false;
    bool fileSaveAs = false;
};

class Document {
public:
    Document();

    // --- records ---
    QVector<ElementInfo> Elements;     // indexes 0..LastIndex
    QVector<ElementInfo> NewElements;  // scratch for re-layout
    QByteArray MsgText;                // one Windows-1251 byte per element

    // --- caret and counters ---
    int CurX = 0, CurY = 0;
    int SaveX = 0, SaveY = 0;
    int LineCount = 1;
    int LastIndex = 0;
    int ParaCount = 1;
    int FileCount = 1;

    // --- flags ---
    bool Saved = true;
    bool SwallowEnter = true;
    bool FileLoaded = false;
    bool NoDeleteConfirm = false;
    bool ComboEventsOn = false;

    // --- selections of the font and colour lists (the combo boxes mirror them) ---
    int fontIndex = 2;
    int colorIndex = 1;

    // --- formats of the next time and date field, working graphic set ---
    int TimeFormat = 14;
    int DateFormat = 15;
    QString GraphicSetPath;

    // --- what the widgets show ---
    FileLabels lblFile;
    ScrollState scroll;
    CaretMark Cur;
    SaveControls saveControls;
    QImage picPrint;   // the canvas, Format_RGB32, black background

    // Fills the slot at the array's upper bound from the current state. The
    // caller has grown Elements, raised LastIndex and set the caret first.
    void RecordElement(int code, int param);
    // Resets the document to the empty one.
    void Begin();
    // Three marks, each doing what the one below it does and more. Every
    // command that changes the records ends in one of them.
    // Something was typed or inserted: shows label 0, then
    // markUnsavedTakingEnter().
    void MarkEdited();
    // An edit by a key (Enter, Backspace, Delete): the next Enter is taken,
    // then markUnsaved(); label 0 stays as it is.
    void markUnsavedTakingEnter();
    // The document needs saving, so Exit, New and Open ask before the change
    // is lost. Also a change that empties the document ends here, since it
    // keeps the empty document's flags: its first Enter is still swallowed.
    void markUnsaved();
    // Moves the caret mark to (CurX, CurY).
    void PutCur();
    // Brings scroll bar and canvas position into line with LineCount.
    void ResetVscroll();
    // Assigning the scroll bar's value: like the bar's Change event, a changed
    // value runs ResetVscroll.
    void setScrollValue(int value);

    // Grows Elements by one slot and raises LastIndex (the first step of every
    // append at the document end).
    void appendSlot();
    // Lowest index whose PosX/PosY equal the caret (-1 if none).
    int caretElement() const;
    // The caret stands at the last element.
    bool atDocumentEnd() const;
    bool isEmpty() const { return LastIndex <= 0; }
    // Canvas height; growing keeps the content, new rows are black. The
    // canvas lives in storage with spare rows below its height that grows in
    // large steps, so growing by a line does not copy the whole picture;
    // picPrint always has exactly the logical height.
    int canvasHeight() const { return picPrint.height(); }
    void setCanvasHeight(int height);
    // Rows the canvas storage holds (at least the height).
    int canvasCapacity() const;
    // One line taller, with the view scrolled to the document's last lines:
    // what appending a line at the end does once the view is full.
    void growByLineShowingEnd();

    // Label helpers shared by the editing operations.
    void highlightOnly(int labelIndex);  // among the labels of existing files

    struct CanvasStore;  // storage of the canvas rows (document.cpp)

private:
    std::shared_ptr<CanvasStore> canvasStore_;  // the rows picPrint shows, and spare ones
    // New storage with the content copied: when picPrint is shared.
    void setCanvasHeightCopying(int height);
};

} // namespace tavolin

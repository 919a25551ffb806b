// The File commands on a document: New, Open, Save, Save As, Clear, the File
// menu opening and the repaint of an opened document (picPrintSave).
#pragma once

#include "document/document.h"
#include "platform/file_chooser.h"
#include "platform/prompter.h"

#include <QImage>
#include <QString>

#include <functional>

namespace tavolin {

// The standard open-file-name flags the three document dialogs are defined
// with. Their meaning is carried out here: the open dialog needs an existing
// file, the save dialogs ask before replacing one (after ".MSG" was added).
inline constexpr unsigned OpenDialogFlags = 0x101000;   // file must exist, links not followed
inline constexpr unsigned SaveDialogFlags = 0x108806;   // overwrite prompt, path must exist, no read-only
inline constexpr unsigned SaveAsDialogFlags = 0x8806;   // the same, links followed

// The file-system steps of a save that replace or keep a file, apart so a
// test can make any of them fail.
struct SaveSteps {
    // Gives the existing file a second name (a hard link, else a copy).
    static bool linkOrCopy(const QString &existing, const QString &backup);
    // Puts `from` in the place of `to` in one step.
    static bool renameOver(const QString &from, const QString &to);

    std::function<bool(const QString &existing, const QString &backup)> keep = linkOrCopy;
    std::function<bool(const QString &from, const QString &to)> replace = renameOver;
};

class DocumentFiles {
public:
    DocumentFiles(Document &doc, Prompter &prompter, FileChooser &chooser);

    // The path the last document dialog returned or Save last wrote to; the
    // send commands read it after Open.
    QString FileName;
    // Where the document was opened from or last saved to; empty while it is
    // untitled. Save writes here without asking.
    QString CurrentFile;

    void New();
    // Asks to save unsaved changes, then reads the chosen pair into a new
    // document and replaces the current one only when both files were read.
    void Open();
    // True when the document was written (callers such as the exit path go
    // on only then).
    bool Save();
    bool SaveAs();
    void Clear();
    // The File menu opens: Save As is offered whenever the document shows content.
    void fileMenuOpening();
    // The exit path's question: true when the program may quit (the document
    // is saved, the answer was No, or the save succeeded).
    bool offerSaveBeforeExit();

    // The name the document dialogs offer next: the one they last returned.
    // The graphic-list dialogs keep their own.
    QString lastDialogName() const { return lastDialogName_; }

    // Rebuilds an opened document's text, counters, labels and caret from its
    // records and shows every element's cell from the picture file's bytes
    // (checked with canvasPictureSize); the rest of the canvas is black.
    static void picPrintSave(Document &doc, const QByteArray &pictureBytes);

    // The picture beside a record file: its suffix replaced by ".DAT".
    static QString picturePathFor(const QString &messagePath);
    // The existing picture of a record file, also when its suffix has another
    // case ("x.dat" beside "x.MSG"); empty when there is none.
    static QString findPicture(const QString &messagePath);
    // Writes both files, each atomically. Whatever fails, the previous pair
    // stays: the old picture keeps a second name until the records are in
    // place and is renamed back when they cannot be; when it cannot be kept,
    // nothing is replaced.
    static bool writeDocument(const Document &doc, const QString &messagePath, QString *error);
    static bool writeDocument(const Document &doc, const QString &messagePath, QString *error,
                              const SaveSteps &steps);

    // The steps Save and Save As use (tests make them fail).
    SaveSteps saveSteps;
    // Reads and validates a pair into `into`, which must be freshly reset.
    static bool readDocument(const QString &messagePath, Document &into, QString *error);

    static const QString &filter();

private:
    bool save(bool askName);
    QString askSaveName();
    void resetToNew();
    // The save question; true on Yes.
    bool askToSave();

    Document &doc_;
    Prompter &prompter_;
    FileChooser &chooser_;
    QString lastDialogName_;
};

} // namespace tavolin

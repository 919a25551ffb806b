// The main window's decisions without its widgets: start-up filling, single
// instance, exit path, the attribute lists, menu and toolbar dispatch, the
// working graphic set and the send commands' opening steps.
#pragma once

#include "app/main_hooks.h"
#include "app/menu_table.h"
#include "document/caret_blink.h"
#include "document/document_commands.h"
#include "document/document.h"
#include "link/send_request.h"

#include <QObject>
#include <QStringList>
#include <functional>

namespace tavolin {

class DocumentCommands;
class FileChooser;
class Prompter;

// Captions and titles of the main window.
inline const QString MainCaption = QStringLiteral("DI duv AD-evizara  «Ruzaror avuzad»");  // two blanks
inline const QString ProgramTitle = QStringLiteral("DI duv AD-evizara «Ruzaror avuzad»");
inline const QString SendTitle = QStringLiteral("DI duv AD-evizara ");  // one trailing blank
inline const QString HintTitle = QStringLiteral("Подсказка");
inline const QString AlreadyRunningText = QStringLiteral(" Программа в процессе выполнения . . .!");
inline const QString WindowEmptyText = QStringLiteral("Окно пусто. Вы хотите переслать набор символов из файла?");
inline const QString SetChangedText = QStringLiteral("Набор символов было изменен, сохранить?");
inline const QString ListFileFilter = QStringLiteral("List file(*.Lst)");
// The multi-line notices of the working graphic set (lines joined by CR LF).
QString changeGraphicSetText();
QString chooseGraphicSetText();

// The mode, speed and pause lists and the colour list: entries and selection.
// The font list's entries are fixed; its selection, like the colour list's,
// is Document::fontIndex / colorIndex.
struct AttributeLists {
    QStringList lstMethod;
    QStringList lstSpeed;
    QStringList lstDelay;
    QStringList cmbColor;
    int methodIndex = -1;
    int speedIndex = -1;
    int delayIndex = -1;
    // Texts of the hidden status bar and label (nothing shows them).
    QString statusPanel2;
    QString statusPanel3;
    QString label1Caption;
};

class MainController : public QObject {
    Q_OBJECT
public:
    // previousInstance: whether another copy of the program runs (asked once
    // per run); isForeground: whether the main window is the foreground window.
    MainController(Prompter &prompter, FileChooser &chooser, std::function<bool()> previousInstance,
                   std::function<bool()> isForeground, QObject *parent = nullptr);

    Document doc;
    AttributeLists lists;
    MainHooks hooks;
    CaretBlink &blink() { return blink_; }
    // The send-request flags and the values they carry, and the way a window
    // opens the send window for one (set by the feature wiring; until then
    // nothing can be sent).
    SendRequests sendRequests;
    SendWindowOpener *sendWindowOpener = nullptr;

    bool SecondInstance = false;
    bool SingleColor = false;
    bool GraphicSetChosen = false;
    // "Окно" in the Send menu, set each time that menu opens.
    bool windowItemOn = true;

    // The document file commands; until they are connected the File items stay disabled.
    void setDocumentCommands(DocumentCommands *commands) { files_ = commands; }
    DocumentCommands *documentCommands() const { return files_; }
    // The window's questions and file dialogs, for the features connected to it.
    Prompter &prompter() { return prompter_; }
    FileChooser &chooser() { return chooser_; }

    // --- start-up and shutdown ---
    // The start-up filling. Only its first run asks whether another copy is
    // running; a second copy shows its message and false is returned (the
    // caller ends the program). Re-runs (options dialog, emptied document)
    // refill the lists and reset the document.
    bool Form_Load();
    // The exit path: true when the program may end now. An unsaved document
    // is offered for saving; a cancelled or failed save keeps the program open.
    bool exitPath();
    // OK of the options dialog.
    void optionsAccepted(bool singleColor);

    // --- lists ---
    // A user pick in the mode, speed or pause list.
    void attributePicked(AttributeList list, int index);
    // A user pick in the font or colour list: only recorded for the next element.
    void fontPicked(int index);
    void colorPicked(int index);

    // --- menus and toolbar ---
    bool isEnabled(MenuCommand command) const;
    void run(MenuCommand command);
    bool isToolbarEnabled(int index) const;
    void toolbarClick(int index);
    void fileMenuOpening();
    void sendMenuOpening();

    // Handlers that several items share.
    void mnuPopInsertSet();   // choose the working graphic set
    void mnuPopInsertUser();  // insert a user graphic
    void mnuMSSendText();     // send the window contents
    void mnuMSSendDisk();     // send a saved document

signals:
    // The state the widgets show may have changed.
    void changed();
    // The exit path ended with "quit".
    void quitRequested();
    void optionsRequested();
    void aboutRequested();
    // A handler gives the keyboard focus to the canvas.
    void canvasFocusRequested();

private:
    void runHook(const std::function<void()> &hook);
    QString chooseListFile();

    Prompter &prompter_;
    FileChooser &chooser_;
    std::function<bool()> previousInstance_;
    bool instanceChecked_ = false;
    DocumentCommands *files_ = nullptr;
    CaretBlink blink_;
};

} // namespace tavolin

// Feature wiring of the main window.
#include "app/feature_wiring.h"

#include "app/main_window.h"
#include "document/document_commands.h"
#include "document/document_files.h"

namespace tavolin {

namespace {

// The File commands behind the interface the menus, toolbar and exit path use.
class FileCommands : public DocumentCommands {
public:
    FileCommands(Document &doc, Prompter &prompter, FileChooser &chooser) : files(doc, prompter, chooser) {}
    void newDocument() override { files.New(); }
    void open() override { files.Open(); }
    bool save() override { return files.Save(); }
    bool saveAs() override { return files.SaveAs(); }
    void clear() override { files.Clear(); }
    QString fileName() const override { return files.FileName; }

    DocumentFiles files;
};

} // namespace

void connectFeatures(MainWindow &window)
{
    MainController &ctl = window.controller();
    MainHooks &hooks = ctl.hooks;
    (void)hooks;

    // Document files: File menu, toolbar 1/3/5, the exit path, send from file.
    ctl.setDocumentCommands(
        &window.keep(std::make_shared<FileCommands>(ctl.doc, ctl.prompter(), ctl.chooser())));

    // Connected here as each feature arrives:
    //  - key dispatcher and typing: hooks.key, hooks.keyDown  canvas keys, "Добавить"
    //  - mouse caret placement: hooks.mouseDown
    //  - message-file list: hooks.fileLabelMouseDown, deleteMessageFile, combineMessageFile
    //  - insertion engine: hooks.insertAttribute, insertTime, insertDate
    //  - pickers: hooks.showBeepPicker .. showUserBitMapPicker
    //  - lattice editor: hooks.showLatticeEditor              "Графическая решетка", toolbar 7
    //  - sign link: hooks.showSendWindow, sendSetTime, sendHourlyChime, sendTest,
    //    showWorkTime, showAlarm, showSchedule, showSpecial   Send menu, toolbar 9
    // Dialogs opened over the main window hide the caret with
    // ctl.blink().setInterval(HideInterval) and, where they should, resume
    // it with setInterval(BlinkInterval) when they close.
    window.refresh();
}

} // namespace tavolin

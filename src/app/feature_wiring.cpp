// Feature wiring of the main window.
#include "app/feature_wiring.h"

#include "app/main_window.h"
#include "document/document_commands.h"
#include "document/document_files.h"
#include "editing/caret_motion.h"
#include "editing/insert_feature.h"
#include "editing/message_files.h"
#include "editing/ui/editing_feature.h"
#include "editing/ui/file_popup_menu.h"
#include "graphics/ui/graphic_list_window.h"
#include "graphics/ui/lattice_window.h"
#include "link/ui/send_window_opener.h"
#include "pickers/ui/extend_char_dialog.h"
#include "pickers/ui/picker_host.h"
#include "pickers/ui/user_bitmap_dialog.h"
#include "platform/system_services.h"
#include "settings/ui/settings_feature.h"

#include <QCursor>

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

    // Document files: File menu, toolbar 1/3/5, the exit path, send from file.
    ctl.setDocumentCommands(
        &window.keep(std::make_shared<FileCommands>(ctl.doc, ctl.prompter(), ctl.chooser())));

    // Keys on the canvas and "Добавить": the dispatcher, typing, Enter and
    // Backspace at the end. An emptied document re-runs the start-up filling.
    EditingFeature &editing = window.keep(std::make_shared<EditingFeature>(ctl.doc, ctl.prompter()));
    editing.editor.FormLoad = [&ctl] { ctl.Form_Load(); };
    editing.editor.focusCanvas = [&ctl] { emit ctl.canvasFocusRequested(); };
    hooks.key = [&editing](const QKeyEvent &event) { editing.key(event); };
    hooks.keyDown = [&editing](int keyCode, int shift) { editing.keyDown(keyCode, shift); };

    // Arrow keys, and the mouse caret placement (the canvas has taken the
    // focus before it calls).
    connectCaretMotion(editing.editor);
    hooks.mouseDown = [&doc = ctl.doc](int button, int, int x, int y) { placeCaretByMouse(doc, button, x, y); };

    // The mode, speed and pause lists and the date and time fields insert at
    // the caret (typed characters inside the text go through the dispatcher).
    InsertFeature &inserts = window.keep(std::make_shared<InsertFeature>(editing.editor));
    hooks.insertAttribute = [&inserts](AttributeList list, int index) {
        const TagList tag = list == AttributeList::Method ? TagList::Method
                          : list == AttributeList::Speed  ? TagList::Speed
                                                          : TagList::Delay;
        inserts.commands.insertTag(tag, index);
    };
    hooks.insertTime = [&inserts] { inserts.commands.insertTimeField(); };
    hooks.insertDate = [&inserts] { inserts.commands.insertDateField(); };

    // Message-file list: label presses (the right button opens the label's
    // popup menu), "Удалить" and "Узел".
    Document &doc = ctl.doc;
    Prompter &prompter = ctl.prompter();
    auto *filePop = new FilePopupMenu(doc, prompter, &window);
    QObject::connect(filePop, &FilePopupMenu::commandRan, &window, [&window] { window.refresh(); });
    hooks.fileLabelMouseDown = [&doc, filePop](int label, int button) {
        if (fileLabelMouseDown(doc, label, button))
            filePop->exec(QCursor::pos());
    };
    hooks.deleteMessageFile = [&doc, &prompter] { deleteMessageFile(doc, prompter); };
    hooks.combineMessageFile = [&doc, &prompter] { combineMessageFile(doc, prompter); };

    // User graphics: "Графическая решетка" and toolbar 7 open the lattice
    // editor; its "Создать список отправки" opens the graphic list window,
    // whose dialogs remember their own list file name for the whole run.
    QString &listName = window.keep(std::make_shared<QString>());
    hooks.showLatticeEditor = [&window, &ctl, &listName] {
        showLatticeEditor(&window, ctl.prompter(), ctl.blink(), [&ctl, &listName](QWidget *owner) {
            showGraphicListWindow(owner, listName, ctl.sendWindowOpener);
        });
    };

    // The send window: toolbar 9, "Окно" and "Файл" upload the document;
    // every send request goes through ctl.sendWindowOpener.
    auto &pauser = window.keep(std::make_shared<EventLoopPauser>());
    auto &clock = window.keep(std::make_shared<SystemClock>());
    SendWindowHost &sendWindow = window.keep(std::make_shared<SendWindowHost>(
        ctl.sendRequests, ctl.doc, prompter, pauser, clock, &ctl.blink(), &window));
    sendWindow.afterClose = [&window] { window.refresh(); };
    ctl.sendWindowOpener = &sendWindow;
    hooks.showSendWindow = [&sendWindow] { sendWindow.openSendWindow(SendRequest::Message); };

    // Send menu requests and the settings dialogs (they send through
    // ctl.sendWindowOpener).
    connectSettingsFeature(ctl, window);

    // Element pickers: animations, beeps, built-in graphics and symbols, each
    // modal over the main window, which shows every insertion at once.
    PickerHost &pickers = window.keep(std::make_shared<PickerHost>(editing.editor, &window));
    pickers.inserted = [&window] { window.refresh(); };
    hooks.showCartoonPicker = [&pickers] { pickers.show(PickerId::Cartoon); };
    hooks.showBeepPicker = [&pickers] { pickers.show(PickerId::Beep); };
    hooks.showBitMapPicker = [&pickers] { pickers.show(PickerId::BitMap); };
    hooks.showSymbolPicker = [&pickers] { pickers.show(PickerId::Symbol); };

    // "Расширенные символы": the letter picker; each click shows at once on
    // the canvas behind it, and a font it switched shows when it opens.
    hooks.showExtendCharPicker = [&window, &editing] {
        ExtendCharDialog dialog(editing.editor, &window);
        dialog.changed = [&window] { window.refresh(); };
        window.refresh();
        dialog.exec();
        window.refresh();
    };

    // "Вставить" of the user graphics menu, once a working set was chosen:
    // the graphics of that set, read afresh at every opening.
    hooks.showUserBitMapPicker = [&window, &editing, &prompter] {
        showUserBitMapPicker(editing.editor, prompter, &window, [&window] { window.refresh(); });
    };

    // Dialogs opened over the main window hide the caret with
    // ctl.blink().setInterval(HideInterval) and, where they should, resume
    // it with setInterval(BlinkInterval) when they close.
    window.refresh();
}

} // namespace tavolin

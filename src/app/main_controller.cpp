// Start-up filling, exit path, list picks, menu and toolbar dispatch.
#include "app/main_controller.h"

#include "document/document_commands.h"
#include "document/list_texts.h"
#include "platform/file_chooser.h"
#include "platform/prompter.h"

namespace tavolin {

// Question shown before a new working graphic set is chosen; only a Yes answer opens the list-file
// dialog.
QString changeGraphicSetText()
{
    const QStringList lines = {
        QStringLiteral("      При смене графического набора символов сохраните нужный набор символов."),
        QStringLiteral("      Процедура создания рабочего набора символов следующая: "),
        QStringLiteral("1):  Выберите в меню DI duv AD-evizara «Ruzaror avuzad» позицию «Графическая решетка»"),
        QStringLiteral("2):  В появившемся окне выберите меню «Файл», затем «Создать список рассылки»"),
        QStringLiteral("3):  Появится сообщение: «Нажатием левой кнопки мыши выберите объект из списка,"),
        QStringLiteral("      затем дважды кликните левую кнопку для добавления объекта в «Текущий список  "),
        QStringLiteral("      графических  объектов». Нажмите кнопку «Отправить» для сохранения «Текущего "),
        QStringLiteral("       списка графических объектов  Продолжить?"),
    };
    // Lines are joined with CR LF and have no line end after the last one.
    return lines.join(QStringLiteral("\r\n"));
}

// Notice shown when user graphics are inserted before any working set was chosen.
QString chooseGraphicSetText()
{
    const QStringList lines = {
        QStringLiteral("      Возможно создание более восьми графических объектов, но в памяти может храниться"),
        QStringLiteral(" не более восьми графических объектов. Выберите набор графических объектов для "),
        QStringLiteral("использования в качестве рабочего набора символов"),
        QStringLiteral("Процедура создания рабочего набора символов следующая: "),
        QStringLiteral("1):  Выберите в меню DI duv AD-evizara «Ruzaror avuzad» позицию «Редактировать», затем "),
        QStringLiteral("      «Графическая решетка"),
        QStringLiteral("2):  В появившемся окне выберите меню «Файл», затем «Создать список рассылки"),
        QStringLiteral("3):  Появится сообщение: «Нажатием левой кнопки мыши выберите объект из списка, затем дважды "),
        QStringLiteral("      кликните левую кнопку для добавления объекта в «Текущий список графических объектов»."),
        QStringLiteral("       Нажмите кнопку «Сохранить» для сохранения «Текущего списка графических объектов»"),
        QStringLiteral("        на винчестере. Данный файл можно затем  выбрать для демонстрации на дисплее."),
    };
    return lines.join(QStringLiteral("\r\n"));
}

// blink_ is built from doc and the foreground test, so the caret blink works on this controller's
// document.
MainController::MainController(Prompter &prompter, FileChooser &chooser, std::function<bool()> previousInstance,
                               std::function<bool()> isForeground, QObject *parent)
    : QObject(parent),
      prompter_(prompter),
      chooser_(chooser),
      previousInstance_(std::move(previousInstance)),
      blink_(doc, std::move(isForeground))
{
}

// --- start-up and shutdown ---

bool MainController::Form_Load()
{
    // Cleared on every call, because Form_Load runs again after options are accepted and when the
    // document is emptied.
    SecondInstance = false;
    // The instance check runs only on the first call; later calls only refill the lists and
    // restart the document.
    if (!instanceChecked_) {
        instanceChecked_ = true;
        if (previousInstance_ && previousInstance_()) {
            prompter_.notify(AlreadyRunningText, ProgramTitle, Prompter::Icon::Information);
            SecondInstance = true;
            // The lists stay unfilled, and exitPath then lets the program end without asking.
            return false;
        }
    }

    // The lists' handlers insert nothing while ComboEventsOn is clear, so
    // selecting from code here never adds an element.
    lists.lstMethod = methodListTexts();
    doc.ComboEventsOn = false;
    lists.methodIndex = 0;

    doc.TimeFormat = CodeTime12;
    doc.DateFormat = CodeDateSlash;

    lists.lstSpeed = speedListTexts();
    // The speed and delay lists start on fixed entries rather than on their first ones.
    lists.speedIndex = 4;
    lists.lstDelay = delayListTexts();
    lists.delayIndex = 3;

    lists.statusPanel2 = QStringLiteral("[7x50]");
    // The colour list and both captions depend on the single- or double-colour mode.
    lists.cmbColor = colorListTexts(SingleColor);
    if (SingleColor) {
        lists.statusPanel3 = QStringLiteral("[SINGLE COLOR]");
        lists.label1Caption = QStringLiteral("7Z80 Single Color Software");
    } else {
        lists.statusPanel3 = QStringLiteral("[DOUBLE COLOR]");
        lists.label1Caption = QStringLiteral("7Z80 Double Color Software");
    }

    // Picks made after this point insert at the caret again.
    doc.Begin();
    doc.ComboEventsOn = true;
    emit changed();
    return true;
}

bool MainController::exitPath()
{
    // A second copy edited nothing, so it ends without the save question.
    if (SecondInstance)
        return true;
    // A No answer ends the program without saving.
    if (!doc.Saved) {
        const auto answer = prompter_.ask(SaveQuestionText, HintTitle, Prompter::Buttons::YesNo);
        // Only a save that happened lets the program end after Yes: a
        // cancelled dialog or a failed write would lose the edits.
        if (answer == Prompter::Answer::Yes) {
            // With no document commands connected, Yes counts as a failed save and the exit is
            // refused.
            const bool saved = files_ && files_->save();
            emit changed();
            if (!saved)
                return false;
        }
    }
    return true;
}

// Form_Load resets the lists and calls doc.Begin, so a new colour mode starts a fresh document.
void MainController::optionsAccepted(bool singleColor)
{
    SingleColor = singleColor;
    Form_Load();
}

// --- lists ---

void MainController::attributePicked(AttributeList list, int index)
{
    // The index is stored even when nothing is inserted, so the list shows the pick.
    switch (list) {
    case AttributeList::Method: lists.methodIndex = index; break;
    case AttributeList::Speed: lists.speedIndex = index; break;
    case AttributeList::Delay: lists.delayIndex = index; break;
    }
    // Nothing is inserted while ComboEventsOn is clear or when no insert hook is connected.
    if (doc.ComboEventsOn && hooks.insertAttribute)
        hooks.insertAttribute(list, index);
    doc.PutCur();
    // Set again after each pick, so only a pick made while it was clear inserts nothing.
    doc.ComboEventsOn = true;
    emit canvasFocusRequested();
    emit changed();
}

void MainController::fontPicked(int index)
{
    // Only stored; unlike the attribute lists, no changed signal is emitted.
    doc.fontIndex = index;
    emit canvasFocusRequested();
}

void MainController::colorPicked(int index)
{
    doc.colorIndex = index;
    emit canvasFocusRequested();
}

// --- menus and toolbar ---

bool MainController::isEnabled(MenuCommand command) const
{
    using C = MenuCommand;
    // A command is enabled only when what run() would call for it exists.
    switch (command) {
    case C::None: return false;
    case C::mnuFileNew: case C::mnuFileOpen: case C::mnuFileClose: return files_ != nullptr;
    case C::mnuFileSave: return files_ && doc.saveControls.fileSave;
    case C::mnuFileSaveAs: return files_ && doc.saveControls.fileSaveAs;
    case C::mnuFileOptions: case C::mnuFileExit: case C::mnuAboutProgram: return true;
    case C::insert: case C::change: return true;
    // Enabled with the key hook, because run() sends it through that hook as an Enter key.
    case C::mnuAdd: return bool(hooks.keyDown);
    case C::mnuDelete: return bool(hooks.deleteMessageFile);
    case C::mnuJoint: return bool(hooks.combineMessageFile);
    case C::mnuTime1: case C::mnuTime2: case C::mnuTime3: return bool(hooks.insertTime);
    case C::mnu_date1: case C::mnu_date2: case C::mnu_date3: return bool(hooks.insertDate);
    case C::mnuBeep: return bool(hooks.showBeepPicker);
    case C::mnuSymbols: return bool(hooks.showSymbolPicker);
    case C::mnuBuiltGraphic: return bool(hooks.showBitMapPicker);
    case C::mnuExtCha: return bool(hooks.showExtendCharPicker);
    case C::mnuAnimation: return bool(hooks.showCartoonPicker);
    case C::mnuFileExect: case C::mnuMSExecuteLattice: return bool(hooks.showLatticeEditor);
    // The Window item also needs windowItemOn, which sendMenuOpening sets.
    case C::mnuWindow: return hooks.showSendWindow && windowItemOn;
    case C::mnuMSSendText: return bool(hooks.showSendWindow);
    case C::mnuSendFile: case C::mnuMSSendDisk: return hooks.showSendWindow && files_;
    case C::mnuSTD: return bool(hooks.sendSetTime);
    case C::mnuWT: return bool(hooks.showWorkTime);
    case C::mnuAlarm: return bool(hooks.showAlarm);
    case C::mnuSchedule: return bool(hooks.showSchedule);
    case C::HAlarmOn: case C::HAarmOff: return bool(hooks.sendHourlyChime);
    case C::mnuMSTest: return bool(hooks.sendTest);
    case C::mnuMSSpecialFunction: return bool(hooks.showSpecial);
    }
    // Reached only for a value outside the enumeration.
    return false;
}

void MainController::runHook(const std::function<void()> &hook)
{
    // An empty hook does nothing.
    if (hook)
        hook();
}

void MainController::run(MenuCommand command)
{
    using C = MenuCommand;
    // Every command except an accepted exit ends with a changed signal.
    switch (command) {
    case C::None: break;
    case C::mnuFileNew: if (files_) files_->newDocument(); break;
    case C::mnuFileOpen: if (files_) files_->open(); break;
    case C::mnuFileSave: if (files_) files_->save(); break;
    case C::mnuFileSaveAs: if (files_) files_->saveAs(); break;
    case C::mnuFileClose: if (files_) files_->clear(); break;
    case C::mnuFileOptions: emit optionsRequested(); break;
    case C::mnuFileExit:
        // The return skips the changed signal, because the program is quitting.
        if (exitPath()) {
            emit quitRequested();
            return;
        }
        break;
    // Sent as key code 13 with shift state 2, the Ctrl bit of shiftStateFor.
    case C::mnuAdd: if (hooks.keyDown) hooks.keyDown(13, 2); break;
    case C::mnuDelete: runHook(hooks.deleteMessageFile); break;
    case C::mnuJoint: runHook(hooks.combineMessageFile); break;
    case C::mnuTime1: case C::mnuTime2: case C::mnuTime3:
        if (!hooks.insertTime)
            break;
        // The format is set before the insert, so the field uses it: Time1 gives CodeTime12, Time2
        // CodeTimeAmPm, Time3 CodeTime24.
        doc.TimeFormat = command == C::mnuTime1 ? CodeTime12 : command == C::mnuTime2 ? CodeTimeAmPm : CodeTime24;
        hooks.insertTime();
        break;
    case C::mnu_date1: case C::mnu_date2: case C::mnu_date3:
        if (!hooks.insertDate)
            break;
        // Date1 gives CodeDateSlash, date2 CodeDateYMD, date3 CodeDateDash.
        doc.DateFormat = command == C::mnu_date1 ? CodeDateSlash : command == C::mnu_date2 ? CodeDateYMD : CodeDateDash;
        hooks.insertDate();
        break;
    case C::mnuBeep: runHook(hooks.showBeepPicker); break;
    case C::mnuSymbols: runHook(hooks.showSymbolPicker); break;
    case C::mnuBuiltGraphic: runHook(hooks.showBitMapPicker); break;
    case C::mnuExtCha: runHook(hooks.showExtendCharPicker); break;
    case C::mnuAnimation: runHook(hooks.showCartoonPicker); break;
    case C::insert: mnuPopInsertUser(); break;
    case C::change: mnuPopInsertSet(); break;
    case C::mnuFileExect: case C::mnuMSExecuteLattice: runHook(hooks.showLatticeEditor); break;
    // Both go through mnuMSSendText, so the Window item also asks about an empty document.
    case C::mnuWindow: case C::mnuMSSendText: mnuMSSendText(); break;
    case C::mnuSendFile: case C::mnuMSSendDisk: mnuMSSendDisk(); break;
    case C::mnuSTD: runHook(hooks.sendSetTime); break;
    case C::mnuWT: runHook(hooks.showWorkTime); break;
    case C::mnuAlarm: runHook(hooks.showAlarm); break;
    case C::mnuSchedule: runHook(hooks.showSchedule); break;
    case C::HAlarmOn: if (hooks.sendHourlyChime) hooks.sendHourlyChime(true); break;
    case C::HAarmOff: if (hooks.sendHourlyChime) hooks.sendHourlyChime(false); break;
    case C::mnuMSTest: runHook(hooks.sendTest); break;
    case C::mnuMSSpecialFunction: runHook(hooks.showSpecial); break;
    case C::mnuAboutProgram: emit aboutRequested(); break;
    }
    emit changed();
}

bool MainController::isToolbarEnabled(int index) const
{
    // The first entry with this index and a real command decides; entries with None are skipped.
    for (const ToolbarButton &b : toolbarTable()) {
        if (b.index != index || b.command == MenuCommand::None)
            continue;
        // The Save button follows the document's Save controls, not the menu item.
        if (b.command == MenuCommand::mnuFileSave)
            return files_ && doc.saveControls.saveButton;
        if (b.command == MenuCommand::mnuMSSendText)
            return bool(hooks.showSendWindow);
        return isEnabled(b.command);
    }
    // An index that has no table entry gives a disabled button.
    return false;
}

void MainController::toolbarClick(int index)
{
    // Every entry with this index and a real command runs, and each run emits changed.
    for (const ToolbarButton &b : toolbarTable())
        if (b.index == index && b.command != MenuCommand::None)
            run(b.command);
}

void MainController::fileMenuOpening()
{
    // Save As follows the first label's visibility at the moment the File menu opens.
    doc.saveControls.fileSaveAs = doc.lblFile[0].visible;
    emit changed();
}

void MainController::sendMenuOpening()
{
    // The Window item is likewise decided when the send menu opens.
    windowItemOn = doc.lblFile[0].visible;
    emit changed();
}

// --- working graphic set ---

QString MainController::chooseListFile()
{
    // The graphic-list dialog keeps no name of its own and never shares one
    // with the document dialogs: it always opens with an empty name.
    FileRequest request;
    // Only the filter is set, so the dialog starts with no file name.
    request.filter = ListFileFilter;
    return chooser_.openFile(request);
}

void MainController::mnuPopInsertSet()
{
    // Any answer but Yes, or a cancelled dialog, keeps the previous set.
    if (prompter_.ask(changeGraphicSetText(), HintTitle, Prompter::Buttons::YesNo) != Prompter::Answer::Yes)
        return;
    const QString path = chooseListFile();
    if (path.isEmpty())
        return;
    doc.GraphicSetPath = path;
    GraphicSetChosen = true;
}

void MainController::mnuPopInsertUser()
{
    // The first use asks for a set; once one is chosen, later uses open the picker at once.
    if (!GraphicSetChosen) {
        prompter_.notify(chooseGraphicSetText(), HintTitle);
        const QString path = chooseListFile();
        if (path.isEmpty())
            return;
        doc.GraphicSetPath = path;
        GraphicSetChosen = true;
    }
    // After a cancelled dialog the picker does not open, because the return comes first.
    runHook(hooks.showUserBitMapPicker);
}

// --- send commands ---

void MainController::mnuMSSendText()
{
    // A LastIndex of zero or less counts as an empty document, and the user is offered a file to
    // open and send instead.
    if (doc.LastIndex <= 0) {
        if (prompter_.ask(WindowEmptyText, SendTitle, Prompter::Buttons::YesNo) != Prompter::Answer::Yes)
            return;
        if (!files_)
            return;
        files_->open();
        emit changed();
        // Sends only a file that this Open actually read.
        if (files_->fileName().isEmpty() || !doc.FileLoaded)
            return;
    }
    runHook(hooks.showSendWindow);
}

void MainController::mnuMSSendDisk()
{
    if (!files_)
        return;
    // A saved document leaves nothing to lose, so the user picks a file to send at once.
    if (doc.Saved) {
        files_->open();
        emit changed();
        // Only a document that was read now is sent, never one whose path
        // merely lingers in FileName from an earlier dialog.
        if (!files_->fileName().isEmpty() && doc.FileLoaded)
            runHook(hooks.showSendWindow);
        return;
    }
    // Cancel stops here; No goes on without saving, and Yes first saves.
    const auto answer = prompter_.ask(SetChangedText, HintTitle, Prompter::Buttons::YesNoCancel);
    if (answer == Prompter::Answer::Cancel)
        return;
    if (answer == Prompter::Answer::Yes && !files_->save()) {
        emit changed();
        return;  // a save that did not happen goes no further
    }
    // Saved is set so that Open asks nothing; when Open then loads nothing the
    // edits are still unsaved and must stay marked so.
    const bool wasSaved = doc.Saved;
    // With Saved set, Open does not ask about the unsaved edits again.
    doc.Saved = true;
    files_->open();
    if (!doc.FileLoaded) {
        doc.Saved = wasSaved;
        emit changed();
        return;
    }
    runHook(hooks.showSendWindow);
    // Cleared after the send, so a later send cannot take this load for a fresh one.
    doc.FileLoaded = false;
    emit changed();
}

} // namespace tavolin

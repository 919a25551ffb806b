// Feature wiring of the main window.
#include "app/feature_wiring.h"

#include "app/main_window.h"

namespace tavolin {

void connectFeatures(MainWindow &window)
{
    MainController &ctl = window.controller();
    MainHooks &hooks = ctl.hooks;
    (void)hooks;
    // Connected here as each feature arrives:
    //  - document files: ctl.setDocumentCommands(...)        File menu, toolbar 1/3/5, exit, send from file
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

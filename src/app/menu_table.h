// The main window's menu bar and toolbar as data: names, captions, shortcuts,
// hidden and disabled items, and the command each one runs.
#pragma once

#include <QKeySequence>
#include <QString>
#include <QVector>

namespace tavolin {

// One command per menu item that has a handler. Names are the items' own.
enum class MenuCommand {
    None,
    mnuFileNew, mnuFileOpen, mnuFileSave, mnuFileSaveAs, mnuFileClose, mnuFileOptions, mnuFileExit,
    mnuAdd, mnuDelete, mnuJoint,
    mnuTime1, mnuTime2, mnuTime3, mnu_date1, mnu_date2, mnu_date3,
    mnuBeep, mnuSymbols, mnuBuiltGraphic, mnuExtCha, mnuAnimation,
    insert, change, mnuFileExect,
    mnuWindow, mnuSendFile, mnuSTD, mnuWT, mnuAlarm, mnuSchedule, HAlarmOn, HAarmOff, mnuMSTest,
    mnuMSSendDisk, mnuMSSendText, mnuMSExecuteLattice, mnuMSSpecialFunction,
    mnuAboutProgram,
};

struct MenuEntry {
    QString name;        // object name of the menu or item
    QString parent;      // enclosing menu; empty for the menus of the bar
    QString caption;     // "-" is a separator
    bool isMenu = false;
    bool hidden = false;  // never displayed: neither it nor its items can be chosen
    bool disabled = false;  // disabled at start
    QKeySequence shortcut;
    MenuCommand command = MenuCommand::None;
};

// Every menu and item of the bar, in display order (a menu before its items).
const QVector<MenuEntry> &menuTable();
const MenuEntry *findMenuEntry(const QString &name);

// The toolbar: 12 buttons indexed from 1; the even ones are separators.
inline constexpr int ToolbarButtonCount = 12;
struct ToolbarButton {
    int index = 0;
    QString caption;  // empty for a separator
    MenuCommand command = MenuCommand::None;
};
const QVector<ToolbarButton> &toolbarTable();

} // namespace tavolin

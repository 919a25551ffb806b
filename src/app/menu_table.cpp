// The menu bar and toolbar tables.
#include "app/menu_table.h"

namespace tavolin {

namespace {

using C = MenuCommand;

// A submenu or top-level menu entry; no shortcut, command or disabled flag is set here, so those
// keep the MenuEntry defaults.
MenuEntry menu(const char *name, const char *parent, const QString &caption, bool hidden = false)
{
    MenuEntry e;
    e.name = QLatin1String(name);
    e.parent = QLatin1String(parent);
    e.caption = caption;
    e.isMenu = true;
    e.hidden = hidden;
    return e;
}

// A menu item. The shortcut is parsed from its portable text, such as "Ctrl+N"; nullptr leaves the
// sequence empty, and buildMenus then sets none.
MenuEntry item(const char *name, const char *parent, const QString &caption, C command,
               const char *shortcut = nullptr, bool hidden = false, bool disabled = false)
{
    MenuEntry e;
    e.name = QLatin1String(name);
    e.parent = QLatin1String(parent);
    e.caption = caption;
    e.command = command;
    if (shortcut)
        e.shortcut = QKeySequence(QLatin1String(shortcut));
    e.hidden = hidden;
    e.disabled = disabled;
    return e;
}

// Order matters: buildMenus finds a parent only if it appeared earlier, so each menu precedes its
// items, and items appear in their menu in table order. An empty parent name places a menu on the
// menu bar.
QVector<MenuEntry> buildMenuTable()
{
    // Named constants for the positional hidden and disabled arguments of menu and item, so each
    // call reads by meaning; a plain false fills a place that is skipped.
    const bool hidden = true, disabled = true;
    // mnuFileSave and mnuFileSaveAs start disabled, but because they carry commands the first
    // refresh replaces that with the controller's answer; only entries with C::None, such as
    // mnuClear, keep the table's flag for good. Items of the hidden mnuFormat and mnuAbout menus
    // still become actions reachable by name.
    return {
        menu("mnuFile", "", QStringLiteral("Файл")),
        item("mnuFileNew", "mnuFile", QStringLiteral("Новый"), C::mnuFileNew, "Ctrl+N"),
        item("mnuFileOpen", "mnuFile", QStringLiteral("Открыть"), C::mnuFileOpen, "Ctrl+O"),
        item("mnuFileSave", "mnuFile", QStringLiteral("Сохранить"), C::mnuFileSave, "Ctrl+S", false, disabled),
        item("mnuFileSaveAs", "mnuFile", QStringLiteral("Сохранить как"), C::mnuFileSaveAs, nullptr, false, disabled),
        item("mnuFileClose", "mnuFile", QStringLiteral("Очистить"), C::mnuFileClose),
        item("mnuFileOptions", "mnuFile", QStringLiteral("Опции"), C::mnuFileOptions, nullptr, hidden),
        item("mnuFileLine1", "mnuFile", QStringLiteral("-"), C::None),
        item("mnuFileExit", "mnuFile", QStringLiteral("Выход"), C::mnuFileExit, "Ctrl+E"),

        menu("mnuEdit", "", QStringLiteral("Редактировать")),
        menu("mnuMes", "mnuEdit", QStringLiteral("Позиция")),
        item("mnuAdd", "mnuMes", QStringLiteral("Добавить"), C::mnuAdd),
        item("mnuDelete", "mnuMes", QStringLiteral("Удалить"), C::mnuDelete),
        item("mnuJoint", "mnuMes", QStringLiteral("Узел"), C::mnuJoint),
        menu("mnuInsp", "mnuEdit", QStringLiteral("Вставить Символ")),
        menu("mnuTime", "mnuInsp", QStringLiteral("Время")),
        item("mnuTime1", "mnuTime", QStringLiteral("12-часовой формат без указания до/после полудня (без секунд)"), C::mnuTime1),
        item("mnuTime2", "mnuTime", QStringLiteral("12-часовой формат с указанием до/после полудня (без секунд)"), C::mnuTime2),
        item("mnuTime3", "mnuTime", QStringLiteral("24-часовой формат (без секунд)"), C::mnuTime3),
        menu("mnu_date", "mnuInsp", QStringLiteral("Дата")),
        item("mnu_date1", "mnu_date", QStringLiteral("Формат мм/дд/гггг"), C::mnu_date1),
        item("mnu_date2", "mnu_date", QStringLiteral("Формат гггг-мм-дд"), C::mnu_date2),
        item("mnu_date3", "mnu_date", QStringLiteral("Формат мм-дд-гггг"), C::mnu_date3),
        item("mnuBeep", "mnuInsp", QStringLiteral("Звуковой сигнал"), C::mnuBeep),
        item("mnuSymbols", "mnuInsp", QStringLiteral("Символы"), C::mnuSymbols),
        item("mnuBuiltGraphic", "mnuInsp", QStringLiteral("Встроенная графика"), C::mnuBuiltGraphic),
        item("mnuExtCha", "mnuInsp", QStringLiteral("Расширенные символы"), C::mnuExtCha),
        item("mnuAnimation", "mnuInsp", QStringLiteral("Анимация"), C::mnuAnimation),
        menu("graphic", "mnuEdit", QStringLiteral("Вставить пользовательский графический объект")),
        item("insert", "graphic", QStringLiteral("Вставить"), C::insert),
        item("change", "graphic", QStringLiteral("Изменить графический набор"), C::change),
        item("mnuFileExect", "mnuEdit", QStringLiteral("Графическая решетка"), C::mnuFileExect),
        item("mnuClear", "mnuEdit", QStringLiteral("Очистить"), C::None, nullptr, hidden, disabled),
        item("mnuCut", "mnuEdit", QStringLiteral("Вырезать"), C::None, nullptr, hidden),
        item("mnuCopy", "mnuEdit", QStringLiteral("Копировать"), C::None, nullptr, hidden),
        item("mnuPaste", "mnuEdit", QStringLiteral("Вставить"), C::None, nullptr, hidden),
        item("mnuGraphic", "mnuEdit", QStringLiteral("Графика"), C::None, nullptr, hidden),

        menu("mnuMSSend", "", QStringLiteral("Переслать")),
        item("mnuWindow", "mnuMSSend", QStringLiteral("Окно"), C::mnuWindow),
        item("mnuSendFile", "mnuMSSend", QStringLiteral("Файл"), C::mnuSendFile),
        item("mnuSTD", "mnuMSSend", QStringLiteral("Установить время/дату"), C::mnuSTD),
        item("mnuWT", "mnuMSSend", QStringLiteral("Рабочее время"), C::mnuWT),
        item("mnuAlarm", "mnuMSSend", QStringLiteral("Сигнал тревоги"), C::mnuAlarm),
        item("mnuSchedule", "mnuMSSend", QStringLiteral("Расписание"), C::mnuSchedule),
        item("HAlarmOn", "mnuMSSend", QStringLiteral("Ежечасный сигнал тревоги включен"), C::HAlarmOn),
        item("HAarmOff", "mnuMSSend", QStringLiteral("Ежечасный сигнал тревоги выключен"), C::HAarmOff),
        item("mnuMSTest", "mnuMSSend", QStringLiteral("Тестирование"), C::mnuMSTest),
        item("mnuMSSendDisk", "mnuMSSend", QStringLiteral("Из файла"), C::mnuMSSendDisk, nullptr, hidden),
        item("mnuMSSendText", "mnuMSSend", QStringLiteral("Содержимое окна"), C::mnuMSSendText, nullptr, hidden),
        item("mnuMSExecuteLattice", "mnuMSSend", QStringLiteral("Графическая решетка"), C::mnuMSExecuteLattice, nullptr, hidden),
        item("mnuMSSpecialFunction", "mnuMSSend", QStringLiteral("Специальная функция"), C::mnuMSSpecialFunction, nullptr, hidden),
        item("mnuMSDotNumber", "mnuMSSend", QStringLiteral("Опция «Движущаяся Надпись»"), C::None, nullptr, hidden, disabled),

        menu("mnuFormat", "", QStringLiteral("Формат"), hidden),
        item("mnuFont", "mnuFormat", QStringLiteral("Шрифт"), C::None),
        item("mnuColor", "mnuFormat", QStringLiteral("Цвет"), C::None),
        item("mnuMode", "mnuFormat", QStringLiteral("Режим"), C::None),
        item("mnuSpeed", "mnuFormat", QStringLiteral("Скорость"), C::None),
        item("mnuStay", "mnuFormat", QStringLiteral("Время отображения на экране"), C::None),

        menu("mnuAbout", "", QStringLiteral("Про"), hidden),
        item("mnuAboutProgram", "mnuAbout", QStringLiteral("Про"), C::mnuAboutProgram),
    };
}

} // namespace

// Built on first use and kept for the program's lifetime as a function-local static, initialised
// once even across threads, so pointers and references into it stay valid; buildMenus, refresh and
// findMenuEntry all walk this same table.
const QVector<MenuEntry> &menuTable()
{
    static const QVector<MenuEntry> table = buildMenuTable();
    return table;
}

// A linear search by entry name, menus included; the first match wins, and an unknown name gives
// nullptr.
const MenuEntry *findMenuEntry(const QString &name)
{
    for (const MenuEntry &e : menuTable())
        if (e.name == name)
            return &e;
    return nullptr;
}

const QVector<ToolbarButton> &toolbarTable()
{
    // Each index is the icon number, the tlbTool_N object name and the key in toolButtons_. The
    // odd indexes are buttons, and the even ones, with empty captions, are separators. The window
    // passes only the index to toolbarClick.
    static const QVector<ToolbarButton> table = {
        {1, QStringLiteral("Новый"), C::mnuFileNew},
        {2, QString(), C::None},
        {3, QStringLiteral("Открыть"), C::mnuFileOpen},
        {4, QString(), C::None},
        {5, QStringLiteral("Сохранить"), C::mnuFileSave},
        {6, QString(), C::None},
        {7, QStringLiteral("Графическая решетка"), C::mnuMSExecuteLattice},
        {8, QString(), C::None},
        {9, QStringLiteral("Переслать"), C::mnuMSSendText},
        {10, QString(), C::None},
        {11, QStringLiteral("Exit"), C::mnuFileExit},
        {12, QString(), C::None},
    };
    return table;
}

} // namespace tavolin

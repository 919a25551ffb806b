// The entry points of features that live outside the main window: editing,
// message files, pickers, the lattice editor and the sign link. A feature
// connects itself by setting its hook (see feature_wiring.cpp); a menu item
// or toolbar button whose hook is empty stays disabled.
#pragma once

#include <functional>

class QKeyEvent;

namespace tavolin {

// The three toolbar lists that insert an element when picked.
enum class AttributeList { Method, Speed, Delay };

struct MainHooks {
    // --- canvas keyboard and mouse ---
    // A key pressed on the canvas (the key dispatcher, then typing).
    std::function<void(const QKeyEvent &event)> key;
    // The key dispatcher with a key code and shift bits (1 Shift, 2 Ctrl,
    // 4 Alt): "Добавить" calls keyDown(13, 2), exactly as Ctrl+Enter.
    std::function<void(int keyCode, int shift)> keyDown;
    // Mouse button bits 1 left, 2 right, 4 middle; canvas pixels.
    std::function<void(int button, int shift, int x, int y)> mouseDown;

    // --- message-file list ---
    std::function<void(int label, int button)> fileLabelMouseDown;
    std::function<void()> deleteMessageFile;   // "Удалить": the highlighted file
    std::function<void()> combineMessageFile;  // "Узел": highlighted file with the next

    // --- insertion engine ---
    // A pick in the mode, speed or pause list while ComboEventsOn is set:
    // marks the document edited and inserts the element at the caret.
    std::function<void(AttributeList list, int index)> insertAttribute;
    std::function<void()> insertTime;  // a time field in TimeFormat
    std::function<void()> insertDate;  // a date field in DateFormat

    // --- element pickers (modal) ---
    std::function<void()> showBeepPicker;
    std::function<void()> showSymbolPicker;
    std::function<void()> showBitMapPicker;
    std::function<void()> showExtendCharPicker;
    std::function<void()> showCartoonPicker;
    std::function<void()> showUserBitMapPicker;  // reads Document::GraphicSetPath

    // --- user graphics ---
    std::function<void()> showLatticeEditor;

    // --- sign link and its settings dialogs (each modal, owned by the main window) ---
    std::function<void()> showSendWindow;  // the send window as it is (the message upload when no request is set)
    std::function<void()> sendSetTime;     // raise the set-clock request, show the send window
    std::function<void(bool on)> sendHourlyChime;  // raise the hourly chime request with on/off, show the send window
    std::function<void()> sendTest;        // raise the test request, show the send window
    std::function<void()> showWorkTime;    // raise the work-time request, show the work time dialog
    std::function<void()> showAlarm;       // the alarm dialog
    std::function<void()> showSchedule;    // the weekly schedule dialog
    std::function<void()> showSpecial;     // the combined settings dialog
};

} // namespace tavolin

// Connects the Send menu's request commands and the settings dialogs to the
// main window.
#pragma once

namespace tavolin {

class MainController;
class MainWindow;

// Sets the hooks of "Установить время/дату", the two hourly chime items,
// "Тестирование", "Рабочее время", "Сигнал тревоги", "Расписание" and
// "Специальная функция". Each sends through the controller's send window
// opener, looked up when the command runs.
void connectSettingsFeature(MainController &ctl, MainWindow &window);

} // namespace tavolin

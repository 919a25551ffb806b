// The Send menu's request commands and the settings dialogs on the main window.
#include "settings/ui/settings_feature.h"

#include "app/main_controller.h"
#include "app/main_window.h"
#include "settings/settings_file.h"
#include "settings/settings_requests.h"
#include "settings/ui/alarm_dialog.h"
#include "settings/ui/schedule_dialog.h"
#include "settings/ui/special_dialog.h"
#include "settings/ui/work_time_dialog.h"

namespace tavolin {

namespace {

// Runs the command with the send window opener, when there is one.
template <typename F>
void withOpener(MainController &ctl, F &&command)
{
    if (SendWindowOpener *opener = ctl.sendWindowOpener)
        command(*opener);
}

// Shows a dialog modally over the main window and lets the window show what
// the dialog and its uploads changed.
template <typename Dialog>
void showModal(Dialog &dialog, MainWindow &window)
{
    dialog.exec();
    window.refresh();
}

} // namespace

void connectSettingsFeature(MainController &ctl, MainWindow &window)
{
    MainHooks &hooks = ctl.hooks;
    CaretBlink *blink = &ctl.blink();

    hooks.sendSetTime = [&ctl] {
        withOpener(ctl, [](SendWindowOpener &opener) { sendSetTime(opener, SettingsFile()); });
    };
    hooks.sendHourlyChime = [&ctl](bool on) {
        withOpener(ctl, [on](SendWindowOpener &opener) { sendHourlyChime(opener, on); });
    };
    hooks.sendTest = [&ctl] { withOpener(ctl, [](SendWindowOpener &opener) { sendTest(opener); }); };
    hooks.showWorkTime = [&ctl, &window, blink] {
        withOpener(ctl, [&](SendWindowOpener &opener) {
            showWorkTime(opener.requests(), [&] {
                WorkTimeDialog dialog(opener, ctl.prompter(), blink, &window);
                showModal(dialog, window);
            });
        });
    };
    hooks.showAlarm = [&ctl, &window, blink] {
        withOpener(ctl, [&](SendWindowOpener &opener) {
            AlarmDialog dialog(opener, ctl.prompter(), blink, &window);
            showModal(dialog, window);
        });
    };
    hooks.showSchedule = [&ctl, &window, blink] {
        withOpener(ctl, [&](SendWindowOpener &opener) {
            ScheduleDialog dialog(opener, ctl.prompter(), blink, &window);
            showModal(dialog, window);
        });
    };
    hooks.showSpecial = [&ctl, &window, blink] {
        withOpener(ctl, [&](SendWindowOpener &opener) {
            SpecialDialog dialog(opener, ctl.prompter(), blink, &window);
            showModal(dialog, window);
        });
    };
}

} // namespace tavolin

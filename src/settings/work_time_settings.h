// The work-time dialog's values: the daily switch-on and switch-off times or
// the disabled mode, loaded from and stored to the settings file.
#pragma once

#include "settings/store_failure_reporter.h"

#include <QString>

#include <array>
#include <optional>

class QWidget;

namespace tavolin {

class CaretBlink;
class Prompter;
class SendWindowOpener;
class SettingsFile;

inline const QString EqualWorkTimesText =
    QStringLiteral("Период АвтоВключения равен периоду АвтоВыключения, измените один из них!");

// Hour, minute and second as indexes of their time lists.
using TimeOfDay = std::array<int, 3>;

// What a work-time request sends: the two times, or the all-zero frames
// that switch automatic switching off.
struct WorkTimeValues {
    bool disabled = false;
    TimeOfDay on{};
    TimeOfDay off{};
    friend bool operator==(const WorkTimeValues &, const WorkTimeValues &) = default;
};

// The keys of the two times in section Info; the switch-off second is read
// as "closeSecond" and written as "CloseSecond" (one key: names ignore case).
void readWorkTimes(SettingsFile &settings, TimeOfDay &on, TimeOfDay &off);
void writeWorkTimes(SettingsFile &settings, const TimeOfDay &on, const TimeOfDay &off);

// The dialog owns the two work-time flags: while it is open exactly one is
// raised, by its mode (ReqWorkTime on, ReqWorkTimeOff off), and closing it
// clears both.
class WorkTimeSettings {
public:
    WorkTimeSettings(SettingsFile &settings, SendWindowOpener &opener, Prompter &prompter,
                     CaretBlink *blink = nullptr);
    QWidget *owner = nullptr;  // the dialog's window, owner of the send window

    // Load: hides the caret, shows the stored times, on mode.
    void Form_Load();
    // "Отключить": all six lists "00" and disabled.
    void fAOff_Click();
    // The "настройка" option: the stored times again, lists enabled.
    void fAOn_Click();
    // The "настройка" button: in on mode equal times are refused with a
    // message and nothing is stored or sent; otherwise the six times are
    // stored and sent. The dialog keeps its mode and flag afterwards,
    // whether the send window sent or not. True when it sent.
    bool cmdSet3_Click();
    // "OK" and the close box: both flags cleared, nothing stored.
    void Form_Unload();
    // What the dialog would send now.
    WorkTimeValues values() const;

    bool fAOn = true;  // else fAOff: automatic switching disabled
    TimeOfDay cmbOn{};     // cmbOnH, cmbOnM, cmbOnS
    TimeOfDay cmbClose{};  // cmbCloseH, cmbCloseM, cmbCloseS
    bool listsEnabled() const { return fAOn; }

private:
    void raiseModeFlag();

    SettingsFile &settings_;
    SendWindowOpener &opener_;
    Prompter &prompter_;
    StoreFailureReporter notices_;  // the dialog's stores and its send windows'
    CaretBlink *blink_;
};

} // namespace tavolin

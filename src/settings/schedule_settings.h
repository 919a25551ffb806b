// The schedule dialog's values: ten weekly slots, each with its weekdays, a
// start and an end time and the message files it shows, kept slot by slot in
// the settings file.
#pragma once

#include "settings/store_failure_reporter.h"

#include <QString>
#include <QStringList>

#include <array>
#include <bitset>

class QWidget;

namespace tavolin {

class CaretBlink;
class Prompter;
class SendWindowOpener;
class SettingsFile;

inline constexpr int ScheduleSlots = 10;
inline constexpr int ScheduleFiles = 99;  // message files 1..99

// One slot as a schedule request sends it.
struct ScheduleValues {
    int slot = 0;                     // 0..9
    std::array<int, 4> times{};       // start hour, start minute, end hour, end minute
    std::array<bool, 7> weekdays{};   // Sunday first
    std::bitset<ScheduleFiles> files; // bit k = message file k + 1
    friend bool operator==(const ScheduleValues &, const ScheduleValues &) = default;
};

// Which time list: start hour, start minute, end hour, end minute.
enum class ScheduleTime { StartHour, StartMinute, EndHour, EndMinute };

// The items of the weekday and file lists.
QStringList scheduleWeekdayItems();
QStringList scheduleFileItems();

// A slot's weekday and file keys ("1" ticked, "0" not).
void storeScheduleChoices(SettingsFile &settings, const ScheduleValues &values);
// A slot's weekday and file keys: only the stored value 1 ticks an item.
void readScheduleChoices(const SettingsFile &settings, int slot, std::array<bool, 7> &weekdays,
                         std::bitset<ScheduleFiles> &files);

class ScheduleSettings {
public:
    ScheduleSettings(SettingsFile &settings, SendWindowOpener &opener, Prompter &prompter,
                     CaretBlink *blink = nullptr);
    QWidget *owner = nullptr;  // the dialog's window, owner of the send window

    // Load: hides the caret, fills the lists and shows slot 0.
    void Form_Load();
    // A slot was chosen: its stored values replace what the screen shows.
    void cmbFile_Click(int slot);
    // A time list's selection: stored at once in the shown slot's section.
    void selectTime(ScheduleTime which, int index);
    void setWeekday(int day, bool ticked) { lstDate[size_t(day)] = ticked; }
    void setFile(int index, bool ticked) { lstFile[size_t(index)] = ticked; }
    // "настройка": sends the slot shown. The send window stores the whole
    // slot after sending; the weekday and file choices are stored here once
    // more only when the schedule was sent, never for an abandoned request.
    // True when it was sent.
    bool cmdSet1_Click();

    ScheduleValues values() const;

    int cmbFile = -1;  // the slot shown; -1 until Load has chosen one
    std::array<int, 4> cmbTimes{};  // cmbStartH, cmbStartM, cmbEndH, cmbEndM
    std::array<bool, 7> lstDate{};
    std::bitset<ScheduleFiles> lstFile;

private:
    void LoadScheduleSlot(int slot);

    SettingsFile &settings_;
    SendWindowOpener &opener_;
    StoreFailureReporter notices_;  // the dialog's stores and its send windows'
    CaretBlink *blink_;
};

} // namespace tavolin

// The combined settings dialog's values: schedule slot 0, the work times, the
// alarm boxes, the clock format and the hourly chime, loaded when it opens
// and stored when it closes.
#pragma once

#include "settings/alarm_settings.h"
#include "settings/schedule_settings.h"
#include "settings/work_time_settings.h"

#include <QStringList>

class QWidget;

namespace tavolin {

class CaretBlink;
class Prompter;
class SendWindowOpener;
class SettingsFile;

// The English lists of the combined dialog.
QStringList specialWeekdayItems();
QStringList specialFileItems();

class SpecialSettings {
public:
    SpecialSettings(SettingsFile &settings, SendWindowOpener &opener, Prompter &prompter,
                    CaretBlink *blink = nullptr);
    QWidget *owner = nullptr;  // the dialog's window, owner of the send window

    // Load: hides the caret and shows the stored values.
    void Form_Load();
    // Unload (after "OK" or the close box): shows the caret again and stores
    // the values shown; a store that fails is reported once, and not at all
    // when one of the dialog's send windows told the same already.
    void Form_Unload();

    // Each tab's "Set..." sends the values that tab shows; nothing is stored
    // before the dialog closes. True when the send window sent.
    bool cmdSet1_Click();  // "Scheduling"
    bool cmdSet2_Click();  // "Auto On"
    bool cmdSet3_Click();  // "Auto Off"
    bool cmdSet4_Click();  // "Alarm"
    bool cmdSet5_Click();  // "Set Time"
    bool cmdSet6_Click();  // "Hourly Alarm"
    // After a key was released in an alarm box: capped at 255.
    void txtTimes_KeyUp();
    void txtInterval_KeyUp();

    // The values each tab sends.
    ScheduleValues scheduleValues() const;      // "Scheduling"
    WorkTimeValues autoOnValues() const;        // "Auto On": both times of the dialog
    WorkTimeValues autoOffValues() const;       // "Auto Off": automatic switching disabled
    AlarmValues alarmValues() const;            // "Alarm"
    bool hour24() const { return opt24Hour; }   // "Set Time"
    bool hourlyOn() const { return chkHourly; } // "Hourly Alarm"

    // "Scheduling": the slot list is filled but the tab always holds slot 0.
    int cmbFile = 0;
    std::array<int, 4> cmbTimes{};  // cmbStartH, cmbStartM, cmbEndH, cmbEndM
    std::array<bool, 7> lstDate{};
    std::bitset<ScheduleFiles> lstFile;
    TimeOfDay cmbOn{};   // "Auto On"; the seconds list is hidden
    TimeOfDay cmbOff{};  // "Auto Off"; the seconds list is hidden
    QString txtTimes = QStringLiteral("0");     // "Alarm": neither loaded nor stored
    QString txtInterval = QStringLiteral("0");
    bool opt24Hour = true;  // "Set Time"; else Opt12Hour
    bool chkHourly = true;  // "Hourly Alarm"

private:
    bool sendWorkTimes(const WorkTimeValues &values);

    SettingsFile &settings_;
    SendWindowOpener &opener_;
    StoreFailureReporter notices_;  // the dialog's store and its send windows'
    CaretBlink *blink_;
};

} // namespace tavolin

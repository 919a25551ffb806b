// The combined settings dialog's loading and storing.
#include "settings/special_settings.h"

#include "document/caret_blink.h"
#include "settings/clock_format.h"
#include "settings/dialog_values.h"
#include "settings/settings_file.h"
#include "settings/settings_requests.h"

namespace tavolin {

namespace {
// Every load, store and send of this dialog uses schedule slot 0.
constexpr int SlotZero = 0;

// Maps an index of cmbTimes to its stored setting: 0 is open hour, 1 open minute, 2 close hour,
// and any other value, such as 3, close minute.
ini::TimeSetting slotTime(int which)
{
    switch (which) {
    case 0: return ini::teShuOpenHour(SlotZero);
    case 1: return ini::teShuOpenMinute(SlotZero);
    case 2: return ini::teShuCloseHour(SlotZero);
    default: return ini::teShuCloseMinute(SlotZero);
    }
}
} // namespace

QStringList specialWeekdayItems()
{
    return {QStringLiteral("Sunday"), QStringLiteral("Monday"), QStringLiteral("Tuesday"),
            QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Firday"),
            QStringLiteral("Saturday")};
}

QStringList specialFileItems()
{
    QStringList items;
    // Numbering starts at 1, so row k-1 of the list shows file k while lstFile counts its bits
    // from 0.
    for (int k = 1; k <= ScheduleFiles; ++k)
        items.append(QStringLiteral("File") + twoDigits(k));
    return items;
}

SpecialSettings::SpecialSettings(SettingsFile &settings, SendWindowOpener &opener, Prompter &prompter,
                                 CaretBlink *blink)
    : settings_(settings), opener_(opener), notices_(prompter), blink_(blink)
{
}

void SpecialSettings::Form_Load()
{
    // The caret blinker is optional; without one the dialog just skips the interval change.
    if (blink_)
        blink_->setInterval(HideInterval);
    // The slot list is reset to 0 on every load.
    cmbFile = 0;
    // The default of 1 ticks the chime when nothing is stored; any stored value other than 1
    // leaves it unticked.
    chkHourly = settings_.ReadIniInt(ini::Info, ini::ZhenDianBaoShiSwith.key, 1) == 1;
    opt24Hour = storedHour24(settings_);
    readWorkTimes(settings_, cmbOn, cmbOff);
    for (int i = 0; i < 4; ++i)
        cmbTimes[size_t(i)] = settings_.readTime(slotTime(i));
    readScheduleChoices(settings_, SlotZero, lstDate, lstFile);
}

void SpecialSettings::Form_Unload()
{
    if (blink_)
        blink_->setInterval(BlinkInterval);
    // The store is begun before any write, so the report below examines the store these writes
    // belong to.
    settings_.beginStore();
    for (int i = 0; i < 4; ++i)
        settings_.writeTime(slotTime(i), cmbTimes[size_t(i)]);
    settings_.WriteIniInt(ini::Info, ini::ZhenDianBaoShiSwith.key, chkHourly ? 1 : 0);
    settings_.WriteIniInt(ini::Info, ini::Hour24.key, opt24Hour ? 1 : 0);
    writeWorkTimes(settings_, cmbOn, cmbOff);
    storeScheduleChoices(settings_, {SlotZero, cmbTimes, lstDate, lstFile});
    // The same reporter was handed to this dialog's send windows, so a failure they already showed
    // is not shown again here.
    notices_.report(settings_);
}

bool SpecialSettings::cmdSet1_Click()
{
    putSchedule(opener_.requests(), scheduleValues());
    // scheduleValues carries cmbFile, which this dialog keeps at 0, so this always sends slot 0.
    return opener_.openSendWindow(SendRequest::Schedule, owner, &notices_);
}

bool SpecialSettings::sendWorkTimes(const WorkTimeValues &values)
{
    SendRequests &r = opener_.requests();
    // putWorkTimes picks WorkTime or WorkTimeOff from values.disabled, and that kind is what the
    // send window opens for.
    const bool sent = opener_.openSendWindow(putWorkTimes(r, values), owner, &notices_);
    // The upload leaves the work-time flags to their dialog, which is not
    // open here: cleared now, so the request is not sent again instead of
    // every later upload.
    r.ReqWorkTime = false;
    r.ReqWorkTimeOff = false;
    return sent;
}

bool SpecialSettings::cmdSet2_Click()
{
    return sendWorkTimes(autoOnValues());
}

bool SpecialSettings::cmdSet3_Click()
{
    return sendWorkTimes(autoOffValues());
}

bool SpecialSettings::cmdSet4_Click()
{
    putAlarm(opener_.requests(), alarmValues());
    return opener_.openSendWindow(SendRequest::Alarm, owner, &notices_);
}

bool SpecialSettings::cmdSet5_Click()
{
    // The dialog's current choice is sent, not the stored format that sendSetTime reads.
    opener_.requests().hour24 = opt24Hour;
    return opener_.openSendWindow(SendRequest::SetTime, owner, &notices_);
}

bool SpecialSettings::cmdSet6_Click()
{
    opener_.requests().HourlyAlarmOn = chkHourly;
    return opener_.openSendWindow(SendRequest::HourlyChime, owner, &notices_);
}

void SpecialSettings::txtTimes_KeyUp()
{
    txtTimes = cappedNumberText(txtTimes);
}

void SpecialSettings::txtInterval_KeyUp()
{
    txtInterval = cappedNumberText(txtInterval);
}

ScheduleValues SpecialSettings::scheduleValues() const
{
    return {cmbFile, cmbTimes, lstDate, lstFile};
}

WorkTimeValues SpecialSettings::autoOnValues() const
{
    return {false, cmbOn, cmbOff};
}

WorkTimeValues SpecialSettings::autoOffValues() const
{
    // The times are left empty because the disabled branch of putWorkTimes never reads them.
    return {true, {}, {}};
}

AlarmValues SpecialSettings::alarmValues() const
{
    // Each box's text is reduced to its leading number before it is sent.
    return {leadingNumber(txtTimes), leadingNumber(txtInterval)};
}

} // namespace tavolin

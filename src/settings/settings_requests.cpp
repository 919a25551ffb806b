// Putting dialog values into the send requests, and the Send menu commands.
#include "settings/settings_requests.h"

#include "settings/clock_format.h"
#include "settings/dialog_values.h"

namespace tavolin {

// Only fills in the values; the caller must then open the send window for SendRequest::Alarm
// itself, as cmdSet4_Click does.
void putAlarm(SendRequests &requests, const AlarmValues &values)
{
    requests.alarmCount = values.count;
    requests.alarmInterval = values.interval;
}

TimeOfDayTexts timeOfDayTexts(const TimeOfDay &time)
{
    // Indices 0, 1 and 2 of the time each go through twoDigits, in that order, so each text field
    // matches the list at the same index.
    return {twoDigits(time[0]), twoDigits(time[1]), twoDigits(time[2])};
}

SendRequest putWorkTimes(SendRequests &requests, const WorkTimeValues &values)
{
    // Both times are overwritten with disabledTimeOfDay() whatever on and off hold, and the
    // returned kind is the one the caller opens the send window with, so the request kind and the
    // times sent always agree.
    if (values.disabled) {
        requests.workOn = disabledTimeOfDay();
        requests.workOff = disabledTimeOfDay();
        return SendRequest::WorkTimeOff;
    }
    requests.workOn = timeOfDayTexts(values.on);
    requests.workOff = timeOfDayTexts(values.off);
    return SendRequest::WorkTime;
}

void putSchedule(SendRequests &requests, const ScheduleValues &values)
{
    // The slot is built whole and then assigned, so nothing from an earlier schedule request
    // survives in requests.schedule.
    ScheduleSlot slot;
    slot.slotText = QString::number(values.slot);
    slot.weekdays = values.weekdays;
    // The times are taken as start hour, start minute, end hour, end minute.
    slot.startHour = twoDigits(values.times[0]);
    slot.startMinute = twoDigits(values.times[1]);
    slot.endHour = twoDigits(values.times[2]);
    slot.endMinute = twoDigits(values.times[3]);
    for (int k = 0; k < ScheduleFiles; ++k)
        slot.files[size_t(k)] = values.files[size_t(k)];
    requests.schedule = slot;
    // The slot number is kept both as text inside the slot and as a plain int beside it.
    requests.scheduleSlot = values.slot;
}

bool sendSetTime(SendWindowOpener &opener, const SettingsFile &settings)
{
    // The format comes from the settings file, not from any open dialog, so a format chosen but
    // not yet stored is not what is sent.
    opener.requests().hour24 = storedHour24(settings);
    return opener.openSendWindow(SendRequest::SetTime);
}

bool sendHourlyChime(SendWindowOpener &opener, bool on)
{
    opener.requests().HourlyAlarmOn = on;
    return opener.openSendWindow(SendRequest::HourlyChime);
}

bool sendTest(SendWindowOpener &opener)
{
    return opener.openSendWindow(SendRequest::Test);
}

void showWorkTime(SendRequests &requests, const std::function<void()> &showDialog)
{
    // The flag is raised before the dialog runs; with an empty showDialog it stays raised and no
    // dialog takes it over.
    requests.ReqWorkTime = true;
    if (showDialog)
        showDialog();
}

} // namespace tavolin

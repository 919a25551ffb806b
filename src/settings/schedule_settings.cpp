// The schedule dialog's slot loading, time storing and choice storing.
#include "settings/schedule_settings.h"

#include "document/caret_blink.h"
#include "settings/dialog_values.h"
#include "settings/settings_file.h"
#include "settings/settings_requests.h"

namespace tavolin {

namespace {

// List lengths in ScheduleTime order (start hour, start minute, end hour, end minute); selectTime
// ignores an index at or beyond its list's length.
constexpr int TimeItems[4] = {HourItems, MinuteItems, HourItems, MinuteItems};

// Maps a ScheduleTime value to the slot's key; any value other than 0, 1 or 2 falls to the
// close-minute key.
ini::TimeSetting timeKey(int slot, int which)
{
    switch (which) {
    case 0: return ini::teShuOpenHour(slot);
    case 1: return ini::teShuOpenMinute(slot);
    case 2: return ini::teShuCloseHour(slot);
    default: return ini::teShuCloseMinute(slot);
    }
}

// The two flag texts written to the weekday and file keys, built once and shared by every store.
const QString &one() { static const QString s = QStringLiteral("1"); return s; }
const QString &zero() { static const QString s = QStringLiteral("0"); return s; }

} // namespace

QStringList scheduleWeekdayItems()
{
    return {QStringLiteral("Воскресенье"), QStringLiteral("Понедельник"), QStringLiteral("Вторник"),
            QStringLiteral("Среда"), QStringLiteral("Четверг"), QStringLiteral("Пятница"),
            QStringLiteral("Суббота")};
}

QStringList scheduleFileItems()
{
    QStringList items;
    // One item per message file, so item k - 1 stands for file k, matching bit k - 1 of
    // ScheduleValues::files.
    for (int k = 1; k <= ScheduleFiles; ++k)
        items.append(QStringLiteral("Файл") + twoDigits(k));
    return items;
}

void storeScheduleChoices(SettingsFile &settings, const ScheduleValues &v)
{
    // A slot outside 0..ScheduleSlots-1 writes nothing. Each key is its own write, so a failure
    // partway leaves the earlier keys stored and is noted for failedStore.
    if (v.slot < 0 || v.slot >= ScheduleSlots)
        return;
    for (int d = 0; d < 7; ++d) {
        const ini::IntSetting key = ini::xingQi(v.slot, d);
        // Written as the plain text "1" or "0", not through WriteIniInt, so no leading blank is
        // stored.
        settings.WriteIniString(key.section, key.key, v.weekdays[size_t(d)] ? one() : zero());
    }
    for (int k = 0; k < ScheduleFiles; ++k) {
        const ini::IntSetting key = ini::fileChoice(v.slot, k);
        settings.WriteIniString(key.section, key.key, v.files[size_t(k)] ? one() : zero());
    }
}

void readScheduleChoices(const SettingsFile &settings, int slot, std::array<bool, 7> &weekdays,
                         std::bitset<ScheduleFiles> &files)
{
    for (int d = 0; d < 7; ++d) {
        const ini::IntSetting key = ini::xingQi(slot, d);
        weekdays[size_t(d)] = settings.ReadIniInt(key.section, key.key, 0) == 1;
    }
    for (int k = 0; k < ScheduleFiles; ++k) {
        const ini::IntSetting key = ini::fileChoice(slot, k);
        files[size_t(k)] = settings.ReadIniInt(key.section, key.key, 0) == 1;
    }
}

ScheduleSettings::ScheduleSettings(SettingsFile &settings, SendWindowOpener &opener, Prompter &prompter,
                                   CaretBlink *blink)
    : settings_(settings), opener_(opener), notices_(prompter), blink_(blink)
{
}

void ScheduleSettings::Form_Load()
{
    if (blink_)
        blink_->setInterval(HideInterval);
    // No slot is chosen yet, so selecting the first times stores nothing.
    cmbFile = -1;
    // cmbTimes starts at zero, so these calls return early unless a time was selected before Load;
    // with cmbFile at -1 they never store.
    for (int i = 0; i < 4; ++i)
        selectTime(ScheduleTime(i), 0);
    cmbFile_Click(0);
}

void ScheduleSettings::cmbFile_Click(int slot)
{
    // An out-of-range slot is ignored: cmbFile and the shown values stay as they were.
    if (slot < 0 || slot >= ScheduleSlots)
        return;
    cmbFile = slot;
    LoadScheduleSlot(slot);
}

void ScheduleSettings::LoadScheduleSlot(int slot)
{
    // The section names its own slot; a different digit stored there would
    // send the user to another slot than the one chosen, so it is read (its
    // default written back when missing) but not followed.
    settings_.read(ini::scheduleFile(slot));
    for (int i = 0; i < 4; ++i) {
        // cmbFile already equals slot here, so a time differing from the one shown is written back
        // through selectTime as a store of its own, in the form writeTime gives it.
        selectTime(ScheduleTime(i), settings_.readTime(timeKey(slot, i)));
    }
    // The lists are replaced directly; unlike the times, nothing is stored.
    readScheduleChoices(settings_, slot, lstDate, lstFile);
}

void ScheduleSettings::selectTime(ScheduleTime which, int index)
{
    const int i = int(which);
    if (index < 0 || index >= TimeItems[i] || cmbTimes[size_t(i)] == index)
        return;  // no item, or no change: nothing happens
    cmbTimes[size_t(i)] = index;
    // Each accepted selection is its own store: beginStore clears the failure left by any earlier
    // store before the write.
    if (cmbFile >= 0 && cmbFile < ScheduleSlots) {
        settings_.beginStore();
        settings_.writeTime(timeKey(cmbFile, i), index);
        notices_.report(settings_);
    }
}

bool ScheduleSettings::cmdSet1_Click()
{
    SendRequests &r = opener_.requests();
    // Cleared first so a true left by an earlier send cannot trigger the store below.
    r.ScheduleSent = false;
    // Captured before the send window opens, so the choices stored are the ones that were sent.
    const ScheduleValues shown = values();
    putSchedule(r, shown);
    const bool sent = opener_.openSendWindow(SendRequest::Schedule, owner, &notices_);
    if (r.ScheduleSent) {
        settings_.beginStore();
        storeScheduleChoices(settings_, shown);
        notices_.report(settings_);
    }
    return sent;
}

ScheduleValues ScheduleSettings::values() const
{
    // Before Load has chosen a slot (cmbFile -1), slot 0 is reported.
    return {cmbFile < 0 ? 0 : cmbFile, cmbTimes, lstDate, lstFile};
}

} // namespace tavolin

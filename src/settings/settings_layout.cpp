// Key families of the settings file: sign addresses, lattices, schedule slots.
#include "settings/settings_layout.h"

namespace tavolin::ini {

// No range check: slot 3 gives "File3", and any int is accepted.
QString scheduleSection(int slot) { return QStringLiteral("File%1").arg(slot); }

IntSetting pingHao(int n) { return {SendInfo, QStringLiteral("PingHao%1").arg(n), 0, 0, 2}; }

TextSetting currentLM(int n)
{
    // The match is case-sensitive, so "dzd1A.tmp" is kept while "dzd1a.tmp" reads as the empty
    // default.
    return {Lattic, QStringLiteral("CurrentLM%1").arg(n), QString(), QStringLiteral("dzd[0-9A-F]{1,4}\\.tmp")};
}

TextSetting scheduleFile(int slot)
{
    // The default is the slot's own digit, for example "4" for slot 4, which also passes the
    // one-digit pattern.
    return {scheduleSection(slot), QStringLiteral("ScheduleFile"), QString::number(slot), QStringLiteral("[0-9]")};
}

// A maximum of 23 gives readTime a list of 24 hour items.
TimeSetting teShuOpenHour(int slot) { return {scheduleSection(slot), QStringLiteral("TeShuOpenHour"), 23}; }
TimeSetting teShuOpenMinute(int slot) { return {scheduleSection(slot), QStringLiteral("TeShuOpenMinute"), 59}; }
TimeSetting teShuCloseHour(int slot) { return {scheduleSection(slot), QStringLiteral("TeShuCloseHour"), 23}; }
TimeSetting teShuCloseMinute(int slot) { return {scheduleSection(slot), QStringLiteral("TeShuCloseMinute"), 59}; }

IntSetting xingQi(int slot, int weekday)
{
    // A weekday of 6 gives "XingQi06". The range check keeps the full 16-bit default, so only
    // readScheduleChoices' test for 1 matters.
    return {scheduleSection(slot), QStringLiteral("XingQi0%1").arg(weekday), 0};
}

IntSetting fileChoice(int slot, int index)
{
    // File00..File09, then File10..File98: the "0" belongs to the prefix.
    const QString key = index <= 9 ? QStringLiteral("File0%1").arg(index) : QStringLiteral("File%1").arg(index);
    // Index 9 gives File09, 10 gives File10 and 98 gives File98, which is the last index the
    // schedule loops reach.
    return {scheduleSection(slot), key, 0};
}

} // namespace tavolin::ini

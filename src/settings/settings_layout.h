// Every section and key of the settings file "Rivlane.ini", with its default
// and the values that count as valid; the one place that describes the file.
//
// [Info]      clock format, hourly chime, work times, alarm
//   ZhenDianBaoShiSwith  int " 1"/" 0", default 1   hourly chime on (1) / off
//   Hour24               int, default 1             1: 24-hour clock, else 12-hour
//   OpenHour/OpenMinute/OpenSecond    "00".."23"/"59", default "00"   switch-on time
//   CloseHour/CloseMinute/CloseSecond "00".."23"/"59", default "00"   switch-off time
//                        (read as "closeSecond", written as "CloseSecond": one key)
//   AlamTimes, IntervalTimes  1 to 3 digits, default "0"   alarm count and interval
// [SendInfo]  the send window's link and sign addresses
//   IsCom1               int, default 1   1 COM1, 2 COM2, 3 COM3, 4 TCP/IP, other: COM1
//   IsClearFlag          int 0..2, default 1   the hidden clear box
//   AllPing              int 0..2, default 1   all signs chosen (1)
//   PingHao1..PingHao128 int 0..2, default 0   sign address n-1 chosen (1)
// [Lattic]    the TCP address and the lattice store
//   IsIP                 text, default empty (read as "IsIp")   sign address for TCP
//   Port                 text, default empty   TCP port
//   TotalLM              int >= 0, default 0   number of stored lattices
//   CurrentLM1..         "dzd" + 1-4 upper-case hex digits + ".tmp", default empty
//                        (one reader asks for "currentLM")   picture of lattice n
//   ff                   int   number of the lattice deleted last (read by nobody)
// [File0]..[File9]  one per schedule slot s
//   ScheduleFile         one digit, default the slot's own digit
//   TeShuOpenHour/TeShuOpenMinute/TeShuCloseHour/TeShuCloseMinute  two digits, "00"
//   XingQi00..XingQi06   "1"/"0", default 0   weekday d chosen (0 Sunday)
//   File00..File09, File10..File98  "1"/"0", default 0   message file k+1 chosen
//
// Integers are written with a leading blank (" 1"); times as two digits;
// schedule flags as "1" or "0". Reading a text key that is missing or empty
// writes its default back; reading an integer writes nothing. A value outside
// its valid range reads as the default (for a time: "00", the first item).
#pragma once

#include <QString>

namespace tavolin::ini {

inline constexpr const char *FileName = "Rivlane.ini";

// Sections.
inline const QString Info = QStringLiteral("Info");
inline const QString SendInfo = QStringLiteral("SendInfo");
inline const QString Lattic = QStringLiteral("Lattic");
QString scheduleSection(int slot);  // "File0".."File9"

// An integer key: written with WriteIniInt, read with ReadIniInt.
struct IntSetting {
    QString section;
    QString key;
    int defaultValue = 0;
    int minimum = -32768;
    int maximum = 32767;
};

// A text key: read with ReadIniString (default written back when missing or
// empty). A non-empty value that does not match the pattern (anchored regular
// expression; empty for any text) reads as the default and is left alone.
struct TextSetting {
    QString section;
    QString key;
    QString defaultValue;
    QString pattern;
};

// A time kept as the two-digit index of its list ("00" to maximum).
struct TimeSetting {
    QString section;
    QString key;
    int maximum = 59;
};

// [Info]
inline const IntSetting ZhenDianBaoShiSwith{Info, QStringLiteral("ZhenDianBaoShiSwith"), 1};
inline const IntSetting Hour24{Info, QStringLiteral("Hour24"), 1};
inline const TimeSetting OpenHour{Info, QStringLiteral("OpenHour"), 23};
inline const TimeSetting OpenMinute{Info, QStringLiteral("OpenMinute"), 59};
inline const TimeSetting OpenSecond{Info, QStringLiteral("OpenSecond"), 59};
inline const TimeSetting CloseHour{Info, QStringLiteral("CloseHour"), 23};
inline const TimeSetting CloseMinute{Info, QStringLiteral("CloseMinute"), 59};
inline const TimeSetting CloseSecond{Info, QStringLiteral("CloseSecond"), 59};
inline const QString CloseSecondReadName = QStringLiteral("closeSecond");
inline const TextSetting AlamTimes{Info, QStringLiteral("AlamTimes"), QStringLiteral("0"), QStringLiteral("[0-9]{1,3}")};
inline const TextSetting IntervalTimes{Info, QStringLiteral("IntervalTimes"), QStringLiteral("0"),
                                       QStringLiteral("[0-9]{1,3}")};

// [SendInfo]
inline const IntSetting IsCom1{SendInfo, QStringLiteral("IsCom1"), 1};
inline const IntSetting IsClearFlag{SendInfo, QStringLiteral("IsClearFlag"), 1, 0, 2};
inline const IntSetting AllPing{SendInfo, QStringLiteral("AllPing"), 1, 0, 2};
IntSetting pingHao(int n);  // PingHao1..PingHao128: sign address n - 1

// [Lattic]
inline const TextSetting IsIP{Lattic, QStringLiteral("IsIP"), QString(), QString()};
inline const QString IsIpReadName = QStringLiteral("IsIp");
inline const TextSetting Port{Lattic, QStringLiteral("Port"), QString(), QString()};
inline const IntSetting TotalLM{Lattic, QStringLiteral("TotalLM"), 0, 0, 32767};
TextSetting currentLM(int n);  // CurrentLM1..: picture file of lattice n
inline const QString CurrentLMReadPrefix = QStringLiteral("currentLM");
inline const IntSetting ff{Lattic, QStringLiteral("ff"), 0};

// [File0]..[File9]
TextSetting scheduleFile(int slot);
TimeSetting teShuOpenHour(int slot);
TimeSetting teShuOpenMinute(int slot);
TimeSetting teShuCloseHour(int slot);
TimeSetting teShuCloseMinute(int slot);
IntSetting xingQi(int slot, int weekday);    // XingQi00..XingQi06, weekday 0 Sunday
IntSetting fileChoice(int slot, int index);  // File00..File98: message file index + 1

} // namespace tavolin::ini

// Byte frames of the sign protocol: address, requests and graphic upload.
// Pure builders: values in, bytes out, no I/O.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

#include <array>
#include <bitset>
#include <optional>

namespace tavolin {

inline constexpr char CR = '\r';
inline constexpr int SignAddressCount = 128;     // addresses 0..127
inline constexpr int MessageFileChoices = 99;    // message files 1..99
inline constexpr int BmpBitsSize = 280;          // four planes of 70 bytes
inline constexpr int GraphicListMax = 8;         // positions 1..8, letters "A".."H"

// "~" + the chosen addresses + "~". With allSigns the list is "128" whatever
// else is chosen; otherwise each chosen address (bit i = address i) in
// ascending order, separated by ",".
QByteArray AddressFrame(bool allSigns, const std::bitset<SignAddressCount> &chosen);

// "t" CR CR CR.
QByteArray TestFrame();

// "B" (chime on) or "b" (off), CR CR.
QByteArray HourlyFrame(bool chimeOn);

// "E", weekday digit (Sunday "0"), "0" for the 24-hour clock or "1" for the
// 12-hour clock, yymmdd, hhmmss (hour 0..23 in both modes), CR CR.
QByteArray ClockFrame(const QDateTime &localNow, bool hour24);

// The number an alarm text box stands for: its leading decimal digits, 0 when
// there are none.
int alarmNumber(const QString &text);
// "a", count and interval as three digits each (256 and above sent as "255",
// below 0 as "000"), CR CR.
QByteArray AlarmFrame(int count, int interval);

// Hour, minute and second as shown in the time lists ("00".."59"). Only the
// first two characters of each text count.
struct TimeOfDayTexts {
    QString hour;
    QString minute;
    QString second;
};
// The texts sent when automatic switching is disabled: six "0".
TimeOfDayTexts disabledTimeOfDay();

// "C" + hhmmss + CR CR, and "c" + hhmmss + CR CR. A text shorter than two
// characters, or one that is not plain ASCII, cannot be turned into the
// frame's bytes: nothing is built.
std::optional<QByteArray> OnTimeFrame(const TimeOfDayTexts &on);
std::optional<QByteArray> OffTimeFrame(const TimeOfDayTexts &off);

// What the schedule dialog shows for one slot.
struct ScheduleSlot {
    QString slotText;                 // its first character is the slot digit
    std::array<bool, 7> weekdays{};   // Sunday first
    QString startHour, startMinute, endHour, endMinute;
    std::bitset<MessageFileChoices> files;  // bit i = message file i + 1
};
// "S", slot, seven weekday flags, four two-character times, two digits per
// chosen message file, CR CR: 19 to 217 bytes. Refused like the time frames
// when a text is too short or not ASCII.
std::optional<QByteArray> ScheduleFrame(const ScheduleSlot &slot);

// The picture payload of one graphic: four planes (red above 64, red above
// 128, green above 64, green above 128) of 7 rows x 10 bytes, leftmost dot in
// the most significant bit. Reads the top-left 80 x 7 pixels of the picture;
// a picture smaller than that cannot be converted.
std::optional<QByteArray> BmpBits(const QImage &dots);

// The address frame, "G", the slot letter of position 1..8 ("A".."H"), the
// 280 bytes of BmpBits, CR CR. Refused for a position outside 1..8 or a
// payload of another size.
std::optional<QByteArray> BmpFrame(const QByteArray &addressFrame, int position, const QByteArray &bmpBits);

} // namespace tavolin

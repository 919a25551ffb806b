// What the settings dialogs share: the time lists, the reading of stored
// times and numbers, and the rules of the numeric text boxes.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tavolin {

inline constexpr int HourItems = 24;    // "00".."23"
inline constexpr int MinuteItems = 60;  // "00".."59", also seconds
inline constexpr int NumberBoxLength = 3;
inline constexpr int AlarmMaximum = 255;  // what an alarm frame can carry

// The items of a time list: "00", "01" ... count - 1 in two digits, so an
// item's index is the value it shows.
QStringList timeItems(int count);
// An index written with two digits, as times are stored.
QString twoDigits(int index);

// The number a text stands for: blanks skipped, then the decimal digits up
// to the first other character; 0 when there are none (also for a number too
// large to hold).
int leadingNumber(const QString &text);

// The list index a stored time selects: its leading number when that is an
// item of a list of `items` entries, else the first item. SettingsFile::readTime
// reads stored times with it.
int timeIndex(const QString &stored, int items);

// The numeric boxes take digits only, at most three. `proposed` is the whole
// text a key press or a paste would leave: blanks around it are dropped, and
// anything else that is not a digit refuses the edit (nullopt).
std::optional<QString> numberBoxEdit(const QString &proposed);
// A typed character passes the key filter: a digit or Backspace.
bool numberKeyPasses(QChar c);
// The text after a key was released: a number above 255 becomes "255".
QString cappedNumberText(const QString &text);
// A box's text as it is stored: the whole number without leading zeros
// ("007" is "7", an empty box "0").
QString storedNumberText(const QString &text);

} // namespace tavolin

// The settings file access: read and write text and integers by section and key.
#include "settings/settings_file.h"

#include "platform/data_folder.h"
#include "settings/dialog_values.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cstdlib>

namespace tavolin {

namespace {
// ReadIniString passes ReadBuffer - 1 as the length limit.
constexpr int ReadBuffer = 144;  // at most 143 characters come back
}

QString defaultSettingsFolder()
{
    return dataFolder();
}

// The absolute value is taken in 64 bits so the lowest int does not overflow; -1 becomes " 1", 42
// becomes " 42".
QString iniIntText(int value)
{
    return QLatin1Char(' ') + QString::number(std::abs(qint64(value)));
}

SettingsFile::SettingsFile(const QString &folder)
    : file_(QDir(folder).filePath(QString::fromLatin1(ini::FileName)))
{
}

QString SettingsFile::ReadIniString(const QString &section, const QString &key, const QString &defaultValue)
{
    // An empty default makes a missing key and an empty one look alike, so both fall through to
    // writing the default. The default is returned even when that write fails; the failure is only
    // noted.
    const QString stored = file_.readString(section, key, QString(), ReadBuffer - 1);
    if (!stored.isEmpty())
        return stored;
    noted(file_.writeString(section, key, defaultValue));
    return defaultValue;
}

int SettingsFile::ReadIniInt(const QString &section, const QString &key, int defaultValue) const
{
    const int value = file_.readInt(section, key, defaultValue);
    return value >= -32768 && value <= 32767 ? value : defaultValue;
}

bool SettingsFile::WriteIniString(const QString &section, const QString &key, const QString &value)
{
    return noted(file_.writeString(section, key, value));
}

bool SettingsFile::WriteIniInt(const QString &section, const QString &key, int value)
{
    return noted(file_.writeString(section, key, iniIntText(value)));
}

bool SettingsFile::deleteSection(const QString &section)
{
    return noted(file_.deleteSection(section));
}

// Two range checks: first -32768..32767 in ReadIniInt, then the setting's own range. For example,
// a PingHao value of 5 reads as 0.
int SettingsFile::read(const ini::IntSetting &s) const
{
    const int value = ReadIniInt(s.section, s.key, s.defaultValue);
    return value >= s.minimum && value <= s.maximum ? value : s.defaultValue;
}

bool SettingsFile::write(const ini::IntSetting &s, int value)
{
    return WriteIniInt(s.section, s.key, value);
}

QString SettingsFile::read(const ini::TextSetting &s)
{
    const QString value = ReadIniString(s.section, s.key, s.defaultValue);
    // A value equal to the default is returned without testing the pattern; a non-matching value
    // reads as the default, but the file keeps it.
    if (s.pattern.isEmpty() || value == s.defaultValue)
        return value;
    // Anchored, so the whole value must match: "12" fails "[0-9]".
    const QRegularExpression re(QRegularExpression::anchoredPattern(s.pattern));
    return re.match(value).hasMatch() ? value : s.defaultValue;
}

bool SettingsFile::write(const ini::TextSetting &s, const QString &value)
{
    return WriteIniString(s.section, s.key, value);
}

int SettingsFile::readTime(const ini::TimeSetting &s)
{
    // The list holds maximum + 1 items: 24 for hours, 60 for minutes.
    return timeIndex(ReadIniString(s.section, s.key, QStringLiteral("00")), s.maximum + 1);
}

bool SettingsFile::writeTime(const ini::TimeSetting &s, int index)
{
    return WriteIniString(s.section, s.key, twoDigits(index));
}

// Returns the write's result unchanged and keeps the reason for only the first failure since
// beginStore, with a generic text when the file gave none.
bool SettingsFile::noted(bool written)
{
    // The first failure tells the user most: the later ones of the same
    // store fail for the same reason.
    if (!written && failure_.isEmpty())
        failure_ = file_.lastError().isEmpty() ? QStringLiteral("запись не удалась") : file_.lastError();
    return written;
}

} // namespace tavolin

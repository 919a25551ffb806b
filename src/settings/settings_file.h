// The settings file "Rivlane.ini" in the data folder: the four access
// operations every window uses, and typed access by the layout's keys.
#pragma once

#include "settings/profile_file.h"
#include "settings/settings_layout.h"

#include <QString>

namespace tavolin {

// The folder that holds the settings file: $TAVOLIN_HOME when set, else the
// per-user application data folder.
QString defaultSettingsFolder();

// An integer as WriteIniInt stores it: a blank, then the digits of the
// absolute value.
QString iniIntText(int value);

class SettingsFile {
public:
    explicit SettingsFile(const QString &folder = defaultSettingsFolder());
    QString path() const { return file_.path(); }

    // The stored text, at most 143 characters; when the key is missing or
    // empty, the default, which is then also written to the key (an empty
    // default leaves the key present and empty).
    QString ReadIniString(const QString &section, const QString &key, const QString &defaultValue);
    // The stored number; the default when the key is missing, empty, not a
    // number or outside -32768..32767. Writes nothing.
    int ReadIniInt(const QString &section, const QString &key, int defaultValue) const;
    // Stores the text as it is.
    bool WriteIniString(const QString &section, const QString &key, const QString &value);
    // Stores a blank followed by the decimal digits of the absolute value, so
    // a true (-1) is stored as " 1".
    bool WriteIniInt(const QString &section, const QString &key, int value);
    // Removes a whole section.
    bool deleteSection(const QString &section);
    // The file itself, for writes that must change several keys at once.
    ProfileFile &profile() { return file_; }
    const ProfileFile &profile() const { return file_; }

    // Typed access through the layout; a value outside its range reads as the
    // default.
    int read(const ini::IntSetting &s) const;
    bool write(const ini::IntSetting &s, int value);
    QString read(const ini::TextSetting &s);
    bool write(const ini::TextSetting &s, const QString &value);
    // The list index a stored time selects, by the rule of timeIndex ("7x"
    // selects 7, a time outside the list the first item); its default "00"
    // is written back when the key is missing or empty. Every reader of a
    // stored time comes here.
    int readTime(const ini::TimeSetting &s);
    bool writeTime(const ini::TimeSetting &s, int index);

    // A store: the keys one action of the user writes, however many.
    // beginStore() starts one; failedStore() then says why the first of its
    // writes that failed did, and is empty while every one reached the file.
    // The window that stores tells the user through its StoreFailureReporter.
    void beginStore() { failure_.clear(); }
    const QString &failedStore() const { return failure_; }

private:
    bool noted(bool written);

    ProfileFile file_;
    QString failure_;
};

} // namespace tavolin

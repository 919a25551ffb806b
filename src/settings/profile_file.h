// A profile file ("[Section]" lines and "key=value" lines) read and written
// with the semantics the settings rely on: names matched without regard to
// case, blanks around names and values trimmed, empty values kept, every line
// a call does not touch left byte for byte, each write replacing the file
// atomically.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace tavolin {

class ProfileFile {
public:
    explicit ProfileFile(const QString &path) : path_(path) {}
    const QString &path() const { return path_; }

    // The key's value, or std::nullopt when the file, the section or the key
    // is missing. At most maxLength characters come back.
    std::optional<QString> value(const QString &section, const QString &key, int maxLength = 143) const;
    // The key's value, or the default when the file, section or key is missing
    // (an empty value is returned as it is).
    QString readString(const QString &section, const QString &key, const QString &defaultValue, int maxLength = 143) const;
    // The key's value as a decimal number (an optional sign, then digits), or
    // the default when it is missing, empty or not such a number.
    int readInt(const QString &section, const QString &key, int defaultValue) const;

    // Creates the folder, file, section or key as needed and replaces the
    // key's value; an existing key keeps the spelling it was created with.
    // Refuses (false) names and values that would break the line structure,
    // and a file that exists but cannot be read (it would be overwritten).
    bool writeString(const QString &section, const QString &key, const QString &value);
    // Several keys of one section written at once: either all of them reach
    // the file or none does (keys that belong together never change halfway).
    bool writeStrings(const QString &section, const QList<std::pair<QString, QString>> &values);
    // Removes the keys of the section whose names `which` accepts, leaving
    // every other line as it was. True when none of them is left.
    bool removeKeys(const QString &section, const std::function<bool(const QString &key)> &which);
    // Removes every section of this name with all its lines. True when the
    // file afterwards holds no such section.
    bool deleteSection(const QString &section);

private:
    QString path_;
};

} // namespace tavolin

// A profile file ("[Section]" lines and "key=value" lines) read and written
// with the semantics the settings rely on: names matched without regard to
// case, blanks around names and values trimmed, empty values kept, every line
// a call does not touch left byte for byte, each write replacing the file
// atomically; a write that fails (a full disk among others) says so and
// leaves the file as it was.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace tavolin {

// The keys of one section as a single read of the file found them.
class ProfileSection {
public:
    // Whether the file was there when it was read.
    bool fileExisted() const { return exists_; }
    // As ProfileFile::value at the time of the read.
    std::optional<QString> value(const QString &key, int maxLength = 143) const;

private:
    friend class ProfileFile;
    bool exists_ = false;
    QHash<QString, QByteArray> values_;  // by case-folded name: the first key of each name
};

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
    // Every key of the section in one read, for callers that need many.
    ProfileSection section(const QString &section) const;

    // What a write does when the file is not there: create it (and its
    // folder), or fail without writing, for callers that read the file
    // before and would otherwise write a new one from nothing.
    enum class IfMissing { Create, Fail };

    // Creates the folder, file, section or key as needed and replaces the
    // key's value; an existing key keeps the spelling it was created with.
    // Refuses (false) names and values that would break the line structure,
    // and a file that exists but cannot be read (it would be overwritten).
    bool writeString(const QString &section, const QString &key, const QString &value);
    // Several keys of one section written at once, in one pass over the file
    // and one write: either all of them reach the file or none does (keys that
    // belong together never change halfway).
    bool writeStrings(const QString &section, const QList<std::pair<QString, QString>> &values,
                      IfMissing ifMissing = IfMissing::Create);
    // Removes the keys of the section whose names `which` accepts, leaving
    // every other line as it was. True when none of them is left.
    bool removeKeys(const QString &section, const std::function<bool(const QString &key)> &which);
    // Removes every section of this name with all its lines. True when the
    // file afterwards holds no such section.
    bool deleteSection(const QString &section);

    // Why the last write that failed did, in words for the user; a write
    // that succeeds leaves it as it was.
    const QString &lastError() const { return lastError_; }

private:
    QString path_;
    QString lastError_;
};

} // namespace tavolin

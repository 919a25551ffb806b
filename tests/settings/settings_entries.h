// The settings file as a list of "Section/key=value" entries, so a test can
// compare everything a window wrote, and nothing more, in one line.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

namespace tavolin::test {

inline QStringList settingsEntries(const QString &path)
{
    QFile f(path);
    QStringList entries;
    if (!f.open(QIODevice::ReadOnly))
        return entries;
    QString section;
    for (QByteArray line : f.readAll().split('\n')) {
        line = line.trimmed();
        if (line.startsWith('[') && line.endsWith(']'))
            section = QString::fromLatin1(line.mid(1, line.size() - 2));
        else if (!line.isEmpty())
            entries << section + QLatin1Char('/') + QString::fromLatin1(line);
    }
    return entries;
}

// The entries of one section.
inline QStringList sectionEntries(const QString &path, const QString &section)
{
    QStringList out;
    for (const QString &e : settingsEntries(path)) {
        if (e.startsWith(section + QLatin1Char('/')))
            out << e.mid(section.size() + 1);
    }
    return out;
}

} // namespace tavolin::test

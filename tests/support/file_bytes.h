// Whole-file reads and writes for tests that check files byte for byte.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

namespace tavolin::test {

// The file's bytes, or "<missing>" when it cannot be read.
inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

inline void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace tavolin::test

// Unique file names of the form prefix + hexadecimal number + ".tmp".
#include "platform/unique_temp_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace tavolin {

namespace {
constexpr quint32 kCount = 65535;

bool taken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();  // a dangling link still blocks the name
}
} // namespace

QString uniqueTempName(const QString &folder, const QString &prefix)
{
    static quint32 next = QRandomGenerator::global()->bounded(1u, kCount + 1);
    if (!QFileInfo(folder).isDir())
        return {};
    const QDir dir(folder);
    for (quint32 tries = 0; tries < kCount; ++tries) {
        const quint32 u = next;
        next = next % kCount + 1;  // 1 .. 65535, then round again
        const QString path = dir.filePath(prefix + QString::number(u, 16).toUpper() + QStringLiteral(".tmp"));
        if (taken(path))
            continue;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        // Created by someone else in between: try the next number. Any other
        // failure will not go away with another number.
        if (!taken(path))
            return {};
    }
    return {};
}

} // namespace tavolin

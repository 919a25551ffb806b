// Whole-file writes that a full disk cannot cut.
#include "platform/safe_write.h"

#include <QFile>
#include <QFileDevice>
#include <QSaveFile>

namespace tavolin {

namespace {

void fail(QString *error, const QFileDevice &file)
{
    if (!error)
        return;
    // A write the disk took only in part sets no system error: Qt then gives
    // the text it gives for no error at all.
    const QString why = file.errorString();
    *error = why.isEmpty() || why == QFile().errorString() ? QStringLiteral("записаны не все данные (нет места на диске?)")
                                                           : why;
}

} // namespace

bool writeWhole(QFileDevice &file, const QByteArray &bytes, QString *error)
{
    // write() may keep the bytes in Qt's buffer and say it took them all;
    // only flush() tells whether the disk did.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        fail(error, file);
        return false;
    }
    return true;
}

bool replaceFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        fail(error, file);
        return false;
    }
    if (!writeWhole(file, bytes, error))
        return false;  // never committed: the temporary file goes, the previous file stays
    if (!file.commit()) {
        fail(error, file);
        return false;
    }
    return true;
}

} // namespace tavolin

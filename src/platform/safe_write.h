// Writing files on a disk that may be full. Qt keeps small writes in a buffer
// and reports a short write only when the buffer is pushed out, which a
// QSaveFile's commit() does without telling: every file the program writes
// goes through these two functions, so no cut file ever replaces a whole one.
#pragma once

#include <QByteArray>
#include <QString>

class QFileDevice;

namespace tavolin {

// Writes every byte to an open file and pushes them past Qt's buffer. True
// only when the system took all of them; otherwise *error (when given) says
// why.
bool writeWhole(QFileDevice &file, const QByteArray &bytes, QString *error = nullptr);

// Replaces the file at `path` with `bytes` in one step: the bytes are written
// to a temporary file beside it, which takes the file's place only once all
// of them are on the disk. Whatever fails (no folder, no right to write, a
// full disk), the previous file stays byte for byte, no temporary file is
// left and *error (when given) says why.
bool replaceFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace tavolin

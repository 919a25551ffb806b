// Open and save file dialogs, and the suffix a name typed in a save dialog
// gets. The application uses Qt's dialogs; tests use a scripted chooser.
#pragma once

#include <QFileInfo>
#include <QString>

namespace tavolin {

struct FileRequest {
    QString title;
    QString filter;         // Qt filter text, e.g. "Файлы сообщений (*.MSG *.msg)"
    QString defaultSuffix;  // without the dot
    QString initialName;    // last name used, may be empty
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // Returns the chosen path, or an empty string when cancelled.
    virtual QString openFile(const FileRequest &request) = 0;
    // The save dialog does not ask about overwriting: callers ask themselves
    // once they have added their suffix.
    virtual QString saveFile(const FileRequest &request) = 0;
};

// A name chosen in a save dialog, with `suffix` (".MSG") added when the typed
// name has none: the open dialogs show only their own suffix, and a file saved
// without it could not be found there again. Callers add it before they ask
// about replacing a file, so the question names the file really replaced.
inline QString withSuffixIfNone(const QString &chosen, const QString &suffix)
{
    return QFileInfo(chosen).suffix().isEmpty() ? chosen + suffix : chosen;
}

} // namespace tavolin

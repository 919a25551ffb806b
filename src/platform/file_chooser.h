// Open and save file dialogs. The application uses Qt's dialogs; tests use a
// scripted chooser.
#pragma once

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

} // namespace tavolin

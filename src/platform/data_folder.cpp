// The folder for settings and lattice pictures.
#include "platform/data_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace tavolin {

QString dataFolder()
{
    QString folder = qEnvironmentVariable("TAVOLIN_HOME");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    folder = QDir::cleanPath(QDir(folder).absolutePath());
    QDir().mkpath(folder);
    return folder;
}

} // namespace tavolin

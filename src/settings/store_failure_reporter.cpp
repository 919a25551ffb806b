// The failed-store notice and the record of what a window has told.
#include "settings/store_failure_reporter.h"

#include "platform/prompter.h"
#include "settings/settings_file.h"

#include <QDir>

namespace tavolin {

QString storeFailureText(const QString &path, const QString &reason)
{
    // The path is shown with the platform's separators.
    return QStringLiteral("Не удалось сохранить настройки в «%1»:\n%2").arg(QDir::toNativeSeparators(path), reason);
}

bool StoreFailureReporter::report(const SettingsFile &settings)
{
    const QString &reason = settings.failedStore();
    // An empty reason means the last store reached the file, so nothing is shown.
    if (reason.isEmpty())
        return false;
    const std::pair<QString, QString> failure{settings.path(), reason};
    // told_ is searched in a straight line for the exact path and reason pair.
    if (told_.contains(failure))
        return false;
    told_.append(failure);
    prompter_.notify(storeFailureText(settings.path(), reason), QStringLiteral("Ошибка"), Prompter::Icon::Critical);
    return true;
}

} // namespace tavolin

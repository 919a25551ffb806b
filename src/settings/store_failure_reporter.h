// The notice that a settings store did not reach the file, told once per
// window for the same file and reason.
#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace tavolin {

class Prompter;
class SettingsFile;

// The notice that a store on the settings file at `path` failed for `reason`.
QString storeFailureText(const QString &path, const QString &reason);

// A window owns one from its opening to its closing and reports every store
// it makes through it; a send window opened from a dialog reports through
// the dialog's, since the user is still in the dialog. A full disk fails
// every store of a window alike, and one notice says all there is to say;
// another reason or another file is news and is told again. A window opened
// again owns a new one, so a disk still full is told again then.
class StoreFailureReporter {
public:
    explicit StoreFailureReporter(Prompter &prompter) : prompter_(prompter) {}
    StoreFailureReporter(const StoreFailureReporter &) = delete;
    StoreFailureReporter &operator=(const StoreFailureReporter &) = delete;

    // Tells the user that the store begun last on `settings` did not reach
    // the file, with the path and the reason, unless this window has told
    // that already. True when it told.
    bool report(const SettingsFile &settings);

private:
    Prompter &prompter_;
    QList<std::pair<QString, QString>> told_;  // path and reason
};

} // namespace tavolin

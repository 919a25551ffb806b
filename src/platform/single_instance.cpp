// Single-instance lock on QLockFile.
#include "platform/single_instance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace tavolin {

SingleInstanceLock::SingleInstanceLock(const QString &name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    path_ = QDir(folder).filePath(name + QStringLiteral(".lock"));
    lock_ = std::make_unique<QLockFile>(path_);
    // A running copy holds its lock for as long as it runs, so age never
    // makes a lock stale; only a holder that is gone does.
    lock_->setStaleLockTime(0);
}

SingleInstanceLock::~SingleInstanceLock()
{
    if (lock_ && lock_->isLocked())
        lock_->unlock();
}

bool SingleInstanceLock::tryAcquire()
{
    if (lock_->isLocked())
        return true;
    if (lock_->tryLock(0))
        return true;
    // tryLock removes a stale file and retries by itself only while waiting;
    // take a stale lock over explicitly.
    if (lock_->error() == QLockFile::LockFailedError && lock_->removeStaleLockFile())
        return lock_->tryLock(0);
    return false;
}

bool SingleInstanceLock::isHeld() const { return lock_->isLocked(); }

} // namespace tavolin

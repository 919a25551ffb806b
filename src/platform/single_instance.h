// One running copy per user: a lock file in the per-user runtime folder.
#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace tavolin {

class SingleInstanceLock {
public:
    // The lock file is `name`.lock in the runtime folder ($XDG_RUNTIME_DIR).
    explicit SingleInstanceLock(const QString &name = QStringLiteral("tavolin"));
    ~SingleInstanceLock();  // releases the lock when held
    SingleInstanceLock(const SingleInstanceLock &) = delete;
    SingleInstanceLock &operator=(const SingleInstanceLock &) = delete;

    // True when this is the only running copy (the lock is now held). A lock
    // left behind by a copy that no longer runs is taken over.
    bool tryAcquire();
    bool isHeld() const;
    QString path() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace tavolin

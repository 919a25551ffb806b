// A limit on the size of files the test process writes: writes beyond it
// fail the way they fail on a full disk, also for root, who ignores folder
// permissions.
#pragma once

#include "platform/safe_write.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <csignal>
#include <sys/resource.h>

namespace tavolin::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit old_{};
};

// Qt keeps up to 16 KiB of writes in a buffer: a full disk must be caught
// below and above that size.
inline constexpr int SmallFileBytes = 1000;
inline constexpr int LargeFileBytes = 40000;

// Where a full disk stops a file of `size` bytes: "zero" takes none of it,
// "mid" half of it, "short" all but its last byte.
inline rlim_t stopAt(const QByteArray &where, qint64 size)
{
    if (where == "zero")
        return 0;
    if (where == "mid")
        return rlim_t(size / 2);
    return rlim_t(size - 1);
}

inline const QByteArray FullDiskStops[] = {"zero", "mid", "short"};

// What the program's writer says when a full disk stops `bytes` at `limit`:
// a probe file in `folder` is written as the program would write it.
inline QString fullDiskReason(const QString &folder, rlim_t limit, const QByteArray &bytes)
{
    QString reason;
    FileSizeLimit disk(limit);
    replaceFile(QDir(folder).filePath(QStringLiteral("probe")), bytes, &reason);
    return reason;
}

} // namespace tavolin::test

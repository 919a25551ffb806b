// Data folder, unique temp names and the single-instance lock.
#include "platform/data_folder.h"
#include "platform/single_instance.h"
#include "platform/unique_temp_name.h"
#include "support/test_main.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

using namespace tavolin;

namespace {
// Names the lock the child process must take. When it is unset, holdLockForParent skips, so a
// normal run never waits on it.
const char *const kHoldEnv = "TAVOLIN_TEST_HOLD_LOCK";
}

class TestPlatformFiles : public QObject {
    Q_OBJECT
private slots:
    // Data folder
    void dataFolder_followsTavolinHomeAndIsCreated();
    void dataFolder_withoutTavolinHome_isAppData();
    // Unique temp names
    void uniqueTempName_createsEmptyFileWithHexName();
    void uniqueTempName_findsTheLastFreeNumberThenFails();
    void uniqueTempName_missingFolder_failsCleanly();
    // Single instance
    void singleInstance_secondLockInProcessFails();
    void singleInstance_otherProcessHolds_thenItsStaleLockIsTakenOver();
    void singleInstance_staleLockFileIsTakenOver();
    void holdLockForParent();  // runs in the child process of the test above
};

void TestPlatformFiles::dataFolder_followsTavolinHomeAndIsCreated()
{
    // The variable is saved first and restored right after the single call, before any check can
    // fail and leave the test early.
    const QByteArray saved = qgetenv("TAVOLIN_HOME");
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    // Neither a nor b exists yet, so dataFolder must create both levels and return the cleaned
    // path.
    const QString home = tmp.filePath(QStringLiteral("a/b"));
    qputenv("TAVOLIN_HOME", QFile::encodeName(home));
    const QString folder = dataFolder();
    qputenv("TAVOLIN_HOME", saved);
    QCOMPARE(folder, QDir::cleanPath(home));
    QVERIFY(QDir(folder).exists());
}

void TestPlatformFiles::dataFolder_withoutTavolinHome_isAppData()
{
    const QByteArray saved = qgetenv("TAVOLIN_HOME");
    qunsetenv("TAVOLIN_HOME");
    const QString folder = dataFolder();
    qputenv("TAVOLIN_HOME", saved);
    // Test mode keeps this inside the test's own standard paths.
    QCOMPARE(folder, QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    QVERIFY(QDir(folder).exists());
}

void TestPlatformFiles::uniqueTempName_createsEmptyFileWithHexName()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    // The name is dzd, then 1 to 4 uppercase hex digits with no leading zero (the numbers 1 to
    // FFFF), then .tmp.
    const QRegularExpression pattern(QStringLiteral("^dzd[1-9A-F][0-9A-F]{0,3}\\.tmp$"));
    QSet<QString> names;
    for (int i = 0; i < 20; ++i) {
        // Each call must create its file, so the next call cannot choose the same name. Twenty
        // distinct names at the end show this.
        const QString path = uniqueTempName(tmp.path(), QStringLiteral("dzd"));
        QVERIFY(!path.isEmpty());
        const QFileInfo info(path);
        QCOMPARE(info.absolutePath(), QDir(tmp.path()).absolutePath());
        QVERIFY2(pattern.match(info.fileName()).hasMatch(), qPrintable(info.fileName()));
        QVERIFY(info.exists());
        QCOMPARE(info.size(), 0);
        names.insert(info.fileName());
    }
    QCOMPARE(names.size(), 20);
}

void TestPlatformFiles::uniqueTempName_findsTheLastFreeNumberThenFails()
{
    // Every number but 0x1A2B is taken (some by other kinds of entries): that
    // one must be found, and after it nothing is left.
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QDir dir(tmp.path());
    // This makes 65534 entries: every number from 1 to FFFF except 1A2B, in the same uppercase hex
    // form the function uses.
    for (int u = 1; u <= 65535; ++u) {
        if (u == 0x1A2B)
            continue;
        const QString name = QStringLiteral("dzd%1.tmp").arg(QString::number(u, 16).toUpper());
        // Entry 77 is a directory and 78 is a symlink to a missing target. Both must count as
        // taken even though no regular file has those names.
        if (u == 0x77)
            QVERIFY(dir.mkdir(name));
        else if (u == 0x78)
            QVERIFY(QFile::link(tmp.filePath(QStringLiteral("nowhere")), dir.filePath(name)));
        else {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Each file holds one byte, so a file emptied by the search would show size 0.
            f.write("x");
        }
    }
    const QString path = uniqueTempName(tmp.path(), QStringLiteral("dzd"));
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("dzd1A2B.tmp"));
    QCOMPARE(QFileInfo(path).size(), 0);
    // With 1A2B now taken as well, every number is in use, and the function returns an empty
    // string rather than reusing a name.
    QCOMPARE(uniqueTempName(tmp.path(), QStringLiteral("dzd")), QString());
    // Nothing else was touched: no file of ours was emptied.
    QFile other(dir.filePath(QStringLiteral("dzd1.tmp")));
    QCOMPARE(other.size(), 1);
}

void TestPlatformFiles::uniqueTempName_missingFolder_failsCleanly()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    // A folder that does not exist gives an empty result, and the function must not create the
    // folder.
    QCOMPARE(uniqueTempName(tmp.filePath(QStringLiteral("missing")), QStringLiteral("dzd")), QString());
    QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("missing"))));
}

void TestPlatformFiles::singleInstance_secondLockInProcessFails()
{
    {
        SingleInstanceLock first(QStringLiteral("in-process"));
        QVERIFY(first.tryAcquire());
        QVERIFY(first.isHeld());
        // The lock file lives in the runtime folder and exists while the lock is held.
        QVERIFY(first.path().startsWith(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)));
        QVERIFY(QFileInfo::exists(first.path()));
        SingleInstanceLock second(QStringLiteral("in-process"));
        // A second lock object with the same name fails even inside the process that holds the
        // lock.
        QVERIFY(!second.tryAcquire());
        QVERIFY(!second.isHeld());
    }
    // The first one released its lock when it went away.
    SingleInstanceLock third(QStringLiteral("in-process"));
    QVERIFY(third.tryAcquire());
}

void TestPlatformFiles::singleInstance_otherProcessHolds_thenItsStaleLockIsTakenOver()
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kHoldEnv), QStringLiteral("other-process"));
    child.setProcessEnvironment(env);
    // The child is this same test binary, told by its argument to run only holdLockForParent, with
    // the lock name passed in the environment.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("holdLockForParent")});
    QVERIFY(child.waitForStarted());
    QByteArray out;
    // Output is read until HELD arrives. If 10 seconds pass with no new output, the loop ends and
    // the check below fails, showing what was read.
    while (!out.contains("HELD") && child.waitForReadyRead(10000))
        out += child.readAllStandardOutput();
    QVERIFY2(out.contains("HELD"), out.constData());

    SingleInstanceLock mine(QStringLiteral("other-process"));
    // A live process holds the lock, so taking it here fails.
    QVERIFY(!mine.tryAcquire());

    // The holder dies without releasing: its lock file stays behind, stale.
    child.kill();
    QVERIFY(child.waitForFinished());
    QVERIFY(QFileInfo::exists(mine.path()));
    // The holder's process is gone, so the file it left counts as stale and is taken over.
    QVERIFY(mine.tryAcquire());
}

void TestPlatformFiles::singleInstance_staleLockFileIsTakenOver()
{
    // A lock file written by a process that has ended.
    QProcess gone;
    // true exits at once, which gives the id of a process known to have ended.
    gone.start(QStringLiteral("true"), {});
    QVERIFY(gone.waitForStarted());
    const qint64 deadPid = gone.processId();
    QVERIFY(gone.waitForFinished());
    SingleInstanceLock probe(QStringLiteral("stale"));
    {
        QFile f(probe.path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Process id, application name and host name, one per line in the order QLockFile uses, so
        // the file looks like a lock from this machine whose owner has died.
        f.write(QByteArray::number(deadPid) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n' +
                QSysInfo::machineHostName().toUtf8() + '\n');
    }
    QVERIFY(probe.tryAcquire());
    SingleInstanceLock again(QStringLiteral("stale"));
    // Once taken over, the lock is really held, and another object still fails.
    QVERIFY(!again.tryAcquire());
}

void TestPlatformFiles::holdLockForParent()
{
    const QString name = qEnvironmentVariable(kHoldEnv);
    if (name.isEmpty())
        QSKIP("runs only as the lock holder of another test");
    SingleInstanceLock lock(name);
    // HELD is printed only after the lock is taken, so the parent never tests the lock before the
    // child holds it.
    QVERIFY(lock.tryAcquire());
    fputs("HELD\n", stdout);
    fflush(stdout);
    QThread::sleep(60);  // the parent kills this process
}

TAVOLIN_TEST_MAIN(TestPlatformFiles)
#include "tst_platform_files.moc"

// Whole-file writes on a full disk: a short write is reported and never
// replaces the previous file, below and above Qt's write buffer.
#include "platform/safe_write.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/test_main.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tavolin;
using namespace tavolin::test;

namespace {

// Builds `size` bytes of `fill` with a newline at every 80th position (indices 79, 159, …), so the
// data reads as 79-character lines; for example, size 300 puts newlines at 79, 159 and 239, and a
// size below 80 gets none.
QByteArray content(int size, char fill)
{
    QByteArray bytes(size, fill);
    for (int i = 79; i < size; i += 80)
        bytes[i] = '\n';
    return bytes;
}

} // namespace

class TestSafeWrite : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function and every data row, so each run starts in its
    // own empty folder.
    void init();
    void fullDisk_keepsPreviousFile_data();
    void fullDisk_keepsPreviousFile();
    void exactFit_writesEveryByte_data();
    void exactFit_writesEveryByte();
    void missingFolder_isReported();

private:
    QString path() const { return dir_->filePath(QStringLiteral("file.bin")); }
    // Hidden files are listed too, so a leftover temporary file with a dot name still shows up in
    // the comparisons.
    QStringList files() const { return QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden); }
    // Replacing the pointer in init destroys the previous QTemporaryDir, which by default removes
    // its folder.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestSafeWrite::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

// Every routine, size and entry of FullDiskStops gets a row that has a previous file; a single
// extra row checks a replace with nothing to keep.
void TestSafeWrite::fullDisk_keepsPreviousFile_data()
{
    QTest::addColumn<QString>("routine");  // "replace" a file, or "write" into an open one
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("stop");
    QTest::addColumn<bool>("hadFile");
    for (const char *routine : {"replace", "write"}) {
        for (int size : {SmallFileBytes, LargeFileBytes}) {
            for (const QByteArray &stop : FullDiskStops) {
                QTest::addRow("%s %d bytes, stopped at %s", routine, size, stop.constData())
                    << routine << size << stop << true;
            }
        }
    }
    QTest::newRow("replace, no previous file") << "replace" << SmallFileBytes << QByteArray("mid") << false;
}

void TestSafeWrite::fullDisk_keepsPreviousFile()
{
    QFETCH(QString, routine);
    QFETCH(int, size);
    QFETCH(QByteArray, stop);
    QFETCH(bool, hadFile);
    // The old and new contents use different fill bytes, so any partly replaced file differs from
    // `previous`.
    const QByteArray previous = content(300, 'p');
    if (hadFile)
        writeAll(path(), previous);
    const QByteArray bytes = content(size, 'n');

    bool written = true;
    QString error;
    if (routine == "replace") {
        {
            // The braces end `full` before the file is read back and listed.
            FileSizeLimit full(stopAt(stop, size));
            written = replaceFile(path(), bytes, &error);
        }
        // Without a previous file, the failed replace must leave nothing, so readAll's marker for
        // an absent file is expected.
        QCOMPARE(readAll(path()), hadFile ? previous : QByteArray("<missing>"));
        QCOMPARE(files(), hadFile ? QStringList{QStringLiteral("file.bin")} : QStringList{});  // no temporary left
    } else {
        // Only the result and the error text are checked here, not what reached open.bin.
        QFile file(dir_->filePath(QStringLiteral("open.bin")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        FileSizeLimit full(stopAt(stop, size));
        written = writeWhole(file, bytes, &error);
    }
    QVERIFY(!written);
    QVERIFY(!error.isEmpty());
    // A default-constructed QFile's text is the generic one, so the routine must set a reason of
    // its own.
    QVERIFY2(error != QFile().errorString(), qPrintable(error));  // a reason, not "Unknown error"
}

void TestSafeWrite::exactFit_writesEveryByte_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("small") << SmallFileBytes;
    QTest::newRow("large") << LargeFileBytes;
}

void TestSafeWrite::exactFit_writesEveryByte()
{
    // The limit of the tests above stops a write one byte early, not more.
    QFETCH(int, size);
    writeAll(path(), content(300, 'p'));
    const QByteArray bytes = content(size, 'n');
    bool written = false;
    {
        // A limit of exactly `size` bytes has room for every byte and no more.
        FileSizeLimit full{rlim_t(size)};
        written = replaceFile(path(), bytes);
    }
    QVERIFY(written);
    QCOMPARE(readAll(path()), bytes);
    QCOMPARE(files(), QStringList{QStringLiteral("file.bin")});
}

void TestSafeWrite::missingFolder_isReported()
{
    QString error;
    QVERIFY(!replaceFile(dir_->filePath(QStringLiteral("gone/file.bin")), "x", &error));
    QVERIFY(!error.isEmpty());
    // The failed replace must not create the missing parent folder on its way.
    QVERIFY(!QFileInfo::exists(dir_->filePath(QStringLiteral("gone"))));
}

TAVOLIN_TEST_MAIN(TestSafeWrite)
#include "tst_safe_write.moc"

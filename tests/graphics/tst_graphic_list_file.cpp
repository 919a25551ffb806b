// ".Lst" graphic list files: the exact bytes written, and the reader over good
// and bad files.
#include "graphics/graphic_list_file.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/test_main.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <unistd.h>

using namespace tavolin;
using namespace tavolin::test;

// This declaration lets QList<int> serve as a column type for QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(QList<int>)

class TestGraphicListFile : public QObject {
    Q_OBJECT
private slots:
    // All test functions share the one temporary directory, so a file name reused by several tests
    // is overwritten each time.
    void initTestCase() { QVERIFY(dir.isValid()); }

    // --- writing ---
    void write_exactBytes_data();
    void write_exactBytes();
    void write_roundTrip();
    void write_failureKeepsPreviousFile();
    void write_fullDisk_keepsPreviousFile_data();
    void write_fullDisk_keepsPreviousFile();

    // --- reading ---
    void parse_data();
    void parse();
    void read_unreadableFile_data();
    void read_unreadableFile();
    void read_overlongLineRefused();
    void read_mutatedFilesNeverCrash();

private:
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// --- writing ---

void TestGraphicListFile::write_exactBytes_data()
{
    QTest::addColumn<QList<int>>("isns");
    QTest::addColumn<QByteArray>("bytes");
    // Each number is written followed by ";", the whole list sits inside double quotes, and the
    // line ends in CR LF. An empty list becomes "\"\"\r\n". Duplicates are written as they are.
    QTest::newRow("3 1 5") << QList<int>{3, 1, 5} << QByteArray("\"3;1;5;\"\r\n");
    QTest::newRow("4 9") << QList<int>{4, 9} << QByteArray("\"4;9;\"\r\n");
    QTest::newRow("empty") << QList<int>{} << QByteArray("\"\"\r\n");
    QTest::newRow("duplicates, large numbers") << QList<int>{12, 12, 305} << QByteArray("\"12;12;305;\"\r\n");
}

void TestGraphicListFile::write_exactBytes()
{
    QFETCH(QList<int>, isns);
    QFETCH(QByteArray, bytes);
    // The test checks both the in-memory byte builder and the file written through
    // writeGraphicListFile against the same expected bytes.
    QCOMPARE(graphicListFileBytes(isns), bytes);
    const QString file = path(QStringLiteral("exact.Lst"));
    QString error;
    QVERIFY2(writeGraphicListFile(file, isns, &error), qPrintable(error));
    QCOMPARE(readAll(file), bytes);
}

void TestGraphicListFile::write_roundTrip()
{
    // Every list has at most eight numbers, all within 1..8. Reading back with a store of 8
    // therefore accepts each one unchanged and cuts nothing. The same file is overwritten in every
    // round.
    const QList<int> lists[] = {{}, {1}, {3, 1, 5}, {8, 7, 6, 5, 4, 3, 2, 1}, {2, 2, 2}};
    for (const QList<int> &isns : lists) {
        const QString file = path(QStringLiteral("round.Lst"));
        QVERIFY(writeGraphicListFile(file, isns, nullptr));
        const GraphicListRead read = readGraphicListFile(file, 8);
        QVERIFY2(read.ok, qPrintable(read.error));
        QCOMPARE(read.isns, isns);
        QCOMPARE(read.cut, 0);
    }
}

void TestGraphicListFile::write_failureKeepsPreviousFile()
{
    // A folder that does not exist: nothing can be written, and the error says why.
    QString error;
    QVERIFY(!writeGraphicListFile(path(QStringLiteral("missing/x.Lst")), {1}, &error));
    // A failed write must always fill in the error text.
    QVERIFY(!error.isEmpty());

    // A file that cannot be replaced stays as it was.
    if (::geteuid() == 0)
        QSKIP("root writes into read-only folders");
    QDir(dir.path()).mkdir(QStringLiteral("locked"));
    const QString file = path(QStringLiteral("locked/old.Lst"));
    writeAll(file, "\"1;\"\r\n");
    // The folder becomes read and execute only, while the file inside stays writable. Permissions
    // are restored before the comparison so the temporary directory can be removed.
    QFile::setPermissions(path(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner);
    QVERIFY(!writeGraphicListFile(file, {2, 3}, &error));
    QFile::setPermissions(path(QStringLiteral("locked")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(readAll(file), QByteArray("\"1;\"\r\n"));
}

void TestGraphicListFile::write_fullDisk_keepsPreviousFile_data()
{
    // A list file holds at most eight numbers: it is always far below Qt's
    // 16 KiB write buffer, where a short write shows only when it is flushed.
    QTest::addColumn<QByteArray>("stop");
    // One row is added for each stop point named in FullDiskStops.
    for (const QByteArray &stop : FullDiskStops)
        QTest::addRow("stopped at %s", stop.constData()) << stop;
}

void TestGraphicListFile::write_fullDisk_keepsPreviousFile()
{
    QFETCH(QByteArray, stop);
    const QString file = path(QStringLiteral("full.Lst"));
    const QByteArray previous = "\"1;\"\r\n";
    writeAll(file, previous);
    const QList<int> isns{12, 305, 7, 4, 1000, 8, 16, 2};
    bool written = true;
    QString error;
    {
        // The size limit is in force only inside the braces. It is lifted before the file is read
        // back and before later tests run.
        FileSizeLimit full(stopAt(stop, graphicListFileBytes(isns).size()));
        written = writeGraphicListFile(file, isns, &error);
    }
    QVERIFY(!written);
    QVERIFY(!error.isEmpty());
    QCOMPARE(readAll(file), previous);
    // Hidden files are listed too. Only full.Lst may match "full*", so no other file starting with
    // "full" may be left behind.
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("full*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("full.Lst")});
}

// --- reading ---

void TestGraphicListFile::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // stored is the number of graphics in the store. Every accepted entry must lie in 1..stored,
    // and cut counts the entries dropped beyond eight.
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QList<int>>("isns");
    QTest::addColumn<int>("cut");

    // Line endings of either kind, or none; only the first line counts.
    QTest::newRow("CR LF") << QByteArray("\"3;1;5;\"\r\n") << 5 << true << QList<int>{3, 1, 5} << 0;
    QTest::newRow("LF") << QByteArray("\"3;1;5;\"\n") << 5 << true << QList<int>{3, 1, 5} << 0;
    QTest::newRow("CR") << QByteArray("\"3;1;5;\"\r") << 5 << true << QList<int>{3, 1, 5} << 0;
    QTest::newRow("no line end") << QByteArray("\"3;1;5;\"") << 5 << true << QList<int>{3, 1, 5} << 0;
    QTest::newRow("second line ignored") << QByteArray("\"2;\"\r\n\"7;\"\r\n") << 5 << true << QList<int>{2} << 0;
    QTest::newRow("blanks around the quotes") << QByteArray("  \"4;\"  \r\n") << 5 << true << QList<int>{4} << 0;
    QTest::newRow("empty list") << QByteArray("\"\"\r\n") << 0 << true << QList<int>{} << 0;
    // The text after the last ";" is no entry.
    QTest::newRow("no final semicolon") << QByteArray("\"3;1;5\"\r\n") << 5 << true << QList<int>{3, 1} << 0;
    QTest::newRow("single entry without semicolon") << QByteArray("\"3\"\r\n") << 5 << true << QList<int>{} << 0;
    QTest::newRow("duplicates kept") << QByteArray("\"3;3;\"\r\n") << 5 << true << QList<int>{3, 3} << 0;
    QTest::newRow("highest number") << QByteArray("\"12;\"\r\n") << 12 << true << QList<int>{12} << 0;

    // More than eight: the first eight are kept and the rest counted.
    QTest::newRow("nine entries") << QByteArray("\"1;2;3;4;5;6;7;8;9;\"\r\n") << 9 << true
                                  << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << 1;
    // Twenty entries keep the first eight and set cut to 12. In the next row, "x" and "0" fall
    // beyond the eighth entry and are counted in cut (2) without being checked.
    QTest::newRow("twenty entries") << QByteArray("\"" + QByteArray("2;").repeated(20) + "\"\r\n") << 2 << true
                                    << QList<int>(8, 2) << 12;
    QTest::newRow("junk past the eighth is cut") << QByteArray("\"1;1;1;1;1;1;1;1;x;0;\"\r\n") << 1 << true
                                                 << QList<int>(8, 1) << 2;

    // Numbers outside 1..stored and pieces that are no number: refused.
    QTest::newRow("zero") << QByteArray("\"0;\"\r\n") << 5 << false << QList<int>{} << 0;
    QTest::newRow("above the stored count") << QByteArray("\"2;6;\"\r\n") << 5 << false << QList<int>{} << 0;
    QTest::newRow("nothing stored") << QByteArray("\"1;\"\r\n") << 0 << false << QList<int>{} << 0;
    QTest::newRow("negative") << QByteArray("\"-1;\"\r\n") << 5 << false << QList<int>{} << 0;
    QTest::newRow("plus sign") << QByteArray("\"+1;\"\r\n") << 5 << false << QList<int>{} << 0;
    QTest::newRow("blank in an entry") << QByteArray("\" 3;\"\r\n") << 5 << false << QList<int>{} << 0;
    QTest::newRow("empty entry") << QByteArray("\"3;;5;\"\r\n") << 5 << false << QList<int>{} << 0;
    QTest::newRow("letters") << QByteArray("\"3;abc;\"\r\n") << 5 << false << QList<int>{} << 0;
    // The huge number is refused even with stored at 32767.
    QTest::newRow("huge number") << QByteArray("\"99999999999;\"\r\n") << 32767 << false << QList<int>{} << 0;
    QTest::newRow("path in an entry") << QByteArray("\"../../etc;\"\r\n") << 5 << false << QList<int>{} << 0;

    // Not a list file at all.
    QTest::newRow("empty file") << QByteArray() << 5 << false << QList<int>{} << 0;
    QTest::newRow("no quotes") << QByteArray("3;1;5;\r\n") << 5 << false << QList<int>{} << 0;
    // The closing quote is on the second line, so the first line, which alone is read, is
    // unclosed. In the same way, an empty first line is refused even though a valid list follows
    // it.
    QTest::newRow("unclosed quote") << QByteArray("\"3;1;5;\r\n\"") << 5 << false << QList<int>{} << 0;
    QTest::newRow("empty first line") << QByteArray("\r\n\"3;\"\r\n") << 5 << false << QList<int>{} << 0;
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << 5 << false << QList<int>{} << 0;
    QTest::newRow("NUL inside the quotes") << QByteArray("\"3\0;\"\r\n", 7) << 5 << false << QList<int>{} << 0;
}

void TestGraphicListFile::parse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, stored);
    QFETCH(bool, ok);
    QFETCH(QList<int>, isns);
    QFETCH(int, cut);

    // Through a real file, as the window reads it.
    const QString file = path(QStringLiteral("parse.Lst"));
    // The bytes are written to a real file and read back through readGraphicListFile.
    writeAll(file, bytes);
    const GraphicListRead read = readGraphicListFile(file, stored);
    QCOMPARE(read.ok, ok);
    if (ok) {
        QCOMPARE(read.isns, isns);
        QCOMPARE(read.cut, cut);
    } else {
        QVERIFY(read.isns.isEmpty());
        QVERIFY(!read.error.isEmpty());
    }
}

void TestGraphicListFile::read_unreadableFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << QStringLiteral("nothing-here.Lst");
    QTest::newRow("a folder") << QStringLiteral("folder.Lst");
    QTest::newRow("no permission") << QStringLiteral("secret.Lst");
}

void TestGraphicListFile::read_unreadableFile()
{
    QFETCH(QString, name);
    if (name == QLatin1String("folder.Lst")) {
        // The "missing" row creates nothing. The folder row creates a directory with the list
        // file's name. The permission row leaves the file write-only for its owner.
        QDir(dir.path()).mkpath(name);
    } else if (name == QLatin1String("secret.Lst")) {
        if (::geteuid() == 0)
            QSKIP("root reads every file");
        writeAll(path(name), "\"1;\"\r\n");
        QFile::setPermissions(path(name), QFile::WriteOwner);
    }
    const GraphicListRead read = readGraphicListFile(path(name), 5);
    QVERIFY(!read.ok);
    QVERIFY(read.isns.isEmpty());
    QVERIFY(!read.error.isEmpty());
}

void TestGraphicListFile::read_overlongLineRefused()
{
    // Megabytes without a line end are not read whole and not taken as a list.
    const QString file = path(QStringLiteral("long.Lst"));
    // 600 × 1024 copies of "1;" come to 1,228,800 bytes after a single quote, with no closing
    // quote and no line end.
    writeAll(file, "\"" + QByteArray("1;").repeated(600 * 1024));
    const GraphicListRead read = readGraphicListFile(file, 5);
    QVERIFY(!read.ok);
    QVERIFY(!read.error.isEmpty());
}

void TestGraphicListFile::read_mutatedFilesNeverCrash()
{
    // Truncations, bit flips and wild numbers: a clear refusal or a list of at
    // most eight numbers within the store, never anything else.
    const QByteArray good = graphicListFileBytes({3, 1, 5, 2, 4, 4, 1, 3});
    // A fixed seed of 19 makes each of the 600 rounds repeatable. Round % 3 picks the mutation:
    // truncation to a random length from 0 to the full size, one to three single-bit flips, or
    // insertion of one of the wild pieces at a random position.
    QRandomGenerator rng(19);
    const QByteArray wild[] = {"0", "-7", "65536", "2147483648", "", " ", "\"", ";", "\r", "\n", "\xff"};
    const QString file = path(QStringLiteral("mutated.Lst"));
    for (int round = 0; round < 600; ++round) {
        QByteArray bytes = good;
        switch (round % 3) {
        case 0:
            bytes.truncate(rng.bounded(int(bytes.size()) + 1));
            break;
        case 1:
            for (int flips = 1 + rng.bounded(3); flips > 0; --flips)
                bytes[rng.bounded(int(bytes.size()))] ^= char(1 << rng.bounded(8));
            break;
        default:
            bytes.insert(rng.bounded(int(bytes.size()) + 1), wild[rng.bounded(int(std::size(wild)))]);
            break;
        }
        writeAll(file, bytes);
        // stored is drawn from 0..6. Since good contains 5 and 4, lower counts force refusals of
        // an untouched valid list as well.
        const int stored = rng.bounded(0, 7);
        const GraphicListRead read = readGraphicListFile(file, stored);
        if (!read.ok) {
            // The mutated bytes, in hex, are the failure message, so a failing input can be
            // rebuilt.
            QVERIFY2(!read.error.isEmpty(), bytes.toHex().constData());
            continue;
        }
        QVERIFY(read.isns.size() <= GraphicListLimit);
        for (int isn : read.isns)
            QVERIFY2(isn >= 1 && isn <= stored, bytes.toHex().constData());
    }
}

TAVOLIN_TEST_MAIN(TestGraphicListFile)
#include "tst_graphic_list_file.moc"

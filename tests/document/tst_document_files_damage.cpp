// Damaged record files and pictures are refused without losing the open
// document; a failed save keeps the previous pair.
#include "document/dat_file.h"
#include "document/msg_file.h"
#include "files_rig.h"
#include "support/check_document.h"
#include "support/document_compare.h"
#include "support/file_size_limit.h"
#include "support/test_main.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <random>

using namespace tavolin;
using namespace tavolin::test;

// Each slot works in a fresh temporary folder made by init(), so files saved or damaged by one
// case never reach the next.
class TestDocumentFilesDamage : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and before each data row; resetting dir_ destroys the
    // previous QTemporaryDir, which removes its folder and everything in it.
    void init();

    // damaged files and failed writes
    void open_refused_keepsDocument_data();
    void open_refused_keepsDocument();
    void open_mutatedPair_neverLosesDocument();
    void save_failedWrite_keepsPreviousPair_data();
    void save_failedWrite_keepsPreviousPair();
    void save_readOnlyFolder_keepsPreviousPair();
    void save_fullDisk_keepsPreviousPair_data();
    void save_fullDisk_keepsPreviousPair();
    void save_failingSteps_keepPreviousPair_data();
    void save_failingSteps_keepPreviousPair();

private:
    // Builds a path inside the current test's temporary folder; that folder changes with every
    // init(), so paths built here must not outlive one test.
    QString path(const QString &name) const { return dir_->filePath(name); }
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestDocumentFilesDamage::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

// ---------------------------------------------------------------- damaged files

void TestDocumentFilesDamage::open_refused_keepsDocument_data()
{
    // The message names the file and says why in the interface's language.
    QTest::addColumn<QString>("damage");
    // Each row pairs a damage kind, handled by the if-chain in the test, with a fragment of the
    // refusal text; the fragment is matched with contains(), so a row may give only the part that
    // matters, as the empty-picture row does.
    QTest::addColumn<QString>("reason");
    QTest::newRow("no such record file") << "noRecords" << QStringLiteral("none.MSG» не открывается: файл не найден");
    QTest::newRow("record file is a folder") << "folder"
                                            << QStringLiteral("folder.MSG» не открывается: это папка, а не файл");
    QTest::newRow("picture missing") << "noPicture" << QStringLiteral("не найден файл рисунка «");
    // The test appends 17 spaces to a sound record file, so its length stops being a multiple of
    // the 41-byte record.
    QTest::newRow("partial record") << "partialRecord"
                                    << QStringLiteral("не кратна длине записи (41 байт): последняя запись неполная");
    // The test writes 1000000 into the line number of record 6; the refusal reports it next to the
    // record's unchanged vertical position.
    QTest::newRow("wild line number")
        << "wildLine" << QStringLiteral("недопустимая запись 6: вертикальная позиция 0 не соответствует строке 1000000");
    QTest::newRow("picture undecodable") << "garbagePicture"
                                         << QStringLiteral("d.DAT» не читается: это не файл Windows BMP");
    QTest::newRow("picture empty") << "emptyPicture" << QStringLiteral("d.DAT» не читается: ");
    // The picture becomes a sound image cropped from the saved canvas, so it decodes but is too
    // small for the records.
    QTest::newRow("picture too small") << "smallPicture"
                                       << QStringLiteral("(633 x 200) меньше, чем нужно для записей");
    // The picture file of a sound pair is offered as the record file.
    QTest::newRow("record file named .DAT") << "datName" << QStringLiteral("это файл рисунка, а не файл сообщений");
}

void TestDocumentFilesDamage::open_refused_keepsDocument()
{
    QFETCH(QString, damage);
    QFETCH(QString, reason);
    // The source rig saves a sound pair d.MSG and d.DAT; each row then damages one of the files or
    // picks another path to open.
    Rig src;
    buildThreeFiles(src.doc);
    src.chooser.saveAnswers << path("d.MSG");
    QVERIFY(src.files.Save());
    QString chosen = path("d.MSG");
    if (damage == "noRecords")
        chosen = path("none.MSG");
    else if (damage == "folder") {
        chosen = path("folder.MSG");
        QVERIFY(QDir().mkdir(chosen));
    } else if (damage == "noPicture")
        QVERIFY(QFile::remove(path("d.DAT")));
    else if (damage == "partialRecord")
        QVERIFY(writeFile(chosen, readFile(chosen) + QByteArray(17, ' ')));
    else if (damage == "wildLine") {
        QByteArray b = readFile(chosen);
        // Record 6 starts at 5 * RecordSize, and offset 2 within a record is its line number, so
        // only that field changes.
        qToLittleEndian<qint32>(1000000, b.data() + 5 * RecordSize + 2);
        QVERIFY(writeFile(chosen, b));
    } else if (damage == "garbagePicture")
        QVERIFY(writeFile(path("d.DAT"), QByteArray(5000, 'x')));
    else if (damage == "emptyPicture")
        QVERIFY(writeFile(path("d.DAT"), QByteArray()));
    else if (damage == "smallPicture")
        QVERIFY(writeFile(path("d.DAT"), encodeCanvasPicture(src.doc.picPrint.copy(0, 0, 633, 200))));
    else if (damage == "datName")
        chosen = path("d.DAT");

    // A second rig holds an unrelated document that the refused open must leave alone; it is
    // marked saved and loaded from mine.MSG so the checks can see which of these states the
    // refusal touches.
    Rig r;
    FixtureBuilder(r.doc).type("keep me").paraEnd().type(QByteArray("\xC4"));
    r.doc.Saved = true;
    r.doc.FileLoaded = true;
    r.files.CurrentFile = path("mine.MSG");
    const Document before = r.doc;
    r.chooser.openAnswers << chosen;
    // The refusal must come as an error prompt; the test takes an empty verdict() as that
    // expectation having been met.
    r.prompter.expectError();
    r.files.Open();
    QCOMPARE(r.prompter.verdict(), QString());
    QVERIFY2(r.prompter.asked.at(0).contains(QDir::toNativeSeparators(chosen)), qPrintable(r.prompter.asked.at(0)));
    QVERIFY2(r.prompter.asked.at(0).contains(reason), qPrintable(r.prompter.asked.at(0)));
    QCOMPARE(compareDocuments(r.doc, before), QString());
    // The refusal clears FileLoaded although the document itself is kept, while CurrentFile still
    // names the file loaded before.
    QVERIFY(!r.doc.FileLoaded);
    QCOMPARE(r.files.FileName, chosen);  // callers see what was chosen
    QCOMPARE(r.files.CurrentFile, path("mine.MSG"));
}

void TestDocumentFilesDamage::open_mutatedPair_neverLosesDocument()
{
    // Truncations, partial records, bit flips and wild numbers in the records;
    // truncations, bit flips, wild numbers, garbage, a smaller or a missing
    // picture. Each open either gives a sound document or refuses with
    // "Ошибка" and leaves the previous document as it was.
    Rig src;
    // The pair m.MSG and m.DAT is saved once; every round starts again from these bytes, so
    // mutations never pile up.
    buildThreeFiles(src.doc);
    src.chooser.saveAnswers << path("m.MSG");
    QVERIFY(src.files.Save());
    const QByteArray records = readFile(path("m.MSG"));
    const QByteArray picture = readFile(path("m.DAT"));
    // Byte offsets of the eight four-byte integer fields of a record: line, sequence number, x, y,
    // font, colour, file and paragraph; offset 0 holds the code and offset 26 the kind, which are
    // not integers.
    const int fieldOffsets[] = {2, 6, 10, 14, 18, 22, 29, 33};
    // Values at and around the edges of valid ranges, plus both extremes of qint32.
    const qint32 wild[] = {0, -1, 1, 7, 16, 28, 99, 100, 561, 577, 4001, 0x7fffffff, qint32(0x80000000)};

    Rig r;
    FixtureBuilder(r.doc).type("previous").paraEnd().element(CodeMethod, 1);
    r.doc.Saved = true;
    const Document before = r.doc;
    // A fixed seed gives the same 240 mutations on every run, so a failing round can be
    // reproduced.
    std::mt19937 rng(7001);
    int refused = 0, opened = 0;
    for (int round = 0; round < 240; ++round) {
        QByteArray rec = records;
        QByteArray pic = picture;
        bool dropPicture = false;
        // round % 8 cycles through eight mutation kinds, 30 rounds each: cases 0 to 3 change only
        // the records, 4 to 6 only the picture, and the last deletes the picture.
        switch (round % 8) {
        case 0: rec.truncate(int(rng() % rec.size())); break;
        // Appends 1 to 40 copies of one random byte; a record is 41 bytes, so the length can never
        // become a multiple again and these rounds always leave a partial record.
        case 1: rec.append(QByteArray(1 + int(rng() % 40), char(rng()))); break;
        case 2:
            for (int n = 1 + int(rng() % 3); n > 0; --n) {
                const int at = int(rng() % rec.size());
                // XOR with 1 << k flips bit k of the byte; the same byte may be picked twice and
                // flipped back.
                rec[at] = char(rec.at(at) ^ (1 << (rng() % 8)));
            }
            break;
        case 3: {
            // rec still has its full length here, so the division gives the record count and a
            // whole record is picked.
            const int record = int(rng() % (rec.size() / RecordSize));
            qToLittleEndian<qint32>(wild[rng() % std::size(wild)],
                                    rec.data() + record * RecordSize + fieldOffsets[rng() % std::size(fieldOffsets)]);
            break;
        }
        case 4: pic.truncate(int(rng() % pic.size())); break;
        case 5: {
            // Writes four bytes at an offset from 2 to 51, near the start of the picture file.
            const int at = 2 + int(rng() % 50);
            qToLittleEndian<qint32>(wild[rng() % std::size(wild)], pic.data() + at);
            break;
        }
        case 6:
            // Half the time a correctly encoded crop of 1x1 up to 633x400 pixels; otherwise 0 to
            // 299 copies of one byte, which may be an empty file.
            if (rng() % 2)
                pic = encodeCanvasPicture(src.doc.picPrint.copy(0, 0, int(rng() % 633) + 1, int(rng() % 400) + 1));
            else
                pic = QByteArray(int(rng() % 300), char(rng()));
            break;
        default:
            dropPicture = true;
        }
        QVERIFY(writeFile(path("m.MSG"), rec));
        if (dropPicture)
            QFile::remove(path("m.DAT"));
        else
            QVERIFY(writeFile(path("m.DAT"), pic));

        // The prompter's lists are cleared so the counts below see only this round's open; the
        // chooser gets one fresh answer per round.
        r.prompter.asked.clear();
        r.prompter.failures.clear();
        r.chooser.openAnswers << path("m.MSG");
        r.files.Open();
        // FileLoaded tells which way the open went: a loaded document must have raised no prompt
        // and must pass checkDocument.
        if (r.doc.FileLoaded) {
            ++opened;
            QVERIFY2(r.prompter.asked.isEmpty(), qPrintable(r.prompter.asked.join('\n')));
            QCOMPARE(checkDocument(r.doc), QString());
            r.doc = before;  // the next round starts from the same document
        } else {
            ++refused;
            QCOMPARE(r.prompter.asked.size(), 1);
            // A refusal raises exactly one prompt with the error prefix, and the document must
            // match the one from before the loop, since every successful round is undone before
            // the next.
            QVERIFY2(r.prompter.asked.at(0).startsWith(QStringLiteral("Ошибка: ")), qPrintable(r.prompter.asked.at(0)));
            QCOMPARE(compareDocuments(r.doc, before), QString());
        }
    }
    // More than 150 of the 240 rounds must be refused, so most mutations hit what the reader
    // checks rather than bytes it ignores.
    QVERIFY(refused > 150);
    QVERIFY(opened > 0);  // some mutations leave a sound pair (cut at a record boundary, pixels only)
}

void TestDocumentFilesDamage::save_failedWrite_keepsPreviousPair_data()
{
    QTest::addColumn<QString>("blocked");  // the file whose place a folder takes
    QTest::newRow("picture cannot be written") << "p.DAT";
    QTest::newRow("records cannot be written") << "p.MSG";
}

void TestDocumentFilesDamage::save_failedWrite_keepsPreviousPair()
{
    QFETCH(QString, blocked);
    Rig r;
    buildThreeFiles(r.doc);
    r.chooser.saveAnswers << path("p.MSG");
    QVERIFY(r.files.Save());
    const QByteArray oldRecords = readFile(path("p.MSG"));
    const QByteArray oldPicture = readFile(path("p.DAT"));
    // A folder with content where one of the files must go: no one can write there.
    QVERIFY(QFile::remove(path(blocked)));
    QVERIFY(QDir(dir_->path()).mkpath(blocked + "/inside"));

    FixtureBuilder(r.doc).type("more");
    // Typing marks the document unsaved, so the failing Save has something new to write.
    QVERIFY(!r.doc.Saved);
    r.prompter.expectError();
    QVERIFY(!r.files.Save());
    QCOMPARE(r.prompter.verdict(), QString());
    QVERIFY(r.prompter.asked.at(0).contains(QDir::toNativeSeparators(path("p.MSG"))));
    QVERIFY(!r.doc.Saved);
    // After the failure the save control stays enabled, so the user can try again.
    QVERIFY(r.doc.saveControls.fileSave);
    // Only the half that was not blocked is compared; the blocked name is now a folder.
    if (blocked == "p.DAT")
        QCOMPARE(readFile(path("p.MSG")), oldRecords);
    else
        QCOMPARE(readFile(path("p.DAT")), oldPicture);
    // Only regular files are counted and the blocking folder is not one of them, so the one file
    // left is the untouched half of the pair.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files).size(), 1);  // no temporary left behind
}

void TestDocumentFilesDamage::save_readOnlyFolder_keepsPreviousPair()
{
    Rig r;
    buildThreeFiles(r.doc);
    QVERIFY(QDir(dir_->path()).mkdir("ro"));
    r.chooser.saveAnswers << path("ro/p.MSG");
    QVERIFY(r.files.Save());
    const QByteArray oldRecords = readFile(path("ro/p.MSG"));
    const QByteArray oldPicture = readFile(path("ro/p.DAT"));
    // The owner keeps read and search rights but loses write, so no file can be created, renamed
    // or removed in the folder.
    QVERIFY(QFile::setPermissions(path("ro"), QFile::ReadOwner | QFile::ExeOwner));
    // The probe shows whether the permission is enforced for this user; when it is not, the folder
    // is made writable again before skipping so the temporary folder can still be removed.
    if (writeFile(path("ro/probe"), "x")) {
        QFile::remove(path("ro/probe"));
        QFile::setPermissions(path("ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QSKIP("this user writes into read-only folders (root); the folder-in-the-way test covers the failure");
    }
    FixtureBuilder(r.doc).type("more");
    r.prompter.expectError();
    const bool saved = r.files.Save();
    // Write permission comes back before any check, because a failing QVERIFY returns at once and
    // would leave the folder undeletable.
    QFile::setPermissions(path("ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!saved);
    QCOMPARE(r.prompter.verdict(), QString());
    QCOMPARE(readFile(path("ro/p.MSG")), oldRecords);
    QCOMPARE(readFile(path("ro/p.DAT")), oldPicture);
    QVERIFY(!r.doc.Saved);
}

void TestDocumentFilesDamage::save_fullDisk_keepsPreviousPair_data()
{
    // The picture is written first and is always far above Qt's 16 KiB
    // buffer; the record file is below it for a short document and above it
    // for a long one. The disk fills up while the picture is written.
    QTest::addColumn<int>("lines");
    QTest::addColumn<QByteArray>("stop");
    // Rows cross a short and a long record file with every stop point in FullDiskStops.
    for (int lines : {0, 12}) {
        for (const QByteArray &stop : FullDiskStops)
            QTest::addRow("records %s, stopped at %s", lines ? "large" : "small", stop.constData()) << lines << stop;
    }
}

void TestDocumentFilesDamage::save_fullDisk_keepsPreviousPair()
{
    QFETCH(int, lines);
    QFETCH(QByteArray, stop);
    Rig r;
    buildThreeFiles(r.doc);
    FixtureBuilder b(r.doc);
    // Each extra line is 36 typed letters and a paragraph end; the size check below confirms that
    // twelve such lines push the record file past 16384 bytes and that none keep it under.
    for (int i = 0; i < lines; ++i)
        b.type(QByteArray(36, char('a' + i))).paraEnd();
    r.chooser.saveAnswers << path("p.MSG");
    QVERIFY(r.files.Save());
    const QByteArray oldRecords = readFile(path("p.MSG"));
    const QByteArray oldPicture = readFile(path("p.DAT"));
    QCOMPARE(oldRecords.size() > 16384, lines > 0);

    FixtureBuilder(r.doc).type("more");
    // Size of the picture the next save writes; stopAt combines it with the row's stop to set the
    // limit.
    const qint64 largest = encodeCanvasPicture(r.doc.picPrint).size();
    // The picture must be well over the record file.
    QVERIFY(largest > oldRecords.size() + 100);
    r.prompter.expectError();
    bool saved = true;
    {
        // The limit lives only in this block, so it is lifted before the files are read back.
        FileSizeLimit full(stopAt(stop, largest));
        saved = r.files.Save();
    }
    QVERIFY(!saved);
    QCOMPARE(r.prompter.verdict(), QString());
    QVERIFY(!r.doc.Saved);
    QCOMPARE(readFile(path("p.MSG")), oldRecords);
    QCOMPARE(readFile(path("p.DAT")), oldPicture);
    // Hidden files are counted too, so a hidden temporary would show; 2 is the old pair alone.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no temporary left behind
}

void TestDocumentFilesDamage::save_failingSteps_keepPreviousPair_data()
{
    QTest::addColumn<QString>("failing");  // the file whose replacing fails, or "keep"
    QTest::addColumn<bool>("unreadablePicture");
    // "keep" matches no file name, so in that row every replace succeeds and only the keep step
    // fails.
    QTest::newRow("picture cannot be replaced") << "p.DAT" << false;
    QTest::newRow("records cannot be replaced") << "p.MSG" << false;
    QTest::newRow("records cannot be replaced, old picture unreadable") << "p.MSG" << true;
    QTest::newRow("old picture cannot be kept") << "keep" << false;
}

void TestDocumentFilesDamage::save_failingSteps_keepPreviousPair()
{
    QFETCH(QString, failing);
    QFETCH(bool, unreadablePicture);
    Rig r;
    buildThreeFiles(r.doc);
    r.chooser.saveAnswers << path("p.MSG");
    QVERIFY(r.files.Save());
    const QByteArray oldRecords = readFile(path("p.MSG"));
    const QByteArray oldPicture = readFile(path("p.DAT"));
    // Leaves p.DAT write-only for its owner, so the old picture cannot be read during the save.
    if (unreadablePicture)
        QVERIFY(QFile::setPermissions(path("p.DAT"), QFile::WriteOwner));

    // Counts calls onto the failing name only, because && skips the increment for every other
    // target; only the first such call fails.
    int replaced = 0;
    r.files.saveSteps.replace = [&](const QString &from, const QString &to) {
        // Only the step that puts the new file in place fails; putting the
        // old picture back works.
        if (QFileInfo(to).fileName() == failing && replaced++ == 0)
            return false;
        return SaveSteps::renameOver(from, to);
    };
    if (failing == "keep")
        r.files.saveSteps.keep = [](const QString &, const QString &) { return false; };

    FixtureBuilder(r.doc).type("more");
    r.prompter.expectError();
    QVERIFY(!r.files.Save());
    // Read permission returns before the checks, so the old picture can be compared and the folder
    // removed even when a check fails.
    QFile::setPermissions(path("p.DAT"), QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(r.prompter.verdict(), QString());
    QVERIFY(!r.doc.Saved);
    QCOMPARE(readFile(path("p.MSG")), oldRecords);
    QCOMPARE(readFile(path("p.DAT")), oldPicture);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files).size(), 2);  // no temporary or backup left behind
    // Besides matching byte for byte, the kept pair must still load as a document; Begin() sets up
    // the document that readDocument fills.
    Document opened;
    opened.Begin();
    QString error;
    QVERIFY2(DocumentFiles::readDocument(path("p.MSG"), opened, &error), qPrintable(error));
}

TAVOLIN_TEST_MAIN(TestDocumentFilesDamage)
#include "tst_document_files_damage.moc"

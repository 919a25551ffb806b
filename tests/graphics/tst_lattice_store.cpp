// The lattice store: save, delete and clear-all sequences, failed writes, and
// names, counts and pictures from a settings file that cannot be trusted.
#include "graphics/lattice_editor.h"
#include "graphics/lattice_model.h"
#include "graphics/lattice_store.h"
#include "settings/settings_file.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/test_main.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>


using namespace tavolin;
using tavolin::test::readAll;
using tavolin::test::FileSizeLimit;
using tavolin::test::writeAll;

namespace {

// Settings text present before any graphic, with CR LF line ends. The store's keys are expected
// right after Port, inside the same Lattic section, as firstSave_recordsIsn1AndCount shows. The
// tests compare whole files against this text, so it must match what the store writes byte for
// byte.
const QByteArray OtherSections = "[Info]\r\nOpenHour=07\r\n[Lattic]\r\nIsIP=127.0.0.9\r\nPort=2024\r\n";

// A picture that uses black and all eight colours, different for each seed.
QImage samplePicture(int seed)
{
    // Each dot takes k = (c + 3r + seed) mod 9: k 0 to 7 picks a palette colour, 8 leaves the dot
    // unlit. For seed 4, dot (0,0) gets k = 4, so LatticePalette[4]. Dot (4,0) gets k = 8, so it
    // is unlit. pictureRoundTrip_isExactForAllColours checks exactly these two dots.
    LatticeModel m;
    for (int r = 0; r < LatticeRows; ++r) {
        for (int c = 0; c < LatticeColumns; ++c) {
            const int k = (c + r * 3 + seed) % 9;
            m.setDot(c, r, k == 8 ? UnlitDot : LatticePalette[k]);
        }
    }
    return m.picture();
}

} // namespace

// Every slot works in its own temporary folder made by init, so files left by one test never reach
// another.
class TestLatticeStore : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each slot. Replacing dir_ destroys the previous QTemporaryDir,
    // which removes that folder. The new Rivlane.ini holds only OtherSections.
    void init();

    // saving
    void firstSave_recordsIsn1AndCount();
    void pictureRoundTrip_isExactForAllColours();
    void secondSave_leavesOneFile();
    void savedName_isUniqueAndUpperCase();
    void failedPictureWrite_keepsOldPictureAndKey();
    void failedSettingsWrite_keepsOldPictureAndKey();
    void missingFolder_isReported();
    void save_refusesNumbersOutsideTheStore();

    // deleting
    void deleteInTheMiddle_movesLaterGraphicsDown();
    void deleteLast_thenSaveAgain_replacesItsOldFile();
    void deleteNeverSaved_changesNothing();
    void deleteAfterRemoval_movesNoInvalidName();
    void delete_damagedCount_addsNoEmptyKeys();

    // writes that fail
    void fullDisk_keepsStore_data();
    void fullDisk_keepsStore();
    void vanishedSettings_writesNothing_data();
    void vanishedSettings_writesNothing();
    void firstWrite_intoEmptyFolder_createsSettings();

    // clearing all
    void clearAll_keepsAddressPortAndOtherFiles();

    // reading what the settings say
    void picture_badInput_data();
    void picture_badInput();
    void picture_linkOutOfTheFolder_isRefused();
    void pictureFile_mutations_neverCrash();

private:
    // Joins a bare file name onto the temporary folder.
    QString path(const QString &name) const { return QDir(dir_->path()).filePath(name); }
    QString ini() const { return path(QStringLiteral("Rivlane.ini")); }
    QStringList pictureFiles() const
    {
        // Sorted by name so list comparisons do not depend on directory order. The glob also
        // catches files like dzdnotes.tmp that the store does not own.
        return QDir(dir_->path()).entryList({QStringLiteral("dzd*.tmp")}, QDir::Files, QDir::Name);
    }
    // n graphics stored through the store itself.
    QStringList storeGraphics(LatticeStore &store, int n);

    // Rebuilt by each init, so it is only valid inside a test slot.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestLatticeStore::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    writeAll(ini(), OtherSections);
}

// Numbers new graphics from the current count upward. saveLattice raises total through its
// reference on success, so the next isn is one higher. Starting from an empty store, graphic n
// holds samplePicture(n). A failed save only logs a warning, and the loop then tries the same isn
// again.
QStringList TestLatticeStore::storeGraphics(LatticeStore &store, int n)
{
    QStringList names;
    // Taken from the store rather than assumed zero, so the helper also appends to a store that
    // already has graphics.
    int total = store.count();
    for (int i = 1; i <= n; ++i) {
        QString error;
        const int isn = total + 1;
        if (!store.saveLattice(isn, total, samplePicture(isn), &error))
            qWarning() << error;
        // Records the name the store chose, so tests can follow where each file moves after a
        // delete.
        names << store.fileName(isn);
    }
    return names;
}

// --- saving ---

void TestLatticeStore::firstSave_recordsIsn1AndCount()
{
    SettingsFile settings(dir_->path());
    LatticeStore store(settings);
    QCOMPARE(store.count(), 0);
    int total = 0;
    QString error;
    QVERIFY2(store.saveLattice(1, total, samplePicture(0), &error), qPrintable(error));
    QCOMPARE(total, 1);
    const QStringList files = pictureFiles();
    // One save writes exactly one picture file next to the settings file.
    QCOMPARE(files.size(), 1);
    // The name, then the count with its leading blank, next to the other keys.
    QCOMPARE(readAll(ini()), OtherSections + "CurrentLM1=" + files[0].toLatin1() + "\r\nTotalLM= 1\r\n");
    // fileName gives the bare name stored in the key, and filePath joins it onto the folder.
    QCOMPARE(store.fileName(1), files[0]);
    QCOMPARE(store.filePath(1), path(files[0]));
}

void TestLatticeStore::pictureRoundTrip_isExactForAllColours()
{
    SettingsFile settings(dir_->path());
    LatticeStore store(settings);
    int total = 0;
    const QImage picture = samplePicture(4);
    QVERIFY(store.saveLattice(1, total, picture, nullptr));
    const QImage back = store.picture(1);
    // The stored picture comes back at the lattice size and in RGB32, whatever format it was saved
    // from.
    QCOMPARE(back.size(), QSize(320, 28));
    QCOMPARE(back.format(), QImage::Format_RGB32);
    // Exact equality: no colour of the eight plus black is changed by storing and loading.
    QCOMPARE(back, picture);
    // And through the editor's grid: the dots come back as they were painted.
    LatticeModel m;
    // The loaded picture must be accepted by the model, which turns it back into dots.
    QVERIFY(m.setPicture(back));
    QCOMPARE(m.picture(), picture);
    QCOMPARE(m.dot(0, 0), LatticePalette[4]);
    QCOMPARE(m.dot(4, 0), UnlitDot);
}

void TestLatticeStore::secondSave_leavesOneFile()
{
    SettingsFile settings(dir_->path());
    LatticeStore store(settings);
    int total = 0;
    QVERIFY(store.saveLattice(1, total, samplePicture(0), nullptr));
    const QString first = store.fileName(1);
    // Saving over an existing number gives it a fresh name. The total stays 1 because isn is not
    // above it.
    QVERIFY(store.saveLattice(1, total, samplePicture(1), nullptr));
    QCOMPARE(total, 1);
    const QString second = store.fileName(1);
    QVERIFY(second != first);
    // The earlier file is removed, so only the new name is left in the folder.
    QCOMPARE(pictureFiles(), QStringList{second});
    QCOMPARE(store.picture(1), samplePicture(1));
}

void TestLatticeStore::savedName_isUniqueAndUpperCase()
{
    SettingsFile settings(dir_->path());
    LatticeStore store(settings);
    const QStringList names = storeGraphics(store, 6);
    // The set drops duplicates, so a size of 6 means no two saves reused a name.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 6);
    // The prefix dzd, then one to four upper-case hex digits with no leading zero. dzd1A.tmp
    // matches; dzd01.tmp and dzd1a.tmp do not.
    const QRegularExpression pattern(QStringLiteral("^dzd[1-9A-F][0-9A-F]{0,3}\\.tmp$"));
    for (const QString &name : names)
        QVERIFY2(pattern.match(name).hasMatch(), qPrintable(name));
    QCOMPARE(pictureFiles().size(), 6);
}

void TestLatticeStore::failedPictureWrite_keepsOldPictureAndKey()
{
    SettingsFile settings(dir_->path());
    LatticeStore store(settings);
    int total = 0;
    QVERIFY(store.saveLattice(1, total, samplePicture(0), nullptr));
    const QByteArray before = readAll(ini());
    const QString old = store.fileName(1);
    // Kept to prove the failed save leaves the old picture's bytes untouched, not just its name.
    const QByteArray oldBytes = readAll(path(old));

    QString error;
    bool saved = true;
    {
        FileSizeLimit full(4000);  // the settings fit, a picture does not
        saved = store.saveLattice(1, total, samplePicture(1), &error);
    }
    QVERIFY(!saved);
    QVERIFY(!error.isEmpty());
    // A failed replacement does not change the count.
    QCOMPARE(total, 1);
    // The settings file is left exactly as it was, so CurrentLM1 still names the old picture.
    QCOMPARE(readAll(ini()), before);
    QCOMPARE(pictureFiles(), QStringList{old});  // the half-written one is gone
    QCOMPARE(readAll(path(old)), oldBytes);
    QCOMPARE(store.picture(1), samplePicture(0));
}

void TestLatticeStore::failedSettingsWrite_keepsOldPictureAndKey()
{
    // A settings file too big to be rewritten under the limit, a picture
    // small enough to be written: the failure comes after the new picture.
    writeAll(ini(), OtherSections + "; " + QByteArray(40000, 'x') + "\r\n");
    SettingsFile settings(dir_->path());
    LatticeStore store(settings);
    int total = 0;
    // Made before any limit, so there is an old picture and key to protect.
    QVERIFY(store.saveLattice(1, total, samplePicture(0), nullptr));
    const QByteArray before = readAll(ini());
    const QString old = store.fileName(1);

    QString error;
    bool saved = true;
    {
        // The picture (26 934 bytes) fits under 30 000, but the settings file, over 40 000 bytes
        // with its padding, cannot be rewritten. The failure therefore falls after the new picture
        // is written, and that picture must be removed again.
        FileSizeLimit full(30000);
        saved = store.saveLattice(1, total, samplePicture(1), &error);
    }
    QVERIFY(!saved);
    // The message names the settings file, so the user can tell which write failed.
    QVERIFY2(error.contains(QStringLiteral("Rivlane.ini")), qPrintable(error));
    QCOMPARE(readAll(ini()), before);
    QCOMPARE(pictureFiles(), QStringList{old});
    QCOMPARE(store.picture(1), samplePicture(0));

    // A new graphic whose key cannot be written is not counted.
    {
        FileSizeLimit full(30000);
        // Number 2 is total + 1, a new graphic. Its key cannot be written, so the count must stay
        // 1 and no picture may be left behind.
        saved = store.saveLattice(2, total, samplePicture(2), &error);
    }
    QVERIFY(!saved);
    QCOMPARE(total, 1);
    QCOMPARE(readAll(ini()), before);
    QCOMPARE(pictureFiles(), QStringList{old});
}

void TestLatticeStore::missingFolder_isReported()
{
    SettingsFile settings(dir_->path());
    // The second argument points the store at a folder that was never created, while the settings
    // stay in the temporary folder.
    LatticeStore store(settings, path(QStringLiteral("gone")));
    int total = 0;
    QString error;
    QVERIFY(!store.saveLattice(1, total, samplePicture(0), &error));
    QVERIFY(error.contains(QStringLiteral("gone")));
    // Neither the count nor the settings file changes when the picture folder is missing.
    QCOMPARE(total, 0);
    QCOMPARE(readAll(ini()), OtherSections);
}

void TestLatticeStore::save_refusesNumbersOutsideTheStore()
{
    SettingsFile settings(dir_->path());
    LatticeStore store(settings);
    int total = 2;
    // With total 2, numbers 1 and 2 replace and 3 would be a new graphic. 0 and -1 are below the
    // range, 4 skips a number, and 40000 is far above. Every one of these must be refused with a
    // message.
    for (int isn : {0, -1, 4, 40000}) {
        QString error;
        QVERIFY(!store.saveLattice(isn, total, samplePicture(0), &error));
        QVERIFY(!error.isEmpty());
    }
    // A 10 by 10 picture is not the lattice size and is refused even for a valid number.
    QVERIFY(!store.saveLattice(1, total, QImage(10, 10, QImage::Format_RGB32), nullptr));
    QCOMPARE(total, 2);
    QCOMPARE(readAll(ini()), OtherSections);
    // Refused saves leave neither a picture file nor a key.
    QVERIFY(pictureFiles().isEmpty());
}

// --- deleting ---

void TestLatticeStore::deleteInTheMiddle_movesLaterGraphicsDown()
{
    SettingsFile settings(dir_->path());
    LatticeStore store(settings);
    const QStringList names = storeGraphics(store, 10);
    QCOMPARE(store.count(), 10);

    // The second argument is the count the caller believes, here matching the ten saved graphics.
    QVERIFY(store.deleteLattice(2, 10, nullptr));
    QCOMPARE(store.count(), 9);
    // The test expects the Lattic key ff to read 2, the number just deleted.
    QCOMPARE(settings.ReadIniInt(QStringLiteral("Lattic"), QStringLiteral("ff"), 0), 2);
    // Graphic 1 keeps names[0]. Each graphic n from 2 on now holds what graphic n + 1 held,
    // names[n]. So graphic 2 holds names[2], first saved as graphic 3.
    for (int n = 1; n <= 9; ++n)
        QCOMPARE(store.fileName(n), names[n < 2 ? n - 1 : n]);
    // The key of the old last graphic stays, empty; the removed picture stays
    // in the folder, named by no key.
    QCOMPARE(settings.profile().value(QStringLiteral("Lattic"), QStringLiteral("CurrentLM10")), QString(""));
    // All ten files remain, including the deleted graphic's picture.
    QCOMPARE(pictureFiles().size(), 10);
    QCOMPARE(store.picture(2), samplePicture(3));
    QCOMPARE(store.picture(9), samplePicture(10));
    // Number 10 is above the new count of 9, so reading it gives a null image.
    QVERIFY(store.picture(10).isNull());
}

void TestLatticeStore::deleteLast_thenSaveAgain_replacesItsOldFile()
{
    SettingsFile settings(dir_->path());
    LatticeStore store(settings);
    const QStringList names = storeGraphics(store, 4);
    const QByteArray before = readAll(ini());

    // Deleting the last graphic moves nothing; only the count line changes.
    QVERIFY(store.deleteLattice(4, 4, nullptr));
    // Only the count changed.
    QByteArray expected = before;
    // The count is written with a leading blank, so the replacement must keep that blank.
    expected.replace("TotalLM= 4", "TotalLM= 3");
    QCOMPARE(readAll(ini()), expected);
    QCOMPARE(store.count(), 3);
    QVERIFY(store.fileName(4).isEmpty());  // above the count: no graphic

    // A new graphic 4 takes the place of the old key and its file.
    int total = 3;
    // Number 4 is total + 1, a new graphic. The key CurrentLM4 still names the deleted graphic's
    // file, and the test expects that file to be replaced rather than left behind.
    QVERIFY(store.saveLattice(4, total, samplePicture(9), nullptr));
    QCOMPARE(total, 4);
    QVERIFY(store.fileName(4) != names[3]);
    // The old file named by the stale key is gone from the folder.
    QVERIFY(!QFile::exists(path(names[3])));
    QCOMPARE(pictureFiles().size(), 4);
    QCOMPARE(store.picture(4), samplePicture(9));
}

void TestLatticeStore::deleteNeverSaved_changesNothing()
{
    SettingsFile settings(dir_->path());
    LatticeStore store(settings);
    storeGraphics(store, 3);
    const QByteArray before = readAll(ini());
    // Numbers above the count or at 0 report success and leave the settings file byte-identical.
    QVERIFY(store.deleteLattice(4, 3, nullptr));
    QVERIFY(store.deleteLattice(0, 3, nullptr));
    QCOMPARE(readAll(ini()), before);
}

void TestLatticeStore::deleteAfterRemoval_movesNoInvalidName()
{
    SettingsFile settings(dir_->path());
    LatticeStore store(settings);
    storeGraphics(store, 3);
    // Puts a path that climbs out of the folder into the key that the delete will move down.
    settings.WriteIniString(QStringLiteral("Lattic"), QStringLiteral("CurrentLM3"), QStringLiteral("../../etc/x"));
    // Deleting 1 moves graphics 2 and 3 down one place.
    QVERIFY(store.deleteLattice(1, 3, nullptr));
    // The planted path must not be copied into CurrentLM2.
    QVERIFY(!readAll(ini()).contains("../"));
    QCOMPARE(store.count(), 2);
    // Graphic 2, the slot the planted name would have moved into, reads as no graphic.
    QVERIFY(store.fileName(2).isEmpty());
}

void TestLatticeStore::delete_damagedCount_addsNoEmptyKeys()
{
    // A count far above the keys the file holds: the graphics that have keys
    // move down, and no key is added for the thousands that have none.
    SettingsFile settings(dir_->path());
    LatticeStore store(settings);
    const QStringList names = storeGraphics(store, 10);
    // Only ten CurrentLM keys exist, but the count now says 16383.
    settings.WriteIniInt(QStringLiteral("Lattic"), QStringLiteral("TotalLM"), 16383);
    // Counts CurrentLM entries in the raw file, to prove the delete adds none for numbers that
    // have no key.
    const int keysBefore = int(readAll(ini()).count("CurrentLM"));

    QVERIFY(store.deleteLattice(2, 16383, nullptr));
    // The count still drops by exactly one, from the damaged value.
    QCOMPARE(store.count(), 16382);
    QCOMPARE(int(readAll(ini()).count("CurrentLM")), keysBefore);
    for (int n = 1; n <= 9; ++n)
        QCOMPARE(store.fileName(n), names[n < 2 ? n - 1 : n]);
    // As with a sound count, the last real key, CurrentLM10, is left empty after the graphics
    // above 2 move down.
    QCOMPARE(settings.profile().value(QStringLiteral("Lattic"), QStringLiteral("CurrentLM10")), QString(""));
}

// --- writes that fail ---

void TestLatticeStore::fullDisk_keepsStore_data()
{
    // Rows are every combination of operation, padding and stop point: two operations times two
    // paddings times the stops in test::FullDiskStops.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("padding");  // bytes added to the settings file
    QTest::addColumn<QByteArray>("stop");
    // Saving writes a picture (26 934 bytes) and then the settings; deleting
    // writes only the settings, below or above Qt's 16 KiB buffer.
    for (const char *operation : {"save", "delete"}) {
        // Zero keeps the settings file small; test::LargeFileBytes pads it.
        for (int padding : {0, test::LargeFileBytes}) {
            for (const QByteArray &stop : test::FullDiskStops)
                QTest::addRow("%s, settings %s, stopped at %s", operation, padding ? "large" : "small",
                              stop.constData())
                    << operation << padding << stop;
        }
    }
}

void TestLatticeStore::fullDisk_keepsStore()
{
    // The same data drives both the measuring run in the twin folder and the limited run.
    QFETCH(QString, operation);
    QFETCH(int, padding);
    QFETCH(QByteArray, stop);
    if (padding > 0)
        writeAll(ini(), OtherSections + "; " + QByteArray(padding, 'x') + "\r\n");
    {
        // Built and destroyed in its own scope, so the later stores read the five graphics fresh
        // from disk.
        SettingsFile settings(dir_->path());
        LatticeStore store(settings);
        storeGraphics(store, 5);
    }
    // Both operations act on graphic 2 of 5. "save" replaces it with samplePicture(7); "delete"
    // removes it and moves 3 to 5 down.
    const auto run = [&operation](LatticeStore &store, QString *error) {
        int total = store.count();
        return operation == "save" ? store.saveLattice(2, total, samplePicture(7), error)
                                   : store.deleteLattice(2, total, error);
    };
    // How much the operation writes at most into one file, from a twin folder.
    QTemporaryDir twin;
    // The twin starts as a byte copy of the real folder, so the measuring run writes the same
    // sizes the real run would.
    for (const QString &name : QDir(dir_->path()).entryList(QDir::Files))
        QVERIFY(QFile::copy(path(name), QDir(twin.path()).filePath(name)));
    qint64 largest = 0;
    {
        SettingsFile settings(twin.path());
        LatticeStore store(settings);
        QVERIFY(run(store, nullptr));
        // Only files that are new in the twin, such as the new picture, and the rewritten settings
        // file are written by the operation. Their largest size is what the limit is measured
        // against.
        for (const QFileInfo &file : QDir(twin.path()).entryInfoList(QDir::Files))
            if (!QFile::exists(path(file.fileName())) || file.fileName() == QLatin1String("Rivlane.ini"))
                largest = std::max(largest, file.size());
    }

    const QByteArray before = readAll(ini());
    const QStringList pictures = pictureFiles();
    SettingsFile settings(dir_->path());
    LatticeStore store(settings);
    QString error;
    bool done = true;
    {
        // test::stopAt turns the row's stop point and that largest size into the byte limit in
        // force during the operation.
        FileSizeLimit full(test::stopAt(stop, largest));
        done = run(store, &error);
    }
    QVERIFY(!done);
    QVERIFY(!error.isEmpty());
    // After any of these failures the settings and folder must be exactly as before.
    QCOMPARE(readAll(ini()), before);
    QCOMPARE(pictureFiles(), pictures);
    QCOMPARE(store.count(), 5);
    // Graphic 2 still shows the picture it was first saved with.
    QCOMPARE(store.picture(2), samplePicture(2));
}

void TestLatticeStore::vanishedSettings_writesNothing_data()
{
    // Each gone value gets the five operations on a store that already read the settings, plus one
    // delete by a new store.
    QTest::addColumn<QString>("gone");  // "file": the settings file, "folder": the data folder
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("freshStore");  // a store that did not read the settings before
    for (const char *gone : {"file", "folder"}) {
        for (const char *operation : {"delete", "delete last", "save", "save new", "clear all"})
            QTest::addRow("%s gone, %s", gone, operation) << gone << operation << false;
        QTest::addRow("%s gone, delete by a store that read nothing", gone) << gone << "delete" << true;
    }
}

void TestLatticeStore::vanishedSettings_writesNothing()
{
    QFETCH(QString, gone);
    QFETCH(QString, operation);
    QFETCH(bool, freshStore);
    SettingsFile settings(dir_->path());
    // Held by pointer so a fresh store can replace it after the files are removed.
    auto store = std::make_unique<LatticeStore>(settings);
    storeGraphics(*store, 3);
    const QStringList pictures = pictureFiles();
    // Either just the settings file or the whole folder is removed, after the three graphics
    // exist.
    if (gone == "file")
        QVERIFY(QFile::remove(ini()));
    else
        QVERIFY(QDir(dir_->path()).removeRecursively());
    // A store built after the removal, which has read nothing from the settings.
    if (freshStore)
        store = std::make_unique<LatticeStore>(settings);

    QString error;
    // The caller still believes three graphics exist.
    int total = 3;
    bool done = true;
    // "delete last" removes 3 of 3, and "save new" adds number 4 after the three graphics. Any
    // other operation clears all.
    if (operation == "delete")
        done = store->deleteLattice(2, total, &error);
    else if (operation == "delete last")
        done = store->deleteLattice(3, total, &error);
    else if (operation == "save")
        done = store->saveLattice(2, total, samplePicture(9), &error);
    else if (operation == "save new")
        done = store->saveLattice(4, total, samplePicture(9), &error);
    else
        done = store->clearAllLattices(&error);
    QVERIFY(!done);
    QVERIFY(!error.isEmpty());
    QCOMPARE(total, 3);
    // No operation creates a new settings file in place of the vanished one.
    QVERIFY(!QFile::exists(ini()));
    if (gone == "file")
        QCOMPARE(pictureFiles(), pictures);
    else
        QVERIFY(!QFileInfo::exists(dir_->path()));  // not made again
}

void TestLatticeStore::firstWrite_intoEmptyFolder_createsSettings()
{
    // Starts with no settings file at all.
    QVERIFY(QFile::remove(ini()));
    SettingsFile settings(dir_->path());
    LatticeStore store(settings);
    QCOMPARE(store.count(), 0);
    int total = 0;
    QString error;
    QVERIFY2(store.saveLattice(1, total, samplePicture(0), &error), qPrintable(error));
    // The new file holds only the Lattic section: the picture's name first, then the count.
    QCOMPARE(readAll(ini()), "[Lattic]\r\nCurrentLM1=" + pictureFiles().value(0).toLatin1() + "\r\nTotalLM= 1\r\n");
    QCOMPARE(store.picture(1), samplePicture(0));
}

// --- clearing all ---

void TestLatticeStore::clearAll_keepsAddressPortAndOtherFiles()
{
    // Adds a ff key to Lattic and a Tail section with its own CurrentLM1, to see which of them the
    // clear removes.
    writeAll(ini(), OtherSections + "ff= 2\r\n[Tail]\r\nCurrentLM1=keep\r\n");
    SettingsFile settings(dir_->path());
    LatticeStore store(settings);
    storeGraphics(store, 5);
    // A lower-case key name in Lattic, pointing to a file that does not exist.
    settings.WriteIniString(QStringLiteral("Lattic"), QStringLiteral("currentLM9"), QStringLiteral("dzd77.tmp"));
    // Files the store must leave alone. dzdnotes, dzd1234A (five hex digits) and dzd1a (lower
    // case) match dzd*.tmp but not the store's name pattern. picture.bmp and dzd1.tmpx do not
    // match it at all.
    const QStringList others{QStringLiteral("dzdnotes.tmp"), QStringLiteral("dzd1234A.tmp"),
                             QStringLiteral("dzd1a.tmp"), QStringLiteral("picture.bmp"), QStringLiteral("dzd1.tmpx")};
    for (const QString &name : others)
        writeAll(path(name), "mine");

    // Nothing is passed to receive an error message.
    QVERIFY(store.clearAllLattices(nullptr));
    // The sign's address and port stay, and so does a key of that name in
    // another section; the count reads 0.
    QCOMPARE(readAll(ini()), OtherSections + "TotalLM= 0\r\n[Tail]\r\nCurrentLM1=keep\r\n");
    QCOMPARE(store.count(), 0);
    // Only the five saved pictures may be gone; the files listed in others and the settings file
    // stay.
    QStringList left = QDir(dir_->path()).entryList(QDir::Files, QDir::Name);
    QStringList expected = others;
    expected << QStringLiteral("Rivlane.ini");
    expected.sort();
    left.sort();
    QCOMPARE(left, expected);

    // Clearing an empty store is harmless.
    QVERIFY(store.clearAllLattices(nullptr));
    QCOMPARE(store.count(), 0);
}

// --- reading what the settings say ---

void TestLatticeStore::picture_badInput_data()
{
    // Placed after the Port line, inside the Lattic section.
    QTest::addColumn<QByteArray>("keys");     // the lattice keys after IsIP and Port
    // "-" writes no file, while an empty array writes an empty file; the two cases expect
    // different messages.
    QTest::addColumn<QByteArray>("file");     // what dzdA.tmp holds ("-" for no file)
    QTest::addColumn<QString>("errorPart");   // a word the message must hold

    // Keys that are themselves sound, so these rows fail only on the file's content.
    const QByteArray good = "TotalLM= 1\r\nCurrentLM1=dzdA.tmp\r\n";
    QTest::newRow("empty key") << QByteArray("TotalLM= 1\r\nCurrentLM1=\r\n") << QByteArray("-") << "не записан";
    QTest::newRow("missing key") << QByteArray("TotalLM= 1\r\n") << QByteArray("-") << "не записан";
    QTest::newRow("path outside") << QByteArray("TotalLM= 1\r\nCurrentLM1=../dzdA.tmp\r\n") << QByteArray("-")
                                  << "Недопустимое";
    QTest::newRow("absolute path") << QByteArray("TotalLM= 1\r\nCurrentLM1=/etc/passwd\r\n") << QByteArray("-")
                                   << "Недопустимое";
    QTest::newRow("five digits") << QByteArray("TotalLM= 1\r\nCurrentLM1=dzd1000A.tmp\r\n") << QByteArray("-")
                                 << "Недопустимое";
    QTest::newRow("lower-case digits") << QByteArray("TotalLM= 1\r\nCurrentLM1=dzda.tmp\r\n") << QByteArray("-")
                                       << "Недопустимое";
    QTest::newRow("file missing") << good << QByteArray("-") << "не найден";
    QTest::newRow("file empty") << good << QByteArray() << "не является";
    QTest::newRow("text file") << good << QByteArray("not a picture") << "не является";
    // The count says 3, but only graphic 1 has a key, and its file is absent.
    QTest::newRow("count above the files") << QByteArray("TotalLM= 3\r\nCurrentLM1=dzdA.tmp\r\n")
                                           << QByteArray("-") << "не найден";
    // A negative or non-numeric count is read as no graphics.
    QTest::newRow("negative count") << QByteArray("TotalLM=-4\r\nCurrentLM1=dzdA.tmp\r\n") << QByteArray("-")
                                    << "нет";
    QTest::newRow("count not a number") << QByteArray("TotalLM=many\r\nCurrentLM1=dzdA.tmp\r\n")
                                        << QByteArray("-") << "нет";

    // A true bitmap of the wrong size, a picture of the right size in another
    // format, and the right bitmap cut short.
    auto encoded = [](const QImage &image, const char *format) {
        // Encodes the image into memory, giving the bytes a file of that format would hold.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, format).write(image);
        return buffer.data();
    };
    QImage small(80, 7, QImage::Format_RGB32);
    small.fill(Qt::red);
    // A real bitmap, but not 320 by 28.
    QTest::newRow("bitmap of 80 x 7") << good << encoded(small, "bmp") << "не является";
    QTest::newRow("png of 320 x 28") << good << encoded(samplePicture(0), "png") << "не является";
    // The first 3000 bytes of a correct bitmap.
    QTest::newRow("truncated bitmap") << good << encoded(samplePicture(0), "bmp").left(3000) << "не является";
}

void TestLatticeStore::picture_badInput()
{
    QFETCH(QByteArray, keys);
    QFETCH(QByteArray, file);
    QFETCH(QString, errorPart);
    writeAll(ini(), OtherSections + keys);
    // The picture file is written only when the row asks for one.
    if (file != "-")
        writeAll(path(QStringLiteral("dzdA.tmp")), file);
    SettingsFile settings(dir_->path());
    LatticeStore store(settings);
    QString error;
    const QImage image = store.picture(1, &error);
    QVERIFY(image.isNull());
    QVERIFY2(error.contains(errorPart), qPrintable(error));
    // The count is not negative, even when the file says -4 or "many".
    QVERIFY(store.count() >= 0);
    // Called only to check that looking up names writes nothing.
    store.fileName(1);
    store.fileName(2);
    // Reading writes nothing, not even an empty key.
    QCOMPARE(readAll(ini()), OtherSections + keys);
}

void TestLatticeStore::picture_linkOutOfTheFolder_isRefused()
{
    QTemporaryDir elsewhere;
    const QString outside = QDir(elsewhere.path()).filePath(QStringLiteral("p.bmp"));
    QVERIFY(samplePicture(0).save(outside, "bmp"));
    // A link inside the folder whose target is a sound bitmap outside it. The store must still
    // refuse it.
    QVERIFY(QFile::link(outside, path(QStringLiteral("dzdB.tmp"))));
    writeAll(ini(), OtherSections + "TotalLM= 1\r\nCurrentLM1=dzdB.tmp\r\n");
    SettingsFile settings(dir_->path());
    LatticeStore store(settings);
    QString error;
    QVERIFY(store.picture(1, &error).isNull());
    QVERIFY2(error.contains(QStringLiteral("вне")), qPrintable(error));
}

void TestLatticeStore::pictureFile_mutations_neverCrash()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // A correct lattice bitmap, encoded from an RGB888 copy of the picture.
    QImageWriter(&buffer, "bmp").write(samplePicture(2).convertToFormat(QImage::Format_RGB888));
    const QByteArray sound = buffer.data();
    // A fixed seed, so every run tries the same 300 variants.
    QRandomGenerator rng(18);
    const QString file = path(QStringLiteral("dzdC.tmp"));
    int read = 0;
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = sound;
        // Each round tries one kind of damage in turn: a cut at a random length, four random bytes
        // within the first 64, or one flipped bit anywhere.
        switch (round % 3) {
        case 0: bytes.truncate(rng.bounded(bytes.size())); break;
        case 1:
            for (int k = 0; k < 4; ++k)
                bytes[rng.bounded(qMin(bytes.size(), 64))] = char(rng.bounded(256));  // the headers
            break;
        default: bytes[rng.bounded(bytes.size())] ^= char(1 << rng.bounded(8)); break;
        }
        writeAll(file, bytes);
        QString error;
        const QImage image = loadLatticePicture(file, &error);
        // Every variant must either fail with a message or load at the lattice size.
        if (image.isNull()) {
            QVERIFY(!error.isEmpty());
        } else {
            QCOMPARE(image.size(), QSize(320, 28));
            ++read;
        }
    }
    // At least one damaged file still loads.
    QVERIFY(read > 0);  // flipped pixel bits still make a picture
}

TAVOLIN_TEST_MAIN(TestLatticeStore)
#include "tst_lattice_store.moc"

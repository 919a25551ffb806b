// The profile-file layer: lookup rules, what a write changes and what it keeps.
#include "settings/profile_file.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/test_main.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tavolin;
using tavolin::test::readAll;

using KeyValues = QList<std::pair<QString, QString>>;
// Lets the key/value list be a QTest data column in writeStrings_manyKeysInOnePass_data.
Q_DECLARE_METATYPE(KeyValues)
using tavolin::test::writeAll;

namespace {

// The sample uses CRLF and has a comment before the first section, an indented key with blanks
// around name and value, an empty value, and blank lines and a comment between sections. Its last
// section has no blank line after it. Most expected results below are edits of these bytes.
const QByteArray Sample =
    "; settings of the sign editor\r\n"
    "[Info]\r\n"
    "OpenHour=07\r\n"
    "  CloseSecond =  45  \r\n"
    "Empty=\r\n"
    "\r\n"
    "; schedule slot 0\r\n"
    "[File0]\r\n"
    "XingQi00=1\r\n"
    "\r\n"
    "[Lattic]\r\n"
    "IsIP=192.168.0.9\r\n";

} // namespace

class TestProfileFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void lookup_data();
    void lookup();
    void readString_capsLongValues();
    void readInt_data();
    void readInt();
    void write_changesOnlyItsLine_data();
    void write_changesOnlyItsLine();
    void write_intoMissingFileAndFolder();
    void write_keepsLineBreaksOfTheFile();
    void write_refusesWhatWouldBreakLines_data();
    void write_refusesWhatWouldBreakLines();
    void write_neverOverwritesUnreadableFile();
    void write_replacesFileAtomically();
    void deleteSection_removesAllItsLines();
    void write_fullDisk_keepsFile();
    void writes_fullDisk_keepFile_data();
    void writes_fullDisk_keepFile();
    void writeStrings_allOrNothing();
    void writeStrings_manyKeysInOnePass_data();
    void writeStrings_manyKeysInOnePass();
    void writeStrings_ifMissingFail_writesNothing();
    void section_readsEveryKeyOnce();
    void removeKeys_onlyThoseOfItsSection();

private:
    // One folder serves the whole run, and init rewrites only Rivlane.ini. Tests that list the
    // folder's files expect just that name, so any other file a test makes there must be removed.
    QTemporaryDir dir_;
    QString path_;
};

void TestProfileFile::init()
{
    QVERIFY(dir_.isValid());
    path_ = dir_.filePath(QStringLiteral("Rivlane.ini"));
    // Clears what the previous test left before the sample bytes are written again.
    QFile::remove(path_);
    writeAll(path_, Sample);
}

// --- reading ---

void TestProfileFile::lookup_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");  // "<none>" for missing
    QTest::newRow("plain") << "Info" << "OpenHour" << "07";
    QTest::newRow("names without case") << "INFO" << "openhour" << "07";
    // The stored line is '  CloseSecond =  45  '. The key still matches with another case, and the
    // blanks before, around and after the '=' are all dropped from name and value.
    QTest::newRow("blanks trimmed") << "Info" << "closeSecond" << "45";
    QTest::newRow("empty value is present") << "Info" << "Empty" << "";
    QTest::newRow("missing key") << "Info" << "OpenMinute" << "<none>";
    QTest::newRow("key of another section") << "Info" << "XingQi00" << "<none>";
    QTest::newRow("missing section") << "SendInfo" << "IsCom1" << "<none>";
    // A line starting with ';' is no key, even when asked for by its full text.
    QTest::newRow("comment is no key") << "Info" << "; schedule slot 0" << "<none>";
    // Lattic is the last section, with no break or blank line after it.
    QTest::newRow("last line") << "lattic" << "isip" << "192.168.0.9";
}

void TestProfileFile::lookup()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const ProfileFile f(path_);
    // value() returns an optional, so value_or maps a missing key to the marker. readString must
    // give the same answer when the marker is its default.
    QCOMPARE(f.value(section, key).value_or(QStringLiteral("<none>")), expected);
    QCOMPARE(f.readString(section, key, QStringLiteral("<none>")), expected);
    // A file that does not exist reads as every key missing, so the default comes back.
    QCOMPARE(ProfileFile(dir_.filePath(QStringLiteral("missing.ini"))).readString(section, key, QStringLiteral("d")),
             QStringLiteral("d"));
}

void TestProfileFile::readString_capsLongValues()
{
    ProfileFile f(path_);
    const QString long150(150, QLatin1Char('x'));
    QVERIFY(f.writeString(QStringLiteral("Info"), QStringLiteral("Long"), long150));
    // Without a length argument readString returns at most 143 characters of a 150-character
    // value. Passing 150 returns all of it, which shows the write stored the whole value.
    QCOMPARE(f.readString(QStringLiteral("Info"), QStringLiteral("Long"), QString()), long150.left(143));
    QCOMPARE(f.readString(QStringLiteral("Info"), QStringLiteral("Long"), QString(), 150), long150);
}

void TestProfileFile::readInt_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("expected");
    // A leading blank before the digits is accepted, as in the ' 1' style values other tests
    // store.
    QTest::newRow("written with a blank") << QByteArray("Value= 12") << 12;
    QTest::newRow("plain") << QByteArray("Value=1") << 1;
    QTest::newRow("negative") << QByteArray("Value=-3") << -3;
    QTest::newRow("empty") << QByteArray("Value=") << 99;
    QTest::newRow("missing") << QByteArray("Other=5") << 99;
    QTest::newRow("not a number") << QByteArray("Value=abc") << 99;
    // Any text after the digits makes the whole value fail and gives the default.
    QTest::newRow("number and garbage") << QByteArray("Value=12abc") << 99;
    // A number beyond the int range also gives the default.
    QTest::newRow("beyond int") << QByteArray("Value=99999999999") << 99;
}

void TestProfileFile::readInt()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, expected);
    writeAll(path_, "[S]\n" + stored + "\n");
    // '[S]' and 'Value' are asked for as 's' and 'value', so every row also checks case-blind
    // lookup for integer reads.
    QCOMPARE(ProfileFile(path_).readInt(QStringLiteral("s"), QStringLiteral("value"), 99), expected);
}

// --- writing: one line changes, every other byte stays ---

void TestProfileFile::write_changesOnlyItsLine_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("expected");
    // The section is found regardless of case. The rewritten line keeps the spelling in the file
    // ('OpenHour'), not the one passed ('OPENHOUR').
    QTest::newRow("replace, spelling kept") << "info" << "OPENHOUR" << "08"
                                            << QByteArray(Sample).replace("OpenHour=07", "OpenHour=08");
    // A replaced line is rewritten in plain 'key=value' form: the indent and blanks go, and the
    // name takes the file's spelling.
    QTest::newRow("replace an indented key") << "Info" << "CloseSecond" << "00"
                                             << QByteArray(Sample).replace("  CloseSecond =  45  ", "CloseSecond=00");
    QTest::newRow("empty value kept as a key") << "Lattic" << "IsIP" << ""
                                               << QByteArray(Sample).replace("IsIP=192.168.0.9", "IsIP=");
    // A new key goes right after the last key line of its section, ahead of the blank line and
    // comment before the next section. Its value ' 1' keeps the leading blank in the file.
    QTest::newRow("new key after the section's last line, before the blank")
        << "Info" << "Hour24" << " 1" << QByteArray(Sample).replace("Empty=\r\n", "Empty=\r\nHour24= 1\r\n");
    // Lattic ends the file, so a key added there is appended at the very end with CRLF.
    QTest::newRow("new key in the last section") << "Lattic" << "Port" << "1024" << Sample + "Port=1024\r\n";
    // A section that does not exist is appended at the end, header first, with the file's CRLF
    // breaks.
    QTest::newRow("new section at the end") << "File3" << "ScheduleFile" << "3"
                                            << Sample + "[File3]\r\nScheduleFile=3\r\n";
}

void TestProfileFile::write_changesOnlyItsLine()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, expected);
    ProfileFile f(path_);
    QVERIFY(f.writeString(section, key, value));
    QCOMPARE(readAll(path_), expected);
    // value() trims what it reads, so ' 1' reads back as '1'; the other values have no blanks to
    // trim.
    QCOMPARE(f.value(section, key).value_or(QStringLiteral("<none>")), value.trimmed());
}

void TestProfileFile::write_intoMissingFileAndFolder()
{
    // Neither folder exists yet; the first write creates both folders and the file.
    const QString path = dir_.filePath(QStringLiteral("new/folder/Rivlane.ini"));
    ProfileFile f(path);
    // Reading from the missing path finds no value.
    QVERIFY(!f.value(QStringLiteral("Info"), QStringLiteral("OpenHour")));
    QVERIFY(f.writeString(QStringLiteral("Info"), QStringLiteral("OpenHour"), QStringLiteral("00")));
    QVERIFY(f.writeString(QStringLiteral("Info"), QStringLiteral("OpenMinute"), QStringLiteral("30")));
    // A file the writer creates from nothing uses CRLF breaks.
    QCOMPARE(readAll(path), QByteArray("[Info]\r\nOpenHour=00\r\nOpenMinute=30\r\n"));
}

void TestProfileFile::write_keepsLineBreaksOfTheFile()
{
    // The file uses LF only, and its last line 'B=2' has no break.
    writeAll(path_, "[Info]\nA=1\n# note\n[Other]\nB=2");
    ProfileFile f(path_);
    QVERIFY(f.writeString(QStringLiteral("Info"), QStringLiteral("C"), QStringLiteral("3")));
    QVERIFY(f.writeString(QStringLiteral("Other"), QStringLiteral("D"), QStringLiteral("4")));
    // Added lines take LF like the file, and a break is added after 'B=2' before 'D=4'. 'C=3'
    // lands after 'A=1', before the '# note' line.
    QCOMPARE(readAll(path_), QByteArray("[Info]\nA=1\nC=3\n# note\n[Other]\nB=2\nD=4\n"));
}

void TestProfileFile::write_refusesWhatWouldBreakLines_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Each row would let a value, key or section spill into another line or a false section
    // header; every one must be refused with the file left byte for byte as the sample.
    QTest::newRow("line break in value") << "Info" << "OpenHour" << "07\r\n[Evil]";
    QTest::newRow("NUL in value") << "Info" << "OpenHour" << QStringLiteral("0\u00007");
    QTest::newRow("equals sign in key") << "Info" << "a=b" << "1";
    QTest::newRow("bracket in section") << "In]fo" << "OpenHour" << "1";
    QTest::newRow("empty key") << "Info" << "" << "1";
    QTest::newRow("empty section") << "" << "OpenHour" << "1";
}

void TestProfileFile::write_refusesWhatWouldBreakLines()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QVERIFY(!ProfileFile(path_).writeString(section, key, value));
    QCOMPARE(readAll(path_), Sample);
}

void TestProfileFile::write_neverOverwritesUnreadableFile()
{
    // A folder with the settings file's name can be neither read as a file nor replaced by one.
    const QString path = dir_.filePath(QStringLiteral("folder.ini"));
    QVERIFY(QDir().mkpath(path));
    ProfileFile f(path);
    // The write fails instead of replacing the folder, and the next check confirms the folder is
    // still there.
    QVERIFY(!f.writeString(QStringLiteral("Info"), QStringLiteral("OpenHour"), QStringLiteral("00")));
    QVERIFY(QFileInfo(path).isDir());
    QVERIFY(!f.value(QStringLiteral("Info"), QStringLiteral("OpenHour")));
    // deleteSection also fails here, whereas on a readable file without the section it succeeds.
    QVERIFY(!f.deleteSection(QStringLiteral("Info")));
}

void TestProfileFile::write_replacesFileAtomically()
{
    // A reader that opened the file before the write still sees the whole old
    // file: the new one was written aside and renamed over it.
    QFile before(path_);
    // This handle stays open across the write below.
    QVERIFY(before.open(QIODevice::ReadOnly));
    QVERIFY(ProfileFile(path_).writeString(QStringLiteral("Info"), QStringLiteral("OpenHour"), QStringLiteral("09")));
    QCOMPARE(before.readAll(), Sample);
    // No temporary file is left next to the settings file; Hidden also lists dot-named files.
    QCOMPARE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Rivlane.ini")});
}

void TestProfileFile::deleteSection_removesAllItsLines()
{
    // Two sections match 'Lattic' without case: the sample's '[Lattic]' and the added '[lattic]'.
    // Both must go with all their lines, while '[Tail]' after them stays.
    writeAll(path_, Sample + "[lattic]\r\nff= 3\r\n[Tail]\r\nX=1\r\n");
    ProfileFile f(path_);
    QVERIFY(f.deleteSection(QStringLiteral("Lattic")));
    QByteArray expected = Sample;
    // The sample ends with its Lattic section, so chopping those bytes leaves the sample without
    // it.
    expected.chop(QByteArray("[Lattic]\r\nIsIP=192.168.0.9\r\n").size());
    QCOMPARE(readAll(path_), expected + "[Tail]\r\nX=1\r\n");
    QVERIFY(!f.value(QStringLiteral("Lattic"), QStringLiteral("IsIP")));
    // Deleting a section that is not there counts as success and leaves the bytes unchanged.
    QVERIFY(f.deleteSection(QStringLiteral("NoSuchSection")));
    QCOMPARE(readAll(path_), expected + "[Tail]\r\nX=1\r\n");
}

void TestProfileFile::write_fullDisk_keepsFile()
{
    // The disk takes only part of the new file, without an error on the way.
    const QByteArray big = Sample + "; " + QByteArray(20000, 'x') + "\r\n";
    // The file is over 20000 bytes, more than the 10000-byte limit below, so a new copy cannot be
    // written whole.
    writeAll(path_, big);
    bool written = true;
    {
        // The limit holds only inside this block and is lifted before the checks read the file.
        tavolin::test::FileSizeLimit full(10000);
        written = ProfileFile(path_).writeString(QStringLiteral("Info"), QStringLiteral("OpenHour"), QStringLiteral("09"));
    }
    QVERIFY(!written);
    // The old file is unchanged and no partial copy remains beside it.
    QCOMPARE(readAll(path_), big);
    QCOMPARE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Rivlane.ini")});
}

void TestProfileFile::writes_fullDisk_keepFile_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("stop");
    // Every pairing of the two changes, the two sizes and each stop in FullDiskStops makes one
    // row.
    for (const char *operation : {"write", "remove"}) {
        for (int size : {tavolin::test::SmallFileBytes, tavolin::test::LargeFileBytes}) {
            for (const QByteArray &stop : tavolin::test::FullDiskStops)
                QTest::addRow("%s, %d bytes, stopped at %s", operation, size, stop.constData())
                    << operation << size << stop;
        }
    }
}

void TestProfileFile::writes_fullDisk_keepFile()
{
    QFETCH(QString, operation);
    QFETCH(int, size);
    QFETCH(QByteArray, stop);
    QByteArray old = Sample + "; ";
    // Pads with a comment line so the file is exactly size bytes: the sample, '; ', then size -
    // old.size() - 2 'x' characters, then the 2 bytes of CRLF.
    old += QByteArray(size - old.size() - 2, 'x') + "\r\n";
    const auto change = [&operation](ProfileFile &f) {
        // 'write' replaces IsIP and adds TotalLM in Lattic; 'remove' drops every key of Info.
        return operation == "write"
            ? f.writeStrings(QStringLiteral("Lattic"), {{QStringLiteral("IsIP"), QStringLiteral("10.0.0.1")},
                                                        {QStringLiteral("TotalLM"), QStringLiteral(" 2")}})
            : f.removeKeys(QStringLiteral("Info"), [](const QString &) { return true; });
    };
    // The size of the file the change writes, from a twin.
    const QString twin = dir_.filePath(QStringLiteral("twin.ini"));
    writeAll(twin, old);
    ProfileFile twinFile(twin);
    QVERIFY(change(twinFile));
    // The twin receives the same change on the same bytes, so its size is what the real write
    // would produce. stopAt uses it to place the disk limit.
    const qint64 newSize = QFileInfo(twin).size();
    QVERIFY(newSize != old.size());
    // Removed so the listing at the end shows only Rivlane.ini.
    QFile::remove(twin);

    writeAll(path_, old);
    ProfileFile f(path_);
    bool written = true;
    {
        tavolin::test::FileSizeLimit full(tavolin::test::stopAt(stop, newSize));
        written = change(f);
    }
    QVERIFY(!written);
    QCOMPARE(readAll(path_), old);
    QCOMPARE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Rivlane.ini")});
}

void TestProfileFile::writeStrings_allOrNothing()
{
    ProfileFile f(path_);
    // 'isip' matches 'IsIP' without case, so the line keeps its spelling and TotalLM is added
    // after it.
    QVERIFY(f.writeStrings(QStringLiteral("Lattic"), {{QStringLiteral("isip"), QStringLiteral("10.0.0.1")},
                                                      {QStringLiteral("TotalLM"), QStringLiteral(" 2")}}));
    QByteArray expected = Sample;
    expected.replace("IsIP=192.168.0.9\r\n", "IsIP=10.0.0.1\r\nTotalLM= 2\r\n");
    QCOMPARE(readAll(path_), expected);
    // One value that cannot be written: none of them is.
    QVERIFY(!f.writeStrings(QStringLiteral("Lattic"), {{QStringLiteral("TotalLM"), QStringLiteral(" 3")},
                                                       {QStringLiteral("CurrentLM1"), QStringLiteral("a\nb")}}));
    QCOMPARE(readAll(path_), expected);
}

void TestProfileFile::writeStrings_manyKeysInOnePass_data()
{
    using Keys = KeyValues;
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QByteArray>("expected");
    // 'Z' exists only in the second section named 'a' and is changed there. 'new' and 'NEW' become
    // one line spelled 'new' with the later value 2, added to the first [A]. Of 'X'=5 and 'x'=6
    // the later wins, and the line keeps the file's 'x'.
    QTest::newRow("old and new keys, one given twice, a second section of the name")
        << QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n[a]\r\nz=3\r\n")
        << Keys{{"Z", "9"}, {"new", "1"}, {"X", "5"}, {"NEW", "2"}, {"x", "6"}}
        << QByteArray("[A]\r\nx=6\r\nnew=2\r\n\r\n[B]\r\ny=2\r\n[a]\r\nz=9\r\n");
    // With no section A, one is appended. The file ends without a break, so one is added first,
    // and LF is used like the file's own break.
    QTest::newRow("no such section, no break at the end")
        << QByteArray("[B]\ny=2") << Keys{{"p", "1"}, {"q", "2"}} << QByteArray("[B]\ny=2\n[A]\np=1\nq=2\n");
    // The section's only key has no break. It is replaced in place and 'y' follows, both ending in
    // CRLF.
    QTest::newRow("its last key without a break")
        << QByteArray("[A]\r\nx=1") << Keys{{"y", "2"}, {"x", "3"}} << QByteArray("[A]\r\nx=3\r\ny=2\r\n");
    // The file breaks with LF and ends in a lone CR. The output uses LF throughout, and the
    // trailing CR does not survive.
    QTest::newRow("a CR without LF at the end")
        << QByteArray("[A]\nx=1\r") << Keys{{"x", "3"}, {"y", "2"}} << QByteArray("[A]\nx=3\ny=2\n");
    // An empty file gets the section and both keys with CRLF; the empty value is stored as 'b='.
    QTest::newRow("empty file") << QByteArray() << Keys{{"a", "1"}, {"b", ""}} << QByteArray("[A]\r\na=1\r\nb=\r\n");
}

void TestProfileFile::writeStrings_manyKeysInOnePass()
{
    using Keys = KeyValues;
    QFETCH(QByteArray, file);
    QFETCH(Keys, keys);
    QFETCH(QByteArray, expected);
    writeAll(path_, file);
    ProfileFile f(path_);
    QVERIFY(f.writeStrings(QStringLiteral("A"), keys));
    QCOMPARE(readAll(path_), expected);
    // The same as writing them one by one.
    writeAll(path_, file);
    for (const auto &[key, value] : keys)
        QVERIFY(f.writeString(QStringLiteral("A"), key, value));
    QCOMPARE(readAll(path_), expected);
}

void TestProfileFile::writeStrings_ifMissingFail_writesNothing()
{
    const QString path = dir_.filePath(QStringLiteral("gone/Rivlane.ini"));
    ProfileFile f(path);
    // With IfMissing::Fail a missing file is neither created nor given its folder.
    QVERIFY(!f.writeStrings(QStringLiteral("Lattic"), {{QStringLiteral("TotalLM"), QStringLiteral(" 1")}},
                            ProfileFile::IfMissing::Fail));
    QVERIFY(!QFileInfo::exists(dir_.filePath(QStringLiteral("gone"))));
    // A file that is there is written as always.
    QVERIFY(ProfileFile(path_).writeStrings(QStringLiteral("Lattic"), {{QStringLiteral("Port"), QStringLiteral("1")}},
                                            ProfileFile::IfMissing::Fail));
    // Port is appended after the last key of the final section, Lattic.
    QCOMPARE(readAll(path_), Sample + "Port=1\r\n");
}

void TestProfileFile::section_readsEveryKeyOnce()
{
    // The added '[lattic]' repeats 'isip' with another value and adds TotalLM.
    writeAll(path_, Sample + "[lattic]\r\nisip=shadowed\r\nTotalLM= 3\r\n");
    const ProfileSection lattic = ProfileFile(path_).section(QStringLiteral("LATTIC"));
    QVERIFY(lattic.fileExisted());
    QCOMPARE(lattic.value(QStringLiteral("IsIp")), QString("192.168.0.9"));  // the first key of a name
    // TotalLM exists only in the second section of the name, yet section() still finds it, trimmed
    // to '3'.
    QCOMPARE(lattic.value(QStringLiteral("totallm")), QString("3"));
    QVERIFY(!lattic.value(QStringLiteral("OpenHour")));  // another section's key
    const ProfileSection missing = ProfileFile(dir_.filePath(QStringLiteral("missing.ini"))).section(QStringLiteral("Info"));
    // fileExisted separates a missing file from one that exists without the section.
    QVERIFY(!missing.fileExisted());
    QVERIFY(!missing.value(QStringLiteral("OpenHour")));
}

void TestProfileFile::removeKeys_onlyThoseOfItsSection()
{
    // TotalLM and currentLM1 extend the Lattic section, and an Other section with its own TotalLM
    // follows it.
    writeAll(path_, Sample + "TotalLM= 2\r\ncurrentLM1=dzd1.tmp\r\n[Other]\r\nTotalLM= 9\r\n");
    ProfileFile f(path_);
    // Removes every Lattic key except IsIP, testing the key text as spelled in the file. Other's
    // TotalLM stays because it belongs to another section.
    QVERIFY(f.removeKeys(QStringLiteral("lattic"), [](const QString &key) { return key != QLatin1String("IsIP"); }));
    QCOMPARE(readAll(path_), Sample + "[Other]\r\nTotalLM= 9\r\n");
    // Nothing to remove: the file is not touched.
    QVERIFY(f.removeKeys(QStringLiteral("Lattic"), [](const QString &) { return false; }));
    QCOMPARE(readAll(path_), Sample + "[Other]\r\nTotalLM= 9\r\n");
}

TAVOLIN_TEST_MAIN(TestProfileFile)
#include "tst_profile_file.moc"

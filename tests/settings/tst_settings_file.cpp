// The settings file: the four access operations, the layout's keys, ranges,
// hand-damaged files, and what the user is told of stores that failed.
#include "settings/settings_file.h"
#include "settings/store_failure_reporter.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/scripted_prompter.h"
#include "support/test_main.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace tavolin;
using tavolin::test::readAll;
using tavolin::test::writeAll;

namespace {

// A settings file as the program leaves it after some use.
QByteArray wellUsedFile()
{
    // Lines end in CRLF, and some names differ in case from the layout (closeSecond, IsIp).
    // Integer values carry the leading blank that WriteIniInt stores, as in "Hour24= 1".
    QByteArray f =
        "[Info]\r\nOpenHour=07\r\nOpenMinute=30\r\nOpenSecond=00\r\ncloseSecond=45\r\nCloseHour=22\r\n"
        "CloseMinute=15\r\nAlamTimes=12\r\nIntervalTimes=5\r\nHour24= 1\r\nZhenDianBaoShiSwith= 0\r\n"
        "[SendInfo]\r\nIsCom1= 4\r\nIsClearFlag= 0\r\nAllPing= 0\r\n";
    // Every seventh check box is set: for n = 7, 14, … 126 the value is "1", so 18 of the 128
    // PingHao keys are checked and the rest are "0".
    for (int n = 1; n <= 128; ++n)
        f += "PingHao" + QByteArray::number(n) + "= " + (n % 7 == 0 ? "1" : "0") + "\r\n";
    // TotalLM is 2, matching the two CurrentLM names that follow. The section keeps the file's own
    // spelling IsIp.
    f += "[Lattic]\r\nIsIp=127.0.0.1\r\nPort=1024\r\nTotalLM= 2\r\nCurrentLM1=dzd1A.tmp\r\nCurrentLM2=dzdFF0.tmp\r\n";
    f += "[File0]\r\nScheduleFile=0\r\nTeShuOpenHour=08\r\nTeShuOpenMinute=00\r\nTeShuCloseHour=18\r\n"
         "TeShuCloseMinute=30\r\n";
    // Keys XingQi00 to XingQi06, with odd days set to "1".
    for (int d = 0; d < 7; ++d)
        f += "XingQi0" + QByteArray::number(d) + "=" + (d % 2 ? "1" : "0") + "\r\n";
    // For k up to 9 the name is "File0" plus the digit (File00 … File09), and from 10 on it is
    // "File" plus the number (File10 … File98). This is the same mapping keyFamilies expects from
    // fileChoice. Every third index is "1".
    for (int k = 0; k < 99; ++k)
        f += (k <= 9 ? "File0" : "File") + QByteArray::number(k) + "=" + (k % 3 ? "0" : "1") + "\r\n";
    return f;
}

// Reads every key of the layout the way the windows do and checks that each
// value is one the window can show.
void readWholeLayout(SettingsFile &s)
{
    using namespace ini;
    // Each IntSetting carries its own minimum and maximum. However the file was damaged, every
    // read must land inside that range.
    for (const IntSetting &k : {ZhenDianBaoShiSwith, Hour24, IsCom1, IsClearFlag, AllPing, TotalLM, ff}) {
        const int v = s.read(k);
        QVERIFY(v >= k.minimum && v <= k.maximum);
    }
    // Times are only bounded from 0 up to each key's maximum.
    for (const TimeSetting &k : {OpenHour, OpenMinute, OpenSecond, CloseHour, CloseMinute, CloseSecond}) {
        const int v = s.readTime(k);
        QVERIFY(v >= 0 && v <= k.maximum);
    }
    // The alarm and interval texts must read back as one to three characters.
    for (const TextSetting &k : {AlamTimes, IntervalTimes}) {
        const QString v = s.read(k);
        QVERIFY(v.size() >= 1 && v.size() <= 3);
    }
    // Only the read is run here, including any default it writes back; the address itself is not
    // checked.
    s.read(IsIP);
    // 143 is the read cap shown by readIniString_capsAt143.
    QVERIFY(s.read(Port).size() <= 143);
    for (int n = 1; n <= 128; ++n)
        QVERIFY(s.read(pingHao(n)) >= 0 && s.read(pingHao(n)) <= 2);
    for (int n = 1; n <= 3; ++n) {
        const QString name = s.read(currentLM(n));
        // A lattice name read back is either empty or a "dzd" name without any '/'.
        QVERIFY(name.isEmpty() || (name.startsWith(QLatin1String("dzd")) && !name.contains(QLatin1Char('/'))));
    }
    // wellUsedFile only has slot 0, so this loop runs once.
    for (int slot = 0; slot < 1; ++slot) {
        QVERIFY(s.read(scheduleFile(slot)).size() == 1);
        for (const TimeSetting &k : {teShuOpenHour(slot), teShuOpenMinute(slot), teShuCloseHour(slot),
                                      teShuCloseMinute(slot)})
            QVERIFY(s.readTime(k) <= k.maximum);
        // These reads are run but their values are not checked.
        for (int d = 0; d < 7; ++d)
            s.read(xingQi(slot, d));
        for (int k = 0; k < 99; ++k)
            s.read(fileChoice(slot, k));
    }
}

// The lines of before that after no longer holds (counted, so a duplicate
// line lost once shows); a last line that gained a line break is not lost.
QStringList lostLines(const QByteArray &before, const QByteArray &after)
{
    // The lines of after are counted as a multiset, so duplicates are matched one for one.
    QHash<QByteArray, int> present;
    for (QByteArray line : after.split('\n')) {
        // Dropping a trailing CR lets a CRLF line and an LF line with the same text compare equal.
        if (line.endsWith('\r'))
            line.chop(1);
        ++present[line];
    }
    QStringList lost;
    // Each line of before uses up one count. For example, if before has "A=1" twice and after has
    // it once, the second "A=1" is reported as lost.
    for (QByteArray line : before.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (present.value(line) > 0)
            --present[line];
        else
            lost << QString::fromLatin1(line);
    }
    return lost;
}

// Why a store fails: a value that would break its line, or a full disk.
enum class StoreFault { BrokenLine, FullDisk };

// A store of one key that fails.
void failingStore(SettingsFile &settings, StoreFault fault)
{
    // beginStore comes first so that the single write below is the store the reporter is later
    // asked about.
    settings.beginStore();
    if (fault == StoreFault::BrokenLine) {
        // The newline inside the value would split the stored line in two, which is the BrokenLine
        // fault.
        settings.WriteIniString(ini::Info, QStringLiteral("Note"), QStringLiteral("two\nlines"));
    } else {
        // disk is declared inside this branch, so it is constructed just before the one write and
        // destroyed right after it.
        test::FileSizeLimit disk(0);
        settings.WriteIniInt(ini::Info, QStringLiteral("Note"), 5);
    }
}

} // namespace

// Qt Test runs each private slot as a test. A slot with a _data twin runs once per row of its
// table.
class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function. Removing the file means each test starts with
    // no settings file in the shared folder.
    void init();
    void folder_fromEnvironment();
    void readIniString_missing_writesDefaultBack();
    void readIniString_empty_data();
    void readIniString_empty();
    void readIniString_capsAt143();
    void readIniInt_missing_writesNothing();
    void writeIniInt_leadingBlankAbsoluteValue_data();
    void writeIniInt_leadingBlankAbsoluteValue();
    void namesWithoutCase_data();
    void namesWithoutCase();
    void keyFamilies_data();
    void keyFamilies();
    void outOfRange_readsDefault_data();
    void outOfRange_readsDefault();
    void invalidText_readsDefault_andIsLeftAlone();
    void clearLattices_sendWindowDefaultsComeBack();
    void damagedFiles_saneValues_noLostLines();
    void storeFailure_toldOncePerFileAndReason_data();
    void storeFailure_toldOncePerFileAndReason();

private:
    // One temporary folder is shared by all tests of the object. init only clears the settings
    // file inside it.
    QTemporaryDir dir_;
    // This is the file SettingsFile is expected to use in whatever folder it is given.
    QString path() const { return dir_.filePath(QStringLiteral("Rivlane.ini")); }
};

void TestSettingsFile::init()
{
    QVERIFY(dir_.isValid());
    QFile::remove(path());
}

void TestSettingsFile::folder_fromEnvironment()
{
    // The variable is saved and restored around the test. While it is set, a default-constructed
    // SettingsFile must use that folder; once unset, defaultSettingsFolder must still name some
    // folder.
    const QByteArray saved = qgetenv("TAVOLIN_HOME");
    qputenv("TAVOLIN_HOME", dir_.path().toLocal8Bit());
    QCOMPARE(SettingsFile().path(), path());
    qunsetenv("TAVOLIN_HOME");
    QVERIFY(!defaultSettingsFolder().isEmpty());
    qputenv("TAVOLIN_HOME", saved);
}

void TestSettingsFile::readIniString_missing_writesDefaultBack()
{
    SettingsFile s(dir_.path());
    // A string key that is missing is not only returned as its default. The default is also
    // written back, creating the file with a CRLF line.
    QCOMPARE(s.ReadIniString(ini::Info, QStringLiteral("OpenHour"), QStringLiteral("00")), QStringLiteral("00"));
    QCOMPARE(readAll(path()), QByteArray("[Info]\r\nOpenHour=00\r\n"));
}

void TestSettingsFile::readIniString_empty_data()
{
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QByteArray>("after");
    // A value of only blanks counts as empty, so the default is returned and written over it. With
    // an empty default the key stays, but its blanks are gone.
    QTest::newRow("default written over the empty value") << "1024" << QByteArray("[Lattic]\r\nIsIp=1024\r\n");
    QTest::newRow("empty default keeps the key, empty") << "" << QByteArray("[Lattic]\r\nIsIp=\r\n");
}

void TestSettingsFile::readIniString_empty()
{
    QFETCH(QString, defaultValue);
    QFETCH(QByteArray, after);
    writeAll(path(), "[Lattic]\r\nIsIp=   \r\n");
    SettingsFile s(dir_.path());
    // The key is asked for as "IsIP" while the file holds "IsIp". The expected file shows that the
    // rewrite keeps the file's spelling.
    QCOMPARE(s.ReadIniString(ini::Lattic, QStringLiteral("IsIP"), defaultValue), defaultValue);
    QCOMPARE(readAll(path()), after);
}

void TestSettingsFile::readIniString_capsAt143()
{
    SettingsFile s(dir_.path());
    // The value is 150 characters long; the read returns the first 143, while the file keeps all
    // 150.
    const QString value(150, QLatin1Char('7'));
    s.WriteIniString(ini::Lattic, QStringLiteral("Port"), value);
    QCOMPARE(s.ReadIniString(ini::Lattic, QStringLiteral("Port"), QString()), value.left(143));
    QVERIFY(readAll(path()).contains(value.toLatin1()));  // the file keeps all of it
}

void TestSettingsFile::readIniInt_missing_writesNothing()
{
    SettingsFile s(dir_.path());
    // Unlike strings, a missing integer key is not written back. No file is created here, and an
    // empty value later reads as the default while the file is left untouched.
    QCOMPARE(s.ReadIniInt(ini::Lattic, QStringLiteral("TotalLM"), 1), 1);
    QVERIFY(!QFile::exists(path()));
    writeAll(path(), "[Lattic]\r\nTotalLM=\r\n");
    QCOMPARE(s.ReadIniInt(ini::Lattic, QStringLiteral("TotalLM"), 1), 1);
    QCOMPARE(readAll(path()), QByteArray("[Lattic]\r\nTotalLM=\r\n"));
}

void TestSettingsFile::writeIniInt_leadingBlankAbsoluteValue_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("readBack");
    // The sign is dropped and a blank put in front. So -1 is stored as " 1" and reads back as 1,
    // while -32768 becomes " 32768", one above the largest 16-bit value 32767, and reads as the
    // default 7.
    QTest::newRow("true") << -1 << QByteArray(" 1") << 1;
    QTest::newRow("false") << 0 << QByteArray(" 0") << 0;
    QTest::newRow("one") << 1 << QByteArray(" 1") << 1;
    QTest::newRow("twelve") << 12 << QByteArray(" 12") << 12;
    QTest::newRow("most negative 16-bit") << -32768 << QByteArray(" 32768") << 7;  // beyond the range: default
}

void TestSettingsFile::writeIniInt_leadingBlankAbsoluteValue()
{
    QFETCH(int, value);
    QFETCH(QByteArray, stored);
    QFETCH(int, readBack);
    SettingsFile s(dir_.path());
    // The folder starts empty, so this write creates both the [Info] section and the key.
    s.WriteIniInt(ini::Info, QStringLiteral("Hour24"), value);
    QCOMPARE(readAll(path()), "[Info]\r\nHour24=" + stored + "\r\n");
    QCOMPARE(s.ReadIniInt(ini::Info, QStringLiteral("Hour24"), 7), readBack);
}

void TestSettingsFile::namesWithoutCase_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("read");
    QTest::newRow("CloseSecond / closeSecond") << "CloseSecond" << "closeSecond";
    QTest::newRow("IsIP / IsIp") << "IsIP" << "IsIp";
    QTest::newRow("CurrentLM / currentLM") << "CurrentLM1" << "currentLM1";
}

void TestSettingsFile::namesWithoutCase()
{
    QFETCH(QString, written);
    QFETCH(QString, read);
    SettingsFile s(dir_.path());
    // The section is written as "Lattic", read as "LATTIC" and rewritten as "lattic". The file
    // must end with one header and one key in the first-written spelling, holding the newer value.
    s.WriteIniString(QStringLiteral("Lattic"), written, QStringLiteral("v1"));
    QCOMPARE(s.ReadIniString(QStringLiteral("LATTIC"), read, QStringLiteral("d")), QStringLiteral("v1"));
    s.WriteIniString(QStringLiteral("lattic"), read, QStringLiteral("v2"));
    QCOMPARE(readAll(path()), "[Lattic]\r\n" + written.toLatin1() + "=v2\r\n");  // one key
}

void TestSettingsFile::keyFamilies_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expectedSection");
    QTest::addColumn<QString>("expectedKey");
    // Row names count files from 1 while fileChoice counts from 0. So "file 1" is index 0 and maps
    // to File00, and "file 11" is index 10 and maps to File10. The first argument of xingQi and
    // fileChoice picks the File section.
    QTest::newRow("PingHao1") << ini::pingHao(1).section << ini::pingHao(1).key << "SendInfo" << "PingHao1";
    QTest::newRow("PingHao128") << ini::pingHao(128).section << ini::pingHao(128).key << "SendInfo" << "PingHao128";
    QTest::newRow("CurrentLM12") << ini::currentLM(12).section << ini::currentLM(12).key << "Lattic" << "CurrentLM12";
    QTest::newRow("XingQi06 of slot 3") << ini::xingQi(3, 6).section << ini::xingQi(3, 6).key << "File3" << "XingQi06";
    QTest::newRow("file 1") << ini::fileChoice(9, 0).section << ini::fileChoice(9, 0).key << "File9" << "File00";
    QTest::newRow("file 10") << ini::fileChoice(0, 9).section << ini::fileChoice(0, 9).key << "File0" << "File09";
    QTest::newRow("file 11") << ini::fileChoice(0, 10).section << ini::fileChoice(0, 10).key << "File0" << "File10";
    QTest::newRow("file 99") << ini::fileChoice(0, 98).section << ini::fileChoice(0, 98).key << "File0" << "File98";
    QTest::newRow("ScheduleFile") << ini::scheduleFile(4).section << ini::scheduleFile(4).key << "File4"
                                  << "ScheduleFile";
}

void TestSettingsFile::keyFamilies()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expectedSection);
    QFETCH(QString, expectedKey);
    QCOMPARE(section, expectedSection);
    QCOMPARE(key, expectedKey);
}

void TestSettingsFile::outOfRange_readsDefault_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("expected");
    // Files here use bare LF lines. Hour 24 falls outside 0–23 and reads 0, while a one-digit "7"
    // reads 7.
    QTest::newRow("hour 24 is no list item") << QByteArray("[Info]\nOpenHour=24\n") << "OpenHour" << 0;
    QTest::newRow("hour 23") << QByteArray("[Info]\nOpenHour=23\n") << "OpenHour" << 23;
    QTest::newRow("one-digit hour") << QByteArray("[Info]\nOpenHour=7\n") << "OpenHour" << 7;
    QTest::newRow("minute 60") << QByteArray("[Info]\nCloseSecond=60\n") << "CloseSecond" << 0;
    QTest::newRow("minute text") << QByteArray("[Info]\nCloseSecond=ab\n") << "CloseSecond" << 0;
    QTest::newRow("negative time") << QByteArray("[Info]\nCloseSecond=-1\n") << "CloseSecond" << 0;
    QTest::newRow("slot time 99") << QByteArray("[File2]\nTeShuCloseMinute=99\n") << "TeShuCloseMinute2" << 0;
    QTest::newRow("check box 5") << QByteArray("[SendInfo]\nPingHao9= 5\n") << "PingHao9" << 0;
    // 2 is accepted for a check box, but 5 is not.
    QTest::newRow("check box 2 (grey)") << QByteArray("[SendInfo]\nPingHao9= 2\n") << "PingHao9" << 2;
    // IsClearFlag=-1 must read 1, while TotalLM=-5 reads 0. Hour24 reads 1 for both 99999999999
    // and 40000, and IsCom1 keeps a stored 9.
    QTest::newRow("clear flag -1") << QByteArray("[SendInfo]\nIsClearFlag=-1\n") << "IsClearFlag" << 1;
    QTest::newRow("lattice count -5") << QByteArray("[Lattic]\nTotalLM=-5\n") << "TotalLM" << 0;
    QTest::newRow("wild number") << QByteArray("[Info]\nHour24=99999999999\n") << "Hour24" << 1;
    QTest::newRow("beyond 16 bits") << QByteArray("[Info]\nHour24=40000\n") << "Hour24" << 1;
    QTest::newRow("link 9: read as stored") << QByteArray("[SendInfo]\nIsCom1= 9\n") << "IsCom1" << 9;
}

void TestSettingsFile::outOfRange_readsDefault()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, what);
    QFETCH(int, expected);
    writeAll(path(), file);
    SettingsFile s(dir_.path());
    // The -100 start value makes a row whose name matches no branch fail the compare instead of
    // passing by chance.
    int value = -100;
    if (what == QLatin1String("OpenHour"))
        value = s.readTime(ini::OpenHour);
    else if (what == QLatin1String("CloseSecond"))
        value = s.readTime(ini::CloseSecond);
    else if (what == QLatin1String("TeShuCloseMinute2"))
        value = s.readTime(ini::teShuCloseMinute(2));
    else if (what == QLatin1String("PingHao9"))
        value = s.read(ini::pingHao(9));
    else if (what == QLatin1String("IsClearFlag"))
        value = s.read(ini::IsClearFlag);
    else if (what == QLatin1String("TotalLM"))
        value = s.read(ini::TotalLM);
    else if (what == QLatin1String("Hour24"))
        value = s.read(ini::Hour24);
    else if (what == QLatin1String("IsCom1"))
        value = s.read(ini::IsCom1);
    QCOMPARE(value, expected);
    QCOMPARE(readAll(path()), file);  // a stored value, however wrong, is not rewritten by a read
}

void TestSettingsFile::invalidText_readsDefault_andIsLeftAlone()
{
    // CurrentLM1 holds a relative path, CurrentLM2 lower-case hex and CurrentLM3 a valid name.
    // AlamTimes has four characters, one over the three allowed, and ScheduleFile is not a digit.
    const QByteArray file = "[Lattic]\r\nCurrentLM1=../../home/user/.bashrc\r\nCurrentLM2=dzd1a.tmp\r\n"
                            "CurrentLM3=dzdABCD.tmp\r\n[Info]\r\nAlamTimes=1000\r\n[File5]\r\nScheduleFile=x\r\n";
    writeAll(path(), file);
    SettingsFile s(dir_.path());
    QCOMPARE(s.read(ini::currentLM(1)), QString());
    QCOMPARE(s.read(ini::currentLM(2)), QString());  // lower-case hex is no name the store makes
    QCOMPARE(s.read(ini::currentLM(3)), QStringLiteral("dzdABCD.tmp"));
    QCOMPARE(s.read(ini::AlamTimes), QStringLiteral("0"));
    // The rejected schedule value of slot 5 reads back as "5".
    QCOMPARE(s.read(ini::scheduleFile(5)), QStringLiteral("5"));
    // No rejected text value is rewritten, unlike a missing string key, which gets its default
    // written back.
    QCOMPARE(readAll(path()), file);
}

void TestSettingsFile::clearLattices_sendWindowDefaultsComeBack()
{
    writeAll(path(), wellUsedFile());
    SettingsFile s(dir_.path());
    // Deleting [Lattic] drops every lattice key, including both lattice names.
    QVERIFY(s.deleteSection(ini::Lattic));
    // The address is read under the name ini::IsIpReadName with an empty default.
    QCOMPARE(s.ReadIniString(ini::Lattic, ini::IsIpReadName, QString()), QString());
    QCOMPARE(s.read(ini::Port), QString());
    QCOMPARE(s.read(ini::TotalLM), 0);
    const QByteArray after = readAll(path());
    // The two string reads write their empty defaults back into a new [Lattic] at the file's end.
    // The integer read of TotalLM adds nothing, and other sections stay in place.
    QVERIFY(after.endsWith("[Lattic]\r\nIsIp=\r\nPort=\r\n"));
    QVERIFY(after.contains("[File0]\r\nScheduleFile=0\r\n"));
}

// Truncations, bit flips, wild numbers and stray bytes in a well-used file:
// every read ends in a value the windows can show, and a write changes or
// adds only its own lines.
void TestSettingsFile::damagedFiles_saneValues_noLostLines()
{
    // A fixed seed makes every round's damage the same on each run, so the round number in a
    // failure message names a case that can be rerun.
    QRandomGenerator rng(20061205);
    const QByteArray base = wellUsedFile();
    // The wild values include blanks, signed, hex and exponent forms, bare signs, high bytes and
    // 300 nines. "[", "=" and "]" can make a value look like a header or a second key.
    const QList<QByteArray> wild = {"99999999999999", "-40000", "1e9", "", " ", "0x10", "+", "-", "\xFF\xFE",
                                    QByteArray(300, '9'), "[", "=", "]"};
    for (int round = 0; round < 200; ++round) {
        QByteArray damaged = base;
        // round % 4 picks the kind of damage, so each of the four kinds gets 50 of the 200 rounds.
        switch (round % 4) {
        case 0:
            damaged.truncate(rng.bounded(int(damaged.size())));
            break;
        case 1:
            // Each pass flips one bit, chosen by the XOR mask, in a random byte. The loop bound
            // draws a new number on every pass.
            for (int n = 0; n < 1 + int(rng.bounded(8)); ++n) {
                const int at = rng.bounded(int(damaged.size()));
                damaged[at] = char(damaged[at] ^ (1 << rng.bounded(8)));
            }
            break;
        case 2: {
            // Replace values after "=" with wild numbers.
            for (int n = 0; n < 6; ++n) {
                // The search for the next '=' starts at a random offset. If no '=' follows that
                // offset, the pass does nothing.
                const int eq = damaged.indexOf('=', rng.bounded(int(damaged.size())));
                if (eq < 0)
                    continue;
                const int end = damaged.indexOf('\r', eq);
                // The value up to the next CR, or up to the file's end, is replaced. For
                // "Port=1024\r\n" that is the four characters "1024".
                damaged.replace(eq + 1, (end < 0 ? damaged.size() : end) - eq - 1, wild[rng.bounded(wild.size())]);
            }
            break;
        }
        default:
            for (int n = 0; n < 4; ++n)
                damaged.insert(rng.bounded(int(damaged.size())), char(rng.bounded(256)));
            break;
        }
        writeAll(path(), damaged);
        SettingsFile s(dir_.path());
        readWholeLayout(s);
        // A QVERIFY failing inside readWholeLayout only returns from the helper. This check stops
        // the test and names the round.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("round %1").arg(round)));

        // The reads may only have filled in text keys that were missing or
        // empty; the write then changes the one key. No other line is lost.
        const QByteArray afterReads = readAll(path());
        // The write must succeed even on the damaged file, and the hour must read back as written.
        QVERIFY(s.WriteIniString(ini::Info, QStringLiteral("OpenHour"), QStringLiteral("12")));
        QCOMPARE(s.readTime(ini::OpenHour), 12);
        const QByteArray afterWrite = readAll(path());
        // A read may only replace a line whose key has nothing but blanks after '='.
        const QStringList lostToReads = lostLines(damaged, afterReads);
        for (const QString &line : lostToReads)
            QVERIFY2(line.contains(QLatin1Char('=')) && line.section(QLatin1Char('='), 1).trimmed().isEmpty(),
                     qPrintable(QStringLiteral("round %1: a read lost \"%2\"").arg(round).arg(line)));
        // The write may lose at most one line, and only a line whose name is OpenHour in any case.
        const QStringList lostToWrite = lostLines(afterReads, afterWrite);
        QVERIFY2(lostToWrite.size() <= 1
                     && (lostToWrite.isEmpty()
                         || lostToWrite[0].section(QLatin1Char('='), 0, 0).trimmed().compare(
                                QLatin1String("OpenHour"), Qt::CaseInsensitive) == 0),
                 qPrintable(QStringLiteral("round %1: the write lost %2").arg(round).arg(lostToWrite.join(u'|'))));
    }
}

void TestSettingsFile::storeFailure_toldOncePerFileAndReason_data()
{
    // otherFile sends the second store to a file in another folder. otherReason makes it fail on a
    // full disk, and goodStoreBetween puts a store that succeeds on the first file in between.
    QTest::addColumn<bool>("otherFile");
    QTest::addColumn<bool>("otherReason");
    QTest::addColumn<bool>("goodStoreBetween");
    QTest::addColumn<bool>("toldAgain");
    QTest::newRow("same file, same reason") << false << false << false << false;
    // A store that succeeds in between does not make the same failure be told again.
    QTest::newRow("same file, same reason, a good store between") << false << false << true << false;
    QTest::newRow("same file, another reason") << false << true << false << true;
    QTest::newRow("another file, same reason") << true << false << false << true;
}

void TestSettingsFile::storeFailure_toldOncePerFileAndReason()
{
    // One window's reporter: a failure it told already is not told again,
    // one with news in it is.
    QCOMPARE(storeFailureText(QStringLiteral("/data/Rivlane.ini"), QStringLiteral("диск полон")),
             QStringLiteral("Не удалось сохранить настройки в «/data/Rivlane.ini»:\nдиск полон"));
    QFETCH(bool, otherFile);
    QFETCH(bool, otherReason);
    QFETCH(bool, goodStoreBetween);
    QFETCH(bool, toldAgain);
    QTemporaryDir otherDir;
    SettingsFile first(dir_.path());
    // Unless otherFile is set, both objects use the same file.
    SettingsFile second(otherFile ? otherDir.path() : dir_.path());
    test::ScriptedPrompter prompter;
    StoreFailureReporter notices(prompter);
    const auto expectNotice = [&](const QString &path, const QString &reason) {
        // Each expected notice has the text from storeFailureText, a title, one Ok button and a
        // critical icon.
        prompter.expect(storeFailureText(path, reason), QStringLiteral("Ошибка"), Prompter::Buttons::Ok, Prompter::Answer::Ok,
                        Prompter::Icon::Critical);
    };
    const QString brokenLine = QStringLiteral("имя или значение разорвало бы строку файла");

    failingStore(first, StoreFault::BrokenLine);
    expectNotice(first.path(), brokenLine);
    // The first failure has nothing to match yet, so it is told and report returns true.
    QVERIFY(notices.report(first));
    if (goodStoreBetween) {
        first.beginStore();
        QVERIFY(first.WriteIniInt(ini::Info, QStringLiteral("Note"), 5));
        // After a store that succeeded, report returns false and no notice is expected.
        QVERIFY(!notices.report(first));
    }
    failingStore(second, otherReason ? StoreFault::FullDisk : StoreFault::BrokenLine);
    if (toldAgain)
        expectNotice(second.path(), otherReason ? test::fullDiskReason(otherDir.path(), 0, "x") : brokenLine);
    QCOMPARE(notices.report(second), toldAgain);
    QCOMPARE(prompter.problems(), QString());
}

TAVOLIN_TEST_MAIN(TestSettingsFile)
#include "tst_settings_file.moc"

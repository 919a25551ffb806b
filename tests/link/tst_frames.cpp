// Request frames of the sign protocol, byte for byte.
#include "link/frames.h"
#include "support/test_main.h"

using namespace tavolin;

// Registered so these types can serve as test data columns.
Q_DECLARE_METATYPE(TimeOfDayTexts)
Q_DECLARE_METATYPE(ScheduleSlot)

namespace {
// Turns pairs of hex digits into raw bytes, for expected frames written in hex.
QByteArray hex(const char *h) { return QByteArray::fromHex(h); }

// One bit per listed address; an address at or above SignAddressCount makes bitset::set throw
// std::out_of_range.
std::bitset<SignAddressCount> signs(std::initializer_list<int> addresses)
{
    std::bitset<SignAddressCount> b;
    for (int a : addresses)
        b.set(size_t(a));
    return b;
}

// An 80 × 7 picture, the size of one graphic's dots, all black.
QImage blackDots()
{
    QImage img(80, 7, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
}

// Slot 3 runs Monday and Friday from 08:30 to 17:05 with files 1 and 12. Weekday index 0 is
// Sunday, and file bit i stands for file i + 1. Every schedule row starts from this slot and
// changes one part.
ScheduleSlot slot3()
{
    ScheduleSlot s;
    s.slotText = QStringLiteral("3");
    s.weekdays = {false, true, false, false, false, true, false};  // Monday, Friday
    s.startHour = QStringLiteral("08");
    s.startMinute = QStringLiteral("30");
    s.endHour = QStringLiteral("17");
    s.endMinute = QStringLiteral("05");
    s.files.set(0);   // file 1
    s.files.set(11);  // file 12
    return s;
}
} // namespace

class TestFrames : public QObject {
    Q_OBJECT
private slots:
    void addressFrame_data();
    void addressFrame();
    void fixedFrames_data();
    void fixedFrames();
    void clockFrame_data();
    void clockFrame();
    void alarmFrame_data();
    void alarmFrame();
    void timeFrames_data();
    void timeFrames();
    void timeFrames_refuseTextsThatAreNoBytes_data();
    void timeFrames_refuseTextsThatAreNoBytes();
    void scheduleFrame_data();
    void scheduleFrame();
    void scheduleFrame_refusesMissingSlotOrTime();
    void bmpBits_planesOfOneDot_data();
    void bmpBits_planesOfOneDot();
    void bmpBits_cornersAndBitOrder();
    void bmpBits_refusesTooSmallPicture();
    void bmpFrame_layout();
    void bmpFrame_refusesPositionOutsideList();
};

// --- address frame ---

void TestFrames::addressFrame_data()
{
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QByteArray>("expected");
    // With all set, the frame is the same whatever signs are chosen.
    QTest::newRow("all alone") << true << "" << hex("7E3132387E");
    QTest::newRow("all beats chosen signs") << true << "0,5,127" << hex("7E3132387E");
    QTest::newRow("none") << false << "" << hex("7E7E");
    QTest::newRow("0, 5 and 127") << false << "0,5,127" << hex("7E302C352C3132377E");
    // Chosen addresses are written in decimal, comma-separated, between two tildes.
    QTest::newRow("one sign") << false << "42" << QByteArray("~42~");
    // Addresses come out ascending, whatever order they were set in.
    QTest::newRow("ascending whatever the order") << false << "99,3,10" << QByteArray("~3,10,99~");
}

void TestFrames::addressFrame()
{
    QFETCH(bool, all);
    QFETCH(QString, chosen);
    QFETCH(QByteArray, expected);
    std::bitset<SignAddressCount> b;
    // Each comma-separated number sets that address's bit; an empty text sets none.
    for (const QString &a : chosen.split(QLatin1Char(','), Qt::SkipEmptyParts))
        b.set(size_t(a.toInt()));
    QCOMPARE(AddressFrame(all, b), expected);
}

// --- test and hourly chime ---

void TestFrames::fixedFrames_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("test") << TestFrame() << hex("740D0D0D");
    QTest::newRow("chime on") << HourlyFrame(true) << hex("420D0D");
    QTest::newRow("chime off") << HourlyFrame(false) << hex("620D0D");
}

void TestFrames::fixedFrames()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, expected);
    QCOMPARE(frame, expected);
}

// --- clock ---

void TestFrames::clockFrame_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("hour24");
    QTest::addColumn<QByteArray>("expected");
    // 5 February 2006 is a Sunday.
    const QDate sunday(2006, 2, 5);
    QTest::newRow("Sunday morning, 24-hour") << QDateTime(sunday, QTime(7, 5, 9)) << true
                                             << hex("4530303036303230353037303530390D0D");
    QTest::newRow("Sunday morning, 12-hour") << QDateTime(sunday, QTime(7, 5, 9)) << false
                                             << hex("4530313036303230353037303530390D0D");
    QTest::newRow("evening, 24-hour") << QDateTime(sunday, QTime(19, 5, 9)) << true
                                      << QByteArray("E00060205190509\r\r");
    // 12-hour mode changes only the flag; the hour is still written as 19.
    QTest::newRow("evening, 12-hour keeps hour 19") << QDateTime(sunday, QTime(19, 5, 9)) << false
                                                    << QByteArray("E01060205190509\r\r");
    QTest::newRow("Monday") << QDateTime(QDate(2006, 2, 6), QTime(0, 0, 0)) << true
                            << QByteArray("E10060206000000\r\r");
    // Saturday is weekday 6, and the year 2000 is written 00.
    QTest::newRow("Saturday, year 2000") << QDateTime(QDate(2000, 12, 30), QTime(23, 59, 59)) << true
                                         << QByteArray("E60001230235959\r\r");
}

void TestFrames::clockFrame()
{
    QFETCH(QDateTime, now);
    QFETCH(bool, hour24);
    QFETCH(QByteArray, expected);
    const QByteArray frame = ClockFrame(now, hour24);
    // 1 + 1 + 1 + 6 × 2 + 2 = 17 bytes.
    QCOMPARE(frame.size(), 17);
    QCOMPARE(frame, expected);
}

// --- alarm: both numbers capped at 255 (the interval like the count) ---

void TestFrames::alarmFrame_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QByteArray>("expected");
    // The layout is a, then count and interval as three digits each, then two CRs: 1 + 3 + 3 + 2 =
    // 9 bytes. alarmNumber reads an empty text as 0.
    QTest::newRow("zero and empty") << "0" << "" << QByteArray("a000000\r\r");
    QTest::newRow("one digit") << "7" << "42" << QByteArray("a007042\r\r");
    QTest::newRow("largest sent as is") << "255" << "200" << QByteArray("a255200\r\r");
    QTest::newRow("256 capped") << "256" << "256" << QByteArray("a255255\r\r");
    QTest::newRow("999 capped") << "999" << "999" << QByteArray("a255255\r\r");
    QTest::newRow("interval capped alone") << "3" << "300" << QByteArray("a003255\r\r");
    // Typed leading zeros give the same number.
    QTest::newRow("leading zeros typed") << "007" << "010" << QByteArray("a007010\r\r");
}

void TestFrames::alarmFrame()
{
    QFETCH(QString, count);
    QFETCH(QString, interval);
    QFETCH(QByteArray, expected);
    const QByteArray frame = AlarmFrame(alarmNumber(count), alarmNumber(interval));
    QCOMPARE(frame.size(), 9);
    QCOMPARE(frame, expected);
}

// --- work times ---

void TestFrames::timeFrames_data()
{
    QTest::addColumn<TimeOfDayTexts>("times");
    QTest::addColumn<QByteArray>("expectedOn");
    QTest::addColumn<QByteArray>("expectedOff");
    // The layout is C for the on time or c for the off time, then the hour, minute and second
    // texts, then two CRs.
    QTest::newRow("list texts") << TimeOfDayTexts{"08", "30", "15"} << QByteArray("C083015\r\r")
                                << QByteArray("c083015\r\r");
    QTest::newRow("disabled: all zero") << disabledTimeOfDay() << hex("433030303030300D0D")
                                        << hex("633030303030300D0D");
    // Only the first two characters of each text are taken: 235 gives 23 and 59x gives 59.
    QTest::newRow("only two characters count") << TimeOfDayTexts{"235", "59x", "00"} << QByteArray("C235900\r\r")
                                               << QByteArray("c235900\r\r");
}

void TestFrames::timeFrames()
{
    QFETCH(TimeOfDayTexts, times);
    QFETCH(QByteArray, expectedOn);
    QFETCH(QByteArray, expectedOff);
    // value_or turns a refusal into a text that never matches.
    QCOMPARE(OnTimeFrame(times).value_or("refused"), expectedOn);
    QCOMPARE(OffTimeFrame(times).value_or("refused"), expectedOff);
}

void TestFrames::timeFrames_refuseTextsThatAreNoBytes_data()
{
    QTest::addColumn<TimeOfDayTexts>("times");
    // A text shorter than two characters, or one with a character outside ASCII, refuses both
    // frames.
    QTest::newRow("no item selected") << TimeOfDayTexts{"", "00", "00"};
    QTest::newRow("one character") << TimeOfDayTexts{"08", "3", "00"};
    QTest::newRow("not ASCII") << TimeOfDayTexts{"08", "00", QStringLiteral("0\u0437")};
}

void TestFrames::timeFrames_refuseTextsThatAreNoBytes()
{
    QFETCH(TimeOfDayTexts, times);
    QVERIFY(!OnTimeFrame(times));
    QVERIFY(!OffTimeFrame(times));
}

// --- schedule ---

void TestFrames::scheduleFrame_data()
{
    QTest::addColumn<ScheduleSlot>("slot");
    QTest::addColumn<QByteArray>("expected");
    ScheduleSlot none = slot3();
    none.files.reset();
    // The layout is S, the first character of the slot text, seven weekday digits from Sunday,
    // start and end as HHMM, two digits per chosen file, then two CRs.
    QTest::newRow("no file: shortest") << none << QByteArray("S3" "0100010" "08301705" "\r\r");
    QTest::newRow("files 1 and 12") << slot3() << QByteArray("S3" "0100010" "08301705" "0112" "\r\r");
    ScheduleSlot all = slot3();
    all.files.set();
    // Only the first character of the slot text is sent: "9 (slot)" gives 9.
    all.slotText = QStringLiteral("9 (slot)");
    QByteArray longest("S9" "0100010" "08301705");
    // All 99 files are written as 01 to 99.
    for (int f = 1; f <= 99; ++f)
        longest += QByteArray::number(f).rightJustified(2, '0');
    longest += "\r\r";
    QTest::newRow("all 99 files: longest") << all << longest;
}

void TestFrames::scheduleFrame()
{
    QFETCH(ScheduleSlot, slot);
    QFETCH(QByteArray, expected);
    const auto frame = ScheduleFrame(slot);
    QVERIFY(frame);
    QCOMPARE(*frame, expected);
    // 2 + 7 + 8 + 2 = 19 bytes plus two per file, so all 99 files give 19 + 198 = 217.
    QCOMPARE(frame->size(), 19 + 2 * int(slot.files.count()));
}

void TestFrames::scheduleFrame_refusesMissingSlotOrTime()
{
    ScheduleSlot s = slot3();
    s.slotText.clear();
    QVERIFY(!ScheduleFrame(s));
    s = slot3();
    // A one-character minute refuses the frame, just as an empty slot text does.
    s.endMinute = QStringLiteral("5");
    QVERIFY(!ScheduleFrame(s));
}

// --- graphic bits ---

void TestFrames::bmpBits_planesOfOneDot_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QList<bool>>("planes");  // RedLow, RedHigh, GreenLow, GreenHigh
    // A dot sets RedLow when red exceeds 64 and RedHigh when red exceeds 128, green the same way;
    // blue counts for nothing.
    QTest::newRow("red 255") << QColor(255, 0, 0) << QList<bool>{true, true, false, false};
    QTest::newRow("128/128: not above 128") << QColor(128, 128, 0) << QList<bool>{true, false, true, false};
    QTest::newRow("red 65") << QColor(65, 0, 0) << QList<bool>{true, false, false, false};
    QTest::newRow("red 64: not above 64") << QColor(64, 0, 0) << QList<bool>{false, false, false, false};
    QTest::newRow("green 129") << QColor(0, 129, 0) << QList<bool>{false, false, true, true};
    QTest::newRow("yellow") << QColor(255, 255, 0) << QList<bool>{true, true, true, true};
    QTest::newRow("pure blue ignored") << QColor(0, 0, 255) << QList<bool>{false, false, false, false};
    QTest::newRow("black") << QColor(0, 0, 0) << QList<bool>{false, false, false, false};
}

void TestFrames::bmpBits_planesOfOneDot()
{
    QFETCH(QColor, colour);
    QFETCH(QList<bool>, planes);
    QImage img = blackDots();
    img.setPixelColor(13, 4, colour);  // byte 10*4 + 1, bit 7 - 5
    const auto bits = BmpBits(img);
    QVERIFY(bits);
    // Four planes of 70 bytes each: 7 rows of 80 dots at 8 dots per byte.
    QCOMPARE(bits->size(), 280);
    for (int p = 0; p < 4; ++p) {
        for (int b = 0; b < 70; ++b) {
            // Pixel (13, 4) is byte 10 × 4 + 13 / 8 = 41, bit 7 - 13 % 8 = 2, value 0x04.
            const char expected = (planes[p] && b == 41) ? char(0x04) : char(0);
            QVERIFY2(bits->at(p * 70 + b) == expected, qPrintable(QStringLiteral("plane %1 byte %2").arg(p).arg(b)));
        }
    }
}

void TestFrames::bmpBits_cornersAndBitOrder()
{
    QImage img = blackDots();
    // An all-black picture gives all-zero bits.
    QCOMPARE(*BmpBits(img), QByteArray(280, '\0'));
    // Yellow sets all four planes.
    img.setPixelColor(0, 0, Qt::yellow);
    img.setPixelColor(79, 6, Qt::yellow);
    const QByteArray bits = *BmpBits(img);
    for (int plane = 0; plane < 4; ++plane) {
        QCOMPARE(uchar(bits[plane * 70]), uchar(0x80));       // column 0 of row 0: bit 7
        QCOMPARE(uchar(bits[plane * 70 + 69]), uchar(0x01));  // column 79 of row 6: bit 0
    }
    // Only the two corner bytes in each of the four planes are non-zero, 8 in all.
    QCOMPARE(bits.count('\0'), 280 - 8);
    // Pixels beyond 80 x 7 (the work picture is 80 x 8) are not dots.
    QImage larger(80, 8, QImage::Format_RGB32);
    larger.fill(Qt::black);
    // Row 7 exists only in the larger picture; it is lit across its whole width and must not show
    // up.
    for (int x = 0; x < 80; ++x)
        larger.setPixelColor(x, 7, Qt::yellow);
    QCOMPARE(*BmpBits(larger), QByteArray(280, '\0'));
}

void TestFrames::bmpBits_refusesTooSmallPicture()
{
    // A null picture, or one narrower than 80, refuses.
    QVERIFY(!BmpBits(QImage()));
    QImage narrow(79, 7, QImage::Format_RGB32);
    narrow.fill(Qt::black);
    QVERIFY(!BmpBits(narrow));
}

void TestFrames::bmpFrame_layout()
{
    const QByteArray address = AddressFrame(false, signs({1, 2}));
    QByteArray bits(280, '\0');
    bits[0] = char(0xAA);
    bits[279] = char(0x55);
    const auto frame = BmpFrame(address, 3, bits);
    QVERIFY(frame);
    // After the address come G, a position letter, 280 bits and two CRs: 2 + 280 + 2 = 284 bytes.
    QCOMPARE(frame->size(), address.size() + 284);
    QCOMPARE(frame->left(address.size()), address);
    QCOMPARE(frame->mid(address.size(), 2), QByteArray("GC"));  // third chosen graphic
    QCOMPARE(frame->mid(address.size() + 2, 280), bits);
    QCOMPARE(frame->right(2), QByteArray("\r\r"));
    // Position p becomes the letter 'A' + p - 1, so 1 gives A and 8 gives H.
    QCOMPARE(BmpFrame(address, 1, bits)->at(address.size() + 1), 'A');
    QCOMPARE(BmpFrame(address, 8, bits)->at(address.size() + 1), 'H');
}

void TestFrames::bmpFrame_refusesPositionOutsideList()
{
    const QByteArray bits(280, '\0');
    // Positions below 1 or above 8 refuse, and so do bits that are not exactly 280 bytes long.
    QVERIFY(!BmpFrame("~~", 0, bits));
    QVERIFY(!BmpFrame("~~", 9, bits));
    QVERIFY(!BmpFrame("~~", 1, QByteArray(279, '\0')));
}

TAVOLIN_TEST_MAIN(TestFrames)
#include "tst_frames.moc"

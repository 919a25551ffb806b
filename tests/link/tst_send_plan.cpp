// The order of writes and pauses each request goes out in.
#include "link/send_plan.h"
#include "platform/services.h"
#include "support/test_main.h"

using namespace tavolin;

namespace {

// The clock returns one fixed time and counts how often it is asked. The counter is mutable
// because now() is const.
class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime t) : t_(std::move(t)) {}
    QDateTime now() const override
    {
        ++reads;
        return t_;
    }
    mutable int reads = 0;

private:
    QDateTime t_;
};

// Every request in these tests starts with a write of exactly these bytes.
const QByteArray Address("~0,5~");

// A plan written as text: "W<bytes>" per write, "P<ms>" per pause.
QStringList shape(const SendPlan &plan)
{
    QStringList out;
    for (const SendStep &s : plan) {
        // Pauses print as P plus their milliseconds. Writes print their bytes with each CR shown
        // as '|' so the expected lists stay readable.
        if (s.kind == SendStep::Kind::Pause)
            out << QStringLiteral("P%1").arg(s.milliseconds);
        else
            out << QStringLiteral("W") + QString::fromLatin1(s.bytes).replace(QLatin1Char('\r'), QLatin1Char('|'));
    }
    return out;
}

QImage dots(QColor c)
{
    // An 80 by 7 image holds 560 dots, that is 70 bytes per plane at one bit per dot.
    QImage img(80, 7, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

} // namespace

class TestSendPlan : public QObject {
    Q_OBJECT
private slots:
    void requests_data();
    void requests();
    void setClock_readsClockOnceWhenPlanned();
    void workTimesDisabled_bytesOnTheWire();
    void workTimes_refusedWhenAListHasNoItem();
    void graphicList_framesCarryTheAddressAndPause();
    void graphicList_nothingForNoGraphic();
    void graphicList_failedConversionPlansNothing();
};

void TestSendPlan::requests_data()
{
    QTest::addColumn<SendPlan>("plan");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("test") << planTest(Address) << QStringList{"W~0,5~", "Wt|||"};
    QTest::newRow("chime on") << planHourlyChime(Address, true) << QStringList{"W~0,5~", "WB||"};
    QTest::newRow("chime off") << planHourlyChime(Address, false) << QStringList{"W~0,5~", "Wb||"};
    QTest::newRow("alarm") << planAlarm(Address, 3, 700) << QStringList{"W~0,5~", "Wa003255||"};
    // Each of the two requests gets its own address write, and a 500 ms pause separates them.
    QTest::newRow("work times")
        << *planWorkTimes(Address, {"07", "30", "00"}, {"22", "15", "45"})
        << QStringList{"W~0,5~", "WC073000||", "P500", "W~0,5~", "Wc221545||"};
    QTest::newRow("work times disabled") << planWorkTimesDisabled(Address)
                                         << QStringList{"W~0,5~", "WC000000||", "P500", "W~0,5~", "Wc000000||"};
    ScheduleSlot slot;
    slot.slotText = QStringLiteral("0");
    slot.startHour = slot.startMinute = slot.endHour = slot.endMinute = QStringLiteral("00");
    slot.weekdays[0] = true;
    slot.files.set(98);
    // Weekday 0 sets the first of seven digits, the four "00" times give eight zeros, and file bit
    // 98 goes out as 99.
    QTest::newRow("schedule") << *planSchedule(Address, slot) << QStringList{"W~0,5~", "WS0" "1000000" "00000000" "99||"};
    QTest::newRow("message") << planMessage(Address, "f01A|||") << QStringList{"W~0,5~", "Wf01A|||"};
}

void TestSendPlan::requests()
{
    QFETCH(SendPlan, plan);
    QFETCH(QStringList, expected);
    QCOMPARE(shape(plan), expected);
}

void TestSendPlan::setClock_readsClockOnceWhenPlanned()
{
    // The expected text carries the date and time as two-digit year, month, day, hour, minute and
    // second: 06 02 05 07 05 09.
    FixedClock clock(QDateTime(QDate(2006, 2, 5), QTime(7, 5, 9)));
    const SendPlan plan24 = planSetClock(Address, clock, true);
    // The clock is read once, while the plan is built, so the plan keeps that time after it is
    // made.
    QCOMPARE(clock.reads, 1);
    QCOMPARE(shape(plan24), (QStringList{"W~0,5~", "WE00060205070509||"}));
    // The same time goes out, but the flag after E changes from 00 for 24-hour to 01.
    QCOMPARE(shape(planSetClock(Address, clock, false)), (QStringList{"W~0,5~", "WE01060205070509||"}));
}

void TestSendPlan::workTimesDisabled_bytesOnTheWire()
{
    // Only the writes appear in the hex, so the pause between the two requests adds no bytes.
    QCOMPARE(planBytes(planWorkTimesDisabled("~128~")),
             QByteArray::fromHex("7E3132387E" "433030303030300D0D" "7E3132387E" "633030303030300D0D"));
}

void TestSendPlan::workTimes_refusedWhenAListHasNoItem()
{
    // An empty item in either list refuses the whole plan, and so does a one-digit hour such as
    // "7".
    QVERIFY(!planWorkTimes(Address, {"07", "30", "00"}, {"22", "", "45"}));
    QVERIFY(!planWorkTimes(Address, {"7", "30", "00"}, {"22", "15", "45"}));
}

void TestSendPlan::graphicList_framesCarryTheAddressAndPause()
{
    const auto plan = planGraphicList(Address, {dots(Qt::red), dots(Qt::black), dots(Qt::green)});
    QVERIFY(plan);
    // Each of the three images yields a frame write followed by a 1650 ms pause, giving six steps.
    QCOMPARE(plan->size(), 6);
    const char letters[] = "ABC";
    for (int j = 0; j < 3; ++j) {
        const SendStep &frame = plan->at(2 * j);
        QCOMPARE(frame.kind, SendStep::Kind::Write);
        QCOMPARE(frame.graphic, j + 1);
        // A frame is the address, G, its letter, four 70-byte planes and two CRs: 2 + 280 + 2 =
        // 284 bytes after the address.
        QCOMPARE(frame.bytes.size(), Address.size() + 284);
        QVERIFY(frame.bytes.startsWith(Address + 'G' + letters[j]));
        QVERIFY(frame.bytes.endsWith("\r\r"));
        QCOMPARE(plan->at(2 * j + 1), SendStep::pause(1650));
    }
    // Red lights both red planes, black nothing, green both green planes.
    const QByteArray full(70, char(0xFF)), empty(70, '\0');
    // The 280 data bytes start after the address plus the two letters G and the frame letter.
    QCOMPARE(plan->at(0).bytes.mid(Address.size() + 2, 280), full + full + empty + empty);
    QCOMPARE(plan->at(2).bytes.mid(Address.size() + 2, 280), QByteArray(280, '\0'));
    QCOMPARE(plan->at(4).bytes.mid(Address.size() + 2, 280), empty + empty + full + full);
}

void TestSendPlan::graphicList_nothingForNoGraphic()
{
    const auto plan = planGraphicList(Address, {});
    QVERIFY(plan);
    // An empty list is not a refusal: the plan exists but holds no steps.
    QVERIFY(plan->isEmpty());  // not even an address frame
}

void TestSendPlan::graphicList_failedConversionPlansNothing()
{
    // One null image refuses the whole list, and so does a list of nine images.
    QVERIFY(!planGraphicList(Address, {dots(Qt::red), QImage()}));
    QList<QImage> nine(9, dots(Qt::red));
    QVERIFY(!planGraphicList(Address, nine));
}

TAVOLIN_TEST_MAIN(TestSendPlan)
#include "tst_send_plan.moc"

// Date and time fields: texts from one clock reading, strip widths per font,
// append at the end with its own wrap tests, insertion inside the text.
#include "editing/date_time_fields.h"
#include "editing/insert_commands.h"
#include "editing_harness.h"
#include "support/fake_services.h"
#include "support/insertion_pictures.h"
#include "support/layout_fixture.h"
#include "support/reference_layout.h"
#include "support/test_main.h"

using namespace tavolin;
using namespace tavolin::test;

namespace {

// The clock is declared before commands, so it exists when InsertCommands takes it; every field
// reads the fixed instant 2024-03-05 14:07:09.
struct FieldHarness : EditingHarness {
    FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))};
    InsertCommands commands{editor, clock};
    FieldHarness()
    {
        commands.separators = FieldSeparators{};
        commands.tagPicture = testTagPicture;
    }
    // The expected pictures are painted from the same clock reading as the inserted fields.
    QString fieldOracles() const { return oracles(insertionPainter(clock.now())); }
    // Types 16-pixel characters until the caret stands at x on the last line.
    void typeTo(int x)
    {
        // Each "a" adds 16 pixels, so x must be a multiple of 16 that the caret reaches before a
        // wrap; otherwise the loop does not end.
        while (doc.CurX != x)
            editor.KeyPress('a');
    }
};

} // namespace

class TestDateTimeFields : public QObject {
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void weekdays();
    void separators_data();
    void separators();
    void stripWidth_data();
    void stripWidth();
    void appendAtEnd_data();
    void appendAtEnd();
    void appendWrap_addsLineStartBeforeField();
    void insideText_data();
    void insideText();
    void menuItems_setFormatThenInsert();
    void clockReadOncePerField();
    void endsWithParagraphEnd_fieldGoesInFront();
    void atLimit_refused();
};

void TestDateTimeFields::texts_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("text");

    // 00:04 shows as 12:04 in format 14, 12:04AM in 24 and 00:04 in 25; 12:59 stays 12:59 in all
    // three, with PM in 24; 23:09 becomes 11:09.
    const QDateTime midnight(QDate(2024, 3, 5), QTime(0, 4));   // a Tuesday
    const QDateTime noon(QDate(2024, 3, 5), QTime(12, 59));
    const QDateTime evening(QDate(2024, 12, 31), QTime(23, 9));  // a Tuesday
    const QDateTime morning(QDate(2023, 1, 2), QTime(9, 30));    // a Monday
    QTest::newRow("12h midnight") << midnight << 14 << QByteArray("TUE 12:04");
    QTest::newRow("am/pm midnight") << midnight << 24 << QByteArray("TUE 12:04AM");
    QTest::newRow("24h midnight") << midnight << 25 << QByteArray("TUE 00:04");
    QTest::newRow("12h noon") << noon << 14 << QByteArray("TUE 12:59");
    QTest::newRow("am/pm noon") << noon << 24 << QByteArray("TUE 12:59PM");
    QTest::newRow("24h noon") << noon << 25 << QByteArray("TUE 12:59");
    QTest::newRow("12h evening") << evening << 14 << QByteArray("TUE 11:09");
    QTest::newRow("am/pm evening") << evening << 24 << QByteArray("TUE 11:09PM");
    QTest::newRow("am/pm morning") << morning << 24 << QByteArray("MON 09:30AM");
    QTest::newRow("date slash") << evening << 15 << QByteArray("12/31/2024");
    QTest::newRow("date ymd") << morning << 26 << QByteArray("2023-01-02");
    QTest::newRow("date dash") << morning << 27 << QByteArray("01-02-2023");
}

void TestDateTimeFields::texts()
{
    QFETCH(QDateTime, now);
    QFETCH(int, format);
    QFETCH(QByteArray, text);
    // Formats 15, 26 and 27 are dates and the rest times, both with default separators.
    const bool date = format == 15 || format == 26 || format == 27;
    QCOMPARE(date ? dateFieldText(now, format, {}) : timeFieldText(now, format, {}), text);
}

void TestDateTimeFields::weekdays()
{
    const QByteArray expected[] = {"MON ", "TUE ", "WED ", "THU ", "FRI ", "SAT ", "SUN "};
    // 2024-03-04 is the Monday; each prefix is three letters plus a space, and 2024-03-10 gives
    // "SUN".
    for (int d = 0; d < 7; ++d)
        QCOMPARE(weekdayPrefix(QDate(2024, 3, 4).addDays(d)), expected[d]);
    QCOMPARE(timeFieldText(QDateTime(QDate(2024, 3, 10), QTime(8, 0)), 25, {}), QByteArray("SUN 08:00"));
}

void TestDateTimeFields::separators_data()
{
    QTest::addColumn<char>("dateSeparator");
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("drawn");
    // With format 15 a '-' separator is drawn as '/' and '.' is kept; formats 26 and 27 keep their
    // own dashes whatever the separator.
    QTest::newRow("dash shows slash") << '-' << 15 << QByteArray("03/05/2024");
    QTest::newRow("full stop kept") << '.' << 15 << QByteArray("03.05.2024");
    QTest::newRow("ymd ignores it") << '.' << 26 << QByteArray("2024-03-05");
    QTest::newRow("dash format keeps dashes") << '/' << 27 << QByteArray("03-05-2024");
}

void TestDateTimeFields::separators()
{
    QFETCH(char, dateSeparator);
    QFETCH(int, format);
    QFETCH(QByteArray, drawn);
    const QDateTime now(QDate(2024, 3, 5), QTime(10, 0));
    QCOMPARE(drawnDateText(dateFieldText(now, format, {dateSeparator, ':'}), format), drawn);
    QCOMPARE(timeFieldText(now, 25, {dateSeparator, '.'}), QByteArray("TUE 10.00"));
}

void TestDateTimeFields::stripWidth_data()
{
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("dateWidth");
    QTest::addColumn<int>("time24Width");
    QTest::addColumn<int>("timeAmPmWidth");
    // Widths are characters times cell: "03/05/2024" is 10, "TUE 13:45" 9 and "TUE 01:45PM" 11
    // characters, so 160, 144 and 176 at 16 pixels, doubled for fonts 1 and 3 and tripled for font
    // 5.
    for (int f : {0, 2, 4, 6})
        QTest::addRow("font %d", f) << f << 160 << 144 << 176;
    for (int f : {1, 3})
        QTest::addRow("font %d", f) << f << 320 << 288 << 352;
    QTest::newRow("font 5") << 5 << 480 << 432 << 528;
}

void TestDateTimeFields::stripWidth()
{
    QFETCH(int, font);
    QFETCH(int, dateWidth);
    QFETCH(int, time24Width);
    QFETCH(int, timeAmPmWidth);
    Document doc;
    GlyphRenderer renderer(doc);
    doc.fontIndex = font;
    doc.colorIndex = 3;
    // A caret away from 0 shows that rendering the strip gives the caret back unchanged.
    doc.CurX = 96;
    doc.CurY = 56;
    QImage strip(TimeStripWidth, LineHeight, QImage::Format_RGB32);
    const QDateTime now(QDate(2024, 3, 5), QTime(13, 45));
    QCOMPARE(renderFieldStrip(doc, renderer, dateFieldText(now, 15, {}), strip), dateWidth);
    QCOMPARE(renderFieldStrip(doc, renderer, timeFieldText(now, 25, {}), strip), time24Width);
    QCOMPARE(renderFieldStrip(doc, renderer, timeFieldText(now, 24, {}), strip), timeAmPmWidth);
    // The caret is given back and the glyph cell is narrow again.
    QCOMPARE(doc.CurX, 96);
    QCOMPARE(doc.CurY, 56);
    QCOMPARE(renderer.PicEdit.width(), 16);
    // Black right of the field; its last cell holds the "M" of "PM".
    for (int x = timeAmPmWidth; x < strip.width(); ++x)
        QCOMPARE(strip.pixel(x, 14), qRgb(0, 0, 0));
    bool lit = false;
    // With eleven characters the last cell is width/11 wide, 48 pixels at font 5, and some pixel
    // in it must be lit.
    for (int x = timeAmPmWidth - timeAmPmWidth / 11; x < timeAmPmWidth && !lit; ++x)
        for (int y = 0; y < LineHeight && !lit; ++y)
            lit = strip.pixel(x, y) != qRgb(0, 0, 0);
    QVERIFY(lit);
}

void TestDateTimeFields::appendAtEnd_data()
{
    QTest::addColumn<bool>("date");
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("caretX");
    QTest::addColumn<bool>("wraps");
    // Font 2 date is 160 wide: from 400 it ends at 560 and stays, from 416 it would end at 576 and
    // wraps; a 144-pixel time from 416 ends at 560 yet still wraps, from 400 (544) it stays; font
    // 5 date is 480, so 80 stays and 96 wraps.
    QTest::newRow("date ending at 560 stays") << true << 2 << 15 << 400 << false;
    QTest::newRow("date past 560 wraps") << true << 2 << 15 << 416 << true;
    QTest::newRow("time ending at 560 wraps") << false << 2 << 25 << 416 << true;
    QTest::newRow("time ending at 544 stays") << false << 2 << 25 << 400 << false;
    QTest::newRow("font 5 date at 80 stays") << true << 5 << 26 << 80 << false;
    QTest::newRow("font 5 date at 96 wraps") << true << 5 << 27 << 96 << true;
    QTest::newRow("font 5 am/pm time wraps to 0..528") << false << 5 << 24 << 32 << true;
}

void TestDateTimeFields::appendAtEnd()
{
    QFETCH(bool, date);
    QFETCH(int, font);
    QFETCH(int, format);
    QFETCH(int, caretX);
    QFETCH(bool, wraps);
    FieldHarness h;
    h.typeTo(caretX);
    h.doc.fontIndex = font;
    h.doc.colorIndex = 9;
    const int lastBefore = h.doc.LastIndex;
    if (date)
        h.commands.mnu_date(format == 15 ? 1 : format == 26 ? 2 : 3);
    else
        h.commands.mnuTime(format == 14 ? 1 : format == 24 ? 2 : 3);
    QCOMPARE(h.fieldOracles(), QString());
    const ElementInfo &e = h.doc.Elements[h.doc.LastIndex];
    QCOMPARE(e.Code.bytes(), QByteArray::number(format));
    // Code holds the format number as text and Kind is "4  " for dates, "3  " for times.
    QCOMPARE(e.Kind.bytes(), QByteArray(date ? "4  " : "3  "));
    QCOMPARE(e.FontIndex, font);
    QCOMPARE(e.ColorIndex, 9);
    // A wrap adds a line-start element before the field, so LastIndex grows by two.
    QCOMPARE(h.doc.LastIndex, lastBefore + (wraps ? 2 : 1));
    QCOMPARE(e.LineNo, wraps ? 2 : 1);
    // PosX is the field's right edge, so its width is the distance from the previous element,
    // which after a wrap is the line start.
    const int width = e.PosX - h.doc.Elements[h.doc.LastIndex - 1].PosX;
    QCOMPARE(e.PosX, (wraps ? 0 : caretX) + width);
    QCOMPARE(h.doc.CurX, e.PosX);
    QCOMPARE(h.doc.Cur.left, e.PosX);
    QCOMPARE(h.glyphs.PicEdit.width(), 16);
    QVERIFY(!h.doc.Saved);
}

void TestDateTimeFields::appendWrap_addsLineStartBeforeField()
{
    FieldHarness h;
    // 496 + 160 passes 560, so the date wraps: MsgText ends with a line start and the field byte,
    // and the field ends at 160 on the new line.
    h.typeTo(496);
    h.commands.mnu_date(1);
    QCOMPARE(h.fieldOracles(), QString());
    QCOMPARE(h.doc.MsgText.right(2), QByteArray("\n\x0f"));
    QVERIFY(h.doc.Elements[h.doc.LastIndex - 1].isLineStart());
    QCOMPARE(h.doc.Elements[h.doc.LastIndex].PosX, 160);
}

void TestDateTimeFields::insideText_data()
{
    QTest::addColumn<bool>("date");
    QTest::addColumn<int>("caretX");
    QTest::addColumn<bool>("wraps");
    // Inside text a time ending exactly at 560 (416 + 144) stays, unlike at the end; 432 gives 576
    // and wraps.
    QTest::newRow("date ending at 560 stays") << true << 400 << false;
    QTest::newRow("time ending at 560 stays") << false << 416 << false;
    QTest::newRow("date past 560 wraps") << true << 416 << true;
    QTest::newRow("time past 560 wraps") << false << 432 << true;
}

void TestDateTimeFields::insideText()
{
    QFETCH(bool, date);
    QFETCH(int, caretX);
    QFETCH(bool, wraps);
    // The caret stands inside the first paragraph; a second one follows in
    // another message file.
    FieldHarness h;
    h.typeTo(caretX);
    h.build.type("bcd\r");
    h.startFileByHand();
    h.build.type("xyz");
    QVERIFY2(h.build.failure().isEmpty(), qPrintable(h.build.failure()));
    const int labelTop = h.doc.lblFile[1].top;
    const int linesBefore = h.doc.LineCount;
    h.caretAt(caretX, 0);
    const int caret = h.doc.caretElement();
    if (date)
        h.commands.mnu_date(2);
    else
        h.commands.mnuTime(1);
    QCOMPARE(h.fieldOracles(), QString());
    // The field follows the caret element, one further when a line start was put before it.
    const int field = caret + (wraps ? 2 : 1);
    const ElementInfo &e = h.doc.Elements[field];
    QCOMPARE(e.code(), date ? 26 : 14);
    QCOMPARE(e.LineNo, wraps ? 2 : 1);
    QCOMPARE(h.doc.CurX, e.PosX);
    QCOMPARE(h.doc.CurY, e.PosY);
    QCOMPARE(h.doc.Cur.left, e.PosX);
    // "bcd" follows the field; the label of file 2 moved with its line.
    const int next = field + (h.doc.Elements[field + 1].isLineStart() ? 2 : 1);
    QCOMPARE(h.doc.Elements[next].Code.bytes(), QByteArray("b "));
    // Either the field or "bcd" behind it opens a line.
    QCOMPARE(h.doc.LineCount, linesBefore + 1);
    QCOMPARE(h.doc.lblFile[1].top, labelTop + 28);
}

void TestDateTimeFields::menuItems_setFormatThenInsert()
{
    FieldHarness h;
    const int dateCodes[] = {15, 26, 27};
    const int timeCodes[] = {14, 24, 25};
    // Each item both sets the format and inserts at once; the loop leaves 27 and 25 as the last
    // formats.
    for (int item = 1; item <= 3; ++item) {
        h.commands.mnu_date(item);
        QCOMPARE(h.doc.DateFormat, dateCodes[item - 1]);
        QCOMPARE(h.doc.Elements[h.doc.LastIndex].code(), dateCodes[item - 1]);
        h.commands.mnuTime(item);
        QCOMPARE(h.doc.TimeFormat, timeCodes[item - 1]);
        QCOMPARE(h.doc.Elements[h.doc.LastIndex].code(), timeCodes[item - 1]);
    }
    // The popup commands reuse the format last chosen.
    h.commands.insertDateField();
    QCOMPARE(h.doc.Elements[h.doc.LastIndex].code(), 27);
    h.commands.insertTimeField();
    QCOMPARE(h.doc.Elements[h.doc.LastIndex].code(), 25);
    QCOMPARE(h.fieldOracles(), QString());
}

void TestDateTimeFields::clockReadOncePerField()
{
    FieldHarness h;
    h.commands.mnuTime(2);
    // reads counts clock calls: one per inserted field.
    QCOMPARE(h.clock.reads, 1);
    h.commands.mnu_date(3);
    QCOMPARE(h.clock.reads, 2);
}

void TestDateTimeFields::endsWithParagraphEnd_fieldGoesInFront()
{
    FieldHarness h;
    // A document that is a single paragraph end, as the deletion of the last
    // message file can leave.
    ElementInfo pe = h.doc.Elements[0];
    pe.Code = "13";
    pe.Kind = "2";
    pe.SeqNo = 1;
    h.doc.Elements.append(pe);
    h.doc.LastIndex = 1;
    h.doc.MsgText.append('\r');
    h.doc.picPrint.setPixel(0, 0, qRgb(1, 2, 3));  // stands in for the arrow until it moves
    h.commands.mnuTime(3);
    QCOMPARE(h.doc.LastIndex, 2);
    QVERIFY(h.doc.Elements[2].isParaEnd());
    QCOMPARE(h.doc.Elements[1].code(), 25);
    // The 24-hour time goes in at index 1 ahead of the paragraph end, which moves to 144, the
    // width of "TUE ..:.." at 16 pixels.
    QCOMPARE(h.doc.Elements[2].PosX, 144);
    QCOMPARE(h.doc.CurX, 144);
    QCOMPARE(checkDocument(h.doc), QString());
}

void TestDateTimeFields::atLimit_refused()
{
    FieldHarness h;
    // A document at the limit, made from records (typing 4000 glyphs is slow).
    loadFixture(h.doc, {{1, repeat(80, 3600)}});
    QVERIFY(h.doc.LastIndex >= MaxElements);
    const int last = h.doc.LastIndex;
    // One limit message is expected for each of the two refused commands; empty problems means
    // both came and nothing else.
    h.expectLimitMessage();
    h.expectLimitMessage();
    h.commands.mnu_date(1);
    h.commands.mnuTime(1);
    QCOMPARE(h.doc.LastIndex, last);
    QCOMPARE(h.prompter.problems(), QString());
}

TAVOLIN_TEST_MAIN(TestDateTimeFields)
#include "tst_date_time_fields.moc"

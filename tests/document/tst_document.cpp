// Document model: reset state, record filling, edit marks, labels, scrolling.
#include "document/document.h"
#include "support/check_document.h"
#include "support/test_main.h"

using namespace tavolin;

class TestDocument : public QObject {
    Q_OBJECT
private slots:
    void begin_givesEmptyDocument();
    void begin_whileScrolled_returnsToRest();
    void recordElement_data();
    void recordElement();
    void recordElement_usesCaretAndCounters();
    void labelCaptions_data();
    void labelCaptions();
    void markEdited_marksEveryEdit();
    void resetVscroll_data();
    void resetVscroll();
    void resetVscroll_linesRemovedWhileScrolled();
    void fixedText_padsAndCuts();
    // Canvas storage behind the logical height.
    void canvasHeight_keepsContentAndBlacksNewRows_data();
    void canvasHeight_keepsContentAndBlacksNewRows();
    void canvasHeight_growingByLinesReusesStorage();
    void canvasHeight_copiesTakenEarlierKeepTheirPixels();
};

void TestDocument::begin_givesEmptyDocument()
{
    Document d;
    QCOMPARE(d.LastIndex, 0);
    QCOMPARE(d.MsgText, QByteArray(1, '\n'));
    const ElementInfo &e = d.Elements[0];
    QCOMPARE(e.Code.bytes(), QByteArray("10"));
    QCOMPARE(e.LineNo, 1);
    QCOMPARE(e.SeqNo, 0);
    QCOMPARE(e.PosX, 0);
    QCOMPARE(e.PosY, 0);
    QCOMPARE(e.FontIndex, 2);
    QCOMPARE(e.ColorIndex, 1);
    QCOMPARE(e.Kind.bytes(), QByteArray("7  "));
    QCOMPARE(e.FileNo, 1);
    QCOMPARE(e.ParaNo, 1);
    QCOMPARE(e.PicTag.bytes(), QByteArray("    "));
    for (const FileLabel &l : d.lblFile) {
        QVERIFY(!l.visible);
        QVERIFY(l.highlighted);
    }
    QVERIFY(d.Saved && d.SwallowEnter);
    QVERIFY(!d.ComboEventsOn);
    QVERIFY(!d.saveControls.saveButton && !d.saveControls.fileSave && !d.saveControls.fileSaveAs);
    // 282 is the canvas height at rest. The scroll tests show that ten lines fit before scrolling
    // starts and that each scroll step is 28 pixels.
    QCOMPARE(d.canvasHeight(), 282);
    QCOMPARE(d.Cur.left, 0);
    QCOMPARE(d.Cur.top, 0);
    QCOMPARE(d.Cur.height, 30);
    QCOMPARE(test::checkDocument(d), QString());
}

void TestDocument::begin_whileScrolled_returnsToRest()
{
    Document d;
    d.LineCount = 30;
    d.ResetVscroll();
    d.setScrollValue(15);
    // canvasTop is 10 at rest and moves up 28 pixels per scroll step. With the value at 15 it is
    // 10 - 420 = -410.
    QCOMPARE(d.scroll.canvasTop, 10 - 28 * 15);
    d.FileLoaded = true;
    d.NoDeleteConfirm = true;
    d.TimeFormat = 25;
    // Begin puts the scroll back to value 0, maximum 0 and top 10. It leaves the three settings
    // set just above as they are.
    d.Begin();
    QCOMPARE(d.scroll.value, 0);
    QCOMPARE(d.scroll.maximum, 0);
    QCOMPARE(d.scroll.canvasTop, 10);
    // Begin leaves these alone.
    QVERIFY(d.FileLoaded);
    QVERIFY(d.NoDeleteConfirm);
    QCOMPARE(d.TimeFormat, 25);
}

// Printable codes, plus 11 and the byte 0xE0, are stored as that byte followed by a space, with
// kind "0  ". Control codes are stored as two decimal digits, and their param shapes the kind. For
// example, graphic 22 with param 8 gives "128", symbol 16 with 29 gives "529", and extended 23
// with 65 gives "565".
void TestDocument::recordElement_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("param");
    QTest::addColumn<QByteArray>("expectedCode");
    QTest::addColumn<QByteArray>("expectedKind");
    QTest::newRow("letter A") << 65 << 0 << QByteArray("A ") << QByteArray("0  ");
    QTest::newRow("code 11 is a character") << 11 << 0 << QByteArray("\x0b ") << QByteArray("0  ");
    QTest::newRow("space") << 32 << 0 << QByteArray("  ") << QByteArray("0  ");
    QTest::newRow("cyrillic byte") << 0xE0 << 0 << QByteArray("\xe0 ") << QByteArray("0  ");
    QTest::newRow("user graphic 8") << 22 << 8 << QByteArray("22") << QByteArray("128");
    QTest::newRow("pause 0") << 21 << 0 << QByteArray("21") << QByteArray("110");
    // Mode 10 and pause 0 both give kind "110", so only the code field ("12" against "21") tells
    // them apart.
    QTest::newRow("mode 10 same kind as pause 0") << 12 << 10 << QByteArray("12") << QByteArray("110");
    QTest::newRow("mode 23") << 12 << 23 << QByteArray("12") << QByteArray("123");
    QTest::newRow("speed 7") << 20 << 7 << QByteArray("20") << QByteArray("107");
    QTest::newRow("symbol 29") << 16 << 29 << QByteArray("16") << QByteArray("529");
    QTest::newRow("extended char at end") << 23 << 65 << QByteArray("23") << QByteArray("565");
    // Time (24), date (27) and paragraph end (13) get fixed kinds "3  ", "4  " and "2  ", whatever
    // the param.
    QTest::newRow("time ignores param") << 24 << 5 << QByteArray("24") << QByteArray("3  ");
    QTest::newRow("date") << 27 << 0 << QByteArray("27") << QByteArray("4  ");
    QTest::newRow("paragraph end") << 13 << 0 << QByteArray("13") << QByteArray("2  ");
    // Kind is three bytes wide. Param 1234 on graphic 22 leaves only "121", where param 8 gave
    // "128".
    QTest::newRow("kind cut at three") << 22 << 1234 << QByteArray("22") << QByteArray("121");
}

void TestDocument::recordElement()
{
    QFETCH(int, code);
    QFETCH(int, param);
    QFETCH(QByteArray, expectedCode);
    QFETCH(QByteArray, expectedKind);
    Document d;
    // appendSlot runs first, so RecordElement fills index 1 while the reset record at index 0
    // stays untouched.
    d.appendSlot();
    d.RecordElement(code, param);
    const ElementInfo &e = d.Elements[1];
    QCOMPARE(e.Code.bytes(), expectedCode);
    QCOMPARE(e.Kind.bytes(), expectedKind);
    QCOMPARE(e.code(), code == 11 ? 11 : code);
    // The param is read back only for control codes below 24 other than 10, 13, 14, 15 and 22. The
    // graphic row with 1234 cannot come back from the three-byte kind "121".
    if (isControlCode(code) && code != 10 && code != 13 && !(code >= 14 && code <= 15) && code < 24 && code != 22)
        QCOMPARE(e.param(), param);
}

// RecordElement copies the caret position, line, paragraph and file counters, and the current font
// and colour indexes into the new record.
void TestDocument::recordElement_usesCaretAndCounters()
{
    Document d;
    d.CurX = 96;
    d.CurY = 56;
    d.LineCount = 3;
    d.ParaCount = 2;
    d.FileCount = 2;
    d.fontIndex = 5;
    d.colorIndex = 12;
    d.appendSlot();
    d.RecordElement('x', 0);
    const ElementInfo &e = d.Elements[1];
    QCOMPARE(e.PosX, 96);
    QCOMPARE(e.PosY, 56);
    QCOMPARE(e.LineNo, 3);
    QCOMPARE(e.SeqNo, 1);
    QCOMPARE(e.FontIndex, 5);
    QCOMPARE(e.ColorIndex, 12);
    QCOMPARE(e.FileNo, 2);
    QCOMPARE(e.ParaNo, 2);
    // Nothing else changes.
    QCOMPARE(d.MsgText.size(), 1);
    QCOMPARE(d.CurX, 96);
}

// Captions carry the 1-based file number: index 0 shows 1 and index 98 shows 99. One-digit numbers
// follow four spaces and two-digit numbers two, each with a trailing space.
void TestDocument::labelCaptions_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::newRow("first") << 0 << QStringLiteral("Файл    1 ");
    QTest::newRow("ninth") << 8 << QStringLiteral("Файл    9 ");
    QTest::newRow("tenth") << 9 << QStringLiteral("Файл  10 ");
    QTest::newRow("last") << 98 << QStringLiteral("Файл  99 ");
}

void TestDocument::labelCaptions()
{
    QFETCH(int, index);
    QFETCH(QString, caption);
    Document d;
    QCOMPARE(d.lblFile[index].caption, caption);
}

// One MarkEdited call shows the first file label, clears Saved and SwallowEnter, and enables all
// three save controls.
void TestDocument::markEdited_marksEveryEdit()
{
    Document d;
    d.MarkEdited();
    QVERIFY(d.lblFile[0].visible);
    QVERIFY(!d.Saved && !d.SwallowEnter);
    QVERIFY(d.saveControls.saveButton && d.saveControls.fileSave && d.saveControls.fileSaveAs);
    // Counted as saved again (as "Новый" and "Очистить" leave it after their
    // own mark): the next edit is marked all the same.
    d.lblFile[0].visible = false;
    d.Saved = true;
    d.saveControls = SaveControls{};
    d.MarkEdited();
    QVERIFY(!d.Saved);
    QVERIFY(d.lblFile[0].visible);
    QVERIFY(d.saveControls.saveButton && d.saveControls.fileSave && d.saveControls.fileSaveAs);
}

// Maximum is LineCount - 10, or 0 at ten lines or fewer, and canvasTop is 10 - 28 * value. For
// example, 11 lines scrolled by 1 give top -18, and asking 45 on 40 lines is held at the maximum
// of 30.
void TestDocument::resetVscroll_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("expectedValue");
    QTest::addColumn<int>("top");
    QTest::newRow("9 lines") << 9 << 0 << 0 << 0 << 10;
    QTest::newRow("10 lines") << 10 << 0 << 0 << 0 << 10;
    QTest::newRow("11 lines at top") << 11 << 0 << 1 << 0 << 10;
    QTest::newRow("11 lines scrolled") << 11 << 1 << 1 << 1 << -18;
    QTest::newRow("40 lines scrolled 30") << 40 << 30 << 30 << 30 << 10 - 28 * 30;
    QTest::newRow("40 lines asked beyond") << 40 << 45 << 30 << 30 << 10 - 28 * 30;
}

void TestDocument::resetVscroll()
{
    QFETCH(int, lines);
    QFETCH(int, value);
    QFETCH(int, maximum);
    QFETCH(int, expectedValue);
    QFETCH(int, top);
    Document d;
    d.LineCount = lines;
    d.ResetVscroll();
    d.setScrollValue(value);
    QCOMPARE(d.scroll.maximum, maximum);
    QCOMPARE(d.scroll.value, expectedValue);
    QCOMPARE(d.scroll.canvasTop, top);
}

// When lines are removed while scrolled, ResetVscroll lowers the maximum and pulls the value down
// with it. From 40 lines at 30 to 25 lines, both become 15 and the top becomes -410. At 10 lines
// the view is back at rest.
void TestDocument::resetVscroll_linesRemovedWhileScrolled()
{
    Document d;
    d.LineCount = 40;
    d.ResetVscroll();
    d.setScrollValue(30);
    d.LineCount = 25;
    d.ResetVscroll();
    QCOMPARE(d.scroll.maximum, 15);
    QCOMPARE(d.scroll.value, 15);
    QCOMPARE(d.scroll.canvasTop, 10 - 28 * 15);
    d.LineCount = 10;
    d.ResetVscroll();
    QCOMPARE(d.scroll.maximum, 0);
    QCOMPARE(d.scroll.value, 0);
    QCOMPARE(d.scroll.canvasTop, 10);
}

// FixedText<N> pads short text with spaces to N bytes, trimmed() drops that padding, and assigning
// longer text keeps only the first N bytes.
void TestDocument::fixedText_padsAndCuts()
{
    FixedText<3> k("7");
    QCOMPARE(k.bytes(), QByteArray("7  "));
    QCOMPARE(k.trimmed(), QByteArray("7"));
    k = "12345";
    QCOMPARE(k.bytes(), QByteArray("123"));
}

// ---------------------------------------------------------------- canvas storage

namespace {

// Paints every row with a colour of its own (opaque), so moved or lost rows show.
void paintRows(QImage &img, int from, int to)
{
    for (int y = from; y < to; ++y) {
        // The pixel depends on its row (red is the low byte, green the high byte) and its column.
        // A row that lands anywhere else, or is lost, shows the wrong colour. Row 300, for
        // example, is red 44 and green 1.
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = qRgb(y & 0xFF, (y >> 8) & 0xFF, (x * 7) & 0xFF);
    }
}

// rowsDiffer returns an empty string when rows from..to-1 match, and otherwise describes the first
// differing pixel. black switches the expected colour from the painted pattern to black.
QString rowsDiffer(const QImage &img, int from, int to, bool black)
{
    for (int y = from; y < to; ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb want = black ? qRgb(0, 0, 0) : qRgb(y & 0xFF, (y >> 8) & 0xFF, (x * 7) & 0xFF);
            if (img.pixel(x, y) != want)
                return QStringLiteral("pixel (%1, %2) is %3").arg(x).arg(y).arg(img.pixel(x, y), 8, 16);
        }
    return {};
}

} // namespace

void TestDocument::canvasHeight_keepsContentAndBlacksNewRows_data()
{
    // The heights the canvas takes one after another; the content is painted
    // at the first height.
    QTest::addColumn<QList<int>>("heights");
    // Each list gives heights applied in turn. The content is painted at the first height only, so
    // later heights test what survives.
    QTest::newRow("one line taller") << QList<int>{282, 310};
    QTest::newRow("many lines at once") << QList<int>{282, 5070};
    QTest::newRow("shrink then grow again") << QList<int>{1402, 310, 1402};
    // Here the canvas shrinks to 2 rows. Only rows 0 and 1 keep their paint, and rows 2 to 8999
    // must be black after the regrowth to 9000.
    QTest::newRow("grow, shrink below the start, grow") << QList<int>{5070, 2, 282, 9000};
}

void TestDocument::canvasHeight_keepsContentAndBlacksNewRows()
{
    QFETCH(QList<int>, heights);
    Document d;
    d.setCanvasHeight(heights.first());
    paintRows(d.picPrint, 0, heights.first());
    // kept is the smallest height seen so far. Rows below it have never been cut off, so they must
    // still carry the painted pattern.
    int kept = heights.first();  // rows that still hold the painted content
    for (int h : heights.mid(1)) {
        d.setCanvasHeight(h);
        QCOMPARE(d.canvasHeight(), h);
        QCOMPARE(d.picPrint.height(), h);
        QCOMPARE(d.picPrint.width(), CanvasWidth);
        QCOMPARE(d.picPrint.format(), QImage::Format_RGB32);
        // The storage may be larger than the logical height, but picPrint itself always reports
        // the logical height.
        QVERIFY(d.canvasCapacity() >= h);
        kept = std::min(kept, h);
        QCOMPARE(rowsDiffer(d.picPrint, 0, kept, false), QString());
        // Rows uncovered again after a shrink are black, not the old content.
        QCOMPARE(rowsDiffer(d.picPrint, kept, h, true), QString());
    }
}

void TestDocument::canvasHeight_growingByLinesReusesStorage()
{
    // Typing a document line by line must not copy the canvas at each line:
    // the storage grows in a few large steps.
    Document d;
    // steps counts the times the storage capacity changes while 180 lines are added one at a time.
    // The test allows at most three growths.
    int steps = 0;
    int capacity = d.canvasCapacity();
    for (int line = 1; line <= 180; ++line) {
        d.setCanvasHeight(282 + line * LineHeight);
        QVERIFY(d.canvasCapacity() >= d.canvasHeight());
        if (d.canvasCapacity() != capacity)
            ++steps;
        capacity = d.canvasCapacity();
    }
    QVERIFY2(steps <= 3, qPrintable(QString::number(steps)));
    // A saved picture has the logical height, not the storage's.
    QCOMPARE(d.picPrint.copy().height(), 282 + 180 * LineHeight);
}

void TestDocument::canvasHeight_copiesTakenEarlierKeepTheirPixels()
{
    Document d;
    d.setCanvasHeight(310);
    paintRows(d.picPrint, 0, 310);
    // QImage is implicitly shared, so snapshot and the copied Document start on the same pixels as
    // d.
    const QImage snapshot = d.picPrint;  // shares the pixels until either changes
    Document other = d;
    // d shrinks and then grows past its old height, so rows 282 to 337 must come back black in d.
    // Meanwhile snapshot and other must still show all 310 painted rows.
    d.setCanvasHeight(282);
    d.setCanvasHeight(338);
    QCOMPARE(rowsDiffer(d.picPrint, 282, 338, true), QString());
    QCOMPARE(snapshot.height(), 310);
    QCOMPARE(rowsDiffer(snapshot, 0, 310, false), QString());
    QCOMPARE(rowsDiffer(other.picPrint, 0, 310, false), QString());
    // The copied document grows on its own storage.
    other.setCanvasHeight(366);
    QCOMPARE(rowsDiffer(other.picPrint, 0, 310, false), QString());
    QCOMPARE(rowsDiffer(other.picPrint, 310, 366, true), QString());
    QCOMPARE(rowsDiffer(d.picPrint, 0, 282, false), QString());
    QCOMPARE(rowsDiffer(d.picPrint, 282, 338, true), QString());
}

TAVOLIN_TEST_MAIN(TestDocument)
#include "tst_document.moc"

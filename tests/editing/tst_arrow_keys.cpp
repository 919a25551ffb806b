// The arrow keys: every stop of Right and Left over three message files, the
// target x of Up and Down, the lists, the file labels and each key's
// scrolling rule.
#include "support/test_main.h"

#include "caret_fixture.h"

#include <QtTest>

using namespace tavolin;
using namespace tavolin::test;

namespace {

// One caret stop: position, the colour list's selection and the highlighted
// labels (bit k for label k).
struct Stop {
    QPoint at;
    int color;
    int labels;
};

QString describe(const CaretHarness &h)
{
    return QStringLiteral("caret (%1, %2) colour %3 labels %4")
        .arg(h.doc.CurX).arg(h.doc.CurY).arg(h.doc.colorIndex).arg(h.highlightedLabels(), 0, 2);
}

QString walk(CaretHarness &h, int key, const QVector<Stop> &stops)
{
    for (int n = 0; n < stops.size(); ++n) {
        h.press(key);
        const Stop &s = stops[n];
        if (h.caret() != s.at || h.doc.colorIndex != s.color || h.highlightedLabels() != s.labels)
            return QStringLiteral("press %1: expected (%2, %3) colour %4 labels %5, got %6")
                .arg(n + 1).arg(s.at.x()).arg(s.at.y()).arg(s.color).arg(s.labels, 0, 2).arg(describe(h));
        if (const QString p = h.caretProblem(); !p.isEmpty())
            return QStringLiteral("press %1: %2").arg(n + 1).arg(p);
    }
    return QString();
}

// Five rows of glyphs of different widths. Each paragraph end and the line
// start after it are recorded in font 6 and colour 10 + row, so the lists
// show which line start they came from:
//   row 0: 16 32 48 (colour 3)    row 1: 32 64 (font 1, colour 4)
//   row 2: 48 96 (font 5, colour 5)    row 3: 16 (colour 6)
//   row 4: 48 96 144 (font 5, colour 7), the last row
void buildVerticalRows(CaretHarness &h)
{
    h.build.font(2).color(3).type("abc").font(6).color(10).enter();
    h.build.font(1).color(4).type("de").font(6).color(11).enter();
    h.build.font(5).color(5).type("fg").font(6).color(12).enter();
    h.build.font(2).color(6).type("h").font(6).color(13).enter();
    h.build.font(5).color(7).type("ijk");
}

} // namespace

class TestArrowKeys : public QObject {
    Q_OBJECT
private slots:
    void rightWalk_threeFiles_thenLeftBack();
    void right_atDocumentEnd_doesNothing();
    void right_beforeArrowEndingDocument_doesNothing();
    void vertical_data();
    void vertical();
    void vertical_edgeRows_doNothing();
    void vertical_labels();
    void up_inLastFile_keepsHiddenLabelHighlighted();
    void scrolling_data();
    void scrolling();
};

void TestArrowKeys::rightWalk_threeFiles_thenLeftBack()
{
    CaretHarness h;
    h.buildThreeFiles();
    QVERIFY2(h.build.failure().isEmpty(), qPrintable(h.build.failure()));
    QCOMPARE(h.doc.FileCount, 3);
    QCOMPARE(h.doc.LineCount, 6);
    h.click(0, 0);
    QCOMPARE(h.highlightedLabels(), 0b001);

    // Right skips every return arrow; the wrapped row 2 has two stops at its
    // seam (its end at 528 and the start of row 3).
    QVector<Stop> right = {
        {{16, 0}, 4, 0b001},  {{32, 0}, 4, 0b001},                  // a b, arrow skipped
        {{0, 28}, 4, 0b001},  {{16, 28}, 4, 0b001},                 // c, arrow skipped
        {{0, 56}, 4, 0b010},                                        // file 2 (line start made in c4)
    };
    for (int x = 48; x <= 528; x += 48)
        right.append({{x, 56}, 5, 0b010});
    right += {
        {{0, 84}, 5, 0b010},  {{48, 84}, 5, 0b010},                 // wrapped row, arrow skipped
        {{0, 112}, 5, 0b010},                                       // empty paragraph row
        {{0, 140}, 5, 0b100},                                       // file 3 past that row's arrow
        {{16, 140}, 6, 0b100},                                      // h: the document end
        {{16, 140}, 6, 0b100},                                      // stays
    };
    QString failure = walk(h, VkRight, right);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    // Left also stops before each arrow and on the empty paragraph row.
    QVector<Stop> left = {
        {{0, 140}, 5, 0b100},
        {{0, 112}, 5, 0b010},                                       // back into file 2
        {{48, 84}, 5, 0b010}, {{0, 84}, 5, 0b010},
    };
    for (int x = 528; x >= 48; x -= 48)
        left.append({{x, 56}, 5, 0b010});
    left += {
        {{0, 56}, 4, 0b010},
        {{16, 28}, 4, 0b001},                                       // before file 1's last arrow
        {{0, 28}, 4, 0b001},  {{32, 0}, 4, 0b001},
        {{16, 0}, 4, 0b001},
        {{0, 0}, 4, 0b001},                                         // lists left alone
        {{0, 0}, 4, 0b001},
    };
    failure = walk(h, VkLeft, left);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(h.oracles().isEmpty(), qPrintable(h.oracles()));
}

void TestArrowKeys::right_atDocumentEnd_doesNothing()
{
    CaretHarness h;
    h.buildThreeFiles();
    h.doc.Cur.left = 999;  // a refresh of the caret mark would show here
    h.doc.colorIndex = 13;
    h.press(VkRight);
    QCOMPARE(h.caret(), QPoint(16, 140));
    QCOMPARE(h.doc.Cur.left, 999);
    QCOMPARE(h.doc.colorIndex, 13);
    QCOMPARE(h.highlightedLabels(), 0b100);
}

void TestArrowKeys::right_beforeArrowEndingDocument_doesNothing()
{
    CaretHarness h;
    h.build.type("ab").enter().backspace();
    QVERIFY2(h.build.failure().isEmpty(), qPrintable(h.build.failure()));
    QVERIFY(h.doc.Elements[h.doc.LastIndex].isParaEnd());
    h.caretAt(16, 0);
    h.press(VkRight);
    QCOMPARE(h.caret(), QPoint(32, 0));
    h.doc.Cur.left = 999;
    h.press(VkRight);
    QCOMPARE(h.caret(), QPoint(32, 0));
    QCOMPARE(h.doc.Cur.left, 999);
}

void TestArrowKeys::vertical_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("color");  // 15: the lists were left alone

    QTest::newRow("Up, x on a boundary stays") << int(VkUp) << QPoint(32, 28) << QPoint(32, 0) << 10;
    QTest::newRow("Up, x 0") << int(VkUp) << QPoint(0, 28) << QPoint(0, 0) << 10;
    QTest::newRow("Up, past the text end") << int(VkUp) << QPoint(64, 28) << QPoint(48, 0) << 15;
    QTest::newRow("Up, inside a 32-px glyph") << int(VkUp) << QPoint(48, 56) << QPoint(64, 28) << 11;
    QTest::newRow("Up, inside a 48-px glyph") << int(VkUp) << QPoint(16, 84) << QPoint(48, 56) << 12;
    QTest::newRow("Up, past the end of a short row") << int(VkUp) << QPoint(144, 112) << QPoint(16, 84) << 15;
    QTest::newRow("Up, just past the end") << int(VkUp) << QPoint(48, 112) << QPoint(16, 84) << 15;

    QTest::newRow("Down from the first row") << int(VkDown) << QPoint(48, 0) << QPoint(64, 28) << 1;
    QTest::newRow("Down, inside a 32-px glyph") << int(VkDown) << QPoint(16, 0) << QPoint(32, 28) << 1;
    QTest::newRow("Down, x on a boundary stays") << int(VkDown) << QPoint(32, 0) << QPoint(32, 28) << 1;
    QTest::newRow("Down, inside a 48-px glyph") << int(VkDown) << QPoint(64, 28) << QPoint(96, 56) << 10;
    QTest::newRow("Down, past the end of a short row") << int(VkDown) << QPoint(96, 56) << QPoint(16, 84) << 15;
    QTest::newRow("Down onto the last row") << int(VkDown) << QPoint(16, 84) << QPoint(48, 112) << 12;
    QTest::newRow("Down, x 0") << int(VkDown) << QPoint(0, 84) << QPoint(0, 112) << 12;
}

// The lists come from the line start of the row left behind, never from the
// target row.
void TestArrowKeys::vertical()
{
    QFETCH(int, key);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, color);
    CaretHarness h;
    buildVerticalRows(h);
    QVERIFY2(h.build.failure().isEmpty(), qPrintable(h.build.failure()));
    h.caretAt(from.x(), from.y());
    QVERIFY2(h.caretProblem().isEmpty(), qPrintable(h.caretProblem()));
    h.doc.fontIndex = 0;
    h.doc.colorIndex = 15;

    h.press(key);

    QCOMPARE(h.caret(), to);
    QCOMPARE(h.doc.colorIndex, color);
    QCOMPARE(h.doc.fontIndex, color == 15 ? 0 : (color == 1 ? 2 : 6));
    QVERIFY2(h.caretProblem().isEmpty(), qPrintable(h.caretProblem()));
}

void TestArrowKeys::vertical_edgeRows_doNothing()
{
    CaretHarness h;
    h.buildThreeFiles();
    h.doc.lblFile[0].highlighted = true;  // two highlights: any restyle would show

    h.caretAt(16, 0);
    h.doc.Cur.left = 999;
    h.press(VkUp);
    QCOMPARE(h.caret(), QPoint(16, 0));
    QCOMPARE(h.doc.Cur.left, 999);
    QCOMPARE(h.highlightedLabels(), 0b101);

    h.caretAt(0, 140);
    h.doc.Cur.left = 999;
    h.press(VkDown);
    QCOMPARE(h.caret(), QPoint(0, 140));
    QCOMPARE(h.doc.Cur.left, 999);
    QCOMPARE(h.highlightedLabels(), 0b101);
}

void TestArrowKeys::vertical_labels()
{
    CaretHarness h;
    h.buildThreeFiles();

    // Down into another file: that file's label alone is highlighted.
    h.caretAt(16, 28);
    h.press(VkDown);
    QCOMPARE(h.caret(), QPoint(48, 56));
    QCOMPARE(h.highlightedLabels(), 0b010);

    // Up into file 1 moves the highlight from label 1 to label 0 and leaves
    // the others as they are.
    h.doc.lblFile[2].highlighted = true;
    h.press(VkUp);
    QCOMPARE(h.caret(), QPoint(16, 28));
    QCOMPARE(h.highlightedLabels(), 0b101);

    // Down inside a file restyles all of them.
    h.caretAt(48, 84);
    h.press(VkDown);
    QCOMPARE(h.caret(), QPoint(0, 112));
    QCOMPARE(h.highlightedLabels(), 0b010);
    h.press(VkDown);
    QCOMPARE(h.caret(), QPoint(0, 140));
    QCOMPARE(h.highlightedLabels(), 0b100);
    QCOMPARE(index_lab(h.doc), 2);
}

// Up inside the last file must not make the hidden label of the next file
// plain: Ctrl+Enter shows that label as the highlighted one.
void TestArrowKeys::up_inLastFile_keepsHiddenLabelHighlighted()
{
    CaretHarness h;
    h.build.type("ab").enter().type("cd");
    h.press(VkUp);
    QCOMPARE(h.caret(), QPoint(32, 0));
    QVERIFY(h.doc.lblFile[0].highlighted);
    QVERIFY(h.doc.lblFile[1].highlighted);

    h.build.enter(CtrlBit);
    QVERIFY2(h.build.failure().isEmpty(), qPrintable(h.build.failure()));
    QCOMPARE(h.doc.FileCount, 2);
    QVERIFY(h.doc.lblFile[1].visible);
    QCOMPARE(index_lab(h.doc), 1);
}

void TestArrowKeys::scrolling_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");

    // 15 lines of "ab" (boundaries 0, 16, 32; the arrow at 32); maximum 5.
    const auto row = [](int r) { return r * 28; };
    QTest::newRow("Left from line 15's start: lines 6..15") << int(VkLeft) << QPoint(0, row(14)) << 0 << 5;
    QTest::newRow("Left from line 11's start") << int(VkLeft) << QPoint(0, row(10)) << 5 << 1;
    QTest::newRow("Left from line 10's start") << int(VkLeft) << QPoint(0, row(9)) << 3 << 0;
    QTest::newRow("Left from line 3's start: view to the top") << int(VkLeft) << QPoint(0, row(2)) << 4 << 0;
    QTest::newRow("Left at the document start: view to the top") << int(VkLeft) << QPoint(0, 0) << 3 << 0;
    QTest::newRow("Left inside a row keeps the view") << int(VkLeft) << QPoint(32, row(14)) << 2 << 2;

    QTest::newRow("Right onto row 8 keeps the view") << int(VkRight) << QPoint(32, row(7)) << 2 << 2;
    QTest::newRow("Right onto row 9: already the bottom row") << int(VkRight) << QPoint(32, row(8)) << 0 << 0;
    QTest::newRow("Right onto row 10") << int(VkRight) << QPoint(32, row(9)) << 0 << 1;
    QTest::newRow("Right inside row 13") << int(VkRight) << QPoint(16, row(13)) << 0 << 4;
    QTest::newRow("Right onto row 12 from further down") << int(VkRight) << QPoint(32, row(11)) << 4 << 3;
    QTest::newRow("Right with the view at its end") << int(VkRight) << QPoint(32, row(11)) << 5 << 5;

    QTest::newRow("Up with the view at the top") << int(VkUp) << QPoint(16, row(1)) << 0 << 0;
    QTest::newRow("Up anywhere in a scrolled view") << int(VkUp) << QPoint(16, row(10)) << 3 << 2;
    QTest::newRow("Up from the bottom of the view") << int(VkUp) << QPoint(16, row(14)) << 5 << 4;
    QTest::newRow("Up on the first row") << int(VkUp) << QPoint(16, 0) << 3 << 3;

    QTest::newRow("Down from row 7") << int(VkDown) << QPoint(16, row(7)) << 0 << 0;
    QTest::newRow("Down from row 8") << int(VkDown) << QPoint(16, row(8)) << 0 << 1;
    QTest::newRow("Down from row 12") << int(VkDown) << QPoint(16, row(12)) << 3 << 4;
    QTest::newRow("Down with the view at its end") << int(VkDown) << QPoint(16, row(12)) << 5 << 5;
    QTest::newRow("Down on the last row") << int(VkDown) << QPoint(16, row(14)) << 2 << 2;
}

void TestArrowKeys::scrolling()
{
    QFETCH(int, key);
    QFETCH(QPoint, from);
    QFETCH(int, value);
    QFETCH(int, expected);
    CaretHarness h;
    h.buildLines(15);
    QCOMPARE(h.doc.scroll.maximum, 5);
    h.doc.setScrollValue(value);
    QCOMPARE(h.doc.scroll.value, value);
    h.caretAt(from.x(), from.y());

    h.press(key);

    QCOMPARE(h.doc.scroll.value, expected);
    QCOMPARE(h.doc.scroll.canvasTop, CanvasRestTop - LineHeight * expected);
    QCOMPARE(h.doc.scroll.maximum, 5);
    QVERIFY2(h.caretProblem().isEmpty(), qPrintable(h.caretProblem()));
}

TAVOLIN_TEST_MAIN(TestArrowKeys)
#include "tst_arrow_keys.moc"

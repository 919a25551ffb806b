// Mouse placement of the caret: nearest boundary on the clicked row, the tie
// rule, clicks right of the text and below it, the right button, the lists
// and the file labels.
#include "support/test_main.h"

#include "caret_fixture.h"

#include <QtTest>

using namespace tavolin;
using namespace tavolin::test;

class TestMousePlacement : public QObject {
    Q_OBJECT
private slots:
    void click_data();
    void click();
    void rightButton_onlyFocuses();
    void oneGlyphDocument_data();
    void oneGlyphDocument();
    void emptyDocument_data();
    void emptyDocument();
    void labels_followTheClickedFile();
    void clickBelowText_thenTyping_continuesInLastAttributes();
    void clickBeforeArrowEndingDocument_landsBeforeArrow();

private:
    // Row 0: a 16-pixel glyph (0..16, font 2 colour 4), a 32-pixel glyph
    // (16..48, font 1 colour 5), a 48-pixel glyph (48..96, font 5 colour 6),
    // then the arrow at 96 recorded in font 4 colour 7. Row 1: the line start
    // (font 4 colour 7) and a 16-pixel glyph (0..16, font 0 colour 3), the
    // last element of the document.
    static void buildClickRow(CaretHarness &h)
    {
        h.build.font(2).color(4).type("a").font(1).color(5).type("b").font(5).color(6).type("c");
        h.build.font(4).color(7).enter();
        h.build.font(0).color(3).type("d");
    }
};

void TestMousePlacement::click_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QPoint>("caret");
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("color");

    // Row 0; the first line start carries font 2 colour 1.
    QTest::newRow("x 0: row start") << 0.0 << 10.0 << QPoint(0, 0) << 2 << 1;
    QTest::newRow("16-px glyph, left half") << 7.0 << 10.0 << QPoint(0, 0) << 2 << 1;
    QTest::newRow("16-px glyph, midway goes left") << 8.0 << 10.0 << QPoint(0, 0) << 2 << 1;
    QTest::newRow("16-px glyph, right half") << 9.0 << 10.0 << QPoint(16, 0) << 2 << 4;
    QTest::newRow("on the boundary 16") << 16.0 << 0.0 << QPoint(16, 0) << 2 << 4;
    QTest::newRow("32-px glyph, left of middle") << 31.0 << 27.0 << QPoint(16, 0) << 2 << 4;
    QTest::newRow("32-px glyph, midway goes left") << 32.0 << 10.0 << QPoint(16, 0) << 2 << 4;
    QTest::newRow("32-px glyph, right of middle") << 33.0 << 10.0 << QPoint(48, 0) << 1 << 5;
    QTest::newRow("48-px glyph, left of middle") << 71.0 << 10.0 << QPoint(48, 0) << 1 << 5;
    QTest::newRow("48-px glyph, midway goes left") << 72.0 << 10.0 << QPoint(48, 0) << 1 << 5;
    QTest::newRow("48-px glyph, right of middle") << 73.0 << 10.0 << QPoint(96, 0) << 5 << 6;
    QTest::newRow("on the last glyph's right edge") << 96.0 << 10.0 << QPoint(96, 0) << 5 << 6;
    // Right of the text: the end of the row, lists from the row's last element.
    QTest::newRow("on the return arrow") << 104.0 << 10.0 << QPoint(96, 0) << 4 << 7;
    QTest::newRow("empty space right of the text") << 400.0 << 20.0 << QPoint(96, 0) << 4 << 7;
    QTest::newRow("fractional y rounds into the next row") << 400.0 << 27.6 << QPoint(16, 28) << 0 << 3;
    // Row 1: its only glyph is the last element of the document.
    QTest::newRow("last glyph, left half") << 7.0 << 30.0 << QPoint(0, 28) << 4 << 7;
    QTest::newRow("last glyph, midway goes right") << 8.0 << 30.0 << QPoint(16, 28) << 0 << 3;
    QTest::newRow("right of the last row") << 300.0 << 55.0 << QPoint(16, 28) << 0 << 3;
    // Below the last line: the document end.
    QTest::newRow("first row below the text") << 0.0 << 56.0 << QPoint(16, 28) << 0 << 3;
    QTest::newRow("strip below the tenth row") << 50.0 << 281.0 << QPoint(16, 28) << 0 << 3;
}

void TestMousePlacement::click()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QPoint, caret);
    QFETCH(int, font);
    QFETCH(int, color);
    CaretHarness h;
    buildClickRow(h);
    QVERIFY2(h.build.failure().isEmpty(), qPrintable(h.build.failure()));
    h.doc.fontIndex = 6;
    h.doc.colorIndex = 15;
    h.caretAt(0, 0);
    h.focusCalls = 0;

    h.click(x, y);

    QCOMPARE(h.focusCalls, 1);
    QCOMPARE(h.caret(), caret);
    QCOMPARE(h.doc.fontIndex, font);
    QCOMPARE(h.doc.colorIndex, color);
    QVERIFY2(h.caretProblem().isEmpty(), qPrintable(h.caretProblem()));
    QVERIFY2(h.oracles().isEmpty(), qPrintable(h.oracles()));
}

void TestMousePlacement::rightButton_onlyFocuses()
{
    CaretHarness h;
    h.buildThreeFiles();
    h.caretAt(48, 84);
    h.doc.fontIndex = 3;
    h.doc.colorIndex = 9;
    const FileLabels labels = h.doc.lblFile;
    h.focusCalls = 0;

    for (const QPointF at : {QPointF(0, 0), QPointF(20, 30), QPointF(10, 500)}) {
        h.click(at.x(), at.y(), RightButton);
        QCOMPARE(h.caret(), QPoint(48, 84));
        QCOMPARE(h.doc.Cur.left, 48);
        QCOMPARE(h.doc.fontIndex, 3);
        QCOMPARE(h.doc.colorIndex, 9);
        for (int k = 0; k < LabelCount; ++k)
            QCOMPARE(h.doc.lblFile[k].highlighted, labels[k].highlighted);
    }
    QCOMPARE(h.focusCalls, 3);

    // The middle button places like the left one.
    h.click(0, 0, MiddleButton);
    QCOMPARE(h.caret(), QPoint(0, 0));
}

void TestMousePlacement::oneGlyphDocument_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("caretX");
    QTest::newRow("left half") << 5.0 << 0;
    QTest::newRow("midway") << 8.0 << 16;
    QTest::newRow("right half") << 12.0 << 16;
    QTest::newRow("right of it") << 200.0 << 16;
}

// The glyph is the last element, so even a click exactly midway goes to its
// end, where typing appends.
void TestMousePlacement::oneGlyphDocument()
{
    QFETCH(double, x);
    QFETCH(int, caretX);
    CaretHarness h;
    h.build.color(8).type("a");
    h.caretAt(0, 0);
    h.click(x, 14);
    QCOMPARE(h.caret(), QPoint(caretX, 0));
    QCOMPARE(h.doc.colorIndex, caretX ? 8 : 1);
}

void TestMousePlacement::emptyDocument_data()
{
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("color");
    QTest::newRow("first row: lists stay") << 5.0 << 11;
    QTest::newRow("lower down: lists from the line start") << 100.0 << 1;
}

void TestMousePlacement::emptyDocument()
{
    QFETCH(double, y);
    QFETCH(int, color);
    CaretHarness h;
    h.doc.colorIndex = 11;
    h.click(300, y);
    QCOMPARE(h.caret(), QPoint(0, 0));
    QCOMPARE(h.doc.colorIndex, color);
    QVERIFY(h.doc.lblFile[0].highlighted);
    QVERIFY(!h.doc.lblFile[0].visible);
}

void TestMousePlacement::labels_followTheClickedFile()
{
    CaretHarness h;
    h.buildThreeFiles();
    QCOMPARE(h.highlightedLabels(), 0b100);

    h.click(20, 30);  // file 1, row 1
    QCOMPARE(h.caret(), QPoint(16, 28));
    QCOMPARE(h.highlightedLabels(), 0b001);

    h.click(0, 57);  // file 2, its first row start
    QCOMPARE(h.caret(), QPoint(0, 56));
    QCOMPARE(h.highlightedLabels(), 0b010);

    h.click(500, 120);  // file 2, the empty paragraph row
    QCOMPARE(h.caret(), QPoint(0, 112));
    QCOMPARE(h.highlightedLabels(), 0b010);
    QCOMPARE(index_lab(h.doc), 1);

    h.click(3, 141);  // file 3
    QCOMPARE(h.caret(), QPoint(0, 140));
    QCOMPARE(h.highlightedLabels(), 0b100);

    h.click(0, 10);
    QCOMPARE(h.highlightedLabels(), 0b001);

    // Below the text the caret goes to the end, the labels stay.
    h.click(0, 200);
    QCOMPARE(h.caret(), QPoint(16, 140));
    QCOMPARE(h.highlightedLabels(), 0b001);

    // Labels of files that do not exist are never touched.
    for (int k = h.doc.FileCount; k < LabelCount; ++k) {
        QVERIFY(h.doc.lblFile[k].highlighted);
        QVERIFY(!h.doc.lblFile[k].visible);
    }
    QVERIFY2(h.oracles().isEmpty(), qPrintable(h.oracles()));
}

// The lists follow the element left of the caret, so what is typed after a
// click continues in its attributes.
void TestMousePlacement::clickBelowText_thenTyping_continuesInLastAttributes()
{
    CaretHarness h;
    h.build.font(1).color(5).type("ab");
    h.build.font(5).color(9);
    h.click(100, 200);
    QCOMPARE(h.doc.fontIndex, 1);
    QCOMPARE(h.doc.colorIndex, 5);
    h.build.type("c");
    QVERIFY2(h.build.failure().isEmpty(), qPrintable(h.build.failure()));
    const ElementInfo &c = h.doc.Elements[h.doc.LastIndex];
    QCOMPARE(c.PosX, 96);
    QCOMPARE(c.FontIndex, 1);
    QCOMPARE(c.ColorIndex, 5);
}

// A document ending in its paragraph end: a click on the arrow stops before
// it with the arrow's lists; a click up to its left edge takes the glyph's.
void TestMousePlacement::clickBeforeArrowEndingDocument_landsBeforeArrow()
{
    CaretHarness h;
    h.build.color(3).type("ab").color(12).enter().backspace();
    QVERIFY2(h.build.failure().isEmpty(), qPrintable(h.build.failure()));
    QVERIFY(h.doc.Elements[h.doc.LastIndex].isParaEnd());
    QCOMPARE(h.doc.Elements[h.doc.LastIndex].PosX, 32);

    h.click(40, 10);
    QCOMPARE(h.caret(), QPoint(32, 0));
    QCOMPARE(h.doc.colorIndex, 12);
    h.click(31, 10);
    QCOMPARE(h.caret(), QPoint(32, 0));
    QCOMPARE(h.doc.colorIndex, 3);
    h.click(32, 10);
    QCOMPARE(h.caret(), QPoint(32, 0));
    QCOMPARE(h.doc.colorIndex, 3);
}

TAVOLIN_TEST_MAIN(TestMousePlacement)
#include "tst_mouse_placement.moc"

// The lattice editor without widgets: painting on the grid, the buttons, the
// arrow keys, the ISN dialog's number, delete and clear all, and failures
// shown to the user.
#include "document/caret_blink.h"
#include "document/document.h"
#include "graphics/lattice_editor.h"
#include "graphics/lattice_store.h"
#include "settings/settings_file.h"
#include "support/file_bytes.h"
#include "support/scripted_prompter.h"
#include "support/test_main.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tavolin;
using tavolin::test::readAll;
using tavolin::test::ScriptedPrompter;
using tavolin::test::writeAll;

namespace {

// Tests drive a LatticeEditor directly through its input methods: mouseDown, mouseMove and mouseUp
// for strokes, keyDown for arrows, editNumber for the ISN dialog, and deleteLattice and clearAll
// for the commands. Each test then checks the editor's grid model, the LatticeStore and the INI
// file on disk. Rig builds the whole chain over one temporary folder, so that a second Rig on the
// same folder reads back what the first one saved. ScriptedPrompter stands in for message boxes:
// it records every message shown and answers the questions a test has queued with expect. The init
// slot gives every test a fresh folder whose INI holds only Address, so stored counts start at
// zero.
const QByteArray Address = "[Lattic]\r\nIsIP=127.0.0.9\r\nPort=2024\r\n";
// Bit flags, so they can be ORed in the held mask passed to mouseMove, as in Left | Right.
constexpr int Left = 1, Right = 2, Middle = 4;

// Grid pixels inside cell (c, r).
QPoint inCell(int c, int r) { return {c * 8 + 3, r * 8 + 5}; }

// Owns every object the editor needs, and opens the editor as soon as it is built, as the window
// would.
struct Rig {
    explicit Rig(const QString &folder) : settings(folder), store(settings), blink(doc, [] { return true; }),
                                          editor(store, prompter, &blink)
    {
        // Opening the editor is what hides the caret and picks the next free ISN, so every Rig
        // starts at count + 1 with a blank grid.
        editor.load();
    }
    // A stroke: press, moves, release.
    void click(int button, QPoint at)
    {
        editor.mouseDown(button, at.x(), at.y());
        // mouseUp is where the shown graphic is saved, so each click also stores a graphic.
        editor.mouseUp();
    }
    // n graphics, each with dot (k, 0) lit for graphic k + 1.
    void storeGraphics(int n)
    {
        // Graphic k + 1 gets its dot in column k. After n rounds the store holds n graphics, and
        // load leaves the editor on ISN n + 1.
        for (int k = 0; k < n; ++k) {
            editor.newLattice();
            click(Left, inCell(k, 0));
        }
        editor.load();
    }
    // The colour of the one lit dot of a graphic made by storeGraphics, or -1.
    int litColumn() const
    {
        // Only row 0 is scanned, and the first lit column is returned. A graphic made by
        // storeGraphics as ISN 3 gives 2.
        for (int c = 0; c < LatticeColumns; ++c) {
            if (editor.grid.dot(c, 0) != UnlitDot)
                return c;
        }
        return -1;
    }

    // Members are built in this order, and each one depends on those above it: store reads
    // settings, and editor takes store, prompter and blink. Moving editor above any of them would
    // hand it an unbuilt object.
    SettingsFile settings;
    LatticeStore store;
    ScriptedPrompter prompter;
    Document doc;
    CaretBlink blink;
    LatticeEditor editor;
};

} // namespace

class TestLatticeEditor : public QObject {
    Q_OBJECT
private slots:
    void init();

    // the grid
    void firstCell_fillsGridAndPreviewBlock();
    void pressOffTheCells_paintsNothingAndStillSaves_data();
    void pressOffTheCells_paintsNothingAndStillSaves();
    void buttons_paintOrErase_data();
    void buttons_paintOrErase();
    void release_endsTheStroke();
    void dragOutAndBack_paintsOnlyInside();
    void gridLines_followDotLine_data();
    void gridLines_followDotLine();

    // opening, numbers and arrows
    void load_showsNextIsnAndCount_data();
    void load_showsNextIsnAndCount();
    void caret_hiddenWhileOpen();
    void arrowKeys_stayWithinTheStore();
    void arrowToEmptyKey_changesOnlyTheNumber();
    void unshownPicture_reportedAndBlack_data();
    void unshownPicture_reportedAndBlack();
    void editNumber_data();
    void editNumber();
    void editNumber_thenReleaseSavesUnderThatIsn();

    // commands
    void swatch_setsPenAfterErasing();
    void delete_reopensFresh_data();
    void delete_reopensFresh();
    void delete_answeredNo_changesNothing();
    void clearAll_resetsToIsn1AndKeepsAddress();
    void failedSave_isReportedAndKeepsCount();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    // Points at the same INI that SettingsFile reads from the folder, so tests can compare its raw
    // bytes before and after a command.
    QString ini() const { return QDir(dir_->path()).filePath(QStringLiteral("Rivlane.ini")); }
};

void TestLatticeEditor::init()
{
    // Assigning the new QTemporaryDir destroys the previous test's folder, so no graphics carry
    // over between tests.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    writeAll(ini(), Address);
}

// --- the grid ---

void TestLatticeEditor::firstCell_fillsGridAndPreviewBlock()
{
    // The point (4, 4) lies inside cell (0, 0). Cells are 8 pixels apart with one-pixel lines
    // between them, so the grid of 80 by 7 cells is 80 * 8 + 1 = 641 by 7 * 8 + 1 = 57 pixels.
    Rig r(dir_->path());
    r.editor.mouseDown(Left, 4, 4);
    const QImage grid = r.editor.grid.gridImage();
    QCOMPARE(grid.size(), QSize(641, 57));
    // Pixels 0 and 8 are the lines around cell (0, 0), and 1 to 7 are its inside.
    for (int i = 0; i <= 8; ++i) {
        const bool inside = i >= 1 && i <= 7;
        QCOMPARE(grid.pixel(i, 4), inside ? LatticePalette[0] : GridLineColor);
        QCOMPARE(grid.pixel(4, i), inside ? LatticePalette[0] : GridLineColor);
    }
    const QImage preview = r.editor.grid.picture();
    // The preview uses 4 pixels per dot, so 320 by 28. Pixels 0 to 3 belong to dot (0, 0), and
    // pixel 4 starts dot (1, 0).
    QCOMPARE(preview.size(), QSize(320, 28));
    for (int i = 0; i <= 4; ++i) {
        QCOMPARE(preview.pixel(i, 0), i <= 3 ? LatticePalette[0] : UnlitDot);
        QCOMPARE(preview.pixel(0, i), i <= 3 ? LatticePalette[0] : UnlitDot);
    }
}

void TestLatticeEditor::pressOffTheCells_paintsNothingAndStillSaves_data()
{
    QTest::addColumn<QPoint>("at");
    // Each point falls on a grid line, on the outer border (x = 0, x = 640, y = 56) or outside the
    // image, so it maps to no cell.
    QTest::newRow("vertical line") << QPoint(8, 4);
    QTest::newRow("horizontal line") << QPoint(4, 8);
    QTest::newRow("crossing") << QPoint(16, 16);
    QTest::newRow("left edge") << QPoint(0, 4);
    QTest::newRow("right edge") << QPoint(640, 4);
    QTest::newRow("bottom edge") << QPoint(4, 56);
    QTest::newRow("beyond the grid") << QPoint(700, 30);
    QTest::newRow("above the grid") << QPoint(4, -3);
}

void TestLatticeEditor::pressOffTheCells_paintsNothingAndStillSaves()
{
    QFETCH(QPoint, at);
    Rig r(dir_->path());
    // The release still counts as an edit: it stores the new graphic and enables the edit items
    // even though nothing was painted.
    r.click(Left, at);
    QVERIFY(r.editor.grid.isBlank());
    // The blank new graphic is stored all the same.
    QCOMPARE(r.editor.total(), 1);
    QCOMPARE(r.store.count(), 1);
    QImage blank(320, 28, QImage::Format_RGB32);
    blank.fill(UnlitDot);
    QCOMPARE(r.store.picture(1), blank);
    QVERIFY(r.editor.editItemsEnabled());
}

void TestLatticeEditor::buttons_paintOrErase_data()
{
    QTest::addColumn<int>("press");    // the button pressed on cell (1, 1)
    QTest::addColumn<int>("held");     // the buttons held while moving to cell (2, 1)
    QTest::addColumn<bool>("pressPaints");
    QTest::addColumn<bool>("movePaints");
    QTest::newRow("left, left") << Left << Left << true << true;
    // Pressing Left paints. During a move, only Left alone paints, and any other held mask erases.
    // The last row shows that the mask at move time, not the pressed button, decides.
    QTest::newRow("left, left and right") << Left << (Left | Right) << true << false;
    QTest::newRow("right, right") << Right << Right << false << false;
    QTest::newRow("middle, middle") << Middle << Middle << false << false;
    QTest::newRow("right, left") << Right << Left << false << true;
}

void TestLatticeEditor::buttons_paintOrErase()
{
    QFETCH(int, press);
    QFETCH(int, held);
    QFETCH(bool, pressPaints);
    QFETCH(bool, movePaints);
    Rig r(dir_->path());
    // Swatch 5 makes a painted dot distinguishable from both the pre-lit colour 2 and the default
    // pen colour 0.
    r.editor.pickSwatch(5);
    // Both cells lit first, so that erasing shows.
    for (int c : {1, 2}) {
        r.editor.grid.setDot(c, 1, LatticePalette[2]);
    }
    r.editor.mouseDown(press, inCell(1, 1).x(), inCell(1, 1).y());
    r.editor.mouseMove(held, inCell(2, 1).x(), inCell(2, 1).y());
    QCOMPARE(r.editor.grid.dot(1, 1), pressPaints ? LatticePalette[5] : UnlitDot);
    QCOMPARE(r.editor.grid.dot(2, 1), movePaints ? LatticePalette[5] : UnlitDot);
}

void TestLatticeEditor::release_endsTheStroke()
{
    Rig r(dir_->path());
    r.editor.mouseDown(Left, inCell(0, 0).x(), inCell(0, 0).y());
    // A second press while the first stroke is still active must not start a separate stroke that
    // survives the single release below.
    r.editor.mouseDown(Right, inCell(1, 0).x(), inCell(1, 0).y());  // a second button joins
    // True here means the save succeeded. failedSave shows the false case.
    QVERIFY(r.editor.mouseUp());                                   // one of them is let go
    r.editor.mouseMove(Left, inCell(2, 0).x(), inCell(2, 0).y());
    QCOMPARE(r.editor.grid.dot(0, 0), LatticePalette[0]);
    // The left-held move after the release left cell (2, 0) unlit, so the stroke really ended.
    QCOMPARE(r.editor.grid.dot(2, 0), UnlitDot);
    QCOMPARE(r.store.count(), 1);
    QCOMPARE(r.store.picture(1), r.editor.grid.picture());
    // A move with no press before it paints nothing either.
    Rig fresh(dir_->path());
    fresh.editor.mouseMove(Left, inCell(3, 3).x(), inCell(3, 3).y());
    QVERIFY(fresh.editor.grid.isBlank());
}

void TestLatticeEditor::dragOutAndBack_paintsOnlyInside()
{
    Rig r(dir_->path());
    // The stroke starts on the last column and row. The move to (700, 60) passes over no cell, and
    // painting resumes when the pointer comes back onto cell (78, 6).
    r.editor.mouseDown(Left, inCell(79, 6).x(), inCell(79, 6).y());
    r.editor.mouseMove(Left, 700, 60);  // out of the grid
    r.editor.mouseMove(Left, inCell(78, 6).x(), inCell(78, 6).y());
    r.editor.mouseUp();
    LatticeModel expected;
    expected.setDot(79, 6, LatticePalette[0]);
    expected.setDot(78, 6, LatticePalette[0]);
    QCOMPARE(r.editor.grid.picture(), expected.picture());
}

void TestLatticeEditor::gridLines_followDotLine_data()
{
    QTest::addColumn<int>("dotLine");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("0 vertical") << 0 << true << false;
    QTest::newRow("1 horizontal") << 1 << false << true;
    QTest::newRow("2 both") << 2 << true << true;
    QTest::newRow("3 none") << 3 << false << false;
}

void TestLatticeEditor::gridLines_followDotLine()
{
    QFETCH(int, dotLine);
    QFETCH(bool, vertical);
    QFETCH(bool, horizontal);
    LatticeModel m;
    // DotLine 0 draws vertical lines only, 1 horizontal only, 2 both and 3 none. Both an inner
    // line (8 or 8) and the outer border (640 or 56) are checked in each direction.
    m.DotLine = dotLine;
    const QImage g = m.gridImage();
    QCOMPARE(g.pixel(640, 20) == GridLineColor, vertical);
    QCOMPARE(g.pixel(8, 3) == GridLineColor, vertical);
    QCOMPARE(g.pixel(20, 56) == GridLineColor, horizontal);
    QCOMPARE(g.pixel(3, 8) == GridLineColor, horizontal);
    // Pixel (3, 3) lies inside cell (0, 0), which stays unlit whatever the line mode.
    QCOMPARE(g.pixel(3, 3), UnlitDot);
}

// --- opening, numbers and arrows ---

void TestLatticeEditor::load_showsNextIsnAndCount_data()
{
    QTest::addColumn<int>("stored");
    QTest::newRow("none") << 0;
    QTest::newRow("three") << 3;
}

void TestLatticeEditor::load_showsNextIsnAndCount()
{
    QFETCH(int, stored);
    {
        // The inner scope destroys maker before r is built, so r sees only what was written to
        // disk.
        Rig maker(dir_->path());
        maker.storeGraphics(stored);
    }
    Rig r(dir_->path());
    QCOMPARE(r.editor.isn(), stored + 1);
    QCOMPARE(r.editor.total(), stored);
    QCOMPARE(r.editor.editItemsEnabled(), stored > 0);
    QVERIFY(r.editor.grid.isBlank());
    // Reopening resets the pen to swatch 0.
    QCOMPARE(r.editor.selectedSwatch(), 0);
    // A press on the grid enables the three items.
    r.editor.mouseDown(Left, 0, 0);
    QVERIFY(r.editor.editItemsEnabled());
}

void TestLatticeEditor::caret_hiddenWhileOpen()
{
    Rig r(dir_->path());
    // HideInterval while the editor is open, and BlinkInterval again after unload.
    QCOMPARE(r.blink.interval(), HideInterval);
    r.editor.unload();
    QCOMPARE(r.blink.interval(), BlinkInterval);
}

void TestLatticeEditor::arrowKeys_stayWithinTheStore()
{
    Rig r(dir_->path());
    r.storeGraphics(3);
    QCOMPARE(r.editor.isn(), 4);
    // Keys 37 to 40 are the Windows virtual-key codes for left, up, right and down. Left and up
    // step the ISN down to 1 at the least. Right and down step it up to at most the stored count,
    // and from the new ISN 4 they do nothing.
    r.editor.keyDown(39);  // never onto the new graphic's neighbour
    QCOMPARE(r.editor.isn(), 4);
    r.editor.keyDown(37);
    QCOMPARE(r.editor.isn(), 3);
    QCOMPARE(r.litColumn(), 2);
    r.editor.keyDown(40);  // 3 is the count: no further
    QCOMPARE(r.editor.isn(), 3);
    r.editor.keyDown(38);
    r.editor.keyDown(37);
    QCOMPARE(r.editor.isn(), 1);
    QCOMPARE(r.litColumn(), 0);
    r.editor.keyDown(38);
    QCOMPARE(r.editor.isn(), 1);
    r.editor.keyDown(39);
    QCOMPARE(r.editor.isn(), 2);
    QCOMPARE(r.litColumn(), 1);
    r.editor.keyDown(65);  // any other key
    QCOMPARE(r.editor.isn(), 2);
    // Moving between readable stored graphics shows no messages.
    QCOMPARE(r.prompter.asked().size(), 0);
}

void TestLatticeEditor::arrowToEmptyKey_changesOnlyTheNumber()
{
    Rig r(dir_->path());
    r.storeGraphics(3);
    // Graphic 2's settings key is emptied, so its entry can no longer be found.
    r.settings.WriteIniString(QStringLiteral("Lattic"), QStringLiteral("CurrentLM2"), QString());
    r.editor.keyDown(37);  // ISN 3
    r.editor.keyDown(37);  // ISN 2: nothing recorded
    QCOMPARE(r.editor.isn(), 2);
    // An ISN with no recorded picture only changes the number. The grid keeps the previous graphic
    // and no error is shown, unlike a missing or unreadable picture file.
    QCOMPARE(r.litColumn(), 2);  // still graphic 3's dots
    QCOMPARE(r.prompter.asked().size(), 0);
    // A release saves what is shown under the new number.
    r.click(Left, QPoint(0, 0));
    QCOMPARE(r.store.count(), 3);
    QCOMPARE(r.store.picture(2), r.store.picture(3));
}

void TestLatticeEditor::unshownPicture_reportedAndBlack_data()
{
    QTest::addColumn<bool>("byNumber");  // the ISN dialog, else the arrow keys
    QTest::addColumn<bool>("removed");   // else overwritten with junk
    QTest::newRow("arrow, junk") << false << false;
    QTest::newRow("arrow, removed") << false << true;
    QTest::newRow("ISN dialog, junk") << true << false;
}

void TestLatticeEditor::unshownPicture_reportedAndBlack()
{
    QFETCH(bool, byNumber);
    QFETCH(bool, removed);
    Rig r(dir_->path());
    r.storeGraphics(2);
    r.editor.keyDown(37);  // graphic 2 on the grid
    QCOMPARE(r.litColumn(), 1);
    // Either way the INI still names graphic 1's file, but its picture can no longer be read.
    if (removed)
        QVERIFY(QFile::remove(r.store.filePath(1)));
    else
        writeAll(r.store.filePath(1), "broken");
    const QByteArray before = readAll(ini());
    if (byNumber)
        QVERIFY(r.editor.editNumber(QStringLiteral("1")));
    else
        r.editor.keyDown(37);
    QCOMPARE(r.editor.isn(), 1);
    // The grid is cleared rather than left showing graphic 2, so a later save under ISN 1 cannot
    // copy graphic 2.
    QVERIFY(r.editor.grid.isBlank());  // nothing of graphic 2 under number 1
    QCOMPARE(r.prompter.asked().size(), 1);
    QCOMPARE(r.prompter.asked()[0].title, QStringLiteral("Ошибка"));
    QVERIFY(r.prompter.asked()[0].text.contains(r.store.fileName(1)));
    // Reporting the bad picture writes nothing back to the INI.
    QCOMPARE(readAll(ini()), before);
}

void TestLatticeEditor::editNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("isn");
    QTest::newRow("12 of 12") << "12" << true << 12;
    QTest::newRow("leading zeros") << "0003" << true << 3;
    QTest::newRow("1") << "1" << true << 1;
    // A rejected entry leaves the editor on the new ISN 13 with a blank grid, so litColumn is -1.
    // Accepted numbers run from 1 to the stored count, and leading zeros are ignored.
    QTest::newRow("13 of 12") << "13" << false << 13;
    QTest::newRow("0") << "0" << false << 13;
    QTest::newRow("empty") << "" << false << 13;
    QTest::newRow("9999") << "9999" << false << 13;
}

void TestLatticeEditor::editNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(int, isn);
    Rig r(dir_->path());
    r.storeGraphics(12);
    // The upper bound in the prompt is the stored count.
    QCOMPARE(r.editor.editNumberPrompt(), QStringLiteral("Please input the ISN(1---12 )that you want to edit:"));
    QCOMPARE(r.editor.editNumber(text), accepted);
    QCOMPARE(r.editor.isn(), isn);
    QCOMPARE(r.litColumn(), accepted ? isn - 1 : -1);
}

void TestLatticeEditor::editNumber_thenReleaseSavesUnderThatIsn()
{
    Rig r(dir_->path());
    r.storeGraphics(4);
    QVERIFY(r.editor.editNumber(QStringLiteral("0003")));
    // The new dot is added to graphic 3's loaded dot rather than replacing it, and the count stays
    // 4 because ISN 3 is overwritten.
    r.click(Left, inCell(40, 3));
    QCOMPARE(r.store.count(), 4);
    LatticeModel shown;
    // setPicture returns false for an image it cannot take, so the check also confirms that the
    // stored picture is well formed.
    QVERIFY(shown.setPicture(r.store.picture(3)));
    QCOMPARE(shown.dot(2, 0), LatticePalette[0]);
    QCOMPARE(shown.dot(40, 3), LatticePalette[0]);
    // With nothing stored the dialog still counts 1, as it always has.
    QTemporaryDir empty;
    Rig none(empty.path());
    // A fresh folder gives an empty store, yet the prompt's bound is 1, not 0.
    QCOMPARE(none.editor.editNumberPrompt(), QStringLiteral("Please input the ISN(1---1 )that you want to edit:"));
}

// --- commands ---

void TestLatticeEditor::swatch_setsPenAfterErasing()
{
    Rig r(dir_->path());
    r.editor.pickSwatch(3);
    QCOMPARE(r.editor.selectedSwatch(), 3);
    r.click(Left, inCell(5, 5));
    // A right click on the same cell erases it, but the pen stays on swatch 3.
    r.click(Right, inCell(5, 5));
    QCOMPARE(r.editor.grid.dot(5, 5), UnlitDot);
    r.click(Left, inCell(6, 5));
    // The expected colour is written as an RGB literal rather than through LatticePalette.
    QCOMPARE(r.editor.grid.dot(6, 5), qRgb(187, 106, 0));
}

void TestLatticeEditor::delete_reopensFresh_data()
{
    QTest::addColumn<int>("isn");
    QTest::newRow("2 of 5") << 2;
    QTest::newRow("5 of 5") << 5;
}

void TestLatticeEditor::delete_reopensFresh()
{
    QFETCH(int, isn);
    Rig r(dir_->path());
    r.storeGraphics(5);
    // A non-default swatch shows whether deleting resets the pen to swatch 0 and its fill colour.
    r.editor.pickSwatch(4);
    QVERIFY(r.editor.editNumber(QString::number(isn)));
    // Queues the expected question, title and buttons with the answer to give. problems() then
    // reports any mismatch as text, and an empty string means the script was met.
    r.prompter.expect(DeleteLatticeQuestion, QStringLiteral("Подсказка"), Prompter::Buttons::YesNo,
                      Prompter::Answer::Yes);
    r.editor.deleteLattice();
    QCOMPARE(r.prompter.problems(), QString());
    QCOMPARE(r.store.count(), 4);
    // After the delete the editor sits on the new ISN, count + 1 = 5, with a blank grid and the
    // caret still hidden.
    QCOMPARE(r.editor.isn(), 5);
    QCOMPARE(r.editor.total(), 4);
    QVERIFY(r.editor.grid.isBlank());
    QCOMPARE(r.editor.selectedSwatch(), 0);
    QCOMPARE(r.editor.grid.DotFillColor, LatticePalette[0]);
    QCOMPARE(r.blink.interval(), HideInterval);
    // The later graphics moved down.
    r.editor.keyDown(37);
    // ISN 4 now holds old graphic 5 (column 4) when 2 was deleted, or old graphic 4 (column 3)
    // when 5 was deleted.
    QCOMPARE(r.litColumn(), isn == 2 ? 4 : 3);
}

void TestLatticeEditor::delete_answeredNo_changesNothing()
{
    Rig r(dir_->path());
    r.storeGraphics(5);
    const QByteArray before = readAll(ini());
    QVERIFY(r.editor.editNumber(QStringLiteral("2")));
    r.prompter.expect(DeleteLatticeQuestion, QStringLiteral("Подсказка"), Prompter::Buttons::YesNo,
                      Prompter::Answer::No);
    r.editor.deleteLattice();
    QCOMPARE(r.editor.isn(), 2);
    // Yes while the new graphic 6 of 5 is shown: nothing to delete.
    r.editor.newLattice();
    QCOMPARE(r.editor.isn(), 6);
    r.prompter.expect(DeleteLatticeQuestion, QStringLiteral("Подсказка"), Prompter::Buttons::YesNo,
                      Prompter::Answer::Yes);
    r.editor.deleteLattice();
    QCOMPARE(r.prompter.problems(), QString());
    QCOMPARE(r.editor.isn(), 6);
    QCOMPARE(r.editor.total(), 5);
    QCOMPARE(readAll(ini()), before);
}

void TestLatticeEditor::clearAll_resetsToIsn1AndKeepsAddress()
{
    Rig r(dir_->path());
    r.storeGraphics(3);
    r.editor.pickSwatch(6);
    // The release saves this as graphic 4, so four graphics exist before the clear.
    r.click(Left, inCell(9, 2));
    r.prompter.expect(ClearAllQuestion, QStringLiteral("Подсказка"), Prompter::Buttons::YesNo, Prompter::Answer::No);
    r.editor.clearAll();
    // Answering No keeps all four graphics.
    QCOMPARE(r.store.count(), 4);
    r.prompter.expect(ClearAllQuestion, QStringLiteral("Подсказка"), Prompter::Buttons::YesNo, Prompter::Answer::Yes);
    r.editor.clearAll();
    QCOMPARE(r.prompter.problems(), QString());
    QCOMPARE(r.editor.isn(), 1);
    QCOMPARE(r.editor.total(), 0);
    QVERIFY(!r.editor.editItemsEnabled());
    QVERIFY(r.editor.grid.isBlank());
    QCOMPARE(r.editor.selectedSwatch(), 0);
    QCOMPARE(r.editor.grid.DotFillColor, LatticePalette[0]);
    // Clearing keeps the Address lines and records a zero count after them.
    QCOMPARE(readAll(ini()), Address + "TotalLM= 0\r\n");
    // No files matching dzd* remain in the folder after the clear.
    QVERIFY(QDir(dir_->path()).entryList({QStringLiteral("dzd*")}).isEmpty());
}

void TestLatticeEditor::failedSave_isReportedAndKeepsCount()
{
    SettingsFile settings(dir_->path());
    // The second argument is a picture folder that is never created, so saving into it fails.
    LatticeStore store(settings, QDir(dir_->path()).filePath(QStringLiteral("gone")));
    ScriptedPrompter prompter;
    // With no CaretBlink passed, the editor must still load and save without one.
    LatticeEditor editor(store, prompter, nullptr);
    editor.load();
    editor.mouseDown(Left, 4, 4);
    // The failed save returns false, reports one error that names the folder, leaves the count at
    // 0 and the ISN at 1, and writes nothing to the INI.
    QVERIFY(!editor.mouseUp());
    QCOMPARE(editor.total(), 0);
    QCOMPARE(editor.isn(), 1);
    QCOMPARE(prompter.asked().size(), 1);
    QCOMPARE(prompter.asked()[0].title, QStringLiteral("Ошибка"));
    QVERIFY(prompter.asked()[0].text.contains(QStringLiteral("gone")));
    QCOMPARE(readAll(ini()), Address);
    QCOMPARE(editor.grid.dot(0, 0), LatticePalette[0]);  // the drawing stays for another try
}

TAVOLIN_TEST_MAIN(TestLatticeEditor)
#include "tst_lattice_editor.moc"

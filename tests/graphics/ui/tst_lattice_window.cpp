// The lattice editor window and the ISN dialog driven through their widgets:
// the mouse and keys on the grid, a graphic that cannot be shown, the labels,
// menus and palette.
#include "document/caret_blink.h"
#include "document/document.h"
#include "graphics/lattice_store.h"
#include "graphics/ui/dot_grid.h"
#include "graphics/ui/edit_dot_dialog.h"
#include "graphics/ui/lattice_window.h"
#include "settings/settings_file.h"
#include "support/file_bytes.h"
#include "support/scripted_prompter.h"
#include "support/test_main.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>

using namespace tavolin;
using tavolin::test::ScriptedPrompter;
using tavolin::test::writeAll;

namespace {

// Everything a lattice window needs, on a settings file in the given folder. Members are built in
// declaration order, so the store receives settings that already exist and the blink receives the
// document.
struct Rig {
    explicit Rig(const QString &folder) : settings(folder), store(settings), blink(doc, [] { return true; }) {}
    // Each call makes a new shown window over the same store, so a later window sees what an
    // earlier one saved.
    std::unique_ptr<LatticeWindow> open()
    {
        auto w = std::make_unique<LatticeWindow>(store, prompter, &blink, nullptr);
        w->show();
        return w;
    }
    SettingsFile settings;
    LatticeStore store;
    ScriptedPrompter prompter;
    Document doc;
    CaretBlink blink;
};

// Grid cells are 8 pixels square and the point is a cell's centre: cell(2, 2) is (20, 20).
QPoint cell(int c, int r) { return {c * 8 + 4, r * 8 + 4}; }

} // namespace

class TestLatticeWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void opens_onNewGraphicAfterTheCount();
    void mouseOnGrid_paintsErasesAndSaves();
    void arrowKeys_onTheGrid();
    void arrowOntoUnshownGraphic_blackThenClickSavesOnlyThatDot_data();
    void arrowOntoUnshownGraphic_blackThenClickSavesOnlyThatDot();
    void swatchClick_marksAndSetsPen();
    void escape_keepsOpen_exitCloses();
    void editDialog_takesDigitsAndChecksTheNumber();
    void sendList_enabledOnlyWithAListWindow();

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestLatticeWindow::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestLatticeWindow::opens_onNewGraphicAfterTheCount()
{
    Rig r(dir_->path());
    {
        auto w = r.open();
        QCOMPARE(w->windowTitle(), QStringLiteral(" Графика"));
        // On an empty store the window opens on graphic 1, one past the count of 0.
        QCOMPARE(w->lblISN()->text(), QStringLiteral("1"));
        QCOMPARE(w->lblTotal()->text(), QStringLiteral("0"));
        // Clear, edit and the Fresh action are disabled while nothing is stored.
        for (const char *name : {"mnuLatticeClear", "mnuLatticeEdit", "Fresh"})
            QVERIFY(!w->action(QLatin1String(name))->isEnabled());
        QVERIFY(!w->action(QStringLiteral("mnuFileSaveAs"))->isVisible());
        // While a lattice window is open, the caret blink runs at HideInterval.
        QCOMPARE(r.blink.interval(), HideInterval);
        // Three graphics drawn with the mouse.
        for (int k = 0; k < 3; ++k) {
            // New moves to a fresh number, and one left click paints a dot and saves that graphic,
            // so the total grows by one per round.
            w->action(QStringLiteral("mnuLatticeNew"))->trigger();
            QTest::mouseClick(w->grid(), Qt::LeftButton, {}, cell(k, 0));
        }
        QCOMPARE(w->lblTotal()->text(), QStringLiteral("3"));
        // When the environment variable is set, a screenshot of the window is saved to the path it
        // holds.
        if (qEnvironmentVariableIsSet("TAVOLIN_SHOT"))
            w->grab().save(qEnvironmentVariable("TAVOLIN_SHOT"));
    }
    // The first window was destroyed at the end of the block; a new one over the same store opens
    // one past the three saved graphics.
    auto w = r.open();
    QCOMPARE(w->lblISN()->text(), QStringLiteral("4"));
    QCOMPARE(w->lblTotal()->text(), QStringLiteral("3"));
    for (const char *name : {"mnuLatticeClear", "mnuLatticeEdit", "Fresh"})
        QVERIFY(w->action(QLatin1String(name))->isEnabled());
}

void TestLatticeWindow::mouseOnGrid_paintsErasesAndSaves()
{
    Rig r(dir_->path());
    auto w = r.open();
    DotGrid *grid = w->grid();
    // 80 columns and 7 rows of 8-pixel cells plus one pixel: 80 × 8 + 1 = 641 and 7 × 8 + 1 = 57.
    QCOMPARE(grid->size(), QSize(641, 57));
    QTest::mousePress(grid, Qt::LeftButton, {}, cell(0, 0));
    QTest::mouseMove(grid, cell(1, 0));  // offscreen moves carry no buttons
    QTest::mouseRelease(grid, Qt::LeftButton, {}, cell(1, 0));
    // The press alone has painted and saved graphic 1.
    QCOMPARE(w->lblTotal()->text(), QStringLiteral("1"));
    QVERIFY(w->action(QStringLiteral("Fresh"))->isEnabled());
    // The pen starts on the first palette colour.
    QCOMPARE(w->editor().grid.dot(0, 0), LatticePalette[0]);
    // The right button erases a dot back to unlit.
    QTest::mouseClick(grid, Qt::RightButton, {}, cell(0, 0));
    QCOMPARE(w->editor().grid.dot(0, 0), UnlitDot);
    // After the middle click on the last cell, the store still holds one graphic, equal to the
    // grid's current, erased picture.
    QTest::mouseClick(grid, Qt::MiddleButton, {}, cell(79, 6));
    QCOMPARE(r.store.count(), 1);
    QCOMPARE(r.store.picture(1), w->editor().grid.picture());
    // What the widget shows is the model's grid.
    QCOMPARE(grid->grab().toImage().convertToFormat(QImage::Format_RGB32), w->editor().grid.gridImage());
}

void TestLatticeWindow::arrowKeys_onTheGrid()
{
    Rig r(dir_->path());
    auto w = r.open();
    // Graphic 1 lights cell (0, 0) and graphic 2 lights cell (1, 0).
    for (int k = 0; k < 2; ++k) {
        w->action(QStringLiteral("mnuLatticeNew"))->trigger();
        QTest::mouseClick(w->grid(), Qt::LeftButton, {}, cell(k, 0));
    }
    // A third New shows ISN 3 without saving anything.
    w->action(QStringLiteral("mnuLatticeNew"))->trigger();
    QCOMPARE(w->lblISN()->text(), QStringLiteral("3"));
    // Up steps back one number and loads that graphic into the grid.
    QTest::keyClick(w->grid(), Qt::Key_Up);
    QCOMPARE(w->lblISN()->text(), QStringLiteral("2"));
    QCOMPARE(w->editor().grid.dot(1, 0), LatticePalette[0]);
    // Two Left presses starting from 2 end on graphic 1, with its dot shown.
    QTest::keyClick(w->grid(), Qt::Key_Left);
    QTest::keyClick(w->grid(), Qt::Key_Left);
    QCOMPARE(w->lblISN()->text(), QStringLiteral("1"));
    QCOMPARE(w->editor().grid.dot(0, 0), LatticePalette[0]);
    // Down steps forward one number.
    QTest::keyClick(w->grid(), Qt::Key_Down);
    QCOMPARE(w->lblISN()->text(), QStringLiteral("2"));
}

void TestLatticeWindow::arrowOntoUnshownGraphic_blackThenClickSavesOnlyThatDot_data()
{
    QTest::addColumn<bool>("removed");  // else overwritten with junk
    QTest::addColumn<QString>("reason");
    // Each reason text takes the picture file's path in %1.
    QTest::newRow("picture file removed") << true << QStringLiteral("Файл рисунка «%1» не найден.");
    QTest::newRow("picture file unreadable")
        << false << QStringLiteral("Файл «%1» не является рисунком графического объекта 320 x 28.");
}

void TestLatticeWindow::arrowOntoUnshownGraphic_blackThenClickSavesOnlyThatDot()
{
    QFETCH(bool, removed);
    QFETCH(QString, reason);
    Rig r(dir_->path());
    auto w = r.open();
    // Graphic k lights dot (k - 1, 0); the grid ends on graphic 2.
    for (int k = 0; k < 3; ++k) {
        w->action(QStringLiteral("mnuLatticeNew"))->trigger();
        QTest::mouseClick(w->grid(), Qt::LeftButton, {}, cell(k, 0));
    }
    // Up goes to graphic 2, whose dot (1, 0) the grid now shows.
    QTest::keyClick(w->grid(), Qt::Key_Up);
    QCOMPARE(w->editor().grid.dot(1, 0), LatticePalette[0]);
    const QString picture3 = r.store.filePath(3);
    // Graphic 3 is made unloadable, either by deleting its picture file or by overwriting it with
    // bytes that are no picture.
    if (removed)
        QVERIFY(QFile::remove(picture3));
    else
        writeAll(picture3, "junk");
    // Kept to prove later that saving graphic 3 leaves graphic 2 untouched.
    const QImage graphic2 = r.store.picture(2);

    // Moving on shows one critical error naming graphic 3, with the reason and the file path,
    // answered OK.
    r.prompter.expect(QStringLiteral("Не удалось показать графический объект 3:\n") + reason.arg(picture3),
                      QStringLiteral("Ошибка"), Prompter::Buttons::Ok, Prompter::Answer::Ok, Prompter::Icon::Critical);
    QTest::keyClick(w->grid(), Qt::Key_Down);
    QCOMPARE(r.prompter.problems(), QString());
    // The number still moves to 3 although its picture could not be loaded.
    QCOMPARE(w->lblISN()->text(), QStringLiteral("3"));
    // Nothing of graphic 2 stands under number 3: grid and preview are black.
    QCOMPARE(w->grid()->grab().toImage().convertToFormat(QImage::Format_RGB32), LatticeModel().gridImage());
    // The preview widget is found by its object name.
    QWidget *preview = w->findChild<QWidget *>(QStringLiteral("picPrive"));
    QVERIFY(preview);
    // The preview shows a whole 320 × 28 graphic row, all black.
    QImage black(320, 28, QImage::Format_RGB32);
    black.fill(Qt::black);
    QCOMPARE(preview->grab().toImage().convertToFormat(QImage::Format_RGB32), black);

    // One click saves that dot alone as graphic 3; graphic 2 is as it was.
    QTest::mouseClick(w->grid(), Qt::LeftButton, {}, cell(40, 3));
    // The expected picture is a blank model with only cell (40, 3) in the default pen.
    LatticeModel expected;
    expected.setDot(40, 3, LatticePalette[0]);
    // The count stays 3: the click overwrote graphic 3 rather than adding a fourth.
    QCOMPARE(r.store.count(), 3);
    QCOMPARE(r.store.picture(3), expected.picture());
    QCOMPARE(r.store.picture(2), graphic2);
    QCOMPARE(r.prompter.problems(), QString());
}

void TestLatticeWindow::swatchClick_marksAndSetsPen()
{
    Rig r(dir_->path());
    auto w = r.open();
    // Clicking swatch 3 selects it as the pen.
    QTest::mouseClick(w->swatch(3), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(w->editor().selectedSwatch(), 3);
    const QImage marked = w->swatch(3)->grab().toImage();
    QCOMPARE(QColor(marked.pixel(10, 10)), QColor(Qt::black));  // the cross
    // Away from the cross, the selected swatch keeps showing its own colour.
    QCOMPARE(QColor(marked.pixel(15, 3)), QColor(187, 106, 0));
    const QImage plain = w->swatch(0)->grab().toImage();
    // An unselected swatch has no cross, so its centre shows its colour.
    QCOMPARE(QColor(plain.pixel(10, 10)), QColor(255, 0, 0));
    QTest::mouseClick(w->grid(), Qt::LeftButton, {}, cell(2, 2));
    // The grid is now painted in swatch 3's colour.
    QCOMPARE(w->editor().grid.dot(2, 2), qRgb(187, 106, 0));
}

void TestLatticeWindow::escape_keepsOpen_exitCloses()
{
    Rig r(dir_->path());
    auto w = r.open();
    // Escape on the window does not close it, and the caret stays at HideInterval.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QVERIFY(w->isVisible());
    QCOMPARE(r.blink.interval(), HideInterval);
    // The exit menu closes the window and gives the caret its normal BlinkInterval back.
    w->action(QStringLiteral("mnuFileExit"))->trigger();
    QVERIFY(!w->isVisible());
    QCOMPARE(r.blink.interval(), BlinkInterval);
    // Closing by the title bar resumes the caret as well.
    auto again = r.open();
    // Opening again hides the caret again.
    QCOMPARE(r.blink.interval(), HideInterval);
    again->close();
    QCOMPARE(r.blink.interval(), BlinkInterval);
}

void TestLatticeWindow::editDialog_takesDigitsAndChecksTheNumber()
{
    Rig r(dir_->path());
    auto w = r.open();
    for (int k = 0; k < 3; ++k) {
        w->action(QStringLiteral("mnuLatticeNew"))->trigger();
        QTest::mouseClick(w->grid(), Qt::LeftButton, {}, cell(k, 0));
    }
    // The dialog works on the same editor, and its label gives the valid range from 1 to the
    // stored count, here 3.
    EditDotDialog dialog(w->editor(), w.get());
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Введите ISN"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("Label1"))->text(),
             QStringLiteral("Please input the ISN(1---3 )that you want to edit:"));
    QLineEdit *box = dialog.txtISN();
    // Only digits are accepted, so of "x4-" just the 4 stays.
    QTest::keyClicks(box, QStringLiteral("x4-"));
    QCOMPARE(box->text(), QStringLiteral("4"));
    QTest::keyClick(box, Qt::Key_Return);  // 4 of 3: kept for retyping
    QVERIFY(dialog.isVisible());
    // The refused number is selected, so the next typing replaces it.
    QCOMPARE(box->selectedText(), QStringLiteral("4"));
    QTest::keyClicks(box, QStringLiteral("00002"));  // at most four characters
    // The first 0 replaced the selected 4, and the fifth character did not fit.
    QCOMPARE(box->text(), QStringLiteral("0000"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    // Two backspaces leave "00", and "02" makes "0002", read as 2, which is within range.
    QTest::keyClicks(box, QStringLiteral("02"));
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Accepting moves the window to graphic 2 and loads its dot.
    QCOMPARE(w->lblISN()->text(), QStringLiteral("2"));
    QCOMPARE(w->editor().grid.dot(1, 0), LatticePalette[0]);
}

void TestLatticeWindow::sendList_enabledOnlyWithAListWindow()
{
    Rig r(dir_->path());
    auto w = r.open();
    QAction *send = w->action(QStringLiteral("mnuFileSendList"));
    // Without a way to show the graphic list, the send-list action is disabled.
    QVERIFY(!send->isEnabled());
    QWidget *owner = nullptr;
    // Setting the callback enables the action; triggering it calls the callback with the lattice
    // window as owner.
    w->setShowGraphicList([&owner](QWidget *o) { owner = o; });
    QVERIFY(send->isEnabled());
    send->trigger();
    QCOMPARE(owner, static_cast<QWidget *>(w.get()));
}

TAVOLIN_TEST_MAIN(TestLatticeWindow)
#include "tst_lattice_window.moc"

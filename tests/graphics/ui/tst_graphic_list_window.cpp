// The graphic list window as the user meets it: rows and clicks, saving a
// list and finding it again, the close question from the button and from the
// title bar, and the progress mark and send button during an upload.
#include "graphics/ui/graphic_list_window.h"
#include "link/send_request.h"
#include "support/file_bytes.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompter.h"
#include "support/test_main.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <memory>

using namespace tavolin;
using namespace tavolin::test;

namespace {

// Graphic n fills its row with one colour of its own.
QRgb colourOf(int n) { return qRgb(10 * n, 255 - 10 * n, 0); }

// Fake store of n graphics. The picture for number isn is one row-sized image filled with
// colourOf(isn), so a pixel grabbed from the screen tells which graphic a row shows.
class ColourStore : public StoredGraphics {
public:
    // n is fixed at construction, and makeWindow builds a new store for each window it opens.
    explicit ColourStore(int n) : n(n) {}
    int count() const override { return n; }
    QImage picture(int isn) const override
    {
        QImage img(GraphicRowWidth, GraphicRowHeight, QImage::Format_RGB32);
        img.fill(colourOf(isn));
        return img;
    }
    int n;
};

// Stands in for the send window: runs `upload` with the request it was
// opened for.
class FakeOpener : public SendWindowOpener {
public:
    // The window reaches the request values through this reference. The upload script later reads
    // the graphics and the progress callback the window put there.
    SendRequests &requests() override { return values; }
    // Records which request was opened and for which owner, then runs the scripted upload. With no
    // script set, the send counts as failed.
    bool openSendWindow(SendRequest request, QWidget *owner, StoreFailureReporter *) override
    {
        opened << request;
        owners << owner;
        return upload ? upload() : false;
    }
    SendRequests values;
    QList<SendRequest> opened;
    QList<QWidget *> owners;
    std::function<bool()> upload;
};

using B = Prompter::Buttons;
using A = Prompter::Answer;

} // namespace

class TestGraphicListWindow : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before and cleanup after every test function and every data row, so each
    // row gets a new folder, prompter, chooser and opener.
    void init();
    void cleanup();

    void layout_textsAndStartState();
    void rows_clickSelectsDoubleClickAdds();
    void rows_scrolledListClicksTheShownRow();
    void rows_selectedChosenRowShownInverted();
    void save_typedNameGetsLstAndOpensAgain_data();
    void save_typedNameGetsLstAndOpensAgain();
    void close_askedFromButtonAndTitleBar_data();
    void close_askedFromButtonAndTitleBar();
    void upload_markFollowsRowsAndButtonComesBack_data();
    void upload_markFollowsRowsAndButtonComesBack();

private:
    GraphicListWindow &makeWindow(int stored);
    // Visible rows count from 1 and are 28 pixels high. The point lies 10 pixels above the row's
    // lower edge: row 2 gives y = 2*28 - 10 = 46, inside pixels 28 to 55. x = 100 falls inside the
    // 320-pixel-wide list.
    QPoint rowPoint(int visibleRow) const { return QPoint(100, visibleRow * GraphicRowHeight - 10); }

    std::unique_ptr<QTemporaryDir> tmp;  // fresh for every test function and row
    std::unique_ptr<ColourStore> store;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<ScriptedFileChooser> chooser;
    // A value member, so init resets it by assigning a fresh FakeOpener.
    FakeOpener opener;
    // Passed to every window and never set here, so each window starts from an empty string.
    QString remembered;
    // Declared last, so that if cleanup did not reset it, it would still be destroyed before the
    // store, prompter and chooser it refers to.
    std::unique_ptr<GraphicListWindow> window;
};

void TestGraphicListWindow::init()
{
    tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp->isValid());
    prompter = std::make_unique<ScriptedPrompter>();
    chooser = std::make_unique<ScriptedFileChooser>();
    // Clears the recorded openings, the request values and any upload script left by the previous
    // row.
    opener = FakeOpener();
}

void TestGraphicListWindow::cleanup()
{
    // The window goes first, so whatever it does while being destroyed still reaches the prompter
    // and chooser before their recorded problems are checked.
    window.reset();
    // Any problem the scripted prompter or chooser recorded during the row fails it here.
    QCOMPARE(prompter->problems(), QString());
    QCOMPARE(chooser->problems(), QString());
}

GraphicListWindow &TestGraphicListWindow::makeWindow(int stored)
{
    // Each call makes a new store with the given number of graphics, then a parentless window over
    // it that is shown, so visibility checks and grabs see it as the user would.
    store = std::make_unique<ColourStore>(stored);
    window = std::make_unique<GraphicListWindow>(*store, *prompter, *chooser, remembered, &opener, nullptr);
    window->show();
    return *window;
}

void TestGraphicListWindow::layout_textsAndStartState()
{
    GraphicListWindow &w = makeWindow(3);
    QCOMPARE(w.windowTitle(), QStringLiteral("Список графических объектов"));
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Доступные графические объекты"));
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral("Графические обьектык отлравке"));
    // The expected left-to-right order of the bottom buttons, paired by index with the captions
    // below.
    const QStringList order{QStringLiteral("cmdDelete"), QStringLiteral("cmdSave"), QStringLiteral("cmdBrowse"),
                            QStringLiteral("cmdClear"),  QStringLiteral("cmdSend"), QStringLiteral("cmdClose")};
    const QStringList captions{QStringLiteral("Удалить"), QStringLiteral("Сохранить"), QStringLiteral("Просмотр"),
                               QStringLiteral("Очистить"), QStringLiteral("Переслать"), QStringLiteral("Закрыть")};
    int lastX = -1;
    for (int i = 0; i < order.size(); ++i) {
        QPushButton *b = w.button(order.at(i));
        QVERIFY(b);
        QCOMPARE(b->text(), captions.at(i));
        QVERIFY(b->x() > lastX);  // one row, left to right
        // Every button also lies below the box that holds the chosen list.
        QVERIFY(b->y() > w.chosenRows()->parentWidget()->geometry().bottom());
        lastX = b->x();
    }
    // With nothing picked and nothing chosen, add, delete and save start disabled, while browse
    // and send can be used.
    QCOMPARE(w.button(QStringLiteral("Command1"))->text(), QStringLiteral(">>>"));
    QVERIFY(!w.button(QStringLiteral("Command1"))->isEnabled());
    QVERIFY(!w.button(QStringLiteral("cmdDelete"))->isEnabled());
    QVERIFY(!w.button(QStringLiteral("cmdSave"))->isEnabled());
    QVERIFY(w.button(QStringLiteral("cmdBrowse"))->isEnabled());
    QVERIFY(w.button(QStringLiteral("cmdSend"))->isEnabled());
    QVERIFY(w.progressMark()->isHidden());
    // Three graphics fit in the eight shown rows, so there is nothing to scroll.
    QCOMPARE(w.scrollBar()->maximum(), 0);
    // Each list shows eight rows of 28 pixels.
    QCOMPARE(w.storedRows()->size(), QSize(320, 224));
    QCOMPARE(w.chosenRows()->size(), QSize(320, 224));
}

void TestGraphicListWindow::rows_clickSelectsDoubleClickAdds()
{
    GraphicListWindow &w = makeWindow(3);
    // Visible row 2 of an unscrolled list is graphic 2, so SourceIndex counts from 1.
    QTest::mouseClick(w.storedRows(), Qt::LeftButton, {}, rowPoint(2));
    QCOMPARE(w.model().SourceIndex, 2);
    QVERIFY(w.button(QStringLiteral("Command1"))->isEnabled());
    QTest::mouseClick(w.button(QStringLiteral("Command1")), Qt::LeftButton);
    // Each chosen entry is written as its number followed by a semicolon.
    QCOMPARE(w.model().ListText(), QStringLiteral("2;"));
    // Save becomes usable once the list holds an entry.
    QVERIFY(w.button(QStringLiteral("cmdSave"))->isEnabled());
    // A double-click selects with its first press and adds the row.
    QTest::mouseDClick(w.storedRows(), Qt::LeftButton, {}, rowPoint(3));
    QCOMPARE(w.model().ListText(), QStringLiteral("2;3;"));
    QCOMPARE(w.model().SourceIndex, 3);
    // Below the last row nothing is picked.
    QTest::mouseClick(w.storedRows(), Qt::LeftButton, {}, rowPoint(6));
    QCOMPARE(w.model().SourceIndex, 3);
    // Chosen row 2 is the entry for graphic 3, so deleting it leaves only the first entry.
    QTest::mouseClick(w.chosenRows(), Qt::LeftButton, {}, rowPoint(2));
    QCOMPARE(w.model().ChosenIndex, 2);
    QTest::mouseClick(w.button(QStringLiteral("cmdDelete")), Qt::LeftButton);
    QCOMPARE(w.model().ListText(), QStringLiteral("2;"));
}

void TestGraphicListWindow::rows_scrolledListClicksTheShownRow()
{
    GraphicListWindow &w = makeWindow(12);
    // Twelve graphics with eight shown leave 12 - 8 = 4 scroll steps.
    QCOMPARE(w.scrollBar()->maximum(), 4);
    w.scrollBar()->setValue(3);
    // The model's scroll value follows the scroll bar.
    QCOMPARE(w.model().scrollValue(), 3);
    // Row 4 stands at the top, rows 4 to 11 are shown.
    const QImage shown = w.storedRows()->grab().toImage();
    // The top pixel row samples the first shown row; 7 × 28 + 5 pixels down lies in the eighth.
    QCOMPARE(shown.pixel(5, 5), colourOf(4));
    QCOMPARE(shown.pixel(5, 7 * 28 + 5), colourOf(11));
    // The first shown row maps to graphic 4, not 1: clicks are offset by the scroll value 3.
    QTest::mouseClick(w.storedRows(), Qt::LeftButton, {}, rowPoint(1));
    QCOMPARE(w.model().SourceIndex, 4);
}

void TestGraphicListWindow::rows_selectedChosenRowShownInverted()
{
    GraphicListWindow &w = makeWindow(5);
    // Two entries, for graphics 1 and 5; SelectChosen(2) selects the second of them.
    w.model().AddEntry(1);
    w.model().AddEntry(5);
    w.model().SelectChosen(2);
    const QImage shown = w.chosenRows()->grab().toImage();
    QCOMPARE(shown.pixel(5, 5), colourOf(1));
    // The selected row is drawn with every channel inverted. Red and green become 255 minus their
    // value, and blue, 0 in every stored colour, becomes 255.
    QCOMPARE(shown.pixel(5, 28 + 5), qRgb(255 - qRed(colourOf(5)), 255 - qGreen(colourOf(5)), 255));
    // Row 3 has no entry and stays black.
    QCOMPARE(shown.pixel(5, 2 * 28 + 5), qRgb(0, 0, 0));
    // The stored picture itself is never left inverted.
    QCOMPARE(w.model().chosenPicture(2).pixel(0, 0), colourOf(5));
}

void TestGraphicListWindow::save_typedNameGetsLstAndOpensAgain_data()
{
    QTest::addColumn<QString>("typed");     // what the save dialog returns
    QTest::addColumn<QString>("written");   // the list file the save makes
    QTest::addColumn<QString>("existing");  // a file already there, or ""
    QTest::addColumn<bool>("asked");        // whether replacing it is asked
    QTest::newRow("no suffix") << "list8" << "list8.Lst" << "" << false;
    QTest::newRow("no suffix, NAME.Lst replaced") << "list8" << "list8.Lst" << "list8.Lst" << true;
    // A file named exactly as typed is not the save target, so nothing is asked and it is left
    // alone.
    QTest::newRow("no suffix, the file named as typed stays") << "list8" << "list8.Lst" << "list8" << false;
    QTest::newRow("suffix typed") << "list8.Lst" << "list8.Lst" << "" << false;
    // The dot in the folder name is not taken as a suffix, so .Lst is still added.
    QTest::newRow("dotted folder") << "v1.2/list8" << "v1.2/list8.Lst" << "" << false;
}

void TestGraphicListWindow::save_typedNameGetsLstAndOpensAgain()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QString, existing);
    QFETCH(bool, asked);
    // The file the save should write, as a full path inside the temporary folder.
    const QString file = tmp->filePath(written);
    const QString folder = QFileInfo(file).path();
    // Only the dotted-folder row needs a folder made; for the others this is the temporary folder
    // itself.
    QVERIFY(QDir().mkpath(folder));
    // A list file in the format the save writes: the list text in double quotes, then CR LF.
    const QByteArray old("\"5;\"\r\n");
    if (!existing.isEmpty())
        writeAll(tmp->filePath(existing), old);

    GraphicListWindow &w = makeWindow(5);
    w.model().AddEntry(3);
    w.model().AddEntry(1);
    // The save dialog is scripted to return the name exactly as typed.
    chooser->answerSave(tmp->filePath(typed));
    // The replace question names only the file, not its folder, and is answered Yes.
    if (asked)
        prompter->expect(QStringLiteral("%1 уже существует.\nЗаменить его?").arg(QFileInfo(file).fileName()),
                         QStringLiteral("Сохранить"), B::YesNo, A::Yes, Prompter::Icon::Warning);
    QTest::mouseClick(w.button(QStringLiteral("cmdSave")), Qt::LeftButton);
    // The entries keep the order they were added in, 3 then 1.
    QCOMPARE(readAll(file), QByteArray("\"3;1;\"\r\n"));
    // A file that is not the target must keep its old bytes. When the typed name lacked the
    // suffix, no file may appear under that bare name.
    if (!existing.isEmpty() && existing != written)
        QCOMPARE(readAll(tmp->filePath(existing)), old);
    else if (typed != written)
        QVERIFY(!QFileInfo::exists(tmp->filePath(typed)));

    // The list's own open dialog shows it, and it opens.
    QTest::mouseClick(w.button(QStringLiteral("cmdClear")), Qt::LeftButton);
    // The open dialog is scripted to pick the saved file by its folder and file name. Clearing
    // first means the browse must really load the list from disk.
    chooser->pickShown(folder, QFileInfo(file).fileName());
    QTest::mouseClick(w.button(QStringLiteral("cmdBrowse")), Qt::LeftButton);
    QCOMPARE(w.model().ListText(), QStringLiteral("3;1;"));
    // A list that was just opened counts as saved.
    QVERIFY(!w.model().unsaved());
}

void TestGraphicListWindow::close_askedFromButtonAndTitleBar_data()
{
    QTest::addColumn<bool>("titleBar");
    QTest::addColumn<bool>("changed");
    // An answer of -1 means no question is expected at all.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveAs");  // "" cancels the save dialog
    QTest::addColumn<bool>("closes");
    // Every case runs once for the close button and once for the title bar, ten rows in all.
    for (const bool titleBar : {false, true}) {
        const char *how = titleBar ? "title bar" : "button";
        QTest::addRow("%s, unchanged", how) << titleBar << false << -1 << QString() << true;
        // Cancel keeps the window open.
        QTest::addRow("%s, Cancel", how) << titleBar << true << int(A::Cancel) << QString() << false;
        QTest::addRow("%s, No", how) << titleBar << true << int(A::No) << QString() << true;
        QTest::addRow("%s, Yes and saved", how) << titleBar << true << int(A::Yes) << "list.Lst" << true;
        // Yes followed by a cancelled save dialog keeps the window open as well.
        QTest::addRow("%s, Yes, save cancelled", how) << titleBar << true << int(A::Yes) << QString() << false;
    }
}

void TestGraphicListWindow::close_askedFromButtonAndTitleBar()
{
    QFETCH(bool, titleBar);
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, closes);
    GraphicListWindow &w = makeWindow(3);
    // Adding an entry makes the list unsaved, which is what raises the question.
    if (changed)
        w.model().AddEntry(2);
    // An unchanged list closes without a question, so none is scripted.
    if (answer >= 0)
        prompter->expect(QStringLiteral("Список был изменен, сохранить?"), QStringLiteral("Подсказка"), B::YesNoCancel,
                         A(answer));
    // Only Yes leads to the save dialog; an empty answer cancels it.
    if (answer == int(A::Yes))
        chooser->answerSave(saveAs.isEmpty() ? QString() : tmp->filePath(saveAs));
    // close() delivers the same close event the title bar would.
    if (titleBar)
        w.close();
    else
        QTest::mouseClick(w.button(QStringLiteral("cmdClose")), Qt::LeftButton);
    QCOMPARE(w.isVisible(), !closes);
    // Yes-and-saved must leave the list file on disk.
    if (!saveAs.isEmpty())
        QVERIFY(QFile::exists(tmp->filePath(saveAs)));
}

void TestGraphicListWindow::upload_markFollowsRowsAndButtonComesBack_data()
{
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("sent") << true;
    QTest::newRow("failed on the second graphic") << false;
}

void TestGraphicListWindow::upload_markFollowsRowsAndButtonComesBack()
{
    QFETCH(bool, succeeds);
    GraphicListWindow &w = makeWindow(5);
    for (int isn : {3, 1, 4})
        w.model().AddEntry(isn);
    QPushButton *send = w.button(QStringLiteral("cmdSend"));
    // The box around the chosen list, from which the progress mark's expected positions are
    // measured.
    const QRect rows = w.chosenRows()->parentWidget()->geometry();

    QList<QPoint> marks;
    QList<QRgb> handed;
    // Starts true and is ANDed at each step, so a single step with send enabled fails the check.
    bool sendWasDisabled = true;
    // Runs inside openSendWindow, while the window is still handling the send click, in place of
    // the send window.
    opener.upload = [&]() -> bool {
        // The request carries the rows' pictures and a way to report progress.
        for (const QImage &img : std::as_const(opener.values.graphics))
            handed << img.pixel(0, 0);
        // The failing case reports progress for two of the three graphics and then returns false.
        const int last = succeeds ? 3 : 2;
        for (int j = 1; j <= last; ++j) {
            // Reports the j-th graphic as sent; the window should move the mark to chosen row j.
            opener.values.graphicProgress(j);
            sendWasDisabled = sendWasDisabled && !send->isEnabled();
            // A hidden mark ends the upload early, which the comparison of marks then fails.
            if (!w.progressMark()->isVisible())
                return false;
            marks << w.progressMark()->pos();
            // The window ignores its list commands meanwhile.
            QTest::mouseClick(w.button(QStringLiteral("cmdClear")), Qt::LeftButton);
            // Closing mid-upload is checked at the end: the window must still be visible.
            w.close();
        }
        return succeeds;
    };
    // The send click is expected to ask this Yes/No question and gets Yes.
    prompter->expect(GraphicListReplaceText, QStringLiteral("DI duv AD-evizara "), B::YesNo, A::Yes);
    QTest::mouseClick(send, Qt::LeftButton);

    // Exactly one opening, for the graphic list request, owned by this window.
    QCOMPARE(opener.opened, QList<SendRequest>{SendRequest::GraphicList});
    QCOMPARE(opener.owners, QList<QWidget *>{&w});
    QVERIFY(sendWasDisabled);
    // The pictures handed over follow the list order 3, 1, 4, not the stored order.
    QCOMPARE(handed, (QList<QRgb>{colourOf(3), colourOf(1), colourOf(4)}));
    QList<QPoint> expected;
    for (int j = 1; j <= (succeeds ? 3 : 2); ++j)
        expected << QPoint(rows.x() + rows.width() + 2, rows.y() + (j - 1) * 28);
    QCOMPARE(marks, expected);
    // Sent or not, the window is usable again and the list is as it was.
    QVERIFY(w.isVisible());
    QVERIFY(send->isEnabled());
    QVERIFY(w.progressMark()->isHidden());
    QCOMPARE(w.model().ListText(), QStringLiteral("3;1;4;"));
    // The progress callback is gone after the upload, so nothing can report to the window later.
    QVERIFY(!opener.values.graphicProgress);
}

TAVOLIN_TEST_MAIN(TestGraphicListWindow)
#include "tst_graphic_list_window.moc"

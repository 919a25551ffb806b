// Every Yes/No question of the program, asked in the real message box: Escape
// and the box's close box leave it open, with the document, its files and the
// settings as they were; only Yes or No answers it. A question with Cancel
// still takes Escape as Cancel.
#include "app/canvas_view.h"
#include "app/feature_wiring.h"
#include "app/main_window.h"
#include "graphics/graphic_list_model.h"
#include "graphics/lattice_store.h"
#include "graphics/ui/graphic_list_window.h"
#include "graphics/ui/lattice_window.h"
#include "platform/ui/qt_prompter.h"
#include "settings/settings_file.h"
#include "support/scripted_file_chooser.h"
#include "support/stored_graphics.h"
#include "support/test_main.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

using namespace tavolin;
using namespace tavolin::test;

namespace {

// Answers the message boxes as they come. The first one is tried with Escape
// and the close box before its No (or, once closed, nothing more); any later
// box is answered No or Cancel so that no run can hang.
class BoxDriver : public QObject {
public:
    // Called only for the first box, and only when it survived both Escape and the close box. It
    // records the state of the program while the question is still unanswered.
    std::function<QStringList()> state;
    // The text of each distinct box, in order, so its size counts how many questions came.
    QStringList texts;
    bool openAfterEscape = false;
    bool openAfterCloseBox = false;
    // Stays empty unless the first box was still open after both tries.
    QStringList stateWhileOpen;

    BoxDriver()
    {
        // Polls every 5 ms from the constructor on. The driver must therefore exist before ask()
        // runs, so that it can act while ask() waits on the box.
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, &BoxDriver::poll);
        timer_.start();
    }

private:
    void poll()
    {
        // Only a QMessageBox that is the active modal widget counts. last_ stops a box already
        // handled from being handled again on a later tick, for example during the processEvents
        // calls below.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box == last_)
            return;
        last_ = box;
        texts << box->text();
        // Becomes null if the box is deleted when Escape or the close box answers it, so isVisible
        // is never called on a destroyed box.
        QPointer<QMessageBox> alive(box);
        if (texts.size() == 1) {
            QWidget *focus = box->focusWidget();
            // Escape goes to the widget with the focus, as from the keyboard, or to the box itself
            // if nothing has the focus.
            QTest::keyClick(focus ? focus : box, Qt::Key_Escape);
            QCoreApplication::processEvents();
            openAfterEscape = alive && box->isVisible();
            if (!openAfterEscape)
                return;
            // If this answered the box, the driver returns at once and sends no No.
            box->windowHandle()->close();  // as the window manager's close box does
            QCoreApplication::processEvents();
            openAfterCloseBox = alive && box->isVisible();
            if (!openAfterCloseBox)
                return;
            // Taken at the moment both tries have failed to answer the box; the test compares it
            // with the state before asking.
            stateWhileOpen = state();
        }
        // No is preferred, then Cancel, then Ok. This answers any later box too, so no run waits
        // forever.
        QAbstractButton *answer = box->button(QMessageBox::No);
        if (!answer)
            answer = box->button(QMessageBox::Cancel);
        if (!answer)
            answer = box->button(QMessageBox::Ok);
        answer->click();
    }

    QTimer timer_;
    QPointer<QMessageBox> last_;
};

// The names and contents of every file under a folder.
QStringList filesUnder(const QString &folder)
{
    // Each entry is "relative/path md5hex" for every file, hidden ones and those in subfolders
    // included. A file that cannot be opened is hashed as the bytes "unreadable". Sorting makes
    // the list independent of the order the files are found in.
    QStringList list;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable");
        list << QDir(folder).relativeFilePath(path) + QLatin1Char(' ')
                    + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
    }
    list.sort();
    return list;
}

// The program's main window with every feature, real message boxes and
// scripted file dialogs, and the windows of the user graphics.
struct Rig {
    // Folder for the message and list files the questions might overwrite. state() hashes it.
    QTemporaryDir docs;
    // Real message boxes, so Escape and the close box are tried on the actual dialog.
    QtPrompter prompter{nullptr};
    ScriptedFileChooser chooser;
    MainWindow window{prompter, chooser, [] { return false; }};
    // Declared after window, so the controller exists when this reference is bound.
    MainController &ctl = window.controller();
    // Set by quitRequested. state() includes it, so a question that let the program quit early
    // shows up as a change.
    bool quit = false;
    // The windows of the user graphics, when the question is theirs.
    std::unique_ptr<SettingsFile> settings;
    std::unique_ptr<LatticeStore> store;
    std::unique_ptr<LatticeStoreGraphics> graphics;
    std::unique_ptr<LatticeWindow> lattice;
    std::unique_ptr<GraphicListWindow> list;
    QString listName;

    Rig()
    {
        // The window is started, wired with every feature, and shown before any question is asked.
        window.start();
        connectFeatures(window);
        QObject::connect(&ctl, &MainController::quitRequested, [this] { quit = true; });
        window.show();
    }

    void type(const QString &text) { QTest::keyClicks(window.canvas(), text); }
    // Ctrl+Enter on the canvas adds a new message file.
    void newMessageFile() { QTest::keyClick(window.canvas(), Qt::Key_Return, Qt::ControlModifier); }
    void trigger(const char *item) { window.menuItem(QLatin1String(item))->trigger(); }
    QString doc(const char *name) const { return docs.filePath(QLatin1String(name)); }

    void openLattice()
    {
        // openLattice and openList each build a new SettingsFile and store, which read the default
        // settings folder that init empties.
        settings = std::make_unique<SettingsFile>();
        store = std::make_unique<LatticeStore>(*settings);
        lattice = std::make_unique<LatticeWindow>(*store, prompter, &ctl.blink(), nullptr);
        lattice->show();
    }
    void openList()
    {
        settings = std::make_unique<SettingsFile>();
        store = std::make_unique<LatticeStore>(*settings);
        graphics = std::make_unique<LatticeStoreGraphics>(*store);
        list = std::make_unique<GraphicListWindow>(*graphics, prompter, chooser, listName, nullptr, nullptr);
        list->show();
    }

    // What a question must not change before it is answered.
    QStringList state() const
    {
        // Each entry is one line. For example, a document that "abc" was typed into gives its last
        // index, the hex of its text, its file count and its saved flag, followed by the hashes of
        // every file under both folders.
        const Document &d = ctl.doc;
        QStringList s{QStringLiteral("document %1 %2 files %3 saved %4")
                          .arg(d.LastIndex)
                          .arg(QString::fromLatin1(d.MsgText.toHex()))
                          .arg(d.FileCount)
                          .arg(d.Saved),
                      QStringLiteral("main window open %1, quit %2").arg(window.isVisible()).arg(quit)};
        if (lattice)
            s << QStringLiteral("lattice %1 of %2, open %3")
                     .arg(lattice->editor().isn())
                     .arg(lattice->editor().total())
                     .arg(lattice->isVisible());
        if (list)
            s << QStringLiteral("list %1, open %2").arg(list->model().ListText()).arg(list->isVisible());
        // The default settings folder is included, so settings written by a question also count as
        // a change.
        return s + filesUnder(docs.path()) + filesUnder(defaultSettingsFolder());
    }
};

} // namespace

class TestYesNoQuestions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init();
    void escapeAndCloseBox_data();
    void escapeAndCloseBox();
};

void TestYesNoQuestions::init()
{
    // Each question starts on an empty data folder.
    QDir folder(defaultSettingsFolder());
    // Removes only the files directly in the folder, hidden ones included; a failed removal stops
    // the row.
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden))
        QVERIFY(folder.remove(name));
}

void TestYesNoQuestions::escapeAndCloseBox_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("text");       // what the box asks, in part
    // For these rows Escape must answer the box as Cancel instead of leaving it open.
    QTest::addColumn<bool>("hasCancel");     // Yes/No/Cancel: Escape is Cancel
    const struct {
        const char *question;
        QString text;
        bool hasCancel;
    } rows[] = {
        {"exit", QStringLiteral("Текущий файл был изменен, сохранить?"), false},
        {"exit by the window's close box", QStringLiteral("Текущий файл был изменен, сохранить?"), false},
        {"new", QStringLiteral("Текущий файл был изменен, сохранить?"), false},
        {"open", QStringLiteral("Текущий файл был изменен, сохранить?"), false},
        {"clear", QStringLiteral("Очистить все содержимое?"), false},
        {"save as over a file", QStringLiteral("old.MSG уже существует."), false},
        {"delete a message file", QStringLiteral("Подтвердите удаление Сообщения"), false},
        {"combine message files", QStringLiteral("Объединить 1 файл со следующим?"), false},
        {"change the graphic set", QStringLiteral("При смене графического набора"), false},
        {"send an empty window", WindowEmptyText, false},
        {"lattice delete", DeleteLatticeQuestion, false},
        {"lattice clear all", ClearAllQuestion, false},
        {"list: a graphic again", GraphicListDuplicateText, false},
        {"list: send", GraphicListReplaceText, false},
        {"list: save over a file", QStringLiteral("old.Lst уже существует."), false},
        {"send from file, unsaved", SetChangedText, true},
        {"list: close, unsaved", GraphicListChangedText, true},
    };
    // The question name is both the row's label and the value the test function matches on to set
    // up the question.
    for (const auto &r : rows)
        QTest::newRow(r.question) << QString::fromLatin1(r.question) << r.text << r.hasCancel;
}

void TestYesNoQuestions::escapeAndCloseBox()
{
    QFETCH(QString, question);
    QFETCH(QString, text);
    QFETCH(bool, hasCancel);

    Rig rig;
    std::function<void()> ask;
    // Matches the row's question by name. Each branch below prepares the document or windows, then
    // stores in ask the one action that brings up the box.
    const auto is = [&question](const char *name) { return question == QLatin1String(name); };
    if (is("exit")) {
        rig.type(QStringLiteral("abc"));
        ask = [&] { rig.trigger("mnuFileExit"); };
    } else if (is("exit by the window's close box")) {
        rig.type(QStringLiteral("abc"));
        ask = [&] { rig.window.windowHandle()->close(); };
    } else if (is("new")) {
        rig.type(QStringLiteral("abc"));
        ask = [&] { rig.trigger("mnuFileNew"); };
    } else if (is("open")) {
        rig.type(QStringLiteral("abc"));
        // Queued for the open dialog that would follow a No. An empty answer cancels it, so
        // nothing gets opened.
        rig.chooser.answerOpen(QString());  // Open after a No: cancelled
        ask = [&] { rig.trigger("mnuFileOpen"); };
    } else if (is("clear")) {
        rig.type(QStringLiteral("abc"));
        ask = [&] { rig.trigger("mnuFileClose"); };
    } else if (is("save as over a file")) {
        QFile old(rig.doc("old.MSG"));
        // Gives the file known content, so state() shows whether the question overwrote it before
        // it was answered.
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("kept") == 4);
        old.close();
        rig.type(QStringLiteral("abc"));
        rig.chooser.answerSave(rig.doc("old.MSG"));
        // After a No the save dialog comes back. This empty answer cancels it.
        rig.chooser.answerSave(QString());  // after a No the dialog comes back: cancelled
        ask = [&] { rig.trigger("mnuFileSaveAs"); };
    } else if (is("delete a message file") || is("combine message files")) {
        rig.type(QStringLiteral("ab"));
        rig.newMessageFile();
        rig.type(QStringLiteral("cd"));
        // Two message files exist ("ab" and "cd"), and this selects the first one, so Delete or
        // Joint acts on it.
        rig.ctl.hooks.fileLabelMouseDown(0, 1);  // the first file's label
        // del is fixed when the row is set up, so the lambda does not look at question again
        // later.
        ask = [&, del = is("delete a message file")] { rig.trigger(del ? "mnuDelete" : "mnuJoint"); };
    } else if (is("change the graphic set")) {
        ask = [&] { rig.trigger("change"); };
    } else if (is("send an empty window")) {
        ask = [&] { rig.trigger("mnuMSSendText"); };
    } else if (is("lattice delete") || is("lattice clear all")) {
        storeTestGraphics(2);
        rig.openLattice();
        // Opens graphic 1 of the two stored, so the delete and clear-all actions have something to
        // act on.
        QVERIFY(rig.lattice->editor().editNumber(QStringLiteral("1")));
        ask = [&, del = is("lattice delete")] {
            rig.lattice->action(QLatin1String(del ? "mnuLatticeClear" : "Fresh"))->trigger();
        };
    } else if (question.startsWith(QLatin1String("list:"))) {
        storeTestGraphics(2);
        rig.openList();
        GraphicListModel &model = rig.list->model();
        // The list holds graphic 1. Adding it again asks the duplicate question, and the list is
        // unsaved for the close row.
        model.AddEntry(1);
        if (is("list: a graphic again")) {
            ask = [&] { rig.list->model().AddEntry(1); };
        } else if (is("list: send")) {
            ask = [&] { rig.list->model().SendList(); };
        } else if (is("list: save over a file")) {
            QFile old(rig.doc("old.Lst"));
            // A list file with known content, which must still hash the same while the question is
            // open.
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("\"2;\"\r\n") == 6);
            old.close();
            rig.chooser.answerSave(rig.doc("old.Lst"));
            rig.chooser.answerSave(QString());
            ask = [&] { rig.list->model().SaveList(); };
        } else {
            // The remaining "list:" row, "list: close, unsaved": pressing cmdClose asks about the
            // changes.
            ask = [&] { rig.list->button(QStringLiteral("cmdClose"))->click(); };
        }
    } else if (is("send from file, unsaved")) {
        rig.type(QStringLiteral("abc"));
        ask = [&] { rig.trigger("mnuMSSendDisk"); };
    }
    // An unknown question name leaves ask empty and fails here with that name.
    QVERIFY2(ask, qPrintable(question));

    // Taken before the driver exists, so no box has been touched yet.
    const QStringList before = rig.state();
    BoxDriver driver;
    driver.state = [&rig] { return rig.state(); };
    // Returns only once the boxes have been answered by the driver's timer.
    ask();

    QVERIFY(!driver.texts.isEmpty());
    QVERIFY2(driver.texts.first().contains(text), qPrintable(driver.texts.first()));
    // Escape must have answered this box, and no further box may follow. The whole state must be
    // as before, since the command was cancelled.
    if (hasCancel) {
        // Escape is Cancel: the box went, and with it the command.
        QVERIFY(!driver.openAfterEscape);
        QCOMPARE(driver.texts.size(), 1);
        QCOMPARE(rig.state(), before);
        return;
    }
    // Both tries must have left the box open, and nothing may have changed while it waited.
    // Exactly one box may have appeared, answered only by the driver's No.
    QVERIFY2(driver.openAfterEscape, "Escape answered the question");
    QVERIFY2(driver.openAfterCloseBox, "the close box answered the question");
    QCOMPARE(driver.stateWhileOpen, before);
    QCOMPARE(driver.texts.size(), 1);  // answered once, by its No
}

TAVOLIN_TEST_MAIN(TestYesNoQuestions)
#include "tst_yes_no_questions.moc"

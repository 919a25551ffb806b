// Every command that changes the document's records marks the document
// edited: Save is enabled and Exit asks before the change is lost, whatever
// path the command takes and whether the document was saved, opened or begun
// anew with "Новый" or "Очистить".
#include "app/canvas_view.h"
#include "app/feature_wiring.h"
#include "app/main_window.h"
#include "document/document_commands.h"
#include "document/msg_file.h"
#include "editing/message_files.h"
#include "editing/ui/file_popup_menu.h"
#include "graphics/graphic_list_file.h"
#include "pickers/ui/extend_char_dialog.h"
#include "pickers/ui/picker_dialog.h"
#include "pickers/ui/picture_item.h"
#include "pickers/ui/user_bitmap_dialog.h"
#include "support/check_document.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompter.h"
#include "support/stored_graphics.h"
#include "support/test_main.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

using namespace tavolin;
using namespace tavolin::test;

using Answer = Prompter::Answer;
using Buttons = Prompter::Buttons;

namespace {

// pos is mapped to a global position, and the event is delivered with sendEvent, so the widget has
// handled it before send returns.
void send(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Runs `act` on the modal dialog of type T once it is up, then closes it.
template <class T> void whenShown(const std::function<void(T &)> &act)
{
    // A zero-delay timer runs once the event loop turns again, which happens inside the modal
    // dialog's own loop. So whenShown must be called before the command that opens the dialog. A
    // failing QVERIFY returns only from the lambda.
    QTimer::singleShot(0, [act] {
        auto *d = qobject_cast<T *>(QApplication::activeModalWidget());
        QVERIFY(d);
        act(*d);
        // A dialog the action already closed, e.g. through an insert, is left alone; one still
        // open is rejected so its modal loop ends.
        if (d->isVisible())
            d->reject();
    });
}

// Triggers the named item of the label popup as soon as it is open.
void chooseFromPopup(const char *item)
{
    // The popup is closed first and its action then triggered directly. A missing menu or action
    // fails through QVERIFY inside the timer lambda.
    QTimer::singleShot(0, [item] {
        auto *menu = qobject_cast<FilePopupMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction *a = menu->findChild<QAction *>(QLatin1String(item));
        menu->close();
        QVERIFY(a);
        a->trigger();
    });
}

// The program's main window with every feature, scripted questions and file
// dialogs, two stored user graphics and a working set naming them.
struct Rig {
    // The temporary folder holds the saved two.MSG and the graphic set, and it is removed with the
    // Rig.
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    // prompter and chooser are declared before window, so they exist when the window is built from
    // them.
    MainWindow window{prompter, chooser, [] { return false; }};
    MainController &ctl = window.controller();
    Document &doc = ctl.doc;
    bool quit = false;
    Rig()
    {
        window.start();
        connectFeatures(window);
        // The test does not end the application; it only notes that Exit asked for a quit, through
        // quit.
        QObject::connect(&ctl, &MainController::quitRequested, [this] { quit = true; });
        window.show();
    }

    // The document's fingerprint is elements 0 to LastIndex encoded as a message file, then '|'
    // and MsgText. Tests compare it before and after a command.
    QByteArray records() const
    {
        return encodeMessageFile(doc.Elements.mid(0, doc.LastIndex + 1), QByteArray()) + '|' + doc.MsgText;
    }
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }
    void type(const QString &text) { QTest::keyClicks(window.canvas(), text); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(window.canvas(), k, m); }
    void trigger(const char *item) { window.menuItem(QLatin1String(item))->trigger(); }
    // The caret position is set directly and placed with PutCur, bypassing the mouse.
    void caretTo(int x, int y)
    {
        doc.CurX = x;
        doc.CurY = y;
        doc.PutCur();
    }

    // "AAA", Enter, "BBB" in file 1; "CCC" in file 2.
    void build()
    {
        type(QStringLiteral("AAA"));
        // Enter adds a line inside file 1; Ctrl+Enter then begins file 2, so the document has two
        // files afterwards.
        key(Qt::Key_Return);
        type(QStringLiteral("BBB"));
        key(Qt::Key_Return, Qt::ControlModifier);
        type(QStringLiteral("CCC"));
    }

    // Empty when the document is marked edited and Save is enabled in the
    // menu and on the toolbar: a change cannot be lost on Exit.
    QString unmarkedChange() const
    {
        // The checks run in this order: the edited flag, the menu's Save and the toolbar's button
        // 5. The first one that fails gives the reason.
        if (doc.Saved)
            return QStringLiteral("the records changed but the document is not marked edited");
        if (!window.menuItem(QStringLiteral("mnuFileSave"))->isEnabled())
            return QStringLiteral("the records changed but \"Сохранить\" is greyed");
        if (!window.toolbarButton(5)->isEnabled())
            return QStringLiteral("the records changed but the toolbar's Save is greyed");
        return {};
    }
};

} // namespace

class TestEditMarks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyChange_isMarked_data();
    void everyChange_isMarked();
};

void TestEditMarks::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    storeTestGraphics(2);
}

void TestEditMarks::everyChange_isMarked_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("command");
    // Four starts times 28 commands give 112 rows, and each row builds its own Rig.
    const char *starts[] = {"saved", "opened", "after New", "after Clear"};
    const char *commands[] = {
        "type at the end", "type inside",
        "Enter at the end", "Enter inside",
        "Ctrl+Enter at the end", "Ctrl+Enter inside", "Добавить",
        "Delete inside", "Delete everything",
        "Backspace at the end", "Backspace inside", "Backspace everything",
        "mode list", "speed list inside", "pause list",
        "time field", "date field inside",
        "animation", "beep", "built-in graphic", "symbol inside", "extended letter", "user graphic",
        "combine from the popup", "combine from the menu",
        "delete file 1 from the popup", "delete the last file from the menu", "delete the only file",
    };
    for (const char *s : starts)
        for (const char *c : commands)
            QTest::addRow("%s, %s", s, c) << QString::fromLatin1(s) << QString::fromUtf8(c);
}

void TestEditMarks::everyChange_isMarked()
{
    QFETCH(QString, start);
    QFETCH(QString, command);
    // is compares the row's command with a UTF-8 literal.
    const auto is = [&command](const char *name) { return command == QString::fromUtf8(name); };

    Rig rig;
    // "saved" builds the two files and saves them as two.MSG. "opened" then reopens that file, so
    // the document comes from disk.
    if (start == QLatin1String("saved") || start == QLatin1String("opened")) {
        rig.build();
        rig.chooser.answerSave(rig.path("two.MSG"));
        rig.trigger("mnuFileSaveAs");
        QVERIFY(rig.doc.Saved);
        if (start == QLatin1String("opened")) {
            rig.chooser.answerOpen(rig.path("two.MSG"));
            rig.trigger("mnuFileOpen");
            QVERIFY(rig.doc.FileLoaded);
        }
        QVERIFY(rig.doc.Saved);
    } else {
        // One letter is typed first, so New and Clear have something to throw away. New's save
        // question is answered No and Clear's question Yes.
        rig.type(QStringLiteral("x"));
        if (start == QLatin1String("after New")) {
            rig.prompter.expect(SaveQuestionText, HintTitle, Buttons::YesNo, Answer::No);
            rig.trigger("mnuFileNew");
        } else {
            rig.prompter.expect(QStringLiteral("Очистить все содержимое?"), QStringLiteral("Очистить"),
                                Buttons::YesNo, Answer::Yes);
            rig.trigger("mnuFileClose");
        }
        QCOMPARE(rig.doc.LastIndex, 0);
        // Typing alone marks the new document (the first Enter would hide a
        // mark that typing forgot).
        rig.type(QStringLiteral("x"));
        QCOMPARE(rig.unmarkedChange(), QString());
        // The test letter is removed before build, so every start ends with the same two files and
        // text.
        rig.key(Qt::Key_Backspace);
        rig.build();
        QCOMPARE(rig.unmarkedChange(), QString());
    }
    QCOMPARE(rig.prompter.problems(), QString());
    // Every start must end with two files and no unanswered or unexpected question.
    QCOMPARE(rig.doc.FileCount, 2);

    const QByteArray before = rig.records();
    // Inside: behind the first "A".
    const auto inside = [&rig] { rig.caretTo(16, 0); };
    const auto confirmFileCommand = [&rig](const QString &question) {
        rig.prompter.expect(question, messageFileQuestionTitle(), Buttons::YesNo, Answer::Yes);
    };
    if (is("type at the end")) {
        rig.type(QStringLiteral("D"));
    } else if (is("type inside")) {
        inside();
        rig.type(QStringLiteral("D"));
    } else if (is("Enter at the end")) {
        rig.key(Qt::Key_Return);
    } else if (is("Enter inside")) {
        inside();
        rig.key(Qt::Key_Return);
    } else if (is("Ctrl+Enter at the end")) {
        rig.key(Qt::Key_Return, Qt::ControlModifier);
    } else if (is("Ctrl+Enter inside")) {
        inside();
        rig.key(Qt::Key_Return, Qt::ControlModifier);
    } else if (is("Добавить")) {
        inside();
        rig.trigger("mnuAdd");
    } else if (is("Delete inside")) {
        rig.caretTo(0, 0);
        rig.key(Qt::Key_Delete);
    } else if (is("Delete everything")) {
        rig.caretTo(0, 0);
        // At most 40 presses, stopping at LastIndex 0. The bound keeps a Delete that stops working
        // from looping forever; the compare below then fails.
        for (int k = 0; k < 40 && rig.doc.LastIndex > 0; ++k)
            rig.key(Qt::Key_Delete);
        QCOMPARE(rig.doc.LastIndex, 0);
    } else if (is("Backspace at the end")) {
        rig.key(Qt::Key_Backspace);
    } else if (is("Backspace inside")) {
        inside();
        rig.key(Qt::Key_Backspace);
    } else if (is("Backspace everything")) {
        // File 2 first (a file that holds anything is kept by a Backspace
        // at its start), then file 1.
        for (int k = 0; k < 40 && rig.doc.LastIndex > 0; ++k)
            rig.key(Qt::Key_Backspace);
        QCOMPARE(rig.doc.LastIndex, 0);
    } else if (is("mode list") || is("speed list inside") || is("pause list")) {
        if (is("speed list inside"))
            inside();
        const char *name = is("mode list") ? "lstMethod" : is("pause list") ? "lstDelay" : "lstSpeed";
        QComboBox *list = rig.window.list(name);
        QVERIFY(list);
        // setCurrentIndex does not emit activated, so the test emits it by hand, as a user's
        // choice would.
        list->setCurrentIndex(2);
        emit list->activated(2);
    } else if (is("time field")) {
        rig.trigger("mnuTime2");
    } else if (is("date field inside")) {
        inside();
        rig.trigger("mnu_date3");
    } else if (is("animation") || is("beep") || is("built-in graphic") || is("symbol inside")) {
        if (is("symbol inside"))
            inside();
        // The beep picker takes row 1 of its list; the others click picture 1 if there is one.
        // Insert is then pressed, and whenShown is set up before the menu opens the dialog.
        whenShown<PickerDialog>([beep = is("beep")](PickerDialog &d) {
            if (beep)
                d.list()->setCurrentRow(1);
            else if (d.picture(1))
                QTest::mouseClick(d.picture(1), Qt::LeftButton);
            d.insertButton()->click();
        });
        rig.trigger(is("animation") ? "mnuAnimation" : is("beep") ? "mnuBeep"
                    : is("built-in graphic") ? "mnuBuiltGraphic" : "mnuSymbols");
    } else if (is("extended letter")) {
        whenShown<ExtendCharDialog>([](ExtendCharDialog &d) {
            // The point is x = 32 * 7 + 12 = 236, y = 13 in the letters widget. A move comes
            // before the press and release.
            const QPoint zhe(32 * 7 + 12, 13);
            send(d.letters(), QEvent::MouseMove, zhe, Qt::NoButton, Qt::NoButton);
            send(d.letters(), QEvent::MouseButtonPress, zhe, Qt::LeftButton, Qt::LeftButton);
            send(d.letters(), QEvent::MouseButtonRelease, zhe, Qt::LeftButton, Qt::NoButton);
        });
        rig.trigger("mnuExtCha");
    } else if (is("user graphic")) {
        const QString set = rig.path("work.Lst");
        QString error;
        // The set names the stored graphics 2 and 1. The hint question is answered OK, and the
        // chooser then opens this set.
        QVERIFY2(writeGraphicListFile(set, {2, 1}, &error), qPrintable(error));
        rig.prompter.expect(chooseGraphicSetText(), HintTitle, Buttons::Ok, Answer::Ok);
        rig.chooser.answerOpen(set);
        whenShown<UserBitMapDialog>([](UserBitMapDialog &d) {
            // The press and release land at x 100, y = 32 + 10 = 42 in the rows widget, then
            // Insert is clicked.
            const QPoint second(100, 32 + 10);
            send(d.rows(), QEvent::MouseButtonPress, second, Qt::LeftButton, Qt::LeftButton);
            send(d.rows(), QEvent::MouseButtonRelease, second, Qt::LeftButton, Qt::NoButton);
            d.insertButton()->click();
        });
        rig.trigger("insert");
    } else if (is("combine from the popup") || is("combine from the menu")) {
        confirmFileCommand(QStringLiteral("Объединить 1 файл со следующим?"));
        if (is("combine from the popup")) {
            chooseFromPopup("mnuFilePopCombine");
            // With button 2 on a file label the popup opens, and chooseFromPopup answers it. With
            // button 1 the label is only pressed before the main-menu command runs.
            rig.ctl.hooks.fileLabelMouseDown(0, 2);
        } else {
            rig.ctl.hooks.fileLabelMouseDown(0, 1);
            rig.trigger("mnuJoint");
        }
        QCOMPARE(rig.doc.FileCount, 1);
    } else if (is("delete file 1 from the popup")) {
        confirmFileCommand(QStringLiteral("Подтвердите удаление Сообщения №1"));
        chooseFromPopup("mnuFilePopDelete");
        rig.ctl.hooks.fileLabelMouseDown(0, 2);
        QCOMPARE(rig.doc.FileCount, 1);
    } else if (is("delete the last file from the menu")) {
        confirmFileCommand(QStringLiteral("Подтвердите удаление Сообщения №2"));
        rig.ctl.hooks.fileLabelMouseDown(1, 1);
        rig.trigger("mnuDelete");
        QCOMPARE(rig.doc.FileCount, 1);
    } else if (is("delete the only file")) {
        // File 2 is deleted first, then file 1, each confirmed through the popup, until the
        // document is empty.
        for (int k : {2, 1}) {
            confirmFileCommand(QStringLiteral("Подтвердите удаление Сообщения №%1").arg(k));
            chooseFromPopup("mnuFilePopDelete");
            rig.ctl.hooks.fileLabelMouseDown(k - 1, 2);
        }
        QCOMPARE(rig.doc.LastIndex, 0);
    } else {
        // A command name with no branch fails the row, so a mistyped table entry cannot pass
        // unnoticed.
        QFAIL(qPrintable(QStringLiteral("no such command: ") + command));
    }
    QCOMPARE(rig.prompter.problems(), QString());
    // Each command must really change the records. Otherwise the mark checks below would prove
    // nothing.
    QVERIFY2(rig.records() != before, "the command changed nothing");
    QCOMPARE(checkDocument(rig.doc), QString());
    QCOMPARE(rig.unmarkedChange(), QString());

    // Exit asks before the change is lost. A document with a file is saved
    // there (also when it is now empty), and Open reads back what the user
    // saw; a new one is left.
    const bool hasFile = start == QLatin1String("saved") || start == QLatin1String("opened");
    // Documents with a file answer Yes and are saved on Exit; new ones answer No. In both cases
    // Exit must still ask for the quit.
    rig.prompter.expect(SaveQuestionText, HintTitle, Buttons::YesNo, hasFile ? Answer::Yes : Answer::No);
    rig.trigger("mnuFileExit");
    QCOMPARE(rig.prompter.problems(), QString());
    QVERIFY(rig.quit);
    if (hasFile) {
        QVERIFY(rig.doc.Saved);
        // Reopening two.MSG after the save on Exit must give back exactly the saved records.
        const QByteArray saved = rig.records();
        rig.chooser.answerOpen(rig.path("two.MSG"));
        rig.trigger("mnuFileOpen");
        QVERIFY(rig.doc.FileLoaded);
        QCOMPARE(rig.records(), saved);
        QCOMPARE(rig.prompter.problems(), QString());
        QCOMPARE(rig.chooser.problems(), QString());
    }
}

TAVOLIN_TEST_MAIN(TestEditMarks)
#include "tst_edit_marks.moc"

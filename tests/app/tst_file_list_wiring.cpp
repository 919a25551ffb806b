// The message-file list in the main window: label presses select a file, the
// right button opens the label popup, and "Удалить" and "Узел" act on the
// highlighted file.
#include "app/feature_wiring.h"
#include "app/label_strip.h"
#include "app/main_window.h"
#include "editing/cell_fixture.h"
#include "editing/message_files.h"
#include "editing/new_message_file.h"
#include "editing/ui/file_popup_menu.h"
#include "support/check_document.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompter.h"
#include "support/test_main.h"

#include <QApplication>
#include <QTimer>

using namespace tavolin;
using namespace tavolin::test;

using Answer = Prompter::Answer;
using Buttons = Prompter::Buttons;

namespace {
// Expected caption of every confirmation prompt in this file; each prompter.expect call below
// passes it as the title argument.
const QString title = QStringLiteral("DI duv AD-evizara ");

// Each test builds its own Fixture, so no window or document state carries over between tests; it
// holds a started, wired main window with three message files.
struct Fixture {
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    // The prompter and chooser are declared above the window because members are initialised in
    // declaration order and the window is built from them.
    MainWindow window{prompter, chooser, [] { return false; }};
    // A reference into the window's controller, so it is valid for as long as the fixture and sees
    // every change the window makes.
    Document &doc = window.controller().doc;
    QImage mark = cellReturnMark();
    CountingBeeper beeper;

    Fixture()
    {
        // The window is started before connectFeatures, and the features are connected before any
        // typing, as in the other wiring tests.
        window.start();
        connectFeatures(window);
        // Three files of one line each.
        typeText(doc, "one");
        // Each CtrlBottomReturn ends the current file and begins the next, so the two calls give
        // three files; "three" gets no call and stays in the last file.
        CtrlBottomReturn(doc, mark, beeper);
        typeText(doc, "two");
        CtrlBottomReturn(doc, mark, beeper);
        typeText(doc, "three");
        // Refreshing after the typing lets the label strip and the menu items reflect the three
        // files before a test clicks or triggers them.
        window.refresh();
    }
    // Click position for the zero-based label k, in the label strip's own coordinates, as
    // QTest::mouseClick on that strip expects.
    QPoint labelCentre(int k) const { return window.labelStrip()->labelRect(k).center(); }
};

// Triggers the named item of the popup menu as soon as it is open.
void chooseFromPopup(const char *item)
{
    // The zero delay queues the lambda, so it runs only after the event loop turns, when the popup
    // opened by the following click is the active popup widget.
    QTimer::singleShot(0, [item] {
        auto *menu = qobject_cast<FilePopupMenu *>(QApplication::activePopupWidget());
        // With no popup open, the lambda does nothing.
        if (!menu)
            return;
        // The item is found by its object name, so callers pass names such as "mnuFilePopDelete".
        QAction *a = menu->findChild<QAction *>(QLatin1String(item));
        // The menu is closed first, so the command runs with no popup open; a name that matches no
        // action closes the menu and triggers nothing.
        menu->close();
        if (a)
            a->trigger();
    });
}
}

// QtTest runs each private slot as one test case.
class TestFileListWiring : public QObject {
    Q_OBJECT
private slots:
    void leftClickOnLabel_selectsFile();
    void menuDelete_deletesHighlightedFile();
    void menuJoint_combinesHighlightedFileWithNext();
    void rightClick_popupDeletesThatFile();
    void menuAdd_insertsFileAfterCaretFile();
    void popupMenu_itemsAndCommands();
};

void TestFileListWiring::leftClickOnLabel_selectsFile()
{
    Fixture f;
    f.window.show();
    QTest::mouseClick(f.window.labelStrip(), Qt::LeftButton, {}, f.labelCentre(1));
    QCOMPARE(index_lab(f.doc), 1);
    QCOMPARE(f.doc.CurX, 0);
    QCOMPARE(f.doc.CurY, 28);
    // Only file 1 may end up selected, so the label of file 2 must not be highlighted.
    QVERIFY(!f.doc.lblFile[2].highlighted);
    // An empty problems() string means the prompter met no unexpected or missing prompt.
    QCOMPARE(f.prompter.problems(), QString());
}

void TestFileListWiring::menuDelete_deletesHighlightedFile()
{
    Fixture f;
    // Highlighting file 1, the one holding "two", is what enables mnuDelete.
    selectMessageFile(f.doc, 1);
    QVERIFY(f.window.menuItem(QStringLiteral("mnuDelete"))->isEnabled());
    // The prompt counts from one: file index 1 is named as message number 2.
    f.prompter.expect(QStringLiteral("Подтвердите удаление Сообщения №2"), title, Buttons::YesNo, Answer::Yes);
    f.window.menuItem(QStringLiteral("mnuDelete"))->trigger();
    QCOMPARE(f.prompter.problems(), QString());
    QCOMPARE(f.doc.FileCount, 2);
    // With "two" gone, the remaining files read "one" then "three".
    QCOMPARE(typedText(f.doc), QByteArray("onethree"));
    // checkDocument returns an empty string when it finds no inconsistency in the document.
    QCOMPARE(checkDocument(f.doc), QString());
}

void TestFileListWiring::menuJoint_combinesHighlightedFileWithNext()
{
    Fixture f;
    selectMessageFile(f.doc, 0);
    // The highlighted file has index 0, yet the question names file 1, so the number shown is
    // one-based.
    f.prompter.expect(QStringLiteral("Объединить 1 файл со следующим?"), title, Buttons::YesNo, Answer::Yes);
    f.window.menuItem(QStringLiteral("mnuJoint"))->trigger();
    QCOMPARE(f.prompter.problems(), QString());
    QCOMPARE(f.doc.FileCount, 2);
    QCOMPARE(checkDocument(f.doc), QString());
}

void TestFileListWiring::rightClick_popupDeletesThatFile()
{
    Fixture f;
    f.window.show();
    // Waiting for the window to be exposed makes sure it is shown before the right click lands on
    // a label.
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.prompter.expect(QStringLiteral("Подтвердите удаление Сообщения №1"), title, Buttons::YesNo, Answer::Yes);
    // Queued before the click, so the popup choice is made while the menu is open.
    chooseFromPopup("mnuFilePopDelete");
    // Right-clicking label 0 targets that file, so the delete prompt names message number 1 and
    // "one" is removed.
    QTest::mouseClick(f.window.labelStrip(), Qt::RightButton, {}, f.labelCentre(0));
    QCOMPARE(f.prompter.problems(), QString());
    QCOMPARE(f.doc.FileCount, 2);
    QCOMPARE(typedText(f.doc), QByteArray("twothree"));
    QCOMPARE(checkDocument(f.doc), QString());
}

void TestFileListWiring::menuAdd_insertsFileAfterCaretFile()
{
    Fixture f;
    caretAfter(f.doc, 2);  // inside file 1
    // Adding from inside file 1 raises the count to four while the caret stays in file 1, on y 28.
    f.window.menuItem(QStringLiteral("mnuAdd"))->trigger();
    QCOMPARE(f.doc.FileCount, 4);
    QCOMPARE(index_lab(f.doc), 1);
    QCOMPARE(f.doc.CurY, 28);
    caretToEnd(f.doc);
    // With the caret at the very end, the added file becomes index 4, the last of five.
    f.window.menuItem(QStringLiteral("mnuAdd"))->trigger();
    QCOMPARE(f.doc.FileCount, 5);
    QCOMPARE(index_lab(f.doc), 4);
    // Added files hold no text, so the typed text is unchanged.
    QCOMPARE(typedText(f.doc), QByteArray("onetwothree"));
    QCOMPARE(checkDocument(f.doc), QString());
    QCOMPARE(f.prompter.problems(), QString());
}

void TestFileListWiring::popupMenu_itemsAndCommands()
{
    // The popup menu is tested alone on a bare Document, with no main window.
    Document doc;
    ScriptedPrompter prompter;
    FilePopupMenu menu(doc, prompter);
    QCOMPARE(menu.objectName(), QStringLiteral("mnuFilePop"));
    QCOMPARE(menu.actions().size(), 2);
    QCOMPARE(menu.mnuFilePopCombine->text(), QStringLiteral("Combine file"));
    QCOMPARE(menu.mnuFilePopDelete->text(), QStringLiteral("Delete file"));
    int ran = 0;
    // commandRan is counted to show that each trigger reports back, even when the command changes
    // nothing.
    connect(&menu, &FilePopupMenu::commandRan, this, [&ran] { ++ran; });
    // A fresh document: neither command asks or changes anything.
    menu.mnuFilePopCombine->trigger();
    menu.mnuFilePopDelete->trigger();
    QCOMPARE(ran, 2);
    // LastIndex stays 0, so the empty document gained no elements.
    QCOMPARE(doc.LastIndex, 0);
    QCOMPARE(prompter.problems(), QString());
}

TAVOLIN_TEST_MAIN(TestFileListWiring)
#include "tst_file_list_wiring.moc"

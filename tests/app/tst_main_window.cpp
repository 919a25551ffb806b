// The main window's widgets: layout, menus and toolbar as built, shortcuts,
// list mirroring, scrolling of canvas and labels, blink timer, closing.
#include "app/about_box.h"
#include "app/canvas_view.h"
#include "app/feature_wiring.h"
#include "app/label_strip.h"
#include "app/main_window.h"
#include "app/option_dialog.h"
#include "app_fakes.h"
#include "document/list_texts.h"
#include "platform/single_instance.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompter.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QHelpEvent>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

using namespace tavolin;
using namespace tavolin::test;

namespace {

// Each test builds its own window. The instance test always returns false, so the window never
// counts as a second copy. The fake file commands are connected before start(), so start-up
// already sees the features of later work as connected.
struct Fixture {
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    MainWindow window{prompter, chooser, [] { return false; }};
    MainController &ctl = window.controller();
    FakeDocumentCommands files{ctl.doc};
    QStringList calls;

    Fixture()
    {
        ctl.setDocumentCommands(&files);
        window.start();
    }
    // Waits until the window is active, which the keyboard, focus and painting tests need. A
    // failed QVERIFY here only returns from this helper.
    void showActive()
    {
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    // The same edit as in the controller tests, followed by a refresh so the widgets show the new
    // document state.
    void edit()
    {
        Document &d = ctl.doc;
        d.appendSlot();
        d.CurX = 16;
        d.RecordElement('A', 0);
        d.MsgText.append('A');
        d.MarkEdited();
        d.PutCur();
        window.refresh();
    }
};

// Collects the item texts in their list order.
QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Whether the user can reach an action: it and every menu above it are visible.
bool reachable(MainWindow &w, const MenuEntry &e)
{
    // Walks up the parent chain with findMenuEntry and stops at an entry with an empty parent. Any
    // ancestor that is not visible makes the action unreachable.
    for (const MenuEntry *p = &e; p; p = p->parent.isEmpty() ? nullptr : findMenuEntry(p->parent))
        if (!w.menuItem(p->name)->isVisible())
            return false;
    return true;
}

// Closes whatever modal dialog opens next.
void closeNextModal(QString *title)
{
    // A zero-delay timer fires once the modal dialog's event loop is running, so activeModalWidget
    // is the dialog just opened. The title is stored before closing. If no modal is open, title is
    // left untouched.
    QTimer::singleShot(0, [title] {
        QWidget *w = QApplication::activeModalWidget();
        if (w) {
            *title = w->windowTitle();
            w->close();
        }
    });
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Closing or hiding a test window must not end the application before the remaining slots run.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void layout_followsTheDesign();
    void lists_mirrorStartUpState();
    void lists_userPicksReachController();
    void menus_captionsShortcutsAndHiddenItems();
    void menus_everyVisibleItemRunsItsCommand();
    void toolbar_buttonsAndDispatch();
    void ctrlS_inertWhileSaveDisabled();
    void scrolling_movesCanvasAndLabelsTogether();
    void labels_paintedWhereTheDocumentPlacesThem();
    void blinkTimer_followsTheStateMachine();
    void closing_keepsWindowOpenWhenSaveFails();
    void options_dialogStartsWithTheCurrentChoice();
    void options_okRerunsStartUpFilling();
    void about_opensAndCloses();
    void secondCopy_withTheRealLock();
    void connectedFileCommands_exitStaysWhenSaveCancelled();
};

void TestMainWindow::layout_followsTheDesign()
{
    Fixture f;
    QCOMPARE(f.window.windowTitle(), QStringLiteral("DI duv AD-evizara  «Ruzaror avuzad»"));
    // There is no maximise button, and equal minimum and maximum sizes fix the window size.
    QVERIFY(!(f.window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(f.window.centralWidget()->size(), QSize(719, 443));
    QCOMPARE(f.window.minimumSize(), f.window.maximumSize());
    QWidget *picBack = f.window.findChild<QWidget *>(QStringLiteral("picBack"));
    // The canvas area starts at y 92, which is why the lists' bottoms are checked to be above 92.
    QCOMPARE(picBack->geometry(), QRect(0, 92, 720, 357));
    QCOMPARE(f.window.canvas()->geometry(), QRect(104, 10, 633, 282));
    // The label strip starts at x -8 and is 104 wide, so it ends at 96. That is 8 pixels left of
    // the canvas at 104.
    QCOMPARE(f.window.labelStrip()->geometry(), QRect(-8, 10, 104, 282));
    QCOMPARE(f.window.scrollBar()->geometry(), QRect(700, 0, 17, 349));
    QCOMPARE(f.window.canvas()->cursor().shape(), Qt::IBeamCursor);
    // The toolbar and the lists fit above the canvas area.
    for (const char *name : {"cmbFont", "cmbColor", "lstMethod", "lstDelay", "lstSpeed"})
        QVERIFY(f.window.list(name)->geometry().bottom() < 92);
    QToolBar *toolbar = f.window.findChild<QToolBar *>(QStringLiteral("tlbTool"));
    QCOMPARE(toolbar->geometry().top(), 0);
    // The toolbar must end more than 14 pixels above the font list.
    QVERIFY2(toolbar->geometry().bottom() < f.window.list("cmbFont")->geometry().top() - 14,
             qPrintable(QStringLiteral("toolbar %1, list %2").arg(toolbar->geometry().bottom()).arg(f.window.list("cmbFont")->geometry().top())));
}

void TestMainWindow::lists_mirrorStartUpState()
{
    Fixture f;
    QCOMPARE(itemsOf(f.window.list("cmbFont")), fontListTexts());
    QCOMPARE(f.window.list("cmbFont")->currentText(), QStringLiteral("7*6 По умолчанию"));
    QCOMPARE(itemsOf(f.window.list("cmbColor")), colorListTexts(false));
    // The colour list shows index 1, the document's start-up colour.
    QCOMPARE(f.window.list("cmbColor")->currentIndex(), 1);
    QCOMPARE(itemsOf(f.window.list("lstMethod")), methodListTexts());
    QCOMPARE(f.window.list("lstMethod")->currentText(), QStringLiteral("Циклический\""));
    QCOMPARE(f.window.list("lstSpeed")->currentText(), QStringLiteral("5"));
    QCOMPARE(f.window.list("lstDelay")->currentText(), QStringLiteral("4s"));
    for (const char *name : {"cmbFont", "cmbColor", "lstMethod", "lstDelay", "lstSpeed"})
        QVERIFY(!f.window.list(name)->isEditable());
}

void TestMainWindow::lists_userPicksReachController()
{
    Fixture f;
    recordAllHooks(f.ctl.hooks, f.calls);
    // Emitting activated stands in for a user pick. Only the method list inserts, giving
    // "insertAttribute 0 5". Font and colour only store their index.
    emit f.window.list("lstMethod")->activated(5);
    emit f.window.list("cmbFont")->activated(4);
    emit f.window.list("cmbColor")->activated(13);
    QCOMPARE(f.calls, QStringList{"insertAttribute 0 5"});
    QCOMPARE(f.ctl.lists.methodIndex, 5);
    QCOMPARE(f.ctl.doc.fontIndex, 4);
    QCOMPARE(f.ctl.doc.colorIndex, 13);
    // A selection made by code (a caret move) shows in the list, inserting nothing.
    f.ctl.doc.fontIndex = 6;
    f.window.refresh();
    QCOMPARE(f.window.list("cmbFont")->currentIndex(), 6);
    // The refresh moved the selection without a further insertion.
    QCOMPARE(f.calls.size(), 1);
}

void TestMainWindow::menus_captionsShortcutsAndHiddenItems()
{
    Fixture f;
    QStringList barMenus;
    for (QAction *a : f.window.menuBar()->actions())
        if (a->isVisible())
            barMenus << a->text();
    // Only these three top menus are visible in the menu bar.
    QCOMPARE(barMenus, QStringList({"Файл", "Редактировать", "Переслать"}));

    QStringList shortcuts;
    for (const MenuEntry &e : menuTable()) {
        QAction *a = f.window.menuItem(e.name);
        QVERIFY2(a, qPrintable(e.name));
        // A caption of "-" in the table marks a separator.
        if (e.caption == QLatin1String("-"))
            QVERIFY(a->isSeparator());
        else
            QCOMPARE(a->text(), e.caption);
        if (!a->shortcut().isEmpty()) {
            shortcuts << a->shortcut().toString();
            // Every item with a shortcut must be reachable. There are four shortcuts, in table
            // order.
            QVERIFY2(reachable(f.window, e), qPrintable(e.name));
        }
    }
    QCOMPARE(shortcuts, QStringList({"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+E"}));

    // These items, plus the mnuFormat and mnuAbout menus, exist but are hidden. Every other table
    // entry must be reachable.
    const QStringList unreachable = {"mnuFileOptions", "mnuClear", "mnuCut", "mnuCopy", "mnuPaste", "mnuGraphic",
                                     "mnuMSSendDisk", "mnuMSSendText", "mnuMSExecuteLattice",
                                     "mnuMSSpecialFunction", "mnuMSDotNumber", "mnuFont", "mnuColor", "mnuMode",
                                     "mnuSpeed", "mnuStay", "mnuAboutProgram"};
    for (const MenuEntry &e : menuTable())
        QCOMPARE(reachable(f.window, e), !unreachable.contains(e.name) && e.name != "mnuFormat" && e.name != "mnuAbout");
    QVERIFY(!f.window.menuItem(QStringLiteral("mnuClear"))->isEnabled());
    QVERIFY(!f.window.menuItem(QStringLiteral("mnuMSDotNumber"))->isEnabled());
    QVERIFY(!f.window.menuItem(QStringLiteral("mnuFileSave"))->isEnabled());
    QVERIFY(!f.window.menuItem(QStringLiteral("mnuFileSaveAs"))->isEnabled());
}

void TestMainWindow::menus_everyVisibleItemRunsItsCommand()
{
    // Each reachable item with a command reaches the feature it names.
    const QHash<QString, QString> expected = {
        {"mnuFileNew", "new"}, {"mnuFileOpen", "open"}, {"mnuFileSave", "save"}, {"mnuFileSaveAs", "saveAs"},
        {"mnuFileClose", "clear"}, {"mnuAdd", "keyDown 13 2"}, {"mnuDelete", "deleteMessageFile"},
        {"mnuJoint", "combineMessageFile"}, {"mnuTime1", "insertTime"}, {"mnuTime2", "insertTime"},
        {"mnuTime3", "insertTime"}, {"mnu_date1", "insertDate"}, {"mnu_date2", "insertDate"},
        {"mnu_date3", "insertDate"}, {"mnuBeep", "beepPicker"}, {"mnuSymbols", "symbolPicker"},
        {"mnuBuiltGraphic", "bitMapPicker"}, {"mnuExtCha", "extendCharPicker"}, {"mnuAnimation", "cartoonPicker"},
        {"insert", "userBitMapPicker"}, {"mnuFileExect", "latticeEditor"}, {"mnuWindow", "sendWindow"},
        {"mnuSendFile", "open"}, {"mnuSTD", "sendSetTime"}, {"mnuWT", "workTime"}, {"mnuAlarm", "alarm"},
        {"mnuSchedule", "schedule"}, {"HAlarmOn", "chime on"}, {"HAarmOff", "chime off"},
        {"mnuMSTest", "sendTest"}};
    // Counts the items actually triggered. Matching the size of the expected table proves that
    // each expected item was both reachable and triggered.
    int checked = 0;
    for (const MenuEntry &e : menuTable()) {
        // Menus and items without a command are skipped, and so are exit, which would close the
        // window, and change, which asks a question first.
        if (e.isMenu || e.command == MenuCommand::None || e.name == "mnuFileExit" || e.name == "change")
            continue;
        // A fresh window for each item, so recorded calls and scripted answers stay separate.
        Fixture f;
        if (!reachable(f.window, e))
            continue;
        f.edit();
        if (e.name == "mnuSendFile")
            f.ctl.doc.Saved = true;  // no save question before Open
        recordAllHooks(f.ctl.hooks, f.calls);
        // With a set already chosen, insert opens the picker without the notice and the file
        // dialog.
        f.ctl.GraphicSetChosen = true;
        f.window.refresh();
        QAction *a = f.window.menuItem(e.name);
        QVERIFY2(a->isEnabled(), qPrintable(e.name));
        a->trigger();
        const QStringList all = f.files.calls + f.calls;
        // Only the first recorded call is checked, so flows such as open followed by sendWindow
        // still pass.
        QVERIFY2(!all.isEmpty() && all.first() == expected.value(e.name), qPrintable(e.name + ": " + all.join(',')));
        QCOMPARE(f.prompter.problems(), QString());
        ++checked;
    }
    QCOMPARE(checked, expected.size());
}

void TestMainWindow::toolbar_buttonsAndDispatch()
{
    Fixture f;
    // Captions for indices 1 to 12. Empty entries belong to the separators at even indices.
    const QStringList captions = {"Новый", "", "Открыть", "", "Сохранить", "", "Графическая решетка", "",
                                  "Переслать", "", "Exit", ""};
    for (int i = 1; i <= 12; ++i) {
        QAction *b = f.window.toolbarButton(i);
        QVERIFY(b);
        QCOMPARE(b->isSeparator(), i % 2 == 0);
        if (i % 2) {
            QCOMPARE(b->text(), captions[i - 1]);
            QVERIFY(!b->icon().isNull());
            QVERIFY(b->shortcut().isEmpty());
        }
    }
    // No tool tips on the buttons.
    f.showActive();
    // Sends a ToolTip help event to each tool button. No tool tip may appear.
    for (QToolButton *button : f.window.findChild<QToolBar *>(QStringLiteral("tlbTool"))->findChildren<QToolButton *>()) {
        QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), button->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(button, &help);
        QVERIFY(!QToolTip::isVisible());
    }
    // Save is off at start; the features of later work are off until connected.
    QVERIFY(f.window.toolbarButton(1)->isEnabled());
    QVERIFY(!f.window.toolbarButton(5)->isEnabled());
    QVERIFY(!f.window.toolbarButton(7)->isEnabled());
    QVERIFY(!f.window.toolbarButton(9)->isEnabled());
    QVERIFY(f.window.toolbarButton(11)->isEnabled());

    f.edit();
    recordAllHooks(f.ctl.hooks, f.calls);
    f.window.refresh();
    // Files calls come first in the concatenation, and these five buttons happen to produce file
    // calls first. The expected order therefore matches the order the buttons are clicked.
    for (int i : {1, 3, 5, 7, 9})
        f.window.toolbarButton(i)->trigger();
    QCOMPARE(f.files.calls + f.calls, QStringList({"new", "open", "save", "latticeEditor", "sendWindow"}));
}

void TestMainWindow::ctrlS_inertWhileSaveDisabled()
{
    Fixture f;
    f.showActive();
    f.window.canvas()->setFocus();
    // Ctrl+S does nothing while Save is disabled. After the edit it saves, and Ctrl+N then runs
    // New.
    QTest::keyClick(f.window.canvas(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(f.files.calls.isEmpty());

    f.edit();
    QTest::keyClick(f.window.canvas(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(f.files.calls, QStringList{"save"});
    QTest::keyClick(f.window.canvas(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(f.files.calls, QStringList({"save", "new"}));
}

void TestMainWindow::scrolling_movesCanvasAndLabelsTogether()
{
    Fixture f;
    f.showActive();
    Document &d = f.ctl.doc;
    // 25 lines on a canvas 25*28+2 = 702 pixels tall give a maximum of 15. One click and one page
    // both move a single line.
    d.LineCount = 25;
    d.setCanvasHeight(25 * 28 + 2);
    d.ResetVscroll();
    f.window.refresh();
    QScrollBar *bar = f.window.scrollBar();
    QCOMPARE(bar->maximum(), 15);
    QCOMPARE(bar->singleStep(), 1);
    QCOMPARE(bar->pageStep(), 1);

    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // one click on the arrow
    QCOMPARE(d.scroll.value, 1);
    bar->setValue(7);  // a drag of the thumb
    QCOMPARE(d.scroll.value, 7);
    // Each scroll step moves the canvas up 28 pixels from its top at 10. Value 7 gives 10 - 196 =
    // -186, and the label strip follows at the same y and height.
    QCOMPARE(f.window.canvas()->y(), 10 - 28 * 7);
    QCOMPARE(f.window.labelStrip()->y(), f.window.canvas()->y());
    QCOMPARE(f.window.labelStrip()->height(), f.window.canvas()->height());
    QVERIFY(f.window.canvas()->hasFocus());

    // Lines removed below the view: the value drops to the new maximum.
    d.LineCount = 12;
    d.ResetVscroll();
    f.window.refresh();
    QCOMPARE(bar->maximum(), 2);
    // With 12 lines the maximum drops to 2, and the value of 7 is pulled down to 2. That puts the
    // canvas at 10 - 56 = -46.
    QCOMPARE(bar->value(), 2);
    QCOMPARE(f.window.canvas()->y(), 10 - 56);
    QCOMPARE(f.window.labelStrip()->y(), 10 - 56);
}

void TestMainWindow::labels_paintedWhereTheDocumentPlacesThem()
{
    Fixture f;
    f.showActive();
    Document &d = f.ctl.doc;
    d.lblFile[0].visible = true;
    d.lblFile[0].highlighted = false;
    d.lblFile[1].visible = true;
    // Label 1 placed at 2*28+6 = 62 is painted with its top left at (16, 62).
    d.lblFile[1].top = 2 * 28 + 6;
    f.window.refresh();
    LabelStrip *strip = f.window.labelStrip();
    const QRect r0 = strip->labelRect(0);
    const QRect r1 = strip->labelRect(1);
    QCOMPARE(r0.topLeft(), QPoint(16, 6));
    QCOMPARE(r1.topLeft(), QPoint(16, 62));
    QCOMPARE(strip->labelAt(r1.center()), 1);
    QCOMPARE(strip->labelAt(QPoint(2, 2)), -1);

    const QImage shot = strip->grab().toImage();
    // Highlighted: the blue background; plain: the strip's black shows through.
    QCOMPARE(shot.pixel(r1.right() - 1, r1.top() + 1) | 0xff000000, qRgb(0, 0, 255));
    QCOMPARE(shot.pixel(r0.right() - 1, r0.top() + 1) | 0xff000000, qRgb(0, 0, 0));
    // Looks for at least one pixel of the text colour inside label 0.
    bool plainText = false;
    for (int y = r0.top(); y <= r0.bottom() && !plainText; ++y)
        for (int x = r0.left(); x <= r0.right() && !plainText; ++x)
            plainText = (shot.pixel(x, y) | 0xff000000) == qRgb(0, 128, 255);
    QVERIFY(plainText);

    recordAllHooks(f.ctl.hooks, f.calls);
    // A right click on label 1 reaches the label hook with these arguments.
    QTest::mouseClick(strip, Qt::RightButton, {}, r1.center());
    QCOMPARE(f.calls, QStringList{"label 1 2"});
}

void TestMainWindow::blinkTimer_followsTheStateMachine()
{
    Fixture f;
    QTimer &timer = f.window.blinkTimer();
    QVERIFY(timer.isActive());
    // Start-up leaves the blink timer running at 600 ms.
    QCOMPARE(timer.interval(), 600);

    f.ctl.blink().setInterval(HideInterval);  // a dialog loads
    QVERIFY(timer.isActive());
    QCOMPARE(timer.interval(), 10);
    f.ctl.blink().tick();
    // A tick at HideInterval stops the timer.
    QVERIFY(!timer.isActive());
    f.ctl.blink().setInterval(BlinkInterval);  // the send window unloads
    QVERIFY(timer.isActive());
    QCOMPARE(timer.interval(), 600);

    // The caret is an overlay: the canvas picture stays black under it.
    f.showActive();
    f.window.canvas()->setFocus();
    QTRY_VERIFY(f.window.canvas()->hasFocus());
    QVERIFY(f.ctl.doc.Cur.visible);
    const QImage shot = f.window.canvas()->grab().toImage();
    // The grab includes the caret overlay as a white pixel. The document's picPrint stays black at
    // the same place.
    QCOMPARE(shot.pixel(0, 29) | 0xff000000, qRgb(255, 255, 255));
    QCOMPARE(shot.pixel(2, 5) | 0xff000000, qRgb(0, 0, 0));
    QCOMPARE(f.ctl.doc.picPrint.pixel(0, 5) | 0xff000000, qRgb(0, 0, 0));
    // A tick in front hides it, the next shows it again (600 ms apart).
    f.ctl.blink().tick();
    QVERIFY(!f.ctl.doc.Cur.visible);
    f.ctl.blink().tick();
    QVERIFY(f.ctl.doc.Cur.visible);

    f.window.list("cmbFont")->setFocus();  // the canvas loses the focus
    // QTRY waits until the focus-out has been handled. The timer then stops with the caret hidden.
    QTRY_VERIFY(!timer.isActive());
    QVERIFY(!f.ctl.doc.Cur.visible);
}

void TestMainWindow::closing_keepsWindowOpenWhenSaveFails()
{
    Fixture f;
    f.showActive();
    f.edit();
    f.files.saveSucceeds = false;
    f.prompter.expect(SaveQuestionText, HintTitle, Prompter::Buttons::YesNo, Prompter::Answer::Yes);
    // With Yes and a failing save, close() is refused and the window stays visible.
    QVERIFY(!f.window.close());
    QVERIFY(f.window.isVisible());

    f.prompter.expect(SaveQuestionText, HintTitle, Prompter::Buttons::YesNo, Prompter::Answer::No);
    f.window.menuItem(QStringLiteral("mnuFileExit"))->trigger();
    // Answering No to exit hides the window. The one save call comes only from the earlier
    // attempt.
    QVERIFY(!f.window.isVisible());
    QCOMPARE(f.files.calls, QStringList{"save"});
    QCOMPARE(f.prompter.problems(), QString());
}

void TestMainWindow::options_dialogStartsWithTheCurrentChoice()
{
    for (bool single : {false, true}) {
        OptionDialog dialog(single, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Sign Setup"));
        // Option1 is preselected for single colour and Option2 otherwise.
        QCOMPARE(dialog.findChild<QRadioButton *>(QStringLiteral("Option1"))->isChecked(), single);
        QCOMPARE(dialog.findChild<QRadioButton *>(QStringLiteral("Option2"))->isChecked(), !single);
        QCOMPARE(dialog.singleColorSelected(), single);
    }
}

void TestMainWindow::options_okRerunsStartUpFilling()
{
    Fixture f;
    f.showActive();
    f.edit();
    // The hidden "Опции" item: choose Single Color and press O K.
    QTimer::singleShot(0, [] {
        // This runs after trigger() has entered the dialog's exec. A failed QVERIFY here only
        // leaves the lambda.
        auto *dialog = qobject_cast<OptionDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->findChild<QRadioButton *>(QStringLiteral("Option1"))->setChecked(true);
        dialog->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    f.window.menuItem(QStringLiteral("mnuFileOptions"))->trigger();
    QCOMPARE(itemsOf(f.window.list("cmbColor")), QStringList({"Red", "Bright Red"}));
    // The re-run of start-up filling puts the single-colour list in place at index 1.
    QCOMPARE(f.window.list("cmbColor")->currentText(), QStringLiteral("Bright Red"));
    // LastIndex is back to 0 because the re-run also reset the edited document.
    QCOMPARE(f.ctl.doc.LastIndex, 0);

    // Cancel changes nothing.
    f.edit();
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<OptionDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->findChild<QRadioButton *>(QStringLiteral("Option2"))->setChecked(true);
        dialog->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    });
    f.window.menuItem(QStringLiteral("mnuFileOptions"))->trigger();
    QVERIFY(f.ctl.SingleColor);
    // Cancel leaves single colour on and keeps the edit, so LastIndex stays 1.
    QCOMPARE(f.ctl.doc.LastIndex, 1);
}

void TestMainWindow::about_opensAndCloses()
{
    Fixture f;
    f.showActive();
    QString title;
    closeNextModal(&title);
    f.window.menuItem(QStringLiteral("mnuAboutProgram"))->trigger();
    // closeNextModal stored the dialog's title before closing it.
    QCOMPARE(title, QStringLiteral("About Tavolin"));

    AboutBox box(nullptr);
    QCOMPARE(box.size(), QSize(313, 143));
    QVERIFY(!box.linkHot());
    // Line1 is shown only while the link is hot.
    box.setLinkHot(true);
    QVERIFY(box.findChild<QFrame *>(QStringLiteral("Line1"))->isVisibleTo(&box));
    box.setLinkHot(false);
    QVERIFY(!box.findChild<QFrame *>(QStringLiteral("Line1"))->isVisibleTo(&box));
}

void TestMainWindow::secondCopy_withTheRealLock()
{
    // The first lock holds the name, so the second window's test cannot acquire it and reports
    // another copy. The lock inside the lambda is local and goes away when the lambda returns.
    SingleInstanceLock first(QStringLiteral("tavolin-window-test"));
    QVERIFY(first.tryAcquire());
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    int tests = 0;
    MainWindow second(prompter, chooser, [&tests] {
        ++tests;
        SingleInstanceLock lock(QStringLiteral("tavolin-window-test"));
        return !lock.tryAcquire();
    });
    prompter.expect(AlreadyRunningText, ProgramTitle, Prompter::Buttons::Ok, Prompter::Answer::Ok,
                    Prompter::Icon::Information);
    QVERIFY(!second.start());
    QCOMPARE(prompter.problems(), QString());

    // Without the first copy the window starts; a re-run never asks again.
    ScriptedPrompter quiet;
    MainWindow alone(quiet, chooser, [&tests] {
        ++tests;
        // A different name, so the lock is acquired and the window starts.
        SingleInstanceLock lock(QStringLiteral("tavolin-window-test-2"));
        return !lock.tryAcquire();
    });
    QVERIFY(alone.start());
    alone.controller().optionsAccepted(true);
    alone.controller().Form_Load();
    // 2 is one test per start(). The options switch and the extra Form_Load add none.
    QCOMPARE(tests, 2);
    QCOMPARE(quiet.problems(), QString());
}

void TestMainWindow::connectedFileCommands_exitStaysWhenSaveCancelled()
{
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    MainWindow window(prompter, chooser, [] { return false; });
    QVERIFY(window.start());
    MainController &ctl = window.controller();
    QVERIFY(!ctl.isEnabled(MenuCommand::mnuFileOpen));
    // Wires the real features instead of the fake commands, which turns on Open, New and the Open
    // button.
    connectFeatures(window);
    QVERIFY(ctl.isEnabled(MenuCommand::mnuFileOpen));
    QVERIFY(window.menuItem(QStringLiteral("mnuFileNew"))->isEnabled());
    QVERIFY(window.toolbarButton(3)->isEnabled());

    ctl.doc.MarkEdited();
    window.refresh();
    // Yes, then the save dialog is cancelled: the program stays.
    prompter.expect(SaveQuestionText, HintTitle, Prompter::Buttons::YesNo, Prompter::Answer::Yes);
    // An empty save path stands for a cancelled save dialog. exitPath then refuses to quit and the
    // edits stay unsaved.
    chooser.answerSave(QString());
    QVERIFY(!ctl.exitPath());
    QVERIFY(!ctl.doc.Saved);
    // No quits without saving.
    prompter.expect(SaveQuestionText, HintTitle, Prompter::Buttons::YesNo, Prompter::Answer::No);
    QVERIFY(ctl.exitPath());
    QCOMPARE(prompter.problems(), QString());
    QCOMPARE(chooser.problems(), QString());
}

TAVOLIN_TEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"

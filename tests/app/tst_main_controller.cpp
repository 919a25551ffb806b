// Main window decisions: start-up filling, single instance, exit path, list
// picks, menu and toolbar dispatch, graphic set and send command flows.
#include "app/main_controller.h"
#include "app_fakes.h"
#include "document/list_texts.h"
#include "support/check_document.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompter.h"
#include "support/test_main.h"

#include <QSignalSpy>

using namespace tavolin;
using namespace tavolin::test;
using Answer = Prompter::Answer;
using Buttons = Prompter::Buttons;

namespace {

// Each test builds one of these, so nothing carries over between cases. Members are built in the
// order they are declared. The instance-test lambda captures this and reads otherCopy at each
// call, so a test can set otherCopy after construction and still have a later Form_Load see
// another copy. It also counts its calls in instanceTests, which shows whether a re-run repeats
// the test. The second lambda always returns true. files is built from ctl.doc, so it must come
// after ctl.
struct Fixture {
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    bool otherCopy = false;
    int instanceTests = 0;
    MainController ctl{prompter, chooser, [this] { ++instanceTests; return otherCopy; }, [] { return true; }};
    // The fake records each file command it runs in its own calls list. Tests put that list in
    // front of the hook calls, as files.calls + calls.
    FakeDocumentCommands files{ctl.doc};
    // Filled only after a test passes it to recordAllHooks. Hook calls made by start-up before
    // that point are not recorded.
    QStringList calls;

    // Connects the fake file commands, so the features of later work count as connected from the
    // start. laterFeatures_disabledUntilConnected undoes this with nullptr.
    Fixture() { ctl.setDocumentCommands(&files); }
    // Puts one recorded character into a new slot and marks the document edited. After this, Saved
    // is false, the save controls turn on and the window has content for the send commands. PutCur
    // runs last, after the element and the text are in place.
    void edit()
    {
        Document &d = ctl.doc;
        d.appendSlot();
        d.CurX = 16;
        d.RecordElement('A', 0);
        d.MsgText.append('A');
        d.MarkEdited();
        d.PutCur();
    }
};

// The method texts exactly as the program stores them, including the stray quotes and trailing
// spaces. There are 24 entries, and start-up is expected to rebuild all of them.
const QStringList methodTexts = {
    "Циклический\"", "Мгновенный", "Открывать справа", "Открывать слева\"", "Открывать от центра",
    "Открывать к центру", "Закрывать от центра", "Закрывать справа", "Закрывать слева\"", "Закрывать к центру",
    "Прокрутка вверх\"", "Прокрутка вниз", "Чередование к центру", "Чередование поверх", "Закрывать снизу\"",
    "Закрывать сверху", "Строка развертки\"", "Взрыв\"", "Пэк Мэн ", "Падение & Брызги", "Выстрел\"",
    "Вспышка\"", "Случайный выбор\"", "Слайдинг"};
// The 16 colour texts of double-colour mode. Single-colour mode replaces them with a two-entry
// list.
const QStringList colorTexts = {
    "Красный", "Ярко -красный", "Оранжевый", "Ярко-оранжевый", "Желтый", "Ярко -желтый", "Зеленый",
    "Ярко -зеленый", "Смесь цветов (Радуга)", "Яркая смесь цветов (Радуга)", "Вертикальная смесь",
    "Зигзагообразная смесь", "Зеленый на красном", "Красный на зеленом", "Оранжевый на красном",
    "Желтый на зеленом"};
// The seven font texts in list order. Index 2, "7*6 По умолчанию", is the start-up default.
const QStringList fontTexts = {"5*6 Низкий ", "5*11 Низкий & Широкий", "7*6 По умолчанию", "7*11 Широкий",
                               "7*9 ", "7*17 Экстра широкий", "Мелкий шрифт"};

} // namespace

// Every slot builds its own Fixture. Slots ending in _data only declare the columns and rows for
// the slot of the same name.
class TestMainController : public QObject {
    Q_OBJECT
private slots:
    // start-up
    void startUp_fillsListsAndFormats();
    void startUpAgain_restoresStartValuesWithoutInstanceTest();
    void secondCopy_showsMessageAndEnds();
    void options_switchColourListAndResetDocument();
    // exit
    void exitPath_data();
    void exitPath();
    void exitPath_secondCopyEndsAtOnce();
    // lists
    void listPick_insertsOnlyWhileEventsOn();
    void fontAndColourPick_onlyRecordSelection();
    // menus and toolbar
    void command_data();
    void command();
    void toolbar_data();
    void toolbar();
    void laterFeatures_disabledUntilConnected();
    void saveControls_followDocument();
    void menuOpening_setsSaveAsAndWindowItems();
    // working graphic set
    void insertUser_firstAsksForSetThenPicks();
    void insertUser_cancelledChoice_showsNoPicker();
    void changeSet_data();
    void changeSet();
    void graphicSetNotices_haveTheirLines();
    // send commands
    void sendWindow_data();
    void sendWindow();
    void sendFromFile_data();
    void sendFromFile();
};

// --- start-up ---

void TestMainController::startUp_fillsListsAndFormats()
{
    Fixture f;
    // The spy is created before Form_Load, so any changed signal emitted during start-up is
    // counted.
    QSignalSpy changed(&f.ctl, &MainController::changed);
    QVERIFY(f.ctl.Form_Load());
    const AttributeLists &l = f.ctl.lists;
    QCOMPARE(l.lstMethod, methodTexts);
    // 12 is the 11 letters of the word plus the trailing quote, which shows the quote is kept as
    // part of the stored text.
    QCOMPARE(l.lstMethod[0].size(), 12);
    QCOMPARE(l.methodIndex, 0);
    QCOMPARE(l.lstSpeed, QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
    // Speed and delay are checked through their index into the list. Index 4 picks "5" and index 3
    // picks "4s".
    QCOMPARE(l.lstSpeed[l.speedIndex], QStringLiteral("5"));
    QCOMPARE(l.lstDelay, QStringList({"1s", "2s", "3s", "4s", "5s", "6s", "7s", "8s"}));
    QCOMPARE(l.lstDelay[l.delayIndex], QStringLiteral("4s"));
    QCOMPARE(l.cmbColor, colorTexts);
    QCOMPARE(fontListTexts(), fontTexts);
    // These captions depend on the colour mode, and start-up runs in double colour.
    QCOMPARE(l.statusPanel2, QStringLiteral("[7x50]"));
    QCOMPARE(l.statusPanel3, QStringLiteral("[DOUBLE COLOR]"));
    QCOMPARE(l.label1Caption, QStringLiteral("7Z80 Double Color Software"));

    const Document &d = f.ctl.doc;
    // Font index 2 is the default entry of fontTexts. Colour index 1 is the second colour entry.
    QCOMPARE(d.fontIndex, 2);
    QCOMPARE(d.colorIndex, 1);
    QCOMPARE(d.TimeFormat, 14);
    QCOMPARE(d.DateFormat, 15);
    QVERIFY(d.ComboEventsOn);
    QCOMPARE(d.LastIndex, 0);
    QVERIFY(d.SwallowEnter && d.Saved);
    // An empty report from checkDocument is the pass condition for the document's consistency
    // after start-up.
    QCOMPARE(checkDocument(d), QString());
    QVERIFY(!f.ctl.SecondInstance);
    // Exactly one instance test is made on the first start.
    QCOMPARE(f.instanceTests, 1);
    QVERIFY(changed.count() > 0);
    // An empty problem report from the scripted prompter is the pass condition: every expected
    // question was asked and nothing else.
    QCOMPARE(f.prompter.problems(), QString());
}

void TestMainController::startUpAgain_restoresStartValuesWithoutInstanceTest()
{
    Fixture f;
    QVERIFY(f.ctl.Form_Load());
    f.edit();
    f.ctl.doc.TimeFormat = 25;
    f.ctl.doc.DateFormat = 27;
    f.ctl.doc.fontIndex = 5;
    // These picks move all three list indices away from their start values, so the re-run can be
    // seen resetting them.
    f.ctl.attributePicked(AttributeList::Method, 7);
    f.ctl.attributePicked(AttributeList::Speed, 1);
    f.ctl.attributePicked(AttributeList::Delay, 6);
    // The lists are emptied first when the document was emptied by Backspace.
    f.ctl.lists.lstMethod.clear();
    f.ctl.lists.lstSpeed.clear();
    f.ctl.lists.lstDelay.clear();

    f.otherCopy = true;  // a copy started meanwhile must not matter any more
    QVERIFY(f.ctl.Form_Load());
    // Still 1: the second Form_Load skips the instance test, so setting otherCopy has no effect.
    QCOMPARE(f.instanceTests, 1);
    QCOMPARE(f.ctl.lists.lstMethod.size(), 24);
    QCOMPARE(f.ctl.lists.methodIndex, 0);
    // The reset restores speed index 4 and delay index 3, undoing the picks of 1 and 6 made above.
    QCOMPARE(f.ctl.lists.speedIndex, 4);
    QCOMPARE(f.ctl.lists.delayIndex, 3);
    QCOMPARE(f.ctl.doc.TimeFormat, 14);
    QCOMPARE(f.ctl.doc.DateFormat, 15);
    QCOMPARE(f.ctl.doc.fontIndex, 2);
    QCOMPARE(f.ctl.doc.LastIndex, 0);
    // The file label shown by edit() is hidden again after the re-run.
    QVERIFY(!f.ctl.doc.lblFile[0].visible);
    QVERIFY(f.ctl.doc.ComboEventsOn);
    QCOMPARE(f.prompter.problems(), QString());
}

void TestMainController::secondCopy_showsMessageAndEnds()
{
    Fixture f;
    f.otherCopy = true;
    // The only question expected is an information box with an Ok button. Its text and title are
    // the ones the program uses for a second copy.
    f.prompter.expect(QStringLiteral(" Программа в процессе выполнения . . .!"),
                      QStringLiteral("DI duv AD-evizara «Ruzaror avuzad»"), Buttons::Ok, Answer::Ok,
                      Prompter::Icon::Information);
    // Form_Load returns false for a second copy and sets SecondInstance.
    QVERIFY(!f.ctl.Form_Load());
    QVERIFY(f.ctl.SecondInstance);
    QVERIFY(f.ctl.lists.lstMethod.isEmpty());  // no further start-up step ran
    QCOMPARE(f.prompter.problems(), QString());
}

void TestMainController::options_switchColourListAndResetDocument()
{
    Fixture f;
    QVERIFY(f.ctl.Form_Load());
    f.edit();
    // Colour index 9 lies beyond the two-entry single-colour list, so the switch must bring the
    // index back into range. The test expects 1.
    f.ctl.doc.colorIndex = 9;

    f.ctl.optionsAccepted(true);
    QVERIFY(f.ctl.SingleColor);
    QCOMPARE(f.ctl.lists.cmbColor, QStringList({"Red", "Bright Red"}));
    QCOMPARE(f.ctl.doc.colorIndex, 1);
    QCOMPARE(f.ctl.lists.statusPanel3, QStringLiteral("[SINGLE COLOR]"));
    QCOMPARE(f.ctl.lists.label1Caption, QStringLiteral("7Z80 Single Color Software"));
    QCOMPARE(f.ctl.lists.lstMethod.size(), 24);
    QCOMPARE(f.ctl.doc.LastIndex, 0);  // reset without a question
    // Saved is true again even though edit() cleared it: the reset leaves nothing to save.
    QVERIFY(f.ctl.doc.Saved);

    // Switching back restores the 16 double-colour texts. Neither switch repeats the instance
    // test, so the count stays at 1.
    f.ctl.optionsAccepted(false);
    QCOMPARE(f.ctl.lists.cmbColor, colorTexts);
    QCOMPARE(f.instanceTests, 1);
    QCOMPARE(f.prompter.problems(), QString());
}

// --- exit ---

void TestMainController::exitPath_data()
{
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("answer");  // -1: no question expected
    QTest::addColumn<bool>("saveSucceeds");
    QTest::addColumn<bool>("quits");
    QTest::addColumn<QStringList>("fileCalls");

    // Rows: a saved document quits without a question. No quits without saving. Yes with a
    // successful save quits after one save call. Yes with a cancelled or failed save keeps the
    // program running.
    QTest::newRow("saved: no question") << false << -1 << true << true << QStringList();
    QTest::newRow("unsaved, No") << true << int(Answer::No) << true << true << QStringList();
    QTest::newRow("unsaved, Yes, saved") << true << int(Answer::Yes) << true << true << QStringList{"save"};
    QTest::newRow("unsaved, Yes, save cancelled or failed") << true << int(Answer::Yes) << false << false
                                                            << QStringList{"save"};
}

void TestMainController::exitPath()
{
    QFETCH(bool, edited);
    QFETCH(int, answer);
    QFETCH(bool, saveSucceeds);
    QFETCH(bool, quits);

    // The same path from the menu, the toolbar's Exit button and the close box.
    for (int via = 0; via < 3; ++via) {
        // A fresh fixture for each route, so scripted answers and recorded calls never leak from
        // one route to the next.
        Fixture f;
        QVERIFY(f.ctl.Form_Load());
        if (edited)
            f.edit();
        f.files.saveSucceeds = saveSucceeds;
        if (answer >= 0)
            f.prompter.expect(QStringLiteral("Текущий файл был изменен, сохранить?"), QStringLiteral("Подсказка"),
                              Buttons::YesNo, Answer(answer), Prompter::Icon::None);
        // The menu and toolbar routes signal quitRequested rather than returning a result, so this
        // spy stands in for the return value.
        QSignalSpy quit(&f.ctl, &MainController::quitRequested);
        bool ended = false;
        if (via == 0)
            f.ctl.run(MenuCommand::mnuFileExit);
        else if (via == 1)
            f.ctl.toolbarClick(11);
        else
            ended = f.ctl.exitPath();
        // For the menu and the toolbar, "ended" means exactly one quit request. exitPath already
        // returned its answer directly.
        if (via < 2)
            ended = quit.count() == 1;
        QCOMPARE(ended, quits);
        // QTEST compares the recorded file calls against this row's fileCalls column.
        QTEST(f.files.calls, "fileCalls");
        QCOMPARE(f.prompter.problems(), QString());
        if (!quits)
            QVERIFY(!f.ctl.doc.Saved);  // the edits are still there to be saved
    }
}

void TestMainController::exitPath_secondCopyEndsAtOnce()
{
    Fixture f;
    f.otherCopy = true;
    // The icon argument is left out here, unlike the other expectations.
    f.prompter.expect(AlreadyRunningText, ProgramTitle, Buttons::Ok, Answer::Ok);
    QVERIFY(!f.ctl.Form_Load());
    // Forcing Saved to false shows that a second copy ends at once without asking to save.
    f.ctl.doc.Saved = false;
    QVERIFY(f.ctl.exitPath());
    QCOMPARE(f.prompter.problems(), QString());
}

// --- lists ---

void TestMainController::listPick_insertsOnlyWhileEventsOn()
{
    Fixture f;
    QVERIFY(f.ctl.Form_Load());
    // Hooks are recorded only after Form_Load, so insertions made by start-up do not appear in
    // calls.
    recordAllHooks(f.ctl.hooks, f.calls);
    QSignalSpy focus(&f.ctl, &MainController::canvasFocusRequested);

    // A pick is recorded as "insertAttribute <list> <index>". Method is list 0, Speed is list 1
    // and Delay is list 2, so this Speed pick at index 6 gives "insertAttribute 1 6".
    f.ctl.attributePicked(AttributeList::Speed, 6);
    QCOMPARE(f.calls, QStringList{"insertAttribute 1 6"});
    QCOMPARE(f.ctl.lists.speedIndex, 6);

    // After a reset outside start-up the first pick only turns the lists on.
    f.calls.clear();
    // The test expects the first pick after Begin to insert nothing and to turn ComboEventsOn back
    // on. The next pick then inserts normally.
    f.ctl.doc.Begin();
    f.ctl.attributePicked(AttributeList::Method, 3);
    QVERIFY(f.calls.isEmpty());
    QVERIFY(f.ctl.doc.ComboEventsOn);
    f.ctl.attributePicked(AttributeList::Delay, 2);
    QCOMPARE(f.calls, QStringList{"insertAttribute 2 2"});
    // Three focus requests, one for each pick, including the pick that inserted nothing.
    QCOMPARE(focus.count(), 3);
}

void TestMainController::fontAndColourPick_onlyRecordSelection()
{
    Fixture f;
    QVERIFY(f.ctl.Form_Load());
    recordAllHooks(f.ctl.hooks, f.calls);
    QSignalSpy focus(&f.ctl, &MainController::canvasFocusRequested);
    // Font and colour picks only store the chosen index. They call no hook and leave LastIndex at
    // 0, but each still asks for the canvas focus.
    f.ctl.fontPicked(5);
    f.ctl.colorPicked(12);
    QCOMPARE(f.ctl.doc.fontIndex, 5);
    QCOMPARE(f.ctl.doc.colorIndex, 12);
    QCOMPARE(f.ctl.doc.LastIndex, 0);
    QVERIFY(f.calls.isEmpty());
    QCOMPARE(focus.count(), 2);
}

// --- menus and toolbar ---

void TestMainController::command_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("timeFormat");
    QTest::addColumn<int>("dateFormat");
    using C = MenuCommand;
    // Time and date default to the start-up formats 14 and 15, so only the time and date rows need
    // to give their own values.
    auto row = [](const char *name, C c, QStringList calls, int time = 14, int date = 15) {
        QTest::newRow(name) << int(c) << calls << time << date;
    };
    row("mnuFileNew", C::mnuFileNew, {"new"});
    row("mnuFileOpen", C::mnuFileOpen, {"open"});
    row("mnuFileSave", C::mnuFileSave, {"save"});
    row("mnuFileSaveAs", C::mnuFileSaveAs, {"saveAs"});
    row("mnuFileClose", C::mnuFileClose, {"clear"});
    // The add command is recorded as a simulated key press with these two arguments.
    row("mnuAdd", C::mnuAdd, {"keyDown 13 2"});
    row("mnuDelete", C::mnuDelete, {"deleteMessageFile"});
    row("mnuJoint", C::mnuJoint, {"combineMessageFile"});
    // The three time items set TimeFormat to 14, 24 and 25 and leave DateFormat at 15. The three
    // date items set DateFormat to 15, 26 and 27 and leave TimeFormat alone.
    row("mnuTime1", C::mnuTime1, {"insertTime"}, 14);
    row("mnuTime2", C::mnuTime2, {"insertTime"}, 24);
    row("mnuTime3", C::mnuTime3, {"insertTime"}, 25);
    row("mnu_date1", C::mnu_date1, {"insertDate"}, 14, 15);
    row("mnu_date2", C::mnu_date2, {"insertDate"}, 14, 26);
    row("mnu_date3", C::mnu_date3, {"insertDate"}, 14, 27);
    row("mnuBeep", C::mnuBeep, {"beepPicker"});
    row("mnuSymbols", C::mnuSymbols, {"symbolPicker"});
    row("mnuBuiltGraphic", C::mnuBuiltGraphic, {"bitMapPicker"});
    row("mnuExtCha", C::mnuExtCha, {"extendCharPicker"});
    row("mnuAnimation", C::mnuAnimation, {"cartoonPicker"});
    row("mnuFileExect", C::mnuFileExect, {"latticeEditor"});
    row("mnuMSExecuteLattice", C::mnuMSExecuteLattice, {"latticeEditor"});
    // "(content)" because edit() in command() gives the window content, so it sends without
    // asking.
    row("mnuWindow (content)", C::mnuWindow, {"sendWindow"});
    row("mnuSTD", C::mnuSTD, {"sendSetTime"});
    row("mnuWT", C::mnuWT, {"workTime"});
    row("mnuAlarm", C::mnuAlarm, {"alarm"});
    row("mnuSchedule", C::mnuSchedule, {"schedule"});
    row("HAlarmOn", C::HAlarmOn, {"chime on"});
    row("HAarmOff", C::HAarmOff, {"chime off"});
    row("mnuMSTest", C::mnuMSTest, {"sendTest"});
    row("mnuMSSpecialFunction", C::mnuMSSpecialFunction, {"special"});
}

void TestMainController::command()
{
    QFETCH(int, command);
    QFETCH(QStringList, calls);
    Fixture f;
    QVERIFY(f.ctl.Form_Load());
    f.edit();  // "Окно" sends at once when the window has content
    recordAllHooks(f.ctl.hooks, f.calls);
    f.ctl.run(MenuCommand(command));
    // File calls always come before hook calls in this list, whatever order they were made in.
    QStringList all = f.files.calls + f.calls;
    QCOMPARE(all, calls);
    // Both formats are checked for every row, which also proves that commands other than time and
    // date leave them unchanged.
    QTEST(f.ctl.doc.TimeFormat, "timeFormat");
    QTEST(f.ctl.doc.DateFormat, "dateFormat");
    QCOMPARE(f.prompter.problems(), QString());
}

void TestMainController::toolbar_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("calls");
    // Odd indices are the buttons. Exit at 11 is left out here because it would quit.
    QTest::newRow("1 New") << 1 << QStringList{"new"};
    QTest::newRow("3 Open") << 3 << QStringList{"open"};
    QTest::newRow("5 Save") << 5 << QStringList{"save"};
    QTest::newRow("7 lattice editor") << 7 << QStringList{"latticeEditor"};
    QTest::newRow("9 send window") << 9 << QStringList{"sendWindow"};
    // Even indices are separators. Indices 0, 12 and 13 have no button. None of them produce a
    // call.
    for (int i : {0, 2, 4, 6, 8, 10, 12, 13})
        QTest::addRow("%d does nothing", i) << i << QStringList();
}

void TestMainController::toolbar()
{
    QFETCH(int, index);
    Fixture f;
    QVERIFY(f.ctl.Form_Load());
    f.edit();
    recordAllHooks(f.ctl.hooks, f.calls);
    f.ctl.toolbarClick(index);
    QTEST(f.files.calls + f.calls, "calls");
    QCOMPARE(f.prompter.problems(), QString());
}

void TestMainController::laterFeatures_disabledUntilConnected()
{
    Fixture f;
    // Disconnecting before Form_Load shows that start-up alone does not enable these features.
    f.ctl.setDocumentCommands(nullptr);
    QVERIFY(f.ctl.Form_Load());
    using C = MenuCommand;
    // Every command that needs the document commands. isEnabled must report each one off while the
    // commands are disconnected.
    const C later[] = {C::mnuFileNew, C::mnuFileOpen, C::mnuFileClose, C::mnuAdd, C::mnuDelete, C::mnuJoint,
                       C::mnuTime1, C::mnu_date2, C::mnuBeep, C::mnuSymbols, C::mnuBuiltGraphic, C::mnuExtCha,
                       C::mnuAnimation, C::mnuFileExect, C::mnuWindow, C::mnuSendFile, C::mnuSTD, C::mnuWT,
                       C::mnuAlarm, C::mnuSchedule, C::HAlarmOn, C::HAarmOff, C::mnuMSTest};
    for (C c : later)
        QVERIFY2(!f.ctl.isEnabled(c), qPrintable(QString::number(int(c))));
    for (int i : {1, 3, 5, 7, 9})
        QVERIFY(!f.ctl.isToolbarEnabled(i));
    // Exit, insert and change stay on even while the document commands are disconnected.
    QVERIFY(f.ctl.isToolbarEnabled(11));
    QVERIFY(f.ctl.isEnabled(C::mnuFileExit));
    QVERIFY(f.ctl.isEnabled(C::insert));
    QVERIFY(f.ctl.isEnabled(C::change));

    // Reconnecting takes effect at once, without another Form_Load.
    f.ctl.setDocumentCommands(&f.files);
    recordAllHooks(f.ctl.hooks, f.calls);
    for (C c : later)
        QVERIFY2(f.ctl.isEnabled(c), qPrintable(QString::number(int(c))));
    // Button 5 is left out: Save also needs unsaved edits, and the document is still saved.
    for (int i : {1, 3, 7, 9})
        QVERIFY(f.ctl.isToolbarEnabled(i));
}

void TestMainController::saveControls_followDocument()
{
    Fixture f;
    QVERIFY(f.ctl.Form_Load());
    // Right after start-up the document is saved, so Save, Save As and the Save button are all
    // off.
    QVERIFY(!f.ctl.isEnabled(MenuCommand::mnuFileSave));
    QVERIFY(!f.ctl.isEnabled(MenuCommand::mnuFileSaveAs));
    QVERIFY(!f.ctl.isToolbarEnabled(5));
    f.edit();
    QVERIFY(f.ctl.isEnabled(MenuCommand::mnuFileSave));
    QVERIFY(f.ctl.isToolbarEnabled(5));
    // The button follows its own flag: a disabled menu item does not stop it.
    f.ctl.doc.saveControls.fileSave = false;
    QVERIFY(!f.ctl.isEnabled(MenuCommand::mnuFileSave));
    // The Save button reads its own state, so clearing the menu flag leaves the button on.
    QVERIFY(f.ctl.isToolbarEnabled(5));
}

void TestMainController::menuOpening_setsSaveAsAndWindowItems()
{
    Fixture f;
    QVERIFY(f.ctl.Form_Load());
    recordAllHooks(f.ctl.hooks, f.calls);
    // The menus recompute their items when they open. An empty, saved document leaves Save As and
    // the send-window item off.
    f.ctl.fileMenuOpening();
    f.ctl.sendMenuOpening();
    QVERIFY(!f.ctl.isEnabled(MenuCommand::mnuFileSaveAs));
    QVERIFY(!f.ctl.isEnabled(MenuCommand::mnuWindow));
    QVERIFY(f.ctl.isToolbarEnabled(9));  // the button does not follow the item

    f.edit();
    // Opening the file menu after an edit turns Save As back on, even though its flag was cleared.
    f.ctl.doc.saveControls.fileSaveAs = false;  // e.g. after a save
    f.ctl.fileMenuOpening();
    f.ctl.sendMenuOpening();
    QVERIFY(f.ctl.isEnabled(MenuCommand::mnuFileSaveAs));
    QVERIFY(f.ctl.isEnabled(MenuCommand::mnuWindow));
}

// --- working graphic set ---

void TestMainController::insertUser_firstAsksForSetThenPicks()
{
    Fixture f;
    QVERIFY(f.ctl.Form_Load());
    recordAllHooks(f.ctl.hooks, f.calls);
    // The first insert shows the graphic-set notice with a single Ok button. It then opens the
    // file chooser, and only after a path is chosen does it open the picker.
    f.prompter.expect(chooseGraphicSetText(), QStringLiteral("Подсказка"), Buttons::Ok, Answer::Ok,
                      Prompter::Icon::None);
    // Queues the path that the next open dialog returns.
    f.chooser.answerOpen(QStringLiteral("/data/set1.Lst"));
    f.ctl.run(MenuCommand::insert);
    QCOMPARE(f.calls, QStringList{"userBitMapPicker"});
    QCOMPARE(f.ctl.doc.GraphicSetPath, QStringLiteral("/data/set1.Lst"));
    QVERIFY(f.ctl.GraphicSetChosen);
    // The first open request asked for .Lst files and started with no file name.
    const FileRequest &req = f.chooser.requests().at(0).request;
    QCOMPARE(req.filter, QStringLiteral("List file(*.Lst)"));
    QVERIFY(req.initialName.isEmpty());

    // The second time the picker opens at once.
    f.ctl.run(MenuCommand::insert);
    QCOMPARE(f.calls, QStringList({"userBitMapPicker", "userBitMapPicker"}));
    QCOMPARE(f.chooser.problems(), QString());
    QCOMPARE(f.prompter.problems(), QString());
    // The document's own file name is never touched by the list dialog.
    QCOMPARE(f.files.fileName(), QString());
}

void TestMainController::insertUser_cancelledChoice_showsNoPicker()
{
    Fixture f;
    QVERIFY(f.ctl.Form_Load());
    recordAllHooks(f.ctl.hooks, f.calls);
    for (int round = 0; round < 2; ++round) {
        // Each round asks again, because a cancelled choice leaves no set chosen.
        f.prompter.expect(chooseGraphicSetText(), HintTitle, Buttons::Ok, Answer::Ok);
        // An empty path stands for a cancelled dialog.
        f.chooser.answerOpen(QString());
        f.ctl.mnuPopInsertUser();
    }
    QVERIFY(f.calls.isEmpty());
    QVERIFY(!f.ctl.GraphicSetChosen);
    QVERIFY(f.ctl.doc.GraphicSetPath.isEmpty());
    QCOMPARE(f.chooser.problems(), QString());
    QCOMPARE(f.prompter.problems(), QString());
}

void TestMainController::changeSet_data()
{
    // Columns: the set already chosen, the answer to the question, whether the file dialog opens,
    // the path it returns (empty means cancelled), and the expected path and flag afterwards.
    QTest::addColumn<QString>("previous");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("setChosen");
    // No opens no dialog and leaves no set chosen.
    QTest::newRow("No: nothing") << QString() << int(Answer::No) << false << QString() << QString() << false;
    QTest::newRow("Yes, cancelled: keeps the set") << "/a.Lst" << int(Answer::Yes) << true << QString() << "/a.Lst"
                                                   << true;
    QTest::newRow("Yes, chosen: replaces the set") << "/a.Lst" << int(Answer::Yes) << true << "/b.Lst" << "/b.Lst"
                                                   << true;
    QTest::newRow("first choice") << QString() << int(Answer::Yes) << true << "/c.Lst" << "/c.Lst" << true;
}

void TestMainController::changeSet()
{
    QFETCH(QString, previous);
    QFETCH(int, answer);
    QFETCH(bool, dialog);
    QFETCH(QString, chosen);
    Fixture f;
    QVERIFY(f.ctl.Form_Load());
    recordAllHooks(f.ctl.hooks, f.calls);
    // A non-empty previous value preloads a chosen set, so the rows can show whether it is kept or
    // replaced.
    if (!previous.isEmpty()) {
        f.ctl.doc.GraphicSetPath = previous;
        f.ctl.GraphicSetChosen = true;
    }
    f.prompter.expect(changeGraphicSetText(), QStringLiteral("Подсказка"), Buttons::YesNo, Answer(answer),
                      Prompter::Icon::None);
    // A dialog answer is queued only for rows where the dialog is expected to open.
    if (dialog)
        f.chooser.answerOpen(chosen);
    f.ctl.run(MenuCommand::change);
    QTEST(f.ctl.doc.GraphicSetPath, "path");
    QTEST(f.ctl.GraphicSetChosen, "setChosen");
    QVERIFY(f.calls.isEmpty());  // choosing a set inserts nothing
    QCOMPARE(f.chooser.problems(), QString());
    QCOMPARE(f.prompter.problems(), QString());
}

void TestMainController::graphicSetNotices_haveTheirLines()
{
    // Both notices are split on CRLF. The change notice has 8 lines and the choose notice has 11.
    // Only a few of the lines are checked word for word.
    const QStringList change = changeGraphicSetText().split(QStringLiteral("\r\n"));
    QCOMPARE(change.size(), 8);
    QCOMPARE(change.first(), QStringLiteral("      При смене графического набора символов сохраните нужный набор символов."));
    QCOMPARE(change.at(5), QStringLiteral("      затем дважды кликните левую кнопку для добавления объекта в «Текущий список  "));
    QCOMPARE(change.last(), QStringLiteral("       списка графических объектов  Продолжить?"));
    const QStringList choose = chooseGraphicSetText().split(QStringLiteral("\r\n"));
    QCOMPARE(choose.size(), 11);
    QCOMPARE(choose.at(1), QStringLiteral(" не более восьми графических объектов. Выберите набор графических объектов для "));
    QCOMPARE(choose.at(5), QStringLiteral("      «Графическая решетка"));
    QCOMPARE(choose.last(), QStringLiteral("        на винчестере. Данный файл можно затем  выбрать для демонстрации на дисплее."));
}

// --- send commands ---

void TestMainController::sendWindow_data()
{
    QTest::addColumn<bool>("empty");
    QTest::addColumn<int>("answer");  // -1: no question
    QTest::addColumn<bool>("openLoads");
    QTest::addColumn<QStringList>("calls");
    // Rows: with content the window is sent at once. When it is empty, No does nothing, Yes opens
    // a file and sends it if one loaded, and Yes with nothing loaded stops after open.
    QTest::newRow("content: sends at once") << false << -1 << true << QStringList{"sendWindow"};
    QTest::newRow("empty, No") << true << int(Answer::No) << true << QStringList();
    QTest::newRow("empty, Yes, opened") << true << int(Answer::Yes) << true << QStringList{"open", "sendWindow"};
    QTest::newRow("empty, Yes, not opened") << true << int(Answer::Yes) << false << QStringList{"open"};
}

void TestMainController::sendWindow()
{
    QFETCH(bool, empty);
    QFETCH(int, answer);
    QFETCH(bool, openLoads);
    Fixture f;
    QVERIFY(f.ctl.Form_Load());
    if (!empty)
        f.edit();
    recordAllHooks(f.ctl.hooks, f.calls);
    // With openLoads false the fake open records its call but loads nothing.
    f.files.openLoads = openLoads;
    if (answer >= 0)
        f.prompter.expect(QStringLiteral("Окно пусто. Вы хотите переслать набор символов из файла?"),
                          QStringLiteral("DI duv AD-evizara "), Buttons::YesNo, Answer(answer));
    // Toolbar index 9 is the send-window button, which follows the same path as the menu item.
    f.ctl.toolbarClick(9);
    QTEST(f.files.calls + f.calls, "calls");
    QCOMPARE(f.prompter.problems(), QString());
}

void TestMainController::sendFromFile_data()
{
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveSucceeds");
    QTest::addColumn<bool>("openLoads");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("savedAfter");

    // A saved document asks nothing. If a file loads it is opened and sent. If open is cancelled,
    // only the open is recorded, and the file name from the earlier dialog stays.
    QTest::newRow("saved, opened") << false << -1 << true << true << QStringList{"open", "sendWindow"} << true;
    QTest::newRow("saved, open cancelled, old name lingers") << false << -1 << true << false << QStringList{"open"}
                                                             << true;
    // Cancel makes no call and leaves the edits unsaved.
    QTest::newRow("unsaved, Cancel") << true << int(Answer::Cancel) << true << true << QStringList() << false;
    QTest::newRow("unsaved, Yes, saved, opened") << true << int(Answer::Yes) << true << true
                                                 << QStringList{"save", "open", "sendWindow"} << true;
    // A failed save stops the flow before open, so the document stays unsaved.
    QTest::newRow("unsaved, Yes, save failed") << true << int(Answer::Yes) << false << true << QStringList{"save"}
                                               << false;
    QTest::newRow("unsaved, No, opened") << true << int(Answer::No) << true << true
                                         << QStringList{"open", "sendWindow"} << true;
    // No skips the save. If open is then cancelled, the document is still unsaved.
    QTest::newRow("unsaved, No, open cancelled: still unsaved") << true << int(Answer::No) << true << false
                                                                << QStringList{"open"} << false;
}

void TestMainController::sendFromFile()
{
    QFETCH(bool, edited);
    QFETCH(int, answer);
    QFETCH(bool, saveSucceeds);
    QFETCH(bool, openLoads);
    Fixture f;
    QVERIFY(f.ctl.Form_Load());
    if (edited)
        f.edit();
    recordAllHooks(f.ctl.hooks, f.calls);
    f.files.fileName_ = QStringLiteral("/old/name.MSG");  // from an earlier dialog
    f.files.saveSucceeds = saveSucceeds;
    f.files.openLoads = openLoads;
    // This question offers Yes, No and Cancel, unlike the two-button exit question.
    if (answer >= 0)
        f.prompter.expect(QStringLiteral("Набор символов было изменен, сохранить?"), QStringLiteral("Подсказка"),
                          Buttons::YesNoCancel, Answer(answer));
    f.ctl.run(MenuCommand::mnuSendFile);
    QTEST(f.files.calls + f.calls, "calls");
    // Saved afterwards is true whenever a file was opened and sent, even after answering No.
    QTEST(f.ctl.doc.Saved, "savedAfter");
    if (edited && f.calls.contains(QStringLiteral("sendWindow")))
        QVERIFY(!f.ctl.doc.FileLoaded);  // used up by this upload
    QCOMPARE(f.prompter.problems(), QString());
}

TAVOLIN_TEST_MAIN(TestMainController)
#include "tst_main_controller.moc"

// Enter and Escape in every window of the program: Enter presses the button
// with the focus or the window's default button (only the send window has
// one), Escape closes nothing, whether the focus is on a list, a box or a
// button.
#include "app/about_box.h"
#include "app/option_dialog.h"
#include "document/caret_blink.h"
#include "editing/editing_harness.h"
#include "graphics/lattice_editor.h"
#include "graphics/lattice_store.h"
#include "graphics/ui/edit_dot_dialog.h"
#include "graphics/ui/graphic_list_window.h"
#include "graphics/ui/lattice_window.h"
#include "link/send_window_model.h"
#include "link/ui/send_window.h"
#include "pickers/ui/extend_char_dialog.h"
#include "pickers/ui/picker_dialog.h"
#include "pickers/ui/user_bitmap_dialog.h"
#include "platform/ui/window_keys.h"
#include "settings/recording_opener.h"
#include "settings/settings_file.h"
#include "settings/ui/alarm_dialog.h"
#include "settings/ui/clock_format_dialog.h"
#include "settings/ui/schedule_dialog.h"
#include "settings/ui/special_dialog.h"
#include "settings/ui/work_time_dialog.h"
#include "support/fake_services.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompter.h"
#include "support/test_main.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <memory>

using namespace tavolin;
using namespace tavolin::test;

namespace {

// The places the keys are tried in each window ("" where the window has no
// such control), and the button Enter presses when no button has the focus.
struct WindowCase {
    // Object name of the window. It is used both to build the window through Rig::make and to look
    // up its keys with windowKeys.
    const char *window;
    // Object names of a list, of a box or other non-button control, and of a button. An empty
    // string means the window has no such place, and enterAndEscape_data makes no rows for it.
    const char *list;
    const char *box;
    const char *button;
    // The default button windowKeys must report, with a null default compared as "". It is also
    // the press expected from Enter when the focus is not on a button.
    const char *enterPresses;
};

// One row per window. Only frmSend names a default button, so only there does Enter from its box
// Text4 press a button ("cmdOk"). frmDot has no button and gets rows only for its box.
const WindowCase Cases[] = {
    {"frmSend", "", "Text4", "Command4", "cmdOk"},
    {"frmschedule", "lstDate", "cmbStartH", "cmdOk", ""},
    {"frmworktime", "", "cmbOnH", "cmdOk", ""},
    {"frmalarm", "", "txtTimes", "cmdOk", ""},
    {"frmsettime", "", "Opt12Hour", "cmdOk", ""},
    {"frmSpecial", "lstDate", "cmbFile", "cmdOk", ""},
    {"frmCartoon", "lstCartoon", "", "cmdCancel", ""},
    {"frmBeep", "lstBeep", "", "cmdCancel", ""},
    {"frmBitMap", "", "", "cmdClose", ""},
    {"frmSymbol", "", "", "cmdClose", ""},
    {"frmExtendChar", "", "", "cmdClose", ""},
    {"frmUserBitMap", "", "", "cmdClose", ""},
    {"frmDot", "", "DeduZizoControl1", "", ""},
    {"frmEditDot", "", "txtISN", "cmdCancel", ""},
    {"frmBMPList", "", "", "cmdBrowse", ""},
    {"frmoption", "", "Option1", "Command2", ""},
    {"frmAbout", "", "", "cmdOk", ""},
};

// Every window on stand-ins of its services, in a data folder of its own.
struct Rig {
    // Declared first so that settings, built from its path, has the folder ready. Members are
    // built in declaration order, so each member below may use those above it.
    QTemporaryDir home;
    SettingsFile settings{home.path()};
    EditingHarness editing;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    RecordingOpener opener;
    // Built on editing.doc, so editing must stay declared above it.
    CaretBlink blink{editing.doc, [] { return true; }};
    RecordingPauser pauser;
    FixedClock clock{QDateTime(QDate(2006, 2, 5), QTime(7, 5, 9))};
    // store reads through settings, and graphics and latticeEditor are both built on store, which
    // fixes this order.
    LatticeStore store{settings};
    LatticeStoreGraphics graphics{store};
    LatticeEditor latticeEditor{store, prompter, &blink};
    QString listName;
    // SendWindow is built from *sendModel, so the model is kept in the Rig rather than inside
    // make. The tests declare the window after the Rig, so the window is destroyed before the
    // model.
    std::unique_ptr<SendWindowModel> sendModel;

    // Builds the window named in Cases with its services from this rig, or returns nullptr for a
    // name it does not know. Both tests catch a nullptr with QVERIFY.
    std::unique_ptr<QDialog> make(const QString &name)
    {
        const QString folder = home.path();
        if (name == QLatin1String("frmSend")) {
            // The send window is tried on a Message request. formLoad runs on the model before the
            // window is built, and refresh runs after the renaming below.
            sendModel = std::make_unique<SendWindowModel>(
                SendWindowModel::Services{opener.requests(), editing.doc, settings, prompter, pauser, clock, &blink},
                SendRequest::Message);
            sendModel->formLoad();
            auto window = std::make_unique<SendWindow>(*sendModel);
            // Named here so that the "Command4" entry in Cases finds this button through
            // findChild.
            window->Command4->setObjectName(QStringLiteral("Command4"));  // "ВЫХОД"
            window->refresh();
            return window;
        }
        if (name == QLatin1String("frmschedule"))
            return std::make_unique<ScheduleDialog>(opener, prompter, &blink, nullptr, folder);
        if (name == QLatin1String("frmworktime"))
            return std::make_unique<WorkTimeDialog>(opener, prompter, &blink, nullptr, folder);
        if (name == QLatin1String("frmalarm"))
            return std::make_unique<AlarmDialog>(opener, prompter, &blink, nullptr, folder);
        if (name == QLatin1String("frmsettime"))
            return std::make_unique<ClockFormatDialog>(opener, &blink, nullptr, folder);
        if (name == QLatin1String("frmSpecial"))
            return std::make_unique<SpecialDialog>(opener, prompter, &blink, nullptr, folder);
        // These four windows are one PickerDialog class, told apart only by their PickerId.
        const struct {
            const char *name;
            PickerId id;
        } pickers[] = {{"frmCartoon", PickerId::Cartoon},
                       {"frmBeep", PickerId::Beep},
                       {"frmBitMap", PickerId::BitMap},
                       {"frmSymbol", PickerId::Symbol}};
        for (const auto &p : pickers)
            if (name == QLatin1String(p.name))
                return std::make_unique<PickerDialog>(p.id, editing.editor, nullptr);
        if (name == QLatin1String("frmExtendChar"))
            return std::make_unique<ExtendCharDialog>(editing.editor);
        if (name == QLatin1String("frmUserBitMap"))
            return std::make_unique<UserBitMapDialog>(editing.editor, store, prompter);
        if (name == QLatin1String("frmDot"))
            return std::make_unique<LatticeWindow>(store, prompter, &blink, nullptr);
        if (name == QLatin1String("frmEditDot"))
            return std::make_unique<EditDotDialog>(latticeEditor, nullptr);
        if (name == QLatin1String("frmBMPList"))
            return std::make_unique<GraphicListWindow>(graphics, prompter, chooser, listName, nullptr, nullptr);
        if (name == QLatin1String("frmoption"))
            return std::make_unique<OptionDialog>(false, nullptr);
        if (name == QLatin1String("frmAbout"))
            return std::make_unique<AboutBox>(nullptr);
        return nullptr;
    }
};

// Brings the tab or page that holds the widget to the front.
void bringToFront(QWidget *w)
{
    // Walks up from the widget. Each QStackedWidget on the way is switched to the child that holds
    // the widget, so a control on a page that is not showing, such as a send-window tab, can take
    // the focus.
    for (QWidget *child = w, *p = w->parentWidget(); p; child = p, p = p->parentWidget())
        if (auto *pages = qobject_cast<QStackedWidget *>(p))
            pages->setCurrentWidget(child);
}

} // namespace

class TestWindowKeys : public QObject {
    Q_OBJECT
private slots:
    // Keeps the application running when a tested window closes, so the rows after it still run.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void everyWindowIsListed();
    void enterAndEscape_data();
    void enterAndEscape();
};

// Each window is built in a fresh Rig. The check confirms its object name matches its row, it has
// a windowKeys entry, its default button matches enterPresses, and it has no cancel button, which
// is why Escape closes nothing.
void TestWindowKeys::everyWindowIsListed()
{
    // A window left out of the table would still follow the rule, but the
    // decision for it would be nowhere to read.
    for (const WindowCase &c : Cases) {
        Rig rig;
        std::unique_ptr<QDialog> window = rig.make(QLatin1String(c.window));
        QVERIFY2(window, c.window);
        QCOMPARE(window->objectName(), QLatin1String(c.window));
        const WindowKeys *keys = windowKeys(window->objectName());
        QVERIFY2(keys, c.window);
        QCOMPARE(QLatin1String(keys->defaultButton ? keys->defaultButton : ""), QLatin1String(c.enterPresses));
        QVERIFY(!keys->cancelButton);
    }
}

// Each non-empty place gives two rows, Enter and Escape. Enter from a button expects that button;
// Enter from elsewhere expects enterPresses. For example, frmschedule has a list, a box and a
// button, so it gives six rows, and its list's Enter row expects no press.
void TestWindowKeys::enterAndEscape_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("focus");     // object name of the widget with the focus
    QTest::addColumn<bool>("enter");         // else Escape
    QTest::addColumn<QString>("pressed");   // the button the key pressed, "" for none
    for (const WindowCase &c : Cases) {
        const struct {
            const char *kind;
            const char *name;
        } places[] = {{"list", c.list}, {"box", c.box}, {"button", c.button}};
        for (const auto &place : places) {
            if (!*place.name)
                continue;
            const bool onButton = QLatin1String(place.kind) == QLatin1String("button");
            const QString enterPresses = QLatin1String(onButton ? place.name : c.enterPresses);
            QTest::addRow("%s, %s %s: Enter", c.window, place.kind, place.name)
                << QString::fromLatin1(c.window) << QString::fromLatin1(place.name) << true << enterPresses;
            QTest::addRow("%s, %s %s: Escape", c.window, place.kind, place.name)
                << QString::fromLatin1(c.window) << QString::fromLatin1(place.name) << false << QString();
        }
    }
}

// Shows the window, puts the focus on the named control, sends one key, then checks which buttons
// reported a click and that the window is still shown.
void TestWindowKeys::enterAndEscape()
{
    QFETCH(QString, window);
    QFETCH(QString, focus);
    QFETCH(bool, enter);
    QFETCH(QString, pressed);

    Rig rig;
    std::unique_ptr<QDialog> w = rig.make(window);
    QVERIFY(w);
    // The buttons only report that they were pressed: what they do is not
    // what this test is about.
    QStringList presses;
    for (QPushButton *b : w->findChildren<QPushButton *>()) {
        // Removes every handler of the button's clicked signal, so a press only records its name
        // and opens no question or closes nothing on its own.
        QObject::disconnect(b, &QPushButton::clicked, nullptr, nullptr);
        connect(b, &QPushButton::clicked, this, [&presses, b] { presses << b->objectName(); });
    }
    w->show();
    // The key is sent only after the window is active, so focus and default-button handling act as
    // for a user.
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QWidget *target = w->findChild<QWidget *>(focus);
    QVERIFY2(target, qPrintable(focus));
    // Done before setFocus, because a control on a hidden page would not take the focus. QTRY
    // waits until it really has it.
    bringToFront(target);
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());

    QTest::keyClick(target, enter ? Qt::Key_Return : Qt::Key_Escape);
    // Lets any queued reaction to the key, such as a deferred click or close, run before the
    // checks.
    QCoreApplication::processEvents();

    // Expects exactly one press of the expected button, or none when pressed is empty. A second
    // press or a wrong button also fails.
    QCOMPARE(presses, pressed.isEmpty() ? QStringList() : QStringList{pressed});
    QVERIFY2(w->isVisible(), "the key closed the window");
}

TAVOLIN_TEST_MAIN(TestWindowKeys)
#include "tst_window_keys.moc"

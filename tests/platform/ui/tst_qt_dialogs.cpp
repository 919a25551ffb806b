// The Qt prompter and file chooser show what they are asked, exactly, and
// report the user's choice.
#include "platform/ui/qt_file_chooser.h"
#include "platform/ui/qt_prompter.h"
#include "platform/ui/window_services.h"
#include "support/test_main.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

using namespace tavolin;
using Buttons = Prompter::Buttons;
using Answer = Prompter::Answer;
using Icon = Prompter::Icon;

namespace {

// Runs `act` on the modal dialog of type T once it is shown.
template <typename T>
void whenShown(std::function<void(T *)> act)
{
    // The dialog runs its own modal loop inside the call that shows it, so the action must be
    // armed first and then found by polling from inside that loop; the timer has no parent and
    // removes itself.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // The cast skips any other modal widget, and polling goes on until a dialog of type T is
        // on top.
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            // The timer is stopped before act runs, because act may process events and would
            // otherwise be started a second time while it is still running.
            timer->stop();
            // The timer is deleted later rather than at once, because this code is running inside
            // its own timeout signal.
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

} // namespace

class TestQtDialogs : public QObject {
    Q_OBJECT
private slots:
    void prompter_showsExactQuestion_data();
    void prompter_showsExactQuestion();
    void prompter_closedWithoutButton_givesCautiousAnswer();
    void prompter_escapeAndCloseBox_data();
    void prompter_escapeAndCloseBox();
    void fileChooser_saveUsesRequestAndDoesNotAskOverwrite();
    void fileChooser_cancelGivesEmptyPath();
    void windowForeground_followsActiveWindow();
};

void TestQtDialogs::prompter_showsExactQuestion_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("press");  // QMessageBox::StandardButton
    QTest::addColumn<int>("shown");  // the buttons the box must have
    QTest::addColumn<int>("answer");
    QTest::newRow("ok notice") << int(Buttons::Ok) << int(Icon::Information) << int(QMessageBox::Ok)
                               << int(QMessageBox::Ok) << int(Answer::Ok);
    QTest::newRow("ok cancel: cancel") << int(Buttons::OkCancel) << int(Icon::Warning) << int(QMessageBox::Cancel)
                                       << int(QMessageBox::Ok | QMessageBox::Cancel) << int(Answer::Cancel);
    QTest::newRow("yes no: no") << int(Buttons::YesNo) << int(Icon::Question) << int(QMessageBox::No)
                                << int(QMessageBox::Yes | QMessageBox::No) << int(Answer::No);
    QTest::newRow("yes no cancel: yes") << int(Buttons::YesNoCancel) << int(Icon::None) << int(QMessageBox::Yes)
                                        << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
                                        << int(Answer::Yes);
    QTest::newRow("yes no cancel: cancel") << int(Buttons::YesNoCancel) << int(Icon::Critical)
                                           << int(QMessageBox::Cancel)
                                           << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
                                           << int(Answer::Cancel);
}

// The text has markup and a trailing blank, so it must reach the box unchanged and not be trimmed.
void TestQtDialogs::prompter_showsExactQuestion()
{
    QFETCH(int, buttons);
    QFETCH(int, icon);
    QFETCH(int, press);
    QFETCH(int, shown);
    QFETCH(int, answer);
    const QString text = QStringLiteral("Файл <b>a.MSG</b> изменён. Сохранить? ");
    const QString title = QStringLiteral("Бегущая строка");
    QString seenText, seenTitle;
    int seenButtons = 0;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    // This runs inside ask's modal loop, so the seen values are all set before ask returns and
    // they are compared.
    whenShown<QMessageBox>([&](QMessageBox *box) {
        seenText = box->text();
        seenTitle = box->windowTitle();
        seenButtons = int(box->standardButtons());
        seenIcon = box->icon();
        box->button(QMessageBox::StandardButton(press))->click();
    });
    QtPrompter prompter(nullptr);
    QCOMPARE(prompter.ask(text, title, Buttons(buttons), Icon(icon)), Answer(answer));
    QCOMPARE(seenText, text);
    QCOMPARE(seenTitle, title);
    QCOMPARE(seenButtons, shown);
    // The table is indexed by the int value of Icon, so it follows Prompter::Icon's order starting
    // from None.
    const QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Information, QMessageBox::Question,
                                       QMessageBox::Warning, QMessageBox::Critical};
    QCOMPARE(seenIcon, icons[icon]);
}

// A box closed without any button gets the cautious answer: Cancel when Cancel is offered,
// otherwise No.
void TestQtDialogs::prompter_closedWithoutButton_givesCautiousAnswer()
{
    QtPrompter prompter(nullptr);
    // A fresh watcher is armed before each ask, because each one stops after acting on a single
    // dialog.
    whenShown<QMessageBox>([](QMessageBox *box) { box->reject(); });
    QCOMPARE(prompter.ask(QStringLiteral("?"), QStringLiteral("t"), Buttons::YesNoCancel), Answer::Cancel);
    whenShown<QMessageBox>([](QMessageBox *box) { box->reject(); });
    QCOMPARE(prompter.ask(QStringLiteral("?"), QStringLiteral("t"), Buttons::YesNo), Answer::No);
}

void TestQtDialogs::prompter_escapeAndCloseBox_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("escape");  // else the title bar's close box
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<int>("answer");   // when it closes
    // A Yes/No question is answered by its buttons alone; a box with Cancel
    // takes Escape and the close box as Cancel, a notice as OK.
    for (const bool escape : {true, false}) {
        const char *way = escape ? "escape" : "close box";
        QTest::addRow("yes no: %s", way) << int(Buttons::YesNo) << escape << true << int(Answer::Yes);
        QTest::addRow("yes no cancel: %s", way) << int(Buttons::YesNoCancel) << escape << false << int(Answer::Cancel);
        QTest::addRow("ok cancel: %s", way) << int(Buttons::OkCancel) << escape << false << int(Answer::Cancel);
        QTest::addRow("ok: %s", way) << int(Buttons::Ok) << escape << false << int(Answer::Ok);
    }
}

void TestQtDialogs::prompter_escapeAndCloseBox()
{
    QFETCH(int, buttons);
    QFETCH(bool, escape);
    QFETCH(bool, staysOpen);
    QFETCH(int, answer);
    bool openAfterKey = false;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        // The QPointer becomes null if the box is deleted when it closes, so the check after
        // processing events never touches a freed box.
        QPointer<QMessageBox> alive(box);
        for (int round = 0; round < 2; ++round) {  // a second try changes nothing
            if (escape) {
                // The key goes to the focused button, as a real key press would, or to the box
                // itself when nothing has focus.
                QWidget *focus = box->focusWidget();
                QTest::keyClick(focus ? focus : box, Qt::Key_Escape);
            } else {
                box->windowHandle()->close();  // as the window manager's close box does
            }
            // The key press or the close request is handled before visibility is checked.
            QCoreApplication::processEvents();
            if (!alive || !box->isVisible())
                return;
        }
        // If the box is still open after two tries, Yes is clicked so that ask can return; the
        // Yes/No rows expect that answer.
        openAfterKey = true;
        box->button(QMessageBox::Yes)->click();
    });
    QtPrompter prompter(nullptr);
    QCOMPARE(prompter.ask(QStringLiteral("Текущий файл был изменен, сохранить?"), QStringLiteral("Подсказка"),
                          Buttons(buttons)),
             Answer(answer));
    QCOMPARE(openAfterKey, staysOpen);
}

// An existing doc.MSG is chosen, so the dialog would normally ask before overwriting it; the test
// requires that it does not ask.
void TestQtDialogs::fileChooser_saveUsesRequestAndDoesNotAskOverwrite()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QFile existing(tmp.filePath(QStringLiteral("doc.MSG")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();

    QString title, suffix;
    QStringList filters;
    bool confirms = true;
    whenShown<QFileDialog>([&](QFileDialog *dialog) {
        title = dialog->windowTitle();
        suffix = dialog->defaultSuffix();
        filters = dialog->nameFilters();
        confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        dialog->selectFile(tmp.filePath(QStringLiteral("doc.MSG")));
        // QFileDialog declares accept as protected, so it is called through QDialog; virtual
        // dispatch still reaches QFileDialog's version.
        static_cast<QDialog *>(dialog)->accept();
    });
    QtFileChooser chooser(nullptr);
    const FileRequest request{QStringLiteral("Сохранить как"), QStringLiteral("Файлы сообщений (*.MSG *.msg)"),
                              QStringLiteral("MSG"), tmp.filePath(QStringLiteral("old.MSG"))};
    QCOMPARE(chooser.saveFile(request), tmp.filePath(QStringLiteral("doc.MSG")));
    QCOMPARE(title, request.title);
    QCOMPARE(suffix, request.defaultSuffix);
    // Exactly one name filter is expected, equal to the request's filter.
    QCOMPARE(filters, QStringList{request.filter});
    QVERIFY(!confirms);
}

void TestQtDialogs::fileChooser_cancelGivesEmptyPath()
{
    // Rejecting the open dialog must give an empty path.
    whenShown<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
    QtFileChooser chooser(nullptr);
    QCOMPARE(chooser.openFile(FileRequest{QStringLiteral("Открыть"), QStringLiteral("*.Lst"), {}, {}}), QString());
}

// The window is created without a parent and deleted by hand, so the helper has to handle a window
// that no longer exists.
void TestQtDialogs::windowForeground_followsActiveWindow()
{
    auto *window = new QWidget;
    WindowForeground foreground(window);
    QVERIFY(!foreground.isForeground());
    window->show();
    // Activation goes through the window system, so the test waits for it before checking.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY(foreground.isForeground());
    delete window;
    QVERIFY(!foreground.isForeground());  // a closed window is never in front
}

TAVOLIN_TEST_MAIN(TestQtDialogs)
#include "tst_qt_dialogs.moc"

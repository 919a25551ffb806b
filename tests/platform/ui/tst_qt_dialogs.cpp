// The Qt prompter and file chooser show what they are asked, exactly, and
// report the user's choice.
#include "platform/ui/qt_file_chooser.h"
#include "platform/ui/qt_prompter.h"
#include "platform/ui/window_services.h"
#include "support/test_main.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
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
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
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
    const QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Information, QMessageBox::Question,
                                       QMessageBox::Warning, QMessageBox::Critical};
    QCOMPARE(seenIcon, icons[icon]);
}

void TestQtDialogs::prompter_closedWithoutButton_givesCautiousAnswer()
{
    QtPrompter prompter(nullptr);
    whenShown<QMessageBox>([](QMessageBox *box) { box->reject(); });
    QCOMPARE(prompter.ask(QStringLiteral("?"), QStringLiteral("t"), Buttons::YesNoCancel), Answer::Cancel);
    whenShown<QMessageBox>([](QMessageBox *box) { box->reject(); });
    QCOMPARE(prompter.ask(QStringLiteral("?"), QStringLiteral("t"), Buttons::YesNo), Answer::No);
}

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
        static_cast<QDialog *>(dialog)->accept();
    });
    QtFileChooser chooser(nullptr);
    const FileRequest request{QStringLiteral("Сохранить как"), QStringLiteral("Файлы сообщений (*.MSG *.msg)"),
                              QStringLiteral("MSG"), tmp.filePath(QStringLiteral("old.MSG"))};
    QCOMPARE(chooser.saveFile(request), tmp.filePath(QStringLiteral("doc.MSG")));
    QCOMPARE(title, request.title);
    QCOMPARE(suffix, request.defaultSuffix);
    QCOMPARE(filters, QStringList{request.filter});
    QVERIFY(!confirms);
}

void TestQtDialogs::fileChooser_cancelGivesEmptyPath()
{
    whenShown<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
    QtFileChooser chooser(nullptr);
    QCOMPARE(chooser.openFile(FileRequest{QStringLiteral("Открыть"), QStringLiteral("*.Lst"), {}, {}}), QString());
}

void TestQtDialogs::windowForeground_followsActiveWindow()
{
    auto *window = new QWidget;
    WindowForeground foreground(window);
    QVERIFY(!foreground.isForeground());
    window->show();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY(foreground.isForeground());
    delete window;
    QVERIFY(!foreground.isForeground());  // a closed window is never in front
}

TAVOLIN_TEST_MAIN(TestQtDialogs)
#include "tst_qt_dialogs.moc"

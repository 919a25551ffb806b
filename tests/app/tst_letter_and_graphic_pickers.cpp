// "Расширенные символы" opens the letter picker over the main window; its
// clicks insert at the canvas caret and a font it switches shows in the list.
// "Вставить" of the user graphics menu opens the user graphic picker on the
// working set chosen first.
#include "app/feature_wiring.h"
#include "app/main_window.h"
#include "graphics/graphic_list_file.h"
#include "pickers/ui/extend_char_dialog.h"
#include "pickers/ui/user_bitmap_dialog.h"
#include "support/check_document.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompter.h"
#include "support/stored_graphics.h"
#include "support/test_main.h"

#include <QAction>
#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace tavolin;
using namespace tavolin::test;

namespace {

// Builds a mouse event at a widget-local position, with its global position from mapToGlobal, and
// delivers it at once with sendEvent, not through the window system.
void send(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

class TestLetterAndGraphicPickers : public QObject {
    Q_OBJECT
private slots:
    void menuItem_opensPicker_clicksInsertAtTheCaret();
    void userGraphicInsert_choosesSetThenPickerInserts();
};

void TestLetterAndGraphicPickers::menuItem_opensPicker_clicksInsertAtTheCaret()
{
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    MainWindow window(prompter, chooser, [] { return false; });
    QVERIFY(window.start());
    connectFeatures(window);
    Document &doc = window.controller().doc;
    // Font 6 is set before the refresh, so the window starts from a font that has no table entry.
    doc.fontIndex = 6;
    window.refresh();

    QAction *item = window.menuItem(QStringLiteral("mnuExtCha"));
    QVERIFY(item->isEnabled());
    bool ran = false;
    // The dialog is shown modally, so trigger does not return until it closes; the zero-delay
    // lambda runs inside that modal loop.
    QTimer::singleShot(0, &window, [&] {
        auto *dialog = qobject_cast<ExtendCharDialog *>(QApplication::activeModalWidget());
        // A failing QVERIFY inside the lambda only returns from the lambda, so ran stays false and
        // the QVERIFY(ran) after the trigger reports it.
        QVERIFY(dialog);
        QCOMPARE(dialog->parentWidget(), &window);
        // Font 6 has no entry in the table: the list shows font 2 at once.
        QCOMPARE(window.findChild<QComboBox *>(QStringLiteral("cmbFont"))->currentIndex(), 2);
        QWidget *area = dialog->letters();
        // The point works out to x 236, y 13, where the comment places Ж.
        const QPoint zhe(32 * 7 + 12, 13);  // Ж
        // The move, press and release are sent in the order a real click produces.
        send(area, QEvent::MouseMove, zhe, Qt::NoButton, Qt::NoButton);
        send(area, QEvent::MouseButtonPress, zhe, Qt::LeftButton, Qt::LeftButton);
        send(area, QEvent::MouseButtonRelease, zhe, Qt::LeftButton, Qt::NoButton);
        ran = true;
        // Rejecting closes the dialog, so item->trigger() returns.
        dialog->reject();
    });
    item->trigger();
    QVERIFY(ran);
    // One letter was inserted, at element index 1.
    QCOMPARE(doc.LastIndex, 1);
    QCOMPARE(doc.Elements[1].Code.trimmed(), QByteArray("23"));
    QCOMPARE(doc.Elements[1].Kind.trimmed(), QByteArray("57"));
    // The inserted letter and the document both carry font 2, the font the picker switched to.
    QCOMPARE(doc.Elements[1].FontIndex, 2);
    QCOMPARE(doc.fontIndex, 2);
    // The insertion changes the document, so saving becomes enabled.
    QVERIFY(window.menuItem(QStringLiteral("mnuFileSave"))->isEnabled());
    QCOMPARE(checkDocument(doc), QString());
    QCOMPARE(prompter.problems(), QString());
}

void TestLetterAndGraphicPickers::userGraphicInsert_choosesSetThenPickerInserts()
{
    // Two stored graphics in the program's data folder, a set naming 2 and 1.
    storeTestGraphics(2);
    QTemporaryDir dir;
    const QString set = dir.filePath(QStringLiteral("work.Lst"));
    QString error;
    // The set names graphic 2 first and graphic 1 second, so row two of the picker is graphic 1.
    QVERIFY(writeGraphicListFile(set, {2, 1}, &error));

    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    MainWindow window(prompter, chooser, [] { return false; });
    QVERIFY(window.start());
    connectFeatures(window);
    Document &doc = window.controller().doc;
    // The hint is expected first and answered Ok; then the chooser answers the open dialog with
    // the set file.
    prompter.expect(chooseGraphicSetText(), QStringLiteral("Подсказка"), Prompter::Buttons::Ok, Prompter::Answer::Ok);
    chooser.answerOpen(set);

    QAction *item = window.menuItem(QStringLiteral("insert"));
    QVERIFY(item->isEnabled());
    bool ran = false;
    QTimer::singleShot(0, &window, [&] {
        auto *dialog = qobject_cast<UserBitMapDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->parentWidget(), &window);
        // The picker shows one row for each of the two graphics named in the set.
        QCOMPARE(dialog->picker().rowCount(), 2);
        QWidget *rows = dialog->rows();
        // y works out to 42, on the second row, which holds graphic 1.
        const QPoint second(100, 32 + 10);
        send(rows, QEvent::MouseButtonPress, second, Qt::LeftButton, Qt::LeftButton);
        send(rows, QEvent::MouseButtonRelease, second, Qt::LeftButton, Qt::NoButton);
        // The row click must leave the insert button enabled before it is clicked.
        QVERIFY(dialog->insertButton()->isEnabled());
        dialog->insertButton()->click();
        ran = true;
        dialog->reject();
    });
    item->trigger();
    QVERIFY(ran);
    // The chosen set path is kept in the document.
    QCOMPARE(doc.GraphicSetPath, set);
    QCOMPARE(doc.LastIndex, 1);
    QCOMPARE(doc.Elements[1].Code.trimmed(), QByteArray("22"));
    QCOMPARE(doc.Elements[1].Kind.trimmed(), QByteArray("122"));
    // A red pixel confirms that the picture inserted is graphic 1, picked at position 2.
    QCOMPARE(doc.picPrint.pixel(10, 10), qRgb(255, 0, 0));  // graphic 1, at position 2
    QCOMPARE(checkDocument(doc), QString());
    QCOMPARE(prompter.problems(), QString());
    // An empty chooser report means the scripted open answer was used as planned.
    QCOMPARE(chooser.problems(), QString());
}

TAVOLIN_TEST_MAIN(TestLetterAndGraphicPickers)
#include "tst_letter_and_graphic_pickers.moc"

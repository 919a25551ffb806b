// Keys pressed on the main window's canvas reach the editing core: typing,
// Enter, Backspace back to the start state, and "Добавить" as Ctrl+Enter.
#include "app/app_fakes.h"
#include "app/canvas_view.h"
#include "app/feature_wiring.h"
#include "app/main_window.h"
#include "support/check_document.h"
#include "support/render_from_records.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompter.h"
#include "support/test_main.h"

#include <QTest>

using namespace tavolin;
using namespace tavolin::test;

namespace {

// A key press as the platform delivers it, also for letters of other scripts.
void press(QWidget *w, int key, const QString &text = {})
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &event);
}

} // namespace

class TestTypingWiring : public QObject {
    Q_OBJECT
private slots:
    void canvasKeys_typeBreakAndErase();
};

void TestTypingWiring::canvasKeys_typeBreakAndErase()
{
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    MainWindow window(prompter, chooser, [] { return false; });
    QVERIFY(window.start());
    connectFeatures(window);
    MainController &ctl = window.controller();
    CanvasView *canvas = window.canvas();

    press(canvas, 0x0414, QStringLiteral("Д"));
    press(canvas, 0x0410, QStringLiteral("а"));
    press(canvas, Qt::Key_Exclam, QStringLiteral("!"));
    press(canvas, Qt::Key_Return, QStringLiteral("\r"));
    QTest::keyClicks(canvas, QStringLiteral("ok"));
    QCOMPARE(ctl.doc.MsgText, QByteArray("\n\xc4\xe0!\r\nok"));
    QCOMPARE(checkDocument(ctl.doc), QString());
    QCOMPARE(compareWithRecords(ctl.doc), QString());
    QCOMPARE(ctl.doc.Cur.top, 28);

    // Erasing everything runs the start-up filling again: lists back at
    // their start selections, Enter swallowed.
    ctl.lists.speedIndex = 1;
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(canvas, Qt::Key_Backspace);
    QCOMPARE(ctl.doc.LastIndex, 0);
    QCOMPARE(ctl.lists.speedIndex, 4);
    QVERIFY(ctl.doc.ComboEventsOn);
    QTest::keyClick(canvas, Qt::Key_Return);
    QCOMPARE(ctl.doc.LastIndex, 0);
    QCOMPARE(prompter.problems(), QString());
}

TAVOLIN_TEST_MAIN(TestTypingWiring)
#include "tst_typing_wiring.moc"

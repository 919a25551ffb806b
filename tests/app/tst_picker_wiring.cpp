// The picker menu items of the main window open their dialogs, which insert
// into the window's document anywhere in the text.
#include "app/canvas_view.h"
#include "app/feature_wiring.h"
#include "app/main_window.h"
#include "pickers/ui/picker_dialog.h"
#include "pickers/ui/picture_item.h"
#include "support/check_document.h"
#include "support/picker_painter.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompter.h"
#include "support/test_main.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

using namespace tavolin;
using namespace tavolin::test;

namespace {

// Runs `act` on the modal picker once it is shown; a dialog still open
// afterwards is closed with its close button. With TAVOLIN_SHOTS set, the
// dialog and the window are saved there as pictures to look at.
void whenShown(MainWindow &window, const std::function<void(PickerDialog &)> &act)
{
    QTimer::singleShot(0, &window, [&window, act] {
        auto *d = qobject_cast<PickerDialog *>(QApplication::activeModalWidget());
        QVERIFY(d);
        act(*d);
        const QString shots = qEnvironmentVariable("TAVOLIN_SHOTS");
        if (!shots.isEmpty()) {
            d->grab().save(shots + QLatin1Char('/') + d->objectName() + QStringLiteral(".png"));
            window.grab().save(shots + QStringLiteral("/window-") + d->objectName() + QStringLiteral(".png"));
        }
        if (d->isVisible())
            d->closeButton()->click();
    });
}

} // namespace

class TestPickerWiring : public QObject {
    Q_OBJECT
private slots:
    void menuItems_openPickersThatInsertAnywhere();
};

void TestPickerWiring::menuItems_openPickersThatInsertAnywhere()
{
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    MainWindow window(prompter, chooser, [] { return false; });
    QVERIFY(window.start());
    connectFeatures(window);
    window.show();
    Document &doc = window.controller().doc;
    for (const char *item : {"mnuAnimation", "mnuBeep", "mnuBuiltGraphic", "mnuSymbols"})
        QVERIFY2(window.menuItem(QLatin1String(item))->isEnabled(), item);

    QTest::keyClicks(window.canvas(), QStringLiteral("abc"));
    whenShown(window, [](PickerDialog &d) {
        QCOMPARE(d.objectName(), QStringLiteral("frmCartoon"));
        d.insertButton()->click();
    });
    window.menuItem(QStringLiteral("mnuAnimation"))->trigger();
    QCOMPARE(doc.Elements[4].code(), int(CodeCartoon));
    QCOMPARE(doc.Elements[4].param(), 7);

    // Inside the text, behind "a": a symbol in the colour selected now, then
    // a built-in graphic and a beep right after it.
    doc.CurX = 16;
    doc.CurY = 0;
    doc.colorIndex = 8;
    whenShown(window, [](PickerDialog &d) {
        QTest::mouseClick(d.picture(7), Qt::LeftButton);
        d.insertButton()->click();
    });
    window.menuItem(QStringLiteral("mnuSymbols"))->trigger();
    whenShown(window, [](PickerDialog &d) {
        QTest::mouseClick(d.picture(1), Qt::LeftButton);
        d.insertButton()->click();
    });
    window.menuItem(QStringLiteral("mnuBuiltGraphic"))->trigger();
    whenShown(window, [](PickerDialog &d) {
        d.list()->setCurrentRow(1);
        d.insertButton()->click();
    });
    window.menuItem(QStringLiteral("mnuBeep"))->trigger();

    QCOMPARE(doc.Elements[2].code(), int(CodeSymbol));
    QCOMPARE(doc.Elements[2].ColorIndex, 8);
    QCOMPARE(doc.Elements[3].code(), int(CodeBitMap));
    QCOMPARE(doc.Elements[4].code(), int(CodeBeep));
    QCOMPARE(doc.CurX, 16 + 48 + 224 + 80);
    QCOMPARE(doc.Cur.left, doc.CurX);
    QCOMPARE(checkDocument(doc), QString());
    QCOMPARE(compareWithRecords(doc, pickerPainter()), QString());
    QVERIFY(!doc.Saved);
    QVERIFY(window.menuItem(QStringLiteral("mnuFileSave"))->isEnabled());
}

TAVOLIN_TEST_MAIN(TestPickerWiring)
#include "tst_picker_wiring.moc"

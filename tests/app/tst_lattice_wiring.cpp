// "Графическая решетка" and toolbar button 7 open the lattice editor over the
// main window, with the caret hidden until it closes.
#include "app/feature_wiring.h"
#include "app/main_window.h"
#include "document/caret_blink.h"
#include "graphics/ui/lattice_window.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompter.h"
#include "support/test_main.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTimer>

using namespace tavolin;
using namespace tavolin::test;

class TestLatticeWiring : public QObject {
    Q_OBJECT
private slots:
    void toolbarAndMenu_openTheEditor();
};

void TestLatticeWiring::toolbarAndMenu_openTheEditor()
{
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    MainWindow window(prompter, chooser, [] { return false; });
    QVERIFY(window.start());
    // Button 7 stays disabled until the features are connected and the window refreshed.
    QVERIFY(!window.toolbarButton(7)->isEnabled());
    connectFeatures(window);
    window.refresh();
    QVERIFY(window.toolbarButton(7)->isEnabled());
    QVERIFY(window.menuItem(QStringLiteral("mnuFileExect"))->isEnabled());

    // Round 0 opens the editor from the toolbar and round 1 from the menu item; both must give the
    // same result.
    for (int round = 0; round < 2; ++round) {
        QString seen;
        QTimer::singleShot(0, [&] {
            auto *editor = qobject_cast<LatticeWindow *>(QApplication::activeModalWidget());
            if (!editor)
                return;
            // Records the parent check, the two label texts and the caret blink interval while the
            // editor is open.
            seen = QStringLiteral("%1 %2 %3 %4")
                       .arg(editor->parentWidget() == &window)
                       .arg(editor->lblISN()->text(), editor->lblTotal()->text())
                       .arg(window.controller().blink().interval());
            // Exiting the editor ends its modal run, so the trigger that opened it returns.
            editor->action(QStringLiteral("mnuFileExit"))->trigger();
        });
        if (round == 0)
            window.toolbarButton(7)->trigger();
        else
            window.menuItem(QStringLiteral("mnuFileExect"))->trigger();
        // Expected: the parent is the window, the labels read "1" and "0", and the blink interval
        // is HideInterval while the editor is open.
        QCOMPARE(seen, QStringLiteral("1 1 0 %1").arg(HideInterval));
        // After the editor closes, the interval is back to BlinkInterval.
        QCOMPARE(window.controller().blink().interval(), BlinkInterval);
    }
    QCOMPARE(prompter.problems(), QString());
}

TAVOLIN_TEST_MAIN(TestLatticeWiring)
#include "tst_lattice_wiring.moc"

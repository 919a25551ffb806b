// The lattice editor's "Создать список отправки" opens the graphic list
// window over the editor, on the stored graphics and connected to the send
// window; each opening starts with an empty list.
#include "app/feature_wiring.h"
#include "app/main_window.h"
#include "graphics/lattice_store.h"
#include "graphics/ui/graphic_list_window.h"
#include "graphics/ui/lattice_window.h"
#include "settings/settings_file.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompter.h"
#include "support/test_main.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

using namespace tavolin;
using namespace tavolin::test;

class TestGraphicListWiring : public QObject {
    Q_OBJECT
private slots:
    void editorMenu_opensTheListWindow();
};

void TestGraphicListWiring::editorMenu_opensTheListWindow()
{
    // Two stored graphics in the data folder.
    {
        // Scoped so the settings and store objects are destroyed before the main window is built.
        SettingsFile settings;
        LatticeStore store(settings);
        // One 320 by 28 black picture is saved as both graphics 1 and 2, with the same total
        // variable passed to each save.
        QImage picture(320, 28, QImage::Format_RGB32);
        picture.fill(Qt::black);
        int total = 0;
        QVERIFY(store.saveLattice(1, total, picture));
        QVERIFY(store.saveLattice(2, total, picture));
    }
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    MainWindow window(prompter, chooser, [] { return false; });
    QVERIFY(window.start());
    connectFeatures(window);
    window.refresh();

    QStringList seen;
    // Queued before toolbar button 7 is triggered, so it runs once the lattice editor is the
    // active modal widget.
    QTimer::singleShot(0, [&] {
        auto *editor = qobject_cast<LatticeWindow *>(QApplication::activeModalWidget());
        if (!editor)
            return;
        QAction *item = editor->action(QStringLiteral("mnuFileSendList"));
        // If the send-list item is disabled, the lambda returns early, seen stays empty and the
        // comparison below fails.
        if (!item->isEnabled())
            return;
        // Two rounds show that each opening starts with an empty list; each inner lambda is queued
        // before the trigger that opens the list window.
        for (int round = 0; round < 2; ++round) {
            QTimer::singleShot(0, [&] {
                auto *list = qobject_cast<GraphicListWindow *>(QApplication::activeModalWidget());
                if (!list)
                    return;
                // Joins five facts into one line, for example "1 Список графических объектов 2 0
                // 1": parent is the editor, the title, two stored graphics, none chosen, and
                // sendGraphics set.
                seen << QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(list->parentWidget() == editor)
                            .arg(list->windowTitle())
                            .arg(list->model().StoredCount)
                            .arg(list->model().ChosenCount())
                            .arg(bool(list->model().sendGraphics));
                // An entry is added and then cleared, so the second round's chosen count of 0
                // shows that the new opening does not keep the old list.
                list->model().AddEntry(2);
                list->model().ClearList();   // nothing unsaved: closing asks nothing
                QTest::mouseClick(list->button(QStringLiteral("cmdClose")), Qt::LeftButton);
            });
            item->trigger();
        }
        // Leaving the editor ends its modal run, so the toolbar trigger below returns.
        editor->action(QStringLiteral("mnuFileExit"))->trigger();
    });
    window.toolbarButton(7)->trigger();

    const QString expected = QStringLiteral("1 Список графических объектов 2 0 1");
    // Both rounds must record the same line.
    QCOMPARE(seen, (QStringList{expected, expected}));
    QCOMPARE(prompter.problems(), QString());
}

TAVOLIN_TEST_MAIN(TestGraphicListWiring)
#include "tst_graphic_list_wiring.moc"

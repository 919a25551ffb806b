// A mouse press on the main window's canvas places the caret through the
// connected feature, and the font and colour lists show the new selection.
#include "app/canvas_view.h"
#include "app/feature_wiring.h"
#include "app/main_window.h"
#include "editing/editor.h"
#include "render/glyph_renderer.h"
#include "support/fake_services.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompter.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QtTest>

using namespace tavolin;
using namespace tavolin::test;

class TestCanvasMouse : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void click_placesCaretAndListsFollow();
};

void TestCanvasMouse::click_placesCaretAndListsFollow()
{
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    MainWindow window(prompter, chooser, [] { return false; });
    QVERIFY(window.start());
    connectFeatures(window);
    Document &doc = window.controller().doc;
    GlyphRenderer glyphs(doc);
    CountingBeeper beeper;
    Editor editor(doc, glyphs, beeper, prompter);

    // Two 32-pixel glyphs in font 1 colour 5, then other selections.
    doc.fontIndex = 1;
    doc.colorIndex = 5;
    editor.KeyPress('a');
    editor.KeyPress('b');
    doc.fontIndex = 6;
    doc.colorIndex = 9;
    window.refresh();
    window.show();
    QCOMPARE(window.list("cmbFont")->currentIndex(), 6);

    QTest::mouseClick(window.canvas(), Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(doc.CurX, 32);
    QCOMPARE(doc.CurY, 0);
    QCOMPARE(doc.Cur.left, 32);
    QCOMPARE(window.list("cmbFont")->currentIndex(), 1);
    QCOMPARE(window.list("cmbColor")->currentIndex(), 5);

    // The right button moves nothing.
    QTest::mouseClick(window.canvas(), Qt::RightButton, {}, QPoint(2, 10));
    QCOMPARE(doc.CurX, 32);

    QTest::mouseClick(window.canvas(), Qt::LeftButton, {}, QPoint(2, 10));
    QCOMPARE(doc.CurX, 0);
    QCOMPARE(window.list("cmbFont")->currentIndex(), 2);
    QCOMPARE(window.list("cmbColor")->currentIndex(), 1);
    QCOMPARE(prompter.problems(), QString());
}

TAVOLIN_TEST_MAIN(TestCanvasMouse)
#include "tst_canvas_mouse.moc"

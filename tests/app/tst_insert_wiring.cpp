// The main window's mode, speed and pause lists, its date and time menu items
// and typing inside the text reach the insertion engine.
#include "app/app_fakes.h"
#include "app/canvas_view.h"
#include "app/feature_wiring.h"
#include "app/main_window.h"
#include "render/tag_pictures.h"
#include "support/check_document.h"
#include "support/render_from_records.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompter.h"
#include "support/test_main.h"

#include <QAction>
#include <QComboBox>
#include <QTest>

using namespace tavolin;
using namespace tavolin::test;

class TestInsertWiring : public QObject {
    Q_OBJECT
private slots:
    void listsMenusAndKeys_insertInsideTheText();
};

void TestInsertWiring::listsMenusAndKeys_insertInsideTheText()
{
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    MainWindow window(prompter, chooser, [] { return false; });
    QVERIFY(window.start());
    connectFeatures(window);
    MainController &ctl = window.controller();
    Document &doc = ctl.doc;
    CanvasView *canvas = window.canvas();
    const ElementPainter tags = [](const ElementInfo &e) -> QImage {
        const TagPictures &p = tagPictures();
        switch (e.code()) {
        case CodeMethod: return p.picMethod[e.param()];
        case CodeSpeed: return p.picSpeed[e.param()];
        case CodeDelay: return p.picPause[e.param()];
        default: return {};
        }
    };

    QTest::keyClicks(canvas, QStringLiteral("abc"));
    // A user pick at the end appends; setting the selection from code does not.
    emit window.list("lstSpeed")->activated(6);
    window.list("lstDelay")->setCurrentIndex(2);
    QCOMPARE(doc.LastIndex, 4);
    QCOMPARE(doc.Elements[4].code(), int(CodeSpeed));
    QCOMPARE(doc.Elements[4].param(), 6);

    // Inside the text, behind "a": a mode tag, then a typed character.
    doc.CurX = 16;
    doc.CurY = 0;
    emit window.list("lstMethod")->activated(9);
    QCOMPARE(doc.Elements[2].code(), int(CodeMethod));
    QCOMPARE(doc.Elements[2].param(), 9);
    QCOMPARE(doc.CurX, 96);
    QCOMPARE(doc.Cur.left, 96);
    QTest::keyClicks(canvas, QStringLiteral("z"));
    QCOMPARE(doc.MsgText, QByteArray("\na\x0c" "zbc\x14"));
    QCOMPARE(checkDocument(doc), QString());
    QCOMPARE(compareWithRecords(doc, tags), QString());

    // The date and time menu items choose the format and insert at the caret.
    window.menuItem("mnu_date2")->trigger();
    QCOMPARE(doc.DateFormat, int(CodeDateYMD));
    QCOMPARE(doc.Elements[4].code(), int(CodeDateYMD));
    window.menuItem("mnuTime3")->trigger();
    QCOMPARE(doc.TimeFormat, int(CodeTime24));
    QCOMPARE(doc.Elements[5].code(), int(CodeTime24));
    QCOMPARE(doc.CurX, doc.Elements[5].PosX);
    QCOMPARE(checkDocument(doc), QString());
    QCOMPARE(prompter.problems(), QString());
}

TAVOLIN_TEST_MAIN(TestInsertWiring)
#include "tst_insert_wiring.moc"

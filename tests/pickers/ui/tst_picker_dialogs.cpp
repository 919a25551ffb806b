// The picker dialogs' lifecycle: cancel or close keeps the choice, an
// insertion that unloads starts afresh, the close box unloads, insert waits
// for the first pick, a double click picks and inserts, one pick shows.
#include "../../editing/editing_harness.h"
#include "pickers/ui/picker_host.h"
#include "pickers/ui/picture_item.h"
#include "support/picker_painter.h"
#include "support/test_main.h"

#include <QListWidget>
#include <QPushButton>
#include <QTimer>

using namespace tavolin;
using namespace tavolin::test;

namespace {

struct DialogHarness : EditingHarness {
    PickerHost host{editor, nullptr};
    int insertions = 0;
    DialogHarness() { host.inserted = [this] { ++insertions; }; }

    // Opens the picker and runs `act` inside its modal loop; a dialog still
    // open afterwards is hidden with its close button.
    void open(PickerId id, const std::function<void(PickerDialog &)> &act)
    {
        host.aboutToShow = [act](PickerDialog &d) {
            QTimer::singleShot(0, &d, [&d, act] {
                act(d);
                if (d.isVisible())
                    d.closeButton()->click();
            });
        };
        host.show(id);
    }
};

} // namespace

class TestPickerDialogs : public QObject {
    Q_OBJECT
private slots:
    void listPicker_cancelKeepsSelection_insertThatUnloadsStartsAfresh();
    void picturePicker_insertDisabledUntilPicked_closeKeepsThePick();
    void closeBox_unloads();
    void doubleClick_picksAndInserts();
    void secondPick_movesTheInversion();
};

void TestPickerDialogs::listPicker_cancelKeepsSelection_insertThatUnloadsStartsAfresh()
{
    DialogHarness h;
    // Load selects the last animation; the dialog shows its row.
    h.open(PickerId::Cartoon, [](PickerDialog &d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Рисунок"));
        QCOMPARE(d.list()->currentRow(), 7);
        QVERIFY(d.insertButton()->isEnabled());
        d.list()->setCurrentRow(3);
    });
    QVERIFY(h.host.loaded(PickerId::Cartoon));
    // Inserting twice: the animation stays open, both go in.
    h.open(PickerId::Cartoon, [](PickerDialog &d) {
        QCOMPARE(d.list()->currentRow(), 3);
        d.insertButton()->click();
        d.insertButton()->click();
        QVERIFY(d.isVisible());
    });
    QCOMPARE(h.insertions, 2);
    QCOMPARE(h.doc.LastIndex, 2);
    QCOMPARE(h.doc.Elements[2].param(), 3);
    QCOMPARE(h.doc.Elements[2].PosX, 160);

    // The beep picker unloads after inserting and reopens at its first entry.
    h.open(PickerId::Beep, [](PickerDialog &d) {
        QCOMPARE(d.list()->currentRow(), 0);
        d.list()->setCurrentRow(2);
        d.insertButton()->click();
        QVERIFY(!d.isVisible());
    });
    QVERIFY(!h.host.loaded(PickerId::Beep));
    QCOMPARE(h.doc.Elements[3].code(), int(CodeBeep));
    QCOMPARE(h.doc.Elements[3].param(), 2);
    h.open(PickerId::Beep, [](PickerDialog &d) {
        QCOMPARE(d.list()->currentRow(), 0);
        QCOMPARE(d.list()->font().pointSize(), 12);
    });
    QCOMPARE(h.oracles(pickerPainter()), QString());
}

void TestPickerDialogs::picturePicker_insertDisabledUntilPicked_closeKeepsThePick()
{
    DialogHarness h;
    h.open(PickerId::Symbol, [](PickerDialog &d) {
        QVERIFY(!d.insertButton()->isEnabled());
        d.insertButton()->click();  // disabled: nothing happens
        QTest::mouseClick(d.picture(4), Qt::LeftButton);
        QVERIFY(d.insertButton()->isEnabled());
    });
    QCOMPARE(h.doc.LastIndex, 0);
    // Reopened after "Закрыть": inserts the symbol picked before, no new click.
    h.open(PickerId::Symbol, [](PickerDialog &d) {
        QVERIFY(d.insertButton()->isEnabled());
        d.insertButton()->click();
    });
    QCOMPARE(h.doc.LastIndex, 1);
    QCOMPARE(h.doc.Elements[1].code(), int(CodeSymbol));
    QCOMPARE(h.doc.Elements[1].param(), 4);
    QCOMPARE(h.oracles(pickerPainter()), QString());
}

void TestPickerDialogs::closeBox_unloads()
{
    DialogHarness h;
    h.open(PickerId::BitMap, [](PickerDialog &d) {
        QTest::mouseClick(d.picture(2), Qt::LeftButton);
        d.close();
    });
    QVERIFY(!h.host.loaded(PickerId::BitMap));
    h.open(PickerId::BitMap, [](PickerDialog &d) {
        QVERIFY(!d.insertButton()->isEnabled());
        QCOMPARE(d.state.SelectedIndex, 0);
    });
    h.open(PickerId::Cartoon, [](PickerDialog &d) {
        d.list()->setCurrentRow(1);
        d.close();
    });
    h.open(PickerId::Cartoon, [](PickerDialog &d) { QCOMPARE(d.list()->currentRow(), 7); });
    QCOMPARE(h.doc.LastIndex, 0);
}

void TestPickerDialogs::doubleClick_picksAndInserts()
{
    DialogHarness h;
    h.open(PickerId::BitMap, [](PickerDialog &d) {
        // What a double click delivers: press and release, then the second
        // press as a double click, then its release.
        QTest::mouseClick(d.picture(5), Qt::LeftButton);
        QTest::mouseDClick(d.picture(5), Qt::LeftButton);
        QTest::mouseRelease(d.picture(5), Qt::LeftButton);
        QVERIFY(d.isVisible());
    });
    QCOMPARE(h.doc.LastIndex, 1);
    QCOMPARE(h.doc.Elements[1].code(), int(CodeBitMap));
    QCOMPARE(h.doc.Elements[1].param(), 5);
    QCOMPARE(h.doc.Elements[1].PosX, 224);
    QCOMPARE(h.oracles(pickerPainter()), QString());
}

void TestPickerDialogs::secondPick_movesTheInversion()
{
    DialogHarness h;
    h.open(PickerId::Symbol, [](PickerDialog &d) {
        QTest::mouseClick(d.picture(3), Qt::LeftButton);
        QTest::mouseClick(d.picture(5), Qt::RightButton);
        for (int i = 0; i < 30; ++i)
            QCOMPARE(d.picture(i)->shownInverted(), i == 5);
        QCOMPARE(d.state.SelectedIndex, 5);
        QCOMPARE(d.state.picInsert, pickerItemPicture(PickerId::Symbol, 5));
    });
    // Hidden and shown again, the pictures show as stored; the pick stays.
    h.open(PickerId::Symbol, [](PickerDialog &d) {
        QVERIFY(!d.picture(5)->shownInverted());
        QCOMPARE(d.state.SelectedIndex, 5);
    });
}

TAVOLIN_TEST_MAIN(TestPickerDialogs)
#include "tst_picker_dialogs.moc"

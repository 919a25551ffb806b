// "Расширенные символы" opens the letter picker over the main window; its
// clicks insert at the canvas caret and a font it switches shows in the list.
#include "app/feature_wiring.h"
#include "app/main_window.h"
#include "pickers/ui/extend_char_dialog.h"
#include "support/check_document.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompter.h"
#include "support/test_main.h"

#include <QAction>
#include <QComboBox>
#include <QMouseEvent>
#include <QTimer>

using namespace tavolin;
using namespace tavolin::test;

namespace {

// Delivers a mouse event at once with sendEvent; its global position comes from mapToGlobal of the
// widget-local point.
void send(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

class TestLetterPickerWiring : public QObject {
    Q_OBJECT
private slots:
    void menuItem_opensPicker_clicksInsertAtTheCaret();
};

void TestLetterPickerWiring::menuItem_opensPicker_clicksInsertAtTheCaret()
{
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    MainWindow window(prompter, chooser, [] { return false; });
    QVERIFY(window.start());
    connectFeatures(window);
    Document &doc = window.controller().doc;
    // Set before refresh: this font has no table entry, and the picker must fall back to font 2.
    doc.fontIndex = 6;
    window.refresh();

    QAction *item = window.menuItem(QStringLiteral("mnuExtCha"));
    QVERIFY(item->isEnabled());
    bool ran = false;
    // The lambda is queued before the trigger and runs inside the dialog's modal loop, since
    // trigger blocks until the dialog closes.
    QTimer::singleShot(0, &window, [&] {
        auto *dialog = qobject_cast<ExtendCharDialog *>(QApplication::activeModalWidget());
        // Failures here leave only the lambda, so ran stays false and is caught after the trigger.
        QVERIFY(dialog);
        QCOMPARE(dialog->parentWidget(), &window);
        // Font 6 has no entry in the table: the list shows font 2 at once.
        QCOMPARE(window.findChild<QComboBox *>(QStringLiteral("cmbFont"))->currentIndex(), 2);
        QWidget *area = dialog->letters();
        // x works out to 236 and y to 13, the point the comment places on Ж.
        const QPoint zhe(32 * 7 + 12, 13);  // Ж
        // A move, then press and release, mirrors a real click on the letter area.
        send(area, QEvent::MouseMove, zhe, Qt::NoButton, Qt::NoButton);
        send(area, QEvent::MouseButtonPress, zhe, Qt::LeftButton, Qt::LeftButton);
        send(area, QEvent::MouseButtonRelease, zhe, Qt::LeftButton, Qt::NoButton);
        ran = true;
        // Rejecting the dialog ends its modal loop so the menu trigger returns.
        dialog->reject();
    });
    item->trigger();
    QVERIFY(ran);
    // Exactly one element was added, at index 1, after the click.
    QCOMPARE(doc.LastIndex, 1);
    QCOMPARE(doc.Elements[1].Code.trimmed(), QByteArray("23"));
    QCOMPARE(doc.Elements[1].Kind.trimmed(), QByteArray("57"));
    // Both the new element and the document's current font become 2.
    QCOMPARE(doc.Elements[1].FontIndex, 2);
    QCOMPARE(doc.fontIndex, 2);
    // The change to the document enables the save item.
    QVERIFY(window.menuItem(QStringLiteral("mnuFileSave"))->isEnabled());
    QCOMPARE(checkDocument(doc), QString());
    QCOMPARE(prompter.problems(), QString());
}

TAVOLIN_TEST_MAIN(TestLetterPickerWiring)
#include "tst_letter_picker_wiring.moc"

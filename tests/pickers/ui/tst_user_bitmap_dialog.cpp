// The user graphic picker window: texts, rows, a click picking, a
// double-click inserting once, and the highlight never inserted.
#include "editing/editing_harness.h"
#include "graphics/lattice_store.h"
#include "pickers/ui/user_bitmap_dialog.h"
#include "settings/settings_file.h"
#include "support/test_main.h"

#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

using namespace tavolin;
using namespace tavolin::test;

namespace {

void send(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void click(QWidget *w, QPoint pos)
{
    send(w, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    send(w, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

QImage solid(QRgb colour)
{
    // Flat rows of one colour, so a single screenshot pixel tells which graphic is drawn where.
    QImage p(320, 28, QImage::Format_RGB32);
    p.fill(colour);
    return p;
}

struct DialogRig {
    EditingHarness h;
    QTemporaryDir dir;
    SettingsFile settings{dir.path()};
    LatticeStore store{settings};

    DialogRig()
    {
        int total = 0;
        store.saveLattice(1, total, solid(qRgb(255, 0, 0)));
        store.saveLattice(2, total, solid(qRgb(0, 255, 0)));
        store.saveLattice(3, total, solid(qRgb(255, 255, 0)));
        const QString set = dir.filePath(QStringLiteral("set.Lst"));
        QFile f(set);
        if (f.open(QIODevice::WriteOnly))
            f.write("\"3;1;2;\"\r\n");
        h.doc.GraphicSetPath = set;
    }
};

} // namespace

class TestUserBitMapDialog : public QObject {
    Q_OBJECT
private slots:
    void texts_andRows();
    void click_picksAndShowsItInverted_insertTakesTheStoredImage();
    void doubleClick_picksAndInsertsOnce();
};

void TestUserBitMapDialog::texts_andRows()
{
    DialogRig r;
    UserBitMapDialog d(r.h.editor, r.store, r.h.prompter);
    QCOMPARE(d.windowTitle(), QStringLiteral("Заранее определить битовую карту"));
    QCOMPARE(d.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Выберите битовую карту для вставки:"));
    QCOMPARE(d.insertButton()->text(), QStringLiteral("Вставить"));
    QVERIFY(!d.insertButton()->isEnabled());
    QCOMPARE(d.findChild<QPushButton *>(QStringLiteral("cmdClose"))->text(), QStringLiteral("Закрыть"));
    // The rows area is 321 x 257.
    QCOMPARE(d.rows()->size(), QSize(321, 257));
    d.show();
    const QImage shot = d.rows()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.pixel(5, 5), qRgb(255, 255, 0));   // row 1 at y 0: graphic 3
    QCOMPARE(shot.pixel(5, 37), qRgb(255, 0, 0));    // row 2 at y 32: graphic 1
    QCOMPARE(shot.pixel(5, 69), qRgb(0, 255, 0));    // row 3 at y 64: graphic 2
}

void TestUserBitMapDialog::click_picksAndShowsItInverted_insertTakesTheStoredImage()
{
    DialogRig r;
    UserBitMapDialog d(r.h.editor, r.store, r.h.prompter);
    int changes = 0;
    d.changed = [&changes] { ++changes; };
    d.show();
    // y 30 is in the gap between row 1 (y 0 to 27) and row 2 (y 32 to 59), so nothing is picked.
    click(d.rows(), QPoint(10, 30));  // the gap below row 1
    QVERIFY(!d.insertButton()->isEnabled());
    click(d.rows(), QPoint(10, 40));
    QCOMPARE(d.picker().SelectedIndex, 2);
    QVERIFY(d.insertButton()->isEnabled());
    const QImage shot = d.rows()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The picked red row is shown inverted: (255, 0, 0) becomes (0, 255, 255).
    QCOMPARE(shot.pixel(5, 37), qRgb(0, 255, 255));  // red shown inverted
    QCOMPARE(r.h.doc.LastIndex, 0);
    d.insertButton()->click();
    QCOMPARE(changes, 1);
    QCOMPARE(r.h.doc.LastIndex, 1);
    QCOMPARE(r.h.doc.Elements[1].Kind.trimmed(), QByteArray("122"));
    // What gets inserted is the stored red picture, not the inverted one shown.
    QCOMPARE(r.h.doc.picPrint.copy(0, 0, 320, 28), solid(qRgb(255, 0, 0)));
}

void TestUserBitMapDialog::doubleClick_picksAndInsertsOnce()
{
    DialogRig r;
    UserBitMapDialog d(r.h.editor, r.store, r.h.prompter);
    d.show();
    // y 70 falls in row 3 (y 64 to 91), so its Kind is 123.
    const QPoint row3(100, 70);
    click(d.rows(), row3);
    send(d.rows(), QEvent::MouseButtonDblClick, row3, Qt::LeftButton, Qt::LeftButton);
    send(d.rows(), QEvent::MouseButtonRelease, row3, Qt::LeftButton, Qt::NoButton);
    // Unlike the letter window, a double click here inserts only once.
    QCOMPARE(r.h.doc.LastIndex, 1);
    QCOMPARE(r.h.doc.Elements[1].Kind.trimmed(), QByteArray("123"));
}

TAVOLIN_TEST_MAIN(TestUserBitMapDialog)
#include "tst_user_bitmap_dialog.moc"

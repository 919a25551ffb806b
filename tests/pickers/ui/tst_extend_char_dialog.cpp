// The extended-character picker window: texts, and mouse events over the
// letters becoming hover, click and double-click.
#include "editing/editing_harness.h"
#include "pickers/letter_pictures.h"
#include "pickers/ui/extend_char_dialog.h"
#include "support/test_main.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

using namespace tavolin;
using namespace tavolin::test;

namespace {

QPoint letterCentre(int index)
{
    // There are 11 letters per row on a 32-pixel pitch, and the point is near the middle of each
    // 24 x 26 letter. For example, index 53 is column 9, row 4, which gives (300, 141).
    return {32 * (index % 11) + 12, 32 * (index / 11) + 13};
}

void send(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // Both the widget-local and the global position are given, as a real mouse event carries.
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void move(QWidget *w, QPoint pos) { send(w, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton); }

void click(QWidget *w, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    send(w, QEvent::MouseButtonPress, pos, button, button);
    // On release, the buttons still held are none.
    send(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

void doubleClick(QWidget *w, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    // The same order a real double click delivers: press and release, then the second press as a
    // double-click event, then its release.
    click(w, pos, button);
    send(w, QEvent::MouseButtonDblClick, pos, button, button);
    send(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

} // namespace

class TestExtendCharDialog : public QObject {
    Q_OBJECT
private slots:
    void texts();
    void hoverThenClick_insertsTheHoveredLetter();
    void clickWithoutHover_andBetweenLetters_insertNothing();
    void doubleClick_insertsTwice_rightButtonNever();
    void hoveredLetter_showsInverted();
};

void TestExtendCharDialog::texts()
{
    EditingHarness h;
    ExtendCharDialog d(h.editor);
    QCOMPARE(d.windowTitle(), QStringLiteral("Дополнительные символы"));
    QCOMPARE(d.findChild<QLabel *>(QStringLiteral("Label1"))->text(),
             QStringLiteral("Выберите дополнительный символ для вставки :"));
    QCOMPARE(d.findChild<QPushButton *>(QStringLiteral("cmdClose"))->text(), QStringLiteral("Закрыть"));
    // 32 * 10 + 24 = 344 by 32 * 5 + 26 = 186: eleven columns and six rows, the last of each only
    // a letter wide.
    QCOMPARE(d.letters()->size(), QSize(32 * 10 + 24, 32 * 5 + 26));
    QVERIFY(!(d.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(d.windowFlags() & Qt::WindowMaximizeButtonHint));
}

void TestExtendCharDialog::hoverThenClick_insertsTheHoveredLetter()
{
    EditingHarness h;
    ExtendCharDialog d(h.editor);
    int changes = 0;
    d.changed = [&changes] { ++changes; };
    d.show();
    QWidget *area = d.letters();
    // Two letters are hovered, and only the last one hovered is inserted.
    move(area, letterCentre(3));
    move(area, letterCentre(53));  // у
    click(area, letterCentre(53));
    QCOMPARE(h.doc.LastIndex, 1);
    // Kind is 5 followed by the letter's index, so index 53 gives 553.
    QCOMPARE(h.doc.Elements[1].Kind.trimmed(), QByteArray("553"));
    QCOMPARE(changes, 1);
    // A look-alike: the Latin letter typed after it.
    move(area, letterCentre(29));  // Ь
    click(area, letterCentre(29));
    QCOMPARE(h.doc.LastIndex, 2);
    QCOMPARE(h.doc.Elements[2].Code.trimmed(), QByteArray("b"));
}

void TestExtendCharDialog::clickWithoutHover_andBetweenLetters_insertNothing()
{
    EditingHarness h;
    ExtendCharDialog d(h.editor);
    d.show();
    QWidget *area = d.letters();
    // Without any pointer movement nothing is hovered, so the click inserts nothing.
    click(area, letterCentre(12));  // no pointer movement yet
    QCOMPARE(h.doc.LastIndex, 0);
    move(area, letterCentre(12));
    // x 28 lies past letter 0's 24 pixels (0 to 23) and before letter 1 at 32.
    click(area, QPoint(28, 10));    // in the gap between two letters
    QCOMPARE(h.doc.LastIndex, 0);
    // Pressed on one letter, released over another: no click.
    send(area, QEvent::MouseButtonPress, letterCentre(12), Qt::LeftButton, Qt::LeftButton);
    send(area, QEvent::MouseButtonRelease, letterCentre(13), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(h.doc.LastIndex, 0);
}

void TestExtendCharDialog::doubleClick_insertsTwice_rightButtonNever()
{
    EditingHarness h;
    ExtendCharDialog d(h.editor);
    d.show();
    QWidget *area = d.letters();
    move(area, letterCentre(4));
    // Right-button clicks and double clicks are ignored.
    doubleClick(area, letterCentre(4), Qt::RightButton);
    click(area, letterCentre(4), Qt::RightButton);
    QCOMPARE(h.doc.LastIndex, 0);
    // The first click inserts once and the double-click press inserts again, giving two elements.
    doubleClick(area, letterCentre(4));
    QCOMPARE(h.doc.LastIndex, 2);
    QCOMPARE(h.doc.Elements[1].Kind.trimmed(), QByteArray("54"));
    QCOMPARE(h.doc.Elements[2].Kind.trimmed(), QByteArray("54"));
}

void TestExtendCharDialog::hoveredLetter_showsInverted()
{
    EditingHarness h;
    ExtendCharDialog d(h.editor);
    d.show();
    QWidget *area = d.letters();
    move(area, letterCentre(20));
    move(area, letterCentre(21));
    const QImage shot = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage &plain20 = letterPictures()[20];
    QImage inverted21 = letterPictures()[21];
    inverted21.invertPixels();
    // Letter 20 is column 9, row 1, at (288, 32), and is shown plain. Letter 21 is column 10 at
    // (320, 32) and is shown inverted, as the last one hovered.
    QCOMPARE(shot.copy(32 * 9, 32, 24, 26), plain20);
    QCOMPARE(shot.copy(32 * 10, 32, 24, 26), inverted21);
}

TAVOLIN_TEST_MAIN(TestExtendCharDialog)
#include "tst_extend_char_dialog.moc"

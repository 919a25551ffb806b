// Qt key events to dispatcher calls: key codes, shift bits, typed bytes.
#include "editing/editing_harness.h"
#include "editing/ui/editing_feature.h"
#include "editing/ui/key_translation.h"
#include "platform/glyph_face.h"
#include "support/test_main.h"

#include <QKeyEvent>

using namespace tavolin;
using namespace tavolin::test;

// Qt Test class. Each key-event case is checked twice: in translateKey's result alone, and in what
// deliverKey or EditingFeature does to a document.
class TestKeyTranslation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void translate_data();
    void translate();
    void deliver_typesCyrillicAsCodePageByte();
    void deliver_enterAndBackspaceDispatchOnly();
    void deliver_refusedKeyTypesNothingAndWarnsOnce();
    void feature_typesAndBreaksParagraphs();
};

void TestKeyTranslation::initTestCase()
{
    // If the glyph face fails to load, initTestCase fails and Qt Test runs none of the delivery
    // tests.
    const GlyphFace &face = loadGlyphFace();
    QVERIFY2(face.ok(), qPrintable(face.error));
}

void TestKeyTranslation::translate_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("shift");
    QTest::addColumn<QByteArray>("bytes");
    const int none = Qt::NoModifier;
    // The key code for a letter is the same with or without Shift (65 for both "a" and "A"). The
    // typed byte comes from the event text.
    QTest::newRow("a") << int(Qt::Key_A) << none << "a" << 65 << 0 << QByteArray("a");
    QTest::newRow("Shift+A") << int(Qt::Key_A) << int(Qt::ShiftModifier) << "A" << 65 << 1 << QByteArray("A");
    QTest::newRow("digit") << int(Qt::Key_7) << none << "7" << 55 << 0 << QByteArray("7");
    QTest::newRow("blank") << int(Qt::Key_Space) << none << " " << 32 << 0 << QByteArray(" ");
    QTest::newRow("Return") << int(Qt::Key_Return) << none << "\r" << 13 << 0 << QByteArray("\r");
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r" << 13 << 0 << QByteArray("\r");
    // The shift value is a sum of bits, as these rows show: Shift 1, Ctrl 2, Alt 4. Ctrl+Shift
    // gives 3 and Ctrl+Alt gives 6. Ctrl+Return and Alt+a still produce a key code but type no
    // bytes.
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << "" << 13 << 2 << QByteArray();
    QTest::newRow("Ctrl+Shift+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier | Qt::ShiftModifier) << ""
                                       << 13 << 3 << QByteArray();
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << "\b" << 8 << 0 << QByteArray("\b");
    QTest::newRow("Delete") << int(Qt::Key_Delete) << none << "\x7f" << 46 << 0 << QByteArray("\x7f");
    QTest::newRow("Left") << int(Qt::Key_Left) << none << "" << 37 << 0 << QByteArray();
    QTest::newRow("Down") << int(Qt::Key_Down) << none << "" << 40 << 0 << QByteArray();
    QTest::newRow("Home") << int(Qt::Key_Home) << none << "" << 36 << 0 << QByteArray();
    QTest::newRow("End") << int(Qt::Key_End) << none << "" << 35 << 0 << QByteArray();
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << none << "" << 34 << 0 << QByteArray();
    QTest::newRow("F1") << int(Qt::Key_F1) << none << "" << 112 << 0 << QByteArray();
    QTest::newRow("bracket") << int(Qt::Key_BracketLeft) << none << "[" << 219 << 0 << QByteArray("[");
    // A character is typed as a single code-page byte. This Qt key has no key code of its own
    // here, so keyCode is 0.
    QTest::newRow("Cyrillic letter") << 0x0416 << none << QString(QChar(0x0436)) << 0 << 0 << QByteArray("\xe6");
    QTest::newRow("euro sign") << int(Qt::Key_E) << int(Qt::AltModifier | Qt::ControlModifier) << QString(QChar(0x20AC))
                               << 69 << 6 << QByteArray("\x88");
    // A character with no byte in the code page produces an empty byte string, so nothing is
    // typed.
    QTest::newRow("no byte in the code page") << 0x4E2D << none << QString(QChar(0x4E2D)) << 0 << 0 << QByteArray();
    QTest::newRow("Alt+a types nothing") << int(Qt::Key_A) << int(Qt::AltModifier) << "a" << 65 << 4 << QByteArray();
}

void TestKeyTranslation::translate()
{
    QFETCH(int, qtKey);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, keyCode);
    QFETCH(int, shift);
    QFETCH(QByteArray, bytes);
    // The QKeyEvent is built directly, so the key, modifiers and text are exactly as listed in the
    // row. No widget or focus is involved.
    const QKeyEvent event(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers), text);
    const TranslatedKey t = translateKey(event);
    QCOMPARE(t.keyCode, keyCode);
    QCOMPARE(t.shift, shift);
    QCOMPARE(t.bytes, bytes);
}

void TestKeyTranslation::deliver_typesCyrillicAsCodePageByte()
{
    EditingHarness h;
    // deliverKey translates each event and hands it to the editor. The Cyrillic byte ends up both
    // in MsgText and, padded with a blank, as element 1's Code.
    deliverKey(h.editor, QKeyEvent(QEvent::KeyPress, 0x0416, Qt::NoModifier, QString(QChar(0x0436))));
    deliverKey(h.editor, QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A")));
    QCOMPARE(h.doc.MsgText, QByteArray("\n\xe6" "A"));
    QCOMPARE(h.doc.Elements[1].Code.bytes(), QByteArray("\xe6 "));
    QCOMPARE(h.oracles(), QString());
}

void TestKeyTranslation::deliver_enterAndBackspaceDispatchOnly()
{
    EditingHarness h;
    deliverKey(h.editor, QKeyEvent(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b")));
    // Enter adds the paragraph end "\r" and a line start "\n". Backspace then removes only the
    // "\n".
    deliverKey(h.editor, QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
    QCOMPARE(h.doc.MsgText, QByteArray("\nb\r\n"));
    deliverKey(h.editor, QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b")));
    QCOMPARE(h.doc.MsgText, QByteArray("\nb\r"));
    QCOMPARE(h.oracles(), QString());
}

void TestKeyTranslation::deliver_refusedKeyTypesNothingAndWarnsOnce()
{
    EditingHarness h;
    h.fillToLimit();
    const int last = h.doc.LastIndex;
    // The letter key is refused by the dispatcher, which shows the limit message.
    h.expectLimitMessage();
    deliverKey(h.editor, QKeyEvent(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q")));
    // A key the dispatcher lets through still types nothing at the limit.
    h.expectLimitMessage();
    deliverKey(h.editor, QKeyEvent(QEvent::KeyPress, Qt::Key_BracketLeft, Qt::NoModifier, QStringLiteral("[")));
    QCOMPARE(h.prompter.problems(), QString());
    QCOMPARE(h.doc.LastIndex, last);
}

void TestKeyTranslation::feature_typesAndBreaksParagraphs()
{
    // EditingFeature is driven over a bare Document and ScriptedPrompter, without the harness. The
    // final checks therefore call checkDocument and compareWithRecords directly.
    Document doc;
    ScriptedPrompter prompter;
    EditingFeature feature(doc, prompter);
    for (const char *t : {"H", "i"})
        feature.key(QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString::fromLatin1(t)));
    feature.key(QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
    // After "Hi" and Enter the text is "\nHi\r\n". The first Back leaves "\nHi\r", and the second
    // removes the "i" before the paragraph end, giving "\nH\r".
    feature.keyDown(VkBack, 0);
    feature.keyDown(VkBack, 0);
    QCOMPARE(doc.MsgText, QByteArray("\nH\r"));
    QCOMPARE(checkDocument(doc), QString());
    QCOMPARE(compareWithRecords(doc), QString());
    QCOMPARE(prompter.problems(), QString());
}

TAVOLIN_TEST_MAIN(TestKeyTranslation)
#include "tst_key_translation.moc"

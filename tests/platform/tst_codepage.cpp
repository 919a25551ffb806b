// Windows-1251 conversion: Cyrillic round trips, refused characters.
#include "platform/codepage.h"
#include "support/test_main.h"

using namespace tavolin;

class TestCodepage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void byteOfCharacter_data();
    void byteOfCharacter();
    void refusedCharacters_data();
    void refusedCharacters();
    void everyDefinedByte_roundTrips();
    void text_roundTrips();
    void text_unmappableBecomesOneQuestionMark();
};

// If the converter for this code page is missing, initTestCase fails and QtTest runs none of the
// other slots, instead of every row failing on its own.
void TestCodepage::initTestCase() { QVERIFY(codePageAvailable()); }

void TestCodepage::byteOfCharacter_data()
{
    QTest::addColumn<QChar>("character");
    QTest::addColumn<int>("byte");
    // Rows cover both ends of each Cyrillic case range (а 0xE0 to я 0xFF, А 0xC0 to Я 0xDF), the
    // two Ё letters and № that lie outside those ranges, the euro sign, and ASCII letters and
    // spaces, which keep their own codes.
    QTest::newRow("а") << QChar(u'а') << 0xE0;
    QTest::newRow("я") << QChar(u'я') << 0xFF;
    QTest::newRow("А") << QChar(u'А') << 0xC0;
    QTest::newRow("Я") << QChar(u'Я') << 0xDF;
    QTest::newRow("Ё") << QChar(u'Ё') << 0xA8;
    QTest::newRow("ё") << QChar(u'ё') << 0xB8;
    QTest::newRow("№") << QChar(u'№') << 0xB9;
    QTest::newRow("euro") << QChar(u'€') << 0x88;
    QTest::newRow("Latin A") << QChar(u'A') << 0x41;
    QTest::newRow("space") << QChar(u' ') << 0x20;
}

void TestCodepage::byteOfCharacter()
{
    QFETCH(QChar, character);
    QFETCH(int, byte);
    // Each row is checked both ways. The byte lookup, the yes/no query and the reverse decode must
    // all agree on the same character and byte.
    const auto b = cp1251Byte(character);
    QVERIFY(b.has_value());
    QCOMPARE(int(*b), byte);
    QVERIFY(hasCp1251Byte(character));
    QCOMPARE(charFromCp1251(uchar(byte)), character);
}

void TestCodepage::refusedCharacters_data()
{
    QTest::addColumn<QChar>("character");
    // None of these has a byte in the code page. The replacement character is listed because the
    // round-trip test below treats it as the mark of an undefined byte, so it must never encode to
    // a byte.
    QTest::newRow("CJK") << QChar(u'\u4E00');
    QTest::newRow("Latin a umlaut") << QChar(u'ä');
    QTest::newRow("Greek alpha") << QChar(u'α');
    QTest::newRow("replacement character") << QChar(QChar::ReplacementCharacter);
}

void TestCodepage::refusedCharacters()
{
    QFETCH(QChar, character);
    QVERIFY(!hasCp1251Byte(character));
    QVERIFY(!cp1251Byte(character).has_value());
}

void TestCodepage::everyDefinedByte_roundTrips()
{
    int defined = 0;
    for (int b = 0; b < 256; ++b) {
        const QChar c = charFromCp1251(uchar(b));
        // A byte that decodes to the replacement character would count as undefined and be
        // skipped.
        if (c == QChar(QChar::ReplacementCharacter))
            continue;
        ++defined;
        // Each defined byte must encode back to itself, so no two bytes can decode to the same
        // character.
        const auto back = cp1251Byte(c);
        QVERIFY2(back.has_value(), qPrintable(QString::number(b)));
        QCOMPARE(int(*back), b);
    }
    // Qt's converter gives every byte a character (the unassigned 0x98 the
    // control character U+0098), so any stored byte survives a round trip.
    QCOMPARE(defined, 256);
}

void TestCodepage::text_roundTrips()
{
    const QString text = QStringLiteral("Ёлка и ёж: Привет, мир! 2024 №5");
    const QByteArray bytes = toCp1251(text);
    // Equal sizes mean one byte per character: every character of this text is in the code page
    // and is a single UTF-16 unit.
    QCOMPARE(bytes.size(), text.size());
    // Ё becomes 0xA8 and л becomes 0xEB, so the leading letters are really encoded and not
    // replaced.
    QCOMPARE(uchar(bytes.at(0)), uchar(0xA8));
    QCOMPARE(uchar(bytes.at(1)), uchar(0xEB));
    QCOMPARE(fromCp1251(bytes), text);
}

void TestCodepage::text_unmappableBecomesOneQuestionMark()
{
    // The CJK ideograph is one UTF-16 unit and the emoji is a surrogate pair of two. Each becomes
    // a single '?', so the pair does not turn into two marks, and б still lands as 0xE1.
    const QString text = QStringLiteral("a") + QChar(u'\u4E00') + QString::fromUcs4(U"\U0001F600") + QStringLiteral("б");
    QCOMPARE(toCp1251(text), QByteArray("a??\xE1"));
}

TAVOLIN_TEST_MAIN(TestCodepage)
#include "tst_codepage.moc"

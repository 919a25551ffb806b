// What the keyboard types and what Open reads back agree: the keyboard
// refuses what the signs cannot show as text, every file it can make opens
// again, and files from elsewhere that hold other bytes still open and encode.
#include "document/document_files.h"
#include "editing_harness.h"
#include "link/message_stream.h"
#include "link/sign_letters.h"
#include "support/document_compare.h"
#include "support/fixture_builder.h"
#include "support/test_main.h"

#include <QTemporaryDir>

using namespace tavolin;
using namespace tavolin::test;

namespace {

// Writes doc to path, then reads it into opened after calling Begin on it. Returns false at the
// first failing step, with that step's message left in error.
bool saveAndOpen(const Document &doc, const QString &path, Document &opened, QString *error)
{
    if (!DocumentFiles::writeDocument(doc, path, error))
        return false;
    opened.Begin();
    return DocumentFiles::readDocument(path, opened, error);
}

} // namespace

class TestTypableBytes : public QObject {
    Q_OBJECT
private slots:
    void keyboard_data();
    void keyboard();
    void russianLetters_sameAsTheSignLetterTable();
    void everyTypedByte_savesAndOpens();
    void fileWithUntypableBytes_opensAndEncodes();
};

void TestTypableBytes::keyboard_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<bool>("typed");
    QTest::newRow("letter") << int('a') << true;
    QTest::newRow("tilde") << int('~') << true;
    QTest::newRow("blank") << int(' ') << true;
    // 31 is the highest control byte the keyboard accepts; 30 and DEL are refused.
    QTest::newRow("unit separator 31") << 31 << true;
    QTest::newRow("control 30") << 30 << false;
    QTest::newRow("DEL") << 127 << false;
    // The stream's code introducers.
    QTest::newRow("backslash") << int('\\') << false;
    QTest::newRow("caret") << int('^') << false;
    // The 66 Russian letters at their edges.
    QTest::newRow("А") << 0xC0 << true;
    QTest::newRow("я") << 0xFF << true;
    QTest::newRow("Ё") << 0xA8 << true;
    QTest::newRow("ё") << 0xB8 << true;
    // Other bytes above 127 collide with the sign's extended letters.
    QTest::newRow("«") << 0xAB << false;
    QTest::newRow("»") << 0xBB << false;
    QTest::newRow("°") << 0xB0 << false;
    QTest::newRow("№") << 0xB9 << false;
    QTest::newRow("Ђ") << 0x80 << false;
    QTest::newRow("nbsp") << 0xA0 << false;
}

void TestTypableBytes::keyboard()
{
    QFETCH(int, byte);
    QFETCH(bool, typed);
    EditingHarness h;
    h.build.type("ab");
    const Document before = h.doc;
    h.editor.KeyPress(byte);
    // No message is shown whether the byte is taken or refused.
    QCOMPARE(h.prompter.problems(), QString());  // refused silently, as other keys are
    if (typed) {
        QCOMPARE(h.doc.LastIndex, before.LastIndex + 1);
        QCOMPARE(h.doc.Elements[h.doc.LastIndex].code(), byte);
    } else {
        // A refused byte leaves the document equal in every compared field.
        QCOMPARE(compareDocuments(before, h.doc), QString());
    }
}

void TestTypableBytes::russianLetters_sameAsTheSignLetterTable()
{
    int letters = 0;
    for (int b = 0; b <= 255; ++b) {
        // For each of the 256 bytes, the keyboard's letter test must agree with the sign letter
        // table. 0xC0 to 0xFF give 64 letters, and Ё and ё bring the total to 66.
        QCOMPARE(isRussianLetterByte(b), russianLetterIndex(uchar(b)) >= 0);
        letters += isRussianLetterByte(b);
    }
    QCOMPARE(letters, 66);
}

void TestTypableBytes::everyTypedByte_savesAndOpens()
{
    EditingHarness h;
    int typed = 0;
    for (int b = 0; b <= 255; ++b) {
        const int before = h.doc.LastIndex;
        // Presses all 256 bytes into one document and counts those that added a record.
        h.editor.KeyPress(b);
        typed += h.doc.LastIndex != before;
    }
    QVERIFY(typed > 66 + 90);
    QCOMPARE(checkDocument(h.doc), QString());
    QTemporaryDir dir;
    Document opened;
    QString error;
    QVERIFY2(saveAndOpen(h.doc, dir.filePath("all.MSG"), opened, &error), qPrintable(error));
    // Each typed record must come back from the file.
    QCOMPARE(opened.LastIndex, h.doc.LastIndex);
}

void TestTypableBytes::fileWithUntypableBytes_opensAndEncodes()
{
    Document doc;
    // Places, record by record, bytes that the keyboard rows above refuse (backslash, caret, «, »,
    // °, №), as a file made elsewhere would hold them.
    FixtureBuilder(doc).type(QByteArray("a\\b^c\xAB\xBB\xB0\xB9")).paraEnd().type("d");
    QString error;
    const auto stream = encodeMessageStream(doc, &error);
    QVERIFY2(stream, qPrintable(error));

    QTemporaryDir dir;
    Document opened;
    QVERIFY2(saveAndOpen(doc, dir.filePath("other.MSG"), opened, &error), qPrintable(error));
    QCOMPARE(opened.MsgText, doc.MsgText);
    const auto reopened = encodeMessageStream(opened, &error);
    QVERIFY2(reopened, qPrintable(error));
    // Encoding after the save and reopen must give the same stream as before.
    QCOMPARE(*reopened, *stream);
}

TAVOLIN_TEST_MAIN(TestTypableBytes)
#include "tst_typable_bytes.moc"

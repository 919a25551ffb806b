// The message stream encoder on small documents built record by record.
#include "document/document.h"
#include "link/message_stream.h"
#include "link/sign_letters.h"
#include "support/check_document.h"
#include "support/test_main.h"

#include <QStringEncoder>

using namespace tavolin;

Q_DECLARE_METATYPE(tavolin::Document)

namespace {

// Appends elements at the document end the way the editing operations do:
// reserve a slot, keep MsgText in step, advance the caret, record.
class Builder {
public:
    // Only the document's current font index changes here and no element is added, so the change
    // reaches the stream only through elements recorded after it, as the "font change alone" row
    // shows.
    Builder &font(int f)
    {
        d.fontIndex = f;
        return *this;
    }
    // Like font(), this only sets the current colour index for later elements. Colour c is
    // expected as the code letter 'a' + c: 1 gives \b, 6 gives \g and 9 gives \j.
    Builder &colour(int c)
    {
        d.colorIndex = c;
        return *this;
    }
    // The steps keep one MsgText byte per recorded element, and the encoder refuses documents
    // where they drift apart ("text out of step"). The width moves CurX along the row. The rows
    // use 16 for letters, 24 for extended characters, 48 for symbols, 80 for tags and fields, 224
    // for built-in graphics and 320 for user graphics.
    Builder &element(int code, int param = 0, int width = 16)
    {
        d.appendSlot();
        d.MsgText.append(char(code));
        d.CurX += width;
        d.RecordElement(code, param);
        return *this;
    }
    // Each typed byte becomes one element whose code is the byte itself. The uchar cast keeps
    // code-page bytes above 127 positive, so 0xC0 gives code 192 rather than -64.
    Builder &text(const QByteArray &typed)
    {
        for (char c : typed)
            element(uchar(c));
        return *this;
    }
    // Tags and fields are 80 wide. A tag carries a parameter, while a field always records
    // parameter 0.
    Builder &tag(int code, int param) { return element(code, param, 80); }
    Builder &field(int code) { return element(code, 0, 80); }
    // A paragraph end (its PosX is the arrow's left edge) and the next line.
    Builder &enter()
    {
        // The paragraph end goes first so it sits on the old line with CurX unchanged. newLine()
        // then bumps LineCount and moves CurY down.
        paraEnd();
        ++d.ParaCount;
        return newLine();
    }
    // Ctrl+Enter: the paragraph end and the first line of a new message file.
    Builder &newFile()
    {
        paraEnd();
        ++d.ParaCount;
        // FileCount rises before newLine(), so the label picked below belongs to the new file. For
        // the second file, FileCount is 2 and lblFile[1] is set.
        ++d.FileCount;
        newLine();
        FileLabel &label = d.lblFile[d.FileCount - 1];
        label.visible = true;
        label.top = d.CurY + LabelTopOffset;
        return *this;
    }
    Builder &paraEnd()
    {
        // Unlike enter(), this neither counts a paragraph nor starts a line. A trailing paraEnd()
        // therefore only closes the last paragraph.
        d.appendSlot();
        d.MsgText.append(char(CodeParaEnd));
        d.RecordElement(CodeParaEnd, 0);
        return *this;
    }
    Builder &newLine()
    {
        ++d.LineCount;
        d.CurX = 0;
        d.CurY = (d.LineCount - 1) * 28;
        d.appendSlot();
        d.MsgText.append(char(CodeLineStart));
        d.RecordElement(CodeLineStart, 0);
        return *this;
    }
    Document d;
};

QByteArray encode(const Document &d)
{
    QString error;
    // A refusal is turned into "refused: " plus the reason, so a failing QCOMPARE shows why the
    // encoder declined instead of an empty mismatch.
    const auto bytes = encodeMessageStream(d, &error);
    if (!bytes)
        return "refused: " + error.toUtf8();
    return *bytes;
}

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray out;
    // char(v) wraps values above 127, so 177 is stored as the single byte 0xB1.
    for (int v : values)
        out += char(v);
    return out;
}

QByteArray cp1251(const QString &text)
{
    // Each Cyrillic letter becomes one byte in this code page, which the Russian-letter test
    // relies on when it compares sizes.
    QStringEncoder enc("windows-1251");
    return enc.encode(text);
}

} // namespace

class TestMessageStream : public QObject {
    Q_OBJECT
private slots:
    void examples_data();
    void examples();
    void elementKinds_data();
    void elementKinds();
    void colourAndFontCodes_data();
    void colourAndFontCodes();
    void typedRussianLetters_goOutAsSignLetters_data();
    void typedRussianLetters_goOutAsSignLetters();
    void signLetters_tableAgreesWithCodePage();
    void mappings_outsideTheirLists();
    void elementZero_alwaysReadsAsBegin();
    void longDocument_noSixteenBitLimit();
    void impossibleDocuments_refused_data();
    void impossibleDocuments_refused();
};

// --- the documents the protocol describes ---

void TestMessageStream::examples_data()
{
    QTest::addColumn<Document>("doc");
    QTest::addColumn<QByteArray>("expected");

    // The two adjacent literals join into one hex string before decoding.
    QTest::newRow("empty document") << Builder().d << QByteArray::fromHex("6630314" "10D0D0D");
    // The mode tag adds no bytes of its own but sets the paragraph's start letter to 'A' +
    // parameter. The same rule gives E for 4, F for 5 and X for 23 in the rows below.
    QTest::newRow("mode and text")
        << Builder().tag(CodeMethod, 2).font(2).colour(1).text("Hi").paraEnd().d
        << QByteArray::fromHex("663031435C625C7348690D0D0D");
    QTest::newRow("two files")
        << Builder().colour(0).text("A").newFile().text("B").paraEnd().d
        << QByteArray::fromHex("663031415C615C73410D0D663032415C615C73420D0D0D");
    // Two enters in a row leave one empty paragraph, and it contributes no break of its own: x and
    // y are separated by a single CR.
    QTest::newRow("empty paragraph: one break")
        << Builder().text("x").enter().enter().text("y").d << QByteArray("f01A\\b\\sx\rA\\b\\sy\r\r\r");
    QTest::newRow("empty paragraph alone") << Builder().enter().paraEnd().d << QByteArray("f01A\r\r\r");
    QTest::newRow("mode after a break rewrites its A")
        << Builder().text("x").enter().tag(CodeMethod, 23).text("y").d << QByteArray("f01A\\b\\sx\rX\\b\\sy\r\r\r");
    QTest::newRow("mode further on rewrites the paragraph's start")
        << Builder().text("xy").tag(CodeMethod, 4).text("z").d << QByteArray("f01E\\b\\sxyz\r\r\r");
    // The mode F set in file 1's last, otherwise empty paragraph appears in file 2's header
    // (f02F), and file 1 closes with two CRs.
    QTest::newRow("mode alone in a file's last paragraph goes to the next file")
        << Builder().text("x").enter().tag(CodeMethod, 5).newFile().text("y").paraEnd().d
        << QByteArray("f01A\\b\\sx\r\rf02F\\b\\sy\r\r\r");
    // The field is the fourth element of its paragraph: x, paragraph end, line start, field. Three
    // back is x, whose colour 6 is written as \g before the field's own \c and ^F.
    QTest::newRow("field at a row start repeats the colour three back")
        << Builder().colour(6).text("x").enter().colour(2).field(CodeTime24).d
        << QByteArray::fromHex("663031415C675C73780D415C675C635E460D0D0D");
    QTest::newRow("field in mid-line: no row start colour")
        << Builder().colour(6).text("x").colour(2).field(CodeTime24).d << QByteArray("f01A\\g\\sx\\c^F\r\r\r");
    // Symbol p is written as "^" followed by 66 + p, so 0 gives 66, 7 gives 73 and 29 gives 95.
    // Symbol 30 is refused further down.
    QTest::newRow("symbols 0 and 29")
        << Builder().element(CodeSymbol, 0, 48).element(CodeSymbol, 29, 48).d
        << QByteArray("f01A\\b\\s^66^95\r\r\r");
    // These four indexes do not land on consecutive bytes, so the extended-character table cannot
    // be derived by adding an offset.
    QTest::newRow("extended characters 49 to 52")
        << Builder().element(CodeExtendChar, 49, 24).element(CodeExtendChar, 50, 24)
               .element(CodeExtendChar, 51, 24).element(CodeExtendChar, 52, 24).d
        << QByteArray("f01A\\b\\s") + bytesOf({177, 179, 180, 224}) + "\r\r\r";
    // User graphic p is written as '^' followed by 'H' + p: 1 gives I, 3 gives K, 8 gives P. After
    // the break no colour or font codes precede it.
    QTest::newRow("user graphics 1 and 8")
        << Builder().element(CodeUserBitMap, 1, 320).enter().element(CodeUserBitMap, 8, 320).d
        << QByteArray("f01A\\b\\s^I\rA^P\r\r\r");
}

void TestMessageStream::examples()
{
    QFETCH(Document, doc);
    QFETCH(QByteArray, expected);
    // Checking the built document first shows whether a failure lies in the builder's bookkeeping
    // or in the encoder.
    QCOMPARE(test::checkDocument(doc), QString());
    QCOMPARE(encode(doc), expected);
}

// --- every element kind once, first in the document ---

void TestMessageStream::elementKinds_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("param");
    QTest::addColumn<QByteArray>("bytes");  // between "f01A" and the closing CRs
    const QByteArray codes("\\b\\s");       // colour 1, font 2: both differ from the start value
    // Mode 0 keeps the header's A and writes nothing else, so its byte column is empty.
    QTest::newRow("mode 0") << int(CodeMethod) << 0 << QByteArray();
    QTest::newRow("time 12-hour") << int(CodeTime12) << 0 << codes + "^D";
    QTest::newRow("time AM/PM") << int(CodeTimeAmPm) << 0 << codes + "^E";
    QTest::newRow("time 24-hour") << int(CodeTime24) << 0 << codes + "^F";
    QTest::newRow("date mm/dd/yyyy") << int(CodeDateSlash) << 0 << codes + "^A";
    QTest::newRow("date yyyy-mm-dd") << int(CodeDateYMD) << 0 << codes + "^B";
    QTest::newRow("date mm-dd-yyyy") << int(CodeDateDash) << 0 << codes + "^C";
    QTest::newRow("symbol 7") << int(CodeSymbol) << 7 << codes + "^73";
    // Built-in graphic p is written as 'Q' + p (0 gives Q, 7 gives X). Animation uses 'i' + p and
    // beep uses 'q' + p, neither preceded by codes.
    QTest::newRow("built-in graphic 0") << int(CodeBitMap) << 0 << codes + "^Q";
    QTest::newRow("built-in graphic 7") << int(CodeBitMap) << 7 << codes + "^X";
    QTest::newRow("animation 0") << int(CodeCartoon) << 0 << QByteArray("^i");
    QTest::newRow("animation 7") << int(CodeCartoon) << 7 << QByteArray("^p");
    QTest::newRow("beep 0") << int(CodeBeep) << 0 << QByteArray("^q");
    QTest::newRow("beep 2") << int(CodeBeep) << 2 << QByteArray("^s");
    // Speed and pause carry the parameter plus one as a digit, so 0 goes out as 1 and 7 as 8.
    QTest::newRow("speed 0") << int(CodeSpeed) << 0 << QByteArray("\\Y1");
    QTest::newRow("speed 7") << int(CodeSpeed) << 7 << QByteArray("\\Y8");
    QTest::newRow("pause 0") << int(CodeDelay) << 0 << QByteArray("\\Z1");
    QTest::newRow("pause 7") << int(CodeDelay) << 7 << QByteArray("\\Z8");
    QTest::newRow("user graphic 3") << int(CodeUserBitMap) << 3 << codes + "^K";
    // The extended-character bytes run from 128 for index 0 to 237 for index 65, the last index;
    // index 66 is refused.
    QTest::newRow("extended character 0") << int(CodeExtendChar) << 0 << codes + char(128);
    QTest::newRow("extended character 65") << int(CodeExtendChar) << 65 << codes + char(237);
    QTest::newRow("typed character") << int('Q') << 0 << codes + "Q";
}

void TestMessageStream::elementKinds()
{
    QFETCH(int, code);
    QFETCH(int, param);
    QFETCH(QByteArray, bytes);
    // Each kind is recorded as the document's first element, at the default width of 16.
    const Document d = Builder().element(code, param).d;
    QByteArray expected = "f01A" + bytes + "\r\r\r";
    if (code == CodeMethod)
        expected = QByteArray("f01A\r\r\r");
    QCOMPARE(encode(d), expected);
}

// --- when colour and font codes are written ---

void TestMessageStream::colourAndFontCodes_data()
{
    QTest::addColumn<Document>("doc");
    QTest::addColumn<QByteArray>("expected");
    // One pair of codes covers the whole run because colour and font stay the same across the
    // three letters.
    QTest::newRow("codes once for a run of text") << Builder().text("abc").d << QByteArray("f01A\\b\\sabc\r\r\r");
    QTest::newRow("colour change alone") << Builder().text("a").colour(9).text("b").d
                                         << QByteArray("f01A\\b\\sa\\jb\r\r\r");
    QTest::newRow("font change alone") << Builder().text("a").font(5).text("b").d
                                       << QByteArray("f01A\\b\\sa\\vb\r\r\r");
    QTest::newRow("text after a paragraph end repeats both")
        << Builder().text("a").enter().text("b").d << QByteArray("f01A\\b\\sa\rA\\b\\sb\r\r\r");
    // After the break, the symbol gets only the colour code. The b that follows then needs neither
    // code again.
    QTest::newRow("symbol after a break forces colour only, and uses the force up")
        << Builder().text("a").enter().element(CodeSymbol, 0, 48).text("b").d
        << QByteArray("f01A\\b\\sa\rA\\b^66b\r\r\r");
    QTest::newRow("extended character after a break forces colour only")
        << Builder().text("a").enter().element(CodeExtendChar, 1, 24).text("b").d
        << QByteArray("f01A\\b\\sa\rA\\b") + char(129) + "b\r\r\r";
    // A built-in graphic takes no codes here, so the forced codes wait for b and are written in
    // full before it.
    QTest::newRow("built-in graphic after a break is not forced")
        << Builder().text("a").enter().element(CodeBitMap, 2, 224).text("b").d
        << QByteArray("f01A\\b\\sa\rA^S\\b\\sb\r\r\r");
    // The field writes only the colour, so the following letter still gets both codes.
    QTest::newRow("field at row start leaves the force for the next letter")
        << Builder().text("a").enter().field(CodeTime12).text("b").d
        << QByteArray("f01A\\b\\sa\rA\\b^D\\b\\sb\r\r\r");
    // Colour 4 and font 0 are expected as \e and \q, which follows from 'a' + colour and 'q' +
    // font. They are written only before z because the four tags carry no codes.
    QTest::newRow("animation, beep, speed and pause carry no codes")
        << Builder().colour(4).font(0).tag(CodeCartoon, 1).tag(CodeBeep, 1).tag(CodeSpeed, 2).tag(CodeDelay, 3)
               .text("z").d
        << QByteArray("f01A^j^r\\Y3\\Z4\\e\\qz\r\r\r");
    QTest::newRow("soft line start changes nothing")
        << Builder().text("a").newLine().text("b").d << QByteArray("f01A\\b\\sab\r\r\r");
    // The break's A is dropped because the file header that follows starts the next paragraph with
    // its own f02A.
    QTest::newRow("break then file header: header replaces the break's A")
        << Builder().text("a").enter().newFile().text("b").d
        << QByteArray("f01A\\b\\sa\r\rf02A\\b\\sb\r\r\r");
    QTest::newRow("file header after text keeps the text")
        << Builder().text("a").newFile().d << QByteArray("f01A\\b\\sa\r\rf02A\r\r\r");
}

void TestMessageStream::colourAndFontCodes()
{
    QFETCH(Document, doc);
    QFETCH(QByteArray, expected);
    QCOMPARE(test::checkDocument(doc), QString());
    QCOMPARE(encode(doc), expected);
}

// --- Russian letters typed on the keyboard ---

void TestMessageStream::typedRussianLetters_goOutAsSignLetters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("sent");
    // Capitals and small letters that look like Latin ones go out as those Latin bytes.
    QTest::newRow("look-alike capitals") << QStringLiteral("АВЕКНОРСТХЬ") << QByteArray("ABEKHOPCTXb");
    QTest::newRow("look-alike small letters") << QStringLiteral("аекорсх") << QByteArray("aekopcx");
    // Letters with no Latin look-alike go out as their extended-character bytes instead.
    QTest::newRow("Б, Ё, Ж, Я") << QStringLiteral("БЁЖЯ") << bytesOf({129, 134, 135, 160});
    QTest::newRow("б, ё, п, т, я") << QStringLiteral("бёптя") << bytesOf({162, 167, 177, 224, 237});
    QTest::newRow("Latin and digits unchanged") << QStringLiteral("Az09!") << QByteArray("Az09!");
    QTest::newRow("other code-page signs unchanged") << QStringLiteral("№«") << bytesOf({0xB9, 0xAB});
}

void TestMessageStream::typedRussianLetters_goOutAsSignLetters()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, sent);
    const QByteArray bytes = cp1251(typed);
    // If any character encoded to more or fewer than one byte, the element-per-byte build below
    // would no longer match the typed text.
    QCOMPARE(bytes.size(), typed.size());
    const Document d = Builder().text(bytes).d;
    // MsgText's first byte belongs to element 0, so the typed bytes start at offset 1.
    QCOMPARE(d.MsgText.mid(1), bytes);  // the document keeps the code-page bytes
    QCOMPARE(encode(d), "f01A\\b\\s" + sent + "\r\r\r");
}

void TestMessageStream::signLetters_tableAgreesWithCodePage()
{
    // Each letter reached through the picker and typed on the keyboard goes
    // out as the same byte: its look-alike or its extended-character byte.
    int lookAlikes = 0;
    for (int i = 0; i < ExtendedCharCount; ++i) {
        const QByteArray b = cp1251(QString(russianLetter(i)));
        QCOMPARE(b.size(), 1);
        // The round trip checks that each code-page byte leads back to the letter index it came
        // from.
        QCOMPARE(russianLetterIndex(uchar(b[0])), i);
        const int latin = lookAlikeKey(i);
        lookAlikes += latin ? 1 : 0;
        // A nonzero look-alike key is sent in place of the letter; zero falls back to the
        // extended-character byte for that index.
        QCOMPARE(int(signByteForTyped(uchar(b[0]))), latin ? latin : extendedCharByte(i));
    }
    QCOMPARE(lookAlikes, 18);
    QCOMPARE(russianLetter(6), QChar(0x0401));   // Ё after Е
    QCOMPARE(russianLetter(32), QChar(0x042F));  // Я
    QCOMPARE(russianLetter(39), QChar(0x0451));  // ё
    // Every byte below 0xC0 except 0xA8 and 0xB8 must map to no letter, which russianLetterIndex
    // reports as -1.
    for (int byte = 0; byte < 0xC0; ++byte) {
        if (byte != 0xA8 && byte != 0xB8)
            QCOMPARE(russianLetterIndex(uchar(byte)), -1);
    }
}

void TestMessageStream::mappings_outsideTheirLists()
{
    // Colours 0 to 15 map to 'a' to 'p' and fonts 0 to 6 to 'q' to 'w'. Anything past either end,
    // including -1, reads as 0.
    QCOMPARE(ReadColorValue(15), int('p'));
    QCOMPARE(ReadColorValue(16), 0);
    QCOMPARE(ReadColorValue(-1), 0);
    QCOMPARE(ReadFontValue(6), int('w'));
    QCOMPARE(ReadFontValue(7), 0);
    // The string readers return 0 when their argument falls outside their list.
    QCOMPARE(ReadShow("123"), int('X'));
    QCOMPARE(ReadShow("124"), 0);
    QCOMPARE(ReadBeep("93 "), 0);
    QCOMPARE(ReadSpeed("108"), 0);
    QCOMPARE(ReadUserBMP("120"), 0);
    QCOMPARE(ReadUserBMP("12 "), 0);
    // An extended character inserted inside the text carries "0" + index.
    QCOMPARE(ReadExChar("04 "), 132);
    // The index is read after the first character, so "04 " and "54 " both give index 4, that is
    // 128 + 4 = 132. "566" reads 66, one past the last index, and gives -1.
    QCOMPARE(ReadExChar("54 "), 132);
    QCOMPARE(ReadExChar("566"), -1);
    // A colour outside the list has the code byte 0, written like any other.
    QCOMPARE(encode(Builder().colour(16).text("a").d), QByteArray("f01A\\\0\\sa\r\r\r", 12));
}

void TestMessageStream::elementZero_alwaysReadsAsBegin()
{
    // Element 0 is never stored: a document encodes the same whatever a
    // deletion left in its colour, as it will after a save and reopen. A
    // field at the start of the third element's line reads element 0.
    Builder b;
    // Elements here are 0 (begin), 1 (paragraph end), 2 (line start) and 3 (field). Three back
    // from the field is element 0, whose colour gives the \b.
    b.enter().colour(2).field(CodeDateSlash);
    const QByteArray expected("f01A\rA\\b\\c\\s^A\r\r\r");
    QCOMPARE(encode(b.d), expected);
    b.d.Elements[0].ColorIndex = 9;
    // Changing the stored colour of element 0 must not change the output, because the encoder
    // reads the begin values rather than this slot.
    QCOMPARE(encode(b.d), expected);
}

void TestMessageStream::longDocument_noSixteenBitLimit()
{
    // More elements and stream bytes than 16-bit counters hold.
    Document d;
    for (int i = 0; i < 40000; ++i) {
        d.appendSlot();
        // The elements alternate between a pause with parameter 3, written as \Z4, and the letter
        // a.
        d.MsgText.append(i % 2 ? 'a' : char(CodeDelay));
        d.RecordElement(i % 2 ? int('a') : int(CodeDelay), 3);
    }
    const QByteArray stream = encode(d);
    // The sum is 4 header bytes, 4 for the one-time \b\s, 3 bytes per pause plus 1 per letter for
    // 20000 pairs, and 3 closing CRs: 80011 bytes, which is beyond 65535.
    QCOMPARE(stream.size(), 4 + 4 + 20000 * 4 + 3);
    QVERIFY(stream.endsWith("\\Z4a\r\r\r"));
}

// --- documents no editing produces ---

void TestMessageStream::impossibleDocuments_refused_data()
{
    QTest::addColumn<Document>("doc");
    QTest::addColumn<QString>("reason");
    Builder noThreeBack;
    // The line start is element 1 and the field element 2, so three places back would be index -1.
    noThreeBack.newLine().field(CodeTime12);
    QTest::newRow("field at a row start with nothing three back") << noThreeBack.d << "three places back";
    Builder symbol;
    symbol.element(CodeSymbol, 30, 48);
    QTest::newRow("symbol 30") << symbol.d << "symbol";
    Builder bareSymbol;
    bareSymbol.element(CodeSymbol, 0, 48);
    // Overwriting Kind leaves the symbol element without the number the encoder reads.
    bareSymbol.d.Elements[1].Kind = "5";
    QTest::newRow("symbol without number") << bareSymbol.d << "symbol";
    Builder letter;
    letter.element(CodeExtendChar, 66, 24);
    QTest::newRow("extended character 66") << letter.d << "extended character";
    Builder negative;
    negative.element(CodeExtendChar, 0, 24);
    negative.d.Elements[1].Kind = "5-1";
    QTest::newRow("extended character -1") << negative.d << "extended character";
    Builder file100;
    file100.text("a");
    // FileCount is set directly, and newLine() does not change it; the file numbers are written as
    // two digits (f01, f02), which 100 cannot fit.
    file100.d.FileCount = 100;
    file100.newLine();
    QTest::newRow("message file 100") << file100.d << "two-digit";
    Builder short_;
    short_.text("ab");
    // The last MsgText byte is dropped, so the text is one byte short of the element count.
    short_.d.MsgText.chop(1);
    QTest::newRow("text out of step") << short_.d << "out of step";
}

void TestMessageStream::impossibleDocuments_refused()
{
    QFETCH(Document, doc);
    QFETCH(QString, reason);
    QString error;
    // The encoder's result tests false on refusal, and the reason is left in error. QVERIFY2
    // prints that reason if it lacks the expected phrase.
    QVERIFY(!encodeMessageStream(doc, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
}

TAVOLIN_TEST_MAIN(TestMessageStream)
#include "tst_message_stream.moc"

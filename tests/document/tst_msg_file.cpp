// The record file: exact layout, empty documents, validation of what is read.
#include "document/document_invariants.h"
#include "document/msg_file.h"
#include "render/sign_fonts.h"
#include "support/check_document.h"
#include "support/fixture_builder.h"
#include "support/test_main.h"

#include <QtEndian>

#include <random>

using namespace tavolin;

namespace {

// Typed Latin and Cyrillic, a blank, a paragraph end, a mode tag and a user
// graphic in another colour, a second message file with a wide-font letter.
void buildMixed(Document &d)
{
    // The byte-exact table and the broken-record rows refer to the twelve records this sequence
    // produces by number, so changing any step here moves them.
    test::FixtureBuilder(d)
        .type("Ab")
        .type(QByteArray("\xC6\xFF"))  // "Жя"
        .type(" ")
        .paraEnd()
        .color(3)
        .element(CodeMethod, 5)
        .element(CodeUserBitMap, 3)
        .newFile()
        .font(5)
        .type("z");
}

// Uses "/tmp" as the picture path; it is four characters long, so it becomes the whole picture
// tag.
QByteArray mixedBytes()
{
    Document d;
    buildMixed(d);
    return encodeMessageFile(d.Elements, "/tmp");
}

// Records are numbered from 1, as in the refusal messages, and offset is the field's byte within
// the record; the value is stored little-endian.
void putInt(QByteArray &bytes, int record, int offset, qint32 value)
{
    qToLittleEndian<qint32>(value, bytes.data() + (record - 1) * RecordSize + offset);
}

} // namespace

class TestMsgFile : public QObject {
    Q_OBJECT
private slots:
    void mixedDocument_isByteExact();
    void emptyDocument_givesNoBytes();
    void recordsRoundTrip_includingPicTag();
    void picTag_data();
    void picTag();
    void decode_acceptsWhatEditorWrites_data();
    void decode_acceptsWhatEditorWrites();
    void decode_fieldWidths_data();
    void decode_fieldWidths();
    void decode_rejectsBrokenRecords_data();
    void decode_rejectsBrokenRecords();
    void decode_refusesTooManyRecords();
    void decode_mutatedFiles_refuseOrHoldTogether();
};

void TestMsgFile::mixedDocument_isByteExact()
{
    // One line per record: Code, LineNo, SeqNo, PosX, PosY, FontIndex,
    // ColorIndex, Kind, FileNo, ParaNo, PicTag.
    const char *expected[] = {
        "41 20 01000000 01000000 10000000 00000000 02000000 01000000 302020 01000000 01000000 2f746d70",
        "62 20 01000000 02000000 20000000 00000000 02000000 01000000 302020 01000000 01000000 2f746d70",
        "c6 20 01000000 03000000 30000000 00000000 02000000 01000000 302020 01000000 01000000 2f746d70",
        "ff 20 01000000 04000000 40000000 00000000 02000000 01000000 302020 01000000 01000000 2f746d70",
        "20 20 01000000 05000000 50000000 00000000 02000000 01000000 302020 01000000 01000000 2f746d70",
        "31 33 01000000 06000000 50000000 00000000 02000000 01000000 322020 01000000 01000000 2f746d70",
        "31 30 02000000 07000000 00000000 1c000000 02000000 01000000 372020 01000000 02000000 2f746d70",
        "31 32 02000000 08000000 50000000 1c000000 02000000 03000000 313520 01000000 02000000 2f746d70",
        "32 32 02000000 09000000 90010000 1c000000 02000000 03000000 313233 01000000 02000000 2f746d70",
        "31 33 02000000 0a000000 90010000 1c000000 02000000 03000000 322020 01000000 02000000 2f746d70",
        "31 30 03000000 0b000000 00000000 38000000 02000000 03000000 372020 02000000 03000000 2f746d70",
        "7a 20 03000000 0c000000 30000000 38000000 05000000 03000000 302020 02000000 03000000 2f746d70",
    };
    // Joins the per-record hex strings, spaces removed, into one buffer of twelve records.
    QByteArray want;
    for (const char *line : expected)
        want += QByteArray::fromHex(QByteArray(line).replace(' ', ""));
    QCOMPARE(want.size(), 12 * RecordSize);
    // Compared as spaced hex, so a mismatch shows which byte differs.
    QCOMPARE(mixedBytes().toHex(' '), want.toHex(' '));
}

void TestMsgFile::emptyDocument_givesNoBytes()
{
    Document d;
    // A document holding only its first element writes no records.
    QVERIFY(encodeMessageFile(d.Elements, "/tmp").isEmpty());
    QVector<ElementInfo> read;
    QString error;
    // Decoding no bytes succeeds and gives back just the element passed in, which always stands
    // first in the output, before any records.
    QVERIFY2(decodeMessageFile(QByteArray(), d.Elements[0], &read, &error), qPrintable(error));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read[0], d.Elements[0]);
}

void TestMsgFile::recordsRoundTrip_includingPicTag()
{
    Document d;
    buildMixed(d);
    // A different picture path than mixedBytes, to show that every record carries the tag of the
    // path given when encoding.
    const QByteArray bytes = encodeMessageFile(d.Elements, "C:\\S");
    QVector<ElementInfo> read;
    QString error;
    QVERIFY2(decodeMessageFile(bytes, Document().Elements[0], &read, &error), qPrintable(error));
    QCOMPARE(read.size(), d.Elements.size());
    // Index 0 is the element passed in, so read[i] is record i of the file, at byte (i - 1) *
    // RecordSize; each must encode back to the same bytes.
    for (int i = 1; i < read.size(); ++i) {
        ElementInfo want = d.Elements[i];
        want.PicTag = "C:\\S";
        QCOMPARE(read[i], want);
        QCOMPARE(encodeRecord(read[i]), bytes.mid((i - 1) * RecordSize, RecordSize));
    }
}

void TestMsgFile::picTag_data()
{
    // The tag is the path's first four characters in a single-byte code page: a character outside
    // it becomes '?', and a path shorter than four gives a shorter tag.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("tag");
    QTest::newRow("unix path") << "/home/u/a.DAT" << QByteArray("/hom");
    QTest::newRow("cyrillic") << QStringLiteral("Жёлтый.DAT") << QByteArray("\xC6\xB8\xEB\xF2");
    QTest::newRow("outside the code page") << QStringLiteral("a\u4E2Dbc.DAT") << QByteArray("a?bc");
    QTest::newRow("short") << "a" << QByteArray("a");
}

void TestMsgFile::picTag()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, tag);
    QCOMPARE(picTagFor(path), tag);
}

void TestMsgFile::decode_acceptsWhatEditorWrites_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("param");
    QTest::addColumn<int>("font");
    // For fields the width is cells times cell width, 9 * 16 being nine 16-pixel cells in font 2
    // and 11 * 48 eleven 48-pixel cells in font 5; rows that are not fields give -1.
    QTest::addColumn<int>("width");
    QTest::newRow("time field") << int(CodeTime24) << 0 << 2 << 9 * 16;
    QTest::newRow("time field with AM/PM, font 5") << int(CodeTimeAmPm) << 0 << 5 << 11 * 48;
    QTest::newRow("date field") << int(CodeDateYMD) << 0 << 2 << 10 * 16;
    QTest::newRow("typed character 31") << 31 << 0 << 2 << -1;
    QTest::newRow("typed backslash, from elsewhere") << int('\\') << 0 << 2 << -1;
    QTest::newRow("typed «, from elsewhere") << 0xAB << 0 << 2 << -1;
    QTest::newRow("pause 0, kind 110") << int(CodeDelay) << 0 << 2 << -1;
    QTest::newRow("mode 23") << int(CodeMethod) << 23 << 2 << -1;
    QTest::newRow("symbol 29") << int(CodeSymbol) << 29 << 2 << -1;
    QTest::newRow("built-in graphic 7") << int(CodeBitMap) << 7 << 2 << -1;
    QTest::newRow("animation") << int(CodeCartoon) << 0 << 2 << -1;
    QTest::newRow("beep 2") << int(CodeBeep) << 2 << 2 << -1;
    QTest::newRow("speed 7") << int(CodeSpeed) << 7 << 2 << -1;
    QTest::newRow("user graphic 8") << int(CodeUserBitMap) << 8 << 2 << -1;
    QTest::newRow("extended char, font 5") << int(CodeExtendChar) << 65 << 5 << -1;
    QTest::newRow("wide letter, font 3") << int('W') << 0 << 3 << -1;
}

void TestMsgFile::decode_acceptsWhatEditorWrites()
{
    QFETCH(int, code);
    QFETCH(int, param);
    QFETCH(int, font);
    QFETCH(int, width);
    Document d;
    // The element gets its own font, with ordinary font-2 letters before and after it.
    test::FixtureBuilder(d).type("a").font(font).element(code, param, width).font(2).type("b");
    QVector<ElementInfo> read;
    QString error;
    // Only success is checked: each element the editor can make must read back.
    QVERIFY2(decodeMessageFile(encodeMessageFile(d.Elements, "/tmp"), d.Elements[0], &read, &error), qPrintable(error));
}

void TestMsgFile::decode_fieldWidths_data()
{
    // A field is one glyph cell per letter of its text: 9 or 11 for times,
    // 10 for dates; any other width is not one the editor draws.
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("cells");
    QTest::addColumn<bool>("accepted");
    // Each row's width is cells * cellWidth(font); a 24-hour time in font 2 passes at 9 cells (144
    // pixels) and fails at 10.
    QTest::newRow("24-hour time, 9 cells") << int(CodeTime24) << 2 << 9 << true;
    QTest::newRow("24-hour time, 10 cells") << int(CodeTime24) << 2 << 10 << false;
    QTest::newRow("12-hour time, 8 cells") << int(CodeTime12) << 2 << 8 << false;
    QTest::newRow("12-hour time, font 1, 9 cells") << int(CodeTime12) << 1 << 9 << true;
    QTest::newRow("AM/PM time, 11 cells") << int(CodeTimeAmPm) << 2 << 11 << true;
    QTest::newRow("AM/PM time, 9 cells") << int(CodeTimeAmPm) << 2 << 9 << false;
    QTest::newRow("date, 10 cells") << int(CodeDateSlash) << 2 << 10 << true;
    QTest::newRow("date, 11 cells") << int(CodeDateDash) << 2 << 11 << false;
    QTest::newRow("date, font 5, 10 cells") << int(CodeDateYMD) << 5 << 10 << true;
}

void TestMsgFile::decode_fieldWidths()
{
    QFETCH(int, code);
    QFETCH(int, font);
    QFETCH(int, cells);
    QFETCH(bool, accepted);
    Document d;
    test::FixtureBuilder(d).type("a").font(font).element(code, 0, cells * cellWidth(font)).font(2).type("b");
    QVector<ElementInfo> read;
    QString error;
    // Only the outcome is compared, not the reason.
    QCOMPARE(decodeMessageFile(encodeMessageFile(d.Elements, "/tmp"), d.Elements[0], &read, &error), accepted);
}

void TestMsgFile::decode_rejectsBrokenRecords_data()
{
    // Each case breaks the mixed file in one place; the reason names the
    // record and says what is wrong in the interface's language.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // good has 12 records, 492 bytes; withInt and withBytes each change one spot in a fresh copy.
    const QByteArray good = mixedBytes();
    auto withInt = [&](int record, int offset, qint32 v) {
        QByteArray b = good;
        putInt(b, record, offset, v);
        return b;
    };
    auto withBytes = [&](int record, int offset, const QByteArray &v) {
        QByteArray b = good;
        b.replace((record - 1) * RecordSize + offset, v.size(), v);
        return b;
    };
    auto record = [](int n, const char *why) {
        return QStringLiteral("недопустимая запись %1: %2").arg(n).arg(QString::fromUtf8(why));
    };
    // 492 + 20 = 512 and 492 - 1 = 491, neither a multiple of 41.
    QTest::newRow("partial record")
        << good + QByteArray(20, ' ')
        << QStringLiteral("длина файла (512 байт) не кратна длине записи (41 байт): последняя запись неполная");
    QTest::newRow("one byte short")
        << good.chopped(1)
        << QStringLiteral("длина файла (491 байт) не кратна длине записи (41 байт): последняя запись неполная");
    QTest::newRow("SeqNo off") << withInt(3, 6, 7) << record(3, "порядковый номер 7 вместо 3");
    QTest::newRow("PosY off its line") << withInt(2, 14, 28)
                                       << record(2, "вертикальная позиция 28 не соответствует строке 1");
    QTest::newRow("LineNo wild") << withInt(5, 2, 0x7fffffff)
                                 << record(5, "вертикальная позиция 0 не соответствует строке 2147483647");
    QTest::newRow("LineNo negative") << withInt(1, 2, -1)
                                     << record(1, "вертикальная позиция 0 не соответствует строке -1");
    QTest::newRow("PosX falls") << withInt(3, 10, 8) << record(3, "позиция 8 левее предыдущей (32)");
    QTest::newRow("PosX beyond the line") << withInt(5, 10, 600)
                                          << record(5, "позиция 600 за пределами строки (от 0 до 576)");
    QTest::newRow("PosX negative") << withInt(1, 10, -16)
                                   << record(1, "позиция -16 за пределами строки (от 0 до 576)");
    // The width is a record's x minus the previous one's: record 1 has x 16, so moving record 2
    // from 32 to 40 gives 24 instead of the 16-pixel cell.
    QTest::newRow("width not the glyph cell") << withInt(2, 10, 40)
                                              << record(2, "ширина 24 не подходит к коду 98 в шрифте 2");
    // Record 8 follows the line start at x 0, so x 60 gives it a width of 60, which does not fit
    // its code.
    QTest::newRow("tag too narrow") << withInt(8, 10, 60) << record(8, "ширина 60 не подходит к коду 12 в шрифте 2");
    QTest::newRow("FontIndex 7") << withInt(2, 18, 7) << record(2, "номер шрифта 7 (допускается от 0 до 6)");
    QTest::newRow("FontIndex wild") << withInt(2, 18, int(0x80000000))
                                    << record(2, "номер шрифта -2147483648 (допускается от 0 до 6)");
    QTest::newRow("ColorIndex 16") << withInt(2, 22, 16) << record(2, "номер цвета 16 (допускается от 0 до 15)");
    // Record 3 lies in file 1, paragraph 1; raising its paragraph or file number to 2 with no
    // paragraph end before it is refused.
    QTest::newRow("ParaNo without paragraph end")
        << withInt(3, 33, 2) << record(3, "абзац 2 начинается без конца предыдущего абзаца");
    QTest::newRow("FileNo without paragraph end") << withInt(3, 29, 2)
                                                  << record(3, "файл 2 начинается без конца абзаца");
    // Record 12 is in file 2; setting it to 1 drops below record 11.
    QTest::newRow("FileNo falls") << withInt(12, 29, 1)
                                  << record(12, "номер файла или абзаца меньше, чем у предыдущего элемента");
    QTest::newRow("code 11") << withBytes(1, 0, "11") << record(1, "неизвестный код элемента «11»");
    QTest::newRow("code 28") << withBytes(1, 0, "28") << record(1, "неизвестный код элемента «28»");
    // A typed character's code is the character then a blank, so "Ab" is an unknown code; a code
    // made of control bytes is reported in hex.
    QTest::newRow("typed control byte") << withBytes(1, 0, QByteArray("\r ", 2))
                                        << record(1, "символ с кодом 13 не может быть набран");
    QTest::newRow("typed character without blank") << withBytes(1, 0, "Ab")
                                                   << record(1, "неизвестный код элемента «Ab»");
    QTest::newRow("code of control bytes") << withBytes(1, 0, QByteArray("\x01\x02", 2))
                                           << record(1, "неизвестный код элемента (байты 01 02)");
    // The kind is three bytes at offset 26; kinds outside the range of the record's code are
    // refused, and so is "105" with its leading zero.
    QTest::newRow("kind of another code") << withBytes(8, 26, "2  ")
                                          << record(8, "вид элемента «2» не подходит к коду 12");
    QTest::newRow("mode 24") << withBytes(8, 26, "124") << record(8, "вид элемента «124» не подходит к коду 12");
    QTest::newRow("user graphic 0") << withBytes(9, 26, "120")
                                    << record(9, "вид элемента «120» не подходит к коду 22");
    QTest::newRow("leading zero") << withBytes(8, 26, "105") << record(8, "вид элемента «105» не подходит к коду 12");
    QTest::newRow("typed kind not 0") << withBytes(1, 26, "1  ") << record(1, "вид элемента «1» не подходит к коду 65");
    QTest::newRow("line start not at x 0") << withInt(7, 10, 16) << record(7, "начало строки в позиции 16, а не 0");
    QTest::newRow("element after paragraph end on its line")
        << withBytes(7, 0, "a ") << record(7, "строка 2 без начала строки (предыдущий элемент в строке 1)");
    QTest::newRow("no line start on a new line")
        << withInt(8, 2, 3) << record(8, "вертикальная позиция 28 не соответствует строке 3");
}

void TestMsgFile::decode_rejectsBrokenRecords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    // read starts with one element and must still hold only that one after the refusal, so a
    // failed decode leaves the output as it was.
    QVector<ElementInfo> read{ElementInfo()};
    QString error;
    QVERIFY(!decodeMessageFile(bytes, Document().Elements[0], &read, &error));
    QCOMPARE(error, reason);
    QCOMPARE(read.size(), 1);  // nothing handed out
}

void TestMsgFile::decode_refusesTooManyRecords()
{
    // 4000 records are the most the editor makes; one more is refused even
    // when every record is sound. Lines of 35 typed letters, written directly
    // (no canvas is needed for the records alone).
    auto records = [](int count) {
        Document d;
        for (int i = 1; i <= count; ++i) {
            d.appendSlot();
            // When x reaches LineWidth the next element is a line start at x 0, one LineHeight
            // lower; otherwise a letter moves x on by 16.
            if (d.CurX == LineWidth) {
                ++d.LineCount;
                d.CurX = 0;
                d.CurY += LineHeight;
                d.RecordElement(CodeLineStart, 0);
            } else {
                d.CurX += 16;
                d.RecordElement('x', 0);
            }
        }
        return encodeMessageFile(d.Elements, "/tmp");
    };
    QString error;
    QVector<ElementInfo> read;
    // The element passed in comes first, so MaxRecords records read back as MaxRecords + 1
    // elements.
    QVERIFY2(decodeMessageFile(records(MaxRecords), Document().Elements[0], &read, &error), qPrintable(error));
    QCOMPARE(read.size(), MaxRecords + 1);
    // One record more is refused, and the reason names the limit.
    QVERIFY(!decodeMessageFile(records(MaxRecords + 1), Document().Elements[0], &read, &error));
    QVERIFY(error.contains(QStringLiteral("4000")));
}

void TestMsgFile::decode_mutatedFiles_refuseOrHoldTogether()
{
    // Truncations, partial records, bit flips and wild numbers: every read
    // either refuses with a reason and hands nothing out, or gives records
    // that hold together as the editor's do.
    const QByteArray good = mixedBytes();
    const int fieldOffsets[] = {2, 6, 10, 14, 18, 22, 29, 33};
    const qint32 wild[] = {0, -1, 1, 2, 6, 7, 15, 16, 28, 99, 100, 560, 561, 577, 4001, 0x7fffffff, qint32(0x80000000)};
    // The first element of a fresh document, placed by the decoder before the records.
    const ElementInfo zero = Document().Elements[0];
    // A fixed seed makes the 3000 rounds, cycling four mutation kinds, the same on every run.
    std::mt19937 rng(41);
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray b = good;
        switch (round % 4) {
        case 0: b.truncate(int(rng() % b.size())); break;
        // Appends 1 to 60 bytes; 41 of them would make a whole extra record, so these rounds do
        // not always break the length.
        case 1: b.append(QByteArray(1 + int(rng() % 60), char(rng()))); break;
        case 2:
            for (int n = 1 + int(rng() % 3); n > 0; --n) {
                const int at = int(rng() % b.size());
                b[at] = char(b.at(at) ^ (1 << (rng() % 8)));
            }
            break;
        default:
            // Writes one wild value into one of the eight integer fields of a record from 1 to 12.
            putInt(b, 1 + int(rng() % 12), fieldOffsets[rng() % std::size(fieldOffsets)], wild[rng() % std::size(wild)]);
        }
        QVector<ElementInfo> read;
        QString error;
        // A read that succeeds must pass the list-wide checks and each record's check against the
        // one before it.
        if (decodeMessageFile(b, zero, &read, &error)) {
            QCOMPARE(checkElements(read), QString());
            for (int i = 1; i < read.size(); ++i)
                QCOMPARE(checkRecordContents(read[i], read[i - 1]), QString());
        } else {
            ++refused;
            QVERIFY(!error.isEmpty());
            // A refusal gives a reason and leaves read empty.
            QVERIFY(read.isEmpty());
        }
    }
    // More than 2000 of the 3000 rounds must be refused.
    QVERIFY(refused > 2000);
}

TAVOLIN_TEST_MAIN(TestMsgFile)
#include "tst_msg_file.moc"

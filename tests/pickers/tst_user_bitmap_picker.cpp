// The user graphic picker: reading the working set and the stored graphics,
// picking, inserting at the end and inside the text, and a document with
// letters and graphics through save, open and upload.
#include "document/document_files.h"
#include "editing/editing_harness.h"
#include "graphics/graphic_list_file.h"
#include "graphics/lattice_store.h"
#include "link/message_stream.h"
#include "pickers/extend_char_picker.h"
#include "pickers/user_bitmap_picker.h"
#include "settings/settings_file.h"
#include "support/document_compare.h"
#include "support/letter_fixture.h"
#include "support/random_pickers.h"
#include "support/test_main.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tavolin;
using namespace tavolin::test;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // An unreadable file and an empty one both give an empty array, so "no settings file" compares
    // equal before and after.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // True only when the whole array was written.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// An editor, a data folder with `stored` graphics and a working set file.
struct PickerRig {
    EditingHarness h;
    QTemporaryDir dir;
    // Members are built in declaration order, so dir exists before settings takes its path and
    // settings before store.
    SettingsFile settings{dir.path()};
    LatticeStore store{settings};
    QString setPath = dir.filePath(QStringLiteral("set.Lst"));

    explicit PickerRig(int stored)
    {
        int total = 0;
        for (int isn = 1; isn <= stored; ++isn)
            store.saveLattice(isn, total, userGraphicPicture(isn));
        // The document points at the set path whether or not a file is ever written there.
        h.doc.GraphicSetPath = setPath;
    }
    // Wraps the entries in quotes and a CRLF, for example 4;1;5; becomes "4;1;5;" followed by
    // \r\n.
    void setList(const QByteArray &listText) { writeBytes(setPath, "\"" + listText + "\"\r\n"); }
};

// Draws user graphics by their position in `positions` (ISN of position k at k - 1).
ElementPainter graphicPainter(const QList<int> &positions)
{
    // positions is captured by value, so the painter outlives the caller's list. A param of 2
    // draws the ISN at index 1, and an out-of-range param draws userGraphicPicture(0) because
    // value() gives 0.
    return [positions](const ElementInfo &e) -> QImage {
        if (e.code() == CodeUserBitMap)
            return userGraphicPicture(positions.value(e.param() - 1));
        if (e.code() == CodeExtendChar)
            return letterElementPicture(e.param(), e.FontIndex, e.ColorIndex);
        // Any other element code gets a null image.
        return {};
    };
}

} // namespace

class TestUserBitMapPicker : public QObject {
    Q_OBJECT
private slots:
    void workingSet_data();
    void workingSet();
    void missingPicture_blackRowStillInserts();
    void pickAndInsert_atTheEndAndInside();
    void wrapThreshold_data();
    void wrapThreshold();
    void insertBeforePick_insertsNothing();
    void elementLimit_refusesBeforeAnyChange();
    void lettersAndGraphics_saveReopenAndEncodeTheSame();
};

void TestUserBitMapPicker::workingSet_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QByteArray>("file");  // "-" for no file at the path
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("cut");
    QTest::addColumn<QString>("refusal");  // the reason the user is told; empty: nothing is said
    const QString notAList = QStringLiteral("это не файл списка: первая строка должна быть списком в кавычках");
    const QString notGraphic = QStringLiteral("запись %1 («%2») — не номер графического объекта от 1 до 3");
    // Each entry ends with a semicolon.
    QTest::newRow("three entries") << 5 << QByteArray("\"3;1;5;\"\r\n") << QList<int>{3, 1, 5} << 0 << QString();
    QTest::newRow("text after the last separator is no entry")
        << 5 << QByteArray("\"3;1;5\"\r\n") << QList<int>{3, 1} << 0 << QString();
    QTest::newRow("the same graphic twice") << 2 << QByteArray("\"2;2;\"\r\n") << QList<int>{2, 2} << 0 << QString();
    QTest::newRow("empty list") << 3 << QByteArray("\"\"\r\n") << QList<int>{} << 0 << QString();
    // With an empty store, the entries give no rows and no refusal, unlike "a number beyond the
    // store" below.
    QTest::newRow("nothing stored") << 0 << QByteArray("\"1;2;\"\r\n") << QList<int>{} << 0 << QString();
    // A missing file is silent: no rows and no message.
    QTest::newRow("no set at the path") << 3 << QByteArray("-") << QList<int>{} << 0 << QString();
    QTest::newRow("empty file") << 3 << QByteArray() << QList<int>{} << 0 << QStringLiteral("файл пуст");
    QTest::newRow("not a list file") << 3 << QByteArray("1;2;\r\n") << QList<int>{} << 0 << notAList;
    QTest::newRow("binary garbage") << 3 << QByteArray("\x00\xff\"\x01", 4) << QList<int>{} << 0 << notAList;
    // The refusal names the entry's 1-based position and its text, here entry 2, "4".
    QTest::newRow("a number beyond the store")
        << 3 << QByteArray("\"1;4;\"\r\n") << QList<int>{} << 0 << notGraphic.arg(2).arg(QStringLiteral("4"));
    QTest::newRow("zero") << 3 << QByteArray("\"0;1;\"\r\n") << QList<int>{} << 0
                          << notGraphic.arg(1).arg(QStringLiteral("0"));
    QTest::newRow("not a number") << 3 << QByteArray("\"1;x;2;\"\r\n") << QList<int>{} << 0
                                  << notGraphic.arg(2).arg(QStringLiteral("x"));
    QTest::newRow("a signed number") << 3 << QByteArray("\"+1;\"\r\n") << QList<int>{} << 0
                                     << notGraphic.arg(1).arg(QStringLiteral("+1"));
    QTest::newRow("a wild number") << 3 << QByteArray("\"99999999999;\"\r\n") << QList<int>{} << 0
                                   << notGraphic.arg(1).arg(QStringLiteral("99999999999"));
    // Ten entries are cut to the first eight, and the notice reports the 2 that were dropped.
    QTest::newRow("ten entries keep eight") << 3 << QByteArray("\"1;2;3;1;2;3;1;2;3;1;\"\r\n")
                                            << QList<int>{1, 2, 3, 1, 2, 3, 1, 2} << 2 << QString();
}

// Whatever the set holds, the rows are the stored pictures of its entries
// or nothing; a refused set is named once with its reason, as the graphic
// list window names a list it refuses; reading it writes nothing to the
// settings file.
void TestUserBitMapPicker::workingSet()
{
    QFETCH(int, stored);
    QFETCH(QByteArray, file);
    QFETCH(QList<int>, rows);
    QFETCH(int, cut);
    QFETCH(QString, refusal);
    PickerRig r(stored);
    if (file != "-")
        QVERIFY(writeBytes(r.setPath, file));
    // Snapshots are taken before the picker exists, so the comparisons below show that its
    // constructor wrote nothing.
    const QByteArray settingsBefore = fileBytes(r.settings.path());
    const QStringList folderBefore = QDir(r.dir.path()).entryList(QDir::Files);
    // The prompts must be expected before construction, because the constructor reads the list and
    // prompts.
    if (cut)
        r.h.prompter.expect(graphicListCutNotice(cut), QStringLiteral("Подсказка"), Prompter::Buttons::Ok,
                            Prompter::Answer::Ok);
    if (!refusal.isEmpty())
        r.h.prompter.expect(QStringLiteral("Не удалось открыть список «%1»:\n%2").arg(r.setPath, refusal),
                            QStringLiteral("Ошибка"), Prompter::Buttons::Ok, Prompter::Answer::Ok,
                            Prompter::Icon::Critical);

    UserBitMapPicker picker(r.h.editor, r.store, r.h.prompter);
    QCOMPARE(picker.rowCount(), rows.size());
    for (int k = 0; k < rows.size(); ++k)
        QCOMPARE(picker.picUserBMP[k], userGraphicPicture(rows[k]));
    // A fresh picker has no pick, and insertion stays disabled until one is made.
    QCOMPARE(picker.SelectedIndex, 0);
    QVERIFY(!picker.insertEnabled);
    QCOMPARE(r.h.prompter.problems(), QString());
    QCOMPARE(fileBytes(r.settings.path()), settingsBefore);
    QCOMPARE(QDir(r.dir.path()).entryList(QDir::Files), folderBefore);
    // Rows stand 32 pixels apart, 28 of picture and a gap of 4.
    for (int k = 1; k <= rows.size(); ++k) {
        QCOMPARE(picker.rowAt(0, 32 * (k - 1)), k);
        // x 319 is still inside a row, while x 320 (checked below) is outside. For row 2, y runs
        // 32 to 59 and y 61 falls in the gap.
        QCOMPARE(picker.rowAt(319, 32 * (k - 1) + 27), k);
        QCOMPARE(picker.rowAt(5, 32 * (k - 1) + 29), 0);
    }
    // Just below the last row nothing is hit.
    QCOMPARE(picker.rowAt(5, 32 * int(rows.size())), 0);
    QCOMPARE(picker.rowAt(320, 0), 0);
}

void TestUserBitMapPicker::missingPicture_blackRowStillInserts()
{
    PickerRig r(3);
    r.setList("1;2;3;");
    // Graphic 2's file is deleted after the rig stored it, so its row has no picture to load.
    QVERIFY(QFile::remove(r.store.filePath(2)));
    UserBitMapPicker picker(r.h.editor, r.store, r.h.prompter);
    QCOMPARE(picker.rowCount(), 3);
    // A missing picture becomes a black 320 x 28 row that can still be picked.
    QImage black(320, 28, QImage::Format_RGB32);
    black.fill(Qt::black);
    QCOMPARE(picker.picUserBMP[1], black);
    picker.pick(2);
    picker.insert();
    QCOMPARE(r.h.doc.LastIndex, 1);
    // Kind ends with the row's position in the list, so row 2 gives 122.
    QCOMPARE(r.h.doc.Elements[1].Kind.trimmed(), QByteArray("122"));
    QCOMPARE(r.h.doc.picPrint.copy(0, 0, 320, 28), black);
}

void TestUserBitMapPicker::pickAndInsert_atTheEndAndInside()
{
    PickerRig r(5);
    r.setList("4;1;5;");
    const QList<int> positions{4, 1, 5};
    Document &doc = r.h.doc;
    // Set before inserting so the graphic's element can be shown to carry it.
    doc.colorIndex = 9;
    // Each letter is 16 pixels wide, so after "ab" the caret stands at x 32.
    r.h.build.type("ab");
    UserBitMapPicker picker(r.h.editor, r.store, r.h.prompter);
    picker.pick(3);
    QVERIFY(picker.insertEnabled);
    // Position 3 in the list 4;1;5; is ISN 5.
    QCOMPARE(picker.picInsert, userGraphicPicture(5));
    picker.insert();  // at the end: behind "b", wrapping at 32 > 240? no: stays
    const ElementInfo &atEnd = doc.Elements[doc.LastIndex];
    QCOMPARE(atEnd.Code.trimmed(), QByteArray("22"));
    QCOMPARE(atEnd.Kind.trimmed(), QByteArray("123"));
    // PosX holds the x after the graphic: it starts at 32 and is 320 wide, giving 352, the caret's
    // new x.
    QCOMPARE(atEnd.PosX, 32 + 320);
    QCOMPARE(atEnd.ColorIndex, 9);
    // The byte 0x16 is 22, matching the element's code.
    QCOMPARE(doc.MsgText.back(), '\x16');
    QCOMPARE(doc.CurX, 352);

    // Inside, between "a" and "b": the line overflows and "b" and the first
    // graphic move to the next line.
    r.h.caretAt(16, 0);
    picker.pick(1);
    picker.insert();
    // The new graphic becomes element 2, just after "a", and ends at 16 + 320 = 336.
    QCOMPARE(doc.Elements[2].Kind.trimmed(), QByteArray("121"));
    QCOMPARE(doc.Elements[2].PosX, 16 + 320);
    QCOMPARE(doc.CurX, 336);
    QCOMPARE(doc.CurY, 0);
    QCOMPARE(r.h.oracles(graphicPainter(positions)), QString());

    QString error;
    // Encoding can fail, and the reason is then written to error.
    const std::optional<QByteArray> stream = encodeMessageStream(doc, &error);
    QVERIFY2(stream, qPrintable(error));
    // Positions 1 and 3 go out as the signs' graphic numbers.
    QVERIFY(stream->contains("^I"));
    QVERIFY(stream->contains("^K"));
}

void TestUserBitMapPicker::wrapThreshold_data()
{
    QTest::addColumn<int>("startX");
    QTest::addColumn<bool>("wraps");
    // 240 is 15 letters of 16 pixels, and 240 + 320 = 560 still fits on the line. 256 + 320 = 576
    // does not, so the graphic wraps.
    QTest::newRow("240 stays") << 240 << false;
    QTest::newRow("256 wraps") << 256 << true;
}

void TestUserBitMapPicker::wrapThreshold()
{
    QFETCH(int, startX);
    QFETCH(bool, wraps);
    PickerRig r(1);
    r.setList("1;");
    r.h.build.repeat('x', startX / 16);
    UserBitMapPicker picker(r.h.editor, r.store, r.h.prompter);
    picker.pick(1);
    picker.insert();
    const Document &doc = r.h.doc;
    const ElementInfo &e = doc.Elements[doc.LastIndex];
    QCOMPARE(e.Kind.trimmed(), QByteArray("121"));
    // A wrapped graphic goes one 28-pixel line down.
    QCOMPARE(e.PosY, wraps ? 28 : 0);
    // On the new line it starts at 0, so it ends at 320.
    QCOMPARE(e.PosX, wraps ? 320 : startX + 320);
    QCOMPARE(doc.CurX, e.PosX);
    QCOMPARE(r.h.oracles(graphicPainter({1})), QString());
}

void TestUserBitMapPicker::insertBeforePick_insertsNothing()
{
    PickerRig r(2);
    r.setList("1;2;");
    // A copy of the whole document, compared at the end.
    const Document before = r.h.doc;
    UserBitMapPicker picker(r.h.editor, r.store, r.h.prompter);
    // Inserting before any pick changes nothing, and picking row 3 of a two-row list leaves
    // nothing picked.
    picker.insert();
    picker.pick(3);  // no such row
    picker.insert();
    QCOMPARE(compareDocuments(r.h.doc, before), QString());
}

void TestUserBitMapPicker::elementLimit_refusesBeforeAnyChange()
{
    PickerRig r(1);
    r.setList("1;");
    // The document is filled up to its element limit first.
    r.h.fillToLimit();
    UserBitMapPicker picker(r.h.editor, r.store, r.h.prompter);
    picker.pick(1);
    for (const bool atEnd : {true, false}) {
        if (!atEnd)
            r.h.caretAt(16, 0);
        const Document before = r.h.doc;
        // The limit message is expected again on each pass, before its insert.
        r.h.expectLimitMessage();
        picker.insert();
        QCOMPARE(compareDocuments(r.h.doc, before), QString());
    }
    QCOMPARE(r.h.prompter.problems(), QString());
}

void TestUserBitMapPicker::lettersAndGraphics_saveReopenAndEncodeTheSame()
{
    PickerRig r(3);
    r.setList("2;3;");
    Document &doc = r.h.doc;
    UserBitMapPicker graphics(r.h.editor, r.store, r.h.prompter);
    // Letters in several fonts and colours, typed and picked, and both
    // graphics, at the end and inside the text.
    for (const int font : {1, 3, 5, 2}) {
        doc.fontIndex = font;
        doc.colorIndex = font * 3;
        ExtendCharPicker letters(r.h.editor);
        // Each letter is hovered, then pressed, then clicked, since a click only inserts the
        // hovered letter.
        for (const int index : {7, 15, 32, 39, 53}) {
            letters.hover(index);
            letters.mouseDown(Qt::LeftButton);
            letters.click();
        }
        // Fonts 1, 3 and 5 pick position 2 (ISN 3), and font 2 picks position 1 (ISN 2).
        graphics.pick(font % 2 + 1);
        graphics.insert();
    }
    r.h.build.type(QByteArray("\xC4\xE0 "));  // "Да" typed on the keyboard
    // The caret is placed at element 3's position, so the next letter and graphic go inside the
    // text.
    r.h.caretAt(doc.Elements[3].PosX, doc.Elements[3].PosY);
    ExtendCharPicker inside(r.h.editor);
    inside.hover(4);
    inside.mouseDown(Qt::LeftButton);
    inside.click();
    graphics.pick(2);
    graphics.insert();
    QCOMPARE(r.h.oracles(graphicPainter({2, 3})), QString());

    QString error;
    const std::optional<QByteArray> stream = encodeMessageStream(doc, &error);
    QVERIFY2(stream, qPrintable(error));
    const QString path = r.dir.filePath(QStringLiteral("letters.MSG"));
    QVERIFY2(DocumentFiles::writeDocument(doc, path, &error), qPrintable(error));
    Document reopened;
    QVERIFY2(DocumentFiles::readDocument(path, reopened, &error), qPrintable(error));
    QCOMPARE(reopened.LastIndex, doc.LastIndex);
    for (int i = 1; i <= doc.LastIndex; ++i) {
        ElementInfo read = reopened.Elements[i];
        read.PicTag = doc.Elements[i].PicTag;  // the writer's own field
        QCOMPARE(read, doc.Elements[i]);
    }
    QCOMPARE(reopened.MsgText, doc.MsgText);
    // Only the used part of the print picture is compared: 560 wide and 28 pixels per line.
    QCOMPARE(reopened.picPrint.copy(0, 0, 560, doc.LineCount * 28), doc.picPrint.copy(0, 0, 560, doc.LineCount * 28));
    const std::optional<QByteArray> again = encodeMessageStream(reopened, &error);
    QVERIFY2(again, qPrintable(error));
    // The reopened document must encode to the very same bytes.
    QCOMPARE(*again, *stream);
}

TAVOLIN_TEST_MAIN(TestUserBitMapPicker)
#include "tst_user_bitmap_picker.moc"

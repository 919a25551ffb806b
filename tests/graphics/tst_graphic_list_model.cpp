// The graphic list window's behaviour without widgets: choosing, the limit and
// duplicate questions, deleting and reselecting, list files, the close
// question and the upload hand-over.
#include "graphics/graphic_list_model.h"
#include "graphics/lattice_store.h"
#include "settings/settings_file.h"
#include "support/file_bytes.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompter.h"
#include "support/test_main.h"

#include <QTemporaryDir>

#include <memory>

using namespace tavolin;
using namespace tavolin::test;

// This declaration lets QList<int> serve as a column type in the data slots.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// Graphic n shows one lit dot, in column n - 1 of the top row, so a row or
// an uploaded graphic tells which graphic it is.
QImage markedPicture(int n)
{
    // Graphic n is drawn as a 4 × 4 red block at x 4(n − 1) to 4n − 1 in the top four rows of a
    // black picture. Graphic 3, for example, fills x 8..11.
    QImage img(GraphicRowWidth, GraphicRowHeight, QImage::Format_RGB32);
    img.fill(Qt::black);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            img.setPixel(4 * (n - 1) + x, y, qRgb(255, 0, 0));
    return img;
}

// The graphic a picture shows (see markedPicture), 0 for none; works on the
// 320 x 28 picture and on its 80 x 7 dots.
int markOf(const QImage &img)
{
    // On an 80-wide dot picture each pixel is one column. On the 320-wide picture the function
    // samples every fourth pixel of the top row. The first non-black sample at column c gives c +
    // 1, so the block at x 8 is read as graphic 3.
    const int step = img.width() == 80 ? 1 : 4;
    for (int c = 0; c < 80; ++c) {
        if (img.pixel(c * step, 0) != qRgb(0, 0, 0))
            return c + 1;
    }
    return 0;
}

// The fake store reports n graphics and serves a marked picture for any number asked, without a
// range check. It returns a null image for numbers listed in unreadable. Every call to picture()
// is counted in reads, which is mutable because picture() is const.
class FakeStore : public StoredGraphics {
public:
    explicit FakeStore(int n) : n(n) {}
    int count() const override { return n; }
    QImage picture(int isn) const override
    {
        ++reads;
        return unreadable.contains(isn) ? QImage() : markedPicture(isn);
    }
    int n;
    QList<int> unreadable;
    mutable int reads = 0;
};

// These are the captions expected on the changed-list question (Hint) and on the open and save
// failure messages (Error).
const QString Hint = QStringLiteral("Подсказка");
const QString Error = QStringLiteral("Ошибка");
using B = Prompter::Buttons;
using A = Prompter::Answer;

} // namespace

class TestGraphicListModel : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // --- the stored graphics ---
    void load_emptyStore();
    void scroll_range_data();
    void scroll_range();
    void load_readsPicturesOnlyWhenShown();
    void latticeStore_readingChangesNoSetting();

    // --- choosing ---
    void add_copiesStoredPicture();
    void add_ninthRefusedWithMessage();
    void add_duplicateAsks_data();
    void add_duplicateAsks();
    void delete_reselects_data();
    void delete_reselects();
    void clear_emptiesAndForgetsSavedText();

    // --- list files ---
    void save_writesExactFile();
    void save_overwriteAsksFirst();
    void open_showsRowsWithNothingSelected();
    void open_refusedFileKeepsList_data();
    void open_refusedFileKeepsList();
    void open_moreThanEightCutWithNotice();
    void dialogs_rememberTheirOwnName();

    // --- closing ---
    void close_data();
    void close();

    // --- the upload ---
    void send_emptyListOpensInstead();
    void send_handsPicturesInListOrder();
    void send_listFrozenWhileUploading();
    void send_noAnswerSendsNothing();

private:
    GraphicListModel &makeModel(int stored);
    QString path(const QString &name) const { return tmp->filePath(name); }
    void addAll(const QList<int> &isns);

    // remembered is handed to every model by reference. It carries the last list file name chosen
    // in a dialog from one model to the next.
    std::unique_ptr<QTemporaryDir> tmp;  // fresh for every test function and row
    std::unique_ptr<FakeStore> store;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<ScriptedFileChooser> chooser;
    QString remembered;
    std::unique_ptr<GraphicListModel> model;
};

// Qt Test calls init before each test function and before each data row, so every row gets a fresh
// directory, prompter and chooser.
void TestGraphicListModel::init()
{
    tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp->isValid());
    prompter = std::make_unique<ScriptedPrompter>();
    chooser = std::make_unique<ScriptedFileChooser>();
    remembered.clear();
}

void TestGraphicListModel::cleanup()
{
    // After each test the scripted prompter and chooser must report no problems. The model is then
    // destroyed before the next test builds a new store.
    QCOMPARE(prompter->problems(), QString());
    QCOMPARE(chooser->problems(), QString());
    model.reset();
}

GraphicListModel &TestGraphicListModel::makeModel(int stored)
{
    // The store is replaced first and the model built over it. Load is called before the model is
    // returned, so every test starts from a loaded model.
    store = std::make_unique<FakeStore>(stored);
    model = std::make_unique<GraphicListModel>(*store, *prompter, *chooser, remembered);
    model->Load();
    return *model;
}

void TestGraphicListModel::addAll(const QList<int> &isns)
{
    for (int isn : isns) {
        // Before adding an isn already in the list, a Yes answer to the duplicate question is
        // scripted. Repeats in isns are thus added, and each one is asked about once.
        if (model->chosen().contains(isn))
            prompter->expect(GraphicListDuplicateText, GraphicListTitle, B::YesNo, A::Yes);
        model->AddEntry(isn);
    }
}

// --- the stored graphics ---

void TestGraphicListModel::load_emptyStore()
{
    GraphicListModel &m = makeModel(0);
    QCOMPARE(m.StoredCount, 0);
    QCOMPARE(m.scrollMaximum(), 0);
    // With an empty store, selecting stored row 1 and adding leave the list empty. The add, delete
    // and save buttons all stay off.
    m.SelectStored(1);
    m.addSelected();
    QVERIFY(!m.addEnabled);
    QCOMPARE(m.ChosenCount(), 0);
    QVERIFY(!m.deleteEnabled);
    QVERIFY(!m.saveEnabled);
    // Send stays enabled with an empty list, because pressing it then opens a list file (see
    // send_emptyListOpensInstead).
    QVERIFY(m.sendEnabled());
}

void TestGraphicListModel::scroll_range_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("maximum");
    QTest::newRow("8 stored: no scrolling") << 8 << 0;
    // In both rows the scroll maximum is the stored count minus 8: 8 → 0 and 12 → 4.
    QTest::newRow("12 stored") << 12 << 4;
}

void TestGraphicListModel::scroll_range()
{
    QFETCH(int, stored);
    QFETCH(int, maximum);
    GraphicListModel &m = makeModel(stored);
    QCOMPARE(m.scrollMaximum(), maximum);
    m.SelectStored(5);
    m.Scroll(3);
    // Scroll clamps to the maximum both for 3 and for 99.
    QCOMPARE(m.scrollValue(), qMin(3, maximum));
    m.Scroll(99);
    QCOMPARE(m.scrollValue(), maximum);
    QCOMPARE(m.SourceIndex, 5);  // scrolling keeps the selection
}

void TestGraphicListModel::load_readsPicturesOnlyWhenShown()
{
    // A store that claims thousands of graphics is not read whole.
    GraphicListModel &m = makeModel(30000);
    // Load read no picture, even with 30000 graphics claimed.
    QCOMPARE(store->reads, 0);
    QCOMPARE(markOf(m.storedPicture(7)), 7);
    // The second request for graphic 7 makes no new store read, so reads stays 1.
    m.storedPicture(7);
    QCOMPARE(store->reads, 1);
    // Graphic 30001 lies beyond the store's count, so the model returns a null picture, although
    // the fake store would have drawn one.
    QVERIFY(m.storedPicture(30001).isNull());
}

void TestGraphicListModel::latticeStore_readingChangesNoSetting()
{
    // Graphic 1 stored properly, graphic 2 named with a path outside the
    // folder, graphic 3 without a key at all: the window shows 1 and two
    // empty rows, and neither loading nor opening a list writes a key.
    SettingsFile settings(tmp->path());
    LatticeStore lattices(settings);
    int total = 0;
    // Graphic 1 is stored with the mark of graphic 6. Its row thus shows that the picture came
    // from the store's file and not from its number.
    QVERIFY(lattices.saveLattice(1, total, markedPicture(6)));
    QVERIFY(settings.WriteIniString(QStringLiteral("Lattic"), QStringLiteral("CurrentLM2"), QStringLiteral("../dzd1.tmp")));
    // TotalLM 3 makes the store count 3, although only graphic 1 has a proper entry. The settings
    // bytes are captured afterwards so that any later write would show.
    QVERIFY(settings.WriteIniInt(QStringLiteral("Lattic"), QStringLiteral("TotalLM"), 3));
    const QByteArray before = readAll(settings.path());

    LatticeStoreGraphics graphics(lattices);
    GraphicListModel m(graphics, *prompter, *chooser, remembered);
    m.Load();
    QCOMPARE(m.StoredCount, 3);
    const QString file = tmp->filePath(QStringLiteral("all.Lst"));
    writeAll(file, "\"3;2;1;\"\r\n");
    chooser->answerOpen(file);
    m.OpenList();
    QCOMPARE(m.ListText(), QStringLiteral("3;2;1;"));
    // chosenPicture takes a 1-based row position. Row 3 holds graphic 1 and shows mark 6. Rows 1
    // and 2 hold graphics 3 and 2, which cannot be read, and come out blank.
    QCOMPARE(markOf(m.chosenPicture(3)), 6);
    QCOMPARE(markOf(m.chosenPicture(1)), 0);
    QCOMPARE(markOf(m.chosenPicture(2)), 0);
    // Graphic 1 is already in the list, so the duplicate question comes first. The settings file
    // must still be byte for byte unchanged after the load, the open and this add.
    prompter->expect(GraphicListDuplicateText, GraphicListTitle, B::YesNo, A::Yes);
    m.AddEntry(1);
    QCOMPARE(readAll(settings.path()), before);
}

// --- choosing ---

void TestGraphicListModel::add_copiesStoredPicture()
{
    GraphicListModel &m = makeModel(5);
    store->unreadable = {4};
    m.SelectStored(3);
    QVERIFY(m.addEnabled);
    QVERIFY(!m.saveEnabled);
    // addSelected adds the stored row selected on the left, here graphic 3.
    m.addSelected();
    m.AddEntry(4);  // a picture that cannot be read is an empty row
    QCOMPARE(m.chosen(), (QList<int>{3, 4}));
    QCOMPARE(m.ListText(), QStringLiteral("3;4;"));
    QCOMPARE(markOf(m.chosenPicture(1)), 3);
    // A graphic that cannot be read still gets a row, as a blank picture of the full 320 × 28
    // size.
    QCOMPARE(m.chosenPicture(2).size(), QSize(320, 28));
    QCOMPARE(markOf(m.chosenPicture(2)), 0);
    QVERIFY(m.saveEnabled);
    // No row of the list is selected, so delete stays off. Save became available once the list had
    // an entry.
    QVERIFY(!m.deleteEnabled);
    QCOMPARE(m.SourceIndex, 3);
}

void TestGraphicListModel::add_ninthRefusedWithMessage()
{
    GraphicListModel &m = makeModel(9);
    addAll({1, 2, 3, 4, 5, 6, 7, 8});
    prompter->expect(GraphicListLimitText, GraphicListTitle, B::Ok, A::Ok);
    // The list is full at eight entries. The ninth is refused with the limit message, and the list
    // is unchanged.
    m.AddEntry(9);
    QCOMPARE(m.ListText(), QStringLiteral("1;2;3;4;5;6;7;8;"));
    QCOMPARE(m.ChosenCount(), 8);
    // A duplicate past the limit meets the limit first, not the duplicate question.
    prompter->expect(GraphicListLimitText, GraphicListTitle, B::Ok, A::Ok);
    m.AddEntry(1);
    QCOMPARE(m.ChosenCount(), 8);
}

void TestGraphicListModel::add_duplicateAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    QTest::newRow("No keeps one") << int(A::No) << QStringLiteral("3;");
    QTest::newRow("Yes adds a second row") << int(A::Yes) << QStringLiteral("3;3;");
}

void TestGraphicListModel::add_duplicateAsks()
{
    QFETCH(int, answer);
    QFETCH(QString, text);
    GraphicListModel &m = makeModel(5);
    m.AddEntry(3);
    prompter->expect(GraphicListDuplicateText, GraphicListTitle, B::YesNo, A(answer));
    m.AddEntry(3);
    QCOMPARE(m.ListText(), text);
    // The entry count equals the number of ";" in the expected text: 1 after No, 2 after Yes.
    QCOMPARE(m.ChosenCount(), int(text.count(QLatin1Char(';'))));
}

void TestGraphicListModel::delete_reselects_data()
{
    QTest::addColumn<QList<int>>("list");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("selected");
    // Positions are 1-based. Deleting the middle of 4, 7, 9 leaves 4, 9 with position 2 now on 9.
    // Deleting the last selects the one before it. Deleting the first keeps position 1. Deleting
    // the only entry leaves nothing selected (0).
    QTest::newRow("middle: the next moves up") << QList<int>{4, 7, 9} << 2 << QStringLiteral("4;9;") << 2;
    QTest::newRow("last: the one before") << QList<int>{4, 7, 9} << 3 << QStringLiteral("4;7;") << 2;
    QTest::newRow("first") << QList<int>{4, 7, 9} << 1 << QStringLiteral("7;9;") << 1;
    QTest::newRow("duplicate: only that one") << QList<int>{4, 4, 9} << 2 << QStringLiteral("4;9;") << 2;
    QTest::newRow("the only entry") << QList<int>{4} << 1 << QString() << 0;
}

void TestGraphicListModel::delete_reselects()
{
    QFETCH(QList<int>, list);
    QFETCH(int, position);
    QFETCH(QString, after);
    QFETCH(int, selected);
    GraphicListModel &m = makeModel(9);
    addAll(list);
    // Delete stays off after adding until a row of the list is selected.
    QVERIFY(!m.deleteEnabled);
    m.SelectChosen(position);
    QVERIFY(m.deleteEnabled);
    m.DeleteEntry();
    QCOMPARE(m.ListText(), after);
    QCOMPARE(m.ChosenIndex, selected);
    // The rows follow the entries.
    for (int k = 1; k <= m.ChosenCount(); ++k)
        QCOMPARE(markOf(m.chosenPicture(k)), m.chosen().at(k - 1));
    // In these rows a selection remains exactly when the list is not empty. Delete and save are
    // both on only then.
    QCOMPARE(m.deleteEnabled, selected > 0);
    QCOMPARE(m.saveEnabled, selected > 0);
    if (selected > 0) {
        // Deleting again removes the reselected entry.
        const int expected = m.ChosenCount() - 1;
        // The reselected row is live: deleting again removes it and the count drops by one.
        m.DeleteEntry();
        QCOMPARE(m.ChosenCount(), expected);
    }
}

void TestGraphicListModel::clear_emptiesAndForgetsSavedText()
{
    GraphicListModel &m = makeModel(5);
    m.SelectStored(2);
    addAll({1, 2});
    m.SelectChosen(1);
    m.ClearList();
    QCOMPARE(m.ChosenCount(), 0);
    QCOMPARE(m.ChosenIndex, 0);
    QVERIFY(!m.deleteEnabled && !m.saveEnabled);
    // An emptied list counts as unsaved no longer.
    QVERIFY(!m.unsaved());
    QCOMPARE(m.SourceIndex, 2);  // the left list keeps its selection
}

// --- list files ---

void TestGraphicListModel::save_writesExactFile()
{
    GraphicListModel &m = makeModel(9);
    addAll({4, 9});
    const QString file = path(QStringLiteral("four-nine.Lst"));
    chooser->answerSave(file);
    QVERIFY(m.SaveList());
    QCOMPARE(readAll(file), QByteArray("\"4;9;\"\r\n"));
    QVERIFY(!m.unsaved());
    // The first chooser request, the save dialog, offers the list-file filter.
    QCOMPARE(chooser->requests().at(0).request.filter, GraphicListFilter);
}

void TestGraphicListModel::save_overwriteAsksFirst()
{
    GraphicListModel &m = makeModel(9);
    addAll({1});
    const QString old = path(QStringLiteral("old.Lst"));
    writeAll(old, "\"5;\"\r\n");
    const QString ask = QStringLiteral("old.Lst уже существует.\nЗаменить его?");
    // No: the dialog again; cancelling it saves nothing.
    chooser->answerSave(old);
    // The question names the file and has Yes and No. After No the save dialog is shown again, and
    // the empty answer cancels it. SaveList returns false, the old file keeps its bytes, and the
    // list stays unsaved.
    prompter->expect(ask, QStringLiteral("Сохранить"), B::YesNo, A::No);
    chooser->answerSave(QString());
    QVERIFY(!m.SaveList());
    QCOMPARE(readAll(old), QByteArray("\"5;\"\r\n"));
    QVERIFY(m.unsaved());
    // Yes replaces it.
    chooser->answerSave(old);
    prompter->expect(ask, QStringLiteral("Сохранить"), B::YesNo, A::Yes);
    QVERIFY(m.SaveList());
    QCOMPARE(readAll(old), QByteArray("\"1;\"\r\n"));
}

void TestGraphicListModel::open_showsRowsWithNothingSelected()
{
    GraphicListModel &m = makeModel(5);
    addAll({2});
    m.SelectChosen(1);
    const QString file = path(QStringLiteral("315.Lst"));
    writeAll(file, "\"3;1;5;\"\n");
    chooser->answerOpen(file);
    m.OpenList();
    // Opening replaces the list that held 2 with the file's 3, 1, 5. Each row shows its graphic's
    // mark.
    QCOMPARE(m.chosen(), (QList<int>{3, 1, 5}));
    for (int k = 1; k <= 3; ++k)
        QCOMPARE(markOf(m.chosenPicture(k)), m.chosen().at(k - 1));
    QCOMPARE(m.ChosenIndex, 0);
    QVERIFY(!m.deleteEnabled && !m.saveEnabled);
    // The shown list matches the file, so it is not unsaved. Closing asks nothing, because no
    // question is scripted.
    QVERIFY(!m.unsaved());
    QVERIFY(m.CloseWindow());  // nothing asked
}

void TestGraphicListModel::open_refusedFileKeepsList_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("number above the store") << QByteArray("\"1;6;\"\r\n")
                                            << QStringLiteral("запись 2 («6») — не номер графического объекта от 1 до 5");
    QTest::newRow("junk") << QByteArray("hello\r\n")
                          << QStringLiteral("это не файл списка: первая строка должна быть списком в кавычках");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("файл пуст");
}

void TestGraphicListModel::open_refusedFileKeepsList()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    GraphicListModel &m = makeModel(5);
    addAll({2, 4});
    const QString file = path(QStringLiteral("bad.Lst"));
    writeAll(file, bytes);
    chooser->answerOpen(file);
    // The message puts the file name in «» and the reason on a second line, with a critical icon.
    prompter->expect(QStringLiteral("Не удалось открыть список «%1»:\n%2").arg(file, reason), Error, B::Ok, A::Ok,
                     Prompter::Icon::Critical);
    m.OpenList();
    QCOMPARE(m.ListText(), QStringLiteral("2;4;"));
    QCOMPARE(markOf(m.chosenPicture(2)), 4);
    // The refused file leaves the list 2, 4 as it was, still unsaved.
    QVERIFY(m.unsaved());
}

void TestGraphicListModel::open_moreThanEightCutWithNotice()
{
    GraphicListModel &m = makeModel(9);
    const QString file = path(QStringLiteral("ten.Lst"));
    writeAll(file, "\"1;2;3;4;5;6;7;8;9;9;\"\r\n");
    chooser->answerOpen(file);
    // Ten entries with a store of nine: the first eight are taken and the notice reports the 2
    // that were left out.
    prompter->expect(QStringLiteral("В списке больше 8 графических объектов: взяты первые 8, остальные (2) не вошли "
                                    "в список."),
                     GraphicListTitle, B::Ok, A::Ok);
    m.OpenList();
    QCOMPARE(m.ListText(), QStringLiteral("1;2;3;4;5;6;7;8;"));
    // The list shown is not the file's: saving is offered, and closing asks.
    QVERIFY(m.saveEnabled);
    QVERIFY(m.unsaved());
    // The file itself is untouched until the user saves.
    QCOMPARE(readAll(file), QByteArray("\"1;2;3;4;5;6;7;8;9;9;\"\r\n"));
}

void TestGraphicListModel::dialogs_rememberTheirOwnName()
{
    // The window's dialogs offer the list file last chosen in them, also in
    // a later opening of the window; the name lives with the opener.
    remembered = QStringLiteral("/somewhere/else.Lst");
    GraphicListModel &m = makeModel(5);
    const QString file = path(QStringLiteral("a.Lst"));
    writeAll(file, "\"1;\"\r\n");
    chooser->answerOpen(file);
    m.OpenList();
    // The open dialog offers the remembered name. Once a file is chosen, remembered takes that
    // name.
    QCOMPARE(chooser->requests().at(0).request.initialName, QStringLiteral("/somewhere/else.Lst"));
    QCOMPARE(remembered, file);
    m.AddEntry(2);
    chooser->answerSave(QString());
    QVERIFY(!m.SaveList());
    QCOMPARE(chooser->requests().at(1).request.initialName, file);
    QCOMPARE(remembered, file);  // a cancelled dialog changes nothing

    GraphicListModel again(*store, *prompter, *chooser, remembered);
    again.Load();
    chooser->answerOpen(QString());
    again.OpenList();
    // The request indexes run across both models because they share one chooser. The third
    // request, from the second model, offers the name chosen in the first.
    QCOMPARE(chooser->requests().at(2).request.initialName, file);
}

// --- closing ---

void TestGraphicListModel::close_data()
{
    // How the list came to be, then the answer to the question (None: no
    // question), the save dialog's answer ("" cancels, "<fail>" a path that
    // cannot be written), and whether the window closes.
    QTest::addColumn<QString>("history");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveAs");
    QTest::addColumn<bool>("closes");
    // The value −1 means no question is scripted for that row.
    const int none = -1;
    QTest::newRow("fresh window") << "fresh" << none << QString() << true;
    QTest::newRow("added, Cancel") << "added" << int(A::Cancel) << QString() << false;
    QTest::newRow("added, No") << "added" << int(A::No) << QString() << true;
    QTest::newRow("added, Yes, saved") << "added" << int(A::Yes) << "saved.Lst" << true;
    QTest::newRow("added, Yes, save cancelled") << "added" << int(A::Yes) << "" << false;
    QTest::newRow("added, Yes, save failed") << "added" << int(A::Yes) << "<fail>" << false;
    QTest::newRow("opened unchanged") << "opened" << none << QString() << true;
    QTest::newRow("opened, then deleted") << "opened-deleted" << int(A::No) << QString() << true;
    // Even after the list was saved, a cancelled open is followed by the question on close. Cancel
    // then keeps the window open.
    QTest::newRow("open cancelled over a list") << "open-cancelled" << int(A::Cancel) << QString() << false;
    // A saved list that was then cleared closes without a question, and so does a list that was
    // emptied by deleting.
    QTest::newRow("saved, then cleared") << "saved-cleared" << none << QString() << true;
    QTest::newRow("added, then deleted again") << "added-deleted" << none << QString() << true;
}

void TestGraphicListModel::close()
{
    QFETCH(QString, history);
    QFETCH(int, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, closes);
    GraphicListModel &m = makeModel(5);
    const QString opened = path(QStringLiteral("opened.Lst"));
    writeAll(opened, "\"1;2;\"\r\n");
    if (history == QLatin1String("added")) {
        m.AddEntry(3);
    } else if (history.startsWith(QLatin1String("opened"))) {
        chooser->answerOpen(opened);
        m.OpenList();
        if (history.endsWith(QLatin1String("deleted"))) {
            m.SelectChosen(1);
            m.DeleteEntry();
        }
    } else if (history == QLatin1String("open-cancelled")) {
        m.AddEntry(3);
        chooser->answerSave(path(QStringLiteral("first.Lst")));
        QVERIFY(m.SaveList());
        chooser->answerOpen(QString());
        m.OpenList();
    } else if (history == QLatin1String("saved-cleared")) {
        m.AddEntry(3);
        chooser->answerSave(path(QStringLiteral("first.Lst")));
        QVERIFY(m.SaveList());
        m.ClearList();
    } else if (history == QLatin1String("added-deleted")) {
        m.AddEntry(3);
        m.SelectChosen(1);
        m.DeleteEntry();
    }

    // The question is expected with Yes, No and Cancel, under the Hint caption.
    if (answer >= 0)
        prompter->expect(GraphicListChangedText, Hint, B::YesNoCancel, A(answer));
    QString target;
    if (answer == int(A::Yes)) {
        // Yes leads to the save dialog. "<fail>" answers it with a path in a folder that does not
        // exist, an empty name cancels it, and any other name is saved in the temporary directory.
        target = saveAs == QLatin1String("<fail>") ? path(QStringLiteral("no-such-folder/x.Lst"))
                 : saveAs.isEmpty()                ? QString()
                                                   : path(saveAs);
        chooser->answerSave(target);
        if (saveAs == QLatin1String("<fail>")) {
            // The reason is the system's: the same write, tried first, gives it.
            QString reason;
            QVERIFY(!writeGraphicListFile(target, {3}, &reason));
            prompter->expect(QStringLiteral("Не удалось сохранить список «%1»:\n%2").arg(target, reason), Error, B::Ok,
                             A::Ok, Prompter::Icon::Critical);
        }
    }
    const QString before = m.ListText();
    QCOMPARE(m.CloseWindow(), closes);
    // Closing never changes the list, whichever way it ends.
    QCOMPARE(m.ListText(), before);
    if (answer == int(A::Yes) && !target.isEmpty() && saveAs != QLatin1String("<fail>"))
        QCOMPARE(readAll(target), QByteArray("\"3;\"\r\n"));
}

// --- the upload ---

void TestGraphicListModel::send_emptyListOpensInstead()
{
    GraphicListModel &m = makeModel(5);
    int sends = 0;
    m.sendGraphics = [&](const QList<QImage> &) { ++sends; };
    const QString file = path(QStringLiteral("two.Lst"));
    writeAll(file, "\"2;5;\"\r\n");
    chooser->answerOpen(file);
    // With an empty list, SendList opens a list file instead of sending, so sendGraphics is not
    // called.
    m.SendList();
    QCOMPARE(sends, 0);
    QCOMPARE(m.ListText(), QStringLiteral("2;5;"));
    // Now there is a list: the second press asks to replace.
    prompter->expect(GraphicListReplaceText, GraphicListSendTitle, B::YesNo, A::Yes);
    m.SendList();
    QCOMPARE(sends, 1);
}

void TestGraphicListModel::send_handsPicturesInListOrder()
{
    GraphicListModel &m = makeModel(6);
    addAll({5, 2, 6});
    m.SelectStored(4);
    QList<QImage> handed;
    m.sendGraphics = [&](const QList<QImage> &pictures) { handed = pictures; };
    prompter->expect(GraphicListReplaceText, GraphicListSendTitle, B::YesNo, A::Yes);
    m.SendList();
    // Pictures are handed over in list order, each one a full 320 × 28 row. The left list's
    // selection is untouched.
    QCOMPARE(handed.size(), 3);
    QList<int> marks;
    for (const QImage &d : handed) {
        QCOMPARE(d.size(), QSize(320, 28));
        marks << markOf(d);
    }
    QCOMPARE(marks, (QList<int>{5, 2, 6}));
    QCOMPARE(m.SourceIndex, 4);
}

void TestGraphicListModel::send_listFrozenWhileUploading()
{
    GraphicListModel &m = makeModel(6);
    addAll({1, 2});
    m.SelectStored(3);
    QList<int> marks;
    bool closable = true;
    m.sendGraphics = [&](const QList<QImage> &) {
        for (int k = 1; k <= 2; ++k) {
            // graphicSending(k) marks row k as being sent, and progressRow reports that row. The
            // marks collected for both rows must come out as 1 then 2.
            m.graphicSending(k);
            marks << m.progressRow();
            QVERIFY(!m.sendEnabled());
            // The list commands wait until the upload has ended.
            m.addSelected();
            m.SelectChosen(1);
            m.DeleteEntry();
            m.ClearList();
            m.OpenList();
            m.SendList();
            closable = closable && m.CloseWindow();
        }
        // The link fails here without telling the window: it is usable again
        // all the same once the send window has closed.
    };
    prompter->expect(GraphicListReplaceText, GraphicListSendTitle, B::YesNo, A::Yes);
    m.SendList();
    QCOMPARE(marks, (QList<int>{1, 2}));
    QVERIFY(!closable);
    QCOMPARE(m.ListText(), QStringLiteral("1;2;"));
    // After sendGraphics returns, send is enabled again, no row is marked, and ClearList works
    // once more.
    QVERIFY(m.sendEnabled());
    QCOMPARE(m.progressRow(), 0);
    m.ClearList();
    QCOMPARE(m.ChosenCount(), 0);
}

void TestGraphicListModel::send_noAnswerSendsNothing()
{
    GraphicListModel &m = makeModel(6);
    addAll({1});
    int sends = 0;
    m.sendGraphics = [&](const QList<QImage> &) { ++sends; };
    prompter->expect(GraphicListReplaceText, GraphicListSendTitle, B::YesNo, A::No);
    m.SendList();
    // Answering No to the replace question sends nothing.
    QCOMPARE(sends, 0);
}

TAVOLIN_TEST_MAIN(TestGraphicListModel)
#include "tst_graphic_list_model.moc"

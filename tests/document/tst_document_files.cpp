// New, Open, Save, Save As, Clear: files on disk, questions, flags, and
// refusing damaged files without losing the document.
#include "document/dat_file.h"
#include "document/document_files.h"
#include "document/msg_file.h"
#include "scripted_dialogs.h"
#include "support/check_document.h"
#include "support/document_compare.h"
#include "support/fixture_builder.h"
#include "support/test_main.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <random>

using namespace tavolin;
using test::ScriptChooser;
using test::ScriptPrompter;
using Answer = Prompter::Answer;
using Buttons = Prompter::Buttons;

namespace {

const QString SaveQuestion = QStringLiteral("Текущий файл был изменен, сохранить?");
const QString Hint = QStringLiteral("Подсказка");

// Three message files over 12 display lines: typed Latin and Cyrillic, a
// blank, a wrapped line, tags, graphics, a time field, an extended character.
void buildThreeFiles(Document &d)
{
    test::FixtureBuilder b(d);
    b.type("Hello").type(QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2")).type(" ").element(CodeMethod, 3).paraEnd();
    b.color(4).type("abcdefghijklmnopqrstuvwxyz0123456789").paraEnd();  // wraps onto a second line
    b.element(CodeUserBitMap, 2).element(CodeSymbol, 7).element(CodeTime24, 0, 77).newFile();
    b.font(5).type("W").font(1).element(CodeExtendChar, 12).font(2).paraEnd().paraEnd().paraEnd();
    b.element(CodeBitMap, 1).element(CodeSpeed, 4).newFile();
    b.type("z").paraEnd().paraEnd().paraEnd().type("end");
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// One controller with its scripted dialogs around a document.
struct Rig {
    Document doc;
    ScriptPrompter prompter;
    ScriptChooser chooser;
    DocumentFiles files{doc, prompter, chooser};
};

} // namespace

class TestDocumentFiles : public QObject {
    Q_OBJECT
private slots:
    void init();

    // Save and Open
    void saveThenOpen_restoresDocument();
    void saveEmptyDocument_thenOpen();
    void save_withCurrentFile_asksNothing_andTagsRecords();
    void saveName_suffixAddedBeforeOverwriteQuestion();
    void saveName_overwriteRefused_asksAgain();
    void saveName_lowerCaseSuffix_givesDatPicture();
    void saveName_datRefused();
    void open_findsPictureWithSuffixInOtherCase();
    void dialogs_offerLastDocumentName();

    // the commands' questions and resulting states
    void commandStateTable_data();
    void commandStateTable();
    void newCommand_data();
    void newCommand();
    void clearCommand_data();
    void clearCommand();
    void open_unsavedAsksFirst_cancelledSaveStillOpens();
    void open_cancelled_onlyClearsFileLoaded();
    void fileMenuOpening_followsFirstLabel();
    void exitPath_data();
    void exitPath();

    // damaged files and failed writes
    void open_refused_keepsDocument_data();
    void open_refused_keepsDocument();
    void open_mutatedPair_neverLosesDocument();
    void save_failedWrite_keepsPreviousPair_data();
    void save_failedWrite_keepsPreviousPair();
    void save_readOnlyFolder_keepsPreviousPair();

private:
    QString path(const QString &name) const { return dir_->filePath(name); }
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestDocumentFiles::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

// ---------------------------------------------------------------- Save and Open

void TestDocumentFiles::saveThenOpen_restoresDocument()
{
    Rig src;
    buildThreeFiles(src.doc);
    QCOMPARE(test::checkDocument(src.doc), QString());
    QCOMPARE(src.doc.LineCount, 12);
    QCOMPARE(src.doc.FileCount, 3);
    src.chooser.saveAnswers << path("doc");
    QVERIFY(src.files.Save());
    QCOMPARE(src.prompter.verdict(), QString());
    QVERIFY(QFileInfo::exists(path("doc.MSG")));
    QVERIFY(QFileInfo::exists(path("doc.DAT")));

    Rig dst;
    test::FixtureBuilder(dst.doc).type("old");  // something to replace
    dst.doc.Saved = true;
    dst.chooser.openAnswers << path("doc.MSG");
    dst.files.Open();
    QCOMPARE(dst.prompter.verdict(), QString());
    const Document &d = dst.doc;
    QCOMPARE(test::checkDocument(d), QString());

    // records, all but PicTag, which holds the picture path's start
    QCOMPARE(d.LastIndex, src.doc.LastIndex);
    const QByteArray tag = picTagFor(path("doc.DAT"));
    for (int i = 1; i <= d.LastIndex; ++i) {
        QCOMPARE(d.Elements[i].PicTag.bytes(), tag);
        ElementInfo e = d.Elements[i];
        e.PicTag = src.doc.Elements[i].PicTag;
        QCOMPARE(e, src.doc.Elements[i]);
    }
    QCOMPARE(d.MsgText, src.doc.MsgText);
    QCOMPARE(d.LineCount, 12);
    QCOMPARE(d.ParaCount, src.doc.ParaCount);
    QCOMPARE(d.FileCount, 3);
    // labels: each file's beside its first line, only the last highlighted
    for (int k = 0; k < 3; ++k)
        QVERIFY(d.lblFile[k].visible);
    QVERIFY(!d.lblFile[3].visible);
    QVERIFY(!d.lblFile[0].highlighted);
    QVERIFY(!d.lblFile[1].highlighted);
    QVERIFY(d.lblFile[2].highlighted);
    QCOMPARE(d.lblFile[1].top, src.doc.lblFile[1].top);
    QCOMPARE(d.lblFile[2].top, src.doc.lblFile[2].top);
    // caret at the end
    QCOMPARE(d.CurX, d.Elements[d.LastIndex].PosX);
    QCOMPARE(d.CurY, d.Elements[d.LastIndex].PosY);
    QCOMPARE(d.Cur.left, d.CurX);
    QCOMPARE(d.Cur.top, d.CurY);
    // canvas: one step for each line from 10 to 12, every cell as it was
    QCOMPARE(d.canvasHeight(), 282 + 3 * 28);
    QCOMPARE(d.scroll.maximum, 2);
    QCOMPARE(d.scroll.value, 0);
    QCOMPARE(d.scroll.canvasTop, 10);
    QCOMPARE(d.picPrint, src.doc.picPrint);
    // flags, lists, names
    QVERIFY(d.Saved && d.NotEditedYet && !d.SwallowEnter && d.FileLoaded && d.ComboEventsOn);
    QVERIFY(!d.saveControls.fileSave && !d.saveControls.saveButton);
    QCOMPARE(d.fontIndex, 2);
    QCOMPARE(d.colorIndex, 1);
    QCOMPARE(dst.files.FileName, path("doc.MSG"));
    QCOMPARE(dst.files.CurrentFile, path("doc.MSG"));
    // the filter takes both spellings of the suffix
    QVERIFY(dst.chooser.openRequests.at(0).filter.contains(QLatin1String("*.MSG")));
    QVERIFY(dst.chooser.openRequests.at(0).filter.contains(QLatin1String("*.msg")));
}

void TestDocumentFiles::saveEmptyDocument_thenOpen()
{
    Rig r;
    test::FixtureBuilder(r.doc).type("x");
    r.prompter.expect(SaveQuestion, Hint, Buttons::YesNo, Answer::No);
    r.files.New();
    QCOMPARE(r.doc.LastIndex, 0);
    r.chooser.saveAnswers << path("empty");
    QVERIFY(r.files.Save());
    QCOMPARE(QFileInfo(path("empty.MSG")).size(), 0);
    QVERIFY(QFileInfo(path("empty.DAT")).size() > 0);

    Rig o;
    o.chooser.openAnswers << path("empty.MSG");
    o.files.Open();
    QCOMPARE(o.prompter.verdict(), QString());
    QVERIFY(o.doc.FileLoaded);
    QCOMPARE(o.doc.LastIndex, 0);
    QVERIFY(o.doc.lblFile[0].visible);
    QCOMPARE(o.doc.CurX, 0);
    QCOMPARE(o.doc.CurY, 0);
    QVERIFY(!o.doc.SwallowEnter);  // Enter is taken at once
    QCOMPARE(test::checkDocument(o.doc), QString());
}

void TestDocumentFiles::save_withCurrentFile_asksNothing_andTagsRecords()
{
    Rig r;
    buildThreeFiles(r.doc);
    r.files.CurrentFile = path("shop.MSG");
    writeFile(path("shop.MSG"), "old records");
    QVERIFY(r.files.Save());
    QVERIFY(r.chooser.saveRequests.isEmpty());
    QCOMPARE(r.prompter.verdict(), QString());
    const QByteArray bytes = readFile(path("shop.MSG"));
    QCOMPARE(bytes.size(), r.doc.LastIndex * RecordSize);
    const QByteArray tag = picTagFor(path("shop.DAT"));
    QCOMPARE(tag, path("shop.DAT").left(4).toUtf8());
    for (int k = 0; k < r.doc.LastIndex; ++k)
        QCOMPARE(bytes.mid(k * RecordSize + 37, 4), tag);
    // in memory too, element 0 included
    for (const ElementInfo &e : r.doc.Elements)
        QCOMPARE(e.PicTag.bytes(), tag);
    QCOMPARE(r.files.FileName, path("shop.MSG"));
}

void TestDocumentFiles::saveName_suffixAddedBeforeOverwriteQuestion()
{
    Rig r;
    test::FixtureBuilder(r.doc).type("new");
    writeFile(path("Shop.MSG"), "old");
    r.chooser.saveAnswers << path("Shop");
    // The question names the file that will really be replaced.
    r.prompter.expect(QStringLiteral("Shop.MSG уже существует.\nЗаменить его?"), QStringLiteral("Сохранить как"),
                      Buttons::YesNo, Answer::Yes);
    QVERIFY(r.files.Save());
    QCOMPARE(r.prompter.verdict(), QString());
    QCOMPARE(readFile(path("Shop.MSG")).size(), 3 * RecordSize);
    QVERIFY(QFileInfo::exists(path("Shop.DAT")));
    QCOMPARE(r.files.CurrentFile, path("Shop.MSG"));
}

void TestDocumentFiles::saveName_overwriteRefused_asksAgain()
{
    Rig r;
    test::FixtureBuilder(r.doc).type("new");
    writeFile(path("Shop.MSG"), "old");
    r.chooser.saveAnswers << path("Shop.MSG");  // then the dialog is cancelled
    r.prompter.expect(QStringLiteral("Shop.MSG уже существует.\nЗаменить его?"), QStringLiteral("Сохранить как"),
                      Buttons::YesNo, Answer::No);
    QVERIFY(!r.files.Save());
    QCOMPARE(r.prompter.verdict(), QString());
    QCOMPARE(r.chooser.saveRequests.size(), 2);
    QCOMPARE(readFile(path("Shop.MSG")), QByteArray("old"));
    QVERIFY(!r.doc.Saved);
    QVERIFY(r.files.CurrentFile.isEmpty());
}

void TestDocumentFiles::saveName_lowerCaseSuffix_givesDatPicture()
{
    Rig r;
    test::FixtureBuilder(r.doc).type("x");
    r.chooser.saveAnswers << path("x.msg");
    QVERIFY(r.files.Save());
    QVERIFY(QFileInfo::exists(path("x.msg")));
    QVERIFY(QFileInfo::exists(path("x.DAT")));
    QVERIFY(!QFileInfo::exists(path("x.msg.MSG")));
}

void TestDocumentFiles::saveName_datRefused()
{
    // The picture would overwrite the record file.
    Rig r;
    test::FixtureBuilder(r.doc).type("x");
    r.chooser.saveAnswers << path("x.dat");
    r.prompter.expectError();
    QVERIFY(!r.files.Save());
    QCOMPARE(r.prompter.verdict(), QString());
    QVERIFY(r.prompter.asked.at(0).contains(QLatin1String(".DAT")));
    QCOMPARE(r.chooser.saveRequests.size(), 2);  // asked again, then cancelled
    QVERIFY(QDir(dir_->path()).entryList(QDir::Files).isEmpty());
}

void TestDocumentFiles::open_findsPictureWithSuffixInOtherCase()
{
    Rig r;
    buildThreeFiles(r.doc);
    r.chooser.saveAnswers << path("x.MSG");
    QVERIFY(r.files.Save());
    QVERIFY(QFile::rename(path("x.DAT"), path("x.dat")));
    Rig o;
    o.chooser.openAnswers << path("x.MSG");
    o.files.Open();
    QCOMPARE(o.prompter.verdict(), QString());
    QVERIFY(o.doc.FileLoaded);
    QCOMPARE(o.doc.picPrint, r.doc.picPrint);
}

void TestDocumentFiles::dialogs_offerLastDocumentName()
{
    Rig r;
    test::FixtureBuilder(r.doc).type("x");
    r.doc.GraphicSetPath = path("set.Lst");  // the graphic list keeps its own name
    r.chooser.saveAnswers << path("a.MSG");
    QVERIFY(r.files.SaveAs());
    QVERIFY(r.chooser.saveRequests.at(0).initialName.isEmpty());
    r.chooser.saveAnswers << QString();
    QVERIFY(!r.files.SaveAs());
    QCOMPARE(r.chooser.saveRequests.at(1).initialName, path("a.MSG"));
    r.files.Open();
    QCOMPARE(r.chooser.openRequests.at(0).initialName, path("a.MSG"));
    QCOMPARE(r.files.lastDialogName(), path("a.MSG"));
}

// ---------------------------------------------------------------- command x state

void TestDocumentFiles::commandStateTable_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("notEditedYet");
    QTest::addColumn<bool>("swallowEnter");
    QTest::addColumn<bool>("fileLoaded");
    QTest::addColumn<QString>("currentFile");  // "kept", "empty" or a file name
    QTest::addColumn<bool>("saveEnabled");
    // Every row starts from an edited, unsaved document that was loaded from
    // "before.MSG" (FileLoaded still set).
    QTest::newRow("Begin") << "begin" << true << true << true << true << "kept" << false;
    QTest::newRow("New") << "new" << true << false << false << true << "empty" << true;
    QTest::newRow("Clear") << "clear" << true << false << false << true << "empty" << true;
    QTest::newRow("Open") << "open" << true << true << false << true << "other.MSG" << false;
    QTest::newRow("Save") << "save" << true << true << false << true << "before.MSG" << false;
    QTest::newRow("Save As") << "saveAs" << true << true << false << true << "other.MSG" << false;
}

void TestDocumentFiles::commandStateTable()
{
    QFETCH(QString, command);
    {
        Rig other;
        test::FixtureBuilder(other.doc).type("other");
        other.chooser.saveAnswers << path("other.MSG");
        QVERIFY(other.files.Save());
    }
    Rig r;
    test::FixtureBuilder(r.doc).type("edited");
    r.doc.FileLoaded = true;
    r.files.CurrentFile = path("before.MSG");
    QVERIFY(!r.doc.Saved && !r.doc.NotEditedYet && !r.doc.SwallowEnter);

    if (command == "begin") {
        r.doc.Begin();
    } else if (command == "new") {
        r.prompter.expect(SaveQuestion, Hint, Buttons::YesNo, Answer::No);
        r.files.New();
    } else if (command == "clear") {
        r.prompter.expect(QStringLiteral("Очистить все содержимое?"), QStringLiteral("Очистить"), Buttons::YesNo, Answer::Yes);
        r.files.Clear();
    } else if (command == "open") {
        r.prompter.expect(SaveQuestion, Hint, Buttons::YesNo, Answer::No);
        r.chooser.openAnswers << path("other.MSG");
        r.files.Open();
    } else if (command == "save") {
        QVERIFY(r.files.Save());
    } else if (command == "saveAs") {
        r.chooser.saveAnswers << path("other.MSG");
        r.prompter.expect(QStringLiteral("other.MSG уже существует.\nЗаменить его?"), QStringLiteral("Сохранить как"),
                          Buttons::YesNo, Answer::Yes);
        QVERIFY(r.files.SaveAs());
    }
    QCOMPARE(r.prompter.verdict(), QString());
    QTEST(r.doc.Saved, "saved");
    QTEST(r.doc.NotEditedYet, "notEditedYet");
    QTEST(r.doc.SwallowEnter, "swallowEnter");
    QTEST(r.doc.FileLoaded, "fileLoaded");
    QFETCH(QString, currentFile);
    if (currentFile == "kept")
        QCOMPARE(r.files.CurrentFile, path("before.MSG"));
    else if (currentFile == "empty")
        QVERIFY(r.files.CurrentFile.isEmpty());
    else
        QCOMPARE(r.files.CurrentFile, path(currentFile));
    QTEST(r.doc.saveControls.fileSave, "saveEnabled");
    QTEST(r.doc.saveControls.saveButton, "saveEnabled");
    if (command == "new" || command == "clear") {
        QVERIFY(r.doc.lblFile[0].visible);
        QVERIFY(r.doc.saveControls.fileSaveAs);
        QVERIFY(r.doc.ComboEventsOn);
        QCOMPARE(r.doc.LastIndex, 0);
    }
    QCOMPARE(test::checkDocument(r.doc), QString());
}

void TestDocumentFiles::newCommand_data()
{
    QTest::addColumn<QString>("state");    // empty, hiddenLabel, saved, unsaved
    QTest::addColumn<int>("answer");       // to the save question, -1: none asked
    QTest::addColumn<bool>("saveDialogCancelled");
    QTest::addColumn<bool>("reset");
    QTest::newRow("empty document: nothing") << "empty" << -1 << false << false;
    QTest::newRow("first label hidden: nothing") << "hiddenLabel" << -1 << false << false;
    QTest::newRow("saved: no question") << "saved" << -1 << false << true;
    QTest::newRow("unsaved, No: changes dropped") << "unsaved" << int(Answer::No) << false << true;
    QTest::newRow("unsaved, Yes, saved") << "unsaved" << int(Answer::Yes) << false << true;
    // The save the user asked for did not happen: the edits stay.
    QTest::newRow("unsaved, Yes, save cancelled: kept") << "unsaved" << int(Answer::Yes) << true << false;
}

void TestDocumentFiles::newCommand()
{
    QFETCH(QString, state);
    QFETCH(int, answer);
    QFETCH(bool, saveDialogCancelled);
    QFETCH(bool, reset);
    Rig r;
    if (state != "empty")
        test::FixtureBuilder(r.doc).type("ab");
    if (state == "hiddenLabel")
        r.doc.lblFile[0].visible = false;
    if (state == "saved")
        r.doc.Saved = true;
    if (answer >= 0)
        r.prompter.expect(SaveQuestion, Hint, Buttons::YesNo, Answer(answer));
    if (!saveDialogCancelled)
        r.chooser.saveAnswers << path("n.MSG");
    const Document before = r.doc;
    r.files.New();
    QCOMPARE(r.prompter.verdict(), QString());
    if (reset) {
        QCOMPARE(r.doc.LastIndex, 0);
        QVERIFY(r.doc.lblFile[0].visible);
        QVERIFY(r.doc.Saved);
    } else {
        QCOMPARE(test::compareDocuments(r.doc, before), QString());
    }
    QCOMPARE(QFileInfo::exists(path("n.MSG")), answer == int(Answer::Yes) && !saveDialogCancelled);
}

void TestDocumentFiles::clearCommand_data()
{
    QTest::addColumn<bool>("labelShown");
    QTest::addColumn<int>("answer");  // -1: no question
    QTest::addColumn<bool>("reset");
    QTest::newRow("label hidden: nothing, no question") << false << -1 << false;
    QTest::newRow("No") << true << int(Answer::No) << false;
    QTest::newRow("Yes: unsaved edits dropped without a save question") << true << int(Answer::Yes) << true;
}

void TestDocumentFiles::clearCommand()
{
    QFETCH(bool, labelShown);
    QFETCH(int, answer);
    QFETCH(bool, reset);
    Rig r;
    test::FixtureBuilder(r.doc).type("ab");
    r.doc.lblFile[0].visible = labelShown;
    r.files.CurrentFile = path("c.MSG");
    if (answer >= 0)
        r.prompter.expect(QStringLiteral("Очистить все содержимое?"), QStringLiteral("Очистить"), Buttons::YesNo, Answer(answer));
    const Document before = r.doc;
    r.files.Clear();
    QCOMPARE(r.prompter.verdict(), QString());
    if (reset) {
        QCOMPARE(r.doc.LastIndex, 0);
        QVERIFY(r.files.CurrentFile.isEmpty());
    } else {
        QCOMPARE(test::compareDocuments(r.doc, before), QString());
        QCOMPARE(r.files.CurrentFile, path("c.MSG"));
    }
}

void TestDocumentFiles::open_unsavedAsksFirst_cancelledSaveStillOpens()
{
    Rig other;
    buildThreeFiles(other.doc);
    other.chooser.saveAnswers << path("o.MSG");
    QVERIFY(other.files.Save());

    Rig r;
    test::FixtureBuilder(r.doc).type("unsaved");
    r.prompter.expect(SaveQuestion, Hint, Buttons::YesNo, Answer::Yes);
    r.chooser.openAnswers << path("o.MSG");  // the save dialog gets no answer: cancelled
    r.files.Open();
    QCOMPARE(r.prompter.verdict(), QString());
    QCOMPARE(r.chooser.saveRequests.size(), 1);
    QCOMPARE(r.chooser.openRequests.size(), 1);
    QVERIFY(r.doc.FileLoaded);
    QCOMPARE(r.doc.LastIndex, other.doc.LastIndex);
}

void TestDocumentFiles::open_cancelled_onlyClearsFileLoaded()
{
    Rig r;
    test::FixtureBuilder(r.doc).type("ab");
    r.doc.Saved = true;
    r.doc.FileLoaded = true;
    r.files.FileName = path("earlier.MSG");
    const Document before = r.doc;
    r.files.Open();  // no answer: cancelled
    QCOMPARE(r.prompter.verdict(), QString());
    QVERIFY(!r.doc.FileLoaded);
    QCOMPARE(r.files.FileName, path("earlier.MSG"));
    QCOMPARE(test::compareDocuments(r.doc, before), QString());
}

void TestDocumentFiles::fileMenuOpening_followsFirstLabel()
{
    Rig r;
    r.files.fileMenuOpening();
    QVERIFY(!r.doc.saveControls.fileSaveAs);
    test::FixtureBuilder(r.doc).type("a");
    r.doc.saveControls.fileSaveAs = false;  // as a caller that enables only Save leaves it
    r.files.fileMenuOpening();
    QVERIFY(r.doc.saveControls.fileSaveAs);
    r.chooser.saveAnswers << path("m.MSG");
    QVERIFY(r.files.Save());
    r.files.fileMenuOpening();
    QVERIFY(r.doc.saveControls.fileSaveAs);  // also right after a save
    QVERIFY(!r.doc.saveControls.fileSave);
}

void TestDocumentFiles::exitPath_data()
{
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("answer");     // -1: no question
    QTest::addColumn<QString>("saveTo"); // "" cancels the dialog; "fail" cannot be written
    QTest::addColumn<bool>("mayQuit");
    QTest::newRow("saved: quits, no question") << true << -1 << "" << true;
    QTest::newRow("No: quits") << false << int(Answer::No) << "" << true;
    QTest::newRow("Yes, saved: quits") << false << int(Answer::Yes) << "e.MSG" << true;
    QTest::newRow("Yes, cancelled: stays") << false << int(Answer::Yes) << "" << false;
    QTest::newRow("Yes, write failed: stays") << false << int(Answer::Yes) << "fail" << false;
}

void TestDocumentFiles::exitPath()
{
    QFETCH(bool, saved);
    QFETCH(int, answer);
    QFETCH(QString, saveTo);
    QFETCH(bool, mayQuit);
    Rig r;
    test::FixtureBuilder(r.doc).type("a");
    r.doc.Saved = saved;
    if (answer >= 0)
        r.prompter.expect(SaveQuestion, Hint, Buttons::YesNo, Answer(answer));
    if (saveTo == "fail") {
        r.chooser.saveAnswers << path("missing/folder/e.MSG");
        r.prompter.expectError();
    } else if (!saveTo.isEmpty()) {
        r.chooser.saveAnswers << path(saveTo);
    }
    QCOMPARE(r.files.offerSaveBeforeExit(), mayQuit);
    QCOMPARE(r.prompter.verdict(), QString());
}

// ---------------------------------------------------------------- damaged files

void TestDocumentFiles::open_refused_keepsDocument_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("no such record file") << "noRecords";
    QTest::newRow("picture missing") << "noPicture";
    QTest::newRow("partial record") << "partialRecord";
    QTest::newRow("wild line number") << "wildLine";
    QTest::newRow("picture undecodable") << "garbagePicture";
    QTest::newRow("picture empty") << "emptyPicture";
    QTest::newRow("picture too small") << "smallPicture";
    QTest::newRow("record file named .DAT") << "datName";
}

void TestDocumentFiles::open_refused_keepsDocument()
{
    QFETCH(QString, damage);
    Rig src;
    buildThreeFiles(src.doc);
    src.chooser.saveAnswers << path("d.MSG");
    QVERIFY(src.files.Save());
    QString chosen = path("d.MSG");
    if (damage == "noRecords")
        chosen = path("none.MSG");
    else if (damage == "noPicture")
        QVERIFY(QFile::remove(path("d.DAT")));
    else if (damage == "partialRecord")
        QVERIFY(writeFile(chosen, readFile(chosen) + QByteArray(17, ' ')));
    else if (damage == "wildLine") {
        QByteArray b = readFile(chosen);
        qToLittleEndian<qint32>(1000000, b.data() + 5 * RecordSize + 2);
        QVERIFY(writeFile(chosen, b));
    } else if (damage == "garbagePicture")
        QVERIFY(writeFile(path("d.DAT"), QByteArray(5000, 'x')));
    else if (damage == "emptyPicture")
        QVERIFY(writeFile(path("d.DAT"), QByteArray()));
    else if (damage == "smallPicture")
        QVERIFY(writeFile(path("d.DAT"), encodeCanvasPicture(src.doc.picPrint.copy(0, 0, 633, 200))));
    else if (damage == "datName")
        chosen = path("d.DAT");

    Rig r;
    test::FixtureBuilder(r.doc).type("keep me").paraEnd().type(QByteArray("\xC4"));
    r.doc.Saved = true;
    r.doc.FileLoaded = true;
    r.files.CurrentFile = path("mine.MSG");
    const Document before = r.doc;
    r.chooser.openAnswers << chosen;
    r.prompter.expectError();
    r.files.Open();
    QCOMPARE(r.prompter.verdict(), QString());
    QVERIFY2(r.prompter.asked.at(0).contains(QDir::toNativeSeparators(chosen)), qPrintable(r.prompter.asked.at(0)));
    QCOMPARE(test::compareDocuments(r.doc, before), QString());
    QVERIFY(!r.doc.FileLoaded);
    QCOMPARE(r.files.FileName, chosen);  // callers see what was chosen
    QCOMPARE(r.files.CurrentFile, path("mine.MSG"));
}

void TestDocumentFiles::open_mutatedPair_neverLosesDocument()
{
    // Truncations, partial records, bit flips and wild numbers in the records;
    // truncations, bit flips, wild numbers, garbage, a smaller or a missing
    // picture. Each open either gives a sound document or refuses with
    // "Ошибка" and leaves the previous document as it was.
    Rig src;
    buildThreeFiles(src.doc);
    src.chooser.saveAnswers << path("m.MSG");
    QVERIFY(src.files.Save());
    const QByteArray records = readFile(path("m.MSG"));
    const QByteArray picture = readFile(path("m.DAT"));
    const int fieldOffsets[] = {2, 6, 10, 14, 18, 22, 29, 33};
    const qint32 wild[] = {0, -1, 1, 7, 16, 28, 99, 100, 561, 577, 4001, 0x7fffffff, qint32(0x80000000)};

    Rig r;
    test::FixtureBuilder(r.doc).type("previous").paraEnd().element(CodeMethod, 1);
    r.doc.Saved = true;
    const Document before = r.doc;
    std::mt19937 rng(7001);
    int refused = 0, opened = 0;
    for (int round = 0; round < 240; ++round) {
        QByteArray rec = records;
        QByteArray pic = picture;
        bool dropPicture = false;
        switch (round % 8) {
        case 0: rec.truncate(int(rng() % rec.size())); break;
        case 1: rec.append(QByteArray(1 + int(rng() % 40), char(rng()))); break;
        case 2:
            for (int n = 1 + int(rng() % 3); n > 0; --n) {
                const int at = int(rng() % rec.size());
                rec[at] = char(rec.at(at) ^ (1 << (rng() % 8)));
            }
            break;
        case 3: {
            const int record = int(rng() % (rec.size() / RecordSize));
            qToLittleEndian<qint32>(wild[rng() % std::size(wild)],
                                    rec.data() + record * RecordSize + fieldOffsets[rng() % std::size(fieldOffsets)]);
            break;
        }
        case 4: pic.truncate(int(rng() % pic.size())); break;
        case 5: {
            const int at = 2 + int(rng() % 50);
            qToLittleEndian<qint32>(wild[rng() % std::size(wild)], pic.data() + at);
            break;
        }
        case 6:
            if (rng() % 2)
                pic = encodeCanvasPicture(src.doc.picPrint.copy(0, 0, int(rng() % 633) + 1, int(rng() % 400) + 1));
            else
                pic = QByteArray(int(rng() % 300), char(rng()));
            break;
        default:
            dropPicture = true;
        }
        QVERIFY(writeFile(path("m.MSG"), rec));
        if (dropPicture)
            QFile::remove(path("m.DAT"));
        else
            QVERIFY(writeFile(path("m.DAT"), pic));

        r.prompter.asked.clear();
        r.prompter.failures.clear();
        r.chooser.openAnswers << path("m.MSG");
        r.files.Open();
        if (r.doc.FileLoaded) {
            ++opened;
            QVERIFY2(r.prompter.asked.isEmpty(), qPrintable(r.prompter.asked.join('\n')));
            QCOMPARE(test::checkDocument(r.doc), QString());
            r.doc = before;  // the next round starts from the same document
        } else {
            ++refused;
            QCOMPARE(r.prompter.asked.size(), 1);
            QVERIFY2(r.prompter.asked.at(0).startsWith(QStringLiteral("Ошибка: ")), qPrintable(r.prompter.asked.at(0)));
            QCOMPARE(test::compareDocuments(r.doc, before), QString());
        }
    }
    QVERIFY(refused > 150);
    QVERIFY(opened > 0);  // some mutations leave a sound pair (cut at a record boundary, pixels only)
}

void TestDocumentFiles::save_failedWrite_keepsPreviousPair_data()
{
    QTest::addColumn<QString>("blocked");  // the file whose place a folder takes
    QTest::newRow("picture cannot be written") << "p.DAT";
    QTest::newRow("records cannot be written") << "p.MSG";
}

void TestDocumentFiles::save_failedWrite_keepsPreviousPair()
{
    QFETCH(QString, blocked);
    Rig r;
    buildThreeFiles(r.doc);
    r.chooser.saveAnswers << path("p.MSG");
    QVERIFY(r.files.Save());
    const QByteArray oldRecords = readFile(path("p.MSG"));
    const QByteArray oldPicture = readFile(path("p.DAT"));
    // A folder with content where one of the files must go: no one can write there.
    QVERIFY(QFile::remove(path(blocked)));
    QVERIFY(QDir(dir_->path()).mkpath(blocked + "/inside"));

    test::FixtureBuilder(r.doc).type("more");
    QVERIFY(!r.doc.Saved);
    r.prompter.expectError();
    QVERIFY(!r.files.Save());
    QCOMPARE(r.prompter.verdict(), QString());
    QVERIFY(r.prompter.asked.at(0).contains(QDir::toNativeSeparators(path("p.MSG"))));
    QVERIFY(!r.doc.Saved);
    QVERIFY(r.doc.saveControls.fileSave);
    if (blocked == "p.DAT")
        QCOMPARE(readFile(path("p.MSG")), oldRecords);
    else
        QCOMPARE(readFile(path("p.DAT")), oldPicture);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files).size(), 1);  // no temporary left behind
}

void TestDocumentFiles::save_readOnlyFolder_keepsPreviousPair()
{
    Rig r;
    buildThreeFiles(r.doc);
    QVERIFY(QDir(dir_->path()).mkdir("ro"));
    r.chooser.saveAnswers << path("ro/p.MSG");
    QVERIFY(r.files.Save());
    const QByteArray oldRecords = readFile(path("ro/p.MSG"));
    const QByteArray oldPicture = readFile(path("ro/p.DAT"));
    QVERIFY(QFile::setPermissions(path("ro"), QFile::ReadOwner | QFile::ExeOwner));
    if (writeFile(path("ro/probe"), "x")) {
        QFile::remove(path("ro/probe"));
        QFile::setPermissions(path("ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QSKIP("this user writes into read-only folders (root); the folder-in-the-way test covers the failure");
    }
    test::FixtureBuilder(r.doc).type("more");
    r.prompter.expectError();
    const bool saved = r.files.Save();
    QFile::setPermissions(path("ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!saved);
    QCOMPARE(r.prompter.verdict(), QString());
    QCOMPARE(readFile(path("ro/p.MSG")), oldRecords);
    QCOMPARE(readFile(path("ro/p.DAT")), oldPicture);
    QVERIFY(!r.doc.Saved);
}

TAVOLIN_TEST_MAIN(TestDocumentFiles)
#include "tst_document_files.moc"

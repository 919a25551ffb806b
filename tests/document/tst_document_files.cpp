// New, Open, Save, Save As, Clear: files on disk, questions and the states
// the commands leave.
#include "document/msg_file.h"
#include "files_rig.h"
#include "support/check_document.h"
#include "support/document_compare.h"
#include "support/test_main.h"

#include <QDir>
#include <QTemporaryDir>

using namespace tavolin;
using namespace tavolin::test;

// Qt Test calls init before every slot, so each test gets a fresh temporary directory. path()
// names files inside it.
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
    void open_unsavedAsksFirst_data();
    void open_unsavedAsksFirst();
    void open_cancelled_onlyClearsFileLoaded();
    void fileMenuOpening_followsFirstLabel();
    void exitPath_data();
    void exitPath();

private:
    QString path(const QString &name) const { return dir_->filePath(name); }
    // When the next init replaces the unique_ptr, the old QTemporaryDir is destroyed and by
    // default removes its directory.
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
    // The rigs used here pair a document with its file commands, a file chooser and a prompter.
    // Answers queued on the chooser feed the dialogs, and questions queued with expect() must come
    // in order. Every test needs verdict() to be empty afterwards.
    Rig src;
    buildThreeFiles(src.doc);
    QCOMPARE(checkDocument(src.doc), QString());
    QCOMPARE(src.doc.LineCount, 12);
    QCOMPARE(src.doc.FileCount, 3);
    // The name has no suffix, and Save writes both doc.MSG (the records) and doc.DAT (the
    // picture).
    src.chooser.saveAnswers << path("doc");
    QVERIFY(src.files.Save());
    QCOMPARE(src.prompter.verdict(), QString());
    QVERIFY(QFileInfo::exists(path("doc.MSG")));
    QVERIFY(QFileInfo::exists(path("doc.DAT")));

    Rig dst;
    // dst holds typed content and counts as saved, so Open asks no save question before replacing
    // it.
    FixtureBuilder(dst.doc).type("old");  // something to replace
    dst.doc.Saved = true;
    dst.chooser.openAnswers << path("doc.MSG");
    dst.files.Open();
    QCOMPARE(dst.prompter.verdict(), QString());
    const Document &d = dst.doc;
    QCOMPARE(checkDocument(d), QString());

    // records, all but PicTag, which holds the picture path's start
    QCOMPARE(d.LastIndex, src.doc.LastIndex);
    // Each loaded record's PicTag is taken from the picture path. It is checked against picTagFor,
    // then swapped for the source's tag so the remaining fields can be compared whole.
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
    QVERIFY(d.Saved && !d.SwallowEnter && d.FileLoaded && d.ComboEventsOn);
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
    // New asks the save question, and No drops the typed "x". The document saved afterwards has no
    // records, so empty.MSG is 0 bytes while empty.DAT still holds a picture.
    Rig r;
    FixtureBuilder(r.doc).type("x");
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
    QCOMPARE(checkDocument(o.doc), QString());
}

void TestDocumentFiles::save_withCurrentFile_asksNothing_andTagsRecords()
{
    Rig r;
    buildThreeFiles(r.doc);
    // A set CurrentFile makes Save write straight over it, so the chooser is never asked
    // (saveRequests stays empty).
    r.files.CurrentFile = path("shop.MSG");
    writeFile(path("shop.MSG"), "old records");
    QVERIFY(r.files.Save());
    QVERIFY(r.chooser.saveRequests.isEmpty());
    QCOMPARE(r.prompter.verdict(), QString());
    const QByteArray bytes = readFile(path("shop.MSG"));
    // Only elements 1 to LastIndex are written, one RecordSize block each. Element 0 does not
    // reach the file.
    QCOMPARE(bytes.size(), r.doc.LastIndex * RecordSize);
    const QByteArray tag = picTagFor(path("shop.DAT"));
    // The tag is the first four bytes of the picture path. It sits at byte 37 of every record, so
    // record k's tag is at k * RecordSize + 37.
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
    FixtureBuilder(r.doc).type("new");
    writeFile(path("Shop.MSG"), "old");
    // The suffix-less answer becomes Shop.MSG before the existence check. The overwrite question
    // therefore names the file that is really replaced, and "new" yields three records.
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
    FixtureBuilder(r.doc).type("new");
    writeFile(path("Shop.MSG"), "old");
    // The overwrite question is answered No, so the save dialog opens a second time. No second
    // answer is queued, which makes that dialog a cancel. Save returns false, the old bytes stay,
    // and nothing counts as saved.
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
    FixtureBuilder(r.doc).type("x");
    // A lower-case .msg answer is kept as given, without a second suffix, and the picture beside
    // it gets the upper-case .DAT.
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
    FixtureBuilder(r.doc).type("x");
    // A .dat answer is refused with an error naming .DAT. The dialog is offered again and
    // cancelled, so the directory stays empty.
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
    // After the picture is renamed to lower case, Open still finds it and loads the same pixels.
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
    FixtureBuilder(r.doc).type("x");
    // Setting the graphic list's path must not change the name the document dialogs offer.
    r.doc.GraphicSetPath = path("set.Lst");  // the graphic list keeps its own name
    r.chooser.saveAnswers << path("a.MSG");
    QVERIFY(r.files.SaveAs());
    // The first Save As offers no name. Once a.MSG has been saved, the next Save As and Open both
    // offer it, and lastDialogName reports it.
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
    QTest::addColumn<bool>("swallowEnter");
    QTest::addColumn<bool>("fileLoaded");
    QTest::addColumn<QString>("currentFile");  // "kept", "empty" or a file name
    QTest::addColumn<bool>("saveEnabled");
    // Every row starts from an edited, unsaved document that was loaded from
    // "before.MSG" (FileLoaded still set).
    QTest::newRow("Begin") << "begin" << true << true << true << "kept" << false;
    QTest::newRow("New") << "new" << true << false << true << "empty" << true;
    QTest::newRow("Clear") << "clear" << true << false << true << "empty" << true;
    QTest::newRow("Open") << "open" << true << false << true << "other.MSG" << false;
    QTest::newRow("Save") << "save" << true << false << true << "before.MSG" << false;
    QTest::newRow("Save As") << "saveAs" << true << false << true << "other.MSG" << false;
}

void TestDocumentFiles::commandStateTable()
{
    QFETCH(QString, command);
    {
        // A separate rig first writes other.MSG, so Open has a file to load and Save As meets an
        // existing file. The rig's scope ends before the one under test is built.
        Rig other;
        FixtureBuilder(other.doc).type("other");
        other.chooser.saveAnswers << path("other.MSG");
        QVERIFY(other.files.Save());
    }
    Rig r;
    FixtureBuilder(r.doc).type("edited");
    r.doc.FileLoaded = true;
    r.files.CurrentFile = path("before.MSG");
    // Typing marks the document edited: Saved and SwallowEnter are both cleared before each
    // command runs.
    QVERIFY(!r.doc.Saved && !r.doc.SwallowEnter);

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
    // New and Clear both end on the empty document with the first label shown, Save As enabled and
    // combo events on.
    if (command == "new" || command == "clear") {
        QVERIFY(r.doc.lblFile[0].visible);
        QVERIFY(r.doc.saveControls.fileSaveAs);
        QVERIFY(r.doc.ComboEventsOn);
        QCOMPARE(r.doc.LastIndex, 0);
    }
    QCOMPARE(checkDocument(r.doc), QString());
}

void TestDocumentFiles::newCommand_data()
{
    QTest::addColumn<QString>("state");    // empty, hiddenLabel, saved, unsaved
    // A non-negative answer is an Answer value cast to int and queued for the save question. -1
    // expects no question at all.
    QTest::addColumn<int>("answer");       // to the save question, -1: none asked
    QTest::addColumn<bool>("saveDialogCancelled");
    QTest::addColumn<bool>("reset");
    // With no typed content or a hidden first label, New does nothing. A document already saved is
    // reset without any question.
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
        FixtureBuilder(r.doc).type("ab");
    if (state == "hiddenLabel")
        r.doc.lblFile[0].visible = false;
    if (state == "saved")
        r.doc.Saved = true;
    if (answer >= 0)
        r.prompter.expect(SaveQuestion, Hint, Buttons::YesNo, Answer(answer));
    if (!saveDialogCancelled)
        r.chooser.saveAnswers << path("n.MSG");
    // The copy taken before the command lets compareDocuments prove that nothing changed when no
    // reset happens.
    const Document before = r.doc;
    r.files.New();
    QCOMPARE(r.prompter.verdict(), QString());
    if (reset) {
        QCOMPARE(r.doc.LastIndex, 0);
        QVERIFY(r.doc.lblFile[0].visible);
        QVERIFY(r.doc.Saved);
    } else {
        QCOMPARE(compareDocuments(r.doc, before), QString());
    }
    QCOMPARE(QFileInfo::exists(path("n.MSG")), answer == int(Answer::Yes) && !saveDialogCancelled);
}

void TestDocumentFiles::clearCommand_data()
{
    QTest::addColumn<bool>("labelShown");
    QTest::addColumn<int>("answer");  // -1: no question
    QTest::addColumn<bool>("reset");
    // A hidden first label makes Clear do nothing and ask nothing. A Yes empties the document and
    // CurrentFile even though the edits were never saved.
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
    FixtureBuilder(r.doc).type("ab");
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
        QCOMPARE(compareDocuments(r.doc, before), QString());
        QCOMPARE(r.files.CurrentFile, path("c.MSG"));
    }
}

void TestDocumentFiles::open_unsavedAsksFirst_data()
{
    QTest::addColumn<bool>("answerYes");
    // An empty saveAs means the save dialog is cancelled. blocked.MSG is a name that already
    // exists but cannot be written.
    QTest::addColumn<QString>("saveAs");  // the save dialog's answer; empty: cancelled
    QTest::addColumn<bool>("opens");
    QTest::newRow("No: opens") << false << QString() << true;
    QTest::newRow("saved: opens") << true << "mine.MSG" << true;
    QTest::newRow("save cancelled: keeps the document") << true << QString() << false;
    QTest::newRow("save failed: keeps the document") << true << "blocked.MSG" << false;
}

void TestDocumentFiles::open_unsavedAsksFirst()
{
    QFETCH(bool, answerYes);
    QFETCH(QString, saveAs);
    QFETCH(bool, opens);
    Rig other;
    buildThreeFiles(other.doc);
    other.chooser.saveAnswers << path("o.MSG");
    QVERIFY(other.files.Save());
    // A folder with content in the record file's place: the save fails.
    QVERIFY(QDir(dir_->path()).mkpath("blocked.MSG/inside"));

    Rig r;
    FixtureBuilder(r.doc).type("unsaved");
    const Document before = r.doc;
    r.prompter.expect(SaveQuestion, Hint, Buttons::YesNo, answerYes ? Answer::Yes : Answer::No);
    if (!saveAs.isEmpty())
        r.chooser.saveAnswers << path(saveAs);
    if (saveAs == "blocked.MSG") {
        r.prompter.expect(QStringLiteral("%1 уже существует.\nЗаменить его?").arg(saveAs),
                          QStringLiteral("Сохранить как"), Buttons::YesNo, Answer::Yes);
        r.prompter.expectError();
    }
    r.chooser.openAnswers << path("o.MSG");
    r.files.Open();
    QCOMPARE(r.prompter.verdict(), QString());
    // When the save is cancelled or fails, the open dialog is never shown and FileLoaded stays
    // false.
    QCOMPARE(r.chooser.openRequests.size(), opens ? 1 : 0);
    QCOMPARE(r.doc.FileLoaded, opens);
    if (opens) {
        QCOMPARE(r.doc.LastIndex, other.doc.LastIndex);
    } else {
        QCOMPARE(compareDocuments(r.doc, before), QString());
        QVERIFY(!r.doc.Saved);
    }
}

void TestDocumentFiles::open_cancelled_onlyClearsFileLoaded()
{
    Rig r;
    // The document counts as saved, so Open asks no save question. With no open answer queued, the
    // dialog is cancelled.
    FixtureBuilder(r.doc).type("ab");
    r.doc.Saved = true;
    r.doc.FileLoaded = true;
    r.files.FileName = path("earlier.MSG");
    const Document before = r.doc;
    r.files.Open();  // no answer: cancelled
    QCOMPARE(r.prompter.verdict(), QString());
    // Only FileLoaded changes. FileName and every document field stay as they were.
    QVERIFY(!r.doc.FileLoaded);
    QCOMPARE(r.files.FileName, path("earlier.MSG"));
    QCOMPARE(compareDocuments(r.doc, before), QString());
}

void TestDocumentFiles::fileMenuOpening_followsFirstLabel()
{
    Rig r;
    // On an empty document, opening the File menu leaves Save As disabled. After typing it enables
    // Save As again even if it had been switched off.
    r.files.fileMenuOpening();
    QVERIFY(!r.doc.saveControls.fileSaveAs);
    FixtureBuilder(r.doc).type("a");
    r.doc.saveControls.fileSaveAs = false;  // as a caller that enables only Save leaves it
    r.files.fileMenuOpening();
    QVERIFY(r.doc.saveControls.fileSaveAs);
    r.chooser.saveAnswers << path("m.MSG");
    QVERIFY(r.files.Save());
    r.files.fileMenuOpening();
    // Straight after a save, Save As stays enabled while Save is off.
    QVERIFY(r.doc.saveControls.fileSaveAs);  // also right after a save
    QVERIFY(!r.doc.saveControls.fileSave);
}

void TestDocumentFiles::exitPath_data()
{
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("answer");     // -1: no question
    // An empty saveTo cancels the dialog, and "fail" sends the save into a folder that does not
    // exist so the write errors.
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
    FixtureBuilder(r.doc).type("a");
    r.doc.Saved = saved;
    if (answer >= 0)
        r.prompter.expect(SaveQuestion, Hint, Buttons::YesNo, Answer(answer));
    if (saveTo == "fail") {
        r.chooser.saveAnswers << path("missing/folder/e.MSG");
        r.prompter.expectError();
    } else if (!saveTo.isEmpty()) {
        r.chooser.saveAnswers << path(saveTo);
    }
    // offerSaveBeforeExit returns true only when quitting may go ahead. That happens when the
    // document was saved, the answer was No, or the asked-for save succeeded.
    QCOMPARE(r.files.offerSaveBeforeExit(), mayQuit);
    QCOMPARE(r.prompter.verdict(), QString());
}

TAVOLIN_TEST_MAIN(TestDocumentFiles)
#include "tst_document_files.moc"

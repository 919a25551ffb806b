// The real clock and pauser, and the scripted test doubles that stand in for
// prompts, file dialogs, time, pauses and beeps.
#include "platform/system_services.h"
#include "support/fake_services.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompter.h"
#include "support/test_main.h"

#include <QElapsedTimer>
#include <QTimer>

using namespace tavolin;
using namespace tavolin::test;
using Buttons = Prompter::Buttons;
using Answer = Prompter::Answer;
using Icon = Prompter::Icon;

class TestServices : public QObject {
    Q_OBJECT
private slots:
    // Real services
    void systemClock_isTheCurrentTime();
    // The real pauser has to wait the full time while still running the event loop.
    void eventLoopPauser_waitsAndKeepsEventsFlowing();
    // Scripted prompter
    void scriptedPrompter_answersMatchingQuestionsInOrder();
    void scriptedPrompter_catchesWrongQuestion_data();
    void scriptedPrompter_catchesWrongQuestion();
    void scriptedPrompter_reportsUnexpectedAndUnaskedQuestions();
    // Scripted file chooser
    void scriptedFileChooser_answersAndRecordsRequests();
    void scriptedFileChooser_reportsWrongKindAndLeftovers();
    // Fakes
    void fakes_recordWhatHappened();
};

// The clock's reading must fall between two direct reads taken around it, with both ends included.
void TestServices::systemClock_isTheCurrentTime()
{
    SystemClock clock;
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = clock.now();
    const QDateTime after = QDateTime::currentDateTime();
    QVERIFY(before <= now && now <= after);
}

void TestServices::eventLoopPauser_waitsAndKeepsEventsFlowing()
{
    EventLoopPauser pauser;
    bool fired = false;
    // The 10 ms timer can fire only if the 60 ms pause processes events, because nothing else runs
    // the event loop here.
    QTimer::singleShot(10, this, [&fired] { fired = true; });
    QElapsedTimer timer;
    timer.start();
    pauser.pause(60);
    // Checking 59 rather than 60 leaves one millisecond of slack for the timer's rounding.
    QVERIFY(timer.elapsed() >= 59);
    QVERIFY(fired);  // a timer ran during the pause
    // A zero pause must return at once.
    pauser.pause(0);  // no wait, no hang
}

// Expectations are queued and used in order; ask returns the scripted answer, and notify also uses
// one up and is recorded with Ok buttons and its icon.
void TestServices::scriptedPrompter_answersMatchingQuestionsInOrder()
{
    ScriptedPrompter p;
    p.expect(QStringLiteral("Сохранить изменения?"), QStringLiteral("Вопрос"), Buttons::YesNoCancel, Answer::No);
    p.expect(QStringLiteral("Готово!"), QString(), Buttons::Ok, Answer::Ok, Icon::Information);
    // pending counts the expectations not yet used: both are queued at this point.
    QCOMPARE(p.pending(), 2);
    QCOMPARE(p.ask(QStringLiteral("Сохранить изменения?"), QStringLiteral("Вопрос"), Buttons::YesNoCancel), Answer::No);
    p.notify(QStringLiteral("Готово!"), QString(), Icon::Information);
    QCOMPARE(p.problems(), QString());
    QVERIFY(p.verifyDone());
    QCOMPARE(p.asked().size(), 2);
    QCOMPARE(p.asked().at(1).buttons, Buttons::Ok);
    QCOMPARE(p.asked().at(1).icon, Icon::Information);
}

// Each row differs from the scripted question in one thing only: text, a trailing blank, title,
// buttons or icon.
void TestServices::scriptedPrompter_catchesWrongQuestion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("icon");
    // Text or title mismatches on Yes/No get No and a Yes/No/Cancel mismatch gets Cancel, but a
    // mismatch in the icon alone still gets the scripted Yes.
    QTest::addColumn<int>("answer");  // what the mismatch is answered with
    // The enums are stored as ints and cast back in the test function.
    QTest::newRow("other text") << QStringLiteral("Удалить файл?") << QStringLiteral("Вопрос") << int(Buttons::YesNo)
                                << int(Icon::Question) << int(Answer::No);
    QTest::newRow("trailing blank") << QStringLiteral("Удалить файл? ") << QStringLiteral("Вопрос")
                                    << int(Buttons::YesNo) << int(Icon::Question) << int(Answer::No);
    QTest::newRow("other title") << QStringLiteral("Удалить файл 1?") << QStringLiteral("Ошибка")
                                 << int(Buttons::YesNo) << int(Icon::Question) << int(Answer::No);
    QTest::newRow("other buttons") << QStringLiteral("Удалить файл 1?") << QStringLiteral("Вопрос")
                                   << int(Buttons::YesNoCancel) << int(Icon::Question) << int(Answer::Cancel);
    QTest::newRow("other icon") << QStringLiteral("Удалить файл 1?") << QStringLiteral("Вопрос") << int(Buttons::YesNo)
                                << int(Icon::Warning) << int(Answer::Yes);
}

void TestServices::scriptedPrompter_catchesWrongQuestion()
{
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(int, buttons);
    QFETCH(int, icon);
    QFETCH(int, answer);
    ScriptedPrompter p;
    p.expect(QStringLiteral("Удалить файл 1?"), QStringLiteral("Вопрос"), Buttons::YesNo, Answer::Yes, Icon::Question);
    QCOMPARE(p.ask(text, title, Buttons(buttons), Icon(icon)), Answer(answer));
    // Each mismatch counts as exactly one failure, and the problem report names the question that
    // was expected.
    QCOMPARE(p.failures().size(), 1);
    QVERIFY(!p.verifyDone());
    QVERIFY2(p.problems().contains(QStringLiteral("Удалить файл 1?")), qPrintable(p.problems()));
}

// With nothing scripted, a Yes/No question is answered No and an OK/Cancel question Cancel, and
// both are still recorded in asked.
void TestServices::scriptedPrompter_reportsUnexpectedAndUnaskedQuestions()
{
    ScriptedPrompter unexpected;
    QCOMPARE(unexpected.ask(QStringLiteral("Выйти?"), QStringLiteral("Вопрос"), Buttons::YesNo), Answer::No);
    QCOMPARE(unexpected.ask(QStringLiteral("Выйти?"), QStringLiteral("Вопрос"), Buttons::OkCancel), Answer::Cancel);
    QVERIFY(unexpected.problems().contains(QStringLiteral("unexpected question \"Выйти?\"")));
    QCOMPARE(unexpected.asked().size(), 2);

    ScriptedPrompter unasked;
    unasked.expect(QStringLiteral("Выйти?"), QStringLiteral("Вопрос"), Buttons::YesNo, Answer::Yes);
    // An expectation left unused is not a call failure, but it still appears in problems, so
    // verifyDone is what catches it.
    QVERIFY(unasked.failures().isEmpty());
    QVERIFY(unasked.problems().contains(QStringLiteral("never asked")));
}

// Answers are queued by kind; an empty path stands for a cancelled dialog, and each call records
// its kind and the whole request.
void TestServices::scriptedFileChooser_answersAndRecordsRequests()
{
    ScriptedFileChooser c;
    c.answerSave(QStringLiteral("/tmp/a.MSG"));
    c.answerOpen(QString());
    // The fields in order are title, filter, default suffix and initial name.
    const FileRequest save{QStringLiteral("Сохранить"), QStringLiteral("Файлы (*.MSG)"), QStringLiteral("MSG"),
                           QStringLiteral("old")};
    QCOMPARE(c.saveFile(save), QStringLiteral("/tmp/a.MSG"));
    QCOMPARE(c.openFile(FileRequest{QStringLiteral("Открыть"), {}, {}, {}}), QString());
    QCOMPARE(c.problems(), QString());
    QCOMPARE(c.requests().size(), 2);
    QCOMPARE(c.requests().at(0).kind, FileChooserCall::Save);
    QCOMPARE(c.requests().at(0).request.filter, save.filter);
    QCOMPARE(c.requests().at(0).request.initialName, QStringLiteral("old"));
    QCOMPARE(c.requests().at(1).kind, FileChooserCall::Open);
}

// The save call does not match the queued open answer and returns empty; the open call after it
// also returns empty, and both count as failures.
void TestServices::scriptedFileChooser_reportsWrongKindAndLeftovers()
{
    ScriptedFileChooser c;
    c.answerOpen(QStringLiteral("/tmp/x.Lst"));
    QCOMPARE(c.saveFile(FileRequest{QStringLiteral("Сохранить"), {}, {}, {}}), QString());
    QCOMPARE(c.openFile(FileRequest{QStringLiteral("Открыть"), {}, {}, {}}), QString());
    QCOMPARE(c.failures().size(), 2);

    ScriptedFileChooser leftover;
    leftover.answerSave(QStringLiteral("/tmp/y"));
    QVERIFY(!leftover.verifyDone());
    QVERIFY(leftover.problems().contains(QStringLiteral("never used")));
}

// Advancing by 45 seconds from 23:59:30 gives 00:00:15 on the next day, across both midnight and
// the new year; reads counts the two calls to now().
void TestServices::fakes_recordWhatHappened()
{
    FixedClock clock(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 30)));
    QCOMPARE(clock.now(), QDateTime(QDate(2023, 12, 31), QTime(23, 59, 30)));
    clock.advance(45);
    QCOMPARE(clock.now(), QDateTime(QDate(2024, 1, 1), QTime(0, 0, 15)));
    QCOMPARE(clock.reads, 2);

    // The recording pauser does not wait: 5.3 seconds of pauses finish in well under one second,
    // each one is kept in order, and onPause sees every value.
    RecordingPauser pauser;
    int seen = 0;
    pauser.onPause = [&seen](int ms) { seen += ms; };
    QElapsedTimer timer;
    timer.start();
    pauser.pause(5000);
    pauser.pause(300);
    QVERIFY(timer.elapsed() < 1000);
    QCOMPARE(pauser.pauses, (QList<int>{5000, 300}));
    QCOMPARE(pauser.total(), 5300);
    QCOMPARE(seen, 5300);

    CountingBeeper beeper;
    beeper.beep();
    beeper.beep();
    QCOMPARE(beeper.beeps, 2);
}

TAVOLIN_TEST_MAIN(TestServices)
#include "tst_services.moc"

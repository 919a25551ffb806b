// A scripted prompter and file chooser for the File command tests: each
// question must come in the order and with the text the script expects.
#pragma once

#include "platform/file_chooser.h"
#include "platform/prompter.h"

#include <QList>
#include <QStringList>

namespace tavolin::test {

class ScriptPrompter : public Prompter {
public:
    struct Step {
        QString text;   // empty: any text (error notices)
        QString title;
        Buttons buttons;
        Answer answer;
    };
    QList<Step> script;
    QStringList asked;     // "title: text" of every question, in order
    QStringList failures;  // questions that did not match the script

    void expect(const QString &text, const QString &title, Buttons buttons, Answer answer)
    {
        script.append({text, title, buttons, answer});
    }
    void expectError() { script.append({QString(), QStringLiteral("Ошибка"), Buttons::Ok, Answer::Ok}); }

    Answer ask(const QString &text, const QString &title, Buttons buttons, Icon) override
    {
        asked.append(title + QStringLiteral(": ") + text);
        if (script.isEmpty()) {
            failures.append(QStringLiteral("unexpected question ") + asked.last());
            return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
        }
        const Step s = script.takeFirst();
        if ((!s.text.isEmpty() && s.text != text) || s.title != title || s.buttons != buttons)
            failures.append(QStringLiteral("expected %1: %2, got %3").arg(s.title, s.text, asked.last()));
        return s.answer;
    }
    // Empty when every step was asked as scripted.
    QString verdict() const
    {
        if (!failures.isEmpty())
            return failures.join(QLatin1Char('\n'));
        if (!script.isEmpty())
            return QStringLiteral("%1 scripted question(s) not asked, first: %2").arg(script.size()).arg(script.first().text);
        return {};
    }
};

class ScriptChooser : public FileChooser {
public:
    QStringList openAnswers;  // "" cancels
    QStringList saveAnswers;
    QList<FileRequest> openRequests;
    QList<FileRequest> saveRequests;

    QString openFile(const FileRequest &r) override
    {
        openRequests.append(r);
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString saveFile(const FileRequest &r) override
    {
        saveRequests.append(r);
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
};

} // namespace tavolin::test

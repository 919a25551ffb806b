// A prompter for tests: each question must be the next expected one, word for
// word; every question asked is recorded.
#pragma once

#include "platform/prompter.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tavolin::test {

struct AskedQuestion {
    QString text;
    QString title;
    Prompter::Buttons buttons;
    Prompter::Icon icon;
};

class ScriptedPrompter : public Prompter {
public:
    // The next question must have exactly this text, title and buttons (and
    // icon, when given); it is answered with `answer`.
    void expect(const QString &text, const QString &title, Buttons buttons, Answer answer,
                std::optional<Icon> icon = std::nullopt);

    Answer ask(const QString &text, const QString &title, Buttons buttons, Icon icon = Icon::None) override;

    // Runs as each question is asked, while its box would be up: a test looks
    // at what the user sees behind the box.
    std::function<void(const AskedQuestion &)> whileAsked;

    // Every question asked, in order, expected or not.
    const QList<AskedQuestion> &asked() const { return asked_; }
    // Mismatched and unexpected questions so far.
    const QStringList &failures() const { return failures_; }
    // Empty when every question matched and every expectation was used;
    // otherwise what went wrong. Use QCOMPARE(prompter.problems(), QString()).
    QString problems() const;
    bool verifyDone() const { return problems().isEmpty(); }
    int pending() const { return int(expected_.size()); }

private:
    struct Expectation {
        QString text;
        QString title;
        Buttons buttons;
        Answer answer;
        std::optional<Icon> icon;
    };
    QList<Expectation> expected_;
    QList<AskedQuestion> asked_;
    QStringList failures_;
};

QString describe(Prompter::Buttons buttons);
QString describe(Prompter::Icon icon);

} // namespace tavolin::test

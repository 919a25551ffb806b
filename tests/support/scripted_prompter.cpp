// The scripted prompter's matching and reporting.
#include "support/scripted_prompter.h"

namespace tavolin::test {

QString describe(Prompter::Buttons buttons)
{
    switch (buttons) {
    case Prompter::Buttons::Ok: return QStringLiteral("Ok");
    case Prompter::Buttons::OkCancel: return QStringLiteral("OkCancel");
    case Prompter::Buttons::YesNo: return QStringLiteral("YesNo");
    case Prompter::Buttons::YesNoCancel: return QStringLiteral("YesNoCancel");
    }
    // Reached only for a value outside the listed enumerators.
    return QStringLiteral("?");
}

QString describe(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::None: return QStringLiteral("None");
    case Prompter::Icon::Information: return QStringLiteral("Information");
    case Prompter::Icon::Question: return QStringLiteral("Question");
    case Prompter::Icon::Warning: return QStringLiteral("Warning");
    case Prompter::Icon::Critical: return QStringLiteral("Critical");
    }
    return QStringLiteral("?");
}

namespace {

QString quote(const QString &text, const QString &title, Prompter::Buttons buttons)
{
    // The one form used for a question in every failure message.
    return QStringLiteral("\"%1\" titled \"%2\" with %3").arg(text, title, describe(buttons));
}

// What an unscripted question gets: the answer that changes least.
Prompter::Answer cautiousAnswer(Prompter::Buttons buttons)
{
    // Ok is the only answer offered by an Ok box, and No is chosen for Yes/No. OkCancel and
    // YesNoCancel get Cancel.
    switch (buttons) {
    case Prompter::Buttons::Ok: return Prompter::Answer::Ok;
    case Prompter::Buttons::YesNo: return Prompter::Answer::No;
    default: return Prompter::Answer::Cancel;
    }
}

} // namespace

void ScriptedPrompter::expect(const QString &text, const QString &title, Buttons buttons, Answer answer,
                              std::optional<Icon> icon)
{
    // Expectations form a queue; each ask consumes the oldest.
    expected_.append({text, title, buttons, answer, icon});
}

Prompter::Answer ScriptedPrompter::ask(const QString &text, const QString &title, Buttons buttons, Icon icon)
{
    // The question is recorded, and whileAsked runs, before it is matched, so even an unexpected
    // or mismatched question can be seen.
    asked_.append({text, title, buttons, icon});
    if (whileAsked)
        whileAsked(asked_.last());
    const QString got = quote(text, title, buttons);
    if (expected_.isEmpty()) {
        failures_.append(QStringLiteral("unexpected question %1").arg(got));
        return cautiousAnswer(buttons);
    }
    // The expectation is consumed even when it does not match, so one wrong question does not
    // shift the rest of the script.
    const Expectation e = expected_.takeFirst();
    if (e.text != text || e.title != title || e.buttons != buttons) {
        failures_.append(QStringLiteral("question %1 asked where %2 was expected")
                             .arg(got, quote(e.text, e.title, e.buttons)));
        return cautiousAnswer(buttons);
    }
    // A wrong icon is recorded as a failure, but the scripted answer is still given; with no icon
    // in the expectation, any icon passes.
    if (e.icon && *e.icon != icon) {
        failures_.append(QStringLiteral("question %1 has icon %2 instead of %3")
                             .arg(got, describe(icon), describe(*e.icon)));
    }
    return e.answer;
}

QString ScriptedPrompter::problems() const
{
    // Failures come first, in the order they happened, then each expectation that was never used,
    // joined by newlines.
    QStringList all = failures_;
    for (const Expectation &e : expected_)
        all.append(QStringLiteral("expected question never asked: %1").arg(quote(e.text, e.title, e.buttons)));
    return all.join(QLatin1Char('\n'));
}

} // namespace tavolin::test

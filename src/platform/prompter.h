// Questions and notices shown to the user. The application answers through
// message boxes; tests use a scripted prompter that checks each question.
#pragma once

#include <QString>

namespace tavolin {

class Prompter {
public:
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Icon { None, Information, Question, Warning, Critical };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Prompter() = default;
    virtual Answer ask(const QString &text, const QString &title, Buttons buttons, Icon icon = Icon::None) = 0;

    // An OK notice.
    void notify(const QString &text, const QString &title, Icon icon = Icon::None) { ask(text, title, Buttons::Ok, icon); }
};

} // namespace tavolin

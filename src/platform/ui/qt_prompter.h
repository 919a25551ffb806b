// Prompter that asks through a modal message box.
#pragma once

#include "platform/prompter.h"

class QWidget;

namespace tavolin {

class QtPrompter : public Prompter {
public:
    explicit QtPrompter(QWidget *parent);
    Answer ask(const QString &text, const QString &title, Buttons buttons, Icon icon = Icon::None) override;

private:
    QWidget *parent_;
};

} // namespace tavolin

// Message boxes for the prompter: exact text and title, the asked buttons.
#include "platform/ui/qt_prompter.h"

#include <QKeyEvent>
#include <QMessageBox>

namespace tavolin {

namespace {

// Keeps a Yes/No question open until one of its buttons is pressed. Qt would
// take Escape and the close box as No, and No to "save?" loses the document.
// The box's own closing after a button press passes: Qt filters that close
// event itself before this filter sees it.
class AnsweredOnlyByButtons : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Cancel);
    }
};

} // namespace

QtPrompter::QtPrompter(QWidget *parent) : parent_(parent) {}

Prompter::Answer QtPrompter::ask(const QString &text, const QString &title, Buttons buttons, Icon icon)
{
    QMessageBox box(parent_);
    box.setWindowTitle(title);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);  // a file name with markup stays as written
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.installEventFilter(new AnsweredOnlyByButtons(&box));
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default:
        // Closed without a button (Escape and the close box on a box with a
        // Cancel button; never by the user on a Yes/No question).
        if (buttons == Buttons::Ok)
            return Answer::Ok;
        if (buttons == Buttons::YesNo)
            return Answer::No;
        return Answer::Cancel;
    }
}

} // namespace tavolin

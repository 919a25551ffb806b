// Label popup menu: its two items run the message-file commands.
#include "editing/ui/file_popup_menu.h"

#include "editing/message_files.h"

namespace tavolin {

// Both lambdas hold doc and prompter by reference, so these must outlive the menu; each action
// emits commandRan after its command whatever the command did.
FilePopupMenu::FilePopupMenu(Document &doc, Prompter &prompter, QWidget *parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("mnuFilePop"));
    mnuFilePopCombine = addAction(QStringLiteral("Combine file"));
    mnuFilePopCombine->setObjectName(QStringLiteral("mnuFilePopCombine"));
    mnuFilePopDelete = addAction(QStringLiteral("Delete file"));
    mnuFilePopDelete->setObjectName(QStringLiteral("mnuFilePopDelete"));
    connect(mnuFilePopCombine, &QAction::triggered, this, [this, &doc, &prompter] {
        combineMessageFile(doc, prompter);
        emit commandRan();
    });
    connect(mnuFilePopDelete, &QAction::triggered, this, [this, &doc, &prompter] {
        deleteMessageFile(doc, prompter);
        emit commandRan();
    });
}

} // namespace tavolin

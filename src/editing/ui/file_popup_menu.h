// The popup menu of a message-file label: combine the highlighted file with
// the next one, or delete it.
#pragma once

#include <QMenu>

namespace tavolin {

class Document;
class Prompter;

class FilePopupMenu : public QMenu {
    Q_OBJECT
public:
    FilePopupMenu(Document &doc, Prompter &prompter, QWidget *parent = nullptr);

    QAction *mnuFilePopCombine;
    QAction *mnuFilePopDelete;

signals:
    // A command ran (answered or not): the widgets should show the document again.
    void commandRan();
};

} // namespace tavolin

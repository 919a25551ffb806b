// File chooser on Qt's file dialogs.
#pragma once

#include "platform/file_chooser.h"

class QWidget;

namespace tavolin {

class QtFileChooser : public FileChooser {
public:
    explicit QtFileChooser(QWidget *parent);
    QString openFile(const FileRequest &request) override;
    QString saveFile(const FileRequest &request) override;

private:
    QString run(const FileRequest &request, bool save);
    QWidget *parent_;
};

} // namespace tavolin

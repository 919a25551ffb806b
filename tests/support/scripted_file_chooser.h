// A file chooser for tests: answers from a queue and records every request.
#pragma once

#include "platform/file_chooser.h"

#include <QList>
#include <QStringList>

namespace tavolin::test {

struct FileChooserCall {
    enum Kind { Open, Save };
    Kind kind;
    FileRequest request;
};

class ScriptedFileChooser : public FileChooser {
public:
    // The next open (or save) dialog returns this path; an empty path is a
    // cancelled dialog.
    void answerOpen(const QString &path) { answers_.append({FileChooserCall::Open, path, {}}); }
    void answerSave(const QString &path) { answers_.append({FileChooserCall::Save, path, {}}); }
    // The next open dialog shows `folder` as the real one does, only the files
    // its filter lets through, and the user picks `name` among them. A file
    // the filter hides cannot be picked: the dialog is cancelled and the miss
    // reported.
    void pickShown(const QString &folder, const QString &name)
    {
        answers_.append({FileChooserCall::Open, name, folder});
    }

    QString openFile(const FileRequest &request) override { return take(FileChooserCall::Open, request); }
    QString saveFile(const FileRequest &request) override { return take(FileChooserCall::Save, request); }

    const QList<FileChooserCall> &requests() const { return requests_; }
    const QStringList &failures() const { return failures_; }
    // Empty when every dialog had its answer of the right kind and every
    // answer was used.
    QString problems() const;
    bool verifyDone() const { return problems().isEmpty(); }

private:
    QString take(FileChooserCall::Kind kind, const FileRequest &request);
    struct Queued {
        FileChooserCall::Kind kind;
        QString path;
        QString folder;  // pickShown's folder, empty for a plain answer
    };
    QList<Queued> answers_;
    QList<FileChooserCall> requests_;
    QStringList failures_;
};

} // namespace tavolin::test

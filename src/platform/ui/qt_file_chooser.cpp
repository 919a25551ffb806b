// Open and save dialogs; the save dialog leaves the overwrite question to the
// caller, who asks it once the suffix is in place.
#include "platform/ui/qt_file_chooser.h"

#include <QFileDialog>

namespace tavolin {

QtFileChooser::QtFileChooser(QWidget *parent) : parent_(parent) {}

QString QtFileChooser::openFile(const FileRequest &request) { return run(request, false); }
QString QtFileChooser::saveFile(const FileRequest &request) { return run(request, true); }

QString QtFileChooser::run(const FileRequest &request, bool save)
{
    QFileDialog dialog(parent_, request.title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.filter.isEmpty())
        dialog.setNameFilter(request.filter);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.initialName.isEmpty())
        dialog.selectFile(request.initialName);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

} // namespace tavolin

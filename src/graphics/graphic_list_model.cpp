// The graphic list window without its widgets.
#include "graphics/graphic_list_model.h"

#include "graphics/lattice_store.h"

#include <QDir>
#include <QFileInfo>

namespace tavolin {

namespace {

const QString HintTitle = QStringLiteral("Подсказка");
const QString ErrorTitle = QStringLiteral("Ошибка");

// A row shows the picture in a 320 x 28 black box: a picture that cannot be
// read is an empty row, a picture of another size is cut or padded with black.
QImage rowPicture(const QImage &picture)
{
    // A picture the store could not read still gets a row: a black one of the row size, so the row
    // keeps its place in the list.
    if (picture.isNull()) {
        QImage blank(GraphicRowWidth, GraphicRowHeight, QImage::Format_RGB32);
        blank.fill(Qt::black);
        return blank;
    }
    QImage row = picture.convertToFormat(QImage::Format_RGB32);
    if (row.size() != QSize(GraphicRowWidth, GraphicRowHeight))
        row = row.copy(0, 0, GraphicRowWidth, GraphicRowHeight);  // outside reads as 0: black
    return row;
}

} // namespace

int LatticeStoreGraphics::count() const { return store_.count(); }

QImage LatticeStoreGraphics::picture(int isn) const { return store_.picture(isn); }

GraphicListModel::GraphicListModel(StoredGraphics &store, Prompter &prompter, FileChooser &chooser,
                                   QString &rememberedName)
    : store_(store), prompter_(prompter), chooser_(chooser), rememberedName_(rememberedName)
{
}

// With no callback set, the model still works; nothing is told.
void GraphicListModel::notifyChanged()
{
    if (changed)
        changed();
}

QImage GraphicListModel::storedPicture(int isn) const
{
    // Out-of-range ISNs give a null image. rowPicture never returns a null image, so each ISN is
    // read from the store at most once after each Load; stored_ is mutable for this cache.
    if (isn < 1 || isn > StoredCount)
        return {};
    QImage &cached = stored_[isn - 1];
    if (cached.isNull())
        cached = rowPicture(store_.picture(isn));
    return cached;
}

QImage GraphicListModel::chosenPicture(int k) const
{
    // k is 1-based; out of range gives a null image.
    return k >= 1 && k <= ChosenCount() ? chosenPictures_.at(k - 1) : QImage();
}

void GraphicListModel::Load()
{
    // A negative count gives 0, and a count above 32767 is cut to 32767. The list and
    // SavedListText both end empty, so unsaved() is false right after loading.
    StoredCount = qBound(0, store_.count(), 32767);
    // The pictures are read when a row is first shown, so a large store does
    // not load every picture at once.
    stored_ = QList<QImage>(StoredCount);
    SourceIndex = 0;
    ChosenIndex = 0;
    chosen_.clear();
    chosenPictures_.clear();
    SavedListText.clear();
    addEnabled = deleteEnabled = saveEnabled = false;
    scrollValue_ = 0;
    uploading_ = false;
    progressRow_ = 0;
    notifyChanged();
}

void GraphicListModel::Scroll(int value)
{
    // When every stored row fits in the eight shown rows, there is nothing to scroll. With 20
    // stored, the maximum is 12, so a value of 15 becomes 12.
    if (scrollMaximum() <= 0)
        return;
    scrollValue_ = qBound(0, value, scrollMaximum());
    if (SourceIndex > 0)
        SelectStored(SourceIndex);
    notifyChanged();
}

void GraphicListModel::SelectStored(int isn)
{
    if (isn < 1 || isn > StoredCount)
        return;
    SourceIndex = isn;
    addEnabled = StoredCount > 0;
    notifyChanged();
}

void GraphicListModel::AddEntry(int isn)
{
    // The checks run in order: upload, range, limit, duplicate. A ninth add only shows the limit
    // notice, and a duplicate is added only after Yes. Each chosen picture is copied when it is
    // added, which keeps chosenPictures_ the same length as chosen_.
    if (uploading_ || isn < 1 || isn > StoredCount)
        return;
    if (ChosenCount() >= GraphicListLimit) {
        prompter_.notify(GraphicListLimitText, GraphicListTitle);
        return;
    }
    if (chosen_.contains(isn)
        && prompter_.ask(GraphicListDuplicateText, GraphicListTitle, Prompter::Buttons::YesNo) != Prompter::Answer::Yes)
        return;
    chosen_ << isn;
    chosenPictures_ << storedPicture(isn);
    saveEnabled = true;
    notifyChanged();
}

void GraphicListModel::addSelected()
{
    if (SourceIndex < 1)
        return;
    const int isn = SourceIndex;
    AddEntry(isn);
    // Selecting again after the add, which may have shown a dialog, keeps the stored row selected
    // and the add button on.
    SelectStored(isn);
}

void GraphicListModel::SelectChosen(int k)
{
    if (k < 1 || k > ChosenCount())
        return;
    ChosenIndex = k;
    deleteEnabled = true;
    notifyChanged();
}

void GraphicListModel::DeleteEntry()
{
    if (uploading_ || ChosenIndex < 1 || ChosenIndex > ChosenCount())
        return;
    // Both lists are removed at the same index, so row k of chosen_ and chosenPictures_ still
    // match.
    chosen_.removeAt(ChosenIndex - 1);
    chosenPictures_.removeAt(ChosenIndex - 1);
    saveEnabled = true;
    if (chosen_.isEmpty()) {
        ChosenIndex = 0;
        deleteEnabled = saveEnabled = false;
        notifyChanged();
        return;
    }
    // The entry that followed the deleted one, or the new last one.
    SelectChosen(qMin(ChosenIndex, ChosenCount()));
}

void GraphicListModel::ClearList()
{
    if (uploading_)
        return;
    chosen_.clear();
    chosenPictures_.clear();
    ChosenIndex = 0;
    // Clearing SavedListText makes the empty list count as saved, because the empty list text
    // equals the empty saved text.
    SavedListText.clear();
    saveEnabled = deleteEnabled = false;
    notifyChanged();
}

QString GraphicListModel::chooseFile(bool save)
{
    const FileRequest request{save ? QStringLiteral("Сохранить") : QStringLiteral("Открыть"), GraphicListFilter,
                              QString(), rememberedName_};
    const QString path = save ? chooser_.saveFile(request) : chooser_.openFile(request);
    // Every path picked, opened or saved, becomes the name the next dialog offers.
    if (!path.isEmpty())
        rememberedName_ = path;
    return path;
}

void GraphicListModel::OpenList()
{
    if (uploading_)
        return;
    const QString path = chooseFile(false);
    // A cancelled or refused open keeps the list, which then no longer
    // counts as saved.
    if (path.isEmpty()) {
        // The list then differs from the empty saved text, so unsaved() holds whenever the list is
        // not empty.
        SavedListText.clear();
        notifyChanged();
        return;
    }
    const GraphicListRead read = readGraphicListFile(path, StoredCount);
    if (!read.ok) {
        SavedListText.clear();
        notifyChanged();
        tellGraphicListRefused(prompter_, path, read.error);
        return;
    }
    // ClearList resets the selection and pictures before the file's list is taken. It is not
    // stopped here, because uploading_ was checked above.
    ClearList();
    chosen_ = read.isns;
    for (int isn : read.isns)
        chosenPictures_ << storedPicture(isn);
    SavedListText = ListText();
    if (read.cut > 0) {
        // The list shown is not the file's list any more: saving is offered.
        SavedListText = QStringLiteral("\"");
        saveEnabled = true;
    }
    notifyChanged();
    if (read.cut > 0)
        prompter_.notify(graphicListCutNotice(read.cut), GraphicListTitle, Prompter::Icon::Information);
}

bool GraphicListModel::SaveList()
{
    const QString title = QStringLiteral("Сохранить");
    QString path;
    // Cancel returns false. No to the replace question opens the dialog again. The existence check
    // runs after ".Lst" is added, so the question names the file that will be written.
    for (;;) {
        path = chooseFile(true);
        if (path.isEmpty())
            return false;
        path = withSuffixIfNone(path, QStringLiteral(".Lst"));
        if (!QFileInfo::exists(path))
            break;
        const auto answer =
            prompter_.ask(QStringLiteral("%1 уже существует.\nЗаменить его?").arg(QFileInfo(path).fileName()), title,
                          Prompter::Buttons::YesNo, Prompter::Icon::Warning);
        if (answer == Prompter::Answer::Yes)
            break;
    }
    QString error;
    if (!writeGraphicListFile(path, chosen_, &error)) {
        prompter_.ask(QStringLiteral("Не удалось сохранить список «%1»:\n%2").arg(QDir::toNativeSeparators(path), error),
                      ErrorTitle, Prompter::Buttons::Ok, Prompter::Icon::Critical);
        return false;
    }
    // The saved text changes only after a successful write, so a failed save leaves the list
    // unsaved.
    SavedListText = ListText();
    notifyChanged();
    return true;
}

void GraphicListModel::SendList()
{
    if (uploading_)
        return;
    if (chosen_.isEmpty()) {
        // With an empty list, the button opens a list file instead of sending.
        OpenList();
        return;
    }
    if (prompter_.ask(GraphicListReplaceText, GraphicListSendTitle, Prompter::Buttons::YesNo) != Prompter::Answer::Yes)
        return;
    if (sendGraphics)
        sendGraphics(chosenPictures_);
    // However the send window ended, the window is usable again.
    uploadEnded();
    if (SourceIndex > 0)
        SelectStored(SourceIndex);
}

void GraphicListModel::connectSendWindow(SendWindowOpener &opener, QWidget *owner)
{
    // The lambda keeps opener by reference and this by pointer, so both must outlive any send.
    sendGraphics = [this, &opener, owner](const QList<QImage> &pictures) {
        SendRequests &requests = opener.requests();
        requests.graphics = pictures;
        requests.graphicProgress = [this](int position) { graphicSending(position); };
        // The last graphic is out: the mark goes and "Переслать" comes back
        // before "Готово!" is shown, not when its box is closed.
        requests.graphicsSent = [this] { uploadEnded(); };
        opener.openSendWindow(SendRequest::GraphicList, owner);
        // The window may go away after this; the requests outlive it.
        requests.graphicProgress = nullptr;
        requests.graphicsSent = nullptr;
        requests.graphics.clear();
    };
}

bool GraphicListModel::CloseWindow()
{
    if (uploading_)
        return false;
    if (!unsaved())
        return true;
    switch (prompter_.ask(GraphicListChangedText, HintTitle, Prompter::Buttons::YesNoCancel)) {
    case Prompter::Answer::Yes:
        // Yes closes only if the save happened; cancelling the save dialog keeps the window open.
        // Cancel, or dismissing the question, also keeps it open.
        return SaveList();
    case Prompter::Answer::No:
        return true;
    default:
        return false;
    }
}

void GraphicListModel::graphicSending(int k)
{
    uploading_ = true;
    // With 3 rows, k = 5 marks row 3 and k = 0 marks row 1. An empty list marks row 1 through
    // qMax(1, 0).
    progressRow_ = qBound(1, k, qMax(1, ChosenCount()));
    notifyChanged();
}

void GraphicListModel::uploadEnded()
{
    // uploadEnded is called twice per send (once by graphicsSent, once after the window closes).
    // The second call changes nothing and notifies no one.
    if (!uploading_ && progressRow_ == 0)
        return;
    uploading_ = false;
    progressRow_ = 0;
    notifyChanged();
}

} // namespace tavolin

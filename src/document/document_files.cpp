// New, Open, Save, Save As, Clear and the repaint of an opened document.
#include "document/document_files.h"

#include "document/dat_file.h"
#include "document/document_commands.h"
#include "document/msg_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "platform/safe_write.h"
#include "platform/unique_temp_name.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace tavolin {

namespace {

const QString HintTitle = QStringLiteral("Подсказка");
const QString ErrorTitle = QStringLiteral("Ошибка");

// A picture larger than this cannot belong to a document of 4000 elements.
constexpr qint64 MaxPictureBytes = qint64(1) << 28;

// A cell of the canvas taken from the picture, clipped to both.
struct Cell {
    int y0, y1, x0, x1;
};

// Blackens every pixel of the canvas no cell covers. Cells are at most a line
// tall, so between consecutive cell edges the covering cells stay the same:
// each such band of rows is blanked with one merged list of spans.
void blankUncovered(QImage &canvas, std::vector<Cell> &cells)
{
    std::sort(cells.begin(), cells.end(), [](const Cell &a, const Cell &b) { return a.y0 < b.y0; });
    std::vector<int> cuts{0, canvas.height()};
    for (const Cell &c : cells) {
        cuts.push_back(c.y0);
        cuts.push_back(c.y1);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    // y1 grows with y0 (every cell is LineHeight tall, clipped at one bottom),
    // so the cells covering a band are a sliding window of the sorted list.
    size_t lo = 0, hi = 0;
    std::vector<std::pair<int, int>> spans;
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
        const int top = cuts[k], bottom = cuts[k + 1];
        while (lo < cells.size() && cells[lo].y1 <= top)
            ++lo;
        while (hi < cells.size() && cells[hi].y0 <= top)
            ++hi;
        spans.clear();
        for (size_t i = lo; i < hi; ++i)
            if (cells[i].y1 > top)
                spans.emplace_back(cells[i].x0, cells[i].x1);
        std::sort(spans.begin(), spans.end());
        for (int y = top; y < bottom; ++y) {
            QRgb *line = reinterpret_cast<QRgb *>(canvas.scanLine(y));
            int x = 0;
            for (const auto &[from, to] : spans) {
                if (from > x)
                    std::fill(line + x, line + from, qRgb(0, 0, 0));
                x = std::max(x, to);
            }
            if (x < canvas.width())
                std::fill(line + x, line + canvas.width(), qRgb(0, 0, 0));
        }
    }
}

// Why a file cannot be opened for reading, in the interface's language; the
// system's own words only for the rare cases without a name of ours.
QString unreadableReason(const QString &path, const QFile &f)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return QStringLiteral("файл не найден");
    if (fi.isDir())
        return QStringLiteral("это папка, а не файл");
    if (!fi.isReadable())
        return QStringLiteral("нет прав на чтение");
    return f.errorString();
}

bool readWhole(const QString &path, qint64 limit, QByteArray *bytes, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("файл «%1» не открывается: %2").arg(QDir::toNativeSeparators(path), unreadableReason(path, f));
        return false;
    }
    if (f.size() > limit) {
        *error = QStringLiteral("файл «%1» слишком велик (%2 байт)").arg(QDir::toNativeSeparators(path)).arg(f.size());
        return false;
    }
    *bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        *error = QStringLiteral("ошибка чтения «%1»: %2").arg(QDir::toNativeSeparators(path), f.errorString());
        return false;
    }
    return true;
}

bool hasDatSuffix(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("DAT"), Qt::CaseInsensitive) == 0;
}

} // namespace

DocumentFiles::DocumentFiles(Document &doc, Prompter &prompter, FileChooser &chooser)
    : doc_(doc), prompter_(prompter), chooser_(chooser)
{
}

const QString &DocumentFiles::filter()
{
    // Linux names are case-sensitive: both spellings of the suffix are offered.
    static const QString f = QStringLiteral("Custom file(*.MSG *.msg)");
    return f;
}

// ---------------------------------------------------------------- paths

QString DocumentFiles::picturePathFor(const QString &messagePath)
{
    const QFileInfo fi(messagePath);
    return QDir(fi.path()).filePath(fi.completeBaseName() + QStringLiteral(".DAT"));
}

QString DocumentFiles::findPicture(const QString &messagePath)
{
    const QString exact = picturePathFor(messagePath);
    if (QFileInfo(exact).isFile())
        return exact;
    const QFileInfo want(exact);
    QStringList names = want.dir().entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names)
        if (name.compare(want.fileName(), Qt::CaseInsensitive) == 0)
            return want.dir().filePath(name);
    return {};
}

// ---------------------------------------------------------------- writing

bool SaveSteps::linkOrCopy(const QString &existing, const QString &backup)
{
    const QByteArray from = QFile::encodeName(existing);
    const QByteArray to = QFile::encodeName(backup);
    // A second name costs nothing and cannot fail half-way; a folder without
    // hard links gets a copy.
    if (::link(from.constData(), to.constData()) == 0)
        return true;
    QFile::remove(backup);
    QFile old(existing);
    if (!old.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = old.readAll();
    return old.error() == QFileDevice::NoError && replaceFile(backup, bytes);
}

bool SaveSteps::renameOver(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool DocumentFiles::writeDocument(const Document &doc, const QString &messagePath, QString *error)
{
    return writeDocument(doc, messagePath, error, SaveSteps{});
}

bool DocumentFiles::writeDocument(const Document &doc, const QString &messagePath, QString *error,
                                  const SaveSteps &steps)
{
    const QString picturePath = picturePathFor(messagePath);
    if (hasDatSuffix(messagePath)) {
        *error = QStringLiteral("имя документа не может оканчиваться на «.DAT»: так называется файл рисунка");
        return false;
    }
    const QByteArray pictureBytes = encodeCanvasPicture(doc.picPrint);
    const QByteArray recordBytes = encodeMessageFile(doc.Elements, picTagFor(picturePath));
    const QString folder = QFileInfo(messagePath).absolutePath();
    auto failed = [error](const QString &path, const QString &why) {
        *error = QStringLiteral("«%1»: %2").arg(QDir::toNativeSeparators(path), why);
        return false;
    };
    auto systemError = [] { return QString::fromLocal8Bit(std::strerror(errno)); };

    // Both files are written to temporary files in the same folder first.
    QStringList leftovers;
    auto cleanUp = [&leftovers] {
        for (const QString &f : leftovers)
            QFile::remove(f);
    };
    auto writeTemp = [&](const QByteArray &bytes, const QString &target, QString *tempPath) {
        *tempPath = uniqueTempName(folder, QStringLiteral("~tavolin"));
        if (tempPath->isEmpty())
            return failed(target, QStringLiteral("не удалось создать временный файл в папке"));
        leftovers << *tempPath;
        QFile f(*tempPath);
        QString why;
        if (!f.open(QIODevice::WriteOnly))
            return failed(target, f.errorString());
        if (!writeWhole(f, bytes, &why))
            return failed(target, why);
        if (::fsync(f.handle()) != 0)
            return failed(target, systemError());
        return true;
    };
    QString tempPicture, tempRecords;
    if (!writeTemp(pictureBytes, picturePath, &tempPicture) || !writeTemp(recordBytes, messagePath, &tempRecords)) {
        cleanUp();
        return false;
    }

    // The previous picture keeps a second name until the records are in
    // place, so it can be put back by a rename; without it nothing is replaced.
    QString backup;
    if (QFileInfo(picturePath).isFile()) {
        backup = uniqueTempName(folder, QStringLiteral("~tavolin"));
        if (!backup.isEmpty())
            QFile::remove(backup);  // only the free name is wanted
        if (backup.isEmpty() || !steps.keep(picturePath, backup)) {
            QFile::remove(backup);
            cleanUp();
            return failed(picturePath, QStringLiteral("прежний рисунок не удалось сохранить в резервной копии"));
        }
        leftovers << backup;
    }
    if (!steps.replace(tempPicture, picturePath)) {
        const QString why = systemError();
        cleanUp();
        return failed(picturePath, why);
    }
    leftovers.removeAll(tempPicture);
    if (!steps.replace(tempRecords, messagePath)) {
        failed(messagePath, systemError());
        if (backup.isEmpty()) {
            QFile::remove(picturePath);
        } else if (steps.replace(backup, picturePath)) {
            leftovers.removeAll(backup);
        } else {
            // The previous picture is still whole under its backup name: keep
            // it and say where it is.
            leftovers.removeAll(backup);
            *error += QStringLiteral("\nпрежний рисунок сохранён в «%1»").arg(QDir::toNativeSeparators(backup));
        }
        cleanUp();
        return false;
    }
    leftovers.removeAll(tempRecords);
    cleanUp();  // the backup of the previous picture
    return true;
}

// ---------------------------------------------------------------- reading

bool DocumentFiles::readDocument(const QString &messagePath, Document &into, QString *error)
{
    if (hasDatSuffix(messagePath)) {
        *error = QStringLiteral("это файл рисунка, а не файл сообщений");
        return false;
    }
    QByteArray recordBytes;
    if (!readWhole(messagePath, qint64(MaxRecords + 1) * RecordSize, &recordBytes, error))
        return false;
    QVector<ElementInfo> elements;
    if (!decodeMessageFile(recordBytes, into.Elements[0], &elements, error))
        return false;

    const QString picturePath = findPicture(messagePath);
    if (picturePath.isEmpty()) {
        *error = QStringLiteral("не найден файл рисунка «%1»")
                     .arg(QDir::toNativeSeparators(picturePathFor(messagePath)));
        return false;
    }
    QByteArray pictureBytes;
    if (!readWhole(picturePath, MaxPictureBytes, &pictureBytes, error))
        return false;
    QString why;
    QSize picSave;
    if (!canvasPictureSize(pictureBytes, &picSave, &why)) {
        *error = QStringLiteral("рисунок «%1» не читается: %2").arg(QDir::toNativeSeparators(picturePath), why);
        return false;
    }
    // Every element's cell must lie inside the picture (an arrow reaches
    // PosX + 16).
    int needWidth = 0;
    for (const ElementInfo &e : elements)
        needWidth = std::max(needWidth, e.PosX + (e.isParaEnd() ? ReturnWidth : 0));
    const int needHeight = elements.last().LineNo * LineHeight;
    if (picSave.width() < needWidth || picSave.height() < needHeight) {
        *error = QStringLiteral("рисунок «%1» (%2 x %3) меньше, чем нужно для записей (%4 x %5)")
                     .arg(QDir::toNativeSeparators(picturePath))
                     .arg(picSave.width()).arg(picSave.height()).arg(needWidth).arg(needHeight);
        return false;
    }
    into.Elements = std::move(elements);
    into.LastIndex = int(into.Elements.size()) - 1;
    picPrintSave(into, pictureBytes);
    return true;
}

void DocumentFiles::picPrintSave(Document &doc, const QByteArray &pictureBytes)
{
    QSize picSave;
    if (!canvasPictureSize(pictureBytes, &picSave, nullptr))
        picSave = QSize(0, 0);
    doc.lblFile[0].visible = true;
    doc.SwallowEnter = false;
    // The canvas grows by a line for each line from the tenth on; sized once
    // here instead of line by line.
    int grownLines = 0;
    for (int i = 1; i <= doc.LastIndex; ++i) {
        const ElementInfo &e = doc.Elements[i];
        if (e.LineNo >= VisibleLines && e.LineNo > doc.Elements[i - 1].LineNo)
            ++grownLines;
    }
    if (grownLines > 0) {
        doc.setCanvasHeight(doc.canvasHeight() + grownLines * LineHeight);
        doc.LineCount = doc.Elements[doc.LastIndex].LineNo;
        doc.ResetVscroll();
    }
    // The picture is decoded straight into the canvas; what no cell covers
    // is blanked afterwards.
    const int clipWidth = std::min(doc.picPrint.width(), picSave.width());
    const int clipHeight = std::min(doc.picPrint.height(), picSave.height());
    std::vector<Cell> cells;
    cells.reserve(size_t(doc.LastIndex));
    for (int i = 1; i <= doc.LastIndex; ++i) {
        const ElementInfo &e = doc.Elements[i];
        const ElementInfo &p = doc.Elements[i - 1];
        QByteArray code = e.Code.bytes();
        code.replace(' ', QByteArray());
        doc.MsgText.append(code.size() < 2 ? e.Code.at(0) : char(code.toInt()));

        doc.LineCount = e.LineNo;
        doc.ParaCount = e.ParaNo;
        doc.FileCount = e.FileNo;
        if (e.FileNo > p.FileNo) {
            doc.lblFile[doc.FileCount - 2].highlighted = false;
            FileLabel &label = doc.lblFile[doc.FileCount - 1];
            label.visible = true;
            label.left = doc.lblFile[0].left;
            label.top = e.PosY + LabelTopOffset;
        }
        if (!e.isLineStart()) {
            const int width = e.isParaEnd() ? ReturnWidth : e.PosX - p.PosX;
            const Cell c{std::max(0, p.PosY), std::min(p.PosY + LineHeight, clipHeight), std::max(0, p.PosX),
                         std::min(p.PosX + width, clipWidth)};
            if (c.x0 < c.x1 && c.y0 < c.y1)
                cells.push_back(c);
        }
    }
    decodeCanvasPictureInto(pictureBytes, doc.picPrint);
    blankUncovered(doc.picPrint, cells);
    doc.CurX = doc.Elements[doc.LastIndex].PosX;
    doc.CurY = doc.Elements[doc.LastIndex].PosY;
    doc.PutCur();
}

// ---------------------------------------------------------------- commands

bool DocumentFiles::askToSave()
{
    return prompter_.ask(SaveQuestionText, HintTitle, Prompter::Buttons::YesNo) == Prompter::Answer::Yes;
}

void DocumentFiles::resetToNew()
{
    doc_.Begin();
    CurrentFile.clear();
    doc_.MarkEdited();
    doc_.ComboEventsOn = true;
    doc_.Saved = true;
}

void DocumentFiles::New()
{
    if (doc_.LastIndex <= 0 || !doc_.lblFile[0].visible)
        return;
    // A save that was asked for but did not happen keeps the document: the
    // reset would otherwise throw the edits away.
    if (!doc_.Saved && askToSave() && !Save())
        return;
    resetToNew();
}

void DocumentFiles::Clear()
{
    if (!doc_.lblFile[0].visible)
        return;
    if (prompter_.ask(QStringLiteral("Очистить все содержимое?"), QStringLiteral("Очистить"),
                      Prompter::Buttons::YesNo) != Prompter::Answer::Yes)
        return;
    resetToNew();
}

void DocumentFiles::fileMenuOpening()
{
    doc_.saveControls.fileSaveAs = doc_.lblFile[0].visible;
}

bool DocumentFiles::offerSaveBeforeExit()
{
    if (doc_.Saved)
        return true;
    if (!askToSave())
        return true;
    return Save();
}

void DocumentFiles::Open()
{
    // A save that was asked for but did not happen keeps the document, and
    // nothing is opened over it.
    if (!doc_.Saved && askToSave() && !Save())
        return;
    doc_.FileLoaded = false;
    const QString chosen = chooser_.openFile({QStringLiteral("Открыть"), filter(), QString(), lastDialogName_});
    if (chosen.isEmpty())
        return;
    lastDialogName_ = chosen;
    FileName = chosen;

    // Read into a fresh document; the current one stays until both files were read.
    Document next = doc_;
    next.Begin();
    QString error;
    if (!readDocument(chosen, next, &error)) {
        prompter_.ask(QStringLiteral("Не удалось открыть документ «%1»:\n%2").arg(QDir::toNativeSeparators(chosen), error),
                      ErrorTitle, Prompter::Buttons::Ok, Prompter::Icon::Critical);
        return;
    }
    next.FileLoaded = true;
    next.ComboEventsOn = true;
    next.Saved = true;
    doc_ = std::move(next);
    CurrentFile = chosen;
}

QString DocumentFiles::askSaveName()
{
    const QString title = QStringLiteral("Сохранить как");
    for (;;) {
        QString chosen = chooser_.saveFile({title, filter(), QString(), lastDialogName_});
        if (chosen.isEmpty())
            return {};
        lastDialogName_ = chosen;
        chosen = withSuffixIfNone(chosen, QStringLiteral(".MSG"));
        if (hasDatSuffix(chosen)) {
            prompter_.ask(QStringLiteral("Имя документа не может оканчиваться на «.DAT»: так называется файл рисунка."),
                          ErrorTitle, Prompter::Buttons::Ok, Prompter::Icon::Critical);
            continue;
        }
        if (QFileInfo::exists(chosen)) {
            const auto answer = prompter_.ask(
                QStringLiteral("%1 уже существует.\nЗаменить его?").arg(QFileInfo(chosen).fileName()), title,
                Prompter::Buttons::YesNo, Prompter::Icon::Warning);
            if (answer != Prompter::Answer::Yes)
                continue;
        }
        return chosen;
    }
}

bool DocumentFiles::save(bool askName)
{
    QString path;
    if (!askName && !CurrentFile.isEmpty()) {
        path = CurrentFile;
    } else {
        path = askSaveName();
        if (path.isEmpty())
            return false;
    }
    FileName = path;
    QString error;
    if (!writeDocument(doc_, path, &error, saveSteps)) {
        prompter_.ask(QStringLiteral("Не удалось сохранить документ «%1»:\n%2").arg(QDir::toNativeSeparators(path), error),
                      ErrorTitle, Prompter::Buttons::Ok, Prompter::Icon::Critical);
        return false;
    }
    const QByteArray tag = picTagFor(picturePathFor(path));
    for (ElementInfo &e : doc_.Elements)
        e.PicTag = tag;
    CurrentFile = path;
    doc_.Saved = true;
    doc_.saveControls.fileSave = false;
    doc_.saveControls.saveButton = false;
    return true;
}

bool DocumentFiles::Save() { return save(false); }

bool DocumentFiles::SaveAs() { return save(true); }

} // namespace tavolin

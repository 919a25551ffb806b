// Graphic lists and their ".Lst" files.
#include "graphics/graphic_list_file.h"

#include "platform/prompter.h"
#include "platform/safe_write.h"

#include <QDir>
#include <QFile>

namespace tavolin {

namespace {

// A list file is one short line; anything much longer is not a list file and
// is not read whole.
constexpr qint64 ReadLimit = 64 * 1024;

// Only the error text is set; every other field keeps its default.
GraphicListRead refuse(const QString &why)
{
    GraphicListRead r;
    r.error = why;
    return r;
}

bool isDecimal(const QByteArray &piece)
{
    // At most five digits keeps toInt within int range: the largest is 99999.
    if (piece.isEmpty() || piece.size() > 5)
        return false;
    for (char c : piece) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// A piece of the file as the user would recognise it in a message.
QString shown(const QByteArray &piece)
{
    // Latin-1 maps every byte to a character, so any bytes can be shown; more than 20 are cut and
    // end with an ellipsis.
    QString s = QString::fromLatin1(piece.left(20));
    if (piece.size() > 20)
        s += QStringLiteral("…");
    return s;
}

} // namespace

QString graphicListText(const QList<int> &isns)
{
    QString text;
    // Every number is followed by ";", the last one too: {3, 7} gives "3;7;".
    for (int isn : isns)
        text += QString::number(isn) + QLatin1Char(';');
    return text;
}

QByteArray graphicListFileBytes(const QList<int> &isns)
{
    // Quoted and ended with CR LF: {3, 7} gives "3;7;" in quotes followed by a line end.
    return '"' + graphicListText(isns).toLatin1() + "\"\r\n";
}

GraphicListRead parseGraphicList(const QByteArray &bytes, int storedCount)
{
    if (bytes.isEmpty())
        return refuse(QStringLiteral("файл пуст"));
    qsizetype end = bytes.size();
    // Only the first line counts; it ends at the first CR or LF, or at the end of the bytes.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || bytes[i] == '\r') {
            end = i;
            break;
        }
    }
    const QByteArray line = bytes.left(end).trimmed();
    // The line must begin with a quote and hold a closing one after it; otherwise close stays -1
    // and the file is refused.
    const qsizetype close = line.startsWith('"') ? line.indexOf('"', 1) : -1;
    if (close < 0)
        return refuse(QStringLiteral("это не файл списка: первая строка должна быть списком в кавычках"));

    QList<QByteArray> pieces = line.mid(1, close - 1).split(';');
    // "3;7;" splits into "3", "7" and an empty piece, and dropping the last leaves "3" and "7"; an
    // empty quoted list leaves no pieces and reads as an empty list.
    pieces.removeLast();  // the text after the last ";"
    GraphicListRead r;
    // Pieces past GraphicListLimit are counted in cut and dropped before checking, so only the
    // kept ones must be valid.
    if (pieces.size() > GraphicListLimit) {
        r.cut = int(pieces.size()) - GraphicListLimit;
        pieces.resize(GraphicListLimit);
    }
    for (qsizetype k = 0; k < pieces.size(); ++k) {
        const QByteArray &piece = pieces.at(k);
        // A piece that is not plain decimal becomes 0 and fails the range check; the first bad
        // piece refuses the whole file, named by its 1-based position.
        const int isn = isDecimal(piece) ? piece.toInt() : 0;
        if (isn < 1 || isn > storedCount) {
            const QString range = storedCount > 0
                ? QStringLiteral("номер графического объекта от 1 до %1").arg(storedCount)
                : QStringLiteral("номер графического объекта, а сохраненных графических объектов нет");
            return refuse(QStringLiteral("запись %1 («%2») — не %3").arg(k + 1).arg(shown(piece), range));
        }
        r.isns << isn;
    }
    // ok is set only after every kept piece passed.
    r.ok = true;
    return r;
}

QString graphicListCutNotice(int cut)
{
    return QStringLiteral("В списке больше %1 графических объектов: взяты первые %1, остальные (%2) "
                          "не вошли в список.")
        .arg(GraphicListLimit)
        .arg(cut);
}

void tellGraphicListRefused(Prompter &prompter, const QString &path, const QString &reason)
{
    prompter.notify(QStringLiteral("Не удалось открыть список «%1»:\n%2").arg(QDir::toNativeSeparators(path), reason),
                    QStringLiteral("Ошибка"), Prompter::Icon::Critical);
}

GraphicListRead readGraphicListFile(const QString &path, int storedCount)
{
    QFile f(path);
    // Opening or reading errors are reported with Qt's error text.
    if (!f.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("файл не открывается: %1").arg(f.errorString()));
    // Reads at most ReadLimit bytes; an empty file reads as empty without error and is refused by
    // the parser as empty.
    const QByteArray bytes = f.read(ReadLimit);
    if (bytes.isEmpty() && f.error() != QFileDevice::NoError)
        return refuse(QStringLiteral("ошибка чтения: %1").arg(f.errorString()));
    const bool endsLine = bytes.contains('\n') || bytes.contains('\r');
    // A first chunk with no line end while the file goes on means a first line longer than
    // ReadLimit, so the file is refused.
    if (!endsLine && !f.atEnd())
        return refuse(QStringLiteral("это не файл списка: первая строка слишком длинная"));
    return parseGraphicList(bytes, storedCount);
}

bool writeGraphicListFile(const QString &path, const QList<int> &isns, QString *error)
{
    // The bytes are built in full by graphicListFileBytes and handed to replaceFile, which reports
    // through error.
    return replaceFile(path, graphicListFileBytes(isns), error);
}

} // namespace tavolin

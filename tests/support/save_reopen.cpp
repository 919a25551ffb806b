// Save and Open of an edited document, compared with what was saved.
#include "support/save_reopen.h"

#include "document/document_files.h"
#include "document/msg_file.h"
#include "link/message_stream.h"
#include "support/reference_layout.h"

#include <QTemporaryDir>

namespace tavolin::test {

namespace {

// Takes the records by value and returns them with every PicTag cleared, so the comparison leaves
// PicTag out.
QVector<ElementInfo> withoutPicTags(QVector<ElementInfo> elements)
{
    for (ElementInfo &e : elements)
        e.PicTag = QByteArray();
    return elements;
}

} // namespace

QString reopenRecords(const Document &doc)
{
    QVector<ElementInfo> read;
    QString error;
    // The records go through an encode and decode in memory with no file. The decode is given a
    // fresh document's element 0.
    if (!decodeMessageFile(encodeMessageFile(doc.Elements, "/tmp"), Document().Elements[0], &read, &error))
        return QStringLiteral("Open refuses the records: ") + error;
    const QString records = compareRecords(withoutPicTags(read), withoutPicTags(doc.Elements));
    return records.isEmpty() ? QString() : QStringLiteral("reopened records: ") + records;
}

QString saveAndReopen(const Document &doc)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return QStringLiteral("no temporary folder");
    const QString path = dir.filePath(QStringLiteral("saved.MSG"));
    QString error;
    if (!DocumentFiles::writeDocument(doc, path, &error))
        return QStringLiteral("save: ") + error;
    Document reopened;
    if (!DocumentFiles::readDocument(path, reopened, &error))
        return QStringLiteral("Open refuses the saved document: ") + error;
    // The checks run in order: records, message text, message stream, canvas. The first that fails
    // is reported.
    const QString records = compareRecords(withoutPicTags(reopened.Elements), withoutPicTags(doc.Elements));
    if (!records.isEmpty())
        return QStringLiteral("reopened records: ") + records;
    if (reopened.MsgText != doc.MsgText)
        return QStringLiteral("MsgText differs after reopening");
    const auto before = encodeMessageStream(doc), after = encodeMessageStream(reopened);
    // Both encodings must succeed and be equal; a failed encoding on either side counts as a
    // difference.
    if (!before || !after || *before != *after)
        return QStringLiteral("the reopened document encodes differently");
    // Only the rows of the document's lines are compared, so the canvas area below the last line
    // plays no part.
    const QRect lines(0, 0, CanvasWidth, doc.LineCount * LineHeight);
    if (reopened.picPrint.copy(lines) != doc.picPrint.copy(lines))
        return QStringLiteral("the reopened canvas differs");
    return {};
}

} // namespace tavolin::test

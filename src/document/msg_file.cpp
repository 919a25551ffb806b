// Record file layout, encoding and validated decoding.
#include "document/msg_file.h"

#include "document/document_invariants.h"

#include <QStringEncoder>
#include <QtEndian>


namespace tavolin {

namespace {

// Always writes four bytes, least significant first, whatever the host's byte order.
void putInt(QByteArray &out, int32_t v)
{
    char b[4];
    qToLittleEndian<qint32>(v, b);
    out.append(b, 4);
}

// Reads four little-endian bytes at p. No alignment is needed, so it works at the odd offsets a
// record uses.
int32_t getInt(const char *p) { return qFromLittleEndian<qint32>(p); }

} // namespace

QByteArray encodeRecord(const ElementInfo &e)
{
    QByteArray r;
    r.reserve(RecordSize);
    // The field order here is the file layout: Code at 0, six integers from 2, Kind at 26, FileNo
    // and ParaNo from 29, PicTag at 37.
    r.append(e.Code.bytes());
    putInt(r, e.LineNo);
    putInt(r, e.SeqNo);
    putInt(r, e.PosX);
    putInt(r, e.PosY);
    putInt(r, e.FontIndex);
    putInt(r, e.ColorIndex);
    r.append(e.Kind.bytes());
    putInt(r, e.FileNo);
    putInt(r, e.ParaNo);
    r.append(e.PicTag.bytes());
    // The sizes add up as 2 + 6×4 + 3 + 2×4 + 4 = 41 bytes.
    Q_ASSERT(r.size() == RecordSize);
    return r;
}

// p must point to at least 41 readable bytes. Each text field goes through FixedText, which pads
// or cuts it to its fixed width.
ElementInfo decodeRecord(const char *p)
{
    ElementInfo e;
    e.Code = QByteArray(p, 2);
    e.LineNo = getInt(p + 2);
    e.SeqNo = getInt(p + 6);
    e.PosX = getInt(p + 10);
    e.PosY = getInt(p + 14);
    e.FontIndex = getInt(p + 18);
    e.ColorIndex = getInt(p + 22);
    e.Kind = QByteArray(p + 26, 3);
    e.FileNo = getInt(p + 29);
    e.ParaNo = getInt(p + 33);
    e.PicTag = QByteArray(p + 37, 4);
    return e;
}

QByteArray picTagFor(const QString &picturePath)
{
    QByteArray tag;
    // Character by character, so one the code page lacks becomes a single '?'.
    for (int i = 0; i < picturePath.size() && tag.size() < 4; ++i) {
        // A fresh encoder for each character keeps one failure from carrying its error state into
        // the next character.
        QStringEncoder encoder("windows-1251");
        QByteArray b = encoder.encode(picturePath.mid(i, 1));
        if (encoder.hasError() || b.size() != 1)
            b = "?";
        tag.append(b);
    }
    // A path shorter than four characters gives a shorter tag, which PicTag pads with blanks when
    // assigned. An empty path gives an empty tag.
    return tag;
}

QByteArray encodeMessageFile(const QVector<ElementInfo> &elements, const QByteArray &picTag)
{
    QByteArray out;
    // For an empty vector, qMax keeps the reserve from going negative. Both the empty case and a
    // document holding only element 0 produce no bytes.
    out.reserve(qMax<qsizetype>(0, elements.size() - 1) * RecordSize);
    for (int i = 1; i < elements.size(); ++i) {
        ElementInfo e = elements[i];
        // The one picTag given replaces whatever PicTag each element held.
        e.PicTag = picTag;
        out.append(encodeRecord(e));
    }
    return out;
}

bool decodeMessageFile(const QByteArray &bytes, const ElementInfo &elementZero,
                       QVector<ElementInfo> *elements, QString *error)
{
    // error may be null, in which case the reason is simply dropped.
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // Worked example: 82 bytes hold two records, while 83 bytes are refused.
    if (bytes.size() % RecordSize != 0)
        return fail(QStringLiteral("длина файла (%1 байт) не кратна длине записи (%2 байт): последняя запись неполная")
                        .arg(bytes.size()).arg(RecordSize));
    const qsizetype count = bytes.size() / RecordSize;
    // At most 4000 records keeps LastIndex within MaxElements once element 0 is added in front.
    if (count > MaxRecords)
        return fail(QStringLiteral("файл содержит %1 записей, допускается не более %2").arg(count).arg(MaxRecords));

    QVector<ElementInfo> read;
    read.reserve(count + 1);
    // Putting elementZero in front makes element i record i. elementZero must itself pass
    // checkElements, but checkRecordContents starts at element 1, so its contents are never
    // checked.
    read.append(elementZero);
    for (qsizetype k = 0; k < count; ++k)
        read.append(decodeRecord(bytes.constData() + k * RecordSize));

    // Element i is record i: element 0 is never stored.
    int at = -1;
    if (QString fault = checkRecords(read, &at); !fault.isEmpty())
        return fail(QStringLiteral("недопустимая запись %1: %2").arg(at).arg(fault));
    *elements = std::move(read);
    return true;
}

} // namespace tavolin

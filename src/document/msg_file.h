// The record file (".MSG"): elements 1..LastIndex as flat 41-byte records.
#pragma once

#include "document/element_info.h"

#include <QByteArray>
#include <QString>
#include <QVector>

namespace tavolin {

inline constexpr int RecordSize = 41;
inline constexpr int MaxRecords = 4000;

// One record: Code (2 bytes), LineNo, SeqNo, PosX, PosY, FontIndex, ColorIndex
// (32-bit little-endian), Kind (3 bytes), FileNo, ParaNo, PicTag (4 bytes).
// Texts are Windows-1251 bytes, blank-padded.
QByteArray encodeRecord(const ElementInfo &e);
ElementInfo decodeRecord(const char *record);

// PicTag as the save stores it: the first four characters of the picture's
// path in the Windows-1251 code page ('?' for a character it lacks).
QByteArray picTagFor(const QString &picturePath);

// Elements 1..LastIndex with PicTag set on each; element 0 is never stored,
// so an empty document gives no bytes at all.
QByteArray encodeMessageFile(const QVector<ElementInfo> &elements, const QByteArray &picTag);

// Reads records back behind a fresh element 0 (the first line start with the
// font and colour the reset gives it) and validates them as a document the
// editor could have built. On failure returns false and a reason in Russian.
bool decodeMessageFile(const QByteArray &bytes, const ElementInfo &elementZero,
                       QVector<ElementInfo> *elements, QString *error);

} // namespace tavolin

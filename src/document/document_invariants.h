// The invariants every document holds, in one place: the editor's tests assert
// them after each step, and the record file reader refuses files that break them.
#pragma once

#include "document/document.h"

#include <QString>
#include <QVector>

namespace tavolin {

// The structure every document holds, and every bound of a position, one
// check for what the editor builds and what the reader accepts so that the
// two cannot disagree: element 0 is the first line start, SeqNo equals the
// index, PosY = 28 x (LineNo - 1), every line starts with a line start at
// x 0 and LineNo rises by one at each, one paragraph end closes each
// paragraph and stands last on its line (wherever the element before it
// ends), FileNo and ParaNo rise only after a paragraph end at a line start,
// PosX stays inside the line and never falls within it, at most 99 files.
// Returns an empty string when they hold; otherwise the reason, in the
// interface's language, and in *faultAt the index of the element it concerns
// (element i is record i of a record file).
QString checkElements(const QVector<ElementInfo> &elements, int *faultAt = nullptr);

// What a stored record must hold beyond the structure: a code and kind the
// editor writes (with its parameter in range), FontIndex 0..6, ColorIndex
// 0..15, and the width its kind and font give it. `previous` is the element
// before it, on its line unless it is a line start (checkElements holds that).
QString checkRecordContents(const ElementInfo &e, const ElementInfo &previous);

// What the record file reader accepts: checkElements, then
// checkRecordContents for every element after element 0.
QString checkRecords(const QVector<ElementInfo> &elements, int *faultAt = nullptr);

// checkElements plus what the rest of the document must agree with: Elements
// sized to LastIndex, MsgText matching the codes, the counters equal to the
// last element's, the canvas tall enough, each shown label beside its file.
QString checkDocumentState(const Document &doc);

// The canvas width an element of this code takes in this font: the glyph cell
// for typed characters, one cell per letter for time and date fields.
int elementWidth(int code, int fontIndex);

} // namespace tavolin

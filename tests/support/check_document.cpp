// Document invariants: numbering, positions, paragraphs, files, text, labels.
#include "support/check_document.h"

namespace tavolin::test {

namespace {
QString at(int i, const QString &what) { return QStringLiteral("element %1: %2").arg(i).arg(what); }
}

QString checkDocument(const Document &doc)
{
    const auto &E = doc.Elements;
    if (doc.LastIndex < 0 || E.size() != doc.LastIndex + 1)
        return QStringLiteral("Elements has %1 slots for LastIndex %2").arg(E.size()).arg(doc.LastIndex);
    if (doc.MsgText.size() != doc.LastIndex + 1)
        return QStringLiteral("MsgText has %1 bytes for LastIndex %2").arg(doc.MsgText.size()).arg(doc.LastIndex);
    if (!E[0].isLineStart() || E[0].PosX != 0 || E[0].PosY != 0 || E[0].LineNo != 1)
        return at(0, QStringLiteral("not the line start of line 1"));
    if (E[0].FileNo != 1 || E[0].ParaNo != 1)
        return at(0, QStringLiteral("not in file 1, paragraph 1"));
    for (int i = 0; i <= doc.LastIndex; ++i) {
        const ElementInfo &e = E[i];
        if (e.SeqNo != i)
            return at(i, QStringLiteral("SeqNo %1").arg(e.SeqNo));
        if (e.PosY != LineHeight * (e.LineNo - 1))
            return at(i, QStringLiteral("PosY %1 on line %2").arg(e.PosY).arg(e.LineNo));
        const int code = e.code();
        const char expected = isControlCode(code) ? char(code) : e.Code.at(0);
        if (doc.MsgText.at(i) != expected)
            return at(i, QStringLiteral("MsgText byte %1, expected %2").arg(int(uchar(doc.MsgText.at(i)))).arg(int(uchar(expected))));
        if (e.isLineStart() && e.PosX != 0)
            return at(i, QStringLiteral("line start at x %1").arg(e.PosX));
        if (e.PosX < 0 || e.PosX > LineWidth + ReturnWidth)
            return at(i, QStringLiteral("PosX %1 outside the line").arg(e.PosX));
        if (i == 0)
            continue;
        const ElementInfo &p = E[i - 1];
        if (e.isLineStart()) {
            if (e.LineNo != p.LineNo + 1)
                return at(i, QStringLiteral("line start of line %1 after line %2").arg(e.LineNo).arg(p.LineNo));
        } else {
            if (e.LineNo != p.LineNo)
                return at(i, QStringLiteral("line %1 without a line start (previous on %2)").arg(e.LineNo).arg(p.LineNo));
            if (p.isParaEnd())
                return at(i, QStringLiteral("follows a paragraph end on its line"));
            if (e.PosX < p.PosX)
                return at(i, QStringLiteral("PosX %1 falls behind %2").arg(e.PosX).arg(p.PosX));
        }
        if (e.FileNo < p.FileNo || e.ParaNo < p.ParaNo)
            return at(i, QStringLiteral("FileNo/ParaNo fall"));
        // A paragraph end closes its paragraph: what follows starts the next.
        if (p.isParaEnd() && e.ParaNo != p.ParaNo + 1)
            return at(i, QStringLiteral("paragraph %1 goes on after its paragraph end").arg(e.ParaNo));
        if (e.ParaNo != p.ParaNo) {
            if (!(p.isParaEnd() && e.isLineStart() && e.ParaNo == p.ParaNo + 1))
                return at(i, QStringLiteral("paragraph %1 starts without a paragraph end").arg(e.ParaNo));
        }
        if (e.FileNo != p.FileNo) {
            if (!(p.isParaEnd() && e.isLineStart() && e.FileNo == p.FileNo + 1))
                return at(i, QStringLiteral("file %1 starts without a paragraph end").arg(e.FileNo));
        }
        if (e.isParaEnd() && e.ParaNo != p.ParaNo)
            return at(i, QStringLiteral("paragraph end of another paragraph"));
    }
    const ElementInfo &last = E[doc.LastIndex];
    if (doc.LineCount != last.LineNo)
        return QStringLiteral("LineCount %1, last line %2").arg(doc.LineCount).arg(last.LineNo);
    if (doc.ParaCount != last.ParaNo)
        return QStringLiteral("ParaCount %1, last paragraph %2").arg(doc.ParaCount).arg(last.ParaNo);
    if (doc.FileCount != last.FileNo)
        return QStringLiteral("FileCount %1, last file %2").arg(doc.FileCount).arg(last.FileNo);
    if (doc.canvasHeight() < doc.LineCount * LineHeight + 2)
        return QStringLiteral("canvas %1 high for %2 lines").arg(doc.canvasHeight()).arg(doc.LineCount);
    // Labels of existing files sit beside their file's first line.
    int file = 0;
    for (int i = 0; i <= doc.LastIndex; ++i) {
        if (E[i].FileNo == file)
            continue;
        file = E[i].FileNo;
        const FileLabel &l = doc.lblFile[file - 1];
        if (l.visible && l.top != E[i].PosY + LabelTopOffset)
            return QStringLiteral("label %1 at %2, file starts at %3").arg(file - 1).arg(l.top).arg(E[i].PosY);
        if (file > 1 && !l.visible)
            return QStringLiteral("label %1 hidden though file %2 exists").arg(file - 1).arg(file);
    }
    for (int k = doc.FileCount; k < LabelCount; ++k)
        if (doc.lblFile[k].visible)
            return QStringLiteral("label %1 shown for a file that does not exist").arg(k);
    return {};
}

} // namespace tavolin::test

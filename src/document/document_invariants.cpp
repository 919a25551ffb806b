// Document invariants shared by the record file reader and the tests.
#include "document/document_invariants.h"

namespace tavolin {

namespace {
QString at(int i, const QString &what) { return QStringLiteral("element %1: %2").arg(i).arg(what); }
}

QString checkElements(const QVector<ElementInfo> &E)
{
    if (E.isEmpty())
        return QStringLiteral("no elements");
    if (!E[0].isLineStart() || E[0].PosX != 0 || E[0].PosY != 0 || E[0].LineNo != 1)
        return at(0, QStringLiteral("not the line start of line 1"));
    if (E[0].FileNo != 1 || E[0].ParaNo != 1)
        return at(0, QStringLiteral("not in file 1, paragraph 1"));
    for (int i = 0; i < E.size(); ++i) {
        const ElementInfo &e = E[i];
        if (e.SeqNo != i)
            return at(i, QStringLiteral("SeqNo %1").arg(e.SeqNo));
        // 64-bit: a record read from a file may hold any number.
        if (qint64(e.PosY) != qint64(LineHeight) * (qint64(e.LineNo) - 1))
            return at(i, QStringLiteral("PosY %1 on line %2").arg(e.PosY).arg(e.LineNo));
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
            if (e.FileNo > MaxFiles)
                return at(i, QStringLiteral("file %1 beyond the last label").arg(e.FileNo));
        }
        if (e.isParaEnd() && e.ParaNo != p.ParaNo)
            return at(i, QStringLiteral("paragraph end of another paragraph"));
    }
    return {};
}

QString checkDocumentState(const Document &doc)
{
    const auto &E = doc.Elements;
    if (doc.LastIndex < 0 || E.size() != doc.LastIndex + 1)
        return QStringLiteral("Elements has %1 slots for LastIndex %2").arg(E.size()).arg(doc.LastIndex);
    if (doc.MsgText.size() != doc.LastIndex + 1)
        return QStringLiteral("MsgText has %1 bytes for LastIndex %2").arg(doc.MsgText.size()).arg(doc.LastIndex);
    if (QString fault = checkElements(E); !fault.isEmpty())
        return fault;
    for (int i = 0; i <= doc.LastIndex; ++i) {
        const int code = E[i].code();
        const char expected = isControlCode(code) ? char(code) : E[i].Code.at(0);
        if (doc.MsgText.at(i) != expected)
            return at(i, QStringLiteral("MsgText byte %1, expected %2").arg(int(uchar(doc.MsgText.at(i)))).arg(int(uchar(expected))));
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

int elementWidth(int code, int fontIndex)
{
    switch (code) {
    case CodeLineStart: case CodeParaEnd:
        return 0;  // a paragraph end's arrow lies right of its PosX
    case CodeMethod: case CodeCartoon: case CodeBeep: case CodeSpeed: case CodeDelay:
        return TagWidth;
    case CodeSymbol: return 48;
    case CodeBitMap: return 224;
    case CodeUserBitMap: return 320;
    // Fields are drawn one character cell per letter: "MON 09:30" (9),
    // "MON 09:30PM" (11), "12/14/2026" (10).
    case CodeTime12: case CodeTime24:
        return 9 * elementWidth('0', fontIndex);
    case CodeTimeAmPm:
        return 11 * elementWidth('0', fontIndex);
    case CodeDateSlash: case CodeDateYMD: case CodeDateDash:
        return 10 * elementWidth('0', fontIndex);
    case CodeExtendChar:
        switch (fontIndex) {
        case 1: return 45;
        case 3: return 50;
        case 4: return 36;
        case 5: return 72;
        default: return 24;
        }
    default:
        switch (fontIndex) {
        case 1: case 3: return 32;
        case 5: return 48;
        default: return 16;
        }
    }
}

namespace {

// The largest parameter each listed kind carries, and its smallest.
struct ParamRange { int low; int high; };

ParamRange paramRange(int code)
{
    switch (code) {
    case CodeMethod: return {0, 23};
    case CodeSymbol: return {0, 29};
    case CodeBitMap: return {0, 7};
    case CodeCartoon: return {0, 7};
    case CodeBeep: return {0, 2};
    case CodeSpeed: return {0, 7};
    case CodeDelay: return {0, 7};
    case CodeUserBitMap: return {1, 8};
    case CodeExtendChar: return {0, 65};
    default: return {0, -1};  // no parameter
    }
}

// True when kind is exactly prefix followed by a number low..high written
// the way the editor writes it (decimal, no leading zeros), blank-padded.
bool kindWithParam(const FixedText<3> &kind, const QByteArray &prefix, ParamRange range)
{
    for (int v = range.low; v <= range.high; ++v)
        if (kind == FixedText<3>(prefix + QByteArray::number(v)))
            return true;
    return false;
}

} // namespace

QString checkRecordContents(const ElementInfo &e, const ElementInfo &previous)
{
    const QByteArray code = e.Code.bytes();
    int c = 0;
    if (code.at(1) == ' ') {
        c = uchar(code.at(0));
        // A control byte would read as an element code in the message text.
        if (!isCharacterByte(c))
            return QStringLiteral("typed character %1 cannot be typed").arg(c);
    } else {
        c = e.code();
        if (!isControlCode(c) || e.Code.bytes() != QByteArray::number(c))
            return QStringLiteral("unknown code \"%1\"").arg(QString::fromLatin1(code.toHex()));
    }
    if (e.FontIndex < 0 || e.FontIndex > 6)
        return QStringLiteral("FontIndex %1").arg(e.FontIndex);
    if (e.ColorIndex < 0 || e.ColorIndex > 15)
        return QStringLiteral("ColorIndex %1").arg(e.ColorIndex);

    bool kindOk = false;
    if (!isControlCode(c)) {
        kindOk = e.Kind == KindChar;
    } else {
        const ParamRange range = paramRange(c);
        if (range.high < 0)
            kindOk = e.Kind == kindPrefixFor(c);
        else
            kindOk = kindWithParam(e.Kind, kindPrefixFor(c), range)
                || (c == CodeExtendChar && kindWithParam(e.Kind, KindChar, range));
    }
    if (!kindOk)
        return QStringLiteral("kind \"%1\" does not fit code %2").arg(QString::fromLatin1(e.Kind.bytes())).arg(c);

    if (c == CodeLineStart)
        return {};
    if (c == CodeParaEnd) {
        if (e.PosX > LineWidth)
            return QStringLiteral("paragraph end at x %1").arg(e.PosX);
    }
    // The previous element is on the same line here (the structure check
    // holds that), so the difference is the element's cell width.
    const qint64 width = qint64(e.PosX) - qint64(previous.PosX);
    const int expected = elementWidth(c, e.FontIndex);
    if (expected >= 0 ? width != expected : (width <= 0 || width > LineWidth))
        return QStringLiteral("width %1 does not fit code %2 in font %3").arg(width).arg(c).arg(e.FontIndex);
    return {};
}

} // namespace tavolin

// Document invariants shared by the record file reader and the tests.
#include "document/document_invariants.h"

namespace tavolin {

namespace {

// Code and Kind as a reason shows them: their text without the padding when
// it is plain letters, digits and signs, else their bytes.
QString shown(const QByteArray &bytes)
{
    for (char c : bytes)
        if (c < ' ' || c > '~')
            return QStringLiteral("(байты %1)").arg(QString::fromLatin1(bytes.toHex(' ')));
    return QStringLiteral("«%1»").arg(QString::fromLatin1(bytes.trimmed()));
}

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

QString firstFault(const QVector<ElementInfo> &E, int *faultAt)
{
    *faultAt = 0;
    if (E.isEmpty())
        return QStringLiteral("нет ни одного элемента");
    if (!E[0].isLineStart() || E[0].PosX != 0 || E[0].PosY != 0 || E[0].LineNo != 1)
        return QStringLiteral("документ не начинается с начала первой строки");
    if (E[0].FileNo != 1 || E[0].ParaNo != 1)
        return QStringLiteral("первая строка не в файле 1, абзаце 1");
    for (int i = 0; i < E.size(); ++i) {
        *faultAt = i;
        const ElementInfo &e = E[i];
        if (e.SeqNo != i)
            return QStringLiteral("порядковый номер %1 вместо %2").arg(e.SeqNo).arg(i);
        // 64-bit: a record read from a file may hold any number.
        if (qint64(e.PosY) != qint64(LineHeight) * (qint64(e.LineNo) - 1))
            return QStringLiteral("вертикальная позиция %1 не соответствует строке %2").arg(e.PosY).arg(e.LineNo);
        if (e.isLineStart() && e.PosX != 0)
            return QStringLiteral("начало строки в позиции %1, а не 0").arg(e.PosX);
        // Typing breaks the line only from x 560 on, so a 16-pixel glyph may
        // end as far as 575, and a paragraph end may stand behind it there:
        // its arrow still lies on the canvas.
        if (e.PosX < 0 || e.PosX > LineWidth + ReturnWidth)
            return QStringLiteral("позиция %1 за пределами строки (от 0 до %2)").arg(e.PosX).arg(LineWidth + ReturnWidth);
        if (i > 0) {
            const ElementInfo &p = E[i - 1];
            if (e.isLineStart()) {
                if (e.LineNo != p.LineNo + 1)
                    return QStringLiteral("начало строки %1 после строки %2").arg(e.LineNo).arg(p.LineNo);
            } else {
                if (e.LineNo != p.LineNo)
                    return QStringLiteral("строка %1 без начала строки (предыдущий элемент в строке %2)")
                        .arg(e.LineNo).arg(p.LineNo);
                if (p.isParaEnd())
                    return QStringLiteral("элемент после конца абзаца в той же строке");
                if (e.PosX < p.PosX)
                    return QStringLiteral("позиция %1 левее предыдущей (%2)").arg(e.PosX).arg(p.PosX);
            }
            if (e.FileNo < p.FileNo || e.ParaNo < p.ParaNo)
                return QStringLiteral("номер файла или абзаца меньше, чем у предыдущего элемента");
            // A paragraph end closes its paragraph: what follows starts the next.
            if (p.isParaEnd() && e.ParaNo != p.ParaNo + 1)
                return QStringLiteral("после конца абзаца %1 идёт абзац %2").arg(p.ParaNo).arg(e.ParaNo);
            if (e.ParaNo != p.ParaNo) {
                if (!(p.isParaEnd() && e.isLineStart() && e.ParaNo == p.ParaNo + 1))
                    return QStringLiteral("абзац %1 начинается без конца предыдущего абзаца").arg(e.ParaNo);
            }
            if (e.FileNo != p.FileNo) {
                if (!(p.isParaEnd() && e.isLineStart() && e.FileNo == p.FileNo + 1))
                    return QStringLiteral("файл %1 начинается без конца абзаца").arg(e.FileNo);
                if (e.FileNo > MaxFiles)
                    return QStringLiteral("файл %1: файлов может быть не больше %2").arg(e.FileNo).arg(MaxFiles);
            }
            if (e.isParaEnd() && e.ParaNo != p.ParaNo)
                return QStringLiteral("конец абзаца %1 в абзаце %2").arg(e.ParaNo).arg(p.ParaNo);
        }
    }
    return {};
}

} // namespace

QString checkElements(const QVector<ElementInfo> &E, int *faultAt)
{
    int at = 0;
    QString fault = firstFault(E, &at);
    if (faultAt)
        *faultAt = fault.isEmpty() ? -1 : at;
    return fault;
}

QString checkRecordContents(const ElementInfo &e, const ElementInfo &previous)
{
    const QByteArray code = e.Code.bytes();
    int c = 0;
    if (code.at(1) == ' ') {
        c = uchar(code.at(0));
        // A control byte would read as an element code in the message text.
        if (!isCharacterByte(c))
            return QStringLiteral("символ с кодом %1 не может быть набран").arg(c);
    } else {
        c = e.code();
        if (!isControlCode(c) || code != QByteArray::number(c))
            return QStringLiteral("неизвестный код элемента %1").arg(shown(code));
    }
    if (e.FontIndex < 0 || e.FontIndex > 6)
        return QStringLiteral("номер шрифта %1 (допускается от 0 до 6)").arg(e.FontIndex);
    if (e.ColorIndex < 0 || e.ColorIndex > 15)
        return QStringLiteral("номер цвета %1 (допускается от 0 до 15)").arg(e.ColorIndex);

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
        return QStringLiteral("вид элемента %1 не подходит к коду %2").arg(shown(e.Kind.bytes())).arg(c);

    if (c == CodeLineStart)
        return {};
    // The previous element is on the same line here, so the difference is
    // the element's cell width (none for a paragraph end: it stands at the
    // caret, wherever the element before it ended).
    const qint64 width = qint64(e.PosX) - qint64(previous.PosX);
    if (width != elementWidth(c, e.FontIndex))
        return QStringLiteral("ширина %1 не подходит к коду %2 в шрифте %3").arg(width).arg(c).arg(e.FontIndex);
    return {};
}

QString checkRecords(const QVector<ElementInfo> &E, int *faultAt)
{
    if (QString fault = checkElements(E, faultAt); !fault.isEmpty())
        return fault;
    for (int i = 1; i < E.size(); ++i)
        if (QString fault = checkRecordContents(E[i], E[i - 1]); !fault.isEmpty()) {
            if (faultAt)
                *faultAt = i;
            return fault;
        }
    return {};
}

QString checkDocumentState(const Document &doc)
{
    const auto &E = doc.Elements;
    if (doc.LastIndex < 0 || E.size() != doc.LastIndex + 1)
        return QStringLiteral("в Elements %1 мест при LastIndex %2").arg(E.size()).arg(doc.LastIndex);
    if (doc.MsgText.size() != doc.LastIndex + 1)
        return QStringLiteral("в MsgText %1 байт при LastIndex %2").arg(doc.MsgText.size()).arg(doc.LastIndex);
    int at = -1;
    if (QString fault = checkElements(E, &at); !fault.isEmpty())
        return QStringLiteral("элемент %1: %2").arg(at).arg(fault);
    for (int i = 0; i <= doc.LastIndex; ++i) {
        const int code = E[i].code();
        const char expected = isControlCode(code) ? char(code) : E[i].Code.at(0);
        if (doc.MsgText.at(i) != expected)
            return QStringLiteral("элемент %1: в MsgText байт %2 вместо %3").arg(i).arg(int(uchar(doc.MsgText.at(i)))).arg(int(uchar(expected)));
    }
    const ElementInfo &last = E[doc.LastIndex];
    if (doc.LineCount != last.LineNo)
        return QStringLiteral("LineCount %1, а последняя строка %2").arg(doc.LineCount).arg(last.LineNo);
    if (doc.ParaCount != last.ParaNo)
        return QStringLiteral("ParaCount %1, а последний абзац %2").arg(doc.ParaCount).arg(last.ParaNo);
    if (doc.FileCount != last.FileNo)
        return QStringLiteral("FileCount %1, а последний файл %2").arg(doc.FileCount).arg(last.FileNo);
    if (doc.canvasHeight() < doc.LineCount * LineHeight + 2)
        return QStringLiteral("высота холста %1 для %2 строк").arg(doc.canvasHeight()).arg(doc.LineCount);
    // Labels of existing files sit beside their file's first line.
    int file = 0;
    for (int i = 0; i <= doc.LastIndex; ++i) {
        if (E[i].FileNo == file)
            continue;
        file = E[i].FileNo;
        const FileLabel &l = doc.lblFile[file - 1];
        if (l.visible && l.top != E[i].PosY + LabelTopOffset)
            return QStringLiteral("метка %1 на высоте %2, а файл начинается на %3").arg(file - 1).arg(l.top).arg(E[i].PosY);
        if (file > 1 && !l.visible)
            return QStringLiteral("метка %1 скрыта, хотя файл %2 есть").arg(file - 1).arg(file);
    }
    for (int k = doc.FileCount; k < LabelCount; ++k)
        if (doc.lblFile[k].visible)
            return QStringLiteral("метка %1 видна, хотя такого файла нет").arg(k);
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

} // namespace tavolin

// Reference layout model: items with widths, numbered and laid out anew.
#include "support/reference_layout.h"

#include <algorithm>

namespace tavolin::test {

namespace {

LayoutItem makeItem(const QByteArray &code, const QByteArray &kind, int width, int fileNo, int paraNo,
                    int font, int colour)
{
    // Only the identity fields and the width are set; numbered fills in the position, line and
    // sequence fields.
    LayoutItem it;
    it.rec.Code = code;
    it.rec.Kind = kind;
    it.rec.FontIndex = font;
    it.rec.ColorIndex = colour;
    it.rec.FileNo = fileNo;
    it.rec.ParaNo = paraNo;
    it.width = width;
    return it;
}

// A line start with the file, paragraph, font and colour of `from`.
LayoutItem lineStartLike(const ElementInfo &from)
{
    return lineStartItem(from.FileNo, from.ParaNo, from.FontIndex, from.ColorIndex);
}

QString describe(const ElementInfo &e)
{
    // One-line form of a record for the failure messages of compareRecords.
    return QStringLiteral("[%1 L%2 S%3 x%4 y%5 f%6 c%7 k%8 F%9 P%10]")
        .arg(QString::fromLatin1(e.Code.bytes()))
        .arg(e.LineNo)
        .arg(e.SeqNo)
        .arg(e.PosX)
        .arg(e.PosY)
        .arg(e.FontIndex)
        .arg(e.ColorIndex)
        .arg(QString::fromLatin1(e.Kind.bytes()))
        .arg(e.FileNo)
        .arg(e.ParaNo);
}

} // namespace

LayoutItem lineStartItem(int fileNo, int paraNo, int font, int colour)
{
    return makeItem("10", "7", 0, fileNo, paraNo, font, colour);
}

LayoutItem paraEndItem(int fileNo, int paraNo, int font, int colour)
{
    return makeItem("13", "2", ReturnWidth, fileNo, paraNo, font, colour);
}

LayoutItem elementItem(int code, const QByteArray &kind, int width, int fileNo, int paraNo, int font,
                       int colour)
{
    QByteArray text;
    // A control code is stored as its decimal number; any other code is stored as its single
    // character followed by a blank.
    if (isControlCode(code)) {
        text = QByteArray::number(code);
    } else {
        text = QByteArray(1, char(code));
        text += ' ';
    }
    return makeItem(text, kind, width, fileNo, paraNo, font, colour);
}

QVector<LayoutItem> itemsOf(const Document &doc)
{
    QVector<LayoutItem> items;
    for (int i = 0; i <= doc.LastIndex; ++i) {
        const ElementInfo &e = doc.Elements[i];
        LayoutItem it;
        it.rec = e;
        // Records hold only each element's right edge, so an ordinary element's width is its PosX
        // minus the previous PosX. For example, 48 after 32 gives 16. The first element measures
        // from 0.
        if (e.isLineStart())
            it.width = 0;
        else if (e.isParaEnd())
            it.width = ReturnWidth;
        else
            it.width = e.PosX - (i > 0 ? doc.Elements[i - 1].PosX : 0);
        items.append(it);
    }
    return items;
}

QVector<ElementInfo> numbered(const QVector<LayoutItem> &items)
{
    QVector<ElementInfo> out;
    int line = 0;
    int x = 0;
    for (const LayoutItem &it : items) {
        ElementInfo e = it.rec;
        if (e.isLineStart()) {
            ++line;
            x = 0;
            e.PosX = 0;
        } else if (e.isParaEnd()) {
            // A paragraph end stands at the current x, its left edge, and then pushes x on by its
            // width. For example, a line start, two 16-wide items and a paragraph end get PosX 0,
            // 16, 32 and 32.
            e.PosX = x;
            x += ReturnWidth;
        } else {
            x += it.width;
            e.PosX = x;
        }
        e.LineNo = line;
        e.PosY = (line - 1) * LineHeight;
        // SeqNo is the record's index in the result; PicTag is cleared in every record.
        e.SeqNo = int(out.size());
        e.PicTag = QByteArray();
        out.append(e);
    }
    return out;
}

void loadItems(Document &doc, const QVector<LayoutItem> &items, const CellPainter &paint)
{
    // Begin runs first; everything it sets for the fields below is then overwritten from the
    // items.
    doc.Begin();
    doc.Elements = numbered(items);
    doc.LastIndex = int(doc.Elements.size()) - 1;
    doc.MsgText.clear();
    for (const ElementInfo &e : doc.Elements) {
        const int code = e.code();
        // One MsgText character per element: the code itself for a control code, else the first
        // byte of Code, which is the typed character.
        doc.MsgText.append(isControlCode(code) ? char(code) : e.Code.at(0));
    }
    const ElementInfo &last = doc.Elements.last();
    // Numbering never goes back, so the last record carries the highest line, paragraph and file
    // numbers.
    doc.LineCount = last.LineNo;
    doc.ParaCount = last.ParaNo;
    doc.FileCount = last.FileNo;
    doc.SwallowEnter = false;
    doc.ComboEventsOn = true;
    // Starts at 0, so each file's label is placed once, at that file's first element.
    int file = 0;
    for (const ElementInfo &e : doc.Elements) {
        if (e.FileNo == file)
            continue;
        file = e.FileNo;
        doc.lblFile[file - 1].visible = true;
        doc.lblFile[file - 1].top = e.PosY + LabelTopOffset;
    }
    doc.setCanvasHeight(std::max(ResetCanvasHeight, doc.LineCount * LineHeight + 2));
    doc.picPrint.fill(Qt::black);
    // Element 0, the opening line start, and every later line start have no cell. A paragraph end
    // is painted from its own PosX, and any other element from the previous element's right edge.
    for (int i = 1; i <= doc.LastIndex; ++i) {
        const ElementInfo &e = doc.Elements[i];
        if (e.isLineStart())
            continue;
        paint(doc.picPrint, e, e.isParaEnd() ? e.PosX : doc.Elements[i - 1].PosX);
    }
    doc.ResetVscroll();
    // The caret goes to the right edge of the last element; PutCur runs after CurX and CurY are
    // set.
    doc.CurX = last.PosX;
    doc.CurY = last.PosY;
    doc.PutCur();
}

ReferenceResult referenceInsert(const Document &doc, int caretX, int caretY, const LayoutItem &item,
                                int wrapAfter)
{
    const QVector<LayoutItem> items = itemsOf(doc);
    int anchor = -1;
    // The anchor is the first element whose right edge is at the caret; when no element is there,
    // the result is empty with newIndex -1.
    for (int i = 0; i < items.size(); ++i)
        if (items[i].rec.PosX == caretX && items[i].rec.PosY == caretY) {
            anchor = i;
            break;
        }
    if (anchor < 0)
        return {};
    const int para = items[anchor].rec.ParaNo;
    int paraLast = anchor;
    while (paraLast + 1 < items.size() && items[paraLast + 1].rec.ParaNo == para)
        ++paraLast;

    QVector<LayoutItem> out = items.mid(0, anchor + 1);
    int x = caretX;
    // A caret past wrapAfter puts the new item on a line of its own; that line start takes its
    // attributes from the paragraph's last item.
    if (x > wrapAfter) {
        out.append(lineStartLike(items[paraLast].rec));
        x = 0;
    }
    LayoutItem fresh = item;
    fresh.rec.FileNo = items[anchor].rec.FileNo;
    fresh.rec.ParaNo = para;
    // The index before the append is the new item's index in the result, since numbered keeps the
    // order.
    const int newIndex = int(out.size());
    out.append(fresh);
    x += fresh.width;
    for (int i = anchor + 1; i <= paraLast; ++i) {
        const LayoutItem &t = items[i];
        if (t.rec.isLineStart())
            continue;
        if (!t.rec.isParaEnd() && x + t.width > LineWidth) {
            out.append(lineStartLike(t.rec));
            x = 0;
        }
        out.append(t);
        x += t.width;
    }
    out += items.mid(paraLast + 1);
    return {numbered(out), newIndex};
}

QString checkNoOverfullLine(const Document &doc)
{
    for (int i = 1; i <= doc.LastIndex; ++i) {
        const ElementInfo &e = doc.Elements[i];
        if (e.isLineStart() || e.isParaEnd() || e.PosX <= LineWidth)
            continue;
        // An element that starts at x 0 may stay over-full, because a line of its own would not
        // help it.
        const int left = doc.Elements[i - 1].PosX;
        // Typing at the end breaks the line only from x 560 on: a 16-pixel
        // glyph typed at 545..559 (after a letter or a field off the glyph
        // grid) stays and ends past 560.
        const bool typedAtEnd = !isControlCode(e.code()) && e.PosX - left == 16 && left < LineWidth;
        if (left > 0 && !typedAtEnd)
            return QStringLiteral("element %1 ends at %2").arg(i).arg(e.PosX);
    }
    return {};
}

QString compareRecords(const QVector<ElementInfo> &actual, const QVector<ElementInfo> &expected)
{
    // The common prefix is compared first, so a length difference is reported only when all shared
    // records match.
    const int n = int(std::min(actual.size(), expected.size()));
    for (int i = 0; i < n; ++i)
        if (!(actual[i] == expected[i]))
            return QStringLiteral("element %1: got %2, expected %3").arg(i).arg(describe(actual[i]), describe(expected[i]));
    if (actual.size() != expected.size())
        return QStringLiteral("%1 records, expected %2").arg(actual.size()).arg(expected.size());
    return {};
}

} // namespace tavolin::test

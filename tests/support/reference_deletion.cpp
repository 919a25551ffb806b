// Reference model of the deletions: items renumbered and laid out anew.
#include "support/reference_deletion.h"

#include "support/reference_layout.h"

namespace tavolin::test {

// Precondition: `removed` is at least 1 and a valid index, since the element before it is the
// anchor that the re-layout starts from.
QVector<ElementInfo> referenceRemove(const Document &doc, int removed)
{
    QVector<LayoutItem> items = itemsOf(doc);
    const int anchor = removed - 1;
    const int para = items[anchor].rec.ParaNo;
    // The renumbering runs before paraLast is found, so a removed paragraph end makes the next
    // paragraph share the anchor's number and its items join the re-layout below.
    if (items[removed].rec.isParaEnd()) {
        for (LayoutItem &it : items)
            if (it.rec.ParaNo > para)
                it.rec.ParaNo -= 1;
    }
    int paraLast = anchor;
    while (paraLast + 1 < items.size() && items[paraLast + 1].rec.ParaNo == para)
        ++paraLast;

    QVector<LayoutItem> out = items.mid(0, anchor + 1);
    int x = items[anchor].rec.PosX;
    // The loop starts past `removed`, which is what drops that element. For example, with x at
    // LineWidth minus 10, a 16-wide item goes past the edge, so a line start is appended first and
    // the item ends at x 16.
    for (int i = removed + 1; i <= paraLast; ++i) {
        const LayoutItem &t = items[i];
        // Old soft line starts are dropped; the loop below inserts whatever breaks the new layout
        // needs.
        if (t.rec.isLineStart())
            continue;
        if (!t.rec.isParaEnd() && x + t.width > LineWidth) {
            out.append(lineStartItem(t.rec.FileNo, t.rec.ParaNo, t.rec.FontIndex, t.rec.ColorIndex));
            x = 0;
        }
        out.append(t);
        x += t.width;
    }
    out += items.mid(paraLast + 1);
    return numbered(out);
}

QVector<ElementInfo> referenceRemoveFile(const Document &doc, int fileNo)
{
    const QVector<LayoutItem> items = itemsOf(doc);
    // Counts the file's paragraphs by each change of ParaNo among its items. The file's items are
    // contiguous and lastPara starts at 0, so each paragraph numbered 1 or more counts once.
    int paras = 0;
    int lastPara = 0;
    for (const LayoutItem &it : items)
        if (it.rec.FileNo == fileNo && it.rec.ParaNo != lastPara) {
            lastPara = it.rec.ParaNo;
            ++paras;
        }
    QVector<LayoutItem> out;
    for (LayoutItem it : items) {
        if (it.rec.FileNo == fileNo)
            continue;
        // Later files move down by one, and their paragraphs move down by the count of paragraphs
        // that went, so paragraph numbers stay consecutive across the document.
        if (it.rec.FileNo > fileNo) {
            it.rec.FileNo -= 1;
            it.rec.ParaNo -= paras;
        }
        out.append(it);
    }
    // A new element 0 keeps the attributes of a fresh document.
    if (fileNo == 1) {
        out[0].rec.FontIndex = 2;
        out[0].rec.ColorIndex = 1;
    }
    return numbered(out);
}

QVector<ElementInfo> referenceRemoveLast(const Document &doc)
{
    QVector<LayoutItem> items = itemsOf(doc);
    // Widths of the remaining items are unchanged, so numbered gives them the same positions; only
    // the last record disappears. Needs a non-empty document.
    items.removeLast();
    return numbered(items);
}

} // namespace tavolin::test

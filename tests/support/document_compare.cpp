// Field-by-field document comparison.
#include "support/document_compare.h"

namespace tavolin::test {

QString compareDocuments(const Document &a, const Document &b)
{
// Fields are compared with == in the listed order, and the first mismatch returns its name, so a
// document differing in both Elements and CurX reports Elements.
#define TAVOLIN_SAME(field) \
    if (!(a.field == b.field)) \
        return QStringLiteral(#field " differs");
    TAVOLIN_SAME(Elements)
    TAVOLIN_SAME(MsgText)
    TAVOLIN_SAME(CurX)
    TAVOLIN_SAME(CurY)
    TAVOLIN_SAME(LineCount)
    TAVOLIN_SAME(LastIndex)
    TAVOLIN_SAME(ParaCount)
    TAVOLIN_SAME(FileCount)
    TAVOLIN_SAME(Saved)
    TAVOLIN_SAME(SwallowEnter)
    TAVOLIN_SAME(NoDeleteConfirm)
    TAVOLIN_SAME(ComboEventsOn)
    TAVOLIN_SAME(fontIndex)
    TAVOLIN_SAME(colorIndex)
    TAVOLIN_SAME(GraphicSetPath)
    TAVOLIN_SAME(scroll.value)
    TAVOLIN_SAME(scroll.maximum)
    TAVOLIN_SAME(scroll.canvasTop)
    TAVOLIN_SAME(Cur.left)
    TAVOLIN_SAME(Cur.top)
    TAVOLIN_SAME(saveControls.saveButton)
    TAVOLIN_SAME(saveControls.fileSave)
    TAVOLIN_SAME(saveControls.fileSaveAs)
    TAVOLIN_SAME(picPrint)
#undef TAVOLIN_SAME
    for (int k = 0; k < LabelCount; ++k) {
        // All LabelCount file labels are compared on visibility, highlight, position and caption,
        // and the message gives the index of the first differing label.
        const FileLabel &x = a.lblFile[k];
        const FileLabel &y = b.lblFile[k];
        if (x.visible != y.visible || x.highlighted != y.highlighted || x.top != y.top || x.left != y.left
            || x.caption != y.caption)
            return QStringLiteral("label %1 differs").arg(k);
    }
    // An empty string means every listed field and every label matched.
    return {};
}

} // namespace tavolin::test

// The canvas oracle's painter for picker elements: animation and beep tags,
// built-in graphics and symbols redrawn from their records, symbols in the
// colour mode each record keeps.
#pragma once

#include "document/document.h"
#include "pickers/picker_pictures.h"
#include "pickers/picker_state.h"
#include "pickers/recolour.h"
#include "render/tag_pictures.h"
#include "support/render_from_records.h"

namespace tavolin::test {

inline QImage pickerElementPicture(const ElementInfo &e)
{
    const int i = e.param();
    switch (e.code()) {
    case CodeCartoon: return tagPictures().picCartoon.value(i);
    case CodeBeep: return tagPictures().picBeep.value(i);
    case CodeBitMap: return pickerItemPicture(PickerId::BitMap, i);
    case CodeSymbol: return recolouredForInsert(pickerItemPicture(PickerId::Symbol, i), e.ColorIndex);
    default: return {};
    }
}

inline ElementPainter pickerPainter()
{
    return [](const ElementInfo &e) { return pickerElementPicture(e); };
}

} // namespace tavolin::test

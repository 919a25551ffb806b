// Pictures for tags and fields in editing tests: distinct tag pictures that
// stand in for the main window's, and a painter that redraws tags and fields
// from their records for the canvas oracle.
#pragma once

#include "document/document.h"
#include "editing/date_time_fields.h"
#include "editing/insertion.h"
#include "render/glyph_renderer.h"
#include "support/render_from_records.h"

#include <QDateTime>
#include <QHash>
#include <QPainter>
#include <memory>

namespace tavolin::test {

// An 80 x 28 picture told apart by list and index: a coloured body with a
// white bar whose position encodes the index.
inline QImage testTagPicture(TagList list, int index)
{
    QImage img(TagWidth, LineHeight, QImage::Format_RGB32);
    const int l = int(list);
    img.fill(QColor(60 + 60 * l, 30 + 5 * index, 200 - 6 * index));
    QPainter p(&img);
    p.fillRect(2 + 3 * index, 4, 2, 20, Qt::white);
    p.fillRect(0, 0, 1, LineHeight, QColor(255, 0, 0));
    return img;
}

// Redraws tags from testTagPicture() and fields from their text at `now`, in
// the record's font and colour; other kinds are left to the default painter.
inline ElementPainter insertionPainter(const QDateTime &now, FieldSeparators separators = {})
{
    auto cache = std::make_shared<QHash<int, QImage>>();
    return [now, separators, cache](const ElementInfo &e) -> QImage {
        const int code = e.code();
        if (code == CodeMethod || code == CodeSpeed || code == CodeDelay) {
            const int key = (code << 16) | (e.param() & 0xFFFF);
            if (!cache->contains(key)) {
                const TagList list = code == CodeMethod ? TagList::Method
                                   : code == CodeSpeed  ? TagList::Speed
                                                        : TagList::Delay;
                cache->insert(key, testTagPicture(list, e.param()));
            }
            return cache->value(key);
        }
        switch (code) {
        case CodeDateSlash: case CodeDateYMD: case CodeDateDash:
        case CodeTime12: case CodeTimeAmPm: case CodeTime24: {
            const int key = (code << 16) | (e.FontIndex << 8) | e.ColorIndex;
            if (cache->contains(key))
                return cache->value(key);
            const bool date = code == CodeDateSlash || code == CodeDateYMD || code == CodeDateDash;
            const QByteArray text = date ? drawnDateText(dateFieldText(now, code, separators), code)
                                         : timeFieldText(now, code, separators);
            Document scratch;
            GlyphRenderer renderer(scratch);
            scratch.fontIndex = e.FontIndex;
            scratch.colorIndex = e.ColorIndex;
            QImage strip(date ? DateStripWidth : TimeStripWidth, LineHeight, QImage::Format_RGB32);
            renderFieldStrip(scratch, renderer, text, strip);
            cache->insert(key, strip);
            return strip;
        }
        default: return {};
        }
    };
}

} // namespace tavolin::test

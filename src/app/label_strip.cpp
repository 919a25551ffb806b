// File-label painting and hit-testing.
#include "app/label_strip.h"

#include "app/key_codes.h"
#include "app/main_controller.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace tavolin {

// Fixed strip width in pixels; only the height follows the canvas picture.
inline constexpr int LabelStripWidth = 104;
// Background of a highlighted label, which is drawn with white text.
inline constexpr QRgb LabelBlue = 0xff0000ff;
// Text colour of a label that is not highlighted.
inline constexpr QRgb LabelPlainText = 0xff0080ff;

LabelStrip::LabelStrip(MainController &controller, QWidget *parent)
    : QWidget(parent), ctl_(controller), font_(QStringLiteral("Times New Roman"))
{
    setObjectName(QStringLiteral("picLine"));
    font_.setPointSize(16);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    // On this first call anyShown_ is still false, so every label counts as changed.
    sync();
}

void LabelStrip::sync()
{
    const QSize size(LabelStripWidth, ctl_.doc.picPrint.height());
    if (this->size() != size)
        resize(size);
    const FileLabels &now = ctl_.doc.lblFile;
    const auto same = [](const FileLabel &a, const FileLabel &b) {
        return a.visible == b.visible && a.highlighted == b.highlighted && a.left == b.left && a.top == b.top
            && a.caption == b.caption;
    };
    QRect dirty;
    for (int k = 0; k < LabelCount; ++k) {
        const FileLabel &was = shown_[size_t(k)];
        const FileLabel &is = now[size_t(k)];
        // Until one sync has run nothing was painted, so no label is skipped as unchanged.
        if (anyShown_ && same(was, is))
            continue;
        const QFontMetrics fm(font_);
        // The old place is cleared only where a label was shown. On the first pass the
        // default-constructed labels in shown_ are included too.
        if (was.visible || !anyShown_)
            dirty |= QRect(was.left, was.top, fm.horizontalAdvance(was.caption), fm.height());
        // The new place is added even for a hidden label; paintEvent skips hidden ones.
        dirty |= QRect(is.left, is.top, fm.horizontalAdvance(is.caption), fm.height());
    }
    shown_ = now;
    anyShown_ = true;
    // One bounding rectangle is repainted, so unchanged labels lying between changed ones are
    // repainted too.
    if (!dirty.isEmpty())
        update(dirty);
}

QRect LabelStrip::labelRect(int k) const
{
    const FileLabel &l = ctl_.doc.lblFile[size_t(k)];
    const QFontMetrics fm(font_);
    // The width is the caption's advance and the height the font's line height. An empty caption
    // gives an empty rectangle that contains no point.
    return QRect(l.left, l.top, fm.horizontalAdvance(l.caption), fm.height());
}

int LabelStrip::labelAt(const QPoint &pos) const
{
    // Labels are tested in index order, so where two overlap the lower index wins.
    for (int k = 0; k < LabelCount; ++k)
        if (ctl_.doc.lblFile[size_t(k)].visible && labelRect(k).contains(pos))
            return k;
    return -1;
}

void LabelStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font_);
    for (int k = 0; k < LabelCount; ++k) {
        const FileLabel &l = ctl_.doc.lblFile[size_t(k)];
        if (!l.visible)
            continue;
        const QRect r = labelRect(k);
        // A highlighted label gets its rectangle filled; a plain one sits on the black palette
        // background.
        if (l.highlighted) {
            p.fillRect(r, QColor::fromRgb(LabelBlue));
            p.setPen(Qt::white);
        } else {
            p.setPen(QColor::fromRgb(LabelPlainText));
        }
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, l.caption);
    }
}

void LabelStrip::mousePressEvent(QMouseEvent *event)
{
    const int k = labelAt(event->position().toPoint());
    // A press outside every label reaches no hook, but handled is still emitted.
    if (k >= 0 && ctl_.hooks.fileLabelMouseDown)
        ctl_.hooks.fileLabelMouseDown(k, mouseButtonFor(event->button()));
    emit handled();
}

} // namespace tavolin

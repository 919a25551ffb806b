// Extended-character picker window.
#include "pickers/ui/extend_char_dialog.h"

#include "link/sign_letters.h"
#include "pickers/letter_pictures.h"
#include "platform/ui/window_keys.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavolin {

namespace {

constexpr int AreaWidth = LetterPitch * (LetterColumns - 1) + LetterPictureWidth;
constexpr int AreaHeight = LetterPitch * ((ExtendedCharCount - 1) / LetterColumns) + LetterPictureHeight;

} // namespace

LetterArea::LetterArea(ExtendCharPicker &picker, QWidget *parent) : QWidget(parent), picker_(picker)
{
    setObjectName(QStringLiteral("Picture1"));
    // Without mouse tracking, moves arrive only while a button is held, so plain hovering would
    // never reach the picker.
    setMouseTracking(true);
    setFixedSize(AreaWidth, AreaHeight);
    // paintEvent fills every pixel of the area itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize LetterArea::sizeHint() const { return {AreaWidth, AreaHeight}; }

void LetterArea::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QVector<QImage> &letters = letterPictures();
    for (int i = 0; i < ExtendedCharCount; ++i) {
        // Letter i sits in column i % LetterColumns and row i / LetterColumns; with rows of 11,
        // letter 13 is drawn two pitches across and one pitch down.
        const QPoint at(LetterPitch * (i % LetterColumns), LetterPitch * (i / LetterColumns));
        // The inversion needs picker_.hovered as well as a matching index, so a SelectedIndex
        // alone, before any hover, shows no letter inverted.
        if (picker_.hovered && i == picker_.SelectedIndex) {
            // The letter last hovered shows inverted.
            QImage inverted = letters[i];
            inverted.invertPixels();
            p.drawImage(at, inverted);
        } else {
            p.drawImage(at, letters[i]);
        }
    }
}

void LetterArea::mouseMoveEvent(QMouseEvent *event)
{
    // A point in a gap or outside the grid gives a negative index and is ignored, so the last
    // hovered letter stays inverted.
    const int i = ExtendCharPicker::letterAt(event->position().toPoint().x(), event->position().toPoint().y());
    if (i < 0)
        return;
    // This is worked out before hover() because hover() changes the fields it compares; the area
    // repaints only when the inverted letter changes.
    const bool moved = !picker_.hovered || picker_.SelectedIndex != i;
    picker_.hover(i);
    if (moved)
        update();
}

void LetterArea::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // A press over a gap stores -1, and the picker never hears about it.
    pressed_ = ExtendCharPicker::letterAt(pos.x(), pos.y());
    skipRelease_ = false;
    if (pressed_ >= 0)
        picker_.mouseDown(int(event->button()));
}

void LetterArea::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const int i = ExtendCharPicker::letterAt(pos.x(), pos.y());
    // A click is a release over the same letter as its press, with the left or right button, and
    // not the release that ends a double-click.
    const bool isClick = !skipRelease_ && pressed_ >= 0 && i == pressed_
        && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton);
    // Both are reset on every release, so a later release without its own press can never count as
    // a click.
    pressed_ = -1;
    skipRelease_ = false;
    if (!isClick)
        return;
    // click() gets no letter index, so what it acts on comes from the picker's own state.
    picker_.click();
    update();
    emit clicked();
}

void LetterArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const int i = ExtendCharPicker::letterAt(pos.x(), pos.y());
    pressed_ = -1;
    // The release that follows this double-click must not add another click, so the pending press
    // is dropped and that release is marked.
    skipRelease_ = true;
    if (i < 0)
        return;
    // The button is reported before doubleClick, in the same order a single press reports it
    // before click().
    picker_.mouseDown(int(event->button()));
    picker_.doubleClick(i);
    update();
    emit clicked();
}

ExtendCharDialog::ExtendCharDialog(Editor &editor, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      picker_(editor)
{
    setObjectName(QStringLiteral("frmExtendChar"));
    setWindowTitle(QStringLiteral("Дополнительные символы"));
    auto *label = new QLabel(QStringLiteral("Выберите дополнительный символ для вставки :"), this);
    label->setObjectName(QStringLiteral("Label1"));
    area_ = new LetterArea(picker_, this);
    auto *close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // changed may be left unset, so it is tested before each call.
    connect(area_, &LetterArea::clicked, this, [this] {
        if (changed)
            changed();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(area_, 0, Qt::AlignHCenter);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    // With a fixed-size constraint the dialog takes its layout's size hint, which includes the
    // area's fixed grid size, and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    useWindowKeys(*this);
}

} // namespace tavolin

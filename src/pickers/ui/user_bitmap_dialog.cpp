// User graphic picker window.
#include "pickers/ui/user_bitmap_dialog.h"

#include "graphics/lattice_store.h"
#include "platform/ui/window_keys.h"
#include "settings/settings_file.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavolin {

namespace {

constexpr int ContainerWidth = 321;
constexpr int ContainerHeight = 257;

} // namespace

UserBitMapRows::UserBitMapRows(UserBitMapPicker &picker, QWidget *parent) : QWidget(parent), picker_(picker)
{
    setObjectName(QStringLiteral("Picture2"));
    // The fixed size lets the dialog's fixed-size layout use it without change.
    setFixedSize(ContainerWidth, ContainerHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void UserBitMapRows::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    // Rows are 1-based and UserBitMapRowPitch apart; row 3 is drawn at y 64 with the 32-pixel
    // pitch.
    for (int k = 1; k <= picker_.rowCount(); ++k) {
        // A copy, so inverting it for display never touches the stored picture.
        QImage row = picker_.picUserBMP[k - 1];
        // The picked row shows inverted; what it inserts is its stored image.
        if (k == picker_.SelectedIndex)
            row.invertPixels();
        p.drawImage(0, UserBitMapRowPitch * (k - 1), row);
    }
}

void UserBitMapRows::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // rowAt returns 0 for a gap or an empty area, and 0 here means no row was pressed.
    pressed_ = picker_.rowAt(pos.x(), pos.y());
    skipRelease_ = false;
}

void UserBitMapRows::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const int row = picker_.rowAt(pos.x(), pos.y());
    // A click needs a press and release on the same row with the left or right button, and not the
    // release that ends a double-click.
    const bool isClick = !skipRelease_ && pressed_ > 0 && row == pressed_
        && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton);
    // Reset on every release, so a release without its own press never counts.
    pressed_ = 0;
    skipRelease_ = false;
    if (!isClick)
        return;
    // pick() ignores rows out of range; the repaint moves the inversion, and picked tells the
    // dialog to update its insert button.
    picker_.pick(row);
    update();
    emit picked();
}

void UserBitMapRows::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    pressed_ = 0;
    // The release that follows the double-click must not pick again.
    skipRelease_ = true;
    // No pick happens here: insert() uses SelectedIndex, which the first click's release has
    // already set to this row.
    if (picker_.rowAt(pos.x(), pos.y()) > 0)
        emit insertRequested();
}

UserBitMapDialog::UserBitMapDialog(Editor &editor, LatticeStore &store, Prompter &prompter, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      picker_(editor, store, prompter)
{
    setObjectName(QStringLiteral("frmUserBitMap"));
    setWindowTitle(QStringLiteral("Заранее определить битовую карту"));
    auto *label = new QLabel(QStringLiteral("Выберите битовую карту для вставки:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    rows_ = new UserBitMapRows(picker_, this);
    cmdInsert_ = new QPushButton(QStringLiteral("Вставить"), this);
    cmdInsert_->setObjectName(QStringLiteral("cmdInsert"));
    // Insert stays disabled until the first pick sets picker_.insertEnabled.
    cmdInsert_->setEnabled(false);
    auto *close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("cmdClose"));

    connect(rows_, &UserBitMapRows::picked, this, [this] { cmdInsert_->setEnabled(picker_.insertEnabled); });
    connect(rows_, &UserBitMapRows::insertRequested, this, &UserBitMapDialog::insert);
    connect(cmdInsert_, &QPushButton::clicked, this, &UserBitMapDialog::insert);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdInsert_);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(rows_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    useWindowKeys(*this);
}

void UserBitMapDialog::insert()
{
    // changed runs after the call even when insert() returns without inserting, for example before
    // any pick.
    picker_.insert();
    if (changed)
        changed();
}

void showUserBitMapPicker(Editor &editor, Prompter &prompter, QWidget *owner, const std::function<void()> &changed)
{
    // The settings and the stored graphics are opened afresh on each call, and the dialog lives on
    // the stack, so every opening loads the set as it is now.
    SettingsFile settings;
    LatticeStore store(settings);
    UserBitMapDialog dialog(editor, store, prompter, owner);
    dialog.changed = changed;
    dialog.exec();
    // changed also runs once after the dialog closes, whether or not anything was inserted.
    if (changed)
        changed();
}

} // namespace tavolin

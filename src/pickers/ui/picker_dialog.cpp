// Layout and commands of the picker dialogs.
#include "pickers/ui/picker_dialog.h"

#include "editing/editor.h"
#include "pickers/ui/picture_item.h"
#include "platform/ui/window_keys.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace tavolin {

namespace {

constexpr int ButtonWidth = 100;
constexpr int ButtonHeight = 28;
constexpr int Margin = 8;

} // namespace

PickerDialog::PickerDialog(PickerId id, Editor &editor, QWidget *parent)
    : QDialog(parent), state(id), editor_(editor)
{
    const PickerInfo &info = state.info();
    setObjectName(info.formName);
    setWindowTitle(info.title);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // Modal, so the main window takes no input while a picker is open.
    setModal(true);

    // The buttons are created before buildList or buildPictures, because both of them place the
    // buttons around what they build.
    insert_ = new QPushButton(info.insertCaption, this);
    insert_->setObjectName(info.insertName);
    close_ = new QPushButton(info.closeCaption, this);
    close_->setObjectName(info.closeName);
    connect(insert_, &QPushButton::clicked, this, &PickerDialog::insertCommand);
    connect(close_, &QPushButton::clicked, this, &PickerDialog::closeCommand);

    if (info.isList())
        buildList();
    else
        buildPictures();
    // Insert starts enabled or disabled from the restored state, before the user does anything.
    refreshControls();
    useWindowKeys(*this);
}

void PickerDialog::buildList()
{
    const PickerInfo &info = state.info();
    list_ = new QListWidget(this);
    list_->setObjectName(info.listName);
    // A size of zero or less keeps the list widget's default font.
    if (info.listFontPoints > 0) {
        QFont f = list_->font();
        f.setPointSize(info.listFontPoints);
        list_->setFont(f);
    }
    list_->addItems(info.items);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The stored row is restored before currentRowChanged is connected, so restoring it never
    // calls state.select.
    list_->setCurrentRow(state.listIndex);
    list_->setGeometry(Margin, Margin, 300, 200);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { state.select(row); });
    // The press of a double click has selected the entry already.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { insertCommand(); });
    // The buttons go 8 pixels below the 200-pixel list, at y 216; the dialog is then 316 by 252,
    // with insert at x 48 and close at x 168, each 40 pixels in from an edge of the list.
    const int y = Margin + 200 + Margin;
    insert_->setGeometry(Margin + 40, y, ButtonWidth, ButtonHeight);
    close_->setGeometry(Margin + 300 - 40 - ButtonWidth, y, ButtonWidth, ButtonHeight);
    setFixedSize(300 + 2 * Margin, y + ButtonHeight + Margin);
}

void PickerDialog::buildPictures()
{
    const PickerInfo &info = state.info();
    auto *label = new QLabel(info.label, this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(Margin, Margin, 330, 20);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Picture1"));
    frame->setAutoFillBackground(true);
    QPalette pal = frame->palette();
    pal.setColor(QPalette::Window, Qt::black);
    frame->setPalette(pal);
    // Only the built-in graphics picker lays its pictures out in one column.
    const bool column = state.id == PickerId::BitMap;
    int frameW = 0, frameH = 0;
    for (int i = 0; i < info.pictureCount; ++i) {
        auto *item = new PictureItem(i, pickerItemPicture(state.id, i), frame);
        item->setObjectName(info.pictureName + QStringLiteral("(%1)").arg(i));
        // Built-in graphics one under another; symbols in rows of six.
        const int x = column ? Margin : Margin + 56 * (i % 6);
        // For symbols, picture 7 lands at x 8 + 56 = 64 and y 8 + 40 = 48, in the second row of
        // six.
        const int y = column ? Margin + 40 * i : Margin + 40 * (i / 6);
        item->move(x, y);
        // The frame grows to the furthest picture plus a margin, measured with the picker's box
        // size rather than each picture's own size.
        frameW = std::max(frameW, x + info.box.width() + Margin);
        frameH = std::max(frameH, y + info.box.height() + Margin);
        connect(item, &PictureItem::clicked, this, &PickerDialog::pickCommand);
        connect(item, &PictureItem::doubleClicked, this, [this] { insertCommand(); });
        pictures_ << item;
    }
    // The frame starts 24 pixels below the top margin, leaving room for the 20-pixel label.
    const int top = Margin + 24;
    frame->setGeometry(Margin, top, frameW, frameH);
    const int buttonsX = Margin + frameW + Margin;
    insert_->setGeometry(buttonsX, top, ButtonWidth, ButtonHeight);
    close_->setGeometry(buttonsX, top + ButtonHeight + Margin, ButtonWidth, ButtonHeight);
    setFixedSize(buttonsX + ButtonWidth + Margin, top + frameH + Margin);
}

void PickerDialog::refreshControls()
{
    insert_->setEnabled(state.insertEnabled());
}

void PickerDialog::pickCommand(int index)
{
    // The state records the pick first; the inversion and the insert button then follow it.
    state.pick(index);
    // The fresh pick shows inverted; every other picture shows as stored,
    // which takes the inversion off the pick before.
    for (PictureItem *item : pictures_)
        item->setShownInverted(item->index == index);
    refreshControls();
}

void PickerDialog::insertCommand()
{
    const PickerState::Outcome outcome = state.insert(editor_);
    // A refused insertion leaves the dialog open and does not call inserted.
    if (outcome == PickerState::Outcome::Refused)
        return;
    if (inserted)
        inserted();
    if (outcome == PickerState::Outcome::InsertedUnload) {
        // unloaded_ is set before accept(), because the host reads it once exec() returns, to
        // decide whether to delete the dialog.
        unloaded_ = true;
        accept();
    }
}

void PickerDialog::closeCommand()
{
    // Hidden, not unloaded: the next opening finds the same choice.
    reject();
}

void PickerDialog::closeEvent(QCloseEvent *event)
{
    // The title-bar close box arrives here, while reject() only hides the dialog without a close
    // event, so only the close box unloads it.
    unloaded_ = true;
    QDialog::closeEvent(event);
}

void PickerDialog::hideEvent(QHideEvent *event)
{
    // Shown again, the pictures repaint from their stored images.
    for (PictureItem *item : pictures_)
        item->setShownInverted(false);
    // The stored pick in state survives the hide; only its inversion is cleared.
    QDialog::hideEvent(event);
}

} // namespace tavolin

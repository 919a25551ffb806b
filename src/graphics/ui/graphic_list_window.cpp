// Layout, painting and event routing of the graphic list window; every
// decision is the model's.
#include "graphics/ui/graphic_list_window.h"

#include "graphics/lattice_store.h"
#include "platform/ui/qt_file_chooser.h"
#include "platform/ui/qt_prompter.h"
#include "platform/ui/window_keys.h"
#include "settings/settings_file.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>

#include <functional>

namespace tavolin {

// A list of 320 x 28 rows on black, the selected row shown inverted.
class GraphicRows : public QWidget {
public:
    // The strip is exactly GraphicRowsShown rows high and GraphicRowWidth wide; it paints its
    // whole area, so no background is cleared.
    GraphicRows(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(GraphicRowWidth, GraphicRowHeight * GraphicRowsShown);
    }

    // count, first, selected and picture are called without a check, so the owner must set them
    // before the strip is painted or clicked; clicked and doubleClicked may stay empty.
    std::function<int()> count;          // rows in the list
    std::function<int()> first;          // 1-based row shown at the top
    std::function<int()> selected;       // 1-based selected row, 0 for none
    std::function<QImage(int)> picture;  // row picture
    std::function<void(int)> clicked;
    std::function<void(int)> doubleClicked;

    // The row under a point, 0 for none.
    int rowAt(const QPoint &p) const
    {
        // Points left of, above or right of the strip give 0; otherwise the row is first() plus
        // whole row heights down, so a point in the second row band with first() at 3 gives row 4,
        // or 0 when 4 is above count().
        if (p.y() < 0 || p.x() < 0 || p.x() >= width())
            return 0;
        const int row = first() + p.y() / GraphicRowHeight;
        return row <= count() ? row : 0;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        // Drawing stops at the first row past count(); the rest of the strip stays black.
        for (int r = 0; r < GraphicRowsShown; ++r) {
            const int row = first() + r;
            if (row > count())
                break;
            QImage img = picture(row);
            // The image is a local copy, so inverting it marks the selected row without altering
            // the picture the model returned.
            if (row == selected())
                img.invertPixels();
            p.drawImage(0, r * GraphicRowHeight, img);
        }
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        // Only a press on a row reaches the callback; a press below the last row does nothing.
        if (const int row = rowAt(e->position().toPoint()); row > 0 && clicked)
            clicked(row);
    }
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        if (const int row = rowAt(e->position().toPoint()); row > 0 && doubleClicked)
            doubleClicked(row);
    }
};

namespace {

// The progress mark: a hand pointing left at the row being sent.
QPixmap handPointingLeft()
{
    // A 32 x 32 transparent image, so only the drawn hand covers the window.
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(QColor(255, 224, 189));
    // Cuff, palm with folded fingers, then the pointing finger.
    p.drawRect(QRectF(26.5, 9.5, 5, 15));
    QPainterPath palm;
    palm.addRoundedRect(QRectF(13.5, 8.5, 13, 17), 3, 3);
    p.drawPath(palm);
    p.drawRoundedRect(QRectF(1.5, 8.5, 16, 5), 2.5, 2.5);
    for (int k = 0; k < 3; ++k)
        p.drawRoundedRect(QRectF(10.5, 13.5 + 4 * k, 8, 4), 2, 2);
    p.drawLine(QPointF(20, 8.5), QPointF(24, 5.5));  // thumb over the finger
    p.drawLine(QPointF(24, 5.5), QPointF(26.5, 9.5));
    return QPixmap::fromImage(img);
}

} // namespace

GraphicListWindow::GraphicListWindow(StoredGraphics &store, Prompter &prompter, FileChooser &chooser,
                                     QString &rememberedName, SendWindowOpener *opener, QWidget *parent)
    : QDialog(parent), model_(store, prompter, chooser, rememberedName)
{
    setObjectName(QStringLiteral("frmBMPList"));
    setWindowTitle(GraphicListTitle);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(785, 316);

    auto *label1 = new QLabel(QStringLiteral("Доступные графические объекты"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(10, 8, 320, 18);
    auto *label2 = new QLabel(QStringLiteral("Графические обьектык отлравке"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setGeometry(417, 8, 320, 18);

    // Left: the stored rows and their scroll bar.
    auto *picture1 = new QWidget(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setGeometry(10, 30, 337, 225);
    src_ = new GraphicRows(picture1);
    src_->setObjectName(QStringLiteral("picSrc"));
    src_->move(0, 0);
    // Each callback reads the model when called, so the strip shows the model's state at paint
    // time without being told.
    src_->count = [this] { return model_.StoredCount; };
    // The scroll value counts from 0 and rows from 1: value 0 puts row 1 at the top.
    src_->first = [this] { return model_.scrollValue() + 1; };
    src_->selected = [this] { return model_.SourceIndex; };
    src_->picture = [this](int row) { return model_.storedPicture(row); };
    src_->clicked = [this](int row) { model_.SelectStored(row); };
    // A double-click adds the row its first press selected.
    src_->doubleClicked = [this](int row) {
        model_.SelectStored(row);
        model_.AddEntry(row);
    };
    scroll_ = new QScrollBar(Qt::Vertical, picture1);
    scroll_->setObjectName(QStringLiteral("VScroll1"));
    scroll_->setGeometry(GraphicRowWidth, 0, 17, 225);
    // Both steps are 1, so an arrow or a click in the trough moves the list by a single row.
    scroll_->setSingleStep(1);
    scroll_->setPageStep(1);
    // The rows move when the value is set, not while the thumb is dragged.
    scroll_->setTracking(false);
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) { model_.Scroll(value); });

    add_ = new QPushButton(QStringLiteral(">>>"), this);
    add_->setObjectName(QStringLiteral("Command1"));
    add_->setGeometry(355, 128, 54, 28);
    connect(add_, &QPushButton::clicked, this, [this] { model_.addSelected(); });

    // Right: the chosen rows; the progress mark stands beside them.
    picture2_ = new QWidget(this);
    picture2_->setObjectName(QStringLiteral("Picture2"));
    // picture2_ is exactly the chosen strip's size; sync places the progress mark from its
    // position and width.
    picture2_->setGeometry(417, 30, GraphicRowWidth, GraphicRowHeight * GraphicRowsShown);
    choose_ = new GraphicRows(picture2_);
    choose_->setObjectName(QStringLiteral("picChoose"));
    choose_->move(0, 0);
    choose_->count = [this] { return model_.ChosenCount(); };
    // The chosen list never scrolls: its first row is always at the top.
    choose_->first = [] { return 1; };
    choose_->selected = [this] { return model_.ChosenIndex; };
    choose_->picture = [this](int row) { return model_.chosenPicture(row); };
    choose_->clicked = [this](int row) { model_.SelectChosen(row); };
    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setPixmap(handPointingLeft());
    image1_->resize(32, 32);
    // The mark stays hidden until the model reports a row being sent.
    image1_->hide();

    // The buttons in one row under the lists.
    const struct {
        const char *name;
        QString caption;
        std::function<void()> action;
    } buttons[] = {
        {"cmdDelete", QStringLiteral("Удалить"), [this] { model_.DeleteEntry(); }},
        {"cmdSave", QStringLiteral("Сохранить"), [this] { model_.SaveList(); }},
        {"cmdBrowse", QStringLiteral("Просмотр"), [this] { model_.OpenList(); }},
        {"cmdClear", QStringLiteral("Очистить"), [this] { model_.ClearList(); }},
        {"cmdSend", QStringLiteral("Переслать"), [this] { model_.SendList(); }},
        {"cmdClose", QStringLiteral("Закрыть"), [this] { reject(); }},
    };
    // Buttons are 118 wide every 129 pixels from x 10, so the sixth spans 655 to 773 inside the
    // 785-wide window.
    int x = 10;
    for (const auto &b : buttons) {
        auto *button = new QPushButton(b.caption, this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setGeometry(x, 272, 118, 30);
        connect(button, &QPushButton::clicked, this, b.action);
        x += 129;
    }
    // These three are found again by object name because sync enables and disables them; a changed
    // name in the table would leave the pointer null.
    delete_ = button(QStringLiteral("cmdDelete"));
    save_ = button(QStringLiteral("cmdSave"));
    send_ = button(QStringLiteral("cmdSend"));

    // Without an opener no send window is connected.
    if (opener)
        model_.connectSendWindow(*opener, this);
    // The callback is set before Load, so a change that Load reports already reaches sync.
    model_.changed = [this] { sync(); };
    model_.Load();
    useWindowKeys(*this);
}

QWidget *GraphicListWindow::storedRows() const { return src_; }
QWidget *GraphicListWindow::chosenRows() const { return choose_; }

QPushButton *GraphicListWindow::button(const QString &objectName) const
{
    return findChild<QPushButton *>(objectName);
}

void GraphicListWindow::sync()
{
    // The model alone decides which buttons are enabled.
    add_->setEnabled(model_.addEnabled);
    delete_->setEnabled(model_.deleteEnabled);
    save_->setEnabled(model_.saveEnabled);
    send_->setEnabled(model_.sendEnabled());

    // Signals are blocked while range and value are set, otherwise valueChanged would call
    // model_.Scroll with the value the model just supplied.
    const QSignalBlocker quiet(scroll_);
    scroll_->setRange(0, model_.scrollMaximum());
    scroll_->setValue(model_.scrollValue());

    // The mark stands 2 pixels right of the chosen list, level with row k: k of 1 puts its top at
    // picture2_'s top, each later row one row height lower.
    if (const int k = model_.progressRow(); k > 0) {
        image1_->move(picture2_->x() + picture2_->width() + 2, picture2_->y() + (k - 1) * GraphicRowHeight);
        image1_->show();
    } else {
        image1_->hide();
    }
    // Both strips repaint because selection, scroll and contents may all have changed.
    src_->update();
    choose_->update();
}

void GraphicListWindow::reject()
{
    // The model may refuse, for example to keep an unsaved list; the window then stays open.
    if (model_.CloseWindow())
        QDialog::reject();
}

// Settings, store, adaptor, prompter and chooser are locals declared in the order each needs the
// one before, and all live until exec returns.
void showGraphicListWindow(QWidget *owner, QString &rememberedName, SendWindowOpener *opener)
{
    SettingsFile settings;
    const LatticeStore store(settings);
    LatticeStoreGraphics graphics(store);
    QtPrompter prompter(owner);
    QtFileChooser chooser(owner);
    GraphicListWindow window(graphics, prompter, chooser, rememberedName, opener, owner);
    window.exec();
}

} // namespace tavolin

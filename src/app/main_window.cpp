// Main window construction and the mirroring of the controller's state.
#include "app/main_window.h"

#include "app/about_box.h"
#include "app/canvas_view.h"
#include "app/label_strip.h"
#include "app/option_dialog.h"
#include "app/toolbar_icons.h"
#include "document/list_texts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

namespace tavolin {

namespace {

// Positions in the window's design are in twips, 15 to a pixel.
constexpr int px(int twips) { return twips / 15; }

// The client area is a fixed 719 by 443 pixels (10785 / 15 and 6645 / 15, with integer division
// dropping the remainder), and every child below is placed by absolute geometry inside it.
constexpr int ClientWidth = px(10785);
constexpr int ClientHeight = px(6645);
constexpr int PicBackTop = px(1380);
// A negative left: the label strip starts 8 pixels (-120 / 15) left of the canvas area's edge,
// while the canvas itself starts at 104 (1560 / 15); the canvas area starts 92 pixels (1380 / 15)
// down the client.
constexpr int PicLineLeft = px(-120);
constexpr int PicPrintLeft = px(1560);

// Refills the box only when its texts differ from items, so a refresh that changes nothing leaves
// the list contents as they are; the selection is always set, and an index of -1 leaves no item
// chosen.
void setItems(QComboBox *box, const QStringList &items, int index)
{
    QStringList current;
    for (int i = 0; i < box->count(); ++i)
        current << box->itemText(i);
    if (current != items) {
        box->clear();
        box->addItems(items);
        // The open list may be wider than the closed box.
        box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 24);
    }
    box->setCurrentIndex(index);
}

// Swallows tool tips: the toolbar's buttons show none (Qt would use their captions).
class NoToolTips : public QObject {
public:
    using QObject::QObject;
    // Returning true consumes the event, so only ToolTip events are stopped and every other event
    // reaches the button.
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::ToolTip; }
};

} // namespace

// The foreground test handed to the controller compares Qt's active window with this one, so it is
// false while another top-level window, such as a dialog, is active.
MainWindow::MainWindow(Prompter &prompter, FileChooser &chooser, std::function<bool()> previousInstance,
                       QWidget *parent)
    : QMainWindow(parent),
      ctl_(prompter, chooser, std::move(previousInstance), [this] { return QApplication::activeWindow() == this; })
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(MainCaption);
    setWindowIcon(QIcon(QPixmap::fromImage(programIcon())));
    // Fixed single border: no maximize button, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto *client = new QWidget(this);
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);

    // The build steps fill actions_, toolButtons_ and the list and canvas pointers; refresh needs
    // all of them, so the connections that can call refresh come only after these steps.
    buildMenus();
    buildToolbar(client);
    buildLists(client);
    buildCanvasArea(client);

    connect(&ctl_, &MainController::changed, this, &MainWindow::refresh);
    connect(&ctl_, &MainController::quitRequested, this, &MainWindow::quit);
    connect(&ctl_, &MainController::optionsRequested, this, &MainWindow::showOptions);
    connect(&ctl_, &MainController::aboutRequested, this, &MainWindow::showAbout);
    connect(&ctl_, &MainController::canvasFocusRequested, this, [this] { canvas_->setFocus(); });

    timer1_.setObjectName(QStringLiteral("Timer1"));
    // The blink object keeps the caret's rhythm and Timer1 only delivers its ticks; each blink
    // change re-checks the timer and resyncs the canvas and label strip without a full refresh.
    connect(&timer1_, &QTimer::timeout, &ctl_.blink(), &CaretBlink::tick);
    connect(&ctl_.blink(), &CaretBlink::changed, this, [this] {
        syncTimer();
        canvas_->sync();
        labels_->sync();
    });

    // Sized only after all widgets exist, so the fixed size includes the menu bar and the fixed
    // client area; then centred on the primary screen's available area.
    setFixedSize(sizeHint());
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

MainWindow::~MainWindow()
{
    // The child widgets call into the controller (a focus change while they
    // are deleted), so they go before the controller does.
    timer1_.stop();
    // takeCentralWidget hands back ownership of the client, and deleting it here removes every
    // child widget while ctl_ still exists; left to the base class destructor, they would be
    // deleted after the member ctl_ was already destroyed.
    delete takeCentralWidget();
}

bool MainWindow::start()
{
    // When the filling reports another running copy, nothing is synced or focused, and the window
    // stays unshown for the caller to end.
    if (!ctl_.Form_Load())
        return false;
    syncTimer();
    refresh();
    canvas_->setFocus();
    return true;
}

void MainWindow::buildMenus()
{
    // Menus built so far, by name. A parent is found only if its entry came earlier in the table;
    // an empty parent name finds nothing, which puts the menu on the menu bar.
    QHash<QString, QMenu *> menus;
    for (const MenuEntry &e : menuTable()) {
        QMenu *parentMenu = menus.value(e.parent);
        if (e.isMenu) {
            QMenu *m = parentMenu ? parentMenu->addMenu(e.caption) : menuBar()->addMenu(e.caption);
            m->setObjectName(e.name);
            // The menu's action carries the same name as the menu, so actions_ and menuItem also
            // reach submenus and top-level menus by name.
            m->menuAction()->setObjectName(e.name);
            m->menuAction()->setVisible(!e.hidden);
            menus.insert(e.name, m);
            actions_.insert(e.name, m->menuAction());
            continue;
        }
        // Items need their parent menu already built; a caption of "-" becomes a separator action,
        // which still gets the entry's name.
        QAction *a = e.caption == QLatin1String("-") ? parentMenu->addSeparator() : parentMenu->addAction(e.caption);
        a->setObjectName(e.name);
        a->setVisible(!e.hidden);
        a->setEnabled(!e.disabled);
        if (!e.shortcut.isEmpty())
            a->setShortcut(e.shortcut);
        // Entries without a command are never connected; they keep the table's enabled state, and
        // refresh leaves it that way.
        if (e.command != MenuCommand::None) {
            const MenuCommand cmd = e.command;
            connect(a, &QAction::triggered, this, [this, cmd] { ctl_.run(cmd); });
        }
        actions_.insert(e.name, a);
    }
    // The File and Send menus let the controller adjust its state just before they open, so the
    // items show current enabling when the menu appears.
    connect(menus.value(QStringLiteral("mnuFile")), &QMenu::aboutToShow, &ctl_, &MainController::fileMenuOpening);
    connect(menus.value(QStringLiteral("mnuMSSend")), &QMenu::aboutToShow, &ctl_, &MainController::sendMenuOpening);
}

void MainWindow::buildToolbar(QWidget *client)
{
    toolbar_ = new QToolBar(client);
    toolbar_->setObjectName(QStringLiteral("tlbTool"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar_->setIconSize(QSize(ToolbarIconSize, ToolbarIconSize));
    toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
    for (const ToolbarButton &b : toolbarTable()) {
        // An empty caption marks a separator; separators are still stored under their index so
        // toolbarButton answers for every table index, and refresh skips them.
        QAction *a = b.caption.isEmpty() ? toolbar_->addSeparator()
                                         : toolbar_->addAction(QIcon(QPixmap::fromImage(toolbarIcon(b.index))), b.caption);
        a->setObjectName(QStringLiteral("tlbTool_%1").arg(b.index));
        if (!b.caption.isEmpty()) {
            const int index = b.index;
            connect(a, &QAction::triggered, this, [this, index] { ctl_.toolbarClick(index); });
        }
        toolButtons_.insert(b.index, a);
    }
    // The filter goes only onto the buttons that exist now, after all actions were added; a button
    // added later would not get it.
    auto *noTips = new NoToolTips(toolbar_);
    for (QToolButton *button : toolbar_->findChildren<QToolButton *>())
        button->installEventFilter(noTips);
    // The toolbar spans the whole client width at its top, as tall as its own size hint.
    toolbar_->setGeometry(0, 0, ClientWidth, toolbar_->sizeHint().height());
}

void MainWindow::buildLists(QWidget *client)
{
    QFont listFont(QStringLiteral("Times New Roman"));
    listFont.setPointSizeF(9.75);

    struct ListPlace {
        QComboBox **box;
        const char *name;
        QString caption;
        int left;
        int width;
    };
    // Lefts and widths are client pixels; all five lists share one row.
    const ListPlace places[] = {
        {&cmbFont_, "cmbFont", QStringLiteral("Шрифт:"), 4, 132},
        {&cmbColor_, "cmbColor", QStringLiteral("Цвет:"), 142, 156},
        {&lstMethod_, "lstMethod", QStringLiteral("Режим:"), 304, 138},
        {&lstDelay_, "lstDelay", QStringLiteral("Время отображения на экране:"), 448, 120},
        {&lstSpeed_, "lstSpeed", QStringLiteral("Скорость:"), 656, 54},
    };
    // Captions sit above their lists in the band between toolbar and canvas.
    const int listTop = PicBackTop - 26;
    // With the canvas area at 92, the lists sit at 66 and their captions at 49, each caption 16
    // pixels high and as wide as its text.
    const int captionTop = listTop - 17;
    for (const ListPlace &s : places) {
        auto *caption = new QLabel(s.caption, client);
        caption->setGeometry(s.left, captionTop, caption->sizeHint().width(), 16);
        auto *box = new QComboBox(client);
        box->setObjectName(QLatin1String(s.name));
        box->setEditable(false);
        box->setGeometry(s.left, listTop, s.width, 24);
        *s.box = box;
    }
    // The font list is filled once with its fixed texts and starts with nothing chosen; refresh
    // then sets its selection from doc.fontIndex.
    setItems(cmbFont_, fontListTexts(), -1);
    // The font and colour lists show their texts in a classic serif face.
    cmbFont_->setFont(listFont);
    cmbColor_->setFont(listFont);

    // activated fires only on a user pick, not on the setCurrentIndex calls in refresh, so
    // mirroring the controller never feeds a pick back into it.
    connect(cmbFont_, &QComboBox::activated, &ctl_, &MainController::fontPicked);
    connect(cmbColor_, &QComboBox::activated, &ctl_, &MainController::colorPicked);
    connect(lstMethod_, &QComboBox::activated, this, [this](int i) { ctl_.attributePicked(AttributeList::Method, i); });
    connect(lstSpeed_, &QComboBox::activated, this, [this](int i) { ctl_.attributePicked(AttributeList::Speed, i); });
    connect(lstDelay_, &QComboBox::activated, this, [this](int i) { ctl_.attributePicked(AttributeList::Delay, i); });
}

void MainWindow::buildCanvasArea(QWidget *client)
{
    picBack_ = new QWidget(client);
    picBack_->setObjectName(QStringLiteral("picBack"));
    // A black 720 by 357 background below the lists holds the label strip, the canvas and the
    // scroll bar.
    picBack_->setGeometry(0, PicBackTop, px(10800), px(5355));
    picBack_->setAutoFillBackground(true);
    QPalette pal = picBack_->palette();
    pal.setColor(QPalette::Window, Qt::black);
    picBack_->setPalette(pal);

    // The canvas, created after the label strip, stacks above it where they overlap; the scroll
    // bar is raised above both.
    labels_ = new LabelStrip(ctl_, picBack_);
    canvas_ = new CanvasView(ctl_, picBack_);
    vscroll_ = new QScrollBar(Qt::Vertical, picBack_);
    vscroll_->setObjectName(QStringLiteral("VScroll1"));
    vscroll_->setGeometry(px(10500), 0, px(255), px(5235));
    // The bar never keeps the keyboard focus: typing goes on at the caret.
    vscroll_->setFocusPolicy(Qt::NoFocus);
    vscroll_->raise();
    // refresh sets the bar's range and value under syncing_, and those changes emit valueChanged
    // too; the guard keeps them from writing back into the document and re-entering refresh.
    connect(vscroll_, &QScrollBar::valueChanged, this, [this](int value) {
        if (syncing_)
            return;
        canvas_->setFocus();
        ctl_.doc.setScrollValue(value);
        refresh();
    });
    connect(canvas_, &CanvasView::handled, this, &MainWindow::refresh);
    connect(labels_, &LabelStrip::handled, this, &MainWindow::refresh);
}

QComboBox *MainWindow::list(const char *name) const
{
    // Looks up by the object names set in buildLists, such as "lstMethod"; an unknown name gives
    // nullptr.
    return findChild<QComboBox *>(QLatin1String(name));
}

void MainWindow::refresh()
{
    syncing_ = true;
    const Document &doc = ctl_.doc;

    // Only the font list's selection changes here, because its entries have stayed fixed since
    // buildLists.
    cmbFont_->setCurrentIndex(doc.fontIndex);
    setItems(cmbColor_, ctl_.lists.cmbColor, doc.colorIndex);
    setItems(lstMethod_, ctl_.lists.lstMethod, ctl_.lists.methodIndex);
    setItems(lstSpeed_, ctl_.lists.lstSpeed, ctl_.lists.speedIndex);
    setItems(lstDelay_, ctl_.lists.lstDelay, ctl_.lists.delayIndex);

    for (const MenuEntry &e : menuTable()) {
        if (e.isMenu)
            continue;
        QAction *a = actions_.value(e.name);
        // Menus themselves are skipped; items with a command take their state from the controller
        // on every refresh, overriding the table's disabled flag.
        a->setEnabled(e.command == MenuCommand::None ? !e.disabled : ctl_.isEnabled(e.command));
    }
    for (auto it = toolButtons_.cbegin(); it != toolButtons_.cend(); ++it)
        if (!it.value()->isSeparator())
            it.value()->setEnabled(ctl_.isToolbarEnabled(it.key()));

    // Canvas and label strip move together: both take the canvas top. They
    // move first, so that each repaints only what changed where it now stands.
    canvas_->move(PicPrintLeft, doc.scroll.canvasTop);
    labels_->move(PicLineLeft, doc.scroll.canvasTop);
    canvas_->sync();
    labels_->sync();

    // The range is set before the value, so a new value above the old maximum is not clamped.
    vscroll_->setRange(0, doc.scroll.maximum);
    vscroll_->setSingleStep(doc.scroll.smallChange);
    vscroll_->setPageStep(doc.scroll.largeChange);
    vscroll_->setValue(doc.scroll.value);
    syncing_ = false;
}

void MainWindow::syncTimer()
{
    const CaretBlink &blink = ctl_.blink();
    // Starting an active timer again would restart its countdown, so it is started only when
    // stopped or when the interval changed.
    if (!blink.running()) {
        timer1_.stop();
    } else if (!timer1_.isActive() || timer1_.interval() != blink.interval()) {
        timer1_.start(blink.interval());
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Once quitting_ is set the exit path is not asked again; quit() sets it after the controller
    // has already decided to end.
    if (quitting_ || ctl_.exitPath()) {
        quitting_ = true;
        timer1_.stop();
        event->accept();
    } else {
        // A refused close refreshes, since the exit path may have changed the document while
        // offering a save.
        refresh();
        event->ignore();
    }
}

void MainWindow::quit()
{
    quitting_ = true;
    close();
}

void MainWindow::showOptions()
{
    // The dialog starts from the current single-colour setting; refresh runs whether the dialog
    // was accepted or cancelled.
    OptionDialog dialog(ctl_.SingleColor, this);
    if (dialog.exec() == QDialog::Accepted)
        ctl_.optionsAccepted(dialog.singleColorSelected());
    refresh();
}

void MainWindow::showAbout()
{
    AboutBox box(this);
    box.exec();
}

} // namespace tavolin

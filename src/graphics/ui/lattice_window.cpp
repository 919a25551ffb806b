// Layout and menus of the lattice editor window.
#include "graphics/ui/lattice_window.h"

#include "graphics/lattice_store.h"
#include "graphics/ui/dot_grid.h"
#include "graphics/ui/edit_dot_dialog.h"
#include "platform/ui/window_keys.h"
#include "settings/settings_file.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace tavolin {

namespace {

// One colour of the palette; the chosen one carries a cross.
class Swatch : public QWidget {
public:
    // The index selects the palette colour to paint and is what pickSwatch receives on a click;
    // the constructor loop passes 0..7.
    Swatch(LatticeEditor &editor, int index, QWidget *parent) : QWidget(parent), editor_(editor), index_(index)
    {
        // Object names such as "picPickColor3" give each swatch its own name for lookup by name.
        setObjectName(QStringLiteral("picPickColor%1").arg(index));
        setFixedSize(20, 20);
        // paintEvent covers every pixel of the swatch, so Qt need not erase the background before
        // each repaint.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(LatticePalette[index_]));
        // The cross follows the editor's selection, not a local flag; LatticeWindow::refresh
        // repaints all swatches after each change, so the cross moves to the newly chosen one.
        if (editor_.selectedSwatch() == index_) {
            p.setPen(Qt::black);
            p.drawLine(0, 0, 20, 20);
            p.drawLine(20, 0, 0, 20);
        }
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A release counts only inside the swatch, so pressing on it and dragging off cancels the
        // pick; left and right buttons both pick, and other buttons do nothing.
        if (rect().contains(event->position().toPoint())
            && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton))
            editor_.pickSwatch(index_);
    }

private:
    LatticeEditor &editor_;
    int index_;
};

// The window's black surface with the two frames drawn on it.
class Surface : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The whole rect is filled first because the children drawn over this surface include
        // labels with a transparent background.
        p.fillRect(rect(), Qt::black);
        p.setPen(QColor(255, 0, 0));
        // The red frame spans x 56..97 and y 0..80, just enclosing the two swatch columns placed
        // at x 57 and 77.
        p.drawRect(56, 0, 41, 80);  // around the palette
        p.setPen(Qt::white);
        // The preview widget sits at 121,98, one pixel inside this frame.
        p.drawRect(120, 97, 321, 29);  // around the preview
    }
};

QLabel *caption(const QString &text, int x, int y, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(12);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: rgb(255, 255, 0); background: transparent;"));
    label->move(x, y);
    // Only the position is set, so adjustSize sizes the label to its text in the bold font.
    label->adjustSize();
    return label;
}

QLabel *number(const QString &name, const QString &text, int x, int y, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: rgb(0, 255, 0); background: transparent;"));
    // The value labels get a fixed 60 x 20 box, so a longer number does not resize them.
    label->setGeometry(x, y, 60, 20);
    return label;
}

} // namespace

LatticeWindow::LatticeWindow(LatticeStore &store, Prompter &prompter, CaretBlink *blink, QWidget *parent)
    : QDialog(parent), editor_(store, prompter, blink)
{
    setObjectName(QStringLiteral("frmDot"));
    setWindowTitle(LatticeEditorTitle);
    // MSWindowsFixedSizeDialogHint together with setFixedSize below keeps the window from being
    // resized; no minimise or maximise buttons are requested.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *surface = new Surface(this);
    surface->setFixedSize(770, 192);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(surface);

    // Menus.
    auto *bar = new QMenuBar(this);
    // setMenuBar places the bar above the surface in the layout, so the window height is the
    // surface's 192 plus the bar.
    layout->setMenuBar(bar);
    // An empty key sets no shortcut and a null slot connects nothing, leaving the item to be wired
    // later through action() by its object name.
    auto add = [this](QMenu *menu, const char *name, const QString &text, const QKeySequence &key,
                      void (LatticeWindow::*slot)()) {
        QAction *a = menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        if (slot)
            connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu *file = bar->addMenu(QStringLiteral("Файл"));
    file->setObjectName(QStringLiteral("mnuFile"));
    add(file, "mnuLatticeNew", QStringLiteral("Новый"), QKeySequence(QStringLiteral("Ctrl+N")), nullptr);
    QAction *saveAs = add(file, "mnuFileSaveAs", QStringLiteral("Сохранить как"), {}, nullptr);
    saveAs->setVisible(false);  // kept hidden: it has no function
    QAction *sendList =
        add(file, "mnuFileSendList", QStringLiteral("Создать список отправки"), QKeySequence(QStringLiteral("Ctrl+S")), nullptr);
    add(file, "mnuFileExit", QStringLiteral("Выход (Esc)"), QKeySequence(QStringLiteral("Ctrl+X")), nullptr);
    QMenu *edit = bar->addMenu(QStringLiteral("Редактировать"));
    edit->setObjectName(QStringLiteral("mnuLattice"));
    add(edit, "mnuLatticeClear", QStringLiteral("Очистить"), {}, nullptr);
    add(edit, "mnuLatticeEdit", QStringLiteral("Редактировать старую решетку"), {}, &LatticeWindow::mnuLatticeEdit_Click);
    add(edit, "Fresh", QStringLiteral("Очистить всю графику"), {}, nullptr);
    // These lookups go through findChild by object name, so each name given to add must be unique
    // and match exactly, or action returns null and connect has no sender.
    connect(action(QStringLiteral("mnuLatticeNew")), &QAction::triggered, &editor_, &LatticeEditor::newLattice);
    connect(action(QStringLiteral("mnuLatticeClear")), &QAction::triggered, &editor_, &LatticeEditor::deleteLattice);
    connect(action(QStringLiteral("Fresh")), &QAction::triggered, &editor_, &LatticeEditor::clearAll);
    connect(action(QStringLiteral("mnuFileExit")), &QAction::triggered, this, &QDialog::reject);
    // With no callback set, triggering the item does nothing.
    connect(sendList, &QAction::triggered, this, [this] {
        if (showGraphicList_)
            showGraphicList_(this);
    });
    // Stays disabled until setShowGraphicList is given a callable.
    sendList->setEnabled(false);

    // Palette: two columns, even indices left.
    static constexpr QPoint swatchAt[8] = {{57, 1}, {77, 0}, {57, 21}, {77, 21}, {57, 40}, {77, 40}, {57, 60}, {77, 60}};
    // Index i lands at swatchAt[i]: 0 at 57,1, 1 at 77,0, 2 at 57,21 and so on; swatches_ keeps
    // them in index order for swatch() and refresh.
    for (int i = 0; i < 8; ++i) {
        auto *s = new Swatch(editor_, i, surface);
        s->move(swatchAt[i]);
        swatches_ << s;
    }

    grid_ = new DotGrid(editor_, surface);
    grid_->move(120, 8);
    auto *preview = new LatticePreview(editor_, surface);
    preview->move(121, 98);

    caption(QStringLiteral("Цвет:"), 8, 24, surface);
    caption(QStringLiteral("Предпросмотр:"), 8, 104, surface);
    caption(QStringLiteral("ISN:"), 8, 136, surface);
    caption(QStringLiteral("Вся"), 8, 168, surface);
    caption(QStringLiteral("решетка"), 104, 168, surface);
    lblISN_ = number(QStringLiteral("lblISN"), QStringLiteral("0001"), 56, 137, surface);
    lblTotal_ = number(QStringLiteral("lblTotal"), QStringLiteral("0000"), 56, 170, surface);

    // Connected before load, so any changed signal emitted while loading already fills the labels
    // and menu states.
    connect(&editor_, &LatticeEditor::changed, this, &LatticeWindow::refresh);
    editor_.load();
    adjustSize();
    // Freezing the size hint after adjustSize fixes the window at the layout's natural size.
    setFixedSize(sizeHint());
    // primaryScreen can be null when no screen is present; the window then keeps its default
    // position.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Focus goes to the grid so key input reaches it first once the window shows.
    grid_->setFocus();
    useWindowKeys(*this);  // Esc does not close it: "Выход" and the title bar do
}

QWidget *LatticeWindow::swatch(int index) const
{
    // QList::value returns nullptr for an index outside the list instead of reading past it.
    return swatches_.value(index);
}

QAction *LatticeWindow::action(const QString &name) const
{
    // Returns the first QAction child with that object name, or nullptr when there is none.
    return findChild<QAction *>(name);
}

void LatticeWindow::setShowGraphicList(std::function<void(QWidget *owner)> show)
{
    showGraphicList_ = std::move(show);
    // Passing an empty function disables the item again.
    action(QStringLiteral("mnuFileSendList"))->setEnabled(bool(showGraphicList_));
}

void LatticeWindow::mnuLatticeEdit_Click()
{
    // exec blocks until the dialog closes; the dialog works on this window's own editor.
    EditDotDialog dialog(editor_, this);
    dialog.exec();
}

void LatticeWindow::refresh()
{
    lblISN_->setText(QString::number(editor_.isn()));
    lblTotal_->setText(QString::number(editor_.total()));
    // The three edit items are switched together by one editor flag.
    for (const char *name : {"mnuLatticeClear", "mnuLatticeEdit", "Fresh"})
        action(QLatin1String(name))->setEnabled(editor_.editItemsEnabled());
    // Repainting every swatch moves the selection cross to the current one.
    for (QWidget *s : swatches_)
        s->update();
}

void LatticeWindow::done(int result)
{
    // Accept, reject and closing through the title bar all end in done; the flag makes unload run
    // once even if done is reached again.
    if (!unloaded_) {
        unloaded_ = true;
        editor_.unload();
    }
    QDialog::done(result);
}

void showLatticeEditor(QWidget *owner, Prompter &prompter, CaretBlink &blink,
                       std::function<void(QWidget *owner)> showGraphicList)
{
    // The settings file and store are declared before the window, so they outlive it: locals are
    // destroyed in reverse order.
    SettingsFile settings;
    LatticeStore store(settings);
    LatticeWindow window(store, prompter, &blink, owner);
    window.setShowGraphicList(std::move(showGraphicList));
    // exec returns only when the window closes, after done has unloaded the editor.
    window.exec();
}

} // namespace tavolin

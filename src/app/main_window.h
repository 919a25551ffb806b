// The main window: menus, toolbar, attribute lists, canvas area. It only
// translates events into calls on the controller and shows its state.
#pragma once

#include "app/main_controller.h"

#include <QHash>
#include <QMainWindow>
#include <QTimer>

#include <memory>
#include <vector>

class QComboBox;
class QScrollBar;
class QToolBar;

namespace tavolin {

class CanvasView;
class LabelStrip;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Prompter &prompter, FileChooser &chooser, std::function<bool()> previousInstance,
               QWidget *parent = nullptr);
    ~MainWindow() override;

    MainController &controller() { return ctl_; }

    // Runs the start-up filling; false when another copy is running (after
    // its message): the program then ends without showing the window.
    bool start();
    // Brings every widget in line with the controller's state.
    void refresh();

    QAction *menuItem(const QString &name) const { return actions_.value(name); }
    QAction *toolbarButton(int index) const { return toolButtons_.value(index); }
    CanvasView *canvas() const { return canvas_; }
    LabelStrip *labelStrip() const { return labels_; }
    QScrollBar *scrollBar() const { return vscroll_; }
    QComboBox *list(const char *name) const;
    QTimer &blinkTimer() { return timer1_; }
    // Keeps a connected feature alive as long as the window (and its controller).
    template <class T> T &keep(std::shared_ptr<T> feature)
    {
        features_.push_back(feature);
        return *feature;
    }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildToolbar(QWidget *client);
    void buildLists(QWidget *client);
    void buildCanvasArea(QWidget *client);
    void syncTimer();
    void quit();
    void showOptions();
    void showAbout();

    MainController ctl_;
    std::vector<std::shared_ptr<void>> features_;
    QHash<QString, QAction *> actions_;
    QHash<int, QAction *> toolButtons_;
    QToolBar *toolbar_ = nullptr;
    QComboBox *cmbFont_ = nullptr;
    QComboBox *cmbColor_ = nullptr;
    QComboBox *lstMethod_ = nullptr;
    QComboBox *lstSpeed_ = nullptr;
    QComboBox *lstDelay_ = nullptr;
    QWidget *picBack_ = nullptr;
    LabelStrip *labels_ = nullptr;
    CanvasView *canvas_ = nullptr;
    QScrollBar *vscroll_ = nullptr;
    QTimer timer1_;
    bool syncing_ = false;
    bool quitting_ = false;
};

} // namespace tavolin

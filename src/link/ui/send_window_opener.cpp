// The send window shown modally over its owner.
#include "link/ui/send_window_opener.h"

#include "link/send_window_model.h"
#include "link/ui/send_window.h"
#include "platform/services.h"
#include "settings/settings_file.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>

namespace tavolin {

namespace {
// User input to any window is dropped while an upload runs.
class InputBlock : public QObject {
public:
    InputBlock() { qApp->installEventFilter(this); }
    ~InputBlock() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::Close:
            event->ignore();
            return true;
        default:
            return false;
        }
    }
};
} // namespace

SendWindowHost::SendWindowHost(SendRequests &requests, Document &doc, Prompter &prompter, Pauser &pauser,
                               const Clock &clock, CaretBlink *blink, QWidget *mainWindow)
    : requests_(requests), doc_(doc), prompter_(prompter), pauser_(pauser), clock_(clock), blink_(blink),
      mainWindow_(mainWindow)
{
}

bool SendWindowHost::openSendWindow(SendRequest request, QWidget *owner, StoreFailureReporter *notices)
{
    if (open_)
        return false;   // one send window at a time
    open_ = true;
    if (bool *flag = requests_.flag(request))
        *flag = true;

    SettingsFile settings;
    SendWindowModel model({requests_, doc_, settings, prompter_, pauser_, clock_, blink_, notices}, request);
    SendWindow window(model, owner ? owner : mainWindow_.data());
    window.setWindowModality(Qt::ApplicationModal);
    // While bytes go out (pauses keep the event loop running) no click may
    // start anything else; for the graphic list the window is also hidden so
    // the list window's progress mark shows.
    std::unique_ptr<InputBlock> block;
    // Disabling the window takes the keyboard focus away from it; after a
    // failure the user goes on where the focus was when the upload started
    // (typing, Enter, Ctrl+Tab).
    QPointer<QWidget> focusBefore;
    model.uploading = [&window, &block, &focusBefore](bool busy) {
        if (busy)
            focusBefore = window.focusWidget();
        window.setEnabled(!busy);
        if (busy) {
            block = std::make_unique<InputBlock>();
        } else {
            block.reset();
            if (focusBefore)
                focusBefore->setFocus();
        }
    };
    model.setHidden = [&window](bool hidden) {
        window.setVisible(!hidden);
        if (!hidden)
            window.activateWindow();   // back in front of the list window, taking the keys
    };
    model.close = [&window] { window.accept(); };
    model.formLoad();
    window.refresh();
    if (QScreen *screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());

    QEventLoop loop;
    QObject::connect(&window, &QDialog::finished, &loop, &QEventLoop::quit);
    window.show();
    if (whileOpen)
        QTimer::singleShot(0, &window, [this, &window] { whileOpen(window); });
    loop.exec();
    block.reset();
    window.hide();
    model.formUnload();
    open_ = false;
    if (afterClose)
        afterClose();
    return model.sent;
}

} // namespace tavolin

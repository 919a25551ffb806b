// The send window shown modally over its owner.
#include "link/ui/send_window_opener.h"

#include "link/send_window_model.h"
#include "link/ui/send_window.h"
#include "platform/services.h"
#include "settings/settings_file.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPushButton>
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
    // Where the user was as a send button went down: the button pressed,
    // or the box Enter was pressed in. Disabling the window (and the RS232
    // page's button disabling itself) takes the focus away, and Qt moves it
    // on, possibly to "ВЫХОД", which Enter would then press.
    QPointer<QWidget> focusAtSend;
    for (QPushButton *b : {window.Command2, window.Command3, window.cmdOk})
        QObject::connect(b, &QPushButton::pressed, &window,
                         [&window, &focusAtSend] { focusAtSend = window.focusWidget(); });
    model.uploading = [&window, &block, &focusAtSend](bool busy) {
        window.setEnabled(!busy);
        if (busy) {
            block = std::make_unique<InputBlock>();
            return;
        }
        block.reset();
        // After a failure the keys go back there (typing, Enter to retry,
        // Ctrl+Tab), once the window has re-enabled its button: as soon as
        // the event loop turns, which the failure box lets it do.
        QTimer::singleShot(0, &window, [&focusAtSend] {
            if (focusAtSend)
                focusAtSend->setFocus();
        });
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

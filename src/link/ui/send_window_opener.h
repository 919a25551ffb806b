// Opens the send window modally for a request: the one SendWindowOpener of
// the running program.
#pragma once

#include "link/send_request.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace tavolin {

class CaretBlink;
class Clock;
class Document;
class Pauser;
class Prompter;
class SendWindow;

class SendWindowHost : public SendWindowOpener {
public:
    SendWindowHost(SendRequests &requests, Document &doc, Prompter &prompter, Pauser &pauser, const Clock &clock,
                   CaretBlink *blink, QWidget *mainWindow);

    SendRequests &requests() override { return requests_; }
    bool openSendWindow(SendRequest request, QWidget *owner = nullptr,
                        StoreFailureReporter *notices = nullptr) override;

    // Runs once the window is shown and its modal loop runs (tests drive it here).
    std::function<void(SendWindow &)> whileOpen;
    // Runs after every closing (the main window refreshes).
    std::function<void()> afterClose;

private:
    SendRequests &requests_;
    Document &doc_;
    Prompter &prompter_;
    Pauser &pauser_;
    const Clock &clock_;
    CaretBlink *blink_;
    QPointer<QWidget> mainWindow_;
    bool open_ = false;
};

} // namespace tavolin

// The send window without its widgets: the link choice, the sign addresses
// and their parser, the TCP connection, loading and unloading with the
// settings, the send buttons and the upload they run.
#pragma once

#include "link/send_request.h"
#include "link/serial_link.h"
#include "link/tcp_link.h"
#include "settings/store_failure_reporter.h"

#include <QString>

#include <array>
#include <functional>

namespace tavolin {

class CaretBlink;
class Clock;
class Document;
class Pauser;
class Prompter;
class SettingsFile;

inline const QString SendWindowCaption = QStringLiteral("DI duv AD-evizara ");  // one trailing blank
inline const QString EnterNumberText = QStringLiteral("Сначала введите номер!");
inline const QString DigitFirstText = QStringLiteral("Код должен начинаться с цифры!");
// No device anywhere is contacted until the user enters its address.
inline const QString DefaultSignAddress = QStringLiteral("127.0.0.1");
inline const QString DefaultSignPort = QStringLiteral("1024");
inline constexpr int SignBoxes = 129;   // entry 0 all signs, entry k address k - 1

// The text boxes of the window, for their key filters.
enum class SendBox { IpAddress, Port, TcpAddressList, AddressList };  // Text1, Text2, Text3, Text4

class SendWindowModel {
public:
    struct Services {
        SendRequests &requests;
        Document &doc;
        SettingsFile &settings;
        Prompter &prompter;
        Pauser &pauser;
        const Clock &clock;
        CaretBlink *blink = nullptr;   // the main window's caret, hidden while the window is open
        // The reporter of the window that opened this one, which the user
        // is still in; nullptr: the window reports through its own.
        StoreFailureReporter *notices = nullptr;
    };
    // openedFor: the request the window was opened for; closing without a
    // successful upload clears its flag.
    SendWindowModel(Services services, SendRequest openedFor);
    ~SendWindowModel();

    // --- controls as data ---
    int option = 1;        // the selected link option: 1..3 COM1..COM3, 4 TCP/IP
    int page = 0;          // 0 RS232, 1 TCP/IP
    QString Text1;         // IP address
    QString Text2;         // port
    QString Text3 = QStringLiteral("128");   // TCP address list (hidden)
    QString Text4 = QStringLiteral("128");   // address list
    bool command2Enabled = true;
    bool cmdOkEnabled = true;
    std::array<int, SignBoxes> chkSign{};    // 0 unchecked, 1 checked, 2 grey
    std::array<bool, SignBoxes> chkSignEnabled{};
    int chkClear = 1;
    QString BaudText;
    bool UseTcp = false;
    bool sent = false;     // an upload succeeded (the window is closing)

    // --- events ---
    void formLoad();
    void formUnload();
    // A user's pick of a link option.
    void selectOption(int n);
    // A change of page (SSTab1 Click runs only when it changes).
    void setPage(int newPage);
    // An entry's value set by code or user (its Click runs when it changes).
    void setChkSign(int index, int value);
    void ParseSignList();
    void OpenIp();
    // Text typed into the address box; the connection follows when the key
    // is released.
    void text1Edited(const QString &text) { Text1 = text; }
    // Any key released in the address box, also one that changed nothing:
    // reconnects to the address and port shown.
    void text1KeyUp() { OpenIp(); }
    void text2Edited(const QString &text) { Text2 = text; }
    void text4Edited(const QString &text);
    void command2Click();   // "Переслать"
    void command3Click();   // "Send"
    // The upload (also Enter, through the default button). True when sent.
    bool cmdOkClick();

    // The characters a box lets through, typed or pasted.
    static bool keyPasses(SendBox box, QChar c);
    static QString filtered(SendBox box, const QString &text);

    // --- what the widget supplies ---
    std::function<void()> close;               // unload the window
    std::function<void(bool)> setHidden;       // hide during the graphic list, show again
    std::function<void(bool)> uploading;       // bytes are going out: no user input meanwhile
    std::function<void()> yield;               // one pass of the event loop
    std::function<void()> changed;             // the state shown may have changed

    SerialLink serial;
    TcpLink tcp;

private:
    void chkSignClick(int index);
    void text4Change();
    void failed(const QString &why);
    QString shownPort() const;
    // Makes sure the TCP link is connected, or being connected, to the
    // address and port the window shows.
    bool reachShownAddress(QString *why);
    void notifyChanged();

    Services s_;
    SendRequest openedFor_;
    bool unloaded_ = false;
    StoreFailureReporter ownNotices_;
    StoreFailureReporter &notices_;   // the opener's, or ownNotices_
};

} // namespace tavolin

// The send window's behaviour, headless.
#include "link/send_window_model.h"

#include "document/caret_blink.h"
#include "document/document.h"
#include "link/frames.h"
#include "link/upload_dispatcher.h"
#include "platform/prompter.h"
#include "platform/services.h"
#include "settings/settings_file.h"

#include <QCoreApplication>
#include <QStringList>

namespace tavolin {

namespace {
// A whole number written in decimal digits (blanks around allowed), else -1.
int wholeNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 9)
        return -1;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    return t.toInt();
}
} // namespace

SendWindowModel::SendWindowModel(Services services, SendRequest openedFor)
    : s_(services), openedFor_(openedFor), ownNotices_(services.prompter),
      notices_(services.notices ? *services.notices : ownNotices_)
{
    chkSign[0] = 1;
    yield = [] {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    };
}

SendWindowModel::~SendWindowModel() = default;

void SendWindowModel::notifyChanged()
{
    if (changed)
        changed();
}

void SendWindowModel::formLoad()
{
    if (BaudText.isEmpty())
        BaudText = QStringLiteral("9600");
    if (s_.blink)
        s_.blink->setInterval(HideInterval);
    serial.setSettings(BaudText + QStringLiteral(",n,8,1"));
    setChkSign(0, 1);
    for (int k = 1; k < SignBoxes; ++k) {
        chkSignEnabled[size_t(k)] = false;
        setChkSign(k, 2);
    }
    const int PortChoice = s_.settings.read(ini::IsCom1);
    // A stored choice that names no option (0 is left by a window that never
    // closed; anything else is damage) opens on COM1: Send would use COM1
    // anyway, and the window must show the link it will use.
    option = (PortChoice >= 1 && PortChoice <= 4) ? PortChoice : 1;
    chkClear = s_.settings.read(ini::IsClearFlag) == 1 ? 1 : 0;
    if (s_.settings.read(ini::AllPing) == 1) {
        setChkSign(0, 1);
    } else {
        setChkSign(0, 0);
        for (int j = 1; j < SignBoxes; ++j) {
            if (s_.settings.read(ini::pingHao(j)) == 1) {
                setChkSign(j, 1);
                cmdOkEnabled = true;
            } else {
                setChkSign(j, 0);
            }
        }
    }
    Text1 = s_.settings.ReadIniString(ini::Lattic, ini::IsIpReadName, QString());
    Text2 = s_.settings.ReadIniString(ini::Lattic, ini::Port.key, QString());
    if (Text1.isEmpty())
        Text1 = DefaultSignAddress;
    if (Text2.isEmpty())
        Text2 = DefaultSignPort;
    // Typed texts are filtered; stored ones get the same treatment.
    Text1 = filtered(SendBox::IpAddress, Text1).left(15);
    Text2 = filtered(SendBox::Port, Text2).left(5);
    if (option == 4) {
        page = 1;
        OpenIp();
    } else {
        page = 0;
    }
    notifyChanged();
}

void SendWindowModel::formUnload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    if (s_.blink)
        s_.blink->setInterval(BlinkInterval);
    s_.settings.beginStore();
    s_.settings.write(ini::IsCom1, option);
    s_.settings.write(ini::IsClearFlag, chkClear);
    s_.settings.write(ini::AllPing, chkSign[0]);
    for (int j = 1; j < SignBoxes; ++j)
        s_.settings.write(ini::pingHao(j), chkSign[size_t(j)]);
    notices_.report(s_.settings);
    serial.close();
    tcp.disconnectFromPeer();
    // A request that was not sent never rides along with a later upload.
    if (!sent) {
        if (bool *flag = s_.requests.flag(openedFor_))
            *flag = false;
    }
}

void SendWindowModel::selectOption(int n)
{
    if (n < 1 || n > 4 || n == option)
        return;
    option = n;
    if (n == 4)
        OpenIp();
    else
        tcp.disconnectFromPeer();   // connected only while TCP is the chosen link
    notifyChanged();
}

void SendWindowModel::setPage(int newPage)
{
    if (newPage == page || newPage < 0 || newPage > 1)
        return;
    page = newPage;
    if (page == 1) {
        option = 4;
        OpenIp();
    } else {
        option = 1;
        tcp.disconnectFromPeer();
    }
    notifyChanged();
}

void SendWindowModel::setChkSign(int index, int value)
{
    if (index < 0 || index >= SignBoxes || chkSign[size_t(index)] == value)
        return;
    chkSign[size_t(index)] = value;
    chkSignClick(index);
}

void SendWindowModel::chkSignClick(int index)
{
    if (chkSign[0] == 1) {
        cmdOkEnabled = true;
        for (int k = 1; k < SignBoxes; ++k) {
            chkSignEnabled[size_t(k)] = false;
            setChkSign(k, 0);
        }
    } else if (index == 0) {
        for (int k = 1; k < SignBoxes; ++k)
            chkSignEnabled[size_t(k)] = true;
        cmdOkEnabled = false;
    } else {
        cmdOkEnabled = true;
    }
}

void SendWindowModel::ParseSignList()
{
    const QStringList values = (UseTcp ? Text3 : Text4).split(QLatin1Char(','));
    for (int k = 1; k < SignBoxes; ++k)
        setChkSign(k, 0);
    if (!values.isEmpty() && wholeNumber(values.first()) == 128) {
        setChkSign(0, 1);
        for (int k = 1; k < SignBoxes; ++k)
            setChkSign(k, 2);
        return;
    }
    setChkSign(0, 0);
    for (int k = 1; k < SignBoxes; ++k) {
        chkSignEnabled[size_t(k)] = true;
        setChkSign(k, 0);
    }
    for (const QString &value : values) {
        const int v = wholeNumber(value);
        if (v >= 0 && v < SignAddressCount)
            setChkSign(v + 1, 1);
    }
}

void SendWindowModel::OpenIp()
{
    // Only the chosen link is connected: typing on the serial page never
    // reaches out over the network.
    if (option != 4) {
        tcp.disconnectFromPeer();
        return;
    }
    s_.settings.write(ini::IsCom1, 0);
    tcp.connectTo(Text1, shownPort());
}

QString SendWindowModel::shownPort() const
{
    return Text2.isEmpty() ? DefaultSignPort : Text2;
}

bool SendWindowModel::reachShownAddress(QString *why)
{
    // A port typed after opening, or a sign that came up after a refusal:
    // the bytes go where the window says, or nowhere.
    if (tcp.isHeadingFor(Text1, shownPort()))
        return true;
    return tcp.connectTo(Text1, shownPort(), why);
}

void SendWindowModel::text4Edited(const QString &text)
{
    Text4 = text;
    text4Change();
    OpenIp();
    notifyChanged();
}

void SendWindowModel::text4Change()
{
    if (wholeNumber(Text4) > 128)
        Text4 = QStringLiteral("128");
}

bool SendWindowModel::keyPasses(SendBox box, QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return true;
    switch (box) {
    case SendBox::IpAddress: return c == QLatin1Char('.');
    case SendBox::Port: return false;
    case SendBox::TcpAddressList:
    case SendBox::AddressList: return c == QLatin1Char(',');
    }
    return false;
}

QString SendWindowModel::filtered(SendBox box, const QString &text)
{
    QString out;
    for (QChar c : text)
        if (keyPasses(box, c))
            out += c;
    return out;
}

void SendWindowModel::command2Click()
{
    command2Enabled = false;
    notifyChanged();
    const QString title = ErrorTitle;
    if (Text4.isEmpty() || Text4.startsWith(QLatin1Char(','))) {
        s_.prompter.notify(Text4.isEmpty() ? EnterNumberText : DigitFirstText, title);
        command2Enabled = true;
        notifyChanged();
        return;
    }
    s_.settings.write(ini::Port, Text2);
    cmdOkClick();
}

void SendWindowModel::command3Click()
{
    if (Text3.isEmpty() || Text3.startsWith(QLatin1Char(','))) {
        s_.prompter.notify(Text3.isEmpty() ? EnterNumberText : DigitFirstText, ErrorTitle);
        return;
    }
    s_.settings.write(ini::IsIP, Text1);
    s_.settings.write(ini::Port, Text2);
    cmdOkClick();
}

void SendWindowModel::failed(const QString &why)
{
    if (setHidden)
        setHidden(false);   // the window must stay usable after a failure
    if (page == 0)
        command2Enabled = true;
    // The window shows its usable state behind the message, not the upload's.
    notifyChanged();
    s_.prompter.notify(uploadFailureText(why), ErrorTitle, Prompter::Icon::Critical);
}

bool SendWindowModel::cmdOkClick()
{
    UseTcp = option == 4;
    serial.close();
    if (!UseTcp)
        serial.setCommPort(option);
    ParseSignList();

    std::bitset<SignAddressCount> chosen;
    for (int i = 0; i < SignAddressCount; ++i)
        chosen.set(size_t(i), chkSign[size_t(i + 1)] == 1);
    const bool all = chkSign[0] == 1;
    if (!all && chosen.none()) {
        // No sign would take the frames: say so instead of sending them to nobody.
        if (page == 0)
            command2Enabled = true;
        s_.prompter.notify(EnterNumberText, ErrorTitle);
        notifyChanged();
        return false;
    }
    const QByteArray address = AddressFrame(all, chosen);

    const SendRequest request = s_.requests.firstPending();
    QString why;
    const auto plan = planRequest(request, s_.requests, address, s_.doc, s_.clock, &why);
    if (!plan) {
        failed(why);
        return false;
    }
    SignLink &link = UseTcp ? static_cast<SignLink &>(tcp) : static_cast<SignLink &>(serial);
    // From the connection wait on, the window keeps painting but takes no input.
    if (uploading)
        uploading(true);
    bool ok = (!UseTcp || reachShownAddress(&why)) && link.open(&why);
    if (ok) {
        if (request == SendRequest::GraphicList && setHidden)
            setHidden(true);
        ok = executePlan(*plan, link, s_.pauser, s_.requests.graphicProgress, yield, &why);
    }
    // Every way an upload ends passes here. A failure sends nothing more,
    // whichever step failed; a retry starts on a fresh connection.
    if (ok)
        link.close();   // every byte has left: a serial port is released, a connection ended gracefully
    else
        link.discard();
    if (uploading)
        uploading(false);
    if (!ok) {
        failed(link.endpoint() + QStringLiteral(": ") + why);
        return false;
    }
    s_.settings.beginStore();
    finishRequest(request, s_.requests, s_.settings);
    sent = true;
    if (yield)
        yield();
    s_.prompter.notify(DoneText, doneTitle(request));
    // The sign has the request either way: that comes first, then what could
    // not be kept of it on this machine.
    notices_.report(s_.settings);
    if (request == SendRequest::Schedule)
        s_.requests.ScheduleSent = true;
    if (close)
        close();
    return true;
}

} // namespace tavolin

// The work-time dialog's modes, check and storing.
#include "settings/work_time_settings.h"

#include "document/caret_blink.h"
#include "platform/prompter.h"
#include "settings/dialog_values.h"
#include "settings/settings_file.h"
#include "settings/settings_requests.h"

namespace tavolin {

namespace {
// This is the title of the message that refuses equal switch-on and switch-off times.
const QString ErrorTitle = QStringLiteral("Ошибка");
}

// Only the switch-off second is read through a key built from ini::Info, CloseSecondReadName and
// CloseSecond's maximum. The other five times use their ini constants as they stand.
void readWorkTimes(SettingsFile &settings, TimeOfDay &on, TimeOfDay &off)
{
    const ini::TimeSetting onKeys[3] = {ini::OpenHour, ini::OpenMinute, ini::OpenSecond};
    const ini::TimeSetting offKeys[3] = {ini::CloseHour, ini::CloseMinute,
                                         {ini::Info, ini::CloseSecondReadName, ini::CloseSecond.maximum}};
    for (int i = 0; i < 3; ++i)
        on[i] = settings.readTime(onKeys[i]);
    for (int i = 0; i < 3; ++i)
        off[i] = settings.readTime(offKeys[i]);
}

void writeWorkTimes(SettingsFile &settings, const TimeOfDay &on, const TimeOfDay &off)
{
    const ini::TimeSetting onKeys[3] = {ini::OpenHour, ini::OpenMinute, ini::OpenSecond};
    const ini::TimeSetting offKeys[3] = {ini::CloseHour, ini::CloseMinute, ini::CloseSecond};
    for (int i = 0; i < 3; ++i)
        settings.writeTime(onKeys[i], on[i]);
    for (int i = 0; i < 3; ++i)
        settings.writeTime(offKeys[i], off[i]);
}

WorkTimeSettings::WorkTimeSettings(SettingsFile &settings, SendWindowOpener &opener, Prompter &prompter,
                                   CaretBlink *blink)
    : settings_(settings), opener_(opener), prompter_(prompter), notices_(prompter), blink_(blink)
{
}

// Exactly one of the two request flags is raised, chosen by fAOn.
void WorkTimeSettings::raiseModeFlag()
{
    SendRequests &r = opener_.requests();
    r.ReqWorkTime = fAOn;
    r.ReqWorkTimeOff = !fAOn;
}

// If a caret blink was given, its interval is set to HideInterval. The stored times are read into
// cleared arrays, and the mode is forced to on whatever was stored last.
void WorkTimeSettings::Form_Load()
{
    if (blink_)
        blink_->setInterval(HideInterval);
    cmbOn = {};
    cmbClose = {};
    readWorkTimes(settings_, cmbOn, cmbClose);
    fAOn = true;
    raiseModeFlag();
}

// All six times become 0. The stored times are not touched, and fAOn_Click reads them back, which
// drops any changes made in the lists.
void WorkTimeSettings::fAOff_Click()
{
    fAOn = false;
    cmbOn = {};
    cmbClose = {};
    raiseModeFlag();
}

void WorkTimeSettings::fAOn_Click()
{
    fAOn = true;
    readWorkTimes(settings_, cmbOn, cmbClose);
    raiseModeFlag();
}

// The equality check runs only in on mode. For example, on 08:00:00 with off 08:00:00 is refused,
// and nothing is stored or sent.
bool WorkTimeSettings::cmdSet3_Click()
{
    if (fAOn && cmbOn == cmbClose) {
        prompter_.ask(EqualWorkTimesText, ErrorTitle, Prompter::Buttons::Ok, Prompter::Icon::Critical);
        return false;
    }
    settings_.beginStore();
    // In off mode cmbOn and cmbClose are all zero, so the zero times are what gets written to the
    // file.
    writeWorkTimes(settings_, cmbOn, cmbClose);
    notices_.report(settings_);
    // The request is built from values(), which sends the disabled form in off mode.
    const SendRequest request = putWorkTimes(opener_.requests(), values());
    const bool sent = opener_.openSendWindow(request, owner, &notices_);
    // The send window may have dropped the flag it was opened for; the
    // dialog's mode still stands until it closes.
    raiseModeFlag();
    return sent;
}

void WorkTimeSettings::Form_Unload()
{
    SendRequests &r = opener_.requests();
    r.ReqWorkTime = false;
    r.ReqWorkTimeOff = false;
}

// Off mode gives disabled with two zero times; on mode gives the two times from the lists.
WorkTimeValues WorkTimeSettings::values() const
{
    if (!fAOn)
        return {true, {}, {}};
    return {false, cmbOn, cmbClose};
}

} // namespace tavolin

// The alarm dialog's loading, capping and storing.
#include "settings/alarm_settings.h"

#include "document/caret_blink.h"
#include "settings/dialog_values.h"
#include "settings/settings_file.h"
#include "settings/settings_requests.h"

namespace tavolin {

AlarmSettings::AlarmSettings(SettingsFile &settings, SendWindowOpener &opener, Prompter &prompter, CaretBlink *blink)
    : settings_(settings), opener_(opener), notices_(prompter), blink_(blink)
{
}

void AlarmSettings::Form_Load()
{
    // The caret is optional; when one is given, it switches to HideInterval while the dialog is
    // open.
    if (blink_)
        blink_->setInterval(HideInterval);
    // A value that is not one to three digits reads as the default "0".
    txtTimes = cappedNumberText(settings_.read(ini::AlamTimes));
    txtInterval = cappedNumberText(settings_.read(ini::IntervalTimes));
}

void AlarmSettings::txtTimes_KeyUp()
{
    // This runs on every key release, so typed "300" turns into "255" at once. Empty or
    // non-numeric text is left as it is.
    txtTimes = cappedNumberText(txtTimes);
}

void AlarmSettings::txtInterval_KeyUp()
{
    txtInterval = cappedNumberText(txtInterval);
}

bool AlarmSettings::Command1_Click()
{
    // The order is store, report a failed store, put the values into the requests, then open the
    // send window. values() parses the boxes, so a box that reads "abc" sends 0.
    settings_.beginStore();
    settings_.write(ini::AlamTimes, storedNumberText(txtTimes));
    settings_.write(ini::IntervalTimes, storedNumberText(txtInterval));
    notices_.report(settings_);
    putAlarm(opener_.requests(), values());
    // Passing notices_ lets the send window report its own store failures through the dialog's
    // reporter.
    return opener_.openSendWindow(SendRequest::Alarm, owner, &notices_);
}

AlarmValues AlarmSettings::values() const
{
    return {leadingNumber(txtTimes), leadingNumber(txtInterval)};
}

} // namespace tavolin

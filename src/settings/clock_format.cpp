// Reading the stored clock format.
#include "settings/clock_format.h"

#include "document/caret_blink.h"
#include "link/send_request.h"
#include "settings/settings_file.h"

namespace tavolin {

bool storedHour24(const SettingsFile &settings)
{
    // A missing key reads as the default 1, which means 24-hour. Stored values such as 0 or 2
    // select the 12-hour clock.
    return settings.ReadIniInt(ini::Hour24.section, ini::Hour24.key, 1) == 1;
}

ClockFormatSettings::ClockFormatSettings(SettingsFile &settings, SendWindowOpener &opener, CaretBlink *blink)
    : settings_(settings), opener_(opener), blink_(blink)
{
}

bool ClockFormatSettings::cmdSet5_Click()
{
    // The chosen format goes into the opener's requests before the SetTime send window opens.
    opener_.requests().hour24 = opt24Hour;
    return opener_.openSendWindow(SendRequest::SetTime, owner);
}

void ClockFormatSettings::Form_Load()
{
    if (blink_)
        blink_->setInterval(HideInterval);
    // This only reads the setting; nothing in this file writes opt24Hour back to the settings.
    opt24Hour = storedHour24(settings_);
}

} // namespace tavolin

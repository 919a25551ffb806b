// The clock format the set-clock request sends: the 24-hour or the 12-hour
// clock, as kept in the settings file.
#pragma once

class QWidget;

namespace tavolin {

class CaretBlink;
class SendWindowOpener;
class SettingsFile;

// True for the 24-hour clock: the stored Hour24 is 1 (also when it is
// missing); any other value means the 12-hour clock.
bool storedHour24(const SettingsFile &settings);

// The clock-format dialog's one choice.
class ClockFormatSettings {
public:
    ClockFormatSettings(SettingsFile &settings, SendWindowOpener &opener, CaretBlink *blink = nullptr);
    QWidget *owner = nullptr;  // the dialog's window, owner of the send window
    // Load: hides the caret and selects the stored format.
    void Form_Load();
    // "Set...": the set-clock request in the chosen format.
    bool cmdSet5_Click();

    bool opt24Hour = true;  // else Opt12Hour

private:
    SettingsFile &settings_;
    SendWindowOpener &opener_;
    CaretBlink *blink_;
};

} // namespace tavolin

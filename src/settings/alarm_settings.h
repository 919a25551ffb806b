// The alarm dialog's values: the alarm count and the interval between alarms,
// loaded from and stored to the settings file.
#pragma once

#include "settings/store_failure_reporter.h"

#include <QString>

class QWidget;

namespace tavolin {

class CaretBlink;
class Prompter;
class SendWindowOpener;
class SettingsFile;

// What an alarm request sends.
struct AlarmValues {
    int count = 0;
    int interval = 0;
    friend bool operator==(const AlarmValues &, const AlarmValues &) = default;
};

class AlarmSettings {
public:
    // blink: the main window's caret, hidden while the dialog is open (may
    // be null); owner: the dialog's window, which owns the send window.
    AlarmSettings(SettingsFile &settings, SendWindowOpener &opener, Prompter &prompter, CaretBlink *blink = nullptr);
    QWidget *owner = nullptr;

    // Load: hides the caret and fills both boxes from the settings file. A
    // stored number above 255 shows as "255", since that is what a sign gets.
    void Form_Load();
    // After a key was released in a box: both boxes are capped at 255.
    void txtTimes_KeyUp();
    void txtInterval_KeyUp();
    // "настройка": stores both boxes as whole numbers, then sends them as the
    // alarm request (a store that fails is reported first, and once for the
    // dialog and its send windows). True when the send window sent it.
    bool Command1_Click();
    // The values the boxes stand for now.
    AlarmValues values() const;

    QString txtTimes = QStringLiteral("0");
    QString txtInterval = QStringLiteral("0");

private:
    SettingsFile &settings_;
    SendWindowOpener &opener_;
    StoreFailureReporter notices_;  // the dialog's store and its send windows'
    CaretBlink *blink_;
};

} // namespace tavolin

// The clock-format dialog: the 12- or 24-hour clock of the set-clock request.
// No menu shows it; the set-clock command reads the stored format directly.
#pragma once

#include "settings/clock_format.h"
#include "settings/settings_file.h"

#include <QDialog>

class QRadioButton;

namespace tavolin {

class ClockFormatDialog : public QDialog {
    Q_OBJECT
public:
    ClockFormatDialog(SendWindowOpener &opener, CaretBlink *blink, QWidget *owner,
                      const QString &settingsFolder = defaultSettingsFolder());

    ClockFormatSettings &model() { return model_; }

private:
    SettingsFile settings_;
    ClockFormatSettings model_;
    QRadioButton *opt12Hour_ = nullptr;
    QRadioButton *opt24Hour_ = nullptr;
};

} // namespace tavolin

// The alarm dialog: the alarm count and interval, stored and sent by its
// "настройка" button.
#pragma once

#include "settings/alarm_settings.h"
#include "settings/settings_file.h"

#include <QDialog>

class QLineEdit;

namespace tavolin {

class AlarmDialog : public QDialog {
    Q_OBJECT
public:
    AlarmDialog(SendWindowOpener &opener, Prompter &prompter, CaretBlink *blink, QWidget *owner,
                const QString &settingsFolder = defaultSettingsFolder());

    AlarmSettings &model() { return model_; }
    QLineEdit *txtTimes() const { return txtTimes_; }
    QLineEdit *txtInterval() const { return txtInterval_; }

private:
    void refresh();

    SettingsFile settings_;
    AlarmSettings model_;
    QLineEdit *txtTimes_ = nullptr;
    QLineEdit *txtInterval_ = nullptr;
};

} // namespace tavolin

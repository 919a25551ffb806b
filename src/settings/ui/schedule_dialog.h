// The schedule dialog: one of ten weekly slots at a time, its times stored
// as they change and its weekday and file choices once they were sent.
#pragma once

#include "settings/schedule_settings.h"
#include "settings/settings_file.h"

#include <QDialog>

#include <array>

class QComboBox;
class QListWidget;

namespace tavolin {

class ScheduleDialog : public QDialog {
    Q_OBJECT
public:
    ScheduleDialog(SendWindowOpener &opener, Prompter &prompter, CaretBlink *blink, QWidget *owner,
                   const QString &settingsFolder = defaultSettingsFolder());

    ScheduleSettings &model() { return model_; }

private:
    void refresh();

    SettingsFile settings_;
    ScheduleSettings model_;
    QComboBox *cmbFile_ = nullptr;
    std::array<QComboBox *, 4> cmbTimes_{};
    QListWidget *lstDate_ = nullptr;
    QListWidget *lstFile_ = nullptr;
};

} // namespace tavolin

// The work-time dialog: the daily switch-on and switch-off times, or the
// automatic switching disabled.
#pragma once

#include "settings/settings_file.h"
#include "settings/work_time_settings.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QRadioButton;

namespace tavolin {

class WorkTimeDialog : public QDialog {
    Q_OBJECT
public:
    WorkTimeDialog(SendWindowOpener &opener, Prompter &prompter, CaretBlink *blink, QWidget *owner,
                   const QString &settingsFolder = defaultSettingsFolder());

    WorkTimeSettings &model() { return model_; }

    // "OK" and the close box: the dialog's flags are cleared.
    void done(int result) override;

private:
    void refresh();

    SettingsFile settings_;
    WorkTimeSettings model_;
    QRadioButton *fAOn_ = nullptr;
    QRadioButton *fAOff_ = nullptr;
    std::array<QComboBox *, 3> cmbOn_{};
    std::array<QComboBox *, 3> cmbClose_{};
    QList<QLabel *> unitLabels_;
};

} // namespace tavolin

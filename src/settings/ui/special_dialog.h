// The combined settings dialog: schedule slot 0, work times, alarm, clock
// format and hourly chime on six tabs, each with a "Set..." that sends it.
#pragma once

#include "settings/settings_file.h"
#include "settings/special_settings.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabWidget;

namespace tavolin {

class SpecialDialog : public QDialog {
    Q_OBJECT
public:
    SpecialDialog(SendWindowOpener &opener, Prompter &prompter, CaretBlink *blink, QWidget *owner,
                  const QString &settingsFolder = defaultSettingsFolder());

    SpecialSettings &model() { return model_; }
    QTabWidget *tabs() const { return tabs_; }

    // "OK" and the close box store the values shown.
    void done(int result) override;

private:
    void refresh();

    SettingsFile settings_;
    SpecialSettings model_;
    QTabWidget *tabs_ = nullptr;
    QComboBox *cmbFile_ = nullptr;
    std::array<QComboBox *, 4> cmbTimes_{};
    QListWidget *lstDate_ = nullptr;
    QListWidget *lstFile_ = nullptr;
    std::array<QComboBox *, 3> cmbOn_{};
    std::array<QComboBox *, 3> cmbOff_{};
    QLineEdit *txtTimes_ = nullptr;
    QLineEdit *txtInterval_ = nullptr;
    QRadioButton *opt12Hour_ = nullptr;
    QRadioButton *opt24Hour_ = nullptr;
    QCheckBox *chkHourly_ = nullptr;
    bool unloaded_ = false;
};

} // namespace tavolin

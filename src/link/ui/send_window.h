// The send window: the link pages, the address box and the send and exit
// buttons over SendWindowModel.
#pragma once

#include "link/send_window_model.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace tavolin {

class SendWindow : public QDialog {
    Q_OBJECT
public:
    explicit SendWindow(SendWindowModel &model, QWidget *parent = nullptr);

    // Brings the widgets in line with the model.
    void refresh();

    QTabWidget *SSTab1 = nullptr;
    QRadioButton *OptCom11 = nullptr, *OptCom12 = nullptr, *OptCom13 = nullptr, *OptCom14 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text4 = nullptr;
    QPushButton *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr, *Command5 = nullptr;
    QPushButton *cmdOk = nullptr, *cmdCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void connectBox(QLineEdit *box, SendBox kind);

    SendWindowModel &model_;
    bool syncing_ = false;
    bool shownBefore_ = false;
};

} // namespace tavolin

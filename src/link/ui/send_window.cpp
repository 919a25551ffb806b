// The send window's widgets.
#include "link/ui/send_window.h"

#include "platform/ui/window_keys.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tavolin {

// The two link pages sit in one tab widget whose tabs are hidden, so only the model's page field,
// applied in refresh(), decides which page shows.
SendWindow::SendWindow(SendWindowModel &model, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), model_(model)
{
    setObjectName(QStringLiteral("frmSend"));
    setWindowTitle(SendWindowCaption);
    resize(335, 208);   // 5025 x 3120 twips

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // The tab strip stays out of sight: the window shows the page it selects.
    SSTab1->tabBar()->hide();

    auto *rs232 = new QWidget;
    OptCom11 = new QRadioButton(QStringLiteral("COM1"));
    OptCom12 = new QRadioButton(QStringLiteral("COM2"));
    OptCom13 = new QRadioButton(QStringLiteral("COM3"));
    OptCom14 = new QRadioButton(QStringLiteral("TCP/IP"));
    // COM3 starts disabled, and refresh() shows it only when the model's option is 3; the TCP/IP
    // radio button stays hidden, though refresh() still sets whether it is checked.
    OptCom13->setEnabled(false);
    OptCom14->hide();
    auto *label3 = new QLabel(QStringLiteral("Введите адрес Движущейся Надписи(Адрес по умолчанию – \"128\"):"));
    label3->setWordWrap(true);
    Text4 = new QLineEdit;
    Text4->setObjectName(QStringLiteral("Text4"));
    // Three characters cover any three-digit address; what may be typed is decided by
    // SendWindowModel::filtered in connectBox.
    Text4->setMaxLength(3);
    Command2 = new QPushButton(QStringLiteral("Переслать"));
    Command4 = new QPushButton(QStringLiteral("ВЫХОД"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command4->setObjectName(QStringLiteral("Command4"));
    auto *options = new QHBoxLayout;
    options->addWidget(OptCom11);
    options->addWidget(OptCom12);
    options->addWidget(OptCom13);
    options->addWidget(OptCom14);
    options->addStretch();
    auto *buttons0 = new QHBoxLayout;
    buttons0->addStretch();
    buttons0->addWidget(Command2);
    buttons0->addWidget(Command4);
    auto *page0 = new QVBoxLayout(rs232);
    page0->addLayout(options);
    page0->addWidget(label3);
    page0->addWidget(Text4);
    page0->addStretch();
    page0->addLayout(buttons0);
    SSTab1->addTab(rs232, QStringLiteral("RS232"));

    auto *tcpPage = new QWidget;
    Text1 = new QLineEdit;
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(15);
    Text2 = new QLineEdit;
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMaxLength(5);
    Command3 = new QPushButton(QStringLiteral("Send"));
    Command5 = new QPushButton(QStringLiteral("Exit"));
    Command3->setObjectName(QStringLiteral("Command3"));
    Command5->setObjectName(QStringLiteral("Command5"));
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("IP ADDRESS:")), 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("PORT:")), 1, 0);
    grid->addWidget(Text2, 1, 1);
    auto *buttons1 = new QHBoxLayout;
    buttons1->addStretch();
    buttons1->addWidget(Command3);
    buttons1->addWidget(Command5);
    auto *page1 = new QVBoxLayout(tcpPage);
    page1->addLayout(grid);
    page1->addStretch();
    page1->addLayout(buttons1);
    SSTab1->addTab(tcpPage, QStringLiteral("TCP/IP"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SSTab1);

    // Below the window's initial size, out of the layout: Enter still
    // reaches the default button.
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Exit"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdOk->setGeometry(40, 448, 90, 26);
    cmdCancel->setGeometry(160, 448, 90, 26);
    useWindowKeys(*this);

    // Only COM1 and COM2 can be clicked into the model, as options 1 and 2; COM3 is disabled and
    // TCP/IP is hidden.
    connect(OptCom11, &QRadioButton::clicked, this, [this] { model_.selectOption(1); });
    connect(OptCom12, &QRadioButton::clicked, this, [this] { model_.selectOption(2); });
    // refresh() calls setCurrentIndex, which emits currentChanged; syncing_ keeps that echo from
    // being passed back to the model as a user's choice.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int index) {
        if (!syncing_)
            model_.setPage(index);
    });
    connectBox(Text1, SendBox::IpAddress);
    // Every key released in the address box reconnects, whatever it changed.
    Text1->installEventFilter(this);
    connectBox(Text2, SendBox::Port);
    connectBox(Text4, SendBox::AddressList);
    connect(Command2, &QPushButton::clicked, this, [this] { model_.command2Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { model_.command3Click(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { model_.cmdOkClick(); });
    // Every exit button rejects the dialog, so each one emits finished, which ends the opener's
    // modal loop.
    for (QPushButton *b : {Command4, Command5, cmdCancel})
        connect(b, &QPushButton::clicked, this, &QDialog::reject);

    // From here on, any change the model announces redraws the window; the first call shows the
    // state the model started with.
    model_.changed = [this] { refresh(); };
    refresh();
}

void SendWindow::connectBox(QLineEdit *box, SendBox kind)
{
    connect(box, &QLineEdit::textEdited, this, [this, box, kind](const QString &typed) {
        // Typed and pasted text pass the same filter.
        const QString text = SendWindowModel::filtered(kind, typed);
        if (text != typed) {
            // Example: the user types 12a3 with the cursor after the a (position 3), and the
            // filter leaves 123, so the cursor goes to 3 - 1 = 2, right where it was. qMax keeps
            // the position from going below 0 when more was removed than lay before it.
            const int cursor = box->cursorPosition() - int(typed.size() - text.size());
            box->setText(text);
            box->setCursorPosition(qMax(0, cursor));
        }
        switch (kind) {
        case SendBox::IpAddress: model_.text1Edited(text); break;
        case SendBox::Port: model_.text2Edited(text); break;
        case SendBox::AddressList: model_.text4Edited(text); break;
        // No box on this window edits the TCP address list; the case is here so that every SendBox
        // value is covered.
        case SendBox::TcpAddressList: break;
        }
        // The model may keep a different value than it was given, or change other fields, so the
        // window is brought back in line with it.
        refresh();
    });
}

// The filter only tells the model that a key was released. It never swallows the event itself;
// QDialog's own filter decides what happens to it.
bool SendWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text1 && event->type() == QEvent::KeyRelease)
        model_.text1KeyUp();
    return QDialog::eventFilter(watched, event);
}

void SendWindow::refresh()
{
    // The flag covers the whole refresh, so nothing that the setters here trigger is treated as
    // user input.
    syncing_ = true;
    SSTab1->setCurrentIndex(model_.page);
    OptCom11->setChecked(model_.option == 1);
    OptCom12->setChecked(model_.option == 2);
    OptCom13->setChecked(model_.option == 3);
    OptCom14->setChecked(model_.option == 4);
    // No user can choose COM3, but a stored choice can: while it is the
    // link Send uses, the window shows it.
    OptCom13->setVisible(model_.option == 3);
    // Each box is compared first because setText puts the cursor at the end, which would break the
    // user's typing in the middle of the text.
    if (Text1->text() != model_.Text1)
        Text1->setText(model_.Text1);
    if (Text2->text() != model_.Text2)
        Text2->setText(model_.Text2);
    if (Text4->text() != model_.Text4)
        Text4->setText(model_.Text4);
    Command2->setEnabled(model_.command2Enabled);
    cmdOk->setEnabled(model_.cmdOkEnabled);
    syncing_ = false;
}

void SendWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The address box of the page shown takes the keys first. Shown again
    // after the graphic list went out hidden, the window keeps the focus
    // where the user left it.
    if (!shownBefore_)
        (model_.page == 1 ? Text1 : Text4)->setFocus();
    shownBefore_ = true;
}

} // namespace tavolin

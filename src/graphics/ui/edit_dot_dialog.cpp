// Layout and OK of the ISN dialog.
#include "graphics/ui/edit_dot_dialog.h"

#include "graphics/lattice_editor.h"
#include "platform/ui/window_keys.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>

namespace tavolin {

EditDotDialog::EditDotDialog(LatticeEditor &editor, QWidget *parent) : QDialog(parent), editor_(editor)
{
    setObjectName(QStringLiteral("frmEditDot"));
    setWindowTitle(EditNumberTitle);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // A fixed size and hint keep the dialog from being resized.
    setFixedSize(395, 105);

    // The prompt text comes from the editor.
    label1_ = new QLabel(editor.editNumberPrompt(), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(24, 16, 249, 33);
    label1_->setWordWrap(true);

    txtISN_ = new QLineEdit(this);
    txtISN_->setObjectName(QStringLiteral("txtISN"));
    txtISN_->setGeometry(88, 56, 73, 25);
    // Four characters and the digits-only validator below limit the entry to at most 9999, or an
    // empty text.
    txtISN_->setMaxLength(4);
    txtISN_->setFont(QFont(QStringLiteral("Tahoma"), 12));
    // Digits only: any other character typed is dropped.
    txtISN_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtISN_));
    // Enter in the box runs the same OK as the button.
    connect(txtISN_, &QLineEdit::returnPressed, this, &EditDotDialog::cmdOk_Click);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("CmdOK"));
    ok->setGeometry(312, 32, 65, 25);
    auto *cancel = new QPushButton(QStringLiteral("ОТМЕНА"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setGeometry(312, 72, 65, 25);
    cancel->setFont(QFont(QStringLiteral("Times New Roman"), 8));
    connect(ok, &QPushButton::clicked, this, &EditDotDialog::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the number box is the box's own OK; the window has no
    // default button, so OK never runs twice.
    useWindowKeys(*this);
    // The number box has focus when the dialog opens, so typing starts there.
    txtISN_->setFocus();
    // Centred on the primary screen's free area; with no primary screen the dialog stays where Qt
    // puts it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void EditDotDialog::cmdOk_Click()
{
    // The editor checks the text and shows the graphic; only a true result closes the dialog as
    // accepted.
    if (editor_.editNumber(txtISN_->text())) {
        accept();
        return;
    }
    // On a rejected number the text is selected and focused so the next keystroke replaces it, and
    // the dialog is centred again.
    txtISN_->selectAll();
    txtISN_->setFocus();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace tavolin

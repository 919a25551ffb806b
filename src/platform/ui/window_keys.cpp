// The table of default and cancel buttons, and the key filter that applies it.
#include "platform/ui/window_keys.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace tavolin {

namespace {

// Only the send window has a default button: Enter anywhere in it uploads
// through "OK", which lies outside the visible page. No window has a cancel
// button: the pickers' "ОТМЕНА" and "Закрыть", the ISN dialog's "ОТМЕНА" and
// the settings dialogs' "OK" are ordinary buttons, pressed by the mouse, by
// Enter while they have the focus, or by the space bar.
constexpr WindowKeys Windows[] = {
    {"frmSend", "cmdOk", nullptr},
    // Settings dialogs.
    {"frmschedule", nullptr, nullptr},
    {"frmworktime", nullptr, nullptr},
    {"frmalarm", nullptr, nullptr},
    {"frmsettime", nullptr, nullptr},
    {"frmSpecial", nullptr, nullptr},
    // Element pickers.
    {"frmCartoon", nullptr, nullptr},
    {"frmBeep", nullptr, nullptr},
    {"frmBitMap", nullptr, nullptr},
    {"frmSymbol", nullptr, nullptr},
    {"frmExtendChar", nullptr, nullptr},
    {"frmUserBitMap", nullptr, nullptr},
    // User graphics: the lattice editor closes by "Выход" or its title bar.
    {"frmDot", nullptr, nullptr},
    {"frmEditDot", nullptr, nullptr},
    {"frmBMPList", nullptr, nullptr},
    // The main window's small dialogs.
    {"frmoption", nullptr, nullptr},
    {"frmAbout", nullptr, nullptr},
};

class WindowKeyFilter : public QObject {
public:
    explicit WindowKeyFilter(QDialog &dialog) : QObject(&dialog), dialog_(dialog) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &dialog_)
            return false;
        if (event->type() == QEvent::Show) {
            settleButtons();
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        // A key reaches the window itself only when the widget with the focus
        // left it alone (a line edit's Enter, a list's Escape...).
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool escape = key->key() == Qt::Key_Escape;
        if (!enter && !escape)
            return false;
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods == Qt::NoModifier) {
            const WindowKeys *keys = windowKeys(dialog_.objectName());
            if (enter) {
                QPushButton *focused = qobject_cast<QPushButton *>(dialog_.focusWidget());
                press(focused ? focused : button(keys ? keys->defaultButton : nullptr));
            } else {
                press(button(keys ? keys->cancelButton : nullptr));
            }
        }
        return true;  // never QDialog's own choice of a button, nor its Escape
    }

private:
    QPushButton *button(const char *name) const
    {
        return name ? dialog_.findChild<QPushButton *>(QLatin1String(name)) : nullptr;
    }

    void press(QPushButton *b) const
    {
        if (b && b->isEnabled() && b->isVisibleTo(&dialog_))
            b->click();
    }

    // Qt makes a dialog's buttons "auto default": the first one, or the one
    // last focused, would take Enter pressed in a list or a box. Only the
    // window's own default button is marked as such.
    void settleButtons() const
    {
        const WindowKeys *keys = windowKeys(dialog_.objectName());
        QPushButton *def = button(keys ? keys->defaultButton : nullptr);
        for (QPushButton *b : dialog_.findChildren<QPushButton *>()) {
            b->setAutoDefault(false);
            b->setDefault(b == def);
        }
    }

    QDialog &dialog_;
};

} // namespace

const WindowKeys *windowKeys(const QString &windowName)
{
    for (const WindowKeys &w : Windows)
        if (windowName == QLatin1String(w.window))
            return &w;
    return nullptr;
}

void useWindowKeys(QDialog &dialog)
{
    dialog.installEventFilter(new WindowKeyFilter(dialog));
}

} // namespace tavolin

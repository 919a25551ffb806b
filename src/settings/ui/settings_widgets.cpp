// The settings dialogs' shared widgets.
#include "settings/ui/settings_widgets.h"

#include "platform/ui/window_keys.h"
#include "settings/dialog_values.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QSignalBlocker>

namespace tavolin {

void setupSettingsDialog(QDialog &dialog, const QString &objectName, const QString &title, int widthTwips,
                         int heightTwips)
{
    dialog.setObjectName(objectName);
    dialog.setWindowTitle(title);
    // Only a title bar and a close box are shown, without minimise or maximise buttons, and the
    // size cannot be changed.
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setFixedSize(twips(widthTwips), twips(heightTwips));
    // Applied last, to the finished dialog.
    useWindowKeys(dialog);
}

QLabel *label(QWidget *parent, const QString &name, const QString &text, int x, int y, int w, int h)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(x, y, w, h);
    return l;
}

QComboBox *timeList(QWidget *parent, const QString &name, int count, int x, int y, int w)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems(timeItems(count));
    // The first item starts out selected.
    list->setCurrentIndex(0);
    // The drop-down shows at most 12 rows at a time and scrolls for the rest.
    list->setMaxVisibleItems(12);
    list->setGeometry(x, y, w, 22);
    return list;
}

QListWidget *tickList(QWidget *parent, const QString &name, const QStringList &items, int x, int y, int w, int h)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    for (const QString &text : items) {
        auto *item = new QListWidgetItem(text, list);
        // Items can be ticked but not selected.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    QPalette colours = list->palette();
    // Teal background with white text.
    colours.setColor(QPalette::Base, QColor(0, 128, 128));
    colours.setColor(QPalette::Text, Qt::white);
    list->setPalette(colours);
    list->setGeometry(x, y, w, h);
    return list;
}

namespace {
void showTick(QListWidget *list, int row, bool ticked)
{
    // item returns null for a row past the end, so extra bits beyond the list's items are skipped.
    if (QListWidgetItem *item = list->item(row))
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}
} // namespace

template <size_t N>
void showTicks(QListWidget *list, const std::bitset<N> &ticks)
{
    // Without the blocker, each setCheckState would emit itemChanged and write the value back into
    // the model.
    const QSignalBlocker block(list);
    for (size_t i = 0; i < N; ++i)
        showTick(list, int(i), ticks[i]);
}
// Only the 99-bit form is instantiated in this file.
template void showTicks<99>(QListWidget *, const std::bitset<99> &);

void showTicks(QListWidget *list, const std::array<bool, 7> &ticks)
{
    const QSignalBlocker block(list);
    for (size_t i = 0; i < ticks.size(); ++i)
        showTick(list, int(i), ticks[i]);
}

QValidator::State NumberBoxValidator::validate(QString &input, int &pos) const
{
    // numberBoxEdit either rejects the text or returns it, possibly rewritten.
    const std::optional<QString> text = numberBoxEdit(input);
    if (!text)
        return Invalid;
    if (*text != input) {
        // The cursor is kept but clamped to the new length: at 3 on a text cut to 2 characters it
        // moves to 2.
        pos = int(qMin<qsizetype>(pos, text->size()));
        input = *text;
    }
    // Text that passes is always Acceptable, never Intermediate.
    return Acceptable;
}

QLineEdit *numberBox(QWidget *parent, const QString &name, int x, int y, int w)
{
    auto *box = new QLineEdit(QStringLiteral("0"), parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignCenter);
    box->setMaxLength(NumberBoxLength);
    box->setValidator(new NumberBoxValidator(box));
    box->setGeometry(x, y, w, 22);
    return box;
}

void showIndex(QComboBox *list, int index)
{
    const QSignalBlocker block(list);
    // The blocker keeps currentIndexChanged from firing while the model is mirrored.
    list->setCurrentIndex(index);
}

void showText(QLineEdit *box, const QString &text)
{
    // Leaving equal text alone avoids setText, which moves the cursor to the end while the user is
    // typing.
    if (box->text() == text)
        return;
    const QSignalBlocker block(box);
    box->setText(text);
}

} // namespace tavolin

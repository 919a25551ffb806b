// Building blocks the settings dialogs share: the dialog frame, time lists,
// tick lists and the numeric boxes with their key filter.
#pragma once

#include <QString>
#include <QStringList>
#include <QValidator>

#include <array>
#include <bitset>

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;

namespace tavolin {

// Design sizes are given in twips; 15 twips make a pixel on a 96-dpi screen.
constexpr int twips(int t) { return (t + 7) / 15; }

// Fixed dialog border, title and close box only, no taskbar entry; Enter and
// Escape as in every window of the program.
void setupSettingsDialog(QDialog &dialog, const QString &objectName, const QString &title, int widthTwips,
                         int heightTwips);

QLabel *label(QWidget *parent, const QString &name, const QString &text, int x, int y, int w, int h = 20);

// A drop-down list that only allows a choice, holding "00".."count-1".
QComboBox *timeList(QWidget *parent, const QString &name, int count, int x, int y, int w = 50);

// A list with a tick box before each item, white text on teal.
QListWidget *tickList(QWidget *parent, const QString &name, const QStringList &items, int x, int y, int w, int h);
// Sets the ticks without raising the list's change signal.
template <size_t N>
void showTicks(QListWidget *list, const std::bitset<N> &ticks);
void showTicks(QListWidget *list, const std::array<bool, 7> &ticks);

// The numeric boxes: digits only, at most three, whether typed or pasted;
// blanks around a pasted number are dropped.
class NumberBoxValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};
QLineEdit *numberBox(QWidget *parent, const QString &name, int x, int y, int w = 50);

// Sets a combo box's index or a box's text from the model without raising
// the signals a user's change raises.
void showIndex(QComboBox *list, int index);
void showText(QLineEdit *box, const QString &text);

} // namespace tavolin

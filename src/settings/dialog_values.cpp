// Time lists, stored-time reading and the numeric box rules of the settings dialogs.
#include "settings/dialog_values.h"

namespace tavolin {

QStringList timeItems(int count)
{
    QStringList items;
    // For example, timeItems(3) gives "00", "01", "02", and a count of 0 or less gives an empty
    // list.
    for (int i = 0; i < count; ++i)
        items.append(twoDigits(i));
    return items;
}

QString twoDigits(int index)
{
    // This only pads and never cuts: 5 becomes "05", while 123 stays "123".
    return QString::number(index).rightJustified(2, QLatin1Char('0'));
}

int leadingNumber(const QString &text)
{
    qsizetype i = 0;
    // Only spaces and tabs are skipped, so a signed "+5" or "-5" reads as 0.
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    qint64 value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        // Checking after each digit keeps value far from the qint64 limit: "32767" gives 32767,
        // while "40000" gives 0.
        if (value > 32767)
            return 0;  // no list and no box holds such a number
    }
    return int(value);
}

int timeIndex(const QString &stored, int items)
{
    const int value = leadingNumber(stored);
    // For example, "30" in a 24-item hour list selects item 0.
    return value < items ? value : 0;
}

std::optional<QString> numberBoxEdit(const QString &proposed)
{
    // trimmed() removes outer whitespace only, so "12 3" is refused at its inner blank, while an
    // empty text passes.
    const QString text = proposed.trimmed();
    if (text.size() > NumberBoxLength)
        return std::nullopt;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return text;
}

bool numberKeyPasses(QChar c)
{
    // 8 is the Backspace character.
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c.unicode() == 8;
}

QString cappedNumberText(const QString &text)
{
    // For example, "300" and "0300" both become "255", while "abc" has leading number 0 and stays
    // as it is.
    if (!text.isEmpty() && leadingNumber(text) > AlarmMaximum)
        return QString::number(AlarmMaximum);
    return text;
}

QString storedNumberText(const QString &text)
{
    // For example, "007" is stored as "7", and "x" as "0".
    return QString::number(leadingNumber(text));
}

} // namespace tavolin

// File label captions.
#include "document/file_labels.h"

namespace tavolin {

QString fileLabelCaption(int index)
{
    // Captions number files from 1. Index 0 gives "Файл    1 " and index 9 gives "Файл  10 ".
    const int n = index + 1;
    return QStringLiteral("Файл") + (n < 10 ? QStringLiteral("    ") : QStringLiteral("  "))
        + QString::number(n) + QLatin1Char(' ');
}

} // namespace tavolin

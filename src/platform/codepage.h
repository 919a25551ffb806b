// Conversion between Qt strings and the Windows-1251 bytes that documents,
// message texts and sign uploads hold.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

#include <optional>

namespace tavolin {

// True when Qt provides the Windows-1251 converter (Debian's Qt does, through
// ICU). Without it no text can be typed or drawn.
bool codePageAvailable();

QString fromCp1251(const QByteArray &bytes);
QChar charFromCp1251(unsigned char byte);

// Characters without a byte in the code page come out as '?'.
QByteArray toCp1251(const QString &text);

// The byte of a character, or nothing when the code page has none for it
// (such a key is not typed).
std::optional<unsigned char> cp1251Byte(QChar c);
inline bool hasCp1251Byte(QChar c) { return cp1251Byte(c).has_value(); }

} // namespace tavolin

// The signs' Russian letters: the 66 extended characters in picker order
// (33 capitals, Ё after Е, then the 33 small letters), the 18 that the signs
// show through a Latin look-alike, and the byte each other letter goes out as.
#pragma once

#include <QChar>

namespace tavolin {

inline constexpr int ExtendedCharCount = 66;

// The letter at picker index 0..65 (a null QChar outside).
QChar russianLetter(int index);
// Picker index of a Windows-1251 byte that is a Russian letter, else -1.
int russianLetterIndex(unsigned char cp1251);
// The Latin key code that stands for the letter ("A" for А, "b" for Ь ...),
// or 0 when the letter has no look-alike.
int lookAlikeKey(int index);
// The sign's byte for an extended-character element of index 0..65, or -1
// outside that range (the signs have no such letter).
int extendedCharByte(int index);
// The byte a typed character goes out as: a Russian letter typed on the
// keyboard as the signs' own letter (its look-alike, else its extended byte),
// every other byte unchanged.
unsigned char signByteForTyped(unsigned char cp1251);

} // namespace tavolin

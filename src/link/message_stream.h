// The message stream encoder: the document as the bytes a sign stores as its
// message files, with the small mappings from element values to code bytes.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tavolin {

class Document;

// Code bytes of colours, fonts and element parameters; 0 for a value the
// signs have no code for. The text arguments are an element's Kind: modes,
// symbols, built-in graphics, animations, beeps and extended characters carry
// their parameter from the second character on, speeds, pauses and user
// graphics from the third (their prefixes have two characters).
int ReadColorValue(int intColor);    // 0..15 -> "a".."p"
int ReadFontValue(int intFont);      // 0..6  -> "q".."w"
int ReadShow(const QByteArray &strShow);          // mode 0..23 -> "A".."X"
int ReadSymbols(const QByteArray &strSymbols);    // symbol 0..29 -> 66..95
int ReadExChar(const QByteArray &strExChar);      // letter 0..65 -> sign byte; -1 outside
int ReadUserBMP(const QByteArray &strBMP);        // position 1..8 -> "I".."P"
int ReadBMP(const QByteArray &strBMP);            // graphic 0..7 -> "Q".."X"
int ReadCartoon(const QByteArray &strCartoon);    // animation 0..7 -> "i".."p"
int ReadBeep(const QByteArray &strBeep);          // beep 0..2 -> "q".."s"
int ReadSpeed(const QByteArray &strSpeed);        // speed 0..7 -> "1".."8"
int ReadPauses(const QByteArray &strPauses);      // pause 0..7 -> "1".."8"

// The stream of the document as it stands; changes nothing. Refuses (no
// bytes, a reason in *error) a document no editing can produce: records and
// text out of step, a message file number outside 1..99, a time or date
// field with no element three places back, a symbol or letter the signs do
// not have.
std::optional<QByteArray> encodeMessageStream(const Document &doc, QString *error = nullptr);

} // namespace tavolin

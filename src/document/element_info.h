// One element of a message document, the element codes and kind prefixes.
#pragma once

#include "document/fixed_text.h"

#include <QByteArray>
#include <cstdint>

namespace tavolin {

// Element codes as the sign and the record file know them. Every code outside
// 10 and 12..27 is a typed character (there is no code 11).
enum ElementCode : int {
    CodeLineStart = 10,
    CodeMethod = 12,
    CodeParaEnd = 13,
    CodeTime12 = 14,
    CodeDateSlash = 15,
    CodeSymbol = 16,
    CodeBitMap = 17,
    CodeCartoon = 18,
    CodeBeep = 19,
    CodeSpeed = 20,
    CodeDelay = 21,
    CodeUserBitMap = 22,
    CodeExtendChar = 23,
    CodeTimeAmPm = 24,
    CodeTime24 = 25,
    CodeDateYMD = 26,
    CodeDateDash = 27,
};

// Kind prefixes. Kind alone is ambiguous ("110" is pause 0 and mode 10), so
// readers dispatch on Code first and read the parameter after the prefix.
inline constexpr const char *KindChar = "0";
inline constexpr const char *KindMethod = "1";
inline constexpr const char *KindParaEnd = "2";
inline constexpr const char *KindTime = "3";
inline constexpr const char *KindDate = "4";
inline constexpr const char *KindSymbol = "5";
inline constexpr const char *KindBitMap = "6";
inline constexpr const char *KindLineStart = "7";
inline constexpr const char *KindCartoon = "8";
inline constexpr const char *KindBeep = "9";
inline constexpr const char *KindSpeed = "10";
inline constexpr const char *KindDelay = "11";
inline constexpr const char *KindUserBitMap = "12";

// True for the codes that name a control element (10 and 12..27).
inline bool isControlCode(int code) { return code == CodeLineStart || (code >= CodeMethod && code <= CodeDateDash); }

// What a typed-character element may hold, the one table the keyboard and the
// record-file reader share so that every file the editor writes opens again.
// A character byte is anything but a control byte (below 31) and DEL: bytes
// 31..126 and 128..255. A record file from elsewhere may hold any of them.
inline bool isCharacterByte(int b) { return b >= 31 && b <= 255 && b != 127; }
// The 66 Russian letters of Windows-1251: А..я (192..255), Ё (168), ё (184).
inline bool isRussianLetterByte(int b) { return (b >= 192 && b <= 255) || b == 168 || b == 184; }
// What the keyboard types: the character bytes the signs show as text. "\"
// and "^" introduce the stream's codes (the sign would read the next byte as
// a colour, font, speed, pause or insert code), and the code page's bytes
// above 127 other than the Russian letters collide with the sign's
// extended-character bytes and show other letters.
inline bool isTypableByte(int b)
{
    if (!isCharacterByte(b) || b == '\\' || b == '^')
        return false;
    return b < 128 || isRussianLetterByte(b);
}

// The kind prefix a control code implies ("0" for typed characters). For an
// extended character this is the prefix RecordElement writes; the picker's
// insertion writes "0" + index instead.
const char *kindPrefixFor(int code);

struct ElementInfo {
    FixedText<2> Code;
    int32_t LineNo = 0;
    int32_t SeqNo = 0;
    int32_t PosX = 0;
    int32_t PosY = 0;
    int32_t FontIndex = 0;
    int32_t ColorIndex = 0;
    FixedText<3> Kind;
    int32_t FileNo = 0;
    int32_t ParaNo = 0;
    FixedText<4> PicTag;

    // The element code: the number in Code for control elements, else the
    // typed character's byte (0..255).
    int code() const;
    bool isLineStart() const { return Code == "10"; }
    bool isParaEnd() const { return Code == "13"; }
    // The parameter written after the kind prefix (list index, symbol number,
    // graphic position...), or -1 when there is none or it does not parse.
    int param() const;

    friend bool operator==(const ElementInfo &, const ElementInfo &) = default;
};

} // namespace tavolin

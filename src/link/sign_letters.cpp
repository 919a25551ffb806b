// The signs' Russian letters, their Latin look-alikes and extended bytes.
#include "link/sign_letters.h"

namespace tavolin {

namespace {

constexpr int CapitalCount = 33;
constexpr int YoIndex = 6;  // Ё / ё follow Е / е

// Letters shaped like a Latin letter go out as that letter.
struct LookAlike {
    int index;
    char latin;
};
constexpr LookAlike LookAlikes[] = {
    {0, 'A'},  {2, 'B'},  {5, 'E'},  {11, 'K'}, {14, 'H'}, {15, 'O'}, {17, 'P'}, {18, 'C'}, {19, 'T'},
    {22, 'X'}, {29, 'b'}, {33, 'a'}, {38, 'e'}, {44, 'k'}, {48, 'o'}, {50, 'p'}, {51, 'c'}, {55, 'x'},
};

} // namespace

QChar russianLetter(int index)
{
    if (index < 0 || index >= ExtendedCharCount)
        return {};
    const bool small = index >= CapitalCount;
    const int i = small ? index - CapitalCount : index;
    if (i == YoIndex)
        return QChar(small ? 0x0451 : 0x0401);
    const int base = small ? 0x0430 : 0x0410;
    return QChar(base + (i < YoIndex ? i : i - 1));
}

int russianLetterIndex(unsigned char cp1251)
{
    // Windows-1251: А..Я 0xC0..0xDF, а..я 0xE0..0xFF, Ё 0xA8, ё 0xB8.
    if (cp1251 == 0xA8)
        return YoIndex;
    if (cp1251 == 0xB8)
        return CapitalCount + YoIndex;
    if (cp1251 >= 0xC0) {
        const bool small = cp1251 >= 0xE0;
        const int i = cp1251 - (small ? 0xE0 : 0xC0);
        return (small ? CapitalCount : 0) + (i < YoIndex ? i : i + 1);
    }
    return -1;
}

int lookAlikeKey(int index)
{
    for (const LookAlike &l : LookAlikes) {
        if (l.index == index)
            return l.latin;
    }
    return 0;
}

int extendedCharByte(int index)
{
    if (index < 0 || index >= ExtendedCharCount)
        return -1;
    // The signs' character set skips 178 and 181..223.
    if (index < 50)
        return 128 + index;
    if (index == 50)
        return 179;
    if (index == 51)
        return 180;
    return 172 + index;
}

unsigned char signByteForTyped(unsigned char cp1251)
{
    const int index = russianLetterIndex(cp1251);
    if (index < 0)
        return cp1251;
    const int latin = lookAlikeKey(index);
    return static_cast<unsigned char>(latin ? latin : extendedCharByte(index));
}

} // namespace tavolin

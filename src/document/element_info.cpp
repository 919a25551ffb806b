// Element identity helpers: code and parameter read back from a record.
#include "document/element_info.h"

#include <cstring>

namespace tavolin {

// Both extended-character and symbol codes map to "5", the three time codes share "3" and the
// three date codes share "4", so Kind alone cannot tell them apart. Any code not listed, which
// means every typed character, gets "0".
const char *kindPrefixFor(int code)
{
    switch (code) {
    case CodeLineStart: return KindLineStart;
    case CodeMethod: return KindMethod;
    case CodeParaEnd: return KindParaEnd;
    case CodeTime12: case CodeTimeAmPm: case CodeTime24: return KindTime;
    case CodeDateSlash: case CodeDateYMD: case CodeDateDash: return KindDate;
    case CodeSymbol: return KindSymbol;
    case CodeBitMap: return KindBitMap;
    case CodeCartoon: return KindCartoon;
    case CodeBeep: return KindBeep;
    case CodeSpeed: return KindSpeed;
    case CodeDelay: return KindDelay;
    case CodeUserBitMap: return KindUserBitMap;
    case CodeExtendChar: return KindSymbol;
    default: return KindChar;
    }
}

int ElementInfo::code() const
{
    const QByteArray c = Code.bytes();
    // Code is read as a number only when it is two digits starting with 1 or 2 and the number is a
    // control code. "13" gives 13, but "11" is not a control code and falls back to the byte of
    // '1', which is 49.
    if (c.at(0) >= '1' && c.at(0) <= '2' && c.at(1) >= '0' && c.at(1) <= '9') {
        const int n = (c.at(0) - '0') * 10 + (c.at(1) - '0');
        if (isControlCode(n))
            return n;
    }
    // A typed character's Code is its byte followed by a blank. The unsigned cast keeps code-page
    // letters at 128..255 instead of going negative.
    return static_cast<unsigned char>(c.at(0));
}

int ElementInfo::param() const
{
    const int c = code();
    if (!isControlCode(c))
        return -1;
    // Worked example: a speed element with Code "20" and Kind "103" has prefix "10", and the
    // remaining "3" becomes the parameter.
    QByteArray prefix = kindPrefixFor(c);
    QByteArray kind = Kind.trimmed();
    // An extended character inserted inside the text carries "0" + index.
    if (c == CodeExtendChar && kind.startsWith('0'))
        prefix = KindChar;
    // A Kind equal to its bare prefix, or one with some other prefix, has no parameter. Text after
    // the prefix that does not parse as a number also gives -1.
    if (!kind.startsWith(prefix) || kind.size() == prefix.size())
        return -1;
    bool ok = false;
    const int v = kind.mid(prefix.size()).toInt(&ok);
    return ok ? v : -1;
}

} // namespace tavolin

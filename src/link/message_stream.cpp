// The message stream encoder and its code-byte mappings.
#include "link/message_stream.h"

#include "document/document.h"
#include "link/frames.h"
#include "link/sign_letters.h"

namespace tavolin {

namespace {

// The decimal number in Kind from the given 0-based character on, padding
// blanks ignored; -1 when there is none.
int kindParameter(const QByteArray &kind, int from)
{
    // mid takes the text from the 0-based index on and trimmed drops the padding, so "x12 " read
    // from 1 gives 12; any non-digit makes toInt fail and gives -1.
    const QByteArray digits = kind.mid(from).trimmed();
    if (digits.isEmpty())
        return -1;
    bool ok = false;
    const int value = digits.toInt(&ok);
    return ok ? value : -1;
}

int inRange(int value, int low, int high, int base)
{
    // Maps low..high onto consecutive codes from base: colour 3 gives 'a' + 3, which is 'd'; user
    // graphic 1 gives 'I'. Anything outside, including -1 from kindParameter, gives 0.
    return value >= low && value <= high ? base + value - low : 0;
}

// Element 0 is never stored, so a reopened document always has Begin's
// values there; reading them from the constant keeps the bytes of a document
// the same before and after a save.
constexpr int Element0ColorIndex = 1;

class Encoder {
public:
    explicit Encoder(const Document &doc) : doc_(doc) {}
    std::optional<QByteArray> run(QString *error);

private:
    bool fail(const QString &reason)
    {
        error_ = reason;
        return false;
    }
    bool element(int i);
    void newFile(int fileNo);
    void colour(int k, bool force);
    void font(int f);
    int colorIndexOf(int i) const { return i == 0 ? Element0ColorIndex : doc_.Elements[i].ColorIndex; }
    // data_ always holds at least the four header bytes, so index size - 2 exists.
    char secondLast() const { return data_.at(data_.size() - 2); }

    const Document &doc_;
    QByteArray data_;
    // The mode of the current file or paragraph; newFile repeats it in the next header.
    char currentMode_ = 'A';
    // Index of the mode byte that a mode element overwrites; 3 is the "A" in "f01A".
    qsizetype modePos_ = 3;
    // Starting at 0, which no in-range colour or font code equals, makes the first code differ and
    // be written.
    int lastColor_ = 0;
    int lastFont_ = 0;
    // Set at the start and after each paragraph end, so the next character, symbol or extended
    // character writes its colour even when unchanged.
    bool forceColor_ = true;
    QString error_;
};

std::optional<QByteArray> Encoder::run(QString *error)
{
    const int last = doc_.LastIndex;
    // Element i is read from both Elements and MsgText for every i up to LastIndex, so both must
    // hold that many entries.
    if (last < 0 || doc_.Elements.size() <= last || doc_.MsgText.size() <= last) {
        if (error)
            *error = QStringLiteral("the document's records and text are out of step");
        return std::nullopt;
    }
    data_ = QByteArray("f01A");
    // The loop starts at 1; element 0 produces no bytes of its own, and each element compares its
    // FileNo with the one before.
    for (int i = 1; i <= last; ++i) {
        if (!element(i)) {
            if (error)
                *error = QStringLiteral("element %1: %2").arg(i).arg(error_);
            return std::nullopt;
        }
    }
    // Close with three CRs; a paragraph break at the very end gives its "A" up.
    if (secondLast() == CR) {
        data_[data_.size() - 1] = CR;
        data_ += CR;
    } else if (data_.endsWith(CR)) {
        data_ += QByteArray(2, CR);
    } else {
        data_ += QByteArray(3, CR);
    }
    return data_;
}

void Encoder::newFile(int fileNo)
{
    const QByteArray number = QByteArray::number(fileNo).rightJustified(2, '0');
    // When bytes followed the mode byte they are closed with a CR; otherwise the empty file's mode
    // byte is replaced, e.g. "f01A" becomes "f01" CR followed by "f02A".
    if (modePos_ < data_.size() - 1) {
        data_ += CR;
    } else {
        // Nothing followed the last mode byte: the header takes its place.
        data_[data_.size() - 1] = CR;
    }
    // The new header repeats the current mode and becomes the target of later mode elements.
    data_ += 'f' + number + currentMode_;
    modePos_ = data_.size() - 1;
}

void Encoder::colour(int k, bool force)
{
    // Writes a backslash and the code byte only when the colour changes or a caller forces it.
    if (k != lastColor_ || force) {
        data_ += '\\';
        data_ += char(k);
        lastColor_ = k;
    }
}

void Encoder::font(int f)
{
    if (f != lastFont_) {
        data_ += '\\';
        data_ += char(f);
        lastFont_ = f;
    }
}

bool Encoder::element(int i)
{
    const ElementInfo &e = doc_.Elements[i];
    // Only a rise in FileNo starts a file; an equal or lower number continues the current one.
    if (e.FileNo > doc_.Elements[i - 1].FileNo) {
        if (e.FileNo > 99)
            return fail(QStringLiteral("message file %1 has no two-digit number").arg(e.FileNo));
        newFile(e.FileNo);
    }
    // Read as unsigned so codes above 127 compare correctly with the case labels.
    const int c = static_cast<unsigned char>(doc_.MsgText.at(i));
    const int k = ReadColorValue(e.ColorIndex);
    const int f = ReadFontValue(e.FontIndex);
    const QByteArray kind = e.Kind.bytes();
    switch (c) {
    case CodeLineStart:
        break;
    case CodeParaEnd:
        forceColor_ = true;
        // Two paragraph ends in a row give one break: the second sees CR followed by the mode byte
        // and adds nothing.
        if (secondLast() != CR) {
            data_ += CR;
            data_ += 'A';
            currentMode_ = 'A';
            modePos_ = data_.size() - 1;
        }
        break;
    case CodeMethod: {
        const char m = char(ReadShow(kind));
        currentMode_ = m;
        // The mode byte already written is overwritten rather than a new one appended, so the last
        // mode element before the next break or file decides that byte.
        data_[modePos_] = m;
        break;
    }
    case CodeTime12: case CodeTimeAmPm: case CodeTime24:
    case CodeDateSlash: case CodeDateYMD: case CodeDateDash: {
        // PosX below 5 on the previous element counts as a row start here; element 1 never takes
        // this path.
        if (i >= 2 && doc_.Elements[i - 1].PosX < 5) {
            // A field at a row start repeats the colour of the element three
            // places back before its own.
            if (i < 3)
                return fail(QStringLiteral("a field at a row start has no element three places back"));
            // lastColor_ is set directly, so colour(k, false) below writes k only when it differs
            // from this repeated colour.
            lastColor_ = ReadColorValue(colorIndexOf(i - 3));
            data_ += '\\';
            data_ += char(lastColor_);
        }
        colour(k, false);
        font(f);
        char letter = 'C';  // 27
        switch (c) {
        case CodeTime12: letter = 'D'; break;
        case CodeTimeAmPm: letter = 'E'; break;
        case CodeTime24: letter = 'F'; break;
        case CodeDateSlash: letter = 'A'; break;
        case CodeDateYMD: letter = 'B'; break;
        default: break;
        }
        data_ += '^';
        data_ += letter;
        break;
    }
    case CodeSymbol: {
        const int s = ReadSymbols(kind);
        if (s == 0)
            return fail(QStringLiteral("symbol %1 does not exist").arg(QString::fromLatin1(kind.trimmed())));
        colour(k, forceColor_);
        forceColor_ = false;
        font(f);
        data_ += '^';
        // The symbol code goes out as decimal text: symbol 0 gives 66, sent as "^66".
        data_ += QByteArray::number(s);
        break;
    }
    case CodeBitMap: case CodeUserBitMap:
        colour(k, false);
        font(f);
        data_ += '^';
        data_ += char(c == CodeBitMap ? ReadBMP(kind) : ReadUserBMP(kind));
        break;
    case CodeCartoon:
        // Animations and beeps carry no colour or font codes.
        data_ += '^';
        data_ += char(ReadCartoon(kind));
        break;
    case CodeBeep:
        data_ += '^';
        data_ += char(ReadBeep(kind));
        break;
    case CodeSpeed:
        // Speed 0 gives a backslash, "Y" and "1".
        data_ += "\\Y";
        data_ += char(ReadSpeed(kind));
        break;
    case CodeDelay:
        data_ += "\\Z";
        data_ += char(ReadPauses(kind));
        break;
    case CodeExtendChar: {
        const int b = ReadExChar(kind);
        if (b < 0)
            return fail(QStringLiteral("extended character %1 does not exist").arg(QString::fromLatin1(kind.trimmed())));
        colour(k, forceColor_);
        forceColor_ = false;
        font(f);
        data_ += char(b);
        break;
    }
    default:
        // A typed character: after a paragraph end both codes are repeated.
        colour(k, forceColor_);
        // Unlike font(), a forced write here also repeats an unchanged font; forceColor_ is
        // cleared only once both codes are written.
        if (f != lastFont_ || forceColor_) {
            data_ += '\\';
            data_ += char(f);
            lastFont_ = f;
            forceColor_ = false;
        }
        // Typed bytes pass through signByteForTyped rather than going out as stored.
        data_ += char(signByteForTyped(static_cast<unsigned char>(c)));
        break;
    }
    return true;
}

} // namespace

int ReadColorValue(int intColor) { return inRange(intColor, 0, 15, 'a'); }
int ReadFontValue(int intFont) { return inRange(intFont, 0, 6, 'q'); }
int ReadShow(const QByteArray &strShow) { return inRange(kindParameter(strShow, 1), 0, 23, 'A'); }
int ReadSymbols(const QByteArray &strSymbols) { return inRange(kindParameter(strSymbols, 1), 0, 29, 66); }
int ReadUserBMP(const QByteArray &strBMP) { return inRange(kindParameter(strBMP, 2), 1, 8, 'I'); }
int ReadBMP(const QByteArray &strBMP) { return inRange(kindParameter(strBMP, 1), 0, 7, 'Q'); }
int ReadCartoon(const QByteArray &strCartoon) { return inRange(kindParameter(strCartoon, 1), 0, 7, 'i'); }
int ReadBeep(const QByteArray &strBeep) { return inRange(kindParameter(strBeep, 1), 0, 2, 'q'); }
int ReadSpeed(const QByteArray &strSpeed) { return inRange(kindParameter(strSpeed, 2), 0, 7, '1'); }
int ReadPauses(const QByteArray &strPauses) { return inRange(kindParameter(strPauses, 2), 0, 7, '1'); }

int ReadExChar(const QByteArray &strExChar)
{
    // A missing number reaches extendedCharByte as -1; element() refuses any negative result.
    return extendedCharByte(kindParameter(strExChar, 1));
}

std::optional<QByteArray> encodeMessageStream(const Document &doc, QString *error)
{
    return Encoder(doc).run(error);
}

} // namespace tavolin

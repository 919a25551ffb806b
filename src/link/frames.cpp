// Byte frames of the sign protocol: address, requests and graphic upload.
#include "link/frames.h"

#include <algorithm>

namespace tavolin {

namespace {

// Two decimal digits, a one-digit value preceded by "0".
QByteArray twoDigits(int value)
{
    // rightJustified pads but does not cut: 7 gives "07", 123 stays "123".
    return QByteArray::number(value).rightJustified(2, '0');
}

// The first two characters of a list text as frame bytes. The lists hold
// two-character ASCII items; anything else cannot be sent.
std::optional<QByteArray> firstTwo(const QString &text)
{
    if (text.size() < 2)
        return std::nullopt;
    QByteArray out;
    for (int i = 0; i < 2; ++i) {
        // A character above 0x7F, including a surrogate half, has no single frame byte, so the
        // text is refused; characters after the second are ignored.
        const char16_t c = text.at(i).unicode();
        if (c > 0x7F)
            return std::nullopt;
        out.append(char(c));
    }
    return out;
}

std::optional<QByteArray> timeFrame(char letter, const TimeOfDayTexts &t)
{
    const auto h = firstTwo(t.hour);
    const auto m = firstTwo(t.minute);
    const auto s = firstTwo(t.second);
    if (!h || !m || !s)
        return std::nullopt;
    QByteArray out(1, letter);
    out += *h + *m + *s;
    // Letter, six digits and two CRs make nine bytes, e.g. "C123000" plus CR CR for 12:30:00.
    out += QByteArray(2, CR);
    return out;
}

QByteArray threeDigits(int value)
{
    // Clamping keeps the field at three digits: 300 is sent as "255", -4 as "000", 7 as "007".
    value = std::clamp(value, 0, 255);
    return QByteArray::number(value).rightJustified(3, '0');
}

} // namespace

QByteArray AddressFrame(bool allSigns, const std::bitset<SignAddressCount> &chosen)
{
    QByteArray out("~");
    if (allSigns) {
        out += "128";
    } else {
        for (int address = 0; address < SignAddressCount; ++address) {
            // Bit i is address i, so bits 3 and 10 give "~3,10," before the close.
            if (chosen.test(size_t(address)))
                out += QByteArray::number(address) + ',';
        }
    }
    // The trailing comma becomes the closing "~", turning "~3,10," into "~3,10~"; with no address
    // chosen the frame is "~~".
    if (out.endsWith(','))
        out[out.size() - 1] = '~';
    else
        out += '~';
    return out;
}

QByteArray TestFrame()
{
    return QByteArray("t") + QByteArray(3, CR);
}

QByteArray HourlyFrame(bool chimeOn)
{
    return QByteArray(1, chimeOn ? 'B' : 'b') + QByteArray(2, CR);
}

QByteArray ClockFrame(const QDateTime &localNow, bool hour24)
{
    const QDate d = localNow.date();
    const QTime t = localNow.time();
    QByteArray out("E");
    // Sunday 7 % 7 gives '0'; Monday stays '1'.
    out += char('0' + d.dayOfWeek() % 7);  // Qt counts Monday 1 .. Sunday 7
    out += hour24 ? '0' : '1';
    // The double modulo keeps the year in 0..99 even for a negative year, so the field stays two
    // digits.
    out += twoDigits((d.year() % 100 + 100) % 100) + twoDigits(d.month()) + twoDigits(d.day());
    out += twoDigits(t.hour()) + twoDigits(t.minute()) + twoDigits(t.second());
    out += QByteArray(2, CR);
    return out;
}

int alarmNumber(const QString &text)
{
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // Capping at 1000000 keeps value * 10 well inside int however many digits are typed;
        // "12ab" gives 12.
        value = std::min(value * 10 + (c.unicode() - '0'), 1000000);
    }
    return value;
}

QByteArray AlarmFrame(int count, int interval)
{
    return QByteArray("a") + threeDigits(count) + threeDigits(interval) + QByteArray(2, CR);
}

TimeOfDayTexts disabledTimeOfDay()
{
    return {QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00")};
}

std::optional<QByteArray> OnTimeFrame(const TimeOfDayTexts &on)
{
    return timeFrame('C', on);
}

std::optional<QByteArray> OffTimeFrame(const TimeOfDayTexts &off)
{
    return timeFrame('c', off);
}

std::optional<QByteArray> ScheduleFrame(const ScheduleSlot &slot)
{
    // The slot character must be ASCII to fit one byte; an empty text has no slot at all.
    if (slot.slotText.isEmpty() || slot.slotText.at(0).unicode() > 0x7F)
        return std::nullopt;
    QByteArray out("S");
    out += char(slot.slotText.at(0).unicode());
    for (bool day : slot.weekdays)
        out += day ? '1' : '0';
    for (const QString *t : {&slot.startHour, &slot.startMinute, &slot.endHour, &slot.endMinute}) {
        const auto two = firstTwo(*t);
        if (!two)
            return std::nullopt;
        out += *two;
    }
    // Files go out in ascending order: bit 0 as "01", bit 98 as "99".
    for (int i = 0; i < MessageFileChoices; ++i) {
        if (slot.files.test(size_t(i)))
            out += twoDigits(i + 1);
    }
    out += QByteArray(2, CR);
    return out;
}

std::optional<QByteArray> BmpBits(const QImage &dots)
{
    constexpr int Rows = 7, Columns = 80, RowBytes = Columns / 8, Plane = Rows * RowBytes;
    if (dots.isNull() || dots.width() < Columns || dots.height() < Rows)
        return std::nullopt;
    // Converting to RGB32 makes each scan line an array of QRgb whatever the source format.
    const QImage rgb = dots.convertToFormat(QImage::Format_RGB32);
    QByteArray out(BmpBitsSize, '\0');
    // Plane order: red above 64, red above 128, green above 64, green above 128.
    for (int row = 0; row < Rows; ++row) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(row));
        for (int column = 0; column < Columns; ++column) {
            const int red = qRed(line[column]);
            const int green = qGreen(line[column]);
            // Dots pack left to right: row 2, column 13 goes to byte 21 with mask 0x04.
            const int byte = row * RowBytes + column / 8;
            const char mask = char(0x80 >> (column % 8));
            // Red 200 sets this bit and the next plane's; red 100 sets only this one, so each
            // channel gets a two-bit level.
            if (red > 64)
                out[byte] = char(out[byte] | mask);
            if (red > 128)
                out[Plane + byte] = char(out[Plane + byte] | mask);
            if (green > 64)
                out[2 * Plane + byte] = char(out[2 * Plane + byte] | mask);
            if (green > 128)
                out[3 * Plane + byte] = char(out[3 * Plane + byte] | mask);
        }
    }
    return out;
}

std::optional<QByteArray> BmpFrame(const QByteArray &addressFrame, int position, const QByteArray &bmpBits)
{
    if (position < 1 || position > GraphicListMax || bmpBits.size() != BmpBitsSize)
        return std::nullopt;
    QByteArray out = addressFrame;
    out += 'G';
    // Position 1 gives 'A', 8 gives 'H'; the range check above keeps the letter in that span.
    out += char('A' + position - 1);
    out += bmpBits;
    out += QByteArray(2, CR);
    return out;
}

} // namespace tavolin

// Windows-1251 through Qt's own converters; every byte value is mapped once
// into a table so that single characters convert without a converter each.
#include "platform/codepage.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace tavolin {

namespace {

const char *const kName = "windows-1251";

struct Table {
    bool available = false;
    std::array<QChar, 256> toChar{};       // byte -> character (U+FFFD when undefined)
    QHash<char16_t, unsigned char> toByte;  // character -> byte, only exact round trips
};

const Table &table()
{
    static const Table t = [] {
        Table t;
        QStringDecoder probe(kName);
        t.available = probe.isValid();
        if (!t.available)
            return t;
        for (int b = 0; b < 256; ++b) {
            QStringDecoder decoder(kName);
            const QString s = decoder.decode(QByteArray(1, char(b)));
            const bool defined = !decoder.hasError() && s.size() == 1 && s.at(0) != QChar::ReplacementCharacter;
            t.toChar[size_t(b)] = defined ? s.at(0) : QChar(QChar::ReplacementCharacter);
            // Only characters that come back as the same byte count, so
            // best-fit guesses of the converter never type another letter.
            if (defined) {
                QStringEncoder encoder(kName);
                const QByteArray back = encoder.encode(s);
                if (!encoder.hasError() && back.size() == 1 && uchar(back.at(0)) == b)
                    t.toByte.insert(s.at(0).unicode(), uchar(b));
            }
        }
        return t;
    }();
    return t;
}

} // namespace

bool codePageAvailable() { return table().available; }

QString fromCp1251(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out.append(charFromCp1251(uchar(b)));
    return out;
}

QChar charFromCp1251(unsigned char byte)
{
    const Table &t = table();
    return t.available ? t.toChar[byte] : QChar(QChar::ReplacementCharacter);
}

QByteArray toCp1251(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A character outside the basic plane is one '?', not two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        const auto b = cp1251Byte(c);
        out.append(b ? char(*b) : '?');
    }
    return out;
}

std::optional<unsigned char> cp1251Byte(QChar c)
{
    const Table &t = table();
    const auto it = t.toByte.constFind(c.unicode());
    if (it == t.toByte.constEnd())
        return std::nullopt;
    return it.value();
}

} // namespace tavolin

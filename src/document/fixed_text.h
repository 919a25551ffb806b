// A fixed-width text field of a document record: always exactly N bytes,
// padded on the right with blanks and cut at N when a longer text is assigned.
#pragma once

#include <QByteArray>
#include <array>
#include <cstring>

namespace tavolin {

template <int N>
class FixedText {
public:
    FixedText() { bytes_.fill(' '); }
    FixedText(const QByteArray &text) { assign(text); }
    FixedText(const char *text) { assign(QByteArray(text)); }

    void assign(const QByteArray &text)
    {
        bytes_.fill(' ');
        std::memcpy(bytes_.data(), text.constData(), std::min<size_t>(N, size_t(text.size())));
    }
    FixedText &operator=(const QByteArray &text) { assign(text); return *this; }
    FixedText &operator=(const char *text) { assign(QByteArray(text)); return *this; }

    // All N bytes, blanks included.
    QByteArray bytes() const { return QByteArray(bytes_.data(), N); }
    // The text without its right padding.
    QByteArray trimmed() const
    {
        int n = N;
        while (n > 0 && bytes_[n - 1] == ' ')
            --n;
        return QByteArray(bytes_.data(), n);
    }
    char at(int i) const { return bytes_[i]; }
    static constexpr int width() { return N; }

    friend bool operator==(const FixedText &a, const FixedText &b) { return a.bytes_ == b.bytes_; }
    friend bool operator==(const FixedText &a, const char *text) { return a == FixedText(text); }

private:
    std::array<char, N> bytes_;
};

} // namespace tavolin

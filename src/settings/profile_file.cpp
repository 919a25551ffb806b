// Profile-file reading and writing on plain byte lines.
#include "settings/profile_file.h"

#include "platform/safe_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace tavolin {

namespace {

bool plainAscii(const QByteArray &bytes)
{
    for (char c : bytes) {
        if (uchar(c) > 0x7F)
            return false;
    }
    return true;
}

// Names and values pass through the 8-bit code page of the Russian UI.
QString decode(const QByteArray &bytes)
{
    if (plainAscii(bytes))
        return QString::fromLatin1(bytes);
    QStringDecoder decoder("windows-1251");
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

QByteArray encode(const QString &text)
{
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() <= 0x7F;
    if (ascii)
        return text.toLatin1();
    QStringEncoder encoder("windows-1251");
    if (!encoder.isValid())
        return text.toLatin1();
    return encoder.encode(text);
}

QByteArrayView trimBlanks(QByteArrayView bytes)
{
    qsizetype begin = 0, end = bytes.size();
    while (begin < end && (bytes[begin] == ' ' || bytes[begin] == '\t'))
        ++begin;
    while (end > begin && (bytes[end - 1] == ' ' || bytes[end - 1] == '\t'))
        --end;
    return bytes.sliced(begin, end - begin);
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Names are the same when their case-folded texts are: the one rule for
// section and key names.
QString folded(const QByteArray &name)
{
    if (!plainAscii(name))
        return decode(name).toCaseFolded();
    QByteArray lower = name;
    for (char &c : lower)
        c = lowerAscii(c);
    return QString::fromLatin1(lower);
}

// A name a call asks for, kept both ways so that the common all-ASCII case
// compares bytes.
struct Name {
    explicit Name(const QString &name)
        : text(name.trimmed()), bytes(encode(text)), ascii(plainAscii(bytes)), key(folded(bytes))
    {
    }
    QString text;
    QByteArray bytes;
    bool ascii;
    QString key;  // the folded name
};

bool sameName(QByteArrayView stored, const Name &wanted)
{
    const QByteArray storedBytes = stored.toByteArray();
    if (wanted.ascii && plainAscii(storedBytes)) {
        // The folding of plain ASCII, without building the texts.
        if (stored.size() != wanted.bytes.size())
            return false;
        for (qsizetype i = 0; i < stored.size(); ++i) {
            if (lowerAscii(stored[i]) != lowerAscii(wanted.bytes[i]))
                return false;
        }
        return true;
    }
    return folded(storedBytes) == wanted.key;
}

// One line of the file: its text [begin, textEnd) and its line break
// [textEnd, end), empty for a last line without one. Writes splice the bytes
// around the lines they change, so every other byte stays as it was.
struct Span {
    qsizetype begin = 0, textEnd = 0, end = 0;
};

template <class Visit>
void forEachLine(QByteArrayView all, Visit visit)
{
    qsizetype start = 0;
    while (start < all.size()) {
        const qsizetype nl = all.indexOf('\n', start);
        Span s;
        s.begin = start;
        if (nl < 0) {
            s.textEnd = s.end = all.size();
        } else {
            s.textEnd = (nl > start && all[nl - 1] == '\r') ? nl - 1 : nl;
            s.end = nl + 1;
        }
        visit(s, all.sliced(s.begin, s.textEnd - s.begin));
        start = s.end;
    }
}

// The line break used for lines we add: the file's own, CRLF for a new file.
QByteArray lineBreakOf(QByteArrayView all)
{
    const qsizetype nl = all.indexOf('\n');
    if (nl < 0)
        return "\r\n";
    return nl > 0 && all[nl - 1] == '\r' ? "\r\n" : "\n";
}

// "[name]" after optional blanks: a section header (the closing bracket may
// be missing in a damaged file).
bool sectionHeader(QByteArrayView text, QByteArrayView *name)
{
    const QByteArrayView t = trimBlanks(text);
    if (!t.startsWith('['))
        return false;
    qsizetype close = t.indexOf(']');
    if (close < 0)
        close = t.size();
    *name = trimBlanks(t.sliced(1, close - 1));
    return true;
}

bool keyLine(QByteArrayView text, QByteArrayView *name, QByteArrayView *value)
{
    const qsizetype eq = text.indexOf('=');
    if (eq < 0)
        return false;
    *name = trimBlanks(text.first(eq));
    if (name->isEmpty())
        return false;
    QByteArrayView v = text.sliced(eq + 1);
    if (v.endsWith('\r'))  // a stray CR before the line break
        v.chop(1);
    *value = trimBlanks(v);
    return true;
}

struct Contents {
    bool exists = false;
    bool readable = true;
    QByteArray bytes;
};

Contents load(const QString &path)
{
    Contents c;
    QFile file(path);
    if (!file.exists())
        return c;
    c.exists = true;
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        c.readable = false;
        return c;
    }
    c.bytes = file.readAll();
    return c;
}

// Where a key lives: its line (or none), and the line after which a new key
// of the section goes (or none when the section is missing).
struct Place {
    std::optional<Span> key;
    std::optional<Span> sectionEnd;
    QByteArray storedName;
    QByteArray value;
};

Place find(QByteArrayView all, const Name &section, const Name &key)
{
    Place p;
    bool inSection = false;
    bool inFirstSection = false;
    forEachLine(all, [&](const Span &span, QByteArrayView text) {
        QByteArrayView name, value;
        if (sectionHeader(text, &name)) {
            inSection = sameName(name, section);
            inFirstSection = inSection && !p.sectionEnd;
            if (inFirstSection)
                p.sectionEnd = span;
            return;
        }
        if (!inSection || !keyLine(text, &name, &value))
            return;
        // New keys go after the last key of the first such section, so blank
        // lines and a comment heading the next section stay in front of it.
        if (inFirstSection)
            p.sectionEnd = span;
        if (!p.key && sameName(name, key)) {
            p.key = span;
            p.storedName = name.toByteArray();
            p.value = value.toByteArray();
        }
    });
    return p;
}

bool save(const QString &path, const QByteArray &bytes, QString *error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return replaceFile(path, bytes, error);
}

// Why a write did not start, for the user.
const QString UnreadableText = QStringLiteral("файл не удаётся прочитать");
const QString GoneText = QStringLiteral("файла больше нет");
const QString BrokenLineText = QStringLiteral("имя или значение разорвало бы строку файла");

// The break that ends a last line which has none; a damaged file cut between
// CR and LF only needs the LF.
QByteArray finishingBreak(QByteArrayView upToLineEnd, const QByteArray &eol)
{
    return upToLineEnd.endsWith('\r') && eol == "\r\n" ? QByteArray("\n") : eol;
}

bool breaksLines(const QByteArray &bytes)
{
    return bytes.contains('\n') || bytes.contains('\r') || bytes.contains('\0');
}

} // namespace

std::optional<QString> ProfileFile::value(const QString &section, const QString &key, int maxLength) const
{
    const Contents c = load(path_);
    if (!c.exists || !c.readable)
        return std::nullopt;
    const Place p = find(c.bytes, Name(section), Name(key));
    if (!p.key)
        return std::nullopt;
    return decode(p.value.left(std::max(0, maxLength)));
}

QString ProfileFile::readString(const QString &section, const QString &key, const QString &defaultValue,
                                int maxLength) const
{
    const auto v = value(section, key, maxLength);
    return v ? *v : defaultValue.left(std::max(0, maxLength));
}

int ProfileFile::readInt(const QString &section, const QString &key, int defaultValue) const
{
    const auto v = value(section, key, 1 << 20);
    if (!v || v->isEmpty())
        return defaultValue;
    bool ok = false;
    const int n = v->toInt(&ok, 10);
    return ok ? n : defaultValue;
}

ProfileSection ProfileFile::section(const QString &section) const
{
    ProfileSection found;
    const Contents c = load(path_);
    found.exists_ = c.exists;
    if (!c.exists || !c.readable)
        return found;
    const Name wanted(section);
    bool inSection = false;
    forEachLine(c.bytes, [&](const Span &, QByteArrayView text) {
        QByteArrayView name, value;
        if (sectionHeader(text, &name)) {
            inSection = sameName(name, wanted);
            return;
        }
        // The first key of a name counts, as for value().
        if (!inSection || !keyLine(text, &name, &value))
            return;
        const QString key = folded(name.toByteArray());
        if (!found.values_.contains(key))
            found.values_.insert(key, value.toByteArray());
    });
    return found;
}

std::optional<QString> ProfileSection::value(const QString &key, int maxLength) const
{
    const auto it = values_.constFind(Name(key).key);
    if (it == values_.cend())
        return std::nullopt;
    return decode(it->left(std::max(0, maxLength)));
}

namespace {

// One key a write sets.
struct KeyWrite {
    QByteArray name;   // as the caller spelt it, for a key the file lacks
    QByteArray value;
};

// Sets the keys of one section in the bytes of a whole file, in one pass over
// them: an existing key keeps its line and spelling, new keys follow the last
// key of the first such section (or a new section at the end), in the order
// given; a key given twice takes its last value. False, and nothing changed,
// for names and values that would break the line structure.
bool spliceKeys(QByteArray &all, const QString &section, const QList<std::pair<QString, QString>> &values)
{
    const QByteArray sectionBytes = encode(section.trimmed());
    if (sectionBytes.isEmpty() || breaksLines(sectionBytes) || sectionBytes.contains(']'))
        return false;
    QList<KeyWrite> writes;
    QHash<QString, qsizetype> byName;  // folded name -> index in writes
    for (const auto &[key, value] : values) {
        const QByteArray keyBytes = encode(key.trimmed());
        const QByteArray valueBytes = encode(value);
        if (keyBytes.isEmpty() || breaksLines(keyBytes) || breaksLines(valueBytes) || keyBytes.contains('=')
            || keyBytes.startsWith('['))
            return false;
        const QString name = folded(keyBytes);
        const auto it = byName.constFind(name);
        if (it != byName.cend()) {
            writes[*it].value = valueBytes;
        } else {
            byName.insert(name, writes.size());
            writes.append({keyBytes, valueBytes});
        }
    }
    if (writes.isEmpty())
        return true;

    // Where the keys are now, and where new ones go.
    const Name wanted(section);
    std::optional<Span> sectionEnd;
    struct Replace {
        Span line;
        QByteArray storedName;
        qsizetype write;
    };
    QList<Replace> replaces;
    QList<bool> present(writes.size(), false);
    bool inSection = false, inFirstSection = false;
    forEachLine(all, [&](const Span &span, QByteArrayView text) {
        QByteArrayView name, value;
        if (sectionHeader(text, &name)) {
            inSection = sameName(name, wanted);
            inFirstSection = inSection && !sectionEnd;
            if (inFirstSection)
                sectionEnd = span;
            return;
        }
        if (!inSection || !keyLine(text, &name, &value))
            return;
        // New keys go after the last key of the first such section, so blank
        // lines and a comment heading the next section stay in front of it.
        if (inFirstSection)
            sectionEnd = span;
        const auto it = byName.constFind(folded(name.toByteArray()));
        if (it != byName.cend() && !present[*it]) {
            present[*it] = true;
            replaces.append({span, name.toByteArray(), *it});
        }
    });

    const QByteArray eol = lineBreakOf(all);
    QByteArray added;
    for (qsizetype i = 0; i < writes.size(); ++i) {
        if (!present[i])
            added += writes[i].name + '=' + writes[i].value + eol;
    }
    QByteArray out;
    out.reserve(all.size() + added.size() + sectionBytes.size() + 8);
    qsizetype copied = 0;
    auto copyUpTo = [&](qsizetype at) {
        out += QByteArrayView(all).sliced(copied, at - copied);
        copied = at;
    };
    auto insertAdded = [&] {
        if (added.isEmpty())
            return;
        const Span &after = *sectionEnd;
        copyUpTo(after.end);
        if (after.end == after.textEnd)  // the file's last line, without a break
            out += finishingBreak(out, eol);
        out += added;
        added.clear();
    };
    for (const Replace &r : replaces) {
        if (sectionEnd && sectionEnd->end <= r.line.begin)
            insertAdded();
        copyUpTo(r.line.begin);
        out += r.storedName + '=' + writes[r.write].value;
        copied = r.line.textEnd;
    }
    if (sectionEnd)
        insertAdded();
    copyUpTo(all.size());
    if (!added.isEmpty()) {  // no such section yet
        if (!out.isEmpty() && !out.endsWith('\n'))
            out += finishingBreak(out, eol);
        out += '[' + sectionBytes + ']' + eol + added;
    }
    all = out;
    return true;
}

} // namespace

bool ProfileFile::writeString(const QString &section, const QString &key, const QString &value)
{
    return writeStrings(section, {{key, value}});
}

bool ProfileFile::writeStrings(const QString &section, const QList<std::pair<QString, QString>> &values,
                               IfMissing ifMissing)
{
    const Contents c = load(path_);
    if (!c.readable) {
        lastError_ = UnreadableText;
        return false;
    }
    if (!c.exists && ifMissing == IfMissing::Fail) {
        lastError_ = GoneText;
        return false;
    }
    QByteArray all = c.bytes;
    if (!spliceKeys(all, section, values)) {
        lastError_ = BrokenLineText;
        return false;
    }
    return save(path_, all, &lastError_);
}

namespace {

// Rewrites the file without the lines that `drop` names, given whether the
// line lies in `section` and, for a key line, its key. Every other line stays
// byte for byte; a file that loses nothing is not written at all.
bool dropLines(const QString &path, const QString &section,
               const std::function<bool(bool inSection, const QByteArrayView *key)> &drop, QString *error)
{
    const Contents c = load(path);
    if (!c.exists)
        return true;
    if (!c.readable) {
        *error = UnreadableText;
        return false;
    }
    const Name wanted(section);
    QByteArray kept;
    bool inSection = false, removed = false;
    forEachLine(c.bytes, [&](const Span &span, QByteArrayView text) {
        QByteArrayView name, value;
        const bool header = sectionHeader(text, &name);
        if (header)
            inSection = sameName(name, wanted);
        const bool isKey = !header && keyLine(text, &name, &value);
        if (drop(inSection, isKey ? &name : nullptr)) {
            removed = true;
            return;
        }
        kept += QByteArrayView(c.bytes).sliced(span.begin, span.end - span.begin);
    });
    return !removed || save(path, kept, error);
}

} // namespace

bool ProfileFile::removeKeys(const QString &section, const std::function<bool(const QString &key)> &which)
{
    return dropLines(path_, section, [&which](bool inSection, const QByteArrayView *key) {
        return inSection && key && which(decode(key->toByteArray()));
    }, &lastError_);
}

bool ProfileFile::deleteSection(const QString &section)
{
    return dropLines(path_, section, [](bool inSection, const QByteArrayView *) { return inSection; }, &lastError_);
}

} // namespace tavolin

// Profile-file reading and writing on plain byte lines.
#include "settings/profile_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace tavolin {

namespace {

// Names and values pass through the 8-bit code page of the Russian UI.
QString decode(const QByteArray &bytes)
{
    QStringDecoder decoder("windows-1251");
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

QByteArray encode(const QString &text)
{
    QStringEncoder encoder("windows-1251");
    if (!encoder.isValid())
        return text.toLatin1();
    return encoder.encode(text);
}

QByteArray trimBlanks(const QByteArray &bytes)
{
    qsizetype begin = 0, end = bytes.size();
    while (begin < end && (bytes[begin] == ' ' || bytes[begin] == '\t'))
        ++begin;
    while (end > begin && (bytes[end - 1] == ' ' || bytes[end - 1] == '\t'))
        --end;
    return bytes.mid(begin, end - begin);
}

bool sameName(const QByteArray &stored, const QString &wanted)
{
    return decode(stored).compare(wanted.trimmed(), Qt::CaseInsensitive) == 0;
}

// One line of the file: its text and the line break that ended it (empty for
// a last line without one), so untouched lines are written back unchanged.
struct Line {
    QByteArray text;
    QByteArray eol;
};

struct Contents {
    bool exists = false;
    bool readable = true;
    QList<Line> lines;
    QByteArray eol = "\r\n";  // the break used for lines we add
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
    const QByteArray all = file.readAll();
    bool eolChosen = false;
    qsizetype start = 0;
    while (start < all.size()) {
        const qsizetype nl = all.indexOf('\n', start);
        Line line;
        if (nl < 0) {
            line.text = all.mid(start);
            start = all.size();
        } else {
            const bool crlf = nl > start && all[nl - 1] == '\r';
            line.text = all.mid(start, nl - start - (crlf ? 1 : 0));
            line.eol = crlf ? QByteArray("\r\n") : QByteArray("\n");
            if (!eolChosen) {
                c.eol = line.eol;
                eolChosen = true;
            }
            start = nl + 1;
        }
        c.lines.append(line);
    }
    return c;
}

// "[name]" after optional blanks: a section header (the closing bracket may
// be missing in a damaged file).
bool sectionHeader(const QByteArray &text, QByteArray *name)
{
    const QByteArray t = trimBlanks(text);
    if (!t.startsWith('['))
        return false;
    qsizetype close = t.indexOf(']');
    if (close < 0)
        close = t.size();
    *name = trimBlanks(t.mid(1, close - 1));
    return true;
}

bool keyLine(const QByteArray &text, QByteArray *name, QByteArray *value)
{
    const qsizetype eq = text.indexOf('=');
    if (eq < 0)
        return false;
    *name = trimBlanks(text.left(eq));
    if (name->isEmpty())
        return false;
    QByteArray v = text.mid(eq + 1);
    if (v.endsWith('\r'))  // a stray CR before the line break
        v.chop(1);
    *value = trimBlanks(v);
    return true;
}

// Where a key lives: the line index of the key (or -1), and the index after
// which a new key of the section goes (or -1 when the section is missing).
struct Place {
    int keyLine = -1;
    int sectionEnd = -1;
    QByteArray storedName;
    QByteArray value;
};

Place find(const QList<Line> &lines, const QString &section, const QString &key)
{
    Place p;
    bool inSection = false;
    bool inFirstSection = false;
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray name, value;
        if (sectionHeader(lines[i].text, &name)) {
            inSection = sameName(name, section);
            inFirstSection = inSection && p.sectionEnd < 0;
            if (inFirstSection)
                p.sectionEnd = i;
            continue;
        }
        if (!inSection)
            continue;
        const bool isKey = keyLine(lines[i].text, &name, &value);
        // New keys go after the last key of the first such section, so blank
        // lines and a comment heading the next section stay in front of it.
        if (inFirstSection && isKey)
            p.sectionEnd = i;
        if (p.keyLine < 0 && isKey && sameName(name, key)) {
            p.keyLine = i;
            p.storedName = name;
            p.value = value;
        }
    }
    return p;
}

bool save(const QString &path, const QList<Line> &lines)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const Line &l : lines) {
        file.write(l.text);
        file.write(l.eol);
    }
    return file.commit();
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
    const Place p = find(c.lines, section, key);
    if (p.keyLine < 0)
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

bool ProfileFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QByteArray sectionBytes = encode(section.trimmed());
    const QByteArray keyBytes = encode(key.trimmed());
    const QByteArray valueBytes = encode(value);
    if (sectionBytes.isEmpty() || keyBytes.isEmpty() || breaksLines(sectionBytes) || breaksLines(keyBytes)
        || breaksLines(valueBytes) || sectionBytes.contains(']') || keyBytes.contains('=')
        || keyBytes.startsWith('['))
        return false;
    Contents c = load(path_);
    if (!c.readable)
        return false;
    const Place p = find(c.lines, section, key);
    if (p.keyLine >= 0) {
        c.lines[p.keyLine].text = p.storedName + '=' + valueBytes;
    } else {
        if (!c.lines.isEmpty() && c.lines.last().eol.isEmpty())
            c.lines.last().eol = c.eol;
        const Line keyLine{keyBytes + '=' + valueBytes, c.eol};
        if (p.sectionEnd >= 0) {
            if (c.lines[p.sectionEnd].eol.isEmpty())
                c.lines[p.sectionEnd].eol = c.eol;
            c.lines.insert(p.sectionEnd + 1, keyLine);
        } else {
            c.lines.append(Line{'[' + sectionBytes + ']', c.eol});
            c.lines.append(keyLine);
        }
    }
    return save(path_, c.lines);
}

bool ProfileFile::deleteSection(const QString &section)
{
    Contents c = load(path_);
    if (!c.exists)
        return true;
    if (!c.readable)
        return false;
    QList<Line> kept;
    bool inSection = false, removed = false;
    for (const Line &l : std::as_const(c.lines)) {
        QByteArray name;
        if (sectionHeader(l.text, &name))
            inSection = sameName(name, section);
        if (inSection)
            removed = true;
        else
            kept.append(l);
    }
    return !removed || save(path_, kept);
}

} // namespace tavolin

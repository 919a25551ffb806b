// The lattice store: picture files and their keys, kept consistent on failure.
#include "graphics/lattice_store.h"

#include "platform/safe_write.h"
#include "platform/unique_temp_name.h"
#include "settings/settings_file.h"
#include "settings/settings_layout.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QRegularExpression>

namespace tavolin {

namespace {

const QString PicturePrefix = QStringLiteral("dzd");
// A real picture is under 40 kB; anything far larger is not one of ours.
constexpr qint64 MaxPictureBytes = 1 << 20;

void fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

const QRegularExpression &pictureName()
{
    static const QRegularExpression re(QRegularExpression::anchoredPattern(ini::currentLM(1).pattern));
    return re;
}

bool isLatticeKey(const QString &key)
{
    static const QRegularExpression numbered(QStringLiteral("^currentlm[0-9]+$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return key.compare(ini::TotalLM.key, Qt::CaseInsensitive) == 0
        || key.compare(ini::ff.key, Qt::CaseInsensitive) == 0 || numbered.match(key).hasMatch();
}

QString settingsFailure(const SettingsFile &settings)
{
    if (!QFileInfo::exists(settings.path()))
        return QStringLiteral("Файл настроек «%1» не найден: папка данных удалена или недоступна. Ничего не записано.")
            .arg(shown(settings.path()));
    return QStringLiteral("Не удалось записать файл настроек «%1».").arg(shown(settings.path()));
}

quint32 le(const QByteArray &b, int at, int size)
{
    quint32 v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | uchar(b[at + i]);
    return v;
}

// An uncompressed bitmap holds every row in full; the reader would fill the
// rows of a cut file with black and hide the damage.
bool wholeBitmap(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;  // the reader says why
    const QByteArray head = file.read(54);
    if (head.size() < 54 || !head.startsWith("BM"))
        return false;
    const quint32 offset = le(head, 10, 4);
    const quint32 bits = le(head, 28, 2);
    const quint32 compression = le(head, 30, 4);
    if (compression != 0 && compression != 3)  // plain or bit fields
        return false;
    if (bits == 0 || bits > 32)
        return false;
    const qint64 rowBytes = (qint64(LatticePictureWidth) * bits + 31) / 32 * 4;
    return file.size() >= qint64(offset) + rowBytes * LatticePictureHeight;
}

} // namespace

bool isLatticePictureName(const QString &name)
{
    return pictureName().match(name).hasMatch();
}

QImage loadLatticePicture(const QString &path, QString *error)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        fail(error, QStringLiteral("Файл рисунка «%1» не найден.").arg(shown(path)));
        return {};
    }
    const QString notPicture =
        QStringLiteral("Файл «%1» не является рисунком графического объекта 320 x 28.").arg(shown(path));
    if (!info.isFile() || info.size() > MaxPictureBytes) {
        fail(error, notPicture);
        return {};
    }
    if (!wholeBitmap(path)) {
        fail(error, notPicture);
        return {};
    }
    QImageReader reader(path, "bmp");
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead()) {
        fail(error, QFile(path).open(QIODevice::ReadOnly)
                        ? notPicture
                        : QStringLiteral("Файл рисунка «%1» не читается.").arg(shown(path)));
        return {};
    }
    if (reader.size() != QSize(LatticePictureWidth, LatticePictureHeight)) {
        fail(error, notPicture);
        return {};
    }
    QImage image = reader.read();
    if (image.isNull() || image.size() != QSize(LatticePictureWidth, LatticePictureHeight)) {
        fail(error, notPicture);
        return {};
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

LatticeStore::LatticeStore(SettingsFile &settings, const QString &folder)
    : settings_(settings), folder_(folder.isEmpty() ? QFileInfo(settings.path()).absolutePath() : folder)
{
}

int LatticeStore::count() const
{
    settingsSeen_ = settingsSeen_ || QFileInfo::exists(settings_.path());
    return settings_.read(ini::TotalLM);
}

ProfileFile::IfMissing LatticeStore::ifSettingsMissing(int total) const
{
    // Only the first write into an empty data folder creates the settings
    // file. Once the store has read one, or holds graphics, whose count came
    // from one, a missing file means the folder went away: a new file would
    // list graphics without names.
    return settingsSeen_ || total > 0 ? ProfileFile::IfMissing::Fail : ProfileFile::IfMissing::Create;
}

QString LatticeStore::recordedName(int n) const
{
    const QString name = settings_.profile().value(ini::Lattic, ini::currentLM(n).key).value_or(QString());
    return isLatticePictureName(name) ? name : QString();
}

QString LatticeStore::fileName(int n) const
{
    return n >= 1 && n <= count() ? recordedName(n) : QString();
}

bool LatticeStore::isRecorded(int n) const
{
    return !settings_.profile().value(ini::Lattic, ini::currentLM(n).key).value_or(QString()).isEmpty();
}

QString LatticeStore::filePath(int n) const
{
    const QString name = fileName(n);
    return name.isEmpty() ? QString() : QDir(folder_).filePath(name);
}

QImage LatticeStore::picture(int n, QString *error) const
{
    const int total = count();
    if (n < 1 || n > total) {
        fail(error, QStringLiteral("Графического объекта %1 нет: сохранено %2.").arg(n).arg(total));
        return {};
    }
    const QString text = settings_.profile().value(ini::Lattic, ini::currentLM(n).key).value_or(QString());
    if (!isLatticePictureName(text)) {
        fail(error, text.isEmpty()
                        ? QStringLiteral("Для графического объекта %1 не записан файл рисунка.").arg(n)
                        : QStringLiteral("Недопустимое имя файла рисунка графического объекта %1: «%2».").arg(n).arg(text));
        return {};
    }
    const QString path = QDir(folder_).filePath(text);
    // The name cannot leave the folder, but a link with that name could.
    const QFileInfo info(path);
    if (info.exists() && QFileInfo(info.canonicalFilePath()).absolutePath() != QDir(folder_).canonicalPath()) {
        fail(error, QStringLiteral("Файл рисунка «%1» лежит вне папки данных.").arg(shown(path)));
        return {};
    }
    return loadLatticePicture(path, error);
}

bool LatticeStore::saveLattice(int isn, int &total, const QImage &picture, QString *error)
{
    if (total < 0 || isn < 1 || isn > total + 1 || isn > MaxLatticeCount) {
        fail(error, QStringLiteral("Недопустимый номер графического объекта %1.").arg(isn));
        return false;
    }
    if (picture.size() != QSize(LatticePictureWidth, LatticePictureHeight)) {
        fail(error, QStringLiteral("Рисунок графического объекта должен быть 320 x 28."));
        return false;
    }
    const int newTotal = std::max(total, isn);

    // 1. The new picture, under a name no file has yet.
    const QString path = uniqueTempName(folder_, PicturePrefix);
    if (path.isEmpty()) {
        fail(error, QStringLiteral("Не удалось создать файл рисунка в папке «%1».").arg(shown(folder_)));
        return false;
    }
    const QString name = QFileInfo(path).fileName();
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "bmp").write(picture.convertToFormat(QImage::Format_RGB888));
    }
    QString why;
    if (bytes.isEmpty() || !replaceFile(path, bytes, &why)) {
        QFile::remove(path);
        fail(error, QStringLiteral("Не удалось записать файл рисунка «%1»: %2").arg(shown(path), why));
        return false;
    }

    // 2. Its name and the count together.
    const QString previous = recordedName(isn);
    if (!settings_.profile().writeStrings(ini::Lattic,
                                          {{ini::currentLM(isn).key, name}, {ini::TotalLM.key, iniIntText(newTotal)}},
                                          ifSettingsMissing(total))) {
        QFile::remove(path);
        fail(error, settingsFailure(settings_));
        return false;
    }
    settingsSeen_ = true;
    total = newTotal;

    // 3. The picture it replaces; never the one just written (a missing old
    // file may have had the same name). A file left behind is harmless.
    if (!previous.isEmpty() && previous != name)
        QFile::remove(QDir(folder_).filePath(previous));
    return true;
}

bool LatticeStore::deleteLattice(int isn, int total, QString *error)
{
    if (isn < 1 || isn > total)
        return true;  // never saved: nothing to remove
    // One read of the section and one write for all the keys, however many
    // graphics move down.
    const ProfileSection lattic = settings_.profile().section(ini::Lattic);
    const auto name = [&lattic](int n) {
        const QString text = lattic.value(ini::currentLM(n).key).value_or(QString());
        return isLatticePictureName(text) ? text : QString();
    };
    const auto hasKey = [&lattic](int n) { return lattic.value(ini::currentLM(n).key).has_value(); };
    QList<std::pair<QString, QString>> keys{{ini::TotalLM.key, iniIntText(total - 1)}};
    if (isn < total) {
        keys.append({ini::ff.key, iniIntText(isn)});
        // Later graphics move down; a name that is not a picture name is not
        // carried over. A missing key already reads as empty: none is added,
        // so a damaged count cannot fill the file with empty keys.
        for (int d = isn; d < total; ++d) {
            const QString moved = name(d + 1);
            if (!moved.isEmpty() || hasKey(d))
                keys.append({ini::currentLM(d).key, moved});
        }
        if (hasKey(total))
            keys.append({ini::currentLM(total).key, QString()});
    }
    // The picture of a removed graphic stays in the folder (only clearing all
    // removes files); no key names it any more.
    if (!settings_.profile().writeStrings(ini::Lattic, keys, ifSettingsMissing(total))) {
        fail(error, settingsFailure(settings_));
        return false;
    }
    settingsSeen_ = true;
    return true;
}

bool LatticeStore::clearAllLattices(QString *error)
{
    if (ifSettingsMissing(0) == ProfileFile::IfMissing::Fail && !QFileInfo::exists(settings_.path())) {
        fail(error, settingsFailure(settings_));
        return false;
    }
    // The keys first: once they are gone no name points at a missing file.
    if (!settings_.profile().removeKeys(ini::Lattic, isLatticeKey)) {
        fail(error, settingsFailure(settings_));
        return false;
    }
    const QDir dir(folder_);
    const QStringList files = dir.entryList({PicturePrefix + QStringLiteral("*.tmp")}, QDir::Files | QDir::System
                                                                                        | QDir::Hidden);
    for (const QString &file : files) {
        if (isLatticePictureName(file))
            QFile::remove(dir.filePath(file));  // a file that stays is harmless: no key names it
    }
    settings_.write(ini::TotalLM, 0);  // missing reads as 0 as well
    return true;
}

} // namespace tavolin

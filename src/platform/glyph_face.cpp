// Finding and registering the glyph face's font file.
#include "platform/glyph_face.h"

#include <QFile>
#include <QFontDatabase>
#include <QProcess>
#include <QStringList>

namespace tavolin {

namespace {

const char *const kPackage = "fonts-arphic-uming";
const char *const kKnownPath = "/usr/share/fonts/truetype/arphic/uming.ttc";

QString fontconfigPath()
{
    QProcess fcMatch;
    fcMatch.start(QStringLiteral("fc-match"),
                  {QStringLiteral("-f"), QStringLiteral("%{file}"), QString::fromLatin1(kGlyphFamily)});
    if (!fcMatch.waitForFinished(5000) || fcMatch.exitStatus() != QProcess::NormalExit ||
        fcMatch.exitCode() != 0) {
        fcMatch.kill();
        fcMatch.waitForFinished(1000);
        return {};
    }
    const QString path = QString::fromLocal8Bit(fcMatch.readAllStandardOutput()).trimmed();
    // fontconfig answers with its best substitute when the face is missing;
    // only the arphic file is the face we want.
    if (!path.contains(QLatin1String("uming"), Qt::CaseInsensitive))
        return {};
    return path;
}

QString missingText(const QString &path, const QString &why)
{
    return QStringLiteral("The glyph face \"%1\" could not be loaded from \"%2\": %3. "
                          "Install the Debian package %4 (sudo apt-get install %4) "
                          "or set TAVOLIN_GLYPH_FONT to the path of its font file.")
        .arg(QString::fromLatin1(kGlyphFamily), path, why, QString::fromLatin1(kPackage));
}

} // namespace

GlyphFace loadGlyphFaceFrom(const QString &path)
{
    GlyphFace face;
    face.path = path;
    if (path.isEmpty() || !QFile::exists(path)) {
        face.error = missingText(path.isEmpty() ? QStringLiteral("(not found)") : path,
                                 QStringLiteral("the file does not exist"));
        return face;
    }
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) {
        face.error = missingText(path, QStringLiteral("it is not a readable font file"));
        return face;
    }
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        face.error = missingText(path, QStringLiteral("the file holds no font family"));
        return face;
    }
    // A collection holds several families; prefer the one the glyphs ask for.
    const QString wanted = QString::fromLatin1(kGlyphFamily);
    face.family = families.contains(wanted) ? wanted : families.first();
    return face;
}

const GlyphFace &loadGlyphFace()
{
    static const GlyphFace face = [] {
        QString path = qEnvironmentVariable("TAVOLIN_GLYPH_FONT");
        if (path.isEmpty())
            path = fontconfigPath();
        if (path.isEmpty() && QFile::exists(QString::fromLatin1(kKnownPath)))
            path = QString::fromLatin1(kKnownPath);
        return loadGlyphFaceFrom(path);
    }();
    return face;
}

QString glyphFaceFamily() { return loadGlyphFace().family; }

} // namespace tavolin

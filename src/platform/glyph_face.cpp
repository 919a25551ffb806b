// Finding and registering the glyph face's font file.
#include "platform/glyph_face.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace tavolin {

namespace {

// The package name appears in every error text; the known path is tried last, when neither the
// environment variable nor fontconfig gives a file.
const char *const kPackage = "fonts-arphic-uming";
const char *const kKnownPath = "/usr/share/fonts/truetype/arphic/uming.ttc";

// Asks the fontconfig library (already loaded by Qt) which file holds the
// family, without starting fc-match as a child process.
QString fontconfigPath()
{
    if (!FcInit())
        return {};
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(kGlyphFamily));
    // Substitution fills in the pattern's defaults before matching; the match returned is owned
    // here, so both it and the pattern are destroyed below.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    QString path;
    FcChar8 *file = nullptr;
    // The file string belongs to the match, so it is copied into a QString before the match is
    // destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
        path = QString::fromUtf8(reinterpret_cast<const char *>(file));
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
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
    // addApplicationFont returns -1 when Qt cannot read the file as a font.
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
    // A file that lacks the wanted family still gives its first family, so ok() can hold with a
    // different face than the glyphs ask for.
    face.family = families.contains(wanted) ? wanted : families.first();
    return face;
}

QString glyphFacePath()
{
    // The lambda runs once, on the first call; later calls return the same path even if the
    // environment or the files change.
    static const QString path = [] {
        QString found = qEnvironmentVariable("TAVOLIN_GLYPH_FONT");
        if (found.isEmpty())
            found = fontconfigPath();
        // The known file is used only when it exists, so a missing package leaves the path empty
        // and the error reads "(not found)".
        if (found.isEmpty() && QFile::exists(QString::fromLatin1(kKnownPath)))
            found = QString::fromLatin1(kKnownPath);
        return found;
    }();
    return path;
}

QString glyphFaceMissing()
{
    const QString path = glyphFacePath();
    // Only existence is tested: a file that exists but is no font passes here and fails later in
    // loadGlyphFaceFrom.
    if (!path.isEmpty() && QFile::exists(path))
        return {};
    return missingText(path.isEmpty() ? QStringLiteral("(not found)") : path,
                       QStringLiteral("the file does not exist"));
}

const GlyphFace &loadGlyphFace()
{
    // A failed load is kept as well, so later calls return the same error without trying again.
    static const GlyphFace face = loadGlyphFaceFrom(glyphFacePath());
    return face;
}

// The first call registers the face, so it needs a QGuiApplication too.
QString glyphFaceFamily() { return loadGlyphFace().family; }

} // namespace tavolin

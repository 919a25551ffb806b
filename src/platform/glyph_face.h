// The face the sign glyphs are printed in, loaded from its font file so that
// every machine draws the same pixels.
#pragma once

#include <QString>

namespace tavolin {

struct GlyphFace {
    QString family;  // empty when loading failed
    QString path;    // the font file used (or tried)
    QString error;   // a text for the user when loading failed
    bool ok() const { return !family.isEmpty(); }
};

// The family name the glyph pictures ask for.
inline constexpr const char *kGlyphFamily = "AR PL UMing CN";

// Loads the glyph face once per run and returns the same result afterwards.
// The file is $TAVOLIN_GLYPH_FONT when set, else the one fontconfig names for
// the family, else the file the Debian package installs. Needs a
// QGuiApplication. On failure the program should stop with `error`.
const GlyphFace &loadGlyphFace();

// The font file loadGlyphFace uses (found once per run; may be empty).
QString glyphFacePath();
// Empty when the face's file exists; else the text loading it would fail
// with. Cheap: registering the face is left for later.
QString glyphFaceMissing();

// Loads a face from a given font file (no caching); used by loadGlyphFace and
// by tests.
GlyphFace loadGlyphFaceFrom(const QString &path);

// The family of the loaded glyph face, or an empty string when it is missing.
QString glyphFaceFamily();

} // namespace tavolin

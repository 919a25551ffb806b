// The stored user graphics: one 320 x 28 picture file per graphic in the data
// folder, their names and count in section [Lattic] of the settings file.
#pragma once

#include "settings/profile_file.h"

#include <QImage>
#include <QString>

namespace tavolin {

class SettingsFile;

// A graphic is 80 x 7 dots; its picture gives each dot a 4 x 4 block.
inline constexpr int LatticeColumns = 80;
inline constexpr int LatticeRows = 7;
inline constexpr int LatticeBlock = 4;
inline constexpr int LatticePictureWidth = LatticeColumns * LatticeBlock;  // 320
inline constexpr int LatticePictureHeight = LatticeRows * LatticeBlock;    // 28
inline constexpr int MaxLatticeCount = 32767;

// "dzd" + 1 to 4 upper-case hexadecimal digits + ".tmp": the only names the
// store writes, and the only names it follows when it reads the settings.
bool isLatticePictureName(const QString &name);

// Reads a picture file: an uncompressed bitmap of exactly 320 x 28 pixels,
// returned as Format_RGB32. A null image and the reason in *error otherwise.
QImage loadLatticePicture(const QString &path, QString *error = nullptr);

// The settings file is outside input: counts, numbers and names read from it
// are checked before they are used, and reading never writes anything. Every
// operation that fails leaves the settings and the pictures they name as they
// were and says why in *error. A write that finds gone the settings file the
// store read (or whose count it was given) fails and writes nothing; only
// the first write into an empty data folder creates the file.
class LatticeStore {
public:
    // The pictures live in the settings file's folder unless another one is
    // given.
    explicit LatticeStore(SettingsFile &settings, const QString &folder = QString());

    QString folder() const { return folder_; }
    SettingsFile &settings() { return settings_; }

    // The number of stored graphics (TotalLM; 0 when missing or not a count).
    int count() const;
    // The picture file name recorded for graphic n (1 to count()), without
    // folder; empty when n is out of range or the recorded text is empty or
    // not a picture name.
    QString fileName(int n) const;
    // Whether any text is recorded as the picture name of graphic n (an
    // empty key means the graphic has no picture).
    bool isRecorded(int n) const;
    // The full path of fileName(n) in the data folder, or empty.
    QString filePath(int n) const;
    // The picture of graphic n: 320 x 28, Format_RGB32; a null image and the
    // reason when n is out of range, its name is missing or invalid, or the
    // file is missing, unreadable or not such a picture.
    QImage picture(int n, QString *error = nullptr) const;

    // Stores the picture (320 x 28) as graphic isn, 1 to total + 1; total is
    // the count the editor shows and becomes isn when isn is a new graphic.
    // The new picture file is written first, then its name and the count in
    // one settings write, and only then the previous picture of isn removed.
    bool saveLattice(int isn, int &total, const QImage &picture, QString *error = nullptr);
    // Removes graphic isn of total: the later graphics move down by one, all
    // in one settings write. A number above total (a graphic never saved)
    // changes nothing.
    bool deleteLattice(int isn, int total, QString *error = nullptr);
    // Removes every graphic: the count, name and last-deleted keys and every
    // file named like a picture. The other keys of the section (the sign's
    // TCP address and port) stay. The count is 0 afterwards.
    bool clearAllLattices(QString *error = nullptr);

private:
    // The recorded name of graphic n whatever the count, when it is valid.
    QString recordedName(int n) const;
    // Whether a write may create a missing settings file.
    ProfileFile::IfMissing ifSettingsMissing(int total) const;

    SettingsFile &settings_;
    QString folder_;
    mutable bool settingsSeen_ = false;  // the settings file was there at a read or written
};

} // namespace tavolin

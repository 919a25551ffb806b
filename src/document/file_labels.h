// The 99 message-file labels beside the canvas, as plain data the UI shows.
#pragma once

#include <QString>
#include <array>

namespace tavolin {

struct FileLabel {
    QString caption;
    bool visible = false;
    bool highlighted = true;  // highlighted: white on blue; plain: RGB(0,128,255) on black
    int left = 16;            // inside the label strip
    int top = 0;              // PosY of the file's first element + 6
};

inline constexpr int LabelCount = 99;
inline constexpr int LabelTopOffset = 6;

// "Файл" + four blanks before 1..9, two blanks before 10..99, one trailing blank.
QString fileLabelCaption(int index);

using FileLabels = std::array<FileLabel, LabelCount>;

} // namespace tavolin

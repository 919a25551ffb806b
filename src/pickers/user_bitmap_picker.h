// The user graphic picker without its window: the rows of the working
// graphic set, the pick, and the insertion of the picked graphic.
#pragma once

#include <QImage>
#include <QString>
#include <QVector>

namespace tavolin {

class Editor;
class LatticeStore;
class Prompter;

inline constexpr int UserBitMapWidth = 320;
inline constexpr int UserBitMapRowPitch = 32;  // 28 pixels of picture and a gap of 4
inline const QString UserBitMapHintTitle = QStringLiteral("Подсказка");

class UserBitMapPicker {
public:
    // Load: reads the working set at the document's GraphicSetPath and the
    // stored pictures of its entries. Nothing is shown when no graphic is
    // stored, the set file is missing, or the set is refused (then the file
    // and the reason are shown once); an entry whose picture cannot be loaded
    // gives a black row.
    UserBitMapPicker(Editor &editor, LatticeStore &store, Prompter &prompter);

    Editor &editor;

    // Row k (1-based) is picUserBMP[k - 1], its graphic's picture.
    QVector<QImage> picUserBMP;
    // Position of the picked row, 0 until the first pick.
    int SelectedIndex = 0;
    // "Вставить": enabled by the first pick.
    bool insertEnabled = false;
    // The picked graphic, 320 x 28.
    QImage picInsert;

    int rowCount() const { return int(picUserBMP.size()); }
    // The row at a point of the rows' container (1-based), 0 for none.
    int rowAt(int x, int y) const;

    // A click on row k: it becomes the graphic "Вставить" inserts.
    void pick(int row);
    // "Вставить" and a double-click on a row: the picked graphic at the caret.
    void insert();
};

} // namespace tavolin

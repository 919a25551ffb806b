// The lattice editor's decisions without its widgets: the ISN and count it
// shows, the palette, the grid's mouse and keys, and the File and Edit
// commands, over one grid model and the store.
#pragma once

#include "graphics/lattice_model.h"

#include <QObject>
#include <QString>

#include <array>

namespace tavolin {

class CaretBlink;
class LatticeStore;
class Prompter;

inline const QString LatticeEditorTitle = QStringLiteral(" Графика");  // one leading blank
inline const QString EditNumberTitle = QStringLiteral("Введите ISN");
inline const QString LatticeHintTitle = QStringLiteral("Подсказка");
inline const QString LatticeErrorTitle = QStringLiteral("Ошибка");
inline const QString DeleteLatticeQuestion = QStringLiteral("Вы действительно хотите удалить графический объект?");
inline const QString ClearAllQuestion =
    QStringLiteral("Вы потеряете все графические объекты! Вы действительно хотите удалить?");

// The eight colours a dot can take, two columns of swatches.
inline constexpr std::array<QRgb, 8> LatticePalette{0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFFBB6A00,
                                                    0xFF800000, 0xFF008000, 0xFF808000, 0xFFFF8000};

class LatticeEditor : public QObject {
    Q_OBJECT
public:
    // blink: the main window's caret, hidden while the editor is open (may be null).
    LatticeEditor(LatticeStore &store, Prompter &prompter, CaretBlink *blink, QObject *parent = nullptr);

    LatticeModel grid;

    // The ISN being edited (1 to total() + 1) and the count the editor works with.
    int isn() const { return isn_; }
    int total() const { return total_; }
    int selectedSwatch() const { return swatch_; }
    // "Очистить", "Редактировать старую решетку" and "Очистить всю графику".
    bool editItemsEnabled() const { return editItems_; }

    // Opening: hides the caret, marks swatch 0 and starts a new graphic
    // numbered after the stored count.
    void load();
    // Closing: the caret blinks again.
    void unload();

    void pickSwatch(int index);
    // "Новый": a blank new graphic after the stored count.
    void newLattice();
    // "Очистить": after Yes, removes the graphic shown and opens afresh.
    void deleteLattice();
    // "Очистить всю графику": after Yes, removes every graphic.
    void clearAll();

    // The grid's mouse (pixels of the grid; buttons 1 left, 2 right, 4 middle).
    void mouseDown(int button, int x, int y);
    void mouseMove(int buttons, int x, int y);
    // Ends the stroke and saves the graphic shown under the ISN, whatever
    // was painted. False when the save failed (the user was told).
    bool mouseUp();
    // Arrow keys (37 to 40) step through the stored graphics.
    void keyDown(int keyCode);

    // The number dialog: its prompt, and its OK. True when the text names a
    // stored graphic, which is then shown; false leaves everything as it was.
    QString editNumberPrompt() const;
    bool editNumber(const QString &text);

signals:
    // Anything shown may have changed.
    void changed();

private:
    void startNew();
    // Shows stored graphic m; an empty key shows nothing new, a picture that
    // cannot be read is reported and shown as black.
    void view(int m);
    void showError(const QString &text);

    LatticeStore &store_;
    Prompter &prompter_;
    CaretBlink *blink_;
    int isn_ = 1;
    int total_ = 0;
    int swatch_ = 0;
    bool editItems_ = false;
};

} // namespace tavolin

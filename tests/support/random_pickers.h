// Every picker insertion for the seeded random editing tests, as a user makes
// them: the animation, beep, built-in graphic and symbol pickers, the
// extended-character picker opened in any font, and the user graphic picker
// over a working set of stored graphics.
#pragma once

#include "graphics/lattice_store.h"
#include "settings/settings_file.h"
#include "support/reference_layout.h"
#include "support/render_from_records.h"

#include <QImage>
#include <QList>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>

namespace tavolin {
class Editor;
class Prompter;
}

namespace tavolin::test {

// A stored user graphic told apart by its number: a coloured bar whose
// length grows with it, on black.
QImage userGraphicPicture(int isn);

class RandomPickers {
public:
    // Stores user graphics 1..3 in a fresh data folder and points the
    // document's working set at a list of them.
    RandomPickers(Editor &editor, Prompter &prompter);

    // One pick, made when insert() runs. `item` and `wrapAfter` are the new
    // element as an insertion inside the text records it, for the reference
    // layout; they are taken after the picker opened (the letter picker may
    // switch the font).
    struct Pick {
        QString what;
        LayoutItem item;
        int wrapAfter = 0;
        std::function<void()> insert;
    };
    Pick choose(QRandomGenerator &rng);
    // A letter of the extended-character picker opened in a random font.
    Pick chooseLetter(QRandomGenerator &rng);

    // Redraws every picker element from its record; other kinds go to `others`.
    ElementPainter painter(const ElementPainter &others = {}) const;

private:
    Editor &editor_;
    Prompter &prompter_;
    QTemporaryDir dir_;
    SettingsFile settings_;
    LatticeStore store_;
    QList<int> set_;  // the working set: the graphic number at each position
};

} // namespace tavolin::test

// User graphics stored in the program's data folder, for tests that pick or
// list them.
#pragma once

#include "graphics/lattice_store.h"
#include "settings/settings_file.h"

#include <QImage>
#include <QTest>

namespace tavolin::test {

// Stores graphics 1..count through the lattice store: odd numbers red, even
// numbers green, so a test can tell which one it got.
inline void storeTestGraphics(int count)
{
    SettingsFile settings;
    LatticeStore store(settings);
    int total = 0;
    for (int isn = 1; isn <= count; ++isn) {
        QImage picture(320, 28, QImage::Format_RGB32);
        picture.fill(isn % 2 ? Qt::red : Qt::green);
        QVERIFY(store.saveLattice(isn, total, picture));
    }
}

} // namespace tavolin::test

// The folder for settings and lattice pictures.
#pragma once

#include <QString>

namespace tavolin {

// $TAVOLIN_HOME when set, else the per-user application data folder; the
// folder is created when missing.
QString dataFolder();

} // namespace tavolin

// Unique file names of the form prefix + hexadecimal number + ".tmp".
#pragma once

#include <QString>

namespace tavolin {

// Finds a number u from 1 to 65535 for which prefix + u in upper-case
// hexadecimal (no leading zeros) + ".tmp" does not exist in `folder`, creates
// that file empty and returns its full path. The search starts at a number
// that is seeded once per run and moves on with each call. Returns an empty
// string when no file can be created (every number taken, or the folder is
// missing or not writable).
QString uniqueTempName(const QString &folder, const QString &prefix);

} // namespace tavolin

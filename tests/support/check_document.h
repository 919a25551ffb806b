// The document invariants every editing test can assert after each step.
#pragma once

#include "document/document.h"

#include <QString>

namespace tavolin::test {

// Returns an empty string when the document holds together, else a
// description of the first broken invariant.
QString checkDocument(const Document &doc);

} // namespace tavolin::test

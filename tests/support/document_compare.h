// Compares two documents field by field, canvas included, to prove that a
// failed command left the document exactly as it was.
#pragma once

#include "document/document.h"

#include <QString>

namespace tavolin::test {

// Empty when equal, else the first difference.
QString compareDocuments(const Document &a, const Document &b);

} // namespace tavolin::test

// Document invariants for the tests: the same check the record file reader uses.
#include "support/check_document.h"

#include "document/document_invariants.h"

namespace tavolin::test {

QString checkDocument(const Document &doc) { return checkDocumentState(doc); }

} // namespace tavolin::test

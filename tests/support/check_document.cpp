// Document invariants for the tests: the structure and the bounds the record
// file reader checks too, so the two cannot disagree on where an element may stand.
#include "support/check_document.h"

#include "document/document_invariants.h"

namespace tavolin::test {

QString checkDocument(const Document &doc)
{
    return checkDocumentState(doc);
}

} // namespace tavolin::test

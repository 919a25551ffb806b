// Document invariants for the tests: the same check the record file reader
// uses, plus that a paragraph end closes its paragraph.
#include "support/check_document.h"

#include "document/document_invariants.h"

namespace tavolin::test {

QString checkDocument(const Document &doc)
{
    const QString fault = checkDocumentState(doc);
    if (!fault.isEmpty())
        return fault;
    // A paragraph end closes its paragraph: what follows starts the next.
    for (int i = 1; i <= doc.LastIndex; ++i) {
        const ElementInfo &p = doc.Elements[i - 1];
        const ElementInfo &e = doc.Elements[i];
        if (p.isParaEnd() && e.ParaNo != p.ParaNo + 1)
            return QStringLiteral("element %1: paragraph %2 goes on after its paragraph end").arg(i).arg(e.ParaNo);
    }
    return {};
}

} // namespace tavolin::test

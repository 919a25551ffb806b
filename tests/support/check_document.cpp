// Document invariants for the tests: the same check the record file reader
// uses, plus the paragraph numbering after each paragraph end.
#include "support/check_document.h"

#include "document/document_invariants.h"

namespace tavolin::test {

QString checkDocument(const Document &doc)
{
    if (QString fault = checkDocumentState(doc); !fault.isEmpty())
        return fault;
    // The line after a paragraph end begins the next paragraph; with the same
    // number the earlier paragraph would have an end that is not its last element.
    const auto &E = doc.Elements;
    for (int i = 1; i <= doc.LastIndex; ++i)
        if (E[i - 1].isParaEnd() && E[i].ParaNo != E[i - 1].ParaNo + 1)
            return QStringLiteral("element %1: paragraph %2 follows the end of paragraph %3")
                .arg(i).arg(E[i].ParaNo).arg(E[i - 1].ParaNo);
    return {};
}

} // namespace tavolin::test

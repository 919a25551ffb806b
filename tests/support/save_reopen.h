// The round trip every document the editor builds must survive: what Save
// writes, Open reads back as the same document.
#pragma once

#include "document/document.h"

#include <QString>

namespace tavolin::test {

// The records encoded as Save writes them and decoded as Open reads them:
// empty when Open accepts them and they come back unchanged (PicTag aside,
// which only the saved file holds), else why not.
QString reopenRecords(const Document &doc);

// Saves the document into a temporary folder and opens it again: empty when
// Open accepts it and gives back the same records, message text, message
// stream and canvas, else the first difference.
QString saveAndReopen(const Document &doc);

} // namespace tavolin::test

// Document builder steps.
#include "support/document_builder.h"

#include "document/document.h"
#include "support/check_document.h"
#include "support/render_from_records.h"

namespace tavolin::test {

// Enter and Backspace go through key(), which runs its own check, so each byte is checked exactly
// once.
DocumentBuilder &DocumentBuilder::type(const QByteArray &bytes)
{
    for (char b : bytes) {
        if (b == '\r') {
            key(VkReturn);
        } else if (b == '\b') {
            key(VkBack);
        } else {
            // The byte is passed as unsigned char, so Windows-1251 letters above 127 reach
            // KeyPress as 128..255 and not as negative values.
            editor_.KeyPress(static_cast<unsigned char>(b));
            check(QStringLiteral("typing byte %1").arg(int(static_cast<unsigned char>(b))));
        }
    }
    return *this;
}

DocumentBuilder &DocumentBuilder::repeat(char byte, int times)
{
    // Each byte gets its own type() call, so every repetition has its own check and step name.
    for (int i = 0; i < times; ++i)
        type(QByteArray(1, byte));
    return *this;
}

DocumentBuilder &DocumentBuilder::backspace(int times)
{
    for (int i = 0; i < times; ++i)
        key(VkBack);
    return *this;
}

DocumentBuilder &DocumentBuilder::key(int keyCode, int shift)
{
    editor_.KeyDown(keyCode, shift);
    check(QStringLiteral("key %1 with shift %2").arg(keyCode).arg(shift));
    return *this;
}

DocumentBuilder &DocumentBuilder::font(int index)
{
    // This sets the selection directly and runs no check; it shows only in elements typed
    // afterwards.
    editor_.doc.fontIndex = index;
    return *this;
}

DocumentBuilder &DocumentBuilder::color(int index)
{
    editor_.doc.colorIndex = index;
    return *this;
}

void DocumentBuilder::check(const QString &step)
{
    // Once a failure is kept, later steps stop checking, so failure() names the first step that
    // broke.
    if (!checks || !failure_.isEmpty())
        return;
    QString f = checkDocument(editor_.doc);
    if (f.isEmpty())
        f = compareWithRecords(editor_.doc);
    if (!f.isEmpty())
        failure_ = QStringLiteral("after %1 (LastIndex %2): %3").arg(step).arg(editor_.doc.LastIndex).arg(f);
}

} // namespace tavolin::test

// Builds documents for tests by driving the real editing operations, and
// checks the document invariants and the canvas after every step.
#pragma once

#include "editing/editor.h"

#include <QByteArray>
#include <QString>

namespace tavolin::test {

class DocumentBuilder {
public:
    explicit DocumentBuilder(Editor &editor) : editor_(editor) {}

    // Windows-1251 bytes: '\r' presses Enter, '\b' Backspace, every other
    // byte is typed as a character.
    DocumentBuilder &type(const QByteArray &bytes);
    DocumentBuilder &repeat(char byte, int times);
    DocumentBuilder &enter(int shift = 0) { return key(VkReturn, shift); }
    DocumentBuilder &backspace(int times = 1);
    DocumentBuilder &key(int keyCode, int shift = 0);
    // Selections of the font and colour lists for what is typed next.
    DocumentBuilder &font(int index);
    DocumentBuilder &color(int index);

    // With checks on (the default), every step runs checkDocument() and the
    // canvas comparison; the first failure is kept with the step that broke.
    bool checks = true;
    const QString &failure() const { return failure_; }

private:
    void check(const QString &step);

    Editor &editor_;
    QString failure_;
};

} // namespace tavolin::test

// Builds fixture documents by appending at the document end the way the
// editor does, without the glyph renderer: each element's cell is painted
// with a pattern of its own, so a misplaced or missing cell shows.
#pragma once

#include "document/document.h"

#include <QByteArray>

namespace tavolin::test {

class FixtureBuilder {
public:
    explicit FixtureBuilder(Document &doc) : d_(doc) {}

    // Font and colour list selections for the next elements.
    FixtureBuilder &font(int index);
    FixtureBuilder &color(int index);
    // Typed characters: Windows-1251 bytes, one element each.
    FixtureBuilder &type(const QByteArray &bytes);
    // A control element with its parameter (0 for kinds without one); time and
    // date fields take the width they were rendered at.
    FixtureBuilder &element(int code, int param = 0, int width = -1);
    // Enter at the document end: a paragraph end and the next line's start.
    FixtureBuilder &paraEnd();
    // The line break typing makes when an element would pass the line end.
    FixtureBuilder &lineBreak();
    // Ctrl+Enter at the document end: a paragraph end and a new message file.
    FixtureBuilder &newFile();

    Document &doc() { return d_; }

private:
    void append(int code, int param, int width);
    void startLine(bool newParagraph, bool newFile);
    void paint(int x, int y, int width);

    Document &d_;
};

// The pattern the builder paints for element i: a colour of its own with one
// white pixel whose place depends on i.
void paintCell(QImage &canvas, int index, int x, int y, int width);

} // namespace tavolin::test

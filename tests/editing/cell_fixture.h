// Fixtures for the line-moving editing tests: documents built at the end
// exactly as typing and Enter build them, with each element's cell painted in
// a colour of its own code, font and colour, so the expected canvas follows
// from the records alone and a misplaced cell or arrow shows.
#pragma once

#include "document/document.h"
#include "editing/canvas_strips.h"
#include "platform/prompter.h"
#include "platform/raster_ops.h"
#include "platform/services.h"

#include <QImage>
#include <QStringList>
#include <QTest>

namespace tavolin::test {

// A 16 x 28 arrow picture with a pattern that no cell colour has.
inline QImage cellReturnMark()
{
    QImage img(ReturnWidth, LineHeight, QImage::Format_RGB32);
    img.fill(Qt::black);
    for (int y = 10; y < 23; ++y)
        for (int x = 0; x < ReturnWidth; ++x)
            if ((x + y) % 3 == 0)
                img.setPixel(x, y, y == 22 ? qRgb(128, 128, 0) : qRgb(255, 255, 255));
    return img;
}

inline QRgb cellColour(const ElementInfo &e)
{
    return qRgb(e.code() & 0xFF, 40 + e.FontIndex * 25, 20 + e.ColorIndex * 13);
}

// A cell with a recognisable left edge, so a cell copied from the wrong x
// shows even when its neighbour has the same colour.
inline void paintCell(QImage &canvas, int x0, int x1, int y, QRgb colour)
{
    for (int yy = y; yy < y + LineHeight && yy < canvas.height(); ++yy)
        for (int x = x0; x < x1 && x < canvas.width(); ++x)
            canvas.setPixel(x, yy, (x == x0 && yy % 2) ? qRgb(250, 250, 250) : colour);
}

// The canvas the records imply.
inline QImage renderCells(const Document &doc, const QImage &returnMark)
{
    QImage img(doc.picPrint.size(), QImage::Format_RGB32);
    img.fill(Qt::black);
    for (int i = 1; i <= doc.LastIndex; ++i) {
        const ElementInfo &e = doc.Elements[i];
        if (e.isLineStart())
            continue;
        if (e.isParaEnd()) {
            BitBlt(img, e.PosX, e.PosY, ReturnWidth, LineHeight, returnMark, 0, 0);
            continue;
        }
        paintCell(img, doc.Elements[i - 1].PosX, e.PosX, e.PosY, cellColour(e));
    }
    return img;
}

inline QString firstPixelDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return QStringLiteral("canvas %1x%2, expected %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("pixel (%1, %2) is %3, expected %4").arg(x).arg(y)
                    .arg(a.pixel(x, y), 6, 16).arg(b.pixel(x, y), 6, 16);
    return {};
}

inline QString canvasMismatch(const Document &doc, const QImage &returnMark)
{
    return firstPixelDifference(doc.picPrint, renderCells(doc, returnMark));
}

// Appends an element of the given width at the document end, breaking the
// line first when the caret has reached 560 (or passed `breakFrom`), as
// typing and the toolbar lists do.
inline void appendCell(Document &doc, int code, int width, int breakFrom = LineWidth)
{
    doc.MarkEdited();
    doc.MsgText.append(char(code));
    doc.appendSlot();
    if (doc.CurX >= breakFrom || doc.CurX >= LineWidth) {
        doc.LineCount += 1;
        doc.CurY = (doc.LineCount - 1) * LineHeight;
        doc.CurX = 0;
        doc.RecordElement(CodeLineStart, 0);
        doc.MsgText.insert(doc.LastIndex, char(CodeLineStart));
        doc.appendSlot();
        if (doc.LineCount >= 11) {
            doc.setCanvasHeight(doc.canvasHeight() + LineHeight);
            doc.scroll.maximum = doc.LineCount - VisibleLines;
            doc.setScrollValue(doc.scroll.maximum);
        }
    }
    const int x = doc.CurX;
    doc.CurX += width;
    doc.RecordElement(code, 0);
    paintCell(doc.picPrint, x, doc.CurX, doc.CurY, cellColour(doc.Elements[doc.LastIndex]));
    doc.PutCur();
}

// Typed text in 16-pixel cells.
inline void typeText(Document &doc, const QByteArray &text)
{
    for (char c : text)
        appendCell(doc, uchar(c), 16);
}

// Enter at the document end (last element not a paragraph end).
inline void enterAtEnd(Document &doc, const QImage &returnMark)
{
    BitBlt(doc.picPrint, doc.CurX, doc.CurY, ReturnWidth, LineHeight, returnMark, 0, 0);
    doc.MsgText.append(char(CodeParaEnd));
    doc.appendSlot();
    doc.RecordElement(CodeParaEnd, 0);
    doc.ParaCount += 1;
    doc.LineCount += 1;
    doc.MsgText.append(char(CodeLineStart));
    doc.CurX = 0;
    doc.CurY = LineHeight * (doc.LineCount - 1);
    doc.appendSlot();
    doc.RecordElement(CodeLineStart, 0);
    if (doc.LineCount >= VisibleLines)
        doc.growByLineShowingEnd();
    doc.PutCur();
}

// Puts the caret after element i.
inline void caretAfter(Document &doc, int i)
{
    doc.CurX = doc.Elements[i].PosX;
    doc.CurY = doc.Elements[i].PosY;
    doc.PutCur();
}

inline void caretToEnd(Document &doc) { caretAfter(doc, doc.LastIndex); }

// Removes the empty last message file the way Backspace at the end does:
// the document then ends with the paragraph end of the file before, whose
// label is highlighted; the removed file's label is hidden as it was styled.
inline void removeEmptyLastFile(Document &d)
{
    d.Elements.removeLast();
    d.MsgText.chop(1);
    d.LastIndex -= 1;
    d.LineCount -= 1;
    d.ParaCount -= 1;
    d.lblFile[d.FileCount - 1].visible = false;
    d.FileCount -= 1;
    d.lblFile[d.FileCount - 1].highlighted = true;
    caretToEnd(d);
}

// The typed characters of the document in order, controls left out.
inline QByteArray typedText(const Document &doc)
{
    QByteArray t;
    for (int i = 0; i <= doc.LastIndex; ++i)
        if (!isControlCode(doc.Elements[i].code()))
            t.append(doc.Elements[i].Code.at(0));
    return t;
}

class CountingBeeper : public Beeper {
public:
    void beep() override { ++count; }
    int count = 0;
};

// Answers questions from a script and fails on any question it does not
// expect, word for word.
class ScriptedAnswers : public Prompter {
public:
    struct Step {
        QString text, title;
        Buttons buttons;
        Answer answer;
    };
    QList<Step> script;
    QStringList asked;
    QString failure;

    void expect(const QString &text, const QString &title, Buttons buttons, Answer answer)
    {
        script.append({text, title, buttons, answer});
    }
    Answer ask(const QString &text, const QString &title, Buttons buttons, Icon icon) override
    {
        asked.append(text);
        if (script.isEmpty()) {
            failure = QStringLiteral("unexpected question: ") + text;
            return Answer::No;
        }
        const Step s = script.takeFirst();
        if (s.text != text || s.title != title || s.buttons != buttons || icon != Icon::None)
            failure = QStringLiteral("question \"%1\" / \"%2\", expected \"%3\" / \"%4\"").arg(text, title, s.text, s.title);
        return s.answer;
    }
    bool done() const { return script.isEmpty() && failure.isEmpty(); }
};

} // namespace tavolin::test

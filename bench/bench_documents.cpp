// Building the benchmark documents key by key.
#include "bench_documents.h"

#include "editing/caret_motion.h"
#include "editing/deletion.h"
#include "editing/file_routines.h"

#include <ctime>

namespace tavolin::bench {

Rig::Rig()
{
    connectDeletion(editor);
    connectFileRoutines(editor);
    connectCaretMotion(editor);
}

void Rig::caretAt(int x, int y)
{
    doc.CurX = x;
    doc.CurY = y;
    doc.PutCur();
}

int Rig::paragraphTop(int para) const
{
    for (int i = 0; i <= doc.LastIndex; ++i)
        if (doc.Elements[i].ParaNo == para)
            return doc.Elements[i].PosY;
    return -1;
}

namespace {

class Typist {
public:
    Typist(Rig &rig, int limit, std::vector<double> *times) : rig_(rig), limit_(limit), times_(times) {}

    bool full() const { return rig_.doc.LastIndex >= limit_; }

    void press(int keyCode, int shift)
    {
        const double t0 = threadSeconds();
        rig_.editor.KeyDown(keyCode, shift);
        note(t0);
    }
    void type(char c)
    {
        const double t0 = threadSeconds();
        rig_.editor.KeyPress(static_cast<unsigned char>(c));
        note(t0);
    }
    // Types text, stopping at the limit.
    void text(const QByteArray &bytes)
    {
        for (char c : bytes) {
            if (rig_.doc.LastIndex >= limit_)
                return;
            type(c);
        }
    }
    // Types `c` until the document gains a line; with `back`, takes the last
    // one away again so the last line is exactly full.
    void untilNewLine(char c, bool back)
    {
        const int lines = rig_.doc.LineCount;
        while (rig_.doc.LineCount == lines && rig_.doc.LastIndex < limit_)
            type(c);
        if (back)
            press(VkBack, 0);
    }

private:
    // Keys are timed in the thread's own processor time (user and system,
    // page faults included): what the key costs, without the time other
    // processes on a shared machine took the processor away.
    static double threadSeconds()
    {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
    }
    void note(double t0)
    {
        if (times_)
            times_->push_back(threadSeconds() - t0);
    }
    Rig &rig_;
    int limit_;
    std::vector<double> *times_;
};

const QByteArray kWords = "Running line signs show short news, prices and greetings all day long. ";

} // namespace

Landmarks buildDocument(Rig &rig, int elements, std::vector<double> *keyTimes)
{
    Typist t(rig, elements, keyTimes);
    Landmarks marks;
    t.text(kWords.left(60));
    t.press(VkReturn, 0);
    // The largest paragraph: about 300 elements.
    for (int i = 0; i < 4; ++i)
        t.text(kWords);
    t.text(kWords.left(10));
    t.press(VkReturn, 0);
    // The two line-change paragraphs are grown inside the text, so their
    // lines are broken by the same rule that breaks them when edited.
    for (const bool full : {true, false}) {
        t.type('x');
        t.press(VkReturn, 0);
        const int lines = rig.doc.LineCount;
        while (rig.doc.LineCount == lines) {
            const ElementInfo &e = rig.doc.Elements[rig.doc.LastIndex - 2];
            rig.caretAt(e.PosX, e.PosY);
            t.type('x');
        }
        if (full)
            t.press(VkBack, 0);
        const ElementInfo &last = rig.doc.Elements[rig.doc.LastIndex];
        rig.caretAt(last.PosX, last.PosY);
    }
    // Shorter paragraphs, a new message file every 150 elements or so.
    int para = 0;
    int nextFile = 150;
    while (!t.full()) {
        const int length = 20 + (para * 37) % 60;
        QByteArray words;
        while (words.size() < length)
            words += kWords;
        // The last paragraph takes exactly what is left.
        if (rig.doc.LastIndex + length + 4 > elements) {
            while (!t.full())
                t.type('z');
            break;
        }
        t.text(words.left(length));
        if (rig.doc.LastIndex >= nextFile && rig.doc.FileCount < 26) {
            t.press(VkReturn, CtrlBit);
            nextFile += 150;
        } else {
            t.press(VkReturn, 0);
        }
        ++para;
    }
    return marks;
}

} // namespace tavolin::bench

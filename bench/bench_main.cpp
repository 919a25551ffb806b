// The benchmark program: each figure is the median of paired runs, measured
// against its reference in the same run (see README, "Speed").
#include "bench_documents.h"
#include "bench_store.h"
#include "stats.h"

#include "app/feature_wiring.h"
#include "app/first_paint.h"
#include "app/main_window.h"
#include "app/menu_table.h"
#include "document/document_files.h"
#include "platform/glyph_face.h"
#include "support/render_from_records.h"
#include "support/scripted_file_chooser.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

using namespace tavolin;
using namespace tavolin::bench;

namespace {

using Clock = std::chrono::steady_clock;

// Times `f` with the steady wall clock, so waiting and other processes count too. Typing in
// bench_documents.cpp uses thread processor time instead.
double seconds(const std::function<void()> &f)
{
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Reads VmHWM, the process's peak resident set in kB, from its Linux status file. atoll skips the
// blanks after the tag and stops at " kB". If the file cannot be opened or has no such line, the
// result is 0.
long long peakKilobytes()
{
    FILE *f = std::fopen("/proc/self/status", "r");
    long long kb = 0;
    char line[256];
    while (f && std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kb = std::atoll(line + 6);
    if (f)
        std::fclose(f);
    return kb;
}

// Set by --reps, which is raised to at least 3 so quartiles still mean something.
int g_reps = 21;
QByteArray g_only;  // figures to measure (letters), empty for all

// For example, "--only ad" runs only a and d; with no --only, every figure runs.
bool wanted(char figure)
{
    return g_only.isEmpty() || g_only.contains(figure);
}

// --- a and b: edits at the start of a paragraph --------------------------

struct EditTimes {
    // Seconds per key, and whether each key left the document's line count as it was.
    double typed = 0, del = 0, back = 0;
    bool typedKeeps = true, delKeeps = true, backKeeps = true;
};

// A typed character, Backspace (takes it away again), Delete of the first
// character and its re-typing: the document ends as it began.
EditTimes editAtStart(Rig &rig, int para)
{
    // The caret goes to x 0 at the paragraph's top, before its first character. Each key is timed
    // alone, with the line count taken just before it.
    EditTimes t;
    Document &doc = rig.doc;
    const int y = rig.paragraphTop(para);
    int lines = doc.LineCount;
    rig.caretAt(0, y);
    t.typed = seconds([&] { rig.editor.KeyPress('q'); });
    t.typedKeeps = doc.LineCount == lines;
    if (qEnvironmentVariableIsSet("BENCH_DEBUG"))
        std::fprintf(stderr, " typed: LastIndex %d caret %d,%d lines %d\n", doc.LastIndex, doc.CurX, doc.CurY, doc.LineCount);
    lines = doc.LineCount;
    // The caret sits just after the 'q', so Backspace takes that 'q' away again.
    t.back = seconds([&] { rig.editor.KeyDown(VkBack, 0); });
    t.backKeeps = doc.LineCount == lines;
    if (qEnvironmentVariableIsSet("BENCH_DEBUG"))
        std::fprintf(stderr, " back: LastIndex %d caret %d,%d lines %d\n", doc.LastIndex, doc.CurX, doc.CurY, doc.LineCount);
    lines = doc.LineCount;
    rig.caretAt(0, y);
    // The element after the caret is the paragraph's first character. It is copied before Delete
    // so it can be typed back with the same font and colour.
    const int first = doc.caretElement() + 1;
    const ElementInfo removed = doc.Elements[first];
    t.del = seconds([&] { rig.editor.KeyDown(VkDelete, 0); });
    t.delKeeps = doc.LineCount == lines;
    rig.caretAt(0, y);
    // Typing uses the document's current font and colour, so they are set from the removed
    // element. Without this the retyped character could differ and documentDifference would report
    // it.
    doc.fontIndex = removed.FontIndex;
    doc.colorIndex = removed.ColorIndex;
    rig.editor.KeyPress(static_cast<unsigned char>(removed.Code.at(0)));
    if (qEnvironmentVariableIsSet("BENCH_DEBUG"))
        std::fprintf(stderr, "para %d: LastIndex %d, questions %s\n", para, doc.LastIndex,
                     qPrintable(rig.prompter.failures().join(QLatin1Char('|'))));
    return t;
}

// Empty when the edits left the document as it was; else what differs.
QString documentDifference(const Document &a, const Document &b)
{
    // Returns the first difference found, cheapest checks first: counts and message text, then
    // canvas size, then the listed fields of each element, then every pixel.
    if (a.LastIndex != b.LastIndex || a.MsgText != b.MsgText)
        return QStringLiteral("records: %1 / %2 elements").arg(a.LastIndex).arg(b.LastIndex);
    if (a.picPrint.size() != b.picPrint.size())
        return QStringLiteral("canvas height %1 / %2").arg(a.picPrint.height()).arg(b.picPrint.height());
    for (int i = 0; i <= a.LastIndex; ++i) {
        const ElementInfo &x = a.Elements[i], &y = b.Elements[i];
        if (x.Code != y.Code || x.Kind != y.Kind || x.PosX != y.PosX || x.PosY != y.PosY || x.LineNo != y.LineNo
            || x.ParaNo != y.ParaNo || x.FileNo != y.FileNo)
            return QStringLiteral("element %1").arg(i);
    }
    for (int y = 0; y < a.picPrint.height(); ++y)
        for (int x = 0; x < a.picPrint.width(); ++x)
            if (a.picPrint.pixel(x, y) != b.picPrint.pixel(x, y))
                return QStringLiteral("canvas pixel (%1, %2)").arg(x).arg(y);
    return {};
}

// Times a full redraw of the canvas from the element records. This is the yardstick the a and c
// figures divide by, so each run is scaled by the machine's speed at that moment.
double renderSeconds(const Document &doc)
{
    return seconds([&] { (void)test::renderFromRecords(doc); });
}

// --- e and f: child processes --------------------------------------------

struct ChildRun {
    QString program;
    QStringList args;
};

// Home and runtime point at temporary folders, so children share no settings with the user or each
// other. The flag asks the program to exit after its first paint. An offscreen platform is used
// unless the caller chose one.
QProcessEnvironment childEnvironment(const QString &home, const QString &runtime)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAVOLIN_HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("TAVOLIN_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// Runs a child and returns its last line of output as a number (-1 on failure).
double runChild(const ChildRun &run, const QProcessEnvironment &env, double *startedAt = nullptr)
{
    // The child's stderr passes through to ours, while stdout is kept for the number. More than 60
    // s, or a nonzero exit, counts as failure.
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto t0 = Clock::now();
    p.start(run.program, run.args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        std::fprintf(stderr, "child %s failed\n", qPrintable(run.program));
        return -1;
    }
    // The start time is taken on the same steady clock the children print from, just before start.
    // The caller subtracts it from the child's printed paint time.
    if (startedAt)
        *startedAt = double(t0.time_since_epoch().count());
    // Only the last line counts, so earlier output from the child does not disturb the number.
    const QList<QByteArray> lines = p.readAllStandardOutput().trimmed().split('\n');
    return lines.last().trimmed().toDouble();
}

// The reference window: a bare main window with the editor's menu bar and
// toolbar texts.
void buildBareWindow(QMainWindow &w)
{
    // Menus are looked up by name in this hash, so a parent menu must come before its entries in
    // the table. An entry whose parent is unknown becomes a top-level menu if it is a menu, and is
    // skipped otherwise.
    QHash<QString, QMenu *> menus;
    for (const MenuEntry &e : menuTable()) {
        QMenu *parent = menus.value(e.parent);
        if (e.isMenu) {
            QMenu *m = parent ? parent->addMenu(e.caption) : w.menuBar()->addMenu(e.caption);
            m->menuAction()->setVisible(!e.hidden);
            menus.insert(e.name, m);
        } else if (parent) {
            QAction *a = e.caption == QLatin1String("-") ? parent->addSeparator() : parent->addAction(e.caption);
            a->setVisible(!e.hidden);
        }
    }
    auto *bar = w.addToolBar(QStringLiteral("tools"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const ToolbarButton &b : toolbarTable()) {
        if (b.caption.isEmpty())
            bar->addSeparator();
        else
            bar->addAction(b.caption);
    }
    // Gives the bare window the same size as the editor's window would have, so paint cost and
    // memory compare like with like.
    w.resize(719, 480);
}

int childBareStart(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    buildBareWindow(w);
    runAfterFirstPaint(&w, [] {
        // Prints the steady clock's raw count at first paint, and the parent subtracts its own
        // start time from it. Units cancel in the e ratio, because both children use this same
        // clock.
        std::printf("%lld\n", static_cast<long long>(Clock::now().time_since_epoch().count()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    w.show();
    return app.exec();
}

int childBareMemory(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    buildBareWindow(w);
    runAfterFirstPaint(&w, [] { QCoreApplication::exit(0); });
    w.show();
    // Peak memory is read only after the loop ends, so it includes everything the first paint
    // allocated.
    app.exec();
    std::printf("%lld\n", peakKilobytes());
    return 0;
}

// The editor's main window as the program builds it, with the document opened
// through File > Open.
int childAppMemory(int argc, char **argv, const QString &path)
{
    QApplication app(argc, argv);
    test::ScriptedPrompter prompter;
    test::ScriptedFileChooser chooser;
    chooser.answerOpen(path);
    // The lambda passed here always returns false.
    MainWindow window(prompter, chooser, [] { return false; });
    // A missing glyph face or a failed start gives exit code 1. runChild turns any nonzero exit
    // into -1, which ends the benchmark.
    if (!window.start() || !glyphFaceMissing().isEmpty())
        return 1;
    connectFeatures(window);
    runAfterFirstPaint(&window, [] { QCoreApplication::exit(0); });
    window.show();
    app.exec();
    if (!loadGlyphFace().ok())
        return 1;
    // The chooser already holds the answer from answerOpen, so File > Open loads `path` without a
    // dialog. Refresh, repaint and event processing make the opened document draw before the peak
    // is read.
    window.controller().run(MenuCommand::mnuFileOpen);
    window.refresh();
    window.repaint();
    QCoreApplication::processEvents();
    if (!window.controller().doc.FileLoaded)
        return 1;
    std::printf("%lld\n", peakKilobytes());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // The same executable serves as the child programs, chosen by the first argument.
    if (argc >= 2 && std::strcmp(argv[1], "--bare-start") == 0)
        return childBareStart(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "--bare-memory") == 0)
        return childBareMemory(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--app-memory") == 0)
        return childAppMemory(argc, argv, QString::fromLocal8Bit(argv[2]));
    // Each flag takes the next argument as its value, so a trailing flag with no value is ignored.
    // A non-numeric --reps gives atoi 0 and so 3 reps.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--reps") == 0)
            g_reps = std::max(3, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--only") == 0)
            g_only = argv[i + 1];

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!loadGlyphFace().ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(loadGlyphFace().error));
        return 1;
    }
    std::printf("Medians of %d paired runs; q1/q3 are the quartiles.\n", g_reps);

    // The documents.
    Rig big;
    std::vector<double> firstKeys;
    // One element below the limit, so a typed character still fits.
    const Landmarks marks = buildDocument(big, MaxElements - 2, &firstKeys);
    // A 500-element document built the same way. It gives the b figure its small side, with the
    // same landmark paragraphs.
    Rig small;
    buildDocument(small, 500);
    std::printf("Largest document: %d elements, %d lines, %d message files, canvas %d x %d (%.1f MB)\n",
                big.doc.LastIndex, big.doc.LineCount, big.doc.FileCount, big.doc.picPrint.width(),
                big.doc.picPrint.height(), double(big.doc.picPrint.sizeInBytes()) / 1e6);
    if (!big.prompter.failures().isEmpty() || !small.prompter.failures().isEmpty()) {
        std::fprintf(stderr, "unexpected question: %s\n", qPrintable(big.prompter.failures().join(QLatin1Char('|'))));
        return 1;
    }
    // One round first: a paragraph typed at the end may be broken into lines
    // differently from how an edit breaks it; from the second round on every
    // round leaves the documents exactly as it found them.
    for (int para : {marks.first, marks.largest, marks.fullLast, marks.oneLast})
        editAtStart(big, para);
    editAtStart(small, marks.largest);
    // Snapshots taken after the warm-up round. The measured rounds must give these back exactly.
    const Document before = big.doc;
    const Document smallBefore = small.doc;

    // a and b.
    std::vector<double> aKeep, aChange, aRender, bRatio;
    for (int r = 0; r < g_reps && (wanted('a') || wanted('b')); ++r) {
        // Each run's render time is measured anew and used as the divisor for that run's edits,
        // which pairs each edit with its reference.
        const double render = renderSeconds(big.doc);
        aRender.push_back(render);
        for (int para : {marks.first, marks.largest, marks.fullLast, marks.oneLast}) {
            // Each paragraph gives three ratios: typed, Delete and Backspace. Each ratio goes to
            // keep or change by whether that key changed the line count, so fullLast and oneLast
            // feed a-change.
            const EditTimes t = editAtStart(big, para);
            (t.typedKeeps ? aKeep : aChange).push_back(t.typed / render);
            (t.delKeeps ? aKeep : aChange).push_back(t.del / render);
            (t.backKeeps ? aKeep : aChange).push_back(t.back / render);
        }
        // For b, the same edit of the largest paragraph is timed in both documents one after the
        // other. Machine slowdowns hit both sides of each ratio alike.
        const EditTimes inBig = editAtStart(big, marks.largest);
        const EditTimes inSmall = editAtStart(small, marks.largest);
        bRatio.push_back(inBig.typed / inSmall.typed);
        bRatio.push_back(inBig.del / inSmall.del);
        bRatio.push_back(inBig.back / inSmall.back);
    }
    // The two difference texts are joined, so an empty result means both documents came back
    // unchanged.
    const QString changed = documentDifference(before, big.doc) + documentDifference(smallBefore, small.doc);
    if (!changed.isEmpty()) {
        std::fprintf(stderr, "the edits did not restore the documents: %s\n", qPrintable(changed));
        return 1;
    }
    std::printf("Full re-render from the records: median %.2f ms\n", summarize(aRender).median * 1e3);
    bool ok = true;
    // report returns false when a median misses its target. A miss gives exit code 2, and a broken
    // run gives exit code 1.
    if (wanted('a')) {
        ok &= report("a-keep", "typed/Delete/Backspace keeping the line count / re-render", aKeep, 0.02);
        ok &= report("a-change", "typed/Delete/Backspace changing the line count / re-render", aChange, 0.1);
    }
    if (wanted('b'))
        ok &= report("b", "same edit near the start: 4000-element / 500-element document", bRatio, 1.5);

    // c: Open of the saved largest document.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LARGEST.MSG"));
    QString error;
    if (!DocumentFiles::writeDocument(big.doc, path, &error)) {
        std::fprintf(stderr, "save failed: %s\n", qPrintable(error));
        return 1;
    }
    std::vector<double> cRatio;
    if (wanted('c')) {
        // Open replaces the content of `target`, a copy of the big document, each run. The chooser
        // is given the path again before every Open.
        Document target = big.doc;
        test::ScriptedPrompter prompter;
        test::ScriptedFileChooser chooser;
        DocumentFiles files(target, prompter, chooser);
        for (int r = 0; r < g_reps; ++r) {
            chooser.answerOpen(path);
            const double open = seconds([&] { files.Open(); });
            if (!target.FileLoaded) {
                std::fprintf(stderr, "open failed\n");
                return 1;
            }
            // The opened document is redrawn, and Open is divided by this redraw time of the same
            // document.
            const double render = renderSeconds(target);
            if (qEnvironmentVariableIsSet("BENCH_DEBUG"))
                std::fprintf(stderr, "open %.2f ms, re-render %.2f ms\n", open * 1e3, render * 1e3);
            cRatio.push_back(open / render);
        }
    }
    if (wanted('c'))
        ok &= report("c", "Open of the saved largest document / re-render", cRatio, 0.5);

    // d: typing the whole document at the end.
    std::vector<double> dRatio;
    // Rebuilding the document is slow, so d uses a third of the reps, at least 3. With the default
    // 21 that is 7.
    for (int r = 0; r < std::max(3, g_reps / 3) && wanted('d'); ++r) {
        std::vector<double> keys;
        Rig typing;
        buildDocument(typing, 3999, &keys);
        // A single slow key, for example a full relayout, raises max without moving the median. A
        // ratio of 5 means the slowest key cost five times a typical one.
        dRatio.push_back(summarize(keys).max / summarize(keys).median);
        if (qEnvironmentVariableIsSet("BENCH_DEBUG")) {
            std::vector<int> order(keys.size());
            for (size_t i = 0; i < order.size(); ++i)
                order[i] = int(i);
            // Debug only: shows the indices and times of the eight slowest keys.
            std::partial_sort(order.begin(), order.begin() + 8, order.end(),
                              [&](int x, int y) { return keys[x] > keys[y]; });
            std::fprintf(stderr, "of %d keys, median %.4f ms; slowest:", int(keys.size()),
                         summarize(keys).median * 1e3);
            for (int i = 0; i < 8; ++i)
                std::fprintf(stderr, " #%d %.3f", order[i], keys[order[i]] * 1e3);
            std::fprintf(stderr, "\n");
        }
    }
    if (wanted('d'))
        ok &= report("d", "typing the whole document at the end: slowest / median key (CPU)", dRatio, 5);

    // e: start-up to the first painted window.
    QTemporaryDir home, runtime;
    // Qt expects XDG_RUNTIME_DIR to be owner-only, mode 0700, and warns otherwise.
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QProcessEnvironment env = childEnvironment(home.path(), runtime.path());
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> eRatio;
    for (int r = 0; r < g_reps && wanted('e'); ++r) {
        double appStart = 0, bareStart = 0;
        // The editor and the bare window start back to back in each run. Each interval runs from
        // just before its start to its first paint.
        const double appPaint = runChild({QStringLiteral(TAVOLIN_EXECUTABLE), {}}, env, &appStart);
        const double barePaint = runChild({self, {QStringLiteral("--bare-start")}}, env, &bareStart);
        if (appPaint < 0 || barePaint < 0)
            return 1;
        eRatio.push_back((appPaint - appStart) / (barePaint - bareStart));
    }
    if (wanted('e'))
        ok &= report("e", "start-up to the first painted window / bare QMainWindow", eRatio, 1.3);

    // f: peak memory with the largest document open.
    const double canvasKb = double(big.doc.picPrint.sizeInBytes()) / 1024.0;
    std::vector<double> fRatio;
    // A quarter of the reps, at least 3: 5 with the default 21.
    for (int r = 0; r < std::max(3, g_reps / 4) && wanted('f'); ++r) {
        const double appKb = runChild({self, {QStringLiteral("--app-memory"), path}}, env);
        const double bareKb = runChild({self, {QStringLiteral("--bare-memory")}}, env);
        if (appKb < 0 || bareKb < 0)
            return 1;
        if (r == 0)
            std::printf("Peak memory: editor with the document %.1f MB, bare window %.1f MB, canvas %.1f MB\n",
                        appKb / 1024, bareKb / 1024, canvasKb / 1024);
        // The editor is allowed a bare window plus two canvas copies. Example: bare 50 MB and a 10
        // MB canvas give 70 MB, so an editor at 75 MB scores about 1.07.
        fRatio.push_back(appKb / (bareKb + 2 * canvasKb));
    }
    if (wanted('f'))
        ok &= report("f", "peak memory with it open / bare Qt window + 2 canvases", fRatio, 1.1);

    // g: Delete in the graphic store grows with the store, not with its square.
    if (wanted('g')) {
        // An empty result means a Delete in the store failed.
        const std::vector<double> gRatio = storeDeleteRatios(g_reps);
        if (gRatio.empty())
            return 1;
        ok &= report("g", "Delete of the first graphic: 4,000 / 1,000 graphics (linear: 4)", gRatio, 6);
    }
    return ok ? 0 : 2;
}

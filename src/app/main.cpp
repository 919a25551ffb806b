// Program entry: one copy per user, then the editor's main window.
#include "app/feature_wiring.h"
#include "app/first_paint.h"
#include "app/main_window.h"
#include "platform/glyph_face.h"
#include "platform/single_instance.h"
#include "platform/ui/qt_file_chooser.h"
#include "platform/ui/qt_prompter.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <chrono>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavolin"));
    // The whole interface is Russian, so the buttons of message boxes and file
    // dialogs are too ("Да", "Нет", "Отмена"), whatever the system language.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    tavolin::QtPrompter prompter(nullptr);
    tavolin::QtFileChooser chooser(nullptr);
    tavolin::SingleInstanceLock lock;
    tavolin::MainWindow window(prompter, chooser, [&lock] { return !lock.tryAcquire(); });
    // Questions and dialogs belong to the main window.
    prompter = tavolin::QtPrompter(&window);
    chooser = tavolin::QtFileChooser(&window);

    if (!window.start())
        return 0;  // another copy runs; its message was shown
    // Glyphs drawn in a substitute face would be wrong on the canvas and in
    // saved pictures, so a missing face stops the program. Finding its file
    // is cheap; registering the large collection waits until the window has
    // painted (a glyph needed earlier registers it on the spot).
    const QString missing = tavolin::glyphFaceMissing();
    if (!missing.isEmpty()) {
        prompter.notify(missing, QStringLiteral("Ошибка"), tavolin::Prompter::Icon::Critical);
        return 1;
    }
    tavolin::connectFeatures(window);
    tavolin::runAfterFirstPaint(&window, [&prompter] {
        // The benchmark measures start-up to the first painted window.
        const bool benchRun = qEnvironmentVariableIsSet("TAVOLIN_EXIT_AFTER_FIRST_PAINT");
        if (benchRun) {
            std::printf("%lld\n", static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
            std::fflush(stdout);
        }
        const tavolin::GlyphFace &face = tavolin::loadGlyphFace();
        if (!face.ok()) {
            prompter.notify(face.error, QStringLiteral("Ошибка"), tavolin::Prompter::Icon::Critical);
            QCoreApplication::exit(1);
        } else if (benchRun) {
            QCoreApplication::exit(0);
        }
    });
    window.show();
    return app.exec();
}

// Every face the interface names resolves to the face of a package that
// tools/install_deps.sh installs, so a fresh machine draws what the tests expect.
#include "platform/glyph_face.h"
#include "support/test_main.h"

#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>

using namespace tavolin;

class TestFontFaces : public QObject {
    Q_OBJECT
private slots:
    void family_resolvesToThePackagedFace_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("package");
        // The file labels and the file list: a face with Times New Roman's
        // metrics, or the labels no longer fit their strip.
        QTest::newRow("labels") << "Times New Roman" << "Liberation Serif" << "fonts-liberation2";
        // Tag lettering.
        QTest::newRow("tags") << "DejaVu Sans" << "DejaVu Sans" << "fonts-dejavu-core";
        // The interface's own text (menus, dialogs) uses the default face.
        QTest::newRow("interface") << QString() << "DejaVu Sans" << "fonts-dejavu-core";
    }
    void family_resolvesToThePackagedFace()
    {
        QFETCH(QString, asked);
        QFETCH(QString, expected);
        QFETCH(QString, package);
        QFont font = asked.isEmpty() ? QGuiApplication::font() : QFont(asked);
        font.setStyleStrategy(QFont::NoFontMerging);
        const QString got = QFontInfo(font).family();
        QVERIFY2(got == expected,
                 qPrintable(QStringLiteral("\"%1\" resolves to \"%2\", not \"%3\": install the "
                                           "Debian package %4 (tools/install_deps.sh names it)")
                                .arg(asked.isEmpty() ? QStringLiteral("(default)") : asked, got,
                                     expected, package)));
    }

    void glyphFace_comesFromItsPackage()
    {
        const GlyphFace &face = loadGlyphFace();
        QVERIFY2(face.ok(), qPrintable(face.error));
        QCOMPARE(face.family, QString::fromLatin1(kGlyphFamily));
        if (qEnvironmentVariableIsSet("TAVOLIN_GLYPH_FONT"))
            return; // a file chosen on purpose
        QVERIFY2(QFileInfo(face.path).canonicalFilePath().startsWith(
                     QLatin1String("/usr/share/fonts/truetype/arphic/")),
                 qPrintable(QStringLiteral("the glyph face was loaded from %1, not from the "
                                           "Debian package fonts-arphic-uming")
                                .arg(face.path)));
    }
};

TAVOLIN_TEST_MAIN(TestFontFaces)
#include "tst_font_faces.moc"

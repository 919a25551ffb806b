// Tag pictures: size, black background, one pure colour inside the text area.
#include "render/tag_pictures.h"
#include "support/test_main.h"

#include <QSet>

using namespace tavolin;

class TestTagPictures : public QObject {
    Q_OBJECT
private slots:
    void counts();
    void everyPicture_data();
    void everyPicture();
    void picturesDifferByNumber();
};

void TestTagPictures::counts()
{
    const TagPictures &t = tagPictures();
    // The loops in everyPicture_data use the literal counts 8 and 3 rather than size(), and
    // picturesDifferByNumber expects 52 pictures in all, so these sizes must match both.
    QCOMPARE(t.picMethod.size(), 25);
    QCOMPARE(t.picPause.size(), 8);
    QCOMPARE(t.picSpeed.size(), 8);
    QCOMPARE(t.picCartoon.size(), 8);
    QCOMPARE(t.picBeep.size(), 3);
}

void TestTagPictures::everyPicture_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QRgb>("color");
    const TagPictures &t = tagPictures();
    for (int i = 0; i < t.picMethod.size(); ++i)
        QTest::addRow("picMethod(%d)", i) << t.picMethod[i] << QRgb(qRgb(0, 128, 255));
    // Pause, speed and cartoon pictures share one loop because each table holds 8. All of them
    // expect white lettering, while only the method pictures use the colour above.
    for (int i = 0; i < 8; ++i) {
        QTest::addRow("picPause(%d)", i) << t.picPause[i] << QRgb(qRgb(255, 255, 255));
        QTest::addRow("picSpeed(%d)", i) << t.picSpeed[i] << QRgb(qRgb(255, 255, 255));
        QTest::addRow("picCartoon(%d)", i) << t.picCartoon[i] << QRgb(qRgb(255, 255, 255));
    }
    for (int i = 0; i < 3; ++i)
        QTest::addRow("picBeep(%d)", i) << t.picBeep[i] << QRgb(qRgb(255, 255, 255));
}

void TestTagPictures::everyPicture()
{
    QFETCH(QImage, picture);
    QFETCH(QRgb, color);
    QCOMPARE(picture.size(), QSize(80, 28));
    QCOMPARE(picture.format(), QImage::Format_RGB32);
    int lit = 0, litLeft = 0, litRight = 0;
    for (int y = 0; y < 28; ++y) {
        for (int x = 0; x < 80; ++x) {
            // OR-ing in full alpha makes the check ignore the alpha byte of an RGB32 pixel; qRgb
            // already returns an opaque value, so both sides compare alike.
            const QRgb px = picture.pixel(x, y) | 0xff000000;
            if (px == qRgb(0, 0, 0))
                continue;
            QCOMPARE(px, color | 0xff000000);
            // Lit pixels must stay in rows 1..13 and columns 1..76, so row 0, column 0, columns
            // 77..79 and rows 14..27 must all be black.
            QVERIFY2(y >= 1 && y <= 13 && x >= 1 && x <= 76, qPrintable(QStringLiteral("pixel at %1,%2").arg(x).arg(y)));
            // Column 40 splits the halves: x 0..39 counts as left, 40..79 as right.
            ++lit;
            (x < 40 ? litLeft : litRight)++;
        }
    }
    // Lettering at both edges: the word at the left, the number at the right.
    QVERIFY(litLeft > 20);
    QVERIFY(litRight > 10);
    // The bound stays below a fully lit 80 by 13 band, so a text area filled solid fails.
    QVERIFY(lit < 80 * 13);
}

void TestTagPictures::picturesDifferByNumber()
{
    const TagPictures &t = tagPictures();
    QSet<QByteArray> seen;
    // Each picture's raw pixel bytes go into one set, so any two identical pictures, even from
    // different tables, collapse into a single entry.
    for (const QVector<QImage> *set : {&t.picMethod, &t.picPause, &t.picSpeed, &t.picCartoon, &t.picBeep})
        for (const QImage &img : *set)
            seen.insert(QByteArray(reinterpret_cast<const char *>(img.constBits()), int(img.sizeInBytes())));
    // 52 entries means every picture differs from every other one.
    QCOMPARE(seen.size(), 25 + 8 + 8 + 8 + 3);
    // The left part (the word) is the same for every number.
    QCOMPARE(t.picMethod[0].copy(0, 0, 30, 28), t.picMethod[7].copy(0, 0, 30, 28));
}

TAVOLIN_TEST_MAIN(TestTagPictures)
#include "tst_tag_pictures.moc"

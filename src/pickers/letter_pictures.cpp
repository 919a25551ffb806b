// Letter pictures of the extended-character picker, drawn at first use.
#include "pickers/letter_pictures.h"

#include "link/sign_letters.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace tavolin {

namespace {

constexpr int Samples = 4;              // samples per pixel side
constexpr int Baseline = 21;            // row the letters stand on
constexpr int CapitalPixelSize = 24;    // face size giving capitals of about 17 rows

QFont letterFont()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(CapitalPixelSize * Samples);
    // Unsmoothed samples: the shading is ours, not the rasteriser's.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias | QFont::NoFontMerging));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace

QImage drawLetterPicture(QChar letter)
{
    const int w = LetterPictureWidth * Samples;
    const int h = LetterPictureHeight * Samples;
    QImage big(w, h, QImage::Format_RGB32);
    big.fill(Qt::black);
    {
        const QFont font = letterFont();
        const QFontMetrics fm(font);
        QPainter p(&big);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setFont(font);
        p.setPen(Qt::white);
        // Centred on the ink, so narrow and wide letters sit alike; wide
        // letters (Ж, Ш, Щ, Ю) are squeezed to keep one pixel free each side.
        // The ink's left edge lands half a pixel into a column, so even a
        // letter of straight strokes (П, Н) gets its shaded edges.
        const QRect ink = fm.tightBoundingRect(QString(letter));
        const int room = w - 3 * Samples;
        const qreal s = ink.width() > room ? qreal(room) / ink.width() : 1.0;
        const int inkWidth = qRound(ink.width() * s);
        const int left = (w - inkWidth) / 2 / Samples * Samples + Samples / 2;
        p.translate(left, 0);
        p.scale(s, 1.0);
        p.translate(-ink.left(), 0);
        p.drawText(QPointF(0, Baseline * Samples), QString(letter));
    }

    QImage out(LetterPictureWidth, LetterPictureHeight, QImage::Format_RGB32);
    out.fill(Qt::black);
    constexpr int full = Samples * Samples;
    for (int y = 0; y < LetterPictureHeight; ++y) {
        QRgb *dst = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < LetterPictureWidth; ++x) {
            int covered = 0;
            for (int sy = 0; sy < Samples; ++sy) {
                const QRgb *row = reinterpret_cast<const QRgb *>(big.constScanLine(y * Samples + sy));
                for (int sx = 0; sx < Samples; ++sx)
                    covered += qRed(row[x * Samples + sx]) >= 128;
            }
            // Mostly covered: the body; a quarter or less: background;
            // between: an edge shade rising with the coverage.
            if (covered * 4 >= full * 3)
                dst[x] = LetterRed;
            else if (covered * 4 > full)
                dst[x] = qRgb(LetterEdgeMin + (covered - full / 4 - 1) * (LetterEdgeMax - LetterEdgeMin)
                                                  / (full * 3 / 4 - full / 4 - 2),
                              0, 0);
        }
    }
    return out;
}

const QVector<QImage> &letterPictures()
{
    static const QVector<QImage> pictures = [] {
        QVector<QImage> v;
        v.reserve(ExtendedCharCount);
        for (int i = 0; i < ExtendedCharCount; ++i)
            v << drawLetterPicture(russianLetter(i));
        return v;
    }();
    return pictures;
}

} // namespace tavolin

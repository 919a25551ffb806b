// Tag pictures drawn by the program itself at start-up.
#include "render/tag_pictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace tavolin {

namespace {

QFont tagFont(int pixelSize)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

} // namespace

QImage drawTagPicture(const QString &word, int number, QRgb color)
{
    QImage tag(TagPictureWidth, TagPictureHeight, QImage::Format_RGB32);
    tag.fill(Qt::black);

    const QString left = QLatin1Char('[') + word;
    const QString right = QString::number(number) + QLatin1Char(']');

    // The largest size whose lettering fits the text area with a gap between
    // the two halves.
    int size = 12;
    for (; size > 6; --size) {
        const QFontMetrics fm(tagFont(size));
        if (fm.height() <= TagTextHeight + 1
            && fm.horizontalAdvance(left) + fm.horizontalAdvance(right) + 3 <= TagTextWidth)
            break;
    }
    const QFont font = tagFont(size);
    const QFontMetrics fm(font);

    // Text goes into a scratch picture of the text area, so nothing can spill
    // outside it; glyph pixels are then set to the one pure colour.
    QImage area(TagTextWidth, TagTextHeight, QImage::Format_RGB32);
    area.fill(Qt::black);
    {
        QPainter p(&area);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setFont(font);
        p.setPen(Qt::white);
        const int baseline = fm.ascent() - (fm.height() - TagTextHeight) / 2;
        p.drawText(0, baseline, left);
        p.drawText(TagTextWidth - fm.horizontalAdvance(right), baseline, right);
    }
    for (int y = 0; y < TagTextHeight; ++y) {
        const QRgb *src = reinterpret_cast<const QRgb *>(area.constScanLine(y));
        QRgb *dst = reinterpret_cast<QRgb *>(tag.scanLine(y + TagTextTop));
        for (int x = 0; x < TagTextWidth; ++x)
            if (qGray(src[x]) >= 128)
                dst[x + TagTextLeft] = color;
    }
    return tag;
}

TagPictures::TagPictures()
{
    for (int i = 0; i < 25; ++i)
        picMethod << drawTagPicture(QStringLiteral("Метод"), i + 1, TagMethodColor);
    for (int i = 0; i < 8; ++i) {
        picPause << drawTagPicture(QStringLiteral("Пауза"), i + 1, TagPlainColor);
        picSpeed << drawTagPicture(QStringLiteral("Скорость"), i + 1, TagPlainColor);
        picCartoon << drawTagPicture(QStringLiteral("Анимация"), i + 1, TagPlainColor);
    }
    for (int i = 0; i < 3; ++i)
        picBeep << drawTagPicture(QStringLiteral("Сигнал"), i + 1, TagPlainColor);
}

const TagPictures &tagPictures()
{
    static const TagPictures pictures;
    return pictures;
}

} // namespace tavolin

// Texts of the attribute lists, stored exactly as shown (odd blanks and
// trailing quotes included: they are what the user sees).
#include "document/list_texts.h"

namespace tavolin {

QStringList fontListTexts()
{
    // Seven entries, so a list index runs 0..6, the same range checkRecordContents accepts for
    // FontIndex.
    return {
        QStringLiteral("5*6 Низкий "),
        QStringLiteral("5*11 Низкий & Широкий"),
        QStringLiteral("7*6 По умолчанию"),
        QStringLiteral("7*11 Широкий"),
        QStringLiteral("7*9 "),
        QStringLiteral("7*17 Экстра широкий"),
        QStringLiteral("Мелкий шрифт"),
    };
}

QStringList colorListTexts(bool singleColor)
{
    // A single-colour sign offers only two entries, in English, so only indexes 0 and 1 exist in
    // that case.
    if (singleColor)
        return {QStringLiteral("Red"), QStringLiteral("Bright Red")};
    // Sixteen entries, matching the ColorIndex range of 0..15 that checkRecordContents allows for
    // a stored record.
    return {
        QStringLiteral("Красный"),
        QStringLiteral("Ярко -красный"),
        QStringLiteral("Оранжевый"),
        QStringLiteral("Ярко-оранжевый"),
        QStringLiteral("Желтый"),
        QStringLiteral("Ярко -желтый"),
        QStringLiteral("Зеленый"),
        QStringLiteral("Ярко -зеленый"),
        QStringLiteral("Смесь цветов (Радуга)"),
        QStringLiteral("Яркая смесь цветов (Радуга)"),
        QStringLiteral("Вертикальная смесь"),
        QStringLiteral("Зигзагообразная смесь"),
        QStringLiteral("Зеленый на красном"),
        QStringLiteral("Красный на зеленом"),
        QStringLiteral("Оранжевый на красном"),
        QStringLiteral("Желтый на зеленом"),
    };
}

QStringList methodListTexts()
{
    // Twenty-four entries, so an index runs 0..23, the same range paramRange gives a method
    // element's parameter. The order here must therefore follow the sign's mode numbers.
    return {
        QStringLiteral("Циклический\""),
        QStringLiteral("Мгновенный"),
        QStringLiteral("Открывать справа"),
        QStringLiteral("Открывать слева\""),
        QStringLiteral("Открывать от центра"),
        QStringLiteral("Открывать к центру"),
        QStringLiteral("Закрывать от центра"),
        QStringLiteral("Закрывать справа"),
        QStringLiteral("Закрывать слева\""),
        QStringLiteral("Закрывать к центру"),
        QStringLiteral("Прокрутка вверх\""),
        QStringLiteral("Прокрутка вниз"),
        QStringLiteral("Чередование к центру"),
        QStringLiteral("Чередование поверх"),
        QStringLiteral("Закрывать снизу\""),
        QStringLiteral("Закрывать сверху"),
        QStringLiteral("Строка развертки\""),
        QStringLiteral("Взрыв\""),
        QStringLiteral("Пэк Мэн "),
        QStringLiteral("Падение & Брызги"),
        QStringLiteral("Выстрел\""),
        QStringLiteral("Вспышка\""),
        QStringLiteral("Случайный выбор\""),
        QStringLiteral("Слайдинг"),
    };
}

QStringList speedListTexts()
{
    // Each call builds a new list. Index i shows i + 1, so indexes 0..7 cover the speed parameter
    // range 0..7 that paramRange checks.
    QStringList texts;
    for (int i = 1; i <= 8; ++i)
        texts << QString::number(i);
    return texts;
}

QStringList delayListTexts()
{
    // The label is the index plus one with an "s" appended. Index 0 reads "1s" and index 7 reads
    // "8s", matching the delay parameter range 0..7.
    QStringList texts;
    for (int i = 1; i <= 8; ++i)
        texts << QString::number(i) + QLatin1Char('s');
    return texts;
}

} // namespace tavolin

// Texts of the colour list.
#include "render/colour_modes.h"

namespace tavolin {

QStringList colourListTexts(bool singleColour)
{
    if (singleColour)
        return {QStringLiteral("Red"), QStringLiteral("Bright Red")};
    // The blank before the hyphen in three of the bright entries is part of
    // the texts the user sees.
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

} // namespace tavolin

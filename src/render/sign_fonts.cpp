// Texts of the font list.
#include "render/sign_fonts.h"

namespace tavolin {

QStringList fontListTexts()
{
    // The entries follow SignFontIndex order, so item i names SignFonts[i]. The trailing spaces
    // belong to the texts.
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

} // namespace tavolin

/*
 * Builds fonts in whole pixels: a size of 16.5 becomes 17, and anything smaller than 1 becomes 1,
 * since Qt rejects a pixel size of 0.
 */
#include "platform/ui/UIFont.h"

#include <cmath>

QFont UIFont::systemFontOfSize(double size)
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(qMax(1, static_cast<int>(std::lround(size))));
    return font;
}

QFont UIFont::boldSystemFontOfSize(double size)
{
    QFont font = systemFontOfSize(size);
    font.setBold(true);
    return font;
}

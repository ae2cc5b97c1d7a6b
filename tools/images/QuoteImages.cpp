// The images of the quote screens.
#include "ImageDrawing.h"

void drawQuoteImages()
{
    // The filler between a price line's title and its value: short grey dashes on a clear
    // strip as high as the line's text, drawn at its middle, long enough for any gap.
    draw(QStringLiteral("Order-Dashed"), 300, 16, [](QPainter& p) {
        for (qreal x = 0; x < 300; x += 5)
            p.fillRect(QRectF(x, 10, 2.5, 1), QColor(190, 190, 190));
    });
}

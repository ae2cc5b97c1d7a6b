#include "ImageDrawing.h"

void drawOrderImages()
{
    // The look-up's "查 询" button, stretched from caps of 18 points: a green face, darker
    // while a finger is on it, so it stands apart from the orange booking buttons.
    draw(QStringLiteral("Home_SearchBtn"), 40, 40, [](QPainter& p) {
        roundedButton(p, QRectF(0, 0, 40, 40), QColor(96, 190, 90), QColor(58, 160, 58), QColor(40, 128, 42), 6);
    });
    draw(QStringLiteral("Home_SearchBtnClick"), 40, 40, [](QPainter& p) {
        roundedButton(p, QRectF(0, 0, 40, 40), QColor(44, 134, 46), QColor(34, 112, 36), QColor(26, 92, 28), 6);
    });
}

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
    // The discount row while pressed: the plain filter face of "btn_filter_normal", shaded in,
    // wide enough for caps of 18 points.
    draw(QStringLiteral("btn_filter_clicked"), 40, 38, [](QPainter& p) {
        QLinearGradient g(0, 0, 0, 38);
        g.setColorAt(0, QColor(226, 229, 234));
        g.setColorAt(1, QColor(204, 208, 215));
        p.setPen(QPen(QColor(170, 175, 183), 1));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(0.5, 0.5, 39, 37), 4, 4);
    });
    // A service the booking includes: a ticked box in grey, as nothing can change it.
    draw(QStringLiteral("check_defalut"), 30, 30, [](QPainter& p) {
        p.setPen(QPen(QColor(150, 150, 150), 1.5));
        p.setBrush(QColor(200, 200, 200));
        p.drawRoundedRect(QRectF(5, 5, 20, 20), 3, 3);
        p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(9.5, 15.5), QPointF(13.5, 19.5), QPointF(20.5, 11)}));
    });
}

// The faces of the overseas booking's step buttons: the step shown in orange, a step that can
// be tapped in white, one that cannot in pale grey; each ends in the chevron to the next step.
#include "ImageDrawing.h"

#include <QPainterPath>

namespace
{
constexpr int kWidth = 80;
constexpr int kHeight = 36;

void stepFace(QPainter& p, const QColor& face, const QColor& chevron, const QColor& base)
{
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawRect(QRectF(0, 0, kWidth, kHeight));
    p.setBrush(base);
    p.drawRect(QRectF(0, kHeight - 2, kWidth, 2));
    QPainterPath arrow;
    arrow.moveTo(kWidth - 7, 11);
    arrow.lineTo(kWidth - 2, kHeight / 2.0);
    arrow.lineTo(kWidth - 7, kHeight - 11);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(chevron, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(arrow);
}
} // namespace

void drawBookingStepImages()
{
    draw(QStringLiteral("OrderW-StepNormal"), kWidth, kHeight,
        [](QPainter& p) { stepFace(p, Qt::white, QColor(190, 190, 190), QColor(225, 225, 225)); });
    draw(QStringLiteral("OrderW-StepSelected"), kWidth, kHeight,
        [](QPainter& p) { stepFace(p, QColor(255, 102, 0), Qt::white, QColor(214, 84, 0)); });
    draw(QStringLiteral("OrderW-StepDisabled"), kWidth, kHeight,
        [](QPainter& p) { stepFace(p, QColor(238, 238, 238), QColor(210, 210, 210), QColor(225, 225, 225)); });
}

/*
 * Paints a flat-coloured side view of a car and returns it as JPEG bytes. The drawing works on a
 * 100 x 60 grid that the painter scales to the pixel size, so the outlines and the later
 * coordinates are in grid units. Windows, trim line and wheels are placed from corners of the
 * chosen outline, which makes the order of those corners matter. Later shapes cover earlier ones,
 * so the body comes first and the wheels last.
 */
#include "CarPicturePainter.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace
{

// Body outlines on a 100 x 60 grid, from the front bumper along the roof to the rear.
QPolygonF outline(const QString& body)
{
    if (body == QLatin1String("SUV"))
        return {{6, 44}, {6, 30}, {14, 27}, {24, 13}, {74, 13}, {88, 26}, {94, 29}, {94, 44}};
    if (body == QLatin1String("MPV"))
        return {{5, 44}, {5, 31}, {12, 27}, {22, 12}, {86, 12}, {93, 22}, {95, 30}, {95, 44}};
    if (body == QLatin1String("2"))
        return {{10, 44}, {10, 32}, {20, 29}, {34, 17}, {72, 17}, {84, 30}, {88, 32}, {88, 44}};
    // The saloon shape serves "3" and every other string, so an unknown body style still gives a
    // picture.
    return {{4, 44}, {4, 33}, {16, 30}, {32, 18}, {64, 18}, {76, 29}, {96, 31}, {96, 44}};
}

QColor carPicturePainterPaint(int grade)
{
    switch (grade) {
    case 1:
        return QColor(176, 182, 190);
    case 2:
        return QColor(36, 62, 112);
    case 3:
        return QColor(28, 28, 30);
    default:
        return QColor(214, 74, 52);
    }
}

} // namespace

QByteArray CarPicturePainter::paintJpeg(const QString& body, int grade, int width)
{
    const int height = width * 2 / 3;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient floor(0, 0, 0, height);
    floor.setColorAt(0, QColor(250, 250, 250));
    floor.setColorAt(1, QColor(224, 226, 230));
    painter.fillRect(image.rect(), floor);
    // A width of 150 gives a height of 100, so a grid unit is 1.5 pixels across and about 1.67
    // down.
    painter.scale(width / 100.0, height / 60.0);

    const QColor colour = carPicturePainterPaint(grade);
    painter.setPen(QPen(colour.darker(140), 0.8));
    painter.setBrush(colour);
    const QPolygonF shape = outline(body);
    painter.drawPolygon(shape);
    // Windows under the roof line.
    const QPointF front = shape.at(3);
    // Corners 3 and 4 are the two ends of the roof in each outline; a corner added before them
    // would shift the glass.
    const QPointF rear = shape.at(4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(150, 190, 220));
    QPolygonF glass({front + QPointF(3, 3), rear + QPointF(-3, 3), rear + QPointF(4, 11), front + QPointF(-6, 11)});
    painter.drawPolygon(glass);
    painter.setBrush(colour);
    painter.drawRect(QRectF((front.x() + rear.x()) / 2 - 1, front.y() + 2, 2.2, 11));
    // A gold line marks the luxury class.
    if (grade >= 3) {
        painter.setPen(QPen(QColor(212, 175, 55), 1.2));
        painter.drawLine(QPointF(shape.first().x() + 2, 37), QPointF(shape.last().x() - 2, 37));
        painter.setPen(Qt::NoPen);
    }
    for (const qreal x : {shape.first().x() + 16, shape.last().x() - 16}) {
        painter.setBrush(QColor(34, 34, 34));
        painter.drawEllipse(QPointF(x, 44), 7.5, 7.5);
        painter.setBrush(QColor(190, 192, 196));
        painter.drawEllipse(QPointF(x, 44), 3.5, 3.5);
    }
    // The painter has to let go of the image before it is saved.
    painter.end();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 88);
    return bytes;
}

/*
 * Projects the sample cities into the pixels of one tile, draws them with QPainter into an image
 * and gives it back as PNG bytes. Below zoom 11 a city is a dot with its name; from 11 on, the
 * cities that touch the tile are gathered first and then drawn layer by layer. The drawing
 * functions share one painter, so each sets the pen, brush and font it needs. Shapes are drawn
 * whole and the image's edge cuts them, so a street goes on in the neighbouring tile where this
 * one ends.
 */
#include "MapTilePainter.h"

#include "MapSampleData.h"

#include "platform/map/models/MapProjection.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace
{
const QColor kLand(242, 239, 233);
const QColor kBlock(226, 221, 213);
const QColor kPark(205, 232, 190);
const QColor kWater(166, 204, 236);
const QColor kStreet(255, 255, 255);
const QColor kCasing(204, 196, 184);
const QColor kLabel(70, 70, 70);

QFont labelFont(double px, bool bold = false)
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    // Never below 8 pixels, since QFont takes no pixel size of zero or less.
    font.setPixelSize(qMax(8, qRound(px)));
    font.setBold(bold);
    return font;
}

// Turns coordinates into pixels of one tile by taking the tile's upper left corner from the
// position on the whole map. Tile 3/5 starts at (768, 1280), so a point at (800, 1300) lands at
// (32, 20). Results below 0 or above 256 are normal and lie outside the tile.
class TileCanvas
{
public:
    TileCanvas(int z, int x, int y)
        : m_zoom(z)
        , m_origin(double(x) * MapTilePainter::kSize, double(y) * MapTilePainter::kSize)
    {
    }
    QPointF place(const MapCoordinate& point) const
    {
        return MapProjection::pointForCoordinate(point, m_zoom) - m_origin;
    }
    // Outlines hold longitude as x, while MapCoordinate takes the latitude first, hence the swap.
    QPointF place(const QPointF& lonLat) const { return place(MapCoordinate{lonLat.y(), lonLat.x()}); }
    QRectF place(const QRectF& bounds) const
    {
        // Latitude grows upwards and pixels grow downwards, so the corners come out upside down;
        // normalized() makes the height positive again.
        return QRectF(place(bounds.topLeft()), place(bounds.bottomRight())).normalized();
    }
    int zoom() const { return m_zoom; }

private:
    int m_zoom;
    QPointF m_origin;
};

void drawAreas(QPainter& p, const TileCanvas& canvas, const MapSampleData::City& city)
{
    // One round for each kind, so that water covers parks and parks cover blocks whatever order
    // the city lists them in.
    for (MapSampleData::Area::Kind kind :
        {MapSampleData::Area::Block, MapSampleData::Area::Park, MapSampleData::Area::Water}) {
        for (const MapSampleData::Area& area : city.areas) {
            if (area.kind != kind)
                continue;
            QPolygonF shape;
            for (const QPointF& lonLat : area.outline)
                shape.append(canvas.place(lonLat));
            p.setPen(Qt::NoPen);
            p.setBrush(kind == MapSampleData::Area::Water ? kWater
                    : kind == MapSampleData::Area::Park   ? kPark
                                                          : kBlock);
            p.drawPolygon(shape);
        }
    }
}

void drawStreets(QPainter& p, const TileCanvas& canvas, const MapSampleData::City& city)
{
    // The width doubles with each zoom level: 7 pixels at 15, 14 at 16, 28 at 17 and no wider
    // after. At zoom 12 it would be 0.875, so the lower bound keeps the line at 1.5.
    const double width = std::clamp(std::exp2(canvas.zoom() - 16) * 14.0, 1.5, 28.0);
    // All casings go first and all street bodies second, or the casing of one street would cut
    // across another at a crossing. The two extra pixels leave a rim of one on each side.
    for (int pass = 0; pass < 2; ++pass) {
        for (const MapSampleData::Street& street : city.streets) {
            QPolygonF line;
            for (const MapCoordinate& point : street.points)
                line.append(canvas.place(point));
            p.setPen(QPen(pass == 0 ? kCasing : kStreet, pass == 0 ? width + 2 : width, Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin));
            p.drawPolyline(line);
        }
    }
}

// Names along the streets (horizontal or upright), repeated on every segment that shows.
void drawStreetNames(QPainter& p, const TileCanvas& canvas, const MapSampleData::City& city)
{
    // This also leaves out the names of parks and water, drawn at the end of the function.
    if (canvas.zoom() < 15)
        return;
    const QFont font = labelFont(canvas.zoom() >= 17 ? 14 : 11);
    const QFontMetricsF metrics(font);
    p.setFont(font);
    p.setPen(kLabel);
    for (const MapSampleData::Street& street : city.streets) {
        for (int i = 1; i < street.points.size(); ++i) {
            const QPointF a = canvas.place(street.points.at(i - 1));
            const QPointF b = canvas.place(street.points.at(i));
            const QPointF middle = (a + b) / 2;
            // A name centred a little outside the tile can still reach into it, so middles up to
            // 40 pixels beyond the edge count.
            if (!QRectF(-40, -40, MapTilePainter::kSize + 80, MapTilePainter::kSize + 80).contains(middle))
                continue;
            const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
            // The name needs 20 pixels to spare: one 60 pixels wide is drawn on a segment of 80
            // but not of 79.
            if (length < metrics.horizontalAdvance(street.name) + 20)
                continue;
            const double angle = std::atan2(b.y() - a.y(), b.x() - a.x()) * 180.0 / std::numbers::pi;
            p.save();
            p.translate(middle);
            // Beyond a quarter turn the text would stand on its head, so it is turned by another
            // half: a segment running from right to left has 180 degrees and becomes 360.
            p.rotate(std::fabs(angle) > 90 ? angle + 180 : angle);
            p.drawText(
                QRectF(-length / 2, -metrics.height() / 2, length, metrics.height()), Qt::AlignCenter, street.name);
            p.restore();
        }
    }
    // Parks and water by name.
    p.setFont(labelFont(12, true));
    for (const MapSampleData::Area& area : city.areas) {
        if (area.name.isEmpty())
            continue;
        QPolygonF shape;
        for (const QPointF& lonLat : area.outline)
            shape.append(canvas.place(lonLat));
        p.setPen(area.kind == MapSampleData::Area::Water ? QColor(40, 90, 150) : QColor(50, 110, 40));
        const QRectF box = shape.boundingRect();
        const QPointF centre = box.center();
        p.drawText(QRectF(centre.x() - 60, centre.y() - 10, 120, 20), Qt::AlignCenter, area.name);
    }
}

void drawCityName(QPainter& p, const TileCanvas& canvas, const MapSampleData::City& city)
{
    const QPointF centre = canvas.place(city.center);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(QColor(200, 60, 50));
    p.drawEllipse(centre, 4, 4);
    p.setFont(labelFont(13, true));
    p.setPen(kLabel);
    p.drawText(QRectF(centre.x() - 50, centre.y() + 5, 100, 18), Qt::AlignHCenter | Qt::AlignTop, city.name);
}
} // namespace

QByteArray MapTilePainter::paintPng(int z, int x, int y)
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(kLand);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const TileCanvas canvas(z, x, y);
    // Widened by 64 pixels a side, because a city's name reaches 50 pixels from its dot: a dot at
    // x = -40 still writes up to x = 10.
    const QRectF tile(-64, -64, kSize + 128, kSize + 128);
    QList<const MapSampleData::City*> shown;
    for (const QList<MapSampleData::City>* cities : {&MapSampleData::cities(), &MapSampleData::abroad()}) {
        for (const MapSampleData::City& city : *cities) {
            if (z < 11) {
                if (!city.name.isEmpty() && tile.contains(canvas.place(city.center)))
                    drawCityName(p, canvas, city);
            } else if (canvas.place(city.bounds).intersects(tile)) {
                // The pointers lead into the lists that cities() and abroad() return by reference,
                // so no city is copied.
                shown.append(&city);
            }
        }
    }
    // Areas, then streets, then names, each over all that shows: the streets around stores
    // abroad overlap, and no block may cover a street drawn before it.
    for (const MapSampleData::City* city : shown)
        drawAreas(p, canvas, *city);
    for (const MapSampleData::City* city : shown)
        drawStreets(p, canvas, *city);
    for (const MapSampleData::City* city : shown)
        drawStreetNames(p, canvas, *city);
    // The painter has to let go of the image before it is encoded.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

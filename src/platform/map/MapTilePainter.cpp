/*
 * Turns a centre, a zoom and a size into a grid of whole-zoom tiles, then either asks the loader
 * for them or paints those it has. Both request and draw start from coverFor, so what is fetched
 * is what is drawn. Painting starts no fetch; a tile that is not there leaves a coarser one or the
 * background showing.
 */
#include "platform/map/MapTilePainter.h"

#include "platform/map/MapTileLoader.h"
#include "platform/map/models/MapProjection.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

MapTilePainter::MapTilePainter(MapTileLoader* loader)
    : m_loader(loader)
{
}

MapTilePainter::Cover MapTilePainter::coverFor(const Sight& sight)
{
    Cover cover;
    const int top = static_cast<int>(std::floor(sight.maxZoom));
    // Rounds to the nearest whole zoom, so tiles are neither much enlarged nor much shrunk: zoom
    // 14.4 takes tiles of 14 at scale 1.32, zoom 14.6 those of 15 at 0.76.
    cover.zoom = std::clamp(static_cast<int>(std::floor(sight.zoom + 0.5)), 0, top);
    cover.scale = std::exp2(sight.zoom - cover.zoom);
    const QSizeF& size = sight.size;
    cover.topLeft = sight.center * std::exp2(cover.zoom) - QPointF(size.width(), size.height()) / (2 * cover.scale);
    cover.range = MapProjection::tilesCovering(QRectF(cover.topLeft, size / cover.scale), cover.zoom);
    return cover;
}

void MapTilePainter::request(const Sight& sight) const
{
    const Cover cover = coverFor(sight);
    QList<MapTileLoader::Tile> wanted;
    if (!cover.range.isNull()) {
        for (int y = cover.range.top(); y <= cover.range.bottom(); ++y) {
            for (int x = cover.range.left(); x <= cover.range.right(); ++x)
                wanted.append({cover.zoom, MapProjection::wrapTileX(x, cover.zoom), y});
        }
    }
    // The middle of the view first.
    const QPointF middle = QRectF(cover.topLeft, sight.size / cover.scale).center() / MapProjection::kTileSize;
    std::stable_sort(wanted.begin(), wanted.end(), [&](const MapTileLoader::Tile& a, const MapTileLoader::Tile& b) {
        const auto distance
            = [&](const MapTileLoader::Tile& t) { return std::hypot(t.x + 0.5 - middle.x(), t.y + 0.5 - middle.y()); };
        return distance(a) < distance(b);
    });
    m_loader->want(wanted);
}

void MapTilePainter::draw(QPainter& painter, const Sight& sight) const
{
    const Cover cover = coverFor(sight);
    if (cover.range.isNull())
        return;
    const int z = cover.zoom;
    const double side = MapProjection::kTileSize * cover.scale;
    for (int y = cover.range.top(); y <= cover.range.bottom(); ++y) {
        for (int x = cover.range.left(); x <= cover.range.right(); ++x) {
            const QRectF target((x * MapProjection::kTileSize - cover.topLeft.x()) * cover.scale,
                (y * MapProjection::kTileSize - cover.topLeft.y()) * cover.scale, side, side);
            // The target keeps the unwrapped x, which gives the place on the view; only the lookup
            // uses the wrapped column.
            const int column = MapProjection::wrapTileX(x, z);
            const QPixmap image = m_loader->tile({z, column, y});
            if (!image.isNull()) {
                painter.drawPixmap(target, image, QRectF(QPointF(0, 0), image.size()));
                continue;
            }
            // Until the tile comes, a coarser one already in memory stands in, enlarged.
            for (int up = 1; up <= 4 && z - up >= 0; ++up) {
                // Each level up halves the column and row. Two levels up, column 13 lies in column
                // 3 (13 >> 2) as its part 1 (13 % 4), so in a 256-pixel parent the source starts
                // at 64 and is 64 wide.
                const QPixmap parent = m_loader->tile({z - up, column >> up, y >> up});
                if (parent.isNull())
                    continue;
                const int parts = 1 << up;
                const double piece = static_cast<double>(parent.width()) / parts;
                const QRectF source((column % parts) * piece, (y % parts) * piece, piece, piece);
                painter.drawPixmap(target, parent, source);
                break;
            }
        }
    }
}

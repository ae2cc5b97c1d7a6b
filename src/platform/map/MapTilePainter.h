#pragma once

#include <QPointF>
#include <QRect>
#include <QSizeF>

class MapTileLoader;
class QPainter;

// The tiles under a map's view: which ones to fetch, the middle of the view first, and how they
// are drawn, a coarser tile already in memory standing in, enlarged, for one still on its way.
class MapTilePainter
{
public:
    // What the map shows: its centre on the 256-pixel world of zoom 0, its zoom and its size.
    struct Sight {
        QPointF center;
        double zoom = 0;
        QSizeF size;
        double maxZoom = 0;
    };

    explicit MapTilePainter(MapTileLoader* loader);

    // Asks the loader for the tiles of the sight, dropping any others.
    void request(const Sight& sight) const;
    void draw(QPainter& painter, const Sight& sight) const;

private:
    // The tiles that cover the sight, at the zoom they are fetched at, and where they stand.
    struct Cover {
        int zoom = 0;
        // Points of the view per pixel of a tile.
        double scale = 1;
        // The view's top left corner on the world of the tiles' zoom.
        QPointF topLeft;
        QRect range;
    };
    static Cover coverFor(const Sight& sight);

    MapTileLoader* m_loader;
};

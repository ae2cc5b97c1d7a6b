#pragma once

#include <QByteArray>

// Draws one 256-pixel Web Mercator tile of the sample geography: land, blocks, parks and
// water, the streets with their names as the zoom allows, and the cities' names when seen
// from far away; abroad, the streets around the stores the stand-in serves there.
class MapTilePainter
{
public:
    static constexpr int kSize = 256;

    static QByteArray paintPng(int z, int x, int y);
};

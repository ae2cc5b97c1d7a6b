/*
 * Answers a path of zoom, column and row by painting that tile on request, and replies not found
 * when the numbers lie outside the grid.
 */
#include "MapTileService.h"

#include "MapTilePainter.h"
#include "StandinRequest.h"
#include "StandinServer.h"

#include <QRegularExpression>

namespace
{
const QRegularExpression kTilePath(QStringLiteral("^/(\\d{1,2})/(\\d{1,7})/(\\d{1,7})\\.png$"));
} // namespace

void MapTileService::registerRoutes(StandinServer& server)
{
    server.routeMatching(QStringLiteral("/tiles"), kTilePath, StandinReply::notFound(),
        [this](const StandinRequest& request) { return tile(request); });
}

StandinReply MapTileService::tile(const StandinRequest& request) const
{
    const QRegularExpressionMatch match = kTilePath.match(request.path);
    const int z = match.captured(1).toInt();
    const qint64 x = match.captured(2).toLongLong();
    const qint64 y = match.captured(3).toLongLong();
    // A zoom level has 2^z tiles a side, so zoom 3 allows 0 to 7. The pattern lets z reach 99,
    // hence the cap on the shift.
    const qint64 tiles = qint64(1) << std::min(z, 30);
    if (z > 19 || x >= tiles || y >= tiles)
        return StandinReply::notFound();
    return StandinReply::png(MapTilePainter::paintPng(z, static_cast<int>(x), static_cast<int>(y)));
}

// Panning and zooming a store map with 200 pins and a route of 2,000 points, over tiles already
// in memory, must repaint within one frame (16 ms); beside it, the same tiles without overlays.
// The stand-in draws the tiles in-process; they are fetched once before anything is timed.
#include "MapBenchPath.h"
#include "MapSampleData.h"
#include "StandinServer.h"

#include "platform/base/AppConfig.h"
#include "platform/map/MapPolylineView.h"
#include "platform/map/MapTileLoader.h"
#include "platform/map/MapView.h"
#include "platform/map/models/ChinaDatum.h"
#include "platform/map/models/MapNetwork.h"
#include "platform/map/models/MapPointAnnotation.h"
#include "platform/map/models/MapPolyline.h"
#include "platform/ui/UIAnimationSettings.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace
{
// The route's line drawn as the store map draws it.
class RouteStyle : public MapViewDelegate
{
public:
    MapOverlayView* mapViewViewForOverlay(MapView*, MapOverlay* overlay) override
    {
        auto* line = dynamic_cast<MapPolyline*>(overlay);
        if (!line)
            return nullptr;
        auto* view = new MapPolylineView(line);
        QColor stroke(Qt::blue);
        stroke.setAlphaF(0.7f);
        view->setStrokeColor(stroke);
        view->setLineWidth(3);
        return view;
    }
};

// Where the map goes, frame after frame: around the centre of Shanghai, in and out a little.
const QList<MapBenchPath::Step> kSteps = {
    {0, 0, 15},
    {0.15, 0, 15},
    {0.3, 0.1, 15.3},
    {0.3, 0.25, 15.6},
    {0.15, 0.3, 15.3},
    {0, 0.25, 15},
    {-0.1, 0.1, 14.7},
    {-0.1, -0.05, 15},
};

class MapScene
{
public:
    MapScene()
    {
        if (!server.start())
            return;
        AppConfig::setOverride(QStringLiteral("host.mapTiles"), server.baseUrl());
        UIAnimationSettings::setAnimationsEnabled(false);
        center = path.centre();
        map.resize(320, 524);
        map.setDelegate(&style);
        map.show();
        // Every tile of every frame, fetched and decoded before the clock runs.
        path.fetchTiles(map);
    }

    void addOverlays()
    {
        for (int i = 0; i < 200; ++i) {
            const double angle = i * 137.508 * std::numbers::pi / 180;
            const double reach = 0.0004 * std::sqrt(i + 1.0);
            auto* pin = new MapPointAnnotation(&owner);
            pin->setCoordinate({center.latitude + reach * std::cos(angle), center.longitude + reach * std::sin(angle)});
            pin->setTitle(QStringLiteral("门店%1").arg(i));
            map.addAnnotation(pin);
        }
        QList<MapCoordinate> route;
        for (int i = 0; i < 2000; ++i) {
            const double t = i / 2000.0;
            route.append(
                {center.latitude - 0.006 + 0.012 * t, center.longitude + 0.004 * std::sin(t * 24 * std::numbers::pi)});
        }
        line = std::make_unique<MapPolyline>(route);
        map.addOverlay(line.get());
        map.layoutIfNeeded();
        QApplication::processEvents();
    }

    // One frame: the move, then the whole map with its pins drawn.
    void frame(int index)
    {
        path.moveTo(map, index);
        map.render(&canvas);
    }

    StandinServer server;
    MapBenchPath path{ChinaDatum::wgs84ToGcj02(MapSampleData::cities().at(1).center), kSteps};
    RouteStyle style;
    QObject owner;
    MapView map;
    std::unique_ptr<MapPolyline> line;
    MapCoordinate center;
    QImage canvas{320, 524, QImage::Format_ARGB32_Premultiplied};
};

void repaint(benchmark::State& state, bool overlays)
{
    MapScene scene;
    if (overlays)
        scene.addOverlays();
    int index = 0;
    for (auto _ : state)
        scene.frame(index++);
    state.counters["pins"] = static_cast<double>(scene.map.annotations().size());
    state.counters["tilesFetched"] = scene.map.tileLoader()->fetchCount();
    AppConfig::clearOverrides();
}

void BM_MapRepaintWith200PinsAndA2000PointRoute(benchmark::State& state)
{
    repaint(state, true);
}
BENCHMARK(BM_MapRepaintWith200PinsAndA2000PointRoute)->Unit(benchmark::kMillisecond);

void BM_MapRepaintCachedTilesOnly(benchmark::State& state)
{
    repaint(state, false);
}
BENCHMARK(BM_MapRepaintCachedTilesOnly)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return MapBenchPath::runBenchmarks(argc, argv);
}

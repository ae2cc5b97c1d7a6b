// Panning and zooming a store map with 200 pins and a route of 2,000 points, over tiles already
// in memory, must repaint within one frame (16 ms); beside it, the same tiles without overlays.
// The stand-in draws the tiles in-process; they are fetched once before anything is timed.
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
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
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
struct Step {
    double east;
    double north;
    double zoom;
};
const Step kSteps[] = {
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
        center = ChinaDatum::wgs84ToGcj02(MapSampleData::cities().at(1).center);
        map.resize(320, 524);
        map.setDelegate(&style);
        map.show();
        // Every tile of every frame, fetched and decoded before the clock runs.
        for (const Step& step : kSteps) {
            moveTo(step);
            QElapsedTimer waited;
            waited.start();
            while (waited.elapsed() < 10000
                && (map.tileLoader()->runningCount() > 0 || map.tileLoader()->waitingCount() > 0))
                QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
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

    void moveTo(const Step& step)
    {
        const double metresPerDegree = 111320;
        const MapCoordinate to{center.latitude + step.north * 1000 / metresPerDegree,
            center.longitude
                + step.east * 1000 / (metresPerDegree * std::cos(center.latitude * std::numbers::pi / 180))};
        map.setZoomLevel(step.zoom, false);
        map.setCenterCoordinate(to, false);
    }

    // One frame: the move, then the whole map with its pins drawn.
    void frame(int index)
    {
        moveTo(kSteps[index % std::size(kSteps)]);
        map.render(&canvas);
    }

    StandinServer server;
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The map's disk cache lives under a home of its own, gone afterwards.
    QTemporaryDir home;
    qputenv("XDG_CACHE_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}

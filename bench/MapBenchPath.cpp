/*
 * Turns a path of kilometre offsets into map coordinates and moves a map along it, either to load
 * tiles or for timed frames.
 */
#include "MapBenchPath.h"

#include "platform/map/MapTileLoader.h"
#include "platform/map/MapView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

MapBenchPath::MapBenchPath(const MapCoordinate& centre, const QList<Step>& steps)
    : m_centre(centre)
    , m_steps(steps)
{
}

void MapBenchPath::moveTo(MapView& map, int index) const
{
    const Step& step = m_steps.at(index % m_steps.size());
    const double metresPerDegree = 111320;
    // A degree of longitude shrinks with the cosine of the latitude: at 60° north, 1 km east is
    // 1000 / 55660, about 0.018 degrees, against 0.009 for 1 km north.
    const MapCoordinate to{m_centre.latitude + step.north * 1000 / metresPerDegree,
        m_centre.longitude
            + step.east * 1000 / (metresPerDegree * std::cos(m_centre.latitude * std::numbers::pi / 180))};
    map.setZoomLevel(step.zoom, false);
    map.setCenterCoordinate(to, false);
}

void MapBenchPath::fetchTiles(MapView& map) const
{
    for (int i = 0; i < size(); ++i) {
        moveTo(map, i);
        QElapsedTimer waited;
        waited.start();
        // Events are processed while waiting so that tile replies can arrive; after 10 seconds the
        // path moves on regardless.
        while (
            waited.elapsed() < 10000 && (map.tileLoader()->runningCount() > 0 || map.tileLoader()->waitingCount() > 0))
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

int MapBenchPath::runBenchmarks(int argc, char** argv)
{
    // Set before the application is constructed, which is when Qt picks its platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CACHE_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}

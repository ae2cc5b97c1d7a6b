#pragma once

#include "platform/map/models/MapCoordinate.h"

#include <QList>

class MapView;

// A fixed path over a map for frame benchmarks: steps a number of kilometres east and north
// of a centre, each at its zoom; and the process the map benchmarks run in.
class MapBenchPath
{
public:
    struct Step {
        double east;
        double north;
        double zoom;
    };

    MapBenchPath(const MapCoordinate& centre, const QList<Step>& steps);

    MapCoordinate centre() const { return m_centre; }
    int size() const { return static_cast<int>(m_steps.size()); }
    // Moves the map to the step at the index (around the path), not animated.
    void moveTo(MapView& map, int index) const;
    // Goes along the whole path and waits at each step until its tiles are fetched and
    // decoded, so that the clock runs over tiles in memory.
    void fetchTiles(MapView& map) const;

    // The offscreen application with the map's disk cache in a home of its own (gone
    // afterwards), running the registered benchmarks.
    static int runBenchmarks(int argc, char** argv);

private:
    MapCoordinate m_centre;
    QList<Step> m_steps;
};

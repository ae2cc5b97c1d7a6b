#pragma once

#include "platform/map/models/MapCoordinate.h"
#include "platform/map/models/MapRegion.h"

#include <QList>

#include <optional>

// Where a map of pins should look: over a few pins the box that holds them all, over many
// the side of the centre where most of them cluster. The result map and the store picker
// share the steps and differ in their constants. What comes out is what the screen asks
// its map for, before the map fits it to its own shape.
class PinRegionFitting
{
public:
    struct Constants {
        // Fewer pins than this take the bounding box.
        int smallSetLimit = 11;
        double denseSpan = 0.06;
        double sparseSpan = 0.2;
    };
    struct Request {
        enum Kind { Distances, Span };
        Kind kind = Distances;
        MapCoordinate center;
        // Distances: metres north-south and east-west around the centre.
        double latitudinalMeters = 0;
        double longitudinalMeters = 0;
        // Span: both deltas, in degrees.
        double span = 0;

        // The region asked for: from the distances, or the centre with the span.
        MapRegion region() const;
    };

    static Constants resultMap() { return Constants{11, 0.06, 0.2}; }
    static Constants storePicker() { return Constants{6, 0.03, 0.4}; }
    // More entries than this in the longer half make the pins dense.
    static constexpr int kDenseCount = 14;

    // Nothing for no points: there is nothing to look at.
    static std::optional<Request> fit(const QList<MapCoordinate>& points, const Constants& constants);

    // The point as the fitting reads it back from its "%lf" texts: six decimals.
    static MapCoordinate throughText(const MapCoordinate& point);
    // The mean computed in single precision, each value, the sum and the division, widened
    // at the end.
    static double singlePrecisionMean(const QList<double>& values);
};

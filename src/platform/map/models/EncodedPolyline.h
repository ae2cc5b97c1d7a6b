#pragma once

#include "platform/map/models/MapCoordinate.h"

#include <QList>
#include <QString>

// Google's encoded polyline format (also OpenTripPlanner's and OSRM's "polyline"): changes of
// latitude and longitude in units of 1e-5 degrees, in five-bit chunks offset by 63, with the
// sign in the lowest bit, both summed from 0.
class EncodedPolyline
{
public:
    // The points of the text as delivered. Reading never passes the end: a value cut off by
    // the end, or a latitude without its longitude, ends the line there.
    static QList<MapCoordinate> decode(const QString& text, double precision = 1e5);
    static QString encode(const QList<MapCoordinate>& points, double precision = 1e5);
};

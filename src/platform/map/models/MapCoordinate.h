#pragma once

#include <QMetaType>

// A point on the earth in degrees. Inside the mainland, the coordinates the screens and the
// Google services use are GCJ-02; the map converts them where it meets WGS-84 (ChinaDatum).
struct MapCoordinate {
    double latitude = 0;
    double longitude = 0;

    // 0, 0 stands for "no coordinate", as the phone's map kits treat it.
    bool isZero() const { return latitude == 0 && longitude == 0; }
    bool isValid() const { return latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180; }
    // Great-circle distance in metres.
    double distanceTo(const MapCoordinate& other) const;
    // Both values cut to single precision, as a phone's float fields keep them.
    MapCoordinate toSinglePrecision() const;
    static double toSinglePrecision(double value);

    friend bool operator==(const MapCoordinate& a, const MapCoordinate& b)
    {
        return a.latitude == b.latitude && a.longitude == b.longitude;
    }
};

Q_DECLARE_METATYPE(MapCoordinate)

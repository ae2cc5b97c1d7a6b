#pragma once

#include "platform/base/WeakRef.h"
#include "platform/system/LocationManagerDelegate.h"

#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QObject>
#include <QPointer>

// The platform's location manager over Qt Positioning. Its source is, in this order: one
// given with setSource, a fixed position from the setting "location.fixed" ("lat,lon"),
// a replayed NMEA file from "location.nmeaFile", the machine's default source. Without
// any, starting reports ErrorLocationUnknown. Fixes are handed out in GCJ-02 inside the
// mainland (ChinaDatum), as the maps and the geocoding services read them.
class LocationManager : public QObject
{
    Q_OBJECT
public:
    enum ErrorCode { ErrorLocationUnknown = 0, ErrorDenied = 1 };
    static constexpr double kAccuracyBest = -1.0;
    static constexpr double kDistanceFilterNone = -1.0;

    explicit LocationManager(QObject* parent = nullptr);
    ~LocationManager() override;

    LocationManagerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(LocationManagerDelegate* delegate) { m_delegate = delegate; }
    double desiredAccuracy() const { return m_desiredAccuracy; }
    // Qt sources know no accuracy target; every source is asked for all its methods.
    void setDesiredAccuracy(double metres) { m_desiredAccuracy = metres; }
    // Fixes nearer than this to the last one passed on are dropped.
    double distanceFilter() const { return m_distanceFilter; }
    void setDistanceFilter(double metres) { m_distanceFilter = metres; }

    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdatingLocation() const { return m_updating; }
    // The last fix passed on; invalid before the first.
    QGeoPositionInfo location() const { return m_location; }

    // Takes ownership; replaces the source the settings would give.
    void setSource(QGeoPositionInfoSource* source);
    QGeoPositionInfoSource* source() const { return m_source; }

private:
    QGeoPositionInfoSource* ensureSource();
    QGeoPositionInfoSource* sourceFromSettings();
    void onPositionUpdated(const QGeoPositionInfo& found);
    void onErrorOccurred(QGeoPositionInfoSource::Error error);
    void reportError(int code);

    WeakRef<LocationManagerDelegate> m_delegate;
    QPointer<QGeoPositionInfoSource> m_source;
    double m_desiredAccuracy = kAccuracyBest;
    double m_distanceFilter = kDistanceFilterNone;
    bool m_updating = false;
    QGeoPositionInfo m_location;
    QGeoPositionInfo m_filterReference;
};

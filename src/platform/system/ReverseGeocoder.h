#pragma once

#include "platform/base/WeakRef.h"
#include "platform/system/ReverseGeocoderDelegate.h"

#include <QGeoCoordinate>
#include <QObject>

// The system reverse geocoder. This platform has none, so every query fails, on the next
// turn of the event loop, and callers take their web-service fallback.
class ReverseGeocoder : public QObject
{
    Q_OBJECT
public:
    explicit ReverseGeocoder(const QGeoCoordinate& coordinate, QObject* parent = nullptr);

    QGeoCoordinate coordinate() const { return m_coordinate; }
    ReverseGeocoderDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(ReverseGeocoderDelegate* delegate) { m_delegate = delegate; }
    bool isQuerying() const { return m_querying; }

    void start();
    // Nothing is reported after a cancel.
    void cancel() { m_querying = false; }

private:
    QGeoCoordinate m_coordinate;
    WeakRef<ReverseGeocoderDelegate> m_delegate;
    bool m_querying = false;
};

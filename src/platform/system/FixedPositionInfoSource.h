#pragma once

#include <QGeoCoordinate>
#include <QGeoPositionInfoSource>

// A source that always stands at one coordinate, for machines without positioning.
// It reports its fix once per start or request, on the next turn of the event loop.
class FixedPositionInfoSource : public QGeoPositionInfoSource
{
    Q_OBJECT
public:
    explicit FixedPositionInfoSource(const QGeoCoordinate& coordinate, QObject* parent = nullptr);

    // "lat,lon" as in the settings; an invalid coordinate when the text is no position.
    static QGeoCoordinate coordinateFromText(const QString& text);

    QGeoPositionInfo lastKnownPosition(bool fromSatellitePositioningMethodsOnly = false) const override;
    PositioningMethods supportedPositioningMethods() const override;
    int minimumUpdateInterval() const override { return 0; }
    Error error() const override { return NoError; }

public slots:
    void startUpdates() override;
    void stopUpdates() override;
    void requestUpdate(int timeout = 0) override;

private:
    void deliver();

    QGeoCoordinate m_coordinate;
    bool m_running = false;
};

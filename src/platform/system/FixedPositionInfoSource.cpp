/*
 * Plays a positioning source from a single stored coordinate. Starts and requests both queue a
 * zero timer that ends in deliver, so a fix is emitted from the event loop and not inside the
 * call.
 */
#include "platform/system/FixedPositionInfoSource.h"

#include <QDateTime>
#include <QStringList>
#include <QTimer>

FixedPositionInfoSource::FixedPositionInfoSource(const QGeoCoordinate& coordinate, QObject* parent)
    : QGeoPositionInfoSource(parent)
    , m_coordinate(coordinate)
{
}

QGeoCoordinate FixedPositionInfoSource::coordinateFromText(const QString& text)
{
    // A comma always separates, so "48.1, 11.5" is read but "48,1,11,5" has four parts and is
    // refused. "95,10" parses, yet fails isValid because its latitude exceeds 90.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return QGeoCoordinate();
    bool latOk = false;
    bool lonOk = false;
    const QGeoCoordinate coordinate(parts[0].trimmed().toDouble(&latOk), parts[1].trimmed().toDouble(&lonOk));
    return latOk && lonOk && coordinate.isValid() ? coordinate : QGeoCoordinate();
}

QGeoPositionInfo FixedPositionInfoSource::lastKnownPosition(bool fromSatellitePositioningMethodsOnly) const
{
    (void)fromSatellitePositioningMethodsOnly;
    // The stamp is taken at each call, so the fix looks current however old the source is.
    return QGeoPositionInfo(m_coordinate, QDateTime::currentDateTimeUtc());
}

QGeoPositionInfoSource::PositioningMethods FixedPositionInfoSource::supportedPositioningMethods() const
{
    return SatellitePositioningMethods;
}

void FixedPositionInfoSource::startUpdates()
{
    m_running = true;
    // The flag is read when the timer fires, so a stop made before then suppresses the fix.
    QTimer::singleShot(0, this, [this] {
        if (m_running)
            deliver();
    });
}

void FixedPositionInfoSource::stopUpdates()
{
    m_running = false;
}

void FixedPositionInfoSource::requestUpdate(int timeout)
{
    (void)timeout;
    // A single request is answered whether or not updates are running.
    QTimer::singleShot(0, this, [this] { deliver(); });
}

void FixedPositionInfoSource::deliver()
{
    emit positionUpdated(lastKnownPosition());
}

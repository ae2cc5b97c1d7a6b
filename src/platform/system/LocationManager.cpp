/*
 * Passes fixes and errors from one positioning source to a delegate. The source is created on the
 * first start unless one was set before, and it then serves later starts. Each fix is checked,
 * converted, measured against the distance filter, stored and only then handed on. The updating
 * flag gates fixes and errors alike, so what arrives after a stop is dropped.
 */
#include "platform/system/LocationManager.h"

#include "platform/base/AppConfig.h"
#include "platform/map/models/ChinaDatum.h"
#include "platform/system/FixedPositionInfoSource.h"

#include <QFile>
#include <QNmeaPositionInfoSource>
#include <QTimer>

LocationManager::LocationManager(QObject* parent)
    : QObject(parent)
{
}

LocationManager::~LocationManager()
{
    if (m_source)
        m_source->stopUpdates();
}

void LocationManager::setSource(QGeoPositionInfoSource* source)
{
    if (m_source == source)
        return;
    // The old source is stopped at once but deleted from the event loop, because this call may
    // come from a handler of one of its own signals.
    if (m_source) {
        m_source->stopUpdates();
        m_source->deleteLater();
    }
    m_source = source;
    if (!source)
        return;
    source->setParent(this);
    source->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
    connect(source, &QGeoPositionInfoSource::positionUpdated, this, &LocationManager::onPositionUpdated);
    connect(source, &QGeoPositionInfoSource::errorOccurred, this, &LocationManager::onErrorOccurred);
    // A source swapped in during a run takes over without a new start by the caller.
    if (m_updating)
        source->startUpdates();
}

QGeoPositionInfoSource* LocationManager::sourceFromSettings()
{
    // An unset or malformed setting gives an invalid coordinate, which leads on to the next
    // choice.
    const QGeoCoordinate fixed
        = FixedPositionInfoSource::coordinateFromText(AppConfig::value(QStringLiteral("location.fixed")));
    if (fixed.isValid())
        return new FixedPositionInfoSource(fixed, this);
    const QString nmeaPath = AppConfig::value(QStringLiteral("location.nmeaFile"));
    if (!nmeaPath.isEmpty()) {
        auto* file = new QFile(nmeaPath);
        if (file->open(QIODevice::ReadOnly)) {
            // Simulation mode replays the recorded sentences at their recorded pace.
            auto* nmea = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, this);
            // The reader owns the file, so replacing the source closes the file with it.
            file->setParent(nmea);
            nmea->setDevice(file);
            return nmea;
        }
        // A file that cannot be opened is no error here: the machine's default source is used
        // instead.
        delete file;
    }
    return QGeoPositionInfoSource::createDefaultSource(this);
}

QGeoPositionInfoSource* LocationManager::ensureSource()
{
    if (!m_source)
        setSource(sourceFromSettings());
    return m_source;
}

void LocationManager::startUpdatingLocation()
{
    // A repeated start must not clear the filter reference, or the next fix would pass whatever
    // its distance.
    if (m_updating)
        return;
    m_updating = true;
    // Each start reports its first fix whatever the distance from the last run's.
    m_filterReference = QGeoPositionInfo();
    if (QGeoPositionInfoSource* source = ensureSource()) {
        source->startUpdates();
        return;
    }
    // Told on the next turn, as a platform manager would, never inside the caller's start.
    QTimer::singleShot(0, this, [this] {
        // A stop before the timer fires cancels the error.
        if (m_updating)
            reportError(ErrorLocationUnknown);
    });
}

void LocationManager::stopUpdatingLocation()
{
    m_updating = false;
    if (m_source)
        m_source->stopUpdates();
}

void LocationManager::onPositionUpdated(const QGeoPositionInfo& found)
{
    if (!m_updating || !found.isValid())
        return;
    // Sources measure in WGS-84; everything past this point (the maps, the Google look-ups)
    // works in the mainland's GCJ-02, so the fix is turned once, here.
    QGeoPositionInfo position = found;
    // Only latitude and longitude are replaced in the copies, so altitude, timestamp and other
    // attributes survive the conversion.
    QGeoCoordinate coordinate = found.coordinate();
    const MapCoordinate gcj = ChinaDatum::wgs84ToGcj02(MapCoordinate{coordinate.latitude(), coordinate.longitude()});
    coordinate.setLatitude(gcj.latitude);
    coordinate.setLongitude(gcj.longitude);
    position.setCoordinate(coordinate);
    // The reference moves only with a fix that passes, so small steps add up. With a filter of 10
    // m, a fix 4 m away is dropped, and one 11 m from the same reference passes. Zero or a
    // negative filter lets everything through.
    if (m_distanceFilter > 0 && m_filterReference.isValid()
        && m_filterReference.coordinate().distanceTo(position.coordinate()) < m_distanceFilter)
        return;
    const QGeoPositionInfo old = m_location;
    // Stored before the delegate is told, so location() already gives the new fix inside the
    // callback. On the first fix of a later run, old is still the last fix of the run before.
    m_location = position;
    m_filterReference = position;
    if (LocationManagerDelegate* target = m_delegate.get())
        target->locationManagerDidUpdateToLocationFromLocation(this, position, old);
}

void LocationManager::onErrorOccurred(QGeoPositionInfoSource::Error error)
{
    // Only a refused access counts as denied; other errors are reported as an unknown location.
    if (m_updating)
        reportError(error == QGeoPositionInfoSource::AccessError ? ErrorDenied : ErrorLocationUnknown);
}

void LocationManager::reportError(int code)
{
    if (LocationManagerDelegate* target = m_delegate.get())
        target->locationManagerDidFailWithError(this, code);
}

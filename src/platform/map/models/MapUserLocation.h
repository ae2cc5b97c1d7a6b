#pragma once

#include "platform/map/models/MapAnnotation.h"

#include <QGeoPositionInfo>
#include <QObject>

// The user's position as a map shows it: an annotation the map owns, moved by every fix
// while the map shows the user's location. The screen may give it a title, and may add it
// to a map as an ordinary annotation, where it stays at its last fix.
class MapUserLocation : public QObject, public MapAnnotation
{
    Q_OBJECT
public:
    explicit MapUserLocation(QObject* parent = nullptr);

    MapCoordinate coordinate() const override { return m_coordinate; }
    QString title() const override { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString subtitle() const override { return m_subtitle; }
    void setSubtitle(const QString& subtitle) { m_subtitle = subtitle; }

    // The last fix (invalid before the first), its coordinate in the app's datum (GCJ-02 inside the mainland).
    QGeoPositionInfo location() const { return m_location; }
    bool hasLocation() const { return m_location.isValid(); }
    void setLocation(const QGeoPositionInfo& location);
    bool isUpdating() const { return m_updating; }
    void setUpdating(bool updating) { m_updating = updating; }

private:
    MapCoordinate m_coordinate;
    QString m_title = QStringLiteral("My Location");
    QString m_subtitle;
    QGeoPositionInfo m_location;
    bool m_updating = false;
};

/*
 * Stores a point and two texts that the owner sets and the map reads through the MapAnnotation
 * interface. The setters emit no signal, so a later change is not announced from here.
 */
#pragma once

#include "platform/map/models/MapAnnotation.h"

#include <QObject>

// A plain annotation: a coordinate with a title and a subtitle.
class MapPointAnnotation : public QObject, public MapAnnotation
{
    Q_OBJECT
public:
    explicit MapPointAnnotation(QObject* parent = nullptr);

    MapCoordinate coordinate() const override { return m_coordinate; }
    void setCoordinate(const MapCoordinate& coordinate) { m_coordinate = coordinate; }
    QString title() const override { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString subtitle() const override { return m_subtitle; }
    void setSubtitle(const QString& subtitle) { m_subtitle = subtitle; }

private:
    // Until set it is 0, 0, which MapCoordinate::isZero() reads as no coordinate.
    MapCoordinate m_coordinate;
    QString m_title;
    QString m_subtitle;
};

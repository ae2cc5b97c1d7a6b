/*
 * Wraps a copied Place as a map annotation whose title and subtitle are read from that copy, with
 * a tag telling the route's ends from its steps.
 */
#pragma once

#include "places/models/Place.h"
#include "platform/map/models/MapAnnotation.h"

#include <QObject>

// The pin of a place on the route map: 101 the start, 102 the destination, 0 a step.
class PlaceMark : public QObject, public MapAnnotation
{
    Q_OBJECT
public:
    static constexpr int kStartTag = 101;
    static constexpr int kDestinationTag = 102;
    static constexpr int kStepTag = 0;

    // initWithPlace:
    explicit PlaceMark(const Place& place, QObject* parent = nullptr);

    MapCoordinate coordinate() const override { return m_coordinate; }
    QString title() const override { return m_place.name(); }
    QString subtitle() const override { return m_place.description(); }
    const Place& place() const { return m_place; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

private:
    // Set once at construction and without a setter, so the pin does not move.
    MapCoordinate m_coordinate;
    Place m_place;
    // A pin counts as a step until setTag is called.
    int m_tag = kStepTag;
};

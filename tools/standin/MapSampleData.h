#pragma once

#include "platform/map/models/MapCoordinate.h"

#include <QList>
#include <QPolygonF>
#include <QString>

#include <optional>

// The sample geography of the stand-in's map services, in WGS-84 as open map servers keep
// it: six city centres (北京, 上海, 广州, 深圳, 杭州, 成都), each with a grid of named streets,
// blocks, water and a park, two metro lines and two bus lines with their stops, a store, and
// thirty places of each of the five kinds the store map looks for, with addresses and
// telephones. Every store the stand-in serves can be found by its address; those of the six
// cities also have a road to them, those abroad a few streets around them.
class MapSampleData
{
public:
    struct Street {
        QString name;
        QList<MapCoordinate> points;
    };
    struct Stop {
        QString name;
        MapCoordinate pt;
    };
    struct Line {
        QString shortName;
        QString longName;
        // "SUBWAY" or "BUS", as OpenTripPlanner names the modes.
        QString mode;
        QList<Stop> stops;
    };
    struct Area {
        enum Kind { Water, Park, Block };
        Kind kind = Block;
        QString name;
        // Longitude as x, latitude as y.
        QPolygonF outline;
    };
    struct Place {
        QString keyword;
        QString tagKey;
        QString tagValue;
        QString name;
        QString street;
        QString houseNumber;
        QString phone;
        MapCoordinate pt;
    };
    // A name that can be looked up, with its address and point.
    struct Entry {
        QString name;
        QString address;
        QString city;
        MapCoordinate pt;
    };
    struct City {
        QString name;
        QString fullName;
        QString district;
        MapCoordinate center;
        QList<Street> streets;
        QList<Line> lines;
        QList<Area> areas;
        QList<Place> places;
        QList<Entry> stores;
        // Longitude and latitude bounds of everything the city draws.
        QRectF bounds;
    };

    static const QList<City>& cities();
    // The streets around the stores the stand-in serves abroad (each overseas city's airport
    // and downtown store, the overseas orders' stores), drawn on the map tiles only: the map
    // services answer for the six cities.
    static const QList<City>& abroad();
    // Stores, streets, stops, places and cities, each under its name and its address.
    static const QList<Entry>& gazetteer();
    // The entry a free-text query names: an exact name or address first, then an entry whose
    // name the query holds (the longest), then an address that holds the query.
    static std::optional<Entry> lookUp(const QString& query);
    // The nearest entry within the distance.
    static std::optional<Entry> nearest(const MapCoordinate& point, double maxMetres);
    // The city whose bounds hold the point, if any.
    static const City* cityAt(const MapCoordinate& point);
    // A point the given kilometres east and north of another.
    static MapCoordinate offset(const MapCoordinate& from, double eastKm, double northKm);
    // The point of the segment from a to b nearest to the point, on a flat patch of the earth.
    static MapCoordinate nearestOnSegment(const MapCoordinate& a, const MapCoordinate& b, const MapCoordinate& point);
};

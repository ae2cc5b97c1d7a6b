#pragma once

#include "platform/map/models/MapCoordinate.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// Routes along the sample streets (MapSampleData): the shortest way between the points of the
// streets nearest to two places, as manoeuvres at every change of street.
class StreetRouter
{
public:
    struct Step {
        // "depart", "turn" or "arrive", and for turns the way ("left", "slight right", ...).
        QString type;
        QString modifier;
        QString street;
        MapCoordinate location;
        double bearingBefore = 0;
        double bearingAfter = 0;
        // Along the street taken here, up to the next manoeuvre.
        double metres = 0;
        QList<MapCoordinate> points;
    };
    struct Route {
        QList<MapCoordinate> points;
        QList<Step> steps;
        double metres = 0;
        MapCoordinate from;
        MapCoordinate to;
    };
    enum class Failure { NoSegment, NoRoute };

    // A place farther than this from every street is not on the map's roads.
    static constexpr double kMaxSnapMetres = 3000;

    static const StreetRouter& shared();
    // The route, or why there is none.
    std::optional<Route> route(const MapCoordinate& from, const MapCoordinate& to, Failure* failure = nullptr) const;
    static double bearing(const MapCoordinate& from, const MapCoordinate& to);

private:
    struct Edge {
        int to = 0;
        double metres = 0;
        int street = 0;
    };
    struct Snap {
        int a = 0;
        int b = 0;
        int street = 0;
        MapCoordinate point;
        double metres = 0;
    };

    StreetRouter();
    int nodeFor(const MapCoordinate& point);
    std::optional<Snap> snap(const MapCoordinate& point) const;

    QList<MapCoordinate> m_nodes;
    QList<QList<Edge>> m_edges;
    QStringList m_streets;
    QHash<QString, int> m_index;
};

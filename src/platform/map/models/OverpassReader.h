#pragma once

#include "platform/map/models/MapPoi.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Nearby places from an Overpass server's "/api/interpreter" (output "json" with centres), in
// its own datum (WGS-84): the query for a key word around a point, and its reply. Only places
// with a name count; none is 100.
class OverpassReader
{
public:
    // The query text for places of the key word within the radius. The five kinds of the
    // store map have their tags; any other key word is matched against names, escaped.
    static QString query(const QString& keyword, const MapCoordinate& center, int radius);
    // Sorted by distance from the centre.
    static int parsePlaces(const QByteArray& body, const MapCoordinate& center, QList<MapPoi>& places);
    // A text as an Overpass QL string literal's content matched as a plain regular expression.
    static QString escapeForRegex(const QString& text);

private:
    static QString addressOf(const QJsonObject& tags);
};

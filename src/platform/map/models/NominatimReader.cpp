/*
 * Turns a reply into one address with its point, or into an error code. Both parsers decode the
 * body, find a single place object and hand it to readPlace, so both kinds of reply are held to
 * the same rules. The caller's result is written only on Ok.
 */
#include "platform/map/models/NominatimReader.h"

#include "platform/map/models/MapReply.h"

#include <QJsonArray>
#include <QJsonObject>

int NominatimReader::readPlace(const QJsonObject& place, MapAddrInfo& result)
{
    const std::optional<double> latitude = MapReply::number(place.value(QStringLiteral("lat")));
    const std::optional<double> longitude = MapReply::number(place.value(QStringLiteral("lon")));
    if (!latitude || !longitude)
        return MapReply::Unreadable;
    MapAddrInfo found;
    found.geoPt = MapCoordinate{*latitude, *longitude};
    if (!found.geoPt.isValid())
        return MapReply::Unreadable;
    found.strAddr = place.value(QStringLiteral("display_name")).toString();
    result = found;
    return MapReply::Ok;
}

int NominatimReader::parseSearch(const QByteArray& body, MapAddrInfo& result)
{
    const std::optional<QJsonDocument> document = MapReply::decode(body);
    if (!document || !document->isArray())
        return MapReply::Unreadable;
    const QJsonArray places = document->array();
    if (places.isEmpty())
        return MapReply::NotFound;
    if (!places.first().isObject())
        return MapReply::Unreadable;
    // When the first place has no usable point the reply is unreadable, even if later ones are
    // good.
    return readPlace(places.first().toObject(), result);
}

int NominatimReader::parseReverse(const QByteArray& body, MapAddrInfo& result)
{
    const std::optional<QJsonDocument> document = MapReply::decode(body);
    if (!document || !document->isObject())
        return MapReply::Unreadable;
    const QJsonObject place = document->object();
    // Both tests are needed: an absent key reads as undefined, not as null, and either means no
    // error.
    if (!place.value(QStringLiteral("error")).isNull() && !place.value(QStringLiteral("error")).isUndefined())
        return MapReply::NotFound;
    return readPlace(place, result);
}

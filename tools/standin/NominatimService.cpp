/*
 * Looks up a text or a point in the sample geography and answers with the entry found, written as
 * JSON by place(). A search wraps it in an array, which is empty when nothing matches, while a
 * reverse lookup gives the bare object or an object with an error. Each route is registered
 * together with its own empty-handed reply.
 */
#include "NominatimService.h"

#include "MapSampleData.h"
#include "StandinRequest.h"
#include "StandinServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace
{
const QString kUnableToGeocode = QStringLiteral("Unable to geocode");

QJsonObject place(const MapSampleData::Entry& entry)
{
    // The id is a hash of the address cut to eight digits at most, so entries with the same
    // address share it. Coordinates go out as text with seven decimals.
    return {
        {QStringLiteral("place_id"), static_cast<qint64>(qHash(entry.address) % 100000000)},
        {QStringLiteral("lat"), QString::number(entry.pt.latitude, 'f', 7)},
        {QStringLiteral("lon"), QString::number(entry.pt.longitude, 'f', 7)},
        {QStringLiteral("name"), entry.name},
        {QStringLiteral("display_name"), entry.address},
        {QStringLiteral("category"), QStringLiteral("place")},
        {QStringLiteral("type"), QStringLiteral("yes")},
    };
}

StandinReply array(const QJsonArray& items)
{
    return StandinReply::jsonText(QJsonDocument(items).toJson(QJsonDocument::Compact));
}
} // namespace

void NominatimService::registerRoutes(StandinServer& server)
{
    server.routeRefusingWith(
        QStringLiteral("/search"), array({}), [this](const StandinRequest& request) { return search(request); });
    server.routeRefusingWith(QStringLiteral("/reverse"),
        StandinReply::json({{QStringLiteral("error"), kUnableToGeocode}}),
        [this](const StandinRequest& request) { return reverse(request); });
}

StandinReply NominatimService::search(const StandinRequest& request) const
{
    const std::optional<MapSampleData::Entry> found = MapSampleData::lookUp(request.queryValue(QStringLiteral("q")));
    // One entry at most, even if several would fit the query.
    return array(found ? QJsonArray{place(*found)} : QJsonArray());
}

StandinReply NominatimService::reverse(const StandinRequest& request) const
{
    bool latitudeRead = false;
    bool longitudeRead = false;
    const double latitude = request.queryValue(QStringLiteral("lat")).toDouble(&latitudeRead);
    const double longitude = request.queryValue(QStringLiteral("lon")).toDouble(&longitudeRead);
    // A missing or unreadable number converts to 0, which is also a real latitude and longitude,
    // so only the flags can tell them apart.
    if (!latitudeRead || !longitudeRead)
        return StandinReply::json({{QStringLiteral("error"), kUnableToGeocode}});
    // A point with no entry within 2000 metres gets the error.
    const std::optional<MapSampleData::Entry> found = MapSampleData::nearest(MapCoordinate{latitude, longitude}, 2000);
    if (!found)
        return StandinReply::json({{QStringLiteral("error"), kUnableToGeocode}});
    return StandinReply::json(place(*found));
}

/*
 * Answers the overseas place lists from the OverseasPlaces tables. A handler reads ids from the
 * query, picks the matching places and gathers their entries in a JSON object keyed by initial
 * letter, which one shared function turns into a reply or, when empty, a refusal. The return lists
 * also depend on the pick-up point, which the client sends again with each request, as nothing is
 * remembered between them. The list of other regions goes its own way, with data from
 * OverseasContinents.
 */
#include "OverseasRegionService.h"

#include "OverseasContinents.h"
#include "OverseasPlaces.h"
#include "StandinServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

namespace
{

using Place = OverseasPlaces::Place;
using City = OverseasPlaces::City;
using Country = OverseasPlaces::Country;

QString overseasRegionServiceText(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Search text: pinyin, its initials and both names, as the picker's search matches.
QString indexText(const char* pinyin, const char* cn, const char* en)
{
    return QStringLiteral("%1 %2 %3")
        .arg(overseasRegionServiceText(pinyin), overseasRegionServiceText(cn), overseasRegionServiceText(en));
}

// The entry keys of every overseas list; points leave "index" out, the app makes one.
QJsonObject listEntry(int id, const QString& cn, const QString& en, char letter, int hot, const QString& index = {})
{
    QJsonObject entry{{QStringLiteral("id"), id}, {QStringLiteral("cn"), cn}, {QStringLiteral("en"), en},
        {QStringLiteral("FLetter"), QString(QChar::fromLatin1(letter))}, {QStringLiteral("hot_level"), hot}};
    if (!index.isEmpty())
        entry.insert(QStringLiteral("index"), index);
    return entry;
}

QJsonObject placeEntry(const Place& place)
{
    return listEntry(place.id, overseasRegionServiceText(place.cn), overseasRegionServiceText(place.en), place.letter,
        place.hot, indexText(place.pinyin, place.cn, place.en));
}

// A point takes its city's letter, so both points of a city land in the same group. The hot mark
// is set by the kind of point, 1 for the airport and 0 for downtown, whatever the city's own mark.
QJsonObject pointEntry(const City& city, int which)
{
    return listEntry(OverseasPlaces::pointId(city, which), OverseasPlaces::pointNameCn(city, which),
        OverseasPlaces::pointNameEn(city, which), city.place.letter, which == OverseasPlaces::kAirport ? 1 : 0);
}

QString groupKey(const Place& place)
{
    return QString(QChar::fromLatin1(place.letter));
}

// Text that isn't a whole number becomes 0. No country, city or point has that id, so such a
// request ends in the empty-list refusal without a check of its own.
int overseasRegionServiceIntValue(const StandinRequest& request, const QString& key)
{
    return request.queryValue(key).toInt();
}

// QJsonObject::value returns a copy, so the lengthened array has to be put back or the entry would
// be lost. A key not seen before yields an empty array, which starts the group.
void overseasRegionServiceAddTo(QJsonObject& groups, const QString& key, const QJsonObject& entry)
{
    QJsonArray list = groups.value(key).toArray();
    list.append(entry);
    groups.insert(key, list);
}

// An unknown id and a return that isn't allowed both arrive here as an empty object, so the client
// gets the same refusal for either.
StandinReply overseasRegionServiceListReply(const QJsonObject& groups)
{
    if (groups.isEmpty())
        return StandinReply::refusal(QStringLiteral("message"), QStringLiteral("没有找到相关地区"));
    return StandinReply::json({{QStringLiteral("success"), true}, {QStringLiteral("data"), groups}});
}

// Country 2 gives Vancouver under "W" and Toronto under "D". Cities sharing a letter keep the
// table's order: Los Angeles comes before Las Vegas under "L".
QJsonObject citiesOf(int countryId)
{
    QJsonObject groups;
    for (const City& city : OverseasPlaces::cities()) {
        if (city.country == countryId)
            overseasRegionServiceAddTo(groups, groupKey(city.place), placeEntry(city.place));
    }
    return groups;
}

// Takes null so that callers can pass findCity's result straight in; the empty result then becomes
// a refusal. City 101 gives 1011 and 1012, both under "L".
QJsonObject pointsOf(const City* city)
{
    QJsonObject groups;
    if (!city)
        return groups;
    for (int which = 1; which <= OverseasPlaces::kPointsPerCity; ++which)
        overseasRegionServiceAddTo(groups, groupKey(city->place), pointEntry(*city, which));
    return groups;
}

} // namespace

// The handlers are bound to this object, so it must live as long as the server may call them.
void OverseasRegionService::registerRoutes(StandinServer& server)
{
    const QString message = QStringLiteral("message");
    server.route(QStringLiteral("/mobile/region_t.php"), message, this, &OverseasRegionService::countries);
    server.route(QStringLiteral("/mobile/city_t.php"), message, this, &OverseasRegionService::pickupCities);
    server.route(QStringLiteral("/mobile/pickup_t.php"), message, this, &OverseasRegionService::pickupPoints);
    server.route(QStringLiteral("/mobile/dropoff_region.php"), message, this, &OverseasRegionService::returnCountries);
    server.route(QStringLiteral("/mobile/dropoff_city.php"), message, this, &OverseasRegionService::returnCities);
    server.route(QStringLiteral("/mobile/dropoff.php"), message, this, &OverseasRegionService::returnPoints);
    server.route(QStringLiteral("/mobile/go_other_region.php"), message, this, &OverseasRegionService::otherRegions);
}

StandinReply OverseasRegionService::countries(const StandinRequest&) const
{
    QJsonObject groups;
    for (const Country& country : OverseasPlaces::countries()) {
        // A hot country is listed twice, under "Hot" and again under its letter, as Japan is under
        // "R". The other keys are single letters, so "Hot" can't clash with them.
        if (country.place.hot)
            overseasRegionServiceAddTo(groups, QStringLiteral("Hot"), placeEntry(country.place));
        overseasRegionServiceAddTo(groups, groupKey(country.place), placeEntry(country.place));
    }
    return overseasRegionServiceListReply(groups);
}

StandinReply OverseasRegionService::pickupCities(const StandinRequest& request) const
{
    return overseasRegionServiceListReply(citiesOf(overseasRegionServiceIntValue(request, QStringLiteral("region"))));
}

StandinReply OverseasRegionService::pickupPoints(const StandinRequest& request) const
{
    return overseasRegionServiceListReply(
        pointsOf(OverseasPlaces::findCity(overseasRegionServiceIntValue(request, QStringLiteral("city")))));
}

// "pickup" is a point id such as 1011, not a city or country id.
StandinReply OverseasRegionService::returnCountries(const StandinRequest& request) const
{
    QJsonObject groups;
    for (const Country* country :
        OverseasPlaces::returnCountriesOf(overseasRegionServiceIntValue(request, QStringLiteral("pickup"))))
        overseasRegionServiceAddTo(groups, groupKey(country->place), placeEntry(country->place));
    return overseasRegionServiceListReply(groups);
}

// The zone rule is applied again here, so a country that returnCountries wouldn't list can't be
// reached by sending its id. With pick-up 5011 (London), country 6 gives Paris and Nice, while
// country 10 is refused.
StandinReply OverseasRegionService::returnCities(const StandinRequest& request) const
{
    const int country = overseasRegionServiceIntValue(request, QStringLiteral("dropoff_region"));
    if (!OverseasPlaces::returnAllowed(overseasRegionServiceIntValue(request, QStringLiteral("pickup")), country))
        return overseasRegionServiceListReply(QJsonObject());
    return overseasRegionServiceListReply(citiesOf(country));
}

StandinReply OverseasRegionService::returnPoints(const StandinRequest& request) const
{
    const int country = overseasRegionServiceIntValue(request, QStringLiteral("dropoff_region"));
    const City* city = OverseasPlaces::findCity(overseasRegionServiceIntValue(request, QStringLiteral("dropoff_city")));
    // The city must belong to the country sent, or an allowed country could be paired with a city
    // of another zone: pick-up 1011 with country 2 and city 501 is refused because London is in
    // country 5. The null test has to come first, as the next one reads the city.
    if (!city || city->country != country
        || !OverseasPlaces::returnAllowed(overseasRegionServiceIntValue(request, QStringLiteral("pickup")), country))
        return overseasRegionServiceListReply(QJsonObject());
    return overseasRegionServiceListReply(pointsOf(city));
}

StandinReply OverseasRegionService::otherRegions(const StandinRequest& request) const
{
    QJsonObject data = OverseasContinents::continents();
    const QString current
        = OverseasContinents::continentOf(overseasRegionServiceIntValue(request, QStringLiteral("region")));
    // Without a known continent the key is left out and the reply still succeeds with the full
    // list.
    if (!current.isEmpty())
        data.insert(QStringLiteral("current"), current);
    return StandinReply::json({{QStringLiteral("success"), true}, {QStringLiteral("data"), data}});
}

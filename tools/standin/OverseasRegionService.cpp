#include "OverseasRegionService.h"

#include "StandinServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

namespace
{

// What countries and cities share: names, pinyin, initial and hot mark.
struct Place {
    int id;
    const char* cn;
    const char* en;
    const char* pinyin;
    char letter;
    int hot;
};

struct Country {
    Place place;
    int zone; // returns may cross borders only within a zone
};

struct City {
    Place place;
    int country;
    const char* airport;
};

const Country kCountries[] = {
    {{1, "美国", "United States", "meiguo", 'M', 1}, 1},
    {{2, "加拿大", "Canada", "jianada", 'J', 0}, 1},
    {{3, "澳大利亚", "Australia", "aodaliya", 'A', 1}, 2},
    {{4, "新西兰", "New Zealand", "xinxilan", 'X', 1}, 2},
    {{5, "英国", "United Kingdom", "yingguo", 'Y', 0}, 3},
    {{6, "法国", "France", "faguo", 'F', 0}, 3},
    {{7, "德国", "Germany", "deguo", 'D', 1}, 3},
    {{8, "意大利", "Italy", "yidali", 'Y', 0}, 3},
    {{9, "西班牙", "Spain", "xibanya", 'X', 0}, 3},
    {{10, "日本", "Japan", "riben", 'R', 1}, 4},
    {{11, "泰国", "Thailand", "taiguo", 'T', 0}, 5},
    {{12, "马来西亚", "Malaysia", "malaixiya", 'M', 0}, 5},
};

const City kCities[] = {
    {{101, "洛杉矶", "Los Angeles", "luoshanji", 'L', 1}, 1, "LAX"},
    {{102, "旧金山", "San Francisco", "jiujinshan", 'J', 1}, 1, "SFO"},
    {{103, "拉斯维加斯", "Las Vegas", "lasiweijiasi", 'L', 0}, 1, "LAS"},
    {{104, "纽约", "New York", "niuyue", 'N', 1}, 1, "JFK"},
    {{105, "西雅图", "Seattle", "xiyatu", 'X', 0}, 1, "SEA"},
    {{106, "檀香山", "Honolulu", "tanxiangshan", 'T', 0}, 1, "HNL"},
    {{107, "奥兰多", "Orlando", "aolanduo", 'A', 0}, 1, "MCO"},
    {{201, "温哥华", "Vancouver", "wengehua", 'W', 1}, 2, "YVR"},
    {{202, "多伦多", "Toronto", "duolunduo", 'D', 0}, 2, "YYZ"},
    {{301, "悉尼", "Sydney", "xini", 'X', 1}, 3, "SYD"},
    {{302, "墨尔本", "Melbourne", "moerben", 'M', 1}, 3, "MEL"},
    {{303, "布里斯班", "Brisbane", "bulisiban", 'B', 0}, 3, "BNE"},
    {{304, "凯恩斯", "Cairns", "kaiensi", 'K', 0}, 3, "CNS"},
    {{401, "奥克兰", "Auckland", "aokelan", 'A', 1}, 4, "AKL"},
    {{402, "基督城", "Christchurch", "jiducheng", 'J', 0}, 4, "CHC"},
    {{403, "皇后镇", "Queenstown", "huanghouzhen", 'H', 0}, 4, "ZQN"},
    {{501, "伦敦", "London", "lundun", 'L', 1}, 5, "LHR"},
    {{502, "爱丁堡", "Edinburgh", "aidingbao", 'A', 0}, 5, "EDI"},
    {{601, "巴黎", "Paris", "bali", 'B', 1}, 6, "CDG"},
    {{602, "尼斯", "Nice", "nisi", 'N', 0}, 6, "NCE"},
    {{701, "法兰克福", "Frankfurt", "falankefu", 'F', 1}, 7, "FRA"},
    {{702, "慕尼黑", "Munich", "munihei", 'M', 0}, 7, "MUC"},
    {{801, "罗马", "Rome", "luoma", 'L', 0}, 8, "FCO"},
    {{802, "米兰", "Milan", "milan", 'M', 0}, 8, "MXP"},
    {{901, "巴塞罗那", "Barcelona", "basailuona", 'B', 0}, 9, "BCN"},
    {{902, "马德里", "Madrid", "madeli", 'M', 0}, 9, "MAD"},
    {{1001, "东京", "Tokyo", "dongjing", 'D', 1}, 10, "NRT"},
    {{1002, "大阪", "Osaka", "daban", 'D', 0}, 10, "KIX"},
    {{1003, "札幌", "Sapporo", "zhahuang", 'Z', 0}, 10, "CTS"},
    {{1101, "曼谷", "Bangkok", "mangu", 'M', 1}, 11, "BKK"},
    {{1102, "普吉岛", "Phuket", "pujidao", 'P', 0}, 11, "HKT"},
    {{1201, "吉隆坡", "Kuala Lumpur", "jilongpo", 'J', 0}, 12, "KUL"},
};

// Each city has two points: its airport (id city * 10 + 1) and a downtown store (+ 2).
constexpr int kPointsPerCity = 2;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Search text: pinyin, its initials and both names, as the picker's search matches.
QString indexText(const char* pinyin, const char* cn, const char* en)
{
    return QStringLiteral("%1 %2 %3").arg(text(pinyin), text(cn), text(en));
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
    return listEntry(
        place.id, text(place.cn), text(place.en), place.letter, place.hot, indexText(place.pinyin, place.cn, place.en));
}

QJsonObject pointEntry(const City& city, int which)
{
    const bool airport = which == 1;
    const QString cn = text(city.place.cn) + (airport ? QStringLiteral("机场") : QStringLiteral("市区门店"));
    const QString en = airport ? QStringLiteral("%1 Airport (%2)").arg(text(city.place.en), text(city.airport))
                               : QStringLiteral("%1 Downtown").arg(text(city.place.en));
    return listEntry(city.place.id * 10 + which, cn, en, city.place.letter, airport ? 1 : 0);
}

QString groupKey(const Place& place)
{
    return QString(QChar::fromLatin1(place.letter));
}

const Country* findCountry(int id)
{
    for (const Country& country : kCountries) {
        if (country.place.id == id)
            return &country;
    }
    return nullptr;
}

const City* findCity(int id)
{
    for (const City& city : kCities) {
        if (city.place.id == id)
            return &city;
    }
    return nullptr;
}

// The city of a point id, or nothing when the id names no point.
const City* cityOfPoint(int pointId)
{
    const int which = pointId % 10;
    return which >= 1 && which <= kPointsPerCity ? findCity(pointId / 10) : nullptr;
}

int intValue(const StandinRequest& request, const QString& key)
{
    return request.queryValue(key).toInt();
}

void addTo(QJsonObject& groups, const QString& key, const QJsonObject& entry)
{
    QJsonArray list = groups.value(key).toArray();
    list.append(entry);
    groups.insert(key, list);
}

StandinReply listReply(const QJsonObject& groups)
{
    if (groups.isEmpty())
        return StandinReply::refusal(QStringLiteral("message"), QStringLiteral("没有找到相关地区"));
    return StandinReply::json({{QStringLiteral("success"), true}, {QStringLiteral("data"), groups}});
}

QJsonObject citiesOf(int countryId)
{
    QJsonObject groups;
    for (const City& city : kCities) {
        if (city.country == countryId)
            addTo(groups, groupKey(city.place), placeEntry(city.place));
    }
    return groups;
}

QJsonObject pointsOf(const City* city)
{
    QJsonObject groups;
    if (!city)
        return groups;
    for (int which = 1; which <= kPointsPerCity; ++which)
        addTo(groups, groupKey(city->place), pointEntry(*city, which));
    return groups;
}

// The countries a car picked up at the point may be returned in.
QList<const Country*> returnCountriesOf(int pointId)
{
    QList<const Country*> result;
    const City* city = cityOfPoint(pointId);
    const Country* home = city ? findCountry(city->country) : nullptr;
    if (!home)
        return result;
    for (const Country& country : kCountries) {
        if (country.zone == home->zone)
            result.append(&country);
    }
    return result;
}

bool returnAllowed(int pointId, int countryId)
{
    for (const Country* country : returnCountriesOf(pointId)) {
        if (country->place.id == countryId)
            return true;
    }
    return false;
}

} // namespace

void OverseasRegionService::registerRoutes(StandinServer& server)
{
    const QString message = QStringLiteral("message");
    server.route(QStringLiteral("/mobile/region_t.php"), message, this, &OverseasRegionService::countries);
    server.route(QStringLiteral("/mobile/city_t.php"), message, this, &OverseasRegionService::pickupCities);
    server.route(QStringLiteral("/mobile/pickup_t.php"), message, this, &OverseasRegionService::pickupPoints);
    server.route(QStringLiteral("/mobile/dropoff_region.php"), message, this, &OverseasRegionService::returnCountries);
    server.route(QStringLiteral("/mobile/dropoff_city.php"), message, this, &OverseasRegionService::returnCities);
    server.route(QStringLiteral("/mobile/dropoff.php"), message, this, &OverseasRegionService::returnPoints);
}

StandinReply OverseasRegionService::countries(const StandinRequest&) const
{
    QJsonObject groups;
    for (const Country& country : kCountries) {
        if (country.place.hot)
            addTo(groups, QStringLiteral("Hot"), placeEntry(country.place));
        addTo(groups, groupKey(country.place), placeEntry(country.place));
    }
    return listReply(groups);
}

StandinReply OverseasRegionService::pickupCities(const StandinRequest& request) const
{
    return listReply(citiesOf(intValue(request, QStringLiteral("region"))));
}

StandinReply OverseasRegionService::pickupPoints(const StandinRequest& request) const
{
    return listReply(pointsOf(findCity(intValue(request, QStringLiteral("city")))));
}

StandinReply OverseasRegionService::returnCountries(const StandinRequest& request) const
{
    QJsonObject groups;
    for (const Country* country : returnCountriesOf(intValue(request, QStringLiteral("pickup"))))
        addTo(groups, groupKey(country->place), placeEntry(country->place));
    return listReply(groups);
}

StandinReply OverseasRegionService::returnCities(const StandinRequest& request) const
{
    const int country = intValue(request, QStringLiteral("dropoff_region"));
    if (!returnAllowed(intValue(request, QStringLiteral("pickup")), country))
        return listReply(QJsonObject());
    return listReply(citiesOf(country));
}

StandinReply OverseasRegionService::returnPoints(const StandinRequest& request) const
{
    const int country = intValue(request, QStringLiteral("dropoff_region"));
    const City* city = findCity(intValue(request, QStringLiteral("dropoff_city")));
    if (!city || city->country != country || !returnAllowed(intValue(request, QStringLiteral("pickup")), country))
        return listReply(QJsonObject());
    return listReply(pointsOf(city));
}

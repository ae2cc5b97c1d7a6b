/*
 * Holds two constant tables, countries and cities, and answers look-ups over them. A pick-up or
 * return point has no row of its own: its id is the city's id with one digit added, and its names,
 * address and coordinates are worked out from the city's row when asked for. Return rules lead
 * from a point to its city, then to that city's country, then to the countries of the same zone.
 * Pointers and spans handed out refer to the static tables, so they stay valid for the whole run.
 */
#include "OverseasPlaces.h"

namespace
{

// 美国 carries the id the overseas form starts with.
const OverseasPlaces::Country kCountries[] = {
    {{10158, "美国", "United States", "meiguo", 'M', 1}, 1},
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

// The number after each place is the id of its country in kCountries; a city whose country isn't
// there would have no return countries at all. Ids must be unique, since findCity stops at the
// first match, and the point ids are built on them: 101 gives 1011 and 1012.
const OverseasPlaces::City kOverseasPlacesCities[] = {
    {{101, "洛杉矶", "Los Angeles", "luoshanji", 'L', 1}, 10158, "LAX", 33.9416, -118.4085},
    {{102, "旧金山", "San Francisco", "jiujinshan", 'J', 1}, 10158, "SFO", 37.6213, -122.3790},
    {{103, "拉斯维加斯", "Las Vegas", "lasiweijiasi", 'L', 0}, 10158, "LAS", 36.0840, -115.1537},
    {{104, "纽约", "New York", "niuyue", 'N', 1}, 10158, "JFK", 40.6413, -73.7781},
    {{105, "西雅图", "Seattle", "xiyatu", 'X', 0}, 10158, "SEA", 47.4502, -122.3088},
    {{106, "檀香山", "Honolulu", "tanxiangshan", 'T', 0}, 10158, "HNL", 21.3245, -157.9251},
    {{107, "奥兰多", "Orlando", "aolanduo", 'A', 0}, 10158, "MCO", 28.4312, -81.3081},
    {{201, "温哥华", "Vancouver", "wengehua", 'W', 1}, 2, "YVR", 49.1967, -123.1815},
    {{202, "多伦多", "Toronto", "duolunduo", 'D', 0}, 2, "YYZ", 43.6777, -79.6248},
    {{301, "悉尼", "Sydney", "xini", 'X', 1}, 3, "SYD", -33.9399, 151.1753},
    {{302, "墨尔本", "Melbourne", "moerben", 'M', 1}, 3, "MEL", -37.6690, 144.8410},
    {{303, "布里斯班", "Brisbane", "bulisiban", 'B', 0}, 3, "BNE", -27.3842, 153.1175},
    {{304, "凯恩斯", "Cairns", "kaiensi", 'K', 0}, 3, "CNS", -16.8858, 145.7552},
    {{401, "奥克兰", "Auckland", "aokelan", 'A', 1}, 4, "AKL", -37.0082, 174.7850},
    {{402, "基督城", "Christchurch", "jiducheng", 'J', 0}, 4, "CHC", -43.4894, 172.5322},
    {{403, "皇后镇", "Queenstown", "huanghouzhen", 'H', 0}, 4, "ZQN", -45.0211, 168.7392},
    {{501, "伦敦", "London", "lundun", 'L', 1}, 5, "LHR", 51.4700, -0.4543},
    {{502, "爱丁堡", "Edinburgh", "aidingbao", 'A', 0}, 5, "EDI", 55.9508, -3.3615},
    {{601, "巴黎", "Paris", "bali", 'B', 1}, 6, "CDG", 49.0097, 2.5479},
    {{602, "尼斯", "Nice", "nisi", 'N', 0}, 6, "NCE", 43.6584, 7.2159},
    {{701, "法兰克福", "Frankfurt", "falankefu", 'F', 1}, 7, "FRA", 50.0379, 8.5622},
    {{702, "慕尼黑", "Munich", "munihei", 'M', 0}, 7, "MUC", 48.3537, 11.7750},
    {{801, "罗马", "Rome", "luoma", 'L', 0}, 8, "FCO", 41.8003, 12.2389},
    {{802, "米兰", "Milan", "milan", 'M', 0}, 8, "MXP", 45.6306, 8.7281},
    {{901, "巴塞罗那", "Barcelona", "basailuona", 'B', 0}, 9, "BCN", 41.2974, 2.0833},
    {{902, "马德里", "Madrid", "madeli", 'M', 0}, 9, "MAD", 40.4983, -3.5676},
    {{1001, "东京", "Tokyo", "dongjing", 'D', 1}, 10, "NRT", 35.7720, 140.3929},
    {{1002, "大阪", "Osaka", "daban", 'D', 0}, 10, "KIX", 34.4320, 135.2304},
    {{1003, "札幌", "Sapporo", "zhahuang", 'Z', 0}, 10, "CTS", 42.7752, 141.6923},
    {{1101, "曼谷", "Bangkok", "mangu", 'M', 1}, 11, "BKK", 13.6900, 100.7501},
    {{1102, "普吉岛", "Phuket", "pujidao", 'P', 0}, 11, "HKT", 8.1111, 98.3065},
    {{1201, "吉隆坡", "Kuala Lumpur", "jilongpo", 'J', 0}, 12, "KUL", 2.7456, 101.7072},
};

// The tables hold Chinese names as UTF-8 bytes, so a Latin-1 conversion would garble them.
QString overseasPlacesText(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

std::span<const OverseasPlaces::Country> OverseasPlaces::countries()
{
    return kCountries;
}

std::span<const OverseasPlaces::City> OverseasPlaces::cities()
{
    return kOverseasPlacesCities;
}

// Gives null for an unknown id. No row has id 0, so 0 can stand for "no country".
const OverseasPlaces::Country* OverseasPlaces::findCountry(int id)
{
    for (const Country& country : kCountries) {
        if (country.place.id == id)
            return &country;
    }
    return nullptr;
}

const OverseasPlaces::City* OverseasPlaces::findCity(int id)
{
    for (const City& city : kOverseasPlacesCities) {
        if (city.place.id == id)
            return &city;
    }
    return nullptr;
}

// The last digit picks the point and the rest is the city: 1012 splits into 2 and 101, the
// downtown store of Los Angeles. 1013 is refused because 3 is above kPointsPerCity, and 1010
// because its digit is 0. A negative id leaves a remainder of zero or less and is refused too. One
// digit per point means kPointsPerCity can't go above 9.
const OverseasPlaces::City* OverseasPlaces::cityOfPoint(int pointId)
{
    const int which = pointId % 10;
    return which >= 1 && which <= kPointsPerCity ? findCity(pointId / 10) : nullptr;
}

// Any number but kAirport is named as a downtown store; the range isn't checked here.
QString OverseasPlaces::pointNameCn(const City& city, int which)
{
    return overseasPlacesText(city.place.cn)
        + (which == kAirport ? QStringLiteral("机场") : QStringLiteral("市区门店"));
}

// Gives "Los Angeles Airport (LAX)" or "Los Angeles Downtown". pointNamed compares against this
// exact text, so a change of wording changes which names it recognises.
QString OverseasPlaces::pointNameEn(const City& city, int which)
{
    return which == kAirport
        ? QStringLiteral("%1 Airport (%2)").arg(overseasPlacesText(city.place.en), overseasPlacesText(city.airport))
        : QStringLiteral("%1 Downtown").arg(overseasPlacesText(city.place.en));
}

QString OverseasPlaces::pointAddress(int pointId)
{
    const City* city = cityOfPoint(pointId);
    if (!city)
        return QString();
    return pointId % 10 == kAirport ? QStringLiteral("%1 Airport Rental Car Center, %2")
                                          .arg(overseasPlacesText(city->airport), overseasPlacesText(city->place.en))
                                    : QStringLiteral("100 Main Street, %1").arg(overseasPlacesText(city->place.en));
}

// The downtown store is the airport's position moved by one fixed offset, the same for every city:
// 1012 lies at 33.9416 + 0.031 = 33.9726 and -118.4085 + 0.047 = -118.3615. As 0, 0 is also a real
// position, a caller that must tell the two apart has to check the id with cityOfPoint.
std::pair<double, double> OverseasPlaces::pointCoordinates(int pointId)
{
    const City* city = cityOfPoint(pointId);
    if (!city)
        return {0, 0};
    return pointId % 10 == kAirport ? std::pair{city->latitude, city->longitude}
                                    : std::pair{city->latitude + 0.031, city->longitude + 0.047};
}

// Rebuilds each point's English name and compares it whole, case included. The result is the digit
// within the city, which pointId turns into a full id.
int OverseasPlaces::pointNamed(const City& city, const QString& nameEn)
{
    for (int which = 1; which <= kPointsPerCity; ++which) {
        if (pointNameEn(city, which) == nameEn)
            return which;
    }
    return 0;
}

// The pick-up country is in its own result, and the order is the table's. Point 2011 (Vancouver)
// is in country 2, zone 1, so it gives the United States and Canada; a point in Japan gives Japan
// alone, the one country of zone 4. An id that names no point gives an empty list.
QList<const OverseasPlaces::Country*> OverseasPlaces::returnCountriesOf(int pointId)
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

// An unknown point allows no country, because its list is empty. From 1011, country 2 is allowed
// (both in zone 1) and country 3 is not (zone 2).
bool OverseasPlaces::returnAllowed(int pointId, int countryId)
{
    for (const Country* country : returnCountriesOf(pointId)) {
        if (country->place.id == countryId)
            return true;
    }
    return false;
}

/*
 * Builds a small made-up geography and answers searches over it. Constant tables and a fixed
 * street grid become cities with streets, blocks, transit lines, stores and places, made once on
 * first use and kept in function-local statics. Building cities() also files the stores of
 * uncovered cities in a shared list, which is why gazetteer() calls it before flattening
 * everything into named entries. lookUp() and nearest() search those entries by text and by
 * distance, cityAt() tests the cities' bounds, and abroad() reuses the grid for reduced patches
 * around overseas points.
 */
#include "MapSampleData.h"

#include "OverseasOrderService.h"
#include "OverseasPlaces.h"
#include "QuoteMarket.h"

#include "platform/map/models/ChinaDatum.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
using Kind = MapSampleData::Area::Kind;

// Streets run this far from the centre; blocks are cut at these offsets (kilometres).
constexpr double kReach = 4.0;
// Kilometres, rising. North-south streets use them as they stand, west to east; east-west streets
// are listed from the north and so use them negated.
const double kStreetOffsets[] = {-1.5, -0.5, 0.5, 1.5};
// The street offsets with the outer edges added. They give each grid street six points, one at
// every crossing, and cut the city into 5 by 5 blocks.
const double kCells[] = {-kReach, -1.5, -0.5, 0.5, 1.5, kReach};

// Raw input for makeCity(), which copies the UTF-8 strings into QStrings. The pointers are only
// borrowed and need to last just for that call.
struct CitySpec {
    const char* name;
    const char* fullName;
    const char* district;
    double latitude;
    double longitude;
    const char* areaCode;
    // North to south, then west to east.
    const char* eastWest[4];
    const char* northSouth[4];
    const char* park;
    const char* water;
    const char* store;
    int storeNumber;
};

// Order matters: the first city receives the airport in cities(), and lookUp() lets a later city
// win when a query contains two city names. The short names are also matched against those of the
// quote market's cities.
const CitySpec kMapSampleDataCities[] = {
    {"北京", "北京市", "东城区", 39.9087, 116.3975, "010", {"平安大街", "长安街", "前门东大街", "两广路"},
        {"西单北大街", "南池子大街", "王府井大街", "东单北大街"}, "东单公园", "通惠河", "北京王府井店", 138},
    {"上海", "上海市", "黄浦区", 31.2304, 121.4737, "021", {"北京东路", "南京东路", "延安东路", "淮海中路"},
        {"西藏中路", "福建中路", "河南中路", "四川中路"}, "人民公园", "黄浦江", "上海人民广场店", 300},
    {"广州", "广州市", "越秀区", 23.1291, 113.2644, "020", {"东风中路", "中山五路", "大南路", "文明路"},
        {"人民北路", "解放北路", "北京路", "越秀北路"}, "越秀公园", "珠江", "广州北京路店", 88},
    {"深圳", "深圳市", "福田区", 22.5600, 114.0579, "0755", {"红荔路", "深南大道", "福华路", "滨河大道"},
        {"新洲路", "益田路", "金田路", "彩田路"}, "莲花山公园", "福田河", "深圳会展中心店", 2008},
    {"杭州", "杭州市", "上城区", 30.2741, 120.1551, "0571", {"体育场路", "庆春路", "解放路", "平海路"},
        {"延安路", "中山中路", "建国北路", "环城东路"}, "少年宫广场", "贴沙河", "杭州武林广场店", 56},
    {"成都", "成都市", "锦江区", 30.5728, 104.0668, "028", {"蜀都大道", "人民中路", "红照壁街", "锦江路"},
        {"人民南路", "红星路", "东大街", "天府大道"}, "人民公园", "府南河", "成都天府广场店", 66},
};

// makeCity() indexes ten prefixes and three suffixes for its thirty places of a kind, so shorter
// lists would be read out of range.
struct KindSpec {
    const char* keyword;
    const char* tagKey;
    const char* tagValue;
    QStringList prefixes;
    QStringList suffixes;
};

// The index is not checked and must be 0 to 4; the loop over kinds in makeCity() has to match this
// table.
const KindSpec& kindSpec(int index)
{
    static const KindSpec kinds[] = {
        {"银行", "amenity", "bank", {"城市", "商业", "储蓄", "信用", "发展", "兴业", "汇通", "永安", "华商", "金桥"},
            {"银行", "银行营业部", "银行自助银行"}},
        {"加油站", "amenity", "fuel", {"石化", "石油", "能源", "中油", "长城", "蓝天", "绿源", "通达", "顺风", "安达"},
            {"加油站", "加油站", "加气站"}},
        {"酒店", "tourism", "hotel", {"锦华", "星辰", "悦庭", "海岸", "金桥", "东方", "翠园", "云栖", "银河", "丽都"},
            {"大酒店", "快捷酒店", "商务酒店"}},
        {"KTV", "amenity", "karaoke_box",
            {"欢唱", "星声", "麦霸", "金曲", "乐享", "音悦", "歌友", "好声", "夜曲", "唱吧"},
            {"KTV", "量贩KTV", "KTV会所"}},
        {"餐馆", "amenity", "restaurant",
            {"老街", "家常", "江南", "川味", "粤香", "湘里", "东北", "清真", "素食", "海鲜"}, {"餐馆", "小馆", "饭庄"}},
    };
    return kinds[index];
}

double metresBetween(const MapCoordinate& a, const MapCoordinate& b)
{
    return a.distanceTo(b);
}

// Edges are kilometres east and north of the centre. The corners go south-west, south-east,
// north-east, north-west, with x as longitude and y as latitude, and the first is not repeated.
QPolygonF rectangle(const MapCoordinate& center, double west, double south, double east, double north)
{
    const MapCoordinate sw = MapSampleData::offset(center, west, south);
    const MapCoordinate ne = MapSampleData::offset(center, east, north);
    return QPolygonF({QPointF(sw.longitude, sw.latitude), QPointF(ne.longitude, sw.latitude),
        QPointF(ne.longitude, ne.latitude), QPointF(sw.longitude, ne.latitude)});
}

// The street nearest to a point, by its distance from any of its points.
QString nearestStreet(const MapSampleData::City& city, const MapCoordinate& point)
{
    QString best;
    double bestMetres = 1e12;
    for (const MapSampleData::Street& street : city.streets) {
        for (int i = 1; i < street.points.size(); ++i) {
            const double metres = metresBetween(
                point, MapSampleData::nearestOnSegment(street.points.at(i - 1), street.points.at(i), point));
            // A strict comparison, so the street added first wins a tie, as at a crossing. A city
            // without streets gives an empty name.
            if (metres < bestMetres) {
                bestMetres = metres;
                best = street.name;
            }
        }
    }
    return best;
}

// A stop's name: a crossing takes the crossing street's name, any other stop its own street's
// name, its side of the centre and its number from there. A stop where an earlier line stops
// already keeps that line's name, so a change between lines happens at one named stop.
QString stopName(QHash<QString, QString>& named, const MapCoordinate& pt, const QString& street,
    const QString& crossing, const QString& side, int number)
{
    // Six decimals of a degree are about a tenth of a metre, fine enough to keep stops apart and
    // coarse enough to absorb rounding.
    const QString key = QStringLiteral("%1,%2").arg(pt.latitude, 0, 'f', 6).arg(pt.longitude, 0, 'f', 6);
    const auto found = named.constFind(key);
    if (found != named.constEnd())
        return *found;
    const QString name = crossing.isEmpty() ? street + side + QString::number(number) : crossing;
    named.insert(key, name);
    return name;
}

MapSampleData::Line makeLine(const CitySpec& spec, const MapCoordinate& center, bool eastWest, int streetIndex,
    const QString& shortName, const QString& longName, const QString& mode, double spacing,
    QHash<QString, QString>& named)
{
    MapSampleData::Line line{shortName, longName, mode, {}};
    const QString street = QString::fromUtf8(eastWest ? spec.eastWest[streetIndex] : spec.northSouth[streetIndex]);
    // The line's constant distance from the centre. East-west street 1 lies at -(-0.5), so 0.5 km
    // north; north-south street 2 lies 0.5 km east.
    const double fixed = eastWest ? -kStreetOffsets[streetIndex] : kStreetOffsets[streetIndex];
    int before = 0;
    int after = 0;
    // Stops cover -3.5 to 3.5 km with both ends included: a spacing of 1.0 makes 8 stops, 0.5
    // makes 15.
    const int steps = static_cast<int>(std::round(7.0 / spacing));
    for (int k = 0; k <= steps; ++k) {
        const double along = -3.5 + k * spacing;
        QString crossing;
        for (int i = 0; i < 4; ++i) {
            // The tolerance allows for rounding in the computed position. On a north-south line
            // the index is turned round, because offset -1.5 is the southernmost street, which is
            // listed last as eastWest[3].
            if (std::fabs(along - kStreetOffsets[i]) < 1e-9)
                crossing = QString::fromUtf8(eastWest ? spec.northSouth[i] : spec.eastWest[3 - i]);
        }
        const MapCoordinate pt
            = eastWest ? MapSampleData::offset(center, along, fixed) : MapSampleData::offset(center, fixed, along);
        const bool low = along < 0;
        const QString side = eastWest ? (low ? QStringLiteral("西") : QStringLiteral("东"))
                                      : (low ? QStringLiteral("南") : QStringLiteral("北"));
        // Crossings take no number. With a spacing of 1.0 on an east-west line, the stops at -3.5
        // and -2.5 become 西1 and 西2, the four crossings follow, and 2.5 and 3.5 become 东1 and 东2.
        // A stop at exactly 0 counts as east or north.
        const int number = crossing.isEmpty() ? (low ? ++before : ++after) : 0;
        line.stops.append({stopName(named, pt, street, crossing, side, number), pt});
    }
    return line;
}

// Streets must be filled in before the places, since nearestStreet() reads them for each place's
// name and address. Roads that addAirport() and addQuoteStores() append later therefore never name
// one of these places.
MapSampleData::City makeCity(const CitySpec& spec)
{
    MapSampleData::City city;
    city.name = QString::fromUtf8(spec.name);
    city.fullName = QString::fromUtf8(spec.fullName);
    city.district = QString::fromUtf8(spec.district);
    city.center = MapCoordinate{spec.latitude, spec.longitude};
    const MapCoordinate& c = city.center;
    for (int i = 0; i < 4; ++i) {
        // East-west streets from north to south, north-south streets from west to east.
        const double north = -kStreetOffsets[i];
        MapSampleData::Street eastWest{QString::fromUtf8(spec.eastWest[i]), {}};
        MapSampleData::Street northSouth{QString::fromUtf8(spec.northSouth[i]), {}};
        // Both directions use the same offsets, so two crossing streets hold the very same point
        // where they meet.
        for (double along : kCells) {
            eastWest.points.append(MapSampleData::offset(c, along, north));
            northSouth.points.append(MapSampleData::offset(c, kStreetOffsets[i], along));
        }
        city.streets.append(eastWest);
        city.streets.append(northSouth);
    }
    for (int x = 0; x + 1 < static_cast<int>(std::size(kCells)); ++x) {
        for (int y = 0; y + 1 < static_cast<int>(std::size(kCells)); ++y) {
            // An exact comparison works because kCells holds the same literal. The park is the one
            // cell from 0.5 to 1.5 km both east and north.
            const bool park = kCells[x] == 0.5 && kCells[y] == 0.5;
            MapSampleData::Area block;
            block.kind = park ? Kind::Park : Kind::Block;
            block.name = park ? QString::fromUtf8(spec.park) : QString();
            // Kilometres left free on each side: 30 m around the park and 60 m around a block, so
            // that the streets run between the areas.
            const double inset = park ? 0.03 : 0.06;
            block.outline
                = rectangle(c, kCells[x] + inset, kCells[y] + inset, kCells[x + 1] - inset, kCells[y + 1] - inset);
            city.areas.append(block);
        }
    }
    // A strip 400 m wide over the whole height. It is added after the blocks it overlaps.
    city.areas.append({Kind::Water, QString::fromUtf8(spec.water), rectangle(c, 2.3, -kReach, 2.7, kReach)});

    QHash<QString, QString> named;
    city.lines.append(makeLine(
        spec, c, true, 1, QStringLiteral("1"), QStringLiteral("地铁1号线"), QStringLiteral("SUBWAY"), 1.0, named));
    city.lines.append(makeLine(
        spec, c, false, 2, QStringLiteral("2"), QStringLiteral("地铁2号线"), QStringLiteral("SUBWAY"), 1.0, named));
    city.lines.append(
        makeLine(spec, c, true, 2, QStringLiteral("71"), QStringLiteral("71路"), QStringLiteral("BUS"), 0.5, named));
    city.lines.append(
        makeLine(spec, c, false, 1, QStringLiteral("46"), QStringLiteral("46路"), QStringLiteral("BUS"), 0.5, named));

    // The store stands by the second east-west street, a little east of the centre.
    const QString storeStreet = QString::fromUtf8(spec.eastWest[1]);
    // The street runs 0.5 km north of the centre, which puts the store 30 m south of it.
    city.stores.append({QString::fromUtf8(spec.store),
        QStringLiteral("%1%2%3%4号").arg(city.fullName, city.district, storeStreet).arg(spec.storeNumber), city.name,
        MapSampleData::offset(c, 0.2, 0.47)});

    // Thirty places of each kind, spiralling out from the centre.
    for (int kind = 0; kind < 5; ++kind) {
        const KindSpec& k = kindSpec(kind);
        for (int i = 0; i < 30; ++i) {
            // Each place lies 32 m further out and 137.508 degrees further round than the one
            // before. For kind 1 and i = 2 that is 121 m at about 316 degrees clockwise from
            // north, so roughly 84 m west and 87 m north.
            const double metres = 50 + 32 * i + kind * 7;
            const double angle = (i * 137.508 + kind * 41.0) * std::numbers::pi / 180.0;
            MapSampleData::Place place;
            place.pt = MapSampleData::offset(c, metres * std::sin(angle) / 1000, metres * std::cos(angle) / 1000);
            place.keyword = QString::fromUtf8(k.keyword);
            place.tagKey = QString::fromLatin1(k.tagKey);
            place.tagValue = QString::fromLatin1(k.tagValue);
            place.street = nearestStreet(city, place.pt);
            place.name = QStringLiteral("%1%2(%3店)").arg(k.prefixes.at(i % 10), k.suffixes.at(i / 10), place.street);
            // The kind stays below 7, so no two of a city's generated places share a house number.
            place.houseNumber = QString::number(10 + 7 * i + kind);
            place.phone
                = QStringLiteral("%1-6%2").arg(QString::fromUtf8(spec.areaCode)).arg(2300000 + kind * 1000 + i * 37);
            city.places.append(place);
        }
    }
    const MapCoordinate sw = MapSampleData::offset(c, -kReach - 0.2, -kReach - 0.2);
    const MapCoordinate ne = MapSampleData::offset(c, kReach + 0.2, kReach + 0.2);
    // The south-west corner goes in as the top left, so width and height are positive and
    // contains() and united() work with latitude growing northwards. The margin is 200 m beyond
    // the streets' ends.
    city.bounds = QRectF(QPointF(sw.longitude, sw.latitude), QPointF(ne.longitude, ne.latitude));
    return city;
}

// The airport store of the orders service, with the road that leads there from the city.
void addAirport(MapSampleData::City& beijing)
{
    const MapCoordinate airport = ChinaDatum::gcj02ToWgs84(MapCoordinate{40.053, 116.614});
    beijing.stores.append({QStringLiteral("北京首都机场T3店"),
        QStringLiteral("北京市顺义区首都机场3号航站楼停车楼一层"), beijing.name, airport});
    // The same offsets as the northern end of the easternmost north-south street, so the airport
    // road starts on a point that street already has.
    const MapCoordinate corner = MapSampleData::offset(beijing.center, 1.5, kReach);
    beijing.streets.append({QStringLiteral("机场高速"), {corner, MapCoordinate{40.0, 116.52}, airport}});
    // cityAt() goes by the bounds, so without this the airport would belong to no city.
    beijing.bounds = beijing.bounds.united(QRectF(QPointF(airport.longitude - 0.01, airport.latitude - 0.01),
        QPointF(airport.longitude + 0.01, airport.latitude + 0.01)));
}
// Stores of cities the sample streets do not cover: found by their addresses, never routed to.
QList<MapSampleData::Entry>& storesElsewhere()
{
    // Filled by addQuoteStores() while cities() is first built, and empty until then.
    static QList<MapSampleData::Entry> entries;
    return entries;
}

// The stores the quote service offers, each on a road of its own to the city's streets, so
// that every store the stand-in serves can be found, drawn and routed to.
void addQuoteStores(QList<MapSampleData::City>& cities)
{
    const QuoteMarket market;
    for (const QuoteMarket::Store& store : market.stores()) {
        const QuoteMarket::City* marketCity = market.cityById(store.cityId);
        auto city = std::find_if(cities.begin(), cities.end(),
            [&](const MapSampleData::City& candidate) { return marketCity && candidate.name == marketCity->name; });
        // The store's y is the latitude and x the longitude, given in GCJ-02, while the sample
        // geography is kept in WGS-84.
        const MapCoordinate pt = ChinaDatum::gcj02ToWgs84(MapCoordinate{store.y, store.x});
        // A store in a city without sample streets goes to the separate list, and one whose city
        // id is unknown is left out.
        if (city == cities.end()) {
            if (marketCity)
                storesElsewhere().append({store.name, store.address, marketCity->name, pt});
            continue;
        }
        city->stores.append({store.name, store.address, city->name, pt});
        // The road is named as the store's address names it ("...人民路123号").
        QString road = store.address;
        road.remove(QRegularExpression(QStringLiteral("[0-9]+号$")));
        // Cuts after the last 区 or 县. If the address has neither, both searches give -1 and the
        // text is kept from its start.
        road = road.mid(std::max(road.lastIndexOf(QStringLiteral("区")), road.lastIndexOf(QStringLiteral("县"))) + 1);
        // Starts from a real street point, which needs a city with at least one street. Roads
        // appended for earlier stores are searched too, so a later store may join one of them.
        MapCoordinate nearest = city->streets.first().points.first();
        for (const MapSampleData::Street& street : city->streets) {
            for (const MapCoordinate& corner : street.points) {
                if (pt.distanceTo(corner) < pt.distanceTo(nearest))
                    nearest = corner;
            }
        }
        // Runs due east or west from the store to the corner's longitude, then due north or south
        // to the corner, ending on an existing street point.
        city->streets.append({road, {pt, MapCoordinate{pt.latitude, nearest.longitude}, nearest}});
        city->bounds = city->bounds.united(
            QRectF(QPointF(pt.longitude - 0.01, pt.latitude - 0.01), QPointF(pt.longitude + 0.01, pt.latitude + 0.01)));
    }
}
} // namespace

// Takes 111.32 km to a degree and widens the longitude step by the cosine of the latitude. From
// Beijing's centre, 1 km north adds about 0.00898 degrees and 1 km east about 0.01171. Meant for
// short distances away from the poles.
MapCoordinate MapSampleData::offset(const MapCoordinate& from, double eastKm, double northKm)
{
    const double latitude = from.latitude + northKm / 111.32;
    const double longitude = from.longitude + eastKm / (111.32 * std::cos(from.latitude * std::numbers::pi / 180.0));
    return MapCoordinate{latitude, longitude};
}

// Projects the point onto the line through a and b and clamps the fraction t, so a point beyond an
// end gives that end. If the foot falls 40 percent of the way along, t is 0.4; at 120 percent it
// is held to 1.
MapCoordinate MapSampleData::nearestOnSegment(
    const MapCoordinate& a, const MapCoordinate& b, const MapCoordinate& point)
{
    const double dx = b.longitude - a.longitude;
    const double dy = b.latitude - a.latitude;
    const double length = dx * dx + dy * dy;
    // A segment of no length would divide by zero, so its first point is returned.
    const double t = length > 0
        ? std::clamp(((point.longitude - a.longitude) * dx + (point.latitude - a.latitude) * dy) / length, 0.0, 1.0)
        : 0.0;
    return MapCoordinate{a.latitude + t * dy, a.longitude + t * dx};
}

const QList<MapSampleData::City>& MapSampleData::cities()
{
    // Built once, on the first call. The helpers get the list as an argument because calling
    // cities() again during its own initialisation is undefined.
    static const QList<City> all = [] {
        QList<City> made;
        for (const CitySpec& spec : kMapSampleDataCities)
            made.append(makeCity(spec));
        addAirport(made.first());
        // Comes after the airport, so a Beijing store may also join the airport road.
        addQuoteStores(made);
        return made;
    }();
    return all;
}

const QList<MapSampleData::City>& MapSampleData::abroad()
{
    static const QList<City> all = [] {
        // Where the overseas stores stand: the points the bookings and orders give, and the
        // downtown stores where the geocoder finds their addresses.
        QList<std::pair<const OverseasPlaces::City*, MapCoordinate>> points;
        // Pointers to these cities are kept and read in the loop further down, so the list must
        // stay in place until then.
        for (const OverseasPlaces::City& city : OverseasPlaces::cities()) {
            const MapCoordinate airport{city.latitude, city.longitude};
            const auto [latitude, longitude]
                = OverseasPlaces::pointCoordinates(OverseasPlaces::pointId(city, OverseasPlaces::kDowntown));
            points.append({&city, airport});
            points.append({&city, MapCoordinate{latitude, longitude}});
            points.append({&city, MapSampleData::offset(airport, 9, 6)});
        }
        for (const MapCoordinate& point : OverseasOrderService::samplePoints())
            points.append({nullptr, point});
        QList<City> made;
        for (const auto& [place, point] : points) {
            // Near a patch's middle the point takes a road into it; further out, its own patch.
            const auto near = std::find_if(made.begin(), made.end(),
                [&point = point](const City& city) { return city.center.distanceTo(point) < 1500; });
            // Searching only by the patch's centre is enough, since the point that made a patch
            // lies about 707 m from that centre, within the 1500 m limit.
            if (near != made.end()) {
                // Within streets already drawn: a road of its own to the nearest corner.
                MapCoordinate corner = near->streets.first().points.first();
                for (const Street& street : near->streets) {
                    for (const MapCoordinate& each : street.points) {
                        if (point.distanceTo(each) < point.distanceTo(corner))
                            corner = each;
                    }
                }
                near->streets.append({QStringLiteral("Market Street"),
                    {point, MapCoordinate{point.latitude, corner.longitude}, corner}});
                continue;
            }
            // One name a city, on its first patch, where the far zooms show it.
            const bool named = place && std::none_of(made.cbegin(), made.cend(), [place = place](const City& city) {
                return city.name == QString::fromUtf8(place->place.cn);
            });
            // The store stands where two streets cross, so that its tile shows them.
            const MapCoordinate centre = MapSampleData::offset(point, -kStreetOffsets[2], -kStreetOffsets[2]);
            const CitySpec spec{named ? place->place.cn : "", place ? place->place.en : "", "", centre.latitude,
                centre.longitude, "", {"1st Street", "2nd Street", "3rd Street", "4th Street"},
                {"Main Street", "Oak Avenue", "Park Avenue", "Harbor Road"}, "Central Park", "River", "", 0};
            City city = makeCity(spec);
            // makeCity() also makes lines, places and a store with home-city wording; only the
            // streets, areas and bounds are wanted here.
            city.lines.clear();
            city.places.clear();
            city.stores.clear();
            made.append(city);
        }
        return made;
    }();
    return all;
}

const QList<MapSampleData::Entry>& MapSampleData::gazetteer()
{
    static const QList<Entry> all = [] {
        // The cities first: making them files the stores elsewhere too.
        const QList<City>& all = cities();
        // Entry order matters, as lookUp() returns the first exact match: these stores come first,
        // then the overseas ones, then each city with its own contents.
        QList<Entry> entries = storesElsewhere();
        // The overseas stores, so that a booking's store map finds its address.
        for (const OverseasPlaces::City& city : OverseasPlaces::cities()) {
            const MapCoordinate airport{city.latitude, city.longitude};
            // Points are numbered from 1. Each one that is not the airport is placed 9 km east and
            // 6 km north of it, a spot abroad() also draws.
            for (int which = 1; which <= OverseasPlaces::kPointsPerCity; ++which) {
                const int point = OverseasPlaces::pointId(city, which);
                entries.append({OverseasPlaces::pointNameCn(city, which), OverseasPlaces::pointAddress(point),
                    QString::fromUtf8(city.place.cn),
                    which == OverseasPlaces::kAirport ? airport : MapSampleData::offset(airport, 9, 6)});
            }
        }
        for (const City& city : all) {
            const QString prefix = city.fullName + city.district;
            // The city's own entry is the one whose name equals its city; lookUp() and nearest()
            // use that to tell it apart.
            entries.append({city.name, city.fullName, city.name, city.center});
            entries.append(city.stores);
            // A street is placed at its middle point. For a grid street of six points that is
            // index 3, 0.5 km east or north of the centre; for a store's road of three it is the
            // bend.
            for (const Street& street : city.streets)
                entries.append(
                    {street.name, prefix + street.name, city.name, street.points.value(street.points.size() / 2)});
            for (const Line& line : city.lines) {
                for (const Stop& stop : line.stops)
                    entries.append({stop.name + QStringLiteral("站"), prefix + stop.name + QStringLiteral("站"),
                        city.name, stop.pt});
            }
            for (const Place& place : city.places)
                entries.append({place.name, prefix + place.street + place.houseNumber + QStringLiteral("号"), city.name,
                    place.pt});
        }
        return entries;
    }();
    return all;
}

// Tries the strictest reading first: an exact name or address, then the longest known name inside
// the query, then the query as part of an address, and last the centre of a city it mentions. A
// query that is empty or only blanks finds nothing.
std::optional<MapSampleData::Entry> MapSampleData::lookUp(const QString& query)
{
    QString text = query;
    text.remove(QLatin1Char(' '));
    if (text.isEmpty())
        return std::nullopt;
    const QList<Entry>& entries = gazetteer();
    // Blanks do not count, as addresses abroad are written with them.
    for (const Entry& entry : entries) {
        if (entry.name == text || QString(entry.address).remove(QLatin1Char(' ')) == text)
            return entry;
    }
    // A query that names a city looks only there.
    QString city;
    // The loop does not stop at the first hit. 上海北京东路 contains both 北京 and 上海, and 上海 stays
    // because it comes later in the list.
    for (const City& candidate : cities()) {
        if (text.contains(candidate.name))
            city = candidate.name;
    }
    std::optional<Entry> best;
    for (const Entry& entry : entries) {
        // City entries are passed over, or a bare city name inside a longer query could be
        // returned before the address search has been tried.
        if ((!city.isEmpty() && entry.city != city) || entry.name == entry.city)
            continue;
        // The longest name is the most specific: 上海延安东路站 contains both the street 延安东路 and the
        // stop 延安东路站, and the stop wins. Among names of equal length the first is kept.
        if (text.contains(entry.name) && (!best || entry.name.size() > best->name.size()))
            best = entry;
    }
    if (best)
        return best;
    // Here the query is the shorter text, such as part of an address, and the search is not
    // limited to the city found above.
    for (const Entry& entry : entries) {
        if (entry.address.contains(text))
            return entry;
    }
    for (const City& candidate : cities()) {
        if (candidate.name == city)
            return Entry{candidate.name, candidate.fullName, candidate.name, candidate.center};
    }
    return std::nullopt;
}

// Scans the whole gazetteer and returns a copy of the closest entry, or nothing if none lies
// within maxMetres. City centres are skipped, so a point there gets a store, street, stop or
// place.
std::optional<MapSampleData::Entry> MapSampleData::nearest(const MapCoordinate& point, double maxMetres)
{
    std::optional<Entry> best;
    double bestMetres = maxMetres;
    for (const Entry& entry : gazetteer()) {
        if (entry.name == entry.city)
            continue;
        const double metres = metresBetween(point, entry.pt);
        // The limit itself still counts, and of two entries equally far away the later one is
        // returned.
        if (metres <= bestMetres) {
            bestMetres = metres;
            best = entry;
        }
    }
    return best;
}

// Returns the first city whose bounds hold the point, or null. The bounds are a plain rectangle
// stretched to take in outlying stores, so a point inside may be far from any street. The pointer
// leads into the static list and stays valid.
const MapSampleData::City* MapSampleData::cityAt(const MapCoordinate& point)
{
    for (const City& city : cities()) {
        if (city.bounds.contains(QPointF(point.longitude, point.latitude)))
            return &city;
    }
    return nullptr;
}

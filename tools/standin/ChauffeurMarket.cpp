/*
 * Quotes are computed from fixed tables and hashes of ids, and none are stored. A query becomes
 * Conditions, search() walks the cars, admits() and suppliersOf() choose which car and supplier
 * pairs exist, quote() prices each, and pageData() turns the sorted result into JSON. quoteId()
 * and quoteNamed() go round the other way: an id holds enough to find the pair again and price it
 * afresh. The constructor fills the lists, and cars, quotes, conditions and platform ids then
 * refer into them by pointer or index, so they must not be reordered or resized afterwards.
 */
#include "ChauffeurMarket.h"

#include "SampleReply.h"
#include "StandinRequest.h"

#include "platform/system/BeijingTime.h"

#include <QJsonDocument>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace
{

// The '#' keeps the parts apart: "1" with "23" hashes "1#23#", "12" with "3" hashes "12#3#".
// Prices, distances and choices of supplier hang on these strings, so a change of separator or of
// argument order at a call shifts them.
quint32 hashOf(const QString& a, const QString& b = QString(), const QString& c = QString())
{
    return QuoteMarket::fixedHash(a + QLatin1Char('#') + b + QLatin1Char('#') + c);
}

struct SourceRow {
    int id;
    bool booking;
    const char* name;
    const char* mark;
};

// Id 4 is compared as a literal in quoteId(), platformQuoteNamed(), textQuoteNamed() and
// suppliersOf(); it marks the channel whose quotes have numeric ids.
const SourceRow kSources[] = {
    {2, false, "商户直订", "direct"},
    {3, false, "电话确认", "confirm"},
    {4, true, "威摩拉平台", "vlm"},
};

// Id, name, channel, price factor, late, then what its price includes besides the driver and
// the insurance: meals, out-of-town trips, parking, tolls and fuel on a daily hire.
struct SupplierRow {
    int id;
    const char* name;
    int source;
    double factor;
    bool late;
    bool meals;
    bool outOfTown;
    bool parking;
    bool tolls;
    bool fuel;
};

// A platform quote's number holds the row's position here, so inserting or moving rows changes
// what numbers already handed out mean. suppliersOf() also relies on the mix: at least one late
// row, and enough regular rows both of source 4 and of other sources to fill a missing place.
const SupplierRow kChauffeurMarketSuppliers[] = {
    {201, "悦行商务车", 4, 0.95, false, false, true, true, true, true},
    {202, "安途汽车服务", 3, 1.0, false, true, false, false, true, true},
    {203, "佳驰代驾", 2, 0.9, false, false, false, false, false, false},
    {204, "锦程租车", 4, 1.05, false, true, true, true, true, true},
    {205, "通达商旅", 3, 1.1, false, true, true, true, true, true},
    {206, "福运汽车", 2, 0.88, false, false, false, true, false, false},
    {207, "喜来车队", 4, 1.15, false, false, false, true, true, true},
    {208, "星途专车", 3, 0.92, true, false, true, false, true, true},
    {209, "鸿运租车", 2, 0.97, true, true, false, true, false, false},
};

// The city id ties an airport to its service city: fromQuery() and quoteNamed() both refuse a trip
// whose airport lies in another city.
struct AirportRow {
    const char* id;
    const char* name;
    const char* cityId;
};

const AirportRow kChauffeurMarketAirports[] = {
    {"1", "北京首都国际机场", "110100"},
    {"2", "北京大兴国际机场", "110100"},
    {"3", "上海浦东国际机场", "310100"},
    {"4", "上海虹桥国际机场", "310100"},
    {"5", "广州白云国际机场", "440100"},
    {"6", "深圳宝安国际机场", "440300"},
    {"7", "杭州萧山国际机场", "330100"},
    {"8", "成都双流国际机场", "510100"},
    {"9", "南京禄口国际机场", "320100"},
    {"10", "西安咸阳国际机场", "610100"},
    {"11", "三亚凤凰国际机场", "460200"},
    {"12", "厦门高崎国际机场", "350200"},
    {"13", "天津滨海国际机场", "120100"},
    {"14", "重庆江北国际机场", "500100"},
    {"15", "武汉天河国际机场", "420100"},
    {"16", "昆明长水国际机场", "530100"},
};

// By class (0 entry to 3 luxury): a day's hire, an airport trip's base and its price per
// kilometre, the price of an extra hour and of an extra kilometre, a wedding package.
const int kDailyRate[] = {300, 380, 560, 960};
const int kAirportBase[] = {90, 130, 220, 380};
const double kAirportPerKilometre[] = {2.2, 3.0, 4.5, 7.5};
const int kExtraHour[] = {40, 50, 80, 120};
const int kExtraKilometre[] = {2, 3, 4, 6};
const int kWeddingPackage[] = {680, 880, 980, 1680};
// What one following car adds to a wedding package, by class. quote() picks followers of class 1,
// so each adds 260 before the factor.
const int kSecondaryCar[] = {200, 260, 380, 600};

// Empty parts are dropped, so "a,,b" gives two entries and an empty value gives an empty list,
// which the filters take as no restriction.
QStringList listOf(const StandinRequest& request, const char* key)
{
    return request.queryValue(QString::fromLatin1(key)).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// Halves round away from zero: 364 gives 360, 365 gives 370.
int roundToTen(double price)
{
    return static_cast<int>(std::lround(price / 10)) * 10;
}

// Clamped because the result indexes the price tables, which have four entries each.
int grade(const ChauffeurMarket::Car& car)
{
    return qBound(0, car.model->grade, 3);
}

// "lo-hi" ranges; a price in any of them passes, none passes everything.
bool inRanges(const QStringList& ranges, int price)
{
    if (ranges.isEmpty())
        return true;
    for (const QString& range : ranges) {
        const QStringList bounds = range.split(QLatin1Char('-'));
        // Both ends are included, so "300-500" admits 300 and 500. A part that does not split into
        // exactly two is skipped, and if no part is usable the price fails, unlike with an empty
        // list.
        if (bounds.size() == 2 && price >= bounds.at(0).toInt() && price <= bounds.at(1).toInt())
            return true;
    }
    return false;
}

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The last part of a direct quote's id that a real-time answer quoted.
const QString kChauffeurMarketFresh = QStringLiteral("fresh");

// For these types the conditions must carry an airport, a place city and a district: distance(),
// header() and the text ids dereference them without a test.
bool isAirportTrip(const QString& type)
{
    return type == QLatin1String("6") || type == QLatin1String("7");
}

} // namespace

// Checks stop at the first failure, which sets the refusal text and returns nothing; on success
// the refusal is left as it was. It is written through without a test, so the caller must pass a
// valid pointer. The airport and colour in the result point into the market's lists, so the
// conditions must not outlive the market.
std::optional<ChauffeurMarket::Conditions> ChauffeurMarket::Conditions::fromQuery(
    const ChauffeurMarket& market, const QString& type, const StandinRequest& request, QString* refusal)
{
    Conditions conditions;
    conditions.type = type;
    const auto value = [&](const char* key) { return request.queryValue(QString::fromLatin1(key)); };
    const auto fail = [&](const char* reason) {
        *refusal = QString::fromUtf8(reason);
        return std::nullopt;
    };
    const bool daily = type == QLatin1String("4");
    // For both airport trips this is the airport's city, whichever end the airport is at; the
    // other end is read into placeCity further down.
    conditions.city = ChauffeurCityService::city(value(daily ? "rci" : "gid"));
    if (!conditions.city || !conditions.city->serves(type))
        return fail("该城市暂未开通此项服务");
    conditions.time = QuoteConditions::parseTime(value(daily ? "rt" : "gt"));
    if (!conditions.time.isValid())
        return fail("请选择用车时间");
    if (daily) {
        conditions.placeCity = conditions.city;
        // The district is optional for a daily hire, but one that is given must belong to the
        // city.
        const QString district = value("rdi");
        if (!district.isEmpty()) {
            conditions.district = conditions.city->district(district);
            if (!conditions.district)
                return fail("请选择用车区域");
        }
        // A missing or unreadable number converts to 0 and becomes 1 day; 45 becomes 30.
        conditions.days = qBound(1, value("rd").toInt(), 30);
    } else if (type == QLatin1String("8")) {
        const QString colour = value("mcci");
        // Empty and "0" both mean no preference, and quote() then picks a colour itself. An id the
        // colour list lacks is refused rather than ignored.
        if (!colour.isEmpty() && colour != QLatin1String("0")) {
            conditions.colour = market.colour(colour);
            if (!conditions.colour)
                return fail("请选择主车颜色");
        }
    } else {
        const bool pickUp = type == QLatin1String("6");
        conditions.airport = market.airport(value(pickUp ? "gaid" : "raid"));
        if (!conditions.airport || conditions.airport->cityId != conditions.city->id)
            return fail(pickUp ? "请选择接机机场" : "请选择送机机场");
        // The place may lie in another city than the airport, which distance() charges for. An
        // unknown place city leaves the district null, so the one test below covers both.
        conditions.placeCity = ChauffeurCityService::city(value("rid"));
        conditions.district
            = conditions.placeCity ? conditions.placeCity->district(value(pickUp ? "rdid" : "gdid")) : nullptr;
        if (!conditions.district)
            return fail(pickUp ? "请选择送达地点" : "请选择上车地点");
    }
    // The filters are taken as they come, without refusal: a value no car has simply matches
    // nothing in admits() or search().
    conditions.grears = listOf(request, "g");
    conditions.seats = listOf(request, "s");
    conditions.brands = listOf(request, "cb");
    conditions.prices = listOf(request, "p");
    conditions.bodies = listOf(request, "ct");
    conditions.grades = listOf(request, "gd");
    return conditions;
}

// The key covers the trip but not the filters, so searches that differ only in grears, seats,
// brands, prices, bodies or grades share it. A missing item leaves an empty place between the
// bars, which keeps the others in position: without it a district id could be read as an
// airport's.
QString ChauffeurMarket::Conditions::searchKey() const
{
    const auto idOf = [](const auto* item) { return item ? item->id : QString(); };
    return QStringList{type, idOf(city), idOf(placeCity), idOf(district), idOf(airport), idOf(colour),
        time.toString(QStringLiteral("yyyyMMddHHmm")), QString::number(days)}
        .join(QLatin1Char('|'));
}

// Each car keeps a pointer to its model in carModels, so that list must outlive the market and
// stay unchanged.
ChauffeurMarket::ChauffeurMarket(const QuoteMarket& carModels, int carModelCount)
{
    for (const SourceRow& row : kSources)
        m_sources.append({row.id, row.booking, text(row.name), text(row.mark)});
    for (const SupplierRow& row : kChauffeurMarketSuppliers)
        m_suppliers.append({row.id, text(row.name), row.source, row.factor, row.late, row.meals, row.outOfTown,
            row.parking, row.tolls, row.fuel});
    for (const AirportRow& row : kChauffeurMarketAirports)
        m_airports.append({text(row.id), text(row.name), text(row.cityId)});
    // The colours are the ones the colour list serves, so a quote never names another.
    const QJsonArray colours = SampleReply::object(coloursSample()).value(QStringLiteral("data")).toArray();
    for (const QJsonValue& value : colours) {
        const QJsonObject row = value.toObject();
        m_colours.append({row.value(QStringLiteral("i")).toString(), row.value(QStringLiteral("n")).toString(),
            row.value(QStringLiteral("cr")).toInt(), row.value(QStringLiteral("cg")).toInt(),
            row.value(QStringLiteral("cb")).toInt()});
    }
    buildCars(carModels, carModelCount);
}

// Takes the first fitting models in the order of the list, up to the count. A car's position in
// m_cars goes into platform quote numbers, so a change to this selection changes which car an
// earlier number names.
void ChauffeurMarket::buildCars(const QuoteMarket& carModels, int count)
{
    // Cars fit for a driver: from the middle class up, and anything with seven seats or more.
    for (const QuoteMarket::CarModel& model : carModels.cars()) {
        if (m_cars.size() >= count)
            break;
        if (model.grade < 1 && model.seats < 7)
            continue;
        Car car;
        car.model = &model;
        // The body decides first and the seats only afterwards, so a nine-seat SUV stays "3".
        // Among the other bodies, nine seats or more in the entry class make "5" and the rest "4".
        // admits() compares this code with the wanted bodies.
        if (model.body == QLatin1String("2"))
            car.type = QStringLiteral("1");
        else if (model.body == QLatin1String("3"))
            car.type = QStringLiteral("2");
        else if (model.body == QLatin1String("SUV"))
            car.type = QStringLiteral("3");
        else if (model.seats >= 9 && model.grade == 0)
            car.type = QStringLiteral("5");
        else
            car.type = QStringLiteral("4");
        car.compartments = model.body == QLatin1String("3") ? QStringLiteral("3") : QStringLiteral("2");
        m_cars.append(car);
    }
}

// In table order, as pointers into m_airports; a city without an airport gives an empty list.
QList<const ChauffeurMarket::Airport*> ChauffeurMarket::airportsOf(const QString& cityId) const
{
    QList<const Airport*> found;
    for (const Airport& airport : m_airports) {
        if (airport.cityId == cityId)
            found.append(&airport);
    }
    return found;
}

const ChauffeurMarket::Airport* ChauffeurMarket::airport(const QString& id) const
{
    for (const Airport& airport : m_airports) {
        if (airport.id == id)
            return &airport;
    }
    return nullptr;
}

const ChauffeurMarket::Colour* ChauffeurMarket::colour(const QString& id) const
{
    for (const Colour& colour : m_colours) {
        if (colour.id == id)
            return &colour;
    }
    return nullptr;
}

// Platform quotes get a plain number, the others a text such as "6-202-15-310100-3-310113": type,
// supplier, car, city, then airport and district for airport trips only, with "-fresh" at the end
// for a real-time quote. platformQuoteNamed() and textQuoteNamed() read these forms back, so both
// sides must change together.
QString ChauffeurMarket::quoteId(
    const Conditions& conditions, const Supplier& supplier, const Car& car, bool fresh) const
{
    const ChauffeurCityService::City& city = *conditions.city;
    if (supplier.source == 4) {
        // The positions come from subtracting addresses, so the city, car and supplier must be the
        // very elements of their lists; a reference to a copy would give a meaningless index.
        const qint64 cityIndex = &city - ChauffeurCityService::allCities().constData();
        const qint64 carIndex = &car - m_cars.constData();
        const qint64 supplierIndex = &supplier - m_suppliers.constData();
        // A real-time quote shifts the type up by kPlatformTypes, so one digit carries both. The
        // number is then built like one with mixed bases, kind first and supplier last, and each
        // index must stay below its kPlatform constant or it would spill into the next digit.
        const qint64 kind = (fresh ? kPlatformTypes : 0) + conditions.type.toLongLong();
        return QString::number(
            ((kind * kPlatformCities + cityIndex) * kPlatformCars + carIndex) * kPlatformSuppliers + supplierIndex);
    }
    QStringList parts{conditions.type, QString::number(supplier.id), QString::number(car.model->carId), city.id};
    if (isAirportTrip(conditions.type))
        parts << conditions.airport->id << conditions.district->id;
    if (fresh)
        parts << kChauffeurMarketFresh;
    return parts.join(QLatin1Char('-'));
}

// Takes the digits off in the reverse order of quoteId(), supplier first. The number must be
// positive, which quoteNamed() checks: a negative one would give negative indexes that pass the
// upper bounds below.
std::optional<ChauffeurMarket::Named> ChauffeurMarket::platformQuoteNamed(qint64 number) const
{
    const qint64 supplierIndex = number % kPlatformSuppliers;
    number /= kPlatformSuppliers;
    const qint64 carIndex = number % kPlatformCars;
    number /= kPlatformCars;
    const qint64 cityIndex = number % kPlatformCities;
    number /= kPlatformCities;
    const QList<ChauffeurCityService::City>& cities = ChauffeurCityService::allCities();
    // Indexes are checked before use because the number comes from outside and the lists may be
    // shorter than their bases. A supplier of another channel is refused since its quotes have
    // text ids. Whether the type exists is left to the serves() test in quoteNamed().
    if (supplierIndex >= m_suppliers.size() || m_suppliers.at(supplierIndex).source != 4 || carIndex >= m_cars.size()
        || cityIndex >= cities.size() || number >= 2 * kPlatformTypes)
        return std::nullopt;
    Named named;
    named.fresh = number >= kPlatformTypes;
    named.trip.type = QString::number(number % kPlatformTypes);
    named.trip.city = &cities.at(cityIndex);
    named.quote.supplier = &m_suppliers.at(supplierIndex);
    named.quote.car = &m_cars.at(carIndex);
    return named;
}

// The airport and district are written only when an airport trip's id is accepted; otherwise the
// caller's values stay.
std::optional<ChauffeurMarket::Named> ChauffeurMarket::textQuoteNamed(
    const QString& quoteId, QString* airportId, QString* districtId) const
{
    QStringList parts = quoteId.split(QLatin1Char('-'));
    Named named;
    // The marker has to come off before the parts are counted: a daily quote has 4 parts, or 5
    // with it, and an airport trip 6 or 7.
    named.fresh = parts.size() > 4 && parts.last() == kChauffeurMarketFresh;
    if (named.fresh)
        parts.removeLast();
    named.trip.type = parts.value(0);
    if (parts.size() != (isAirportTrip(named.trip.type) ? 6 : 4))
        return std::nullopt;
    // Compared as text, so only the exact form quoteId() writes is found: "0202" does not match
    // supplier 202.
    const auto supplier = std::find_if(m_suppliers.cbegin(), m_suppliers.cend(),
        [&](const Supplier& s) { return QString::number(s.id) == parts.at(1); });
    const auto car = std::find_if(
        m_cars.cbegin(), m_cars.cend(), [&](const Car& c) { return QString::number(c.model->carId) == parts.at(2); });
    // A platform quote is known by its number alone.
    if (supplier == m_suppliers.cend() || supplier->source == 4 || car == m_cars.cend())
        return std::nullopt;
    named.quote.supplier = &*supplier;
    named.quote.car = &*car;
    // May be null for an unknown city; quoteNamed() tests it before use.
    named.trip.city = ChauffeurCityService::city(parts.at(3));
    if (isAirportTrip(named.trip.type)) {
        *airportId = parts.at(4);
        *districtId = parts.at(5);
    }
    return named;
}

// Finds the supplier, car and city an id names, completes the trip and prices it again through
// quote(). The number of days is not in the id and must come from the caller, or a daily hire is
// priced for another length. Nor is the colour, so a wedding quote gets the one quote() picks; the
// price does not depend on it.
std::optional<ChauffeurMarket::Named> ChauffeurMarket::quoteNamed(
    const QString& quoteId, int days, const QString& airportId, const QString& districtId) const
{
    bool numeric = false;
    // A text id contains dashes and fails this conversion, which is what tells the two forms
    // apart.
    const qint64 number = quoteId.toLongLong(&numeric);
    // The platform's number leaves an airport trip's ends to its order; a text names them.
    QString airportNamed = airportId;
    QString districtNamed = districtId;
    std::optional<Named> named = numeric ? (number > 0 ? platformQuoteNamed(number) : std::nullopt)
                                         : textQuoteNamed(quoteId, &airportNamed, &districtNamed);
    if (!named || !named->trip.city || !named->trip.city->serves(named->trip.type))
        return std::nullopt;
    Conditions& trip = named->trip;
    trip.days = std::max(1, days);
    // The ends may come from the caller or from the id, so they pass the same tests as in
    // fromQuery(); distance() would otherwise dereference null.
    if (isAirportTrip(trip.type)) {
        trip.airport = airport(airportNamed);
        trip.placeCity = ChauffeurCityService::cityOfDistrict(districtNamed);
        trip.district = trip.placeCity ? trip.placeCity->district(districtNamed) : nullptr;
        if (!trip.airport || trip.airport->cityId != trip.city->id || !trip.district)
            return std::nullopt;
    }
    named->quote = quote(*named->quote.supplier, *named->quote.car, trip, named->fresh);
    return named;
}

bool ChauffeurMarket::admits(const Conditions& conditions, const Car& car) const
{
    const auto allows
        = [](const QStringList& wanted, const QString& value) { return wanted.isEmpty() || wanted.contains(value); };
    const QuoteMarket::CarModel& model = *car.model;
    // A city has most models, not all; wedding cars are of the upper classes.
    if (hashOf(conditions.city->id, QString::number(model.carId)) % 10 >= 8)
        return false;
    if (conditions.type == QLatin1String("8") && model.grade < 2)
        return false;
    // Within one list any value will do, but every list must agree. Prices are not tested here
    // because they differ by supplier; search() does that for each offer.
    return allows(conditions.grears, model.grear) && allows(conditions.seats, model.seatKey())
        && allows(conditions.brands, QString::number(model.brandId)) && allows(conditions.bodies, car.type)
        && allows(conditions.grades, QString::number(model.grade));
}

// Ranks suppliers by a hash of supplier, car, city and type, so the same search offers the same
// ones, then takes the first few. Late suppliers stay out unless the answer is a real-time one.
QList<const ChauffeurMarket::Supplier*> ChauffeurMarket::suppliersOf(
    const Car& car, const Conditions& conditions, bool fresh) const
{
    const QString carId = QString::number(car.model->carId);
    const auto rank = [&](const Supplier* supplier) {
        return hashOf(QString::number(supplier->id), carId, conditions.city->id + conditions.type);
    };
    QList<const Supplier*> regular;
    QList<const Supplier*> late;
    for (const Supplier& supplier : m_suppliers)
        (supplier.late ? late : regular).append(&supplier);
    const auto byRank = [&](const Supplier* a, const Supplier* b) { return rank(a) < rank(b); };
    std::sort(regular.begin(), regular.end(), byRank);
    std::sort(late.begin(), late.end(), byRank);

    // Between 2 and 4. The lower limit matters below, where the last place may be given away.
    const int count = 2 + static_cast<int>(hashOf(carId, conditions.city->id) % 3);
    QList<const Supplier*> chosen = regular.mid(0, count);
    // Every car can be booked on the platform (source 4) and on another channel: the last place
    // goes to the best supplier of the channel missing.
    const auto ensure = [&](bool platform) {
        const bool has = std::any_of(
            chosen.cbegin(), chosen.cend(), [&](const Supplier* s) { return (s->source == 4) == platform; });
        if (has)
            return;
        for (const Supplier* other : regular.mid(count)) {
            if ((other->source == 4) == platform) {
                // With at least two places, filling one channel cannot empty the other: if all
                // chosen were of one kind, the first still is after the last is replaced.
                chosen.last() = other;
                return;
            }
        }
    };
    ensure(true);
    ensure(false);
    // A real-time answer adds the best-ranked late supplier only where fewer than 4 were chosen,
    // so it never offers more than 4 for a car.
    if (fresh && chosen.size() < 4)
        chosen.append(late.first());
    return chosen;
}

// From 15 to 64 km within the airport's city; another city adds 90 to 169. The cities are compared
// by address, so both pointers must come from the same list.
int ChauffeurMarket::distance(const Conditions& conditions) const
{
    int kilometres = 15 + static_cast<int>(hashOf(conditions.airport->id, conditions.district->id) % 50);
    if (conditions.placeCity != conditions.city)
        kilometres += 90 + static_cast<int>(hashOf(conditions.city->id, conditions.placeCity->id) % 80);
    return kilometres;
}

ChauffeurMarket::Quote ChauffeurMarket::quote(
    const Supplier& supplier, const Car& car, const Conditions& conditions, bool fresh) const
{
    const int level = grade(car);
    const QString carId = QString::number(car.model->carId);
    const QString supplierId = QString::number(supplier.id);
    // The car moves the supplier's factor by 0.96 to 1.04, the same for every supplier of that
    // car.
    double factor = supplier.factor * (0.96 + (hashOf(carId) % 9) / 100.0);
    if (conditions.city->hot)
        factor *= 1.1;
    // The real-time answer: what the suppliers quote today.
    if (fresh)
        factor *= 0.9 + (hashOf(supplierId, carId, QStringLiteral("fresh")) % 8) / 100.0;

    Quote quote;
    quote.supplier = &supplier;
    quote.car = &car;
    quote.extraHour = kExtraHour[level];
    quote.extraKilometre = kExtraKilometre[level];
    if (conditions.type == QLatin1String("4")) {
        int rate = kDailyRate[level] + (car.model->seats >= 7 ? 120 : 0);
        // One day is rounded before multiplying, so the total is a whole number of day prices.
        // Class 1 with five seats at factor 1.1 gives 418, rounded to 420, and 1260 for three
        // days; rounding last would give 1250.
        quote.price = roundToTen(rate * factor) * conditions.days;
        quote.days = conditions.days;
        quote.hours = 8 * conditions.days;
        quote.kilometres = 100 * conditions.days;
    } else if (conditions.type == QLatin1String("8")) {
        const QList<Colour>& colours = m_colours;
        if (conditions.colour)
            quote.colour = conditions.colour;
        else if (!colours.isEmpty())
            quote.colour = &colours.at(hashOf(supplierId, carId) % colours.size());
        // The cars that follow: a middle-class model of the city, in the main car's colour.
        QList<const Car*> followers;
        for (const Car& other : m_cars) {
            if (other.model->grade == 1 && hashOf(conditions.city->id, QString::number(other.model->carId)) % 10 < 8)
                followers.append(&other);
        }
        // From 2 to 6 cars, set back to 0 below if the city has no middle-class model, so no
        // followers are charged or listed.
        quote.secondaryCount = 2 + static_cast<int>(hashOf(supplierId, carId, QStringLiteral("count")) % 5);
        int followersPrice = 0;
        if (!followers.isEmpty()) {
            quote.secondary = followers.at(hashOf(supplierId, carId) % followers.size());
            quote.secondaryColour = quote.colour;
            followersPrice = quote.secondaryCount * kSecondaryCar[grade(*quote.secondary)];
        } else {
            quote.secondaryCount = 0;
        }
        // A class 2 main car with four followers at factor 1.0 costs 980 + 4 * 260 = 2020.
        quote.price = roundToTen((kWeddingPackage[level] + followersPrice) * factor);
        quote.hours = 5;
        quote.kilometres = 60;
        quote.extraHour *= 3;
        quote.extraKilometre *= 2;
    } else {
        // The base covers the first 10 km. For 42 km in class 2 at factor 1.0: 220 + 4.5 * 32 =
        // 364, rounded to 360. The hours are 2 + 42 / 40 = 3 in whole numbers, and the kilometres
        // round up to 45 and gain 10, making 55.
        const int kilometres = distance(conditions);
        quote.price
            = roundToTen((kAirportBase[level] + kAirportPerKilometre[level] * qMax(0, kilometres - 10)) * factor);
        quote.hours = 2 + kilometres / 40;
        quote.kilometres = (kilometres + 4) / 5 * 5 + 10;
    }
    return quote;
}

ChauffeurMarket::Result ChauffeurMarket::search(const Conditions& conditions, bool fresh) const
{
    Result result;
    result.fresh = fresh;
    // Counts the suppliers asked, not those that ended up with an offer: late ones count only in a
    // real-time answer.
    for (const Supplier& supplier : m_suppliers)
        result.supplierCount += fresh || !supplier.late ? 1 : 0;
    for (const Car& car : m_cars) {
        if (!admits(conditions, car))
            continue;
        QuotedCar quoted{&car, {}};
        for (const Supplier* supplier : suppliersOf(car, conditions, fresh)) {
            const Quote offer = quote(*supplier, car, conditions, fresh);
            if (inRanges(conditions.prices, offer.price))
                quoted.quotes.append(offer);
        }
        // A car whose offers all fall outside the price ranges is dropped. The sort of the cars
        // below reads each one's first quote, so none may be empty.
        if (quoted.quotes.isEmpty())
            continue;
        std::stable_sort(quoted.quotes.begin(), quoted.quotes.end(),
            [](const Quote& a, const Quote& b) { return a.price < b.price; });
        result.quoteCount += static_cast<int>(quoted.quotes.size());
        result.cars.append(quoted);
    }
    // Cars go by their cheapest offer, which the sort above put first. Being stable, it leaves
    // equal prices in the order of m_cars, so pages do not shuffle between calls.
    std::stable_sort(result.cars.begin(), result.cars.end(),
        [](const QuotedCar& a, const QuotedCar& b) { return a.quotes.first().price < b.quotes.first().price; });
    return result;
}

QJsonObject ChauffeurMarket::header(const Conditions& conditions) const
{
    QJsonObject li{{"pd", conditions.time.toString(QStringLiteral("yyyy-MM-dd"))},
        {"pt", conditions.time.toString(QStringLiteral("HH:mm"))},
        {"pts", BeijingTime::at(conditions.time.date(), conditions.time.time()).toSecsSinceEpoch()}};
    const auto put = [&li](const char* idKey, const char* nameKey, const QString& id, const QString& name) {
        li.insert(QLatin1String(idKey), id.toInt());
        li.insert(QLatin1String(nameKey), name);
    };
    // For an airport drop-off the last branch writes these two keys again with the place's city,
    // since insert() replaces a value already there.
    put("pci", "pcn", conditions.city->id, conditions.city->name);
    if (conditions.type == QLatin1String("4")) {
        if (conditions.district)
            put("pdi", "pdn", conditions.district->id, conditions.district->name);
        li.insert(QStringLiteral("pds"), conditions.days);
    } else if (conditions.type == QLatin1String("8")) {
        if (conditions.colour)
            put("mcci", "mccn", conditions.colour->id, conditions.colour->name);
        else
            put("mcci", "mccn", QStringLiteral("0"), QStringLiteral("不限颜色"));
    } else if (conditions.type == QLatin1String("6")) {
        put("pai", "pan", conditions.airport->id, conditions.airport->name);
        put("dci", "dcn", conditions.placeCity->id, conditions.placeCity->name);
        put("ddi", "ddn", conditions.district->id, conditions.district->name);
    } else {
        // The trip starts at the place of pick-up and ends at the airport.
        put("pci", "pcn", conditions.placeCity->id, conditions.placeCity->name);
        put("pdi", "pdn", conditions.district->id, conditions.district->name);
        put("dci", "dcn", conditions.city->id, conditions.city->name);
        put("dai", "dan", conditions.airport->id, conditions.airport->name);
    }
    return li;
}

// The supplier's terms for fuel, tolls, meals and out-of-town trips apply to a daily hire; for
// other types fuel and tolls are sent as 1 and the other two as 0. Parking follows the supplier
// for every type.
QJsonObject ChauffeurMarket::quoteJson(
    const Quote& quote, const Conditions& conditions, int quoteCount, bool fresh) const
{
    const Supplier& supplier = *quote.supplier;
    const bool daily = conditions.type == QLatin1String("4");
    const bool wedding = conditions.type == QLatin1String("8");
    const int carId = quote.car->model->carId;
    QJsonObject json{{"id", quoteId(conditions, supplier, *quote.car, fresh)}, {"ci", carId}, {"udc", fresh ? 0 : 1},
        {"si", supplier.source}, {"pi", supplier.id}, {"mci", carId},
        {"mcc", quote.colour ? quote.colour->id.toInt() : 0}, {"io", daily ? int(supplier.fuel) : 1}, {"idf", 1},
        {"tp", quote.price}, {"lh", quote.hours}, {"tm", quote.kilometres}, {"o", quote.extraHour},
        {"e", quote.extraKilometre}, {"ip", wedding ? 1 : 0}, {"irb", daily ? int(supplier.tolls) : 1},
        {"pk", int(supplier.parking)}, {"in", 1}, {"im", daily ? int(supplier.meals) : 0},
        {"dpp", daily ? int(supplier.outOfTown) : 0}, {"chc", quoteCount}};
    if (quote.secondary) {
        json.insert(QStringLiteral("sci"),
            QJsonArray{QJsonObject{{"scid", quote.secondary->model->carId},
                {"scci", quote.secondaryColour ? quote.secondaryColour->id.toInt() : 0},
                {"sccc", quote.secondaryCount}}});
    }
    return json;
}

QJsonObject ChauffeurMarket::carJson(const Car& car, const QString& baseUrl) const
{
    const QuoteMarket::CarModel& model = *car.model;
    return QJsonObject{{"ci", model.carId}, {"bi", model.brandId}, {"my", QString::number(model.year)},
        {"cn", model.name + QLatin1Char(' ') + model.displacement}, {"ct", car.type}, {"cr", car.compartments},
        {"dc", model.displacement}, {"cs", QString::number(model.seats)}, {"cg", model.grear},
        {"cgd", QString::number(model.grade)}, {"cp", baseUrl + QStringLiteral("/car_pic/%1_150.jpg").arg(model.carId)},
        {"si", model.seriesId}};
}

// Pages count from 1 and perPage must be above zero, as it divides. The counts cover the whole
// result, while the lookup objects hold only what this page's quotes refer to; being keyed by id,
// they take a repeated supplier or brand once.
QJsonObject ChauffeurMarket::pageData(
    const Result& result, const Conditions& conditions, int page, int perPage, const QString& baseUrl) const
{
    // Rounds up: 21 cars at 10 a page make 3 pages, no cars make 0.
    const int pages = static_cast<int>((result.cars.size() + perPage - 1) / perPage);
    QJsonObject sources;
    QJsonObject suppliers;
    QJsonObject brands;
    QJsonObject cars;
    QJsonArray groups;
    const auto addCar = [&](const Car& car) {
        cars.insert(QString::number(car.model->carId), carJson(car, baseUrl));
        brands.insert(
            QString::number(car.model->brandId), QJsonObject{{"bi", car.model->brandId}, {"bn", car.model->brand}});
    };
    for (const QuotedCar& quoted : result.cars.mid((page - 1) * perPage, perPage)) {
        addCar(*quoted.car);
        QJsonArray group;
        for (const Quote& quote : quoted.quotes) {
            const Supplier& supplier = *quote.supplier;
            group.append(quoteJson(quote, conditions, static_cast<int>(quoted.quotes.size()), result.fresh));
            suppliers.insert(QString::number(supplier.id), QJsonObject{{"pi", supplier.id}, {"pn", supplier.name}});
            for (const Source& source : m_sources) {
                if (source.id == supplier.source)
                    sources.insert(QString::number(source.id),
                        QJsonObject{{"si", source.id}, {"scb", source.booking ? 1 : 0}, {"sn", source.name},
                            {"sid", source.mark},
                            {"su", QStringLiteral("http://m.movanta.cn/daijia/%1.php").arg(source.mark)}});
            }
            // A following car is named in its quote by id alone, so its details must be in the
            // lookup too, even if it has no quotes on this page.
            if (quote.secondary)
                addCar(*quote.secondary);
        }
        groups.append(group);
    }
    QJsonObject data{{"sc", result.supplierCount}, {"cc", static_cast<int>(result.cars.size())},
        {"chc", result.quoteCount}, {"tp", pages}, {"cp", page}, {"ccp", perPage}, {"li", header(conditions)},
        {"oi", QJsonObject{{"lut", static_cast<qint64>(QDateTime::currentSecsSinceEpoch())}}}, {"si", sources},
        {"pi", suppliers}, {"bi", brands}, {"ci", cars}, {"c", groups}};
    if (conditions.type == QLatin1String("8")) {
        QJsonObject colours;
        for (const Colour& colour : m_colours)
            colours.insert(colour.id, QJsonObject{{"ci", colour.id}, {"cn", colour.name}});
        data.insert(QStringLiteral("ccl"), colours);
    }
    return data;
}

// Searches anew at each call and gives the first page only. The reply carries the current time, so
// two bodies for the same conditions can differ in that field.
QByteArray ChauffeurMarket::pageBody(const Conditions& conditions, bool fresh, int perPage) const
{
    const QJsonObject reply{{"success", 1}, {"idt", conditions.type},
        {"data", pageData(search(conditions, fresh), conditions, 1, perPage, QString())}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

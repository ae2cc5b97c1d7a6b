/*
 * Makes up rental cars as JSON objects from two fixed tables, one of models and one of sites, with
 * no stored state and no random source. car() joins a row of each table with a city and a number
 * of days. carsIn() keeps about two thirds of those pairs for a city, while manyCars() takes the
 * pairs as they come until a count is reached. The same arguments give the same cars, and
 * OverseasCarService relies on this when it builds a list again to find one car.
 */
#include "OverseasCarMarket.h"

#include "OverseasPlaces.h"

#include <QtMath>

#include <iterator>

namespace
{

struct CarRow {
    const char* name;
    const char* cartype;
    const char* cartypeCn;
    const char* model; // none: the service sends null
    const char* body; // the picture's body style
    int grade;
    int seats;
    int doors;
    int trunkBig;
    int trunkSmall;
    const char* gearbox; // none: the service leaves the key out
    double dollarsPerDay;
};

// A row's position enters the car's id and its mixed number, so a row put in the middle changes
// the ids, prices and offers of the rows after it.
const CarRow kOverseasCarMarketRows[] = {
    {"Fiat 500", "MBMR", "迷你型", "Economy", "2", 0, 2, 2, 0, 1, "手动档", 26},
    {"Chevrolet Spark", "ECMR", "经济型", "Economy", "2", 0, 4, 4, 1, 1, "手动档", 29},
    {"Toyota Yaris", "ECAR", "经济型", "Economy", "2", 0, 5, 4, 1, 1, "自动档", 32},
    {"Toyota Corolla", "CCAR", "紧凑型", "Compact", "3", 1, 5, 4, 1, 2, "自动档", 38},
    {"Volkswagen Jetta", "ICAR", "中型", "Intermediate", "3", 1, 5, 4, 2, 1, nullptr, 43},
    {"Nissan Altima", "SCAR", "标准型", nullptr, "3", 2, 5, 4, 2, 2, "自动档", 49},
    {"Chevrolet Impala", "FCAR", "全尺寸", "Fullsize", "3", 2, 5, 4, 2, 2, "自动档", 55},
    {"Ford Escape", "IFAR", "SUV", "SUV", "SUV", 2, 5, 4, 2, 2, "自动档", 62},
    {"Jeep Wrangler", "SFMR", "SUV", nullptr, "SUV", 2, 4, 2, 1, 2, "手动档", 71},
    {"Chrysler Town & Country", "MVAR", "商务车", "Minivan", "MPV", 2, 7, 5, 3, 2, "自动档", 84},
    {"Ford Mustang Convertible", "STAR", "敞篷车", "Convertible", "2", 3, 4, 2, 1, 1, "自动档", 96},
    {"Chevrolet Suburban", "FFAR", "大型SUV", "SUV", "SUV", 3, 9, 5, 4, 2, "自动档", 110},
    {"Cadillac CTS", "PCAR", "豪华型", "Luxury", "3", 3, 5, 4, 2, 1, nullptr, 125},
};

struct Site {
    const char* code;
    const char* supplier;
    const char* color;
    double factor;
};

// Position matters here too: its parity decides whether the yuan total goes out as text (0 and 2)
// or as a number (1 and 3).
const Site kSites[] = {
    {"tj", "TourJet", "#1f6fb2", 1.0},
    {"ha", "Harbor Auto", "#d9822b", 1.08},
    {"ct", "CityTrip", "#2f9e5b", 0.94},
    {"zx", "Zenix Rent", "#8e44ad", 1.15},
};

constexpr int kRowCount = int(std::size(kOverseasCarMarketRows));
constexpr int kSiteCount = int(std::size(kSites));

// A fixed mix of the numbers, so every run offers the same cars at the same prices.
quint32 mix(int a, int b, int c)
{
    quint32 h = 2166136261u;
    for (const int value : {a, b, c}) {
        // The arguments are folded in one after the other, so their order counts. Unsigned
        // multiplication wraps on overflow, which is defined behaviour, so large values need no
        // check.
        h ^= quint32(value);
        h *= 16777619u;
        // Brings high bits down into the low ones, since callers look at small remainders such as
        // seed % 4.
        h ^= h >> 13;
    }
    return h;
}

QJsonValue textOrNull(const char* text)
{
    // A null pointer becomes a JSON null under its key, unlike the gearbox, whose key is left out
    // altogether.
    return text ? QJsonValue(QString::fromUtf8(text)) : QJsonValue(QJsonValue::Null);
}

} // namespace

QString OverseasCarMarket::supplierOf(const QString& site)
{
    // An unknown code ends in a null string; OverseasCarService::picture() takes that emptiness as
    // the sign to refuse a logo.
    for (const Site& entry : kSites) {
        if (site == QLatin1String(entry.code))
            return QString::fromUtf8(entry.supplier);
    }
    return QString();
}

QString OverseasCarMarket::logoColorOf(const QString& site)
{
    for (const Site& entry : kSites) {
        if (site == QLatin1String(entry.code))
            return QString::fromLatin1(entry.color);
    }
    return QString();
}

// Neither index is checked, so callers must keep them below kSiteCount and kRowCount. The seed
// depends on city, site and row but not on the days, so a car keeps its daily price and terms for
// a rental of another length.
QJsonObject OverseasCarMarket::car(int cityId, int siteIndex, int rowIndex, int days)
{
    const CarRow& row = kOverseasCarMarketRows[rowIndex];
    const Site& site = kSites[siteIndex];
    const quint32 seed = mix(cityId, siteIndex, rowIndex);
    // Cities price within a fifth of each other; the fraction is the shop's own (299.9, 500.99).
    const double cityFactor = 0.9 + (cityId % 7) * 0.05;
    const double dollars = row.dollarsPerDay * site.factor * cityFactor;
    // For 26 dollars at site factor 1.0 and city factor 1.0 this is 161.2 yuan, cut to 161, then
    // 161.9 with an odd seed or 161.99 with an even one.
    const double dayYuan = std::floor(dollars * kYuanPerDollar) + (seed % 2 ? 0.9 : 0.99);
    // Rounded once, after multiplying: three days at 161.9 are 485.7, so the total is 486.
    const int totalYuan = qRound(dayYuan * days);
    const QString code = QString::fromLatin1(site.code);
    // The id packs its three parts: city 1001, site 2 and row 4 give 100100 + 40 + 4 + 1 = 100145.
    // It stays unique with up to 20 models and 5 sites.
    QJsonObject entry{
        {"id", cityId * 100 + siteIndex * 20 + rowIndex + 1},
        {"site", code},
        {"cartype", QString::fromLatin1(row.cartype)},
        {"cartype_cn", QString::fromUtf8(row.cartypeCn)},
        {"car_image_local", QStringLiteral("%1_%2.jpg").arg(QString::fromLatin1(row.body)).arg(row.grade)},
        {"seat", QString::number(row.seats)},
        {"trunk_big", QString::number(row.trunkBig)},
        {"trunk_small", QString::number(row.trunkSmall)},
        {"base_price", QString::number(dollars * days, 'f', 2)},
        // Two of the sites write their prices as texts, the other two as numbers.
        {"base_price_rmb", siteIndex % 2 == 0 ? QJsonValue(QString::number(totalYuan)) : QJsonValue(totalYuan)},
        {"air_conditioner", 1},
        {"supplier", QString::fromUtf8(site.supplier)},
        {"supplier_image_local", code + QStringLiteral(".png")},
        {"status", QStringLiteral("1")},
        {"on_request", QStringLiteral("0")},
        {"car_name", QString::fromUtf8(row.name)},
        {"car_model", textOrNull(row.model)},
        {"car_door", QString::number(row.doors)},
        {"days", days},
        {"unit_price_rmb", dayYuan},
    };
    if (row.gearbox)
        entry.insert("transmission", QString::fromUtf8(row.gearbox));
    // Remainder 0 leaves the fuel rule out, 1 and 2 give the full tank rule, and 3 the prepaid
    // tank.
    if (seed % 4 != 0) {
        const bool full = seed % 4 != 3;
        entry.insert("fuel_policy_tips",
            QJsonObject{{"title", full ? QStringLiteral("满油取还") : QStringLiteral("预付一箱燃油")},
                {"content",
                    full ? QStringLiteral("取车时油箱是满的，还车时请加满。")
                         : QStringLiteral("取车时付一箱油费，还车时油量不限。")}});
    }
    QJsonArray specials;
    // About one car in three comes without offers.
    if (mix(cityId, siteIndex, rowIndex + 40) % 3 != 0) {
        specials.append(QJsonObject{{"special_offer", QStringLiteral("免费增加一名驾驶员")}});
        if (seed % 5 == 0)
            specials.append(QJsonObject{{"special_offer", QStringLiteral("赠送第三者责任险")}});
    }
    // Goes in even when empty, so a reader finds an array in both cases.
    entry.insert("special_offer_arr", specials);
    entry.insert("special_offer_text", specials.isEmpty() ? QString() : QStringLiteral("优惠"));
    // Deposits on some of the "ct" and "tj" cars: the rest is paid at the counter.
    const bool partPaid
        = (code == QLatin1String("ct") && seed % 2 == 0) || (code == QLatin1String("tj") && seed % 3 == 0);
    entry.insert("payment_type", partPaid ? QStringLiteral("partpaid") : QStringLiteral("fullpaid"));
    if (partPaid) {
        const int depositYuan = qRound(totalYuan * 0.2);
        entry.insert("deposit", QString::number(dollars * days * 0.2, 'f', 2));
        entry.insert("deposit_rmb", QString::number(depositYuan));
        entry.insert("deposit_currency", QStringLiteral("USD"));
        entry.insert("arrival_pay", QString::number(dollars * days * 0.8, 'f', 2));
        // The rest is a difference, not a second rounding, so both parts add up to the total: 486
        // splits into 97 and 389.
        entry.insert("arrival_pay_rmb", QString::number(totalYuan - depositYuan));
        entry.insert("arrival_pay_currency", QStringLiteral("USD"));
    }
    return entry;
}

// The choice of models leaves the days out, so a longer rental changes totals but not what is
// offered. Its last number runs from 17 to 20, apart from the 0 to 12 of the price seed and the 40
// to 52 of the offers, so the three draws stay separate.
QJsonArray OverseasCarMarket::carsIn(int cityId, int days)
{
    QJsonArray cars;
    for (int site = 0; site < kSiteCount; ++site) {
        for (int row = 0; row < kRowCount; ++row) {
            // Each site has about two models in three in a city.
            if (mix(cityId, row, site + 17) % 3 != 0)
                cars.append(car(cityId, site, row, days));
        }
    }
    return cars;
}

QJsonArray OverseasCarMarket::manyCars(int count, int days)
{
    QJsonArray cars;
    // A lot holds up to 52 cars, 4 sites by 13 models. A count of 120 takes 52, 52 and 16; zero or
    // less gives an empty array.
    for (int lot = 0; cars.size() < count; ++lot) {
        // The city list must not be empty, as its size is the divisor. The 2000 added after every
        // 32 lots gives repeated cities other ids and draws.
        const int cityId = OverseasPlaces::cities()[lot % OverseasPlaces::cities().size()].place.id + 2000 * (lot / 32);
        for (int site = 0; site < kSiteCount && cars.size() < count; ++site) {
            for (int row = 0; row < kRowCount && cars.size() < count; ++row)
                cars.append(car(cityId, site, row, days));
        }
    }
    return cars;
}

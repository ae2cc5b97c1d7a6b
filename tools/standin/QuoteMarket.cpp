/*
 * Builds a made-up rental market in memory and works out quotes from it on demand. The constructor
 * fills firms, cars, cities and stores from the tables, with hashes deciding who has what, so
 * equal input gives equal answers. search() tries each admitted car with each quoting firm through
 * quote(), and pageData() and detailData() turn the outcome into JSON with short keys.
 * quoteForId() recomputes a quote from its id instead of keeping it. Stores and quotes hold plain
 * pointers into the market's lists, so those lists must not change once built.
 */
#include "QuoteMarket.h"

#include "DomesticCityService.h"
#include "ExtraServices.h"

#include <QJsonArray>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{

// A fixed hash (FNV-1a over UTF-8), so the market is the same in every run and process.
quint32 fnv(const QString& text)
{
    // Store places, phone numbers, car ranges and stock hang on this value, so a change to the
    // algorithm reshuffles the whole market.
    quint32 hash = 2166136261u;
    for (const char byte : text.toUtf8()) {
        // The cast matters for Chinese names: where char is signed, a byte above 127 would be
        // sign-extended and alter the upper bits of the hash.
        hash ^= static_cast<quint8>(byte);
        hash *= 16777619u;
    }
    return hash;
}

// Along a meridian, near enough for placing sample stores.
constexpr double kMetresPerDegree = 111320;

// The separator keeps pairs apart that would join to the same text, such as "ab" with "c" and "a"
// with "bc".
quint32 fnv(const QString& a, const QString& b)
{
    return fnv(a + QLatin1Char('#') + b);
}

// One rental firm as written in the table; buildFirms() turns it into a Firm and attaches its
// discounts and other costs by code.
struct FirmRow {
    // Leads the self-drive id, which is split at hyphens, so a code must not contain one.
    const char* code;
    int id;
    const char* pinyin;
    // The name under which the catalogue offers the firm's membership and under which the levels
    // of a query are looked up.
    const char* catalogueKey;
    const char* chinese;
    const char* shortName;
    // Multiplies the base daily rate: 0.92 is eight percent below it.
    double rateFactor;
    // Rough percentage of the car models the firm carries, see carries().
    int coverage;
    // Such a firm is listed as waiting, without quotes, until a fresh search is made.
    bool late;
    int serviceFee;
    // Zero means that the firm does no one-way rentals, not that they are free; quote() refuses
    // them.
    int oneWayFee;
    int otherShopFee;
    int doorFee;
    int mileage;
    const char* phone;
    bool extraServices;
};

const FirmRow kFirms[] = {
    {"VLM", 15, "Velmora", "Velmora", "威摩拉租车平台", "威摩拉", 0.92, 40, false, 20, 400, 50, 0, 0, "400-820-1515",
        true},
    {"TOP1", 12, "ToponecnAPI", "Toponecn", "Top1租车", "Top1", 1.0, 34, false, 30, 500, 80, 60, 400, "400-888-1212",
        true},
    {"AVIS", 16, "Avis", "Avis", "Avis安飞士租车", "Avis", 1.22, 24, false, 40, 800, 100, 80, 0, "400-882-1616", true},
    {"HZZC", 21, "Huazhi", "Huazhi", "华至租车", "华至", 0.95, 28, false, 20, 300, 50, 50, 300, "400-600-2121", false},
    {"YTZC", 22, "Yuetu", "Yuetu", "悦途租车", "悦途", 1.0, 20, false, 25, 350, 0, 0, 300, "400-600-2222", false},
    {"JXZC", 23, "Jiexing", "Jiexing", "捷行租车", "捷行", 0.86, 26, false, 15, 0, 60, 0, 250, "400-600-2323", false},
    {"AJZC", 24, "Anjia", "Anjia", "安驾租车", "安驾", 1.04, 18, true, 20, 450, 50, 40, 0, "400-600-2424", false},
    {"LCZC", 25, "Lingcheng", "Lingcheng", "领程租车", "领程", 1.1, 16, false, 30, 500, 0, 60, 400, "400-600-2525",
        false},
    {"FSZC", 26, "Fengshun", "Fengshun", "丰顺租车", "丰顺", 0.8, 24, true, 10, 0, 30, 0, 200, "400-600-2626", false},
    {"QLZC", 27, "Qilin", "Qilin", "麒麟租车", "麒麟", 1.15, 16, false, 35, 600, 80, 80, 0, "400-600-2727", false},
    {"DFCC", 28, "Dongfang", "Dongfang", "东方驰骋租车", "东方驰骋", 1.0, 18, false, 20, 350, 50, 0, 300,
        "400-600-2828", false},
    {"XYZC", 29, "Xinyue", "Xinyue", "鑫悦租车", "鑫悦", 0.9, 16, true, 20, 0, 0, 0, 300, "400-600-2929", false},
    // Books by telephone but has given no number.
    {"HYZC", 30, "Hangyu", "Hangyu", "航宇租车", "航宇", 1.25, 14, false, 50, 700, 100, 100, 0, "", false},
    {"BSZC", 31, "Boshun", "Boshun", "博顺租车", "博顺", 0.95, 18, false, 20, 300, 50, 0, 300, "400-600-3131", false},
    {"CJZC", 32, "Changjiang", "Changjiang", "长江租车", "长江", 0.9, 20, false, 15, 250, 40, 40, 250, "400-600-3232",
        false},
};

// A firm's discount, tied to it by the firm's code.
struct QuoteMarketDiscountRow {
    const char* firm;
    // Must be unique across the firms, as discountById() returns the first match and the rules
    // page asks by this id alone.
    int id;
    // A card id from kCardGroups; a query that lists this card earns the discount.
    const char* card;
    // The share of the rent still to be paid, so 0.85 takes 15 percent off and the lowest rate is
    // the best.
    double rate;
    const char* title;
    // Conditions are separated by [LEK], where the rules page splits them into numbered lines.
    const char* content;
};

const QuoteMarketDiscountRow kQuoteMarketDiscounts[] = {
    {"VLM", 151, "11", 0.85, "国航知音卡租金85折", "持国航知音卡会员预订享租金85折[LEK]取车时请出示会员卡"},
    {"TOP1", 121, "19", 0.95, "携程会员租金95折", "携程会员预订享租金95折"},
    {"AVIS", 161, "5", 0.9, "龙卡信用卡租金9折", "使用建设银行龙卡信用卡预授权享租金9折[LEK]限本人卡片"},
    {"HZZC", 211, "2", 0.9, "招商银行信用卡租金9折", "持招商银行信用卡预订享租金9折[LEK]取车时须出示本人信用卡"},
    {"JXZC", 231, "13", 0.88, "南航明珠卡租金88折", "南航明珠会员享租金88折"},
    {"CJZC", 321, "3", 0.92, "招行金葵花卡专享优惠", "招行金葵花卡持卡人享租金92折"},
};

struct OtherCostRow {
    const char* firm;
    const char* title;
    int cost;
};

const OtherCostRow kOtherCosts[] = {
    {"TOP1", "手续费", 20},
    {"AVIS", "车辆整备费", 30},
    {"FSZC", "洗车费", 20},
    {"QLZC", "加油服务费", 40},
    {"HYZC", "手续费", 30},
};

// Brand, brand id, series, series id, body, seats, grade, displacement, year, gears.
struct SeriesRow {
    const char* brand;
    int brandId;
    const char* series;
    // Car ids are built from this number times 100, see buildCars().
    int seriesId;
    // Compared as text with the body filter; "SUV" and "MPV" also raise the base rate.
    const char* body;
    int seats;
    // From 0 to 3; it selects the base rate and the authorized amount and raises the insurance and
    // the kilometre price.
    int grade;
    const char* displacement;
    int year;
    // Separated by commas; each gearbox becomes a car model of its own. The car ids leave room for
    // two.
    const char* gears;
};

const SeriesRow kSeries[] = {
    {"大众", 1, "捷达", 101, "3", 5, 0, "1.6L", 2012, "MT,AT"},
    {"大众", 1, "桑塔纳", 102, "3", 5, 0, "1.6L", 2013, "MT"},
    {"大众", 1, "朗逸", 103, "3", 5, 1, "1.6L", 2013, "AT,MT"},
    {"大众", 1, "Polo", 104, "2", 5, 0, "1.4L", 2011, "AT"},
    {"大众", 1, "帕萨特", 105, "3", 5, 2, "1.8T", 2012, "AT"},
    {"大众", 1, "途观", 106, "SUV", 5, 2, "2.0T", 2013, "AT"},
    {"大众", 1, "迈腾", 107, "3", 5, 2, "1.8T", 2012, "AT"},
    {"大众", 1, "夏朗", 108, "MPV", 7, 2, "2.0T", 2013, "AT"},
    {"丰田", 2, "卡罗拉", 201, "3", 5, 1, "1.6L", 2012, "AT,MT"},
    {"丰田", 2, "凯美瑞", 202, "3", 5, 2, "2.0L", 2013, "AT"},
    {"丰田", 2, "RAV4", 203, "SUV", 5, 2, "2.0L", 2012, "AT"},
    {"丰田", 2, "汉兰达", 204, "SUV", 7, 3, "2.7L", 2013, "AT"},
    {"丰田", 2, "普拉多", 205, "SUV", 7, 3, "4.0L", 2012, "AT"},
    {"丰田", 2, "威驰", 206, "3", 5, 0, "1.5L", 2011, "MT,AT"},
    {"本田", 3, "思域", 301, "3", 5, 1, "1.8L", 2012, "AT"},
    {"本田", 3, "雅阁", 302, "3", 5, 2, "2.4L", 2013, "AT"},
    {"本田", 3, "CR-V", 303, "SUV", 5, 2, "2.0L", 2013, "AT"},
    {"本田", 3, "奥德赛", 304, "MPV", 7, 2, "2.4L", 2012, "AT"},
    {"本田", 3, "飞度", 305, "2", 5, 0, "1.5L", 2011, "AT,MT"},
    {"别克", 4, "英朗", 401, "3", 5, 1, "1.6L", 2012, "AT,MT"},
    {"别克", 4, "君威", 402, "3", 5, 2, "2.0L", 2012, "AT"},
    {"别克", 4, "GL8", 403, "MPV", 7, 2, "2.4L", 2013, "AT"},
    {"日产", 5, "轩逸", 501, "3", 5, 1, "1.6L", 2012, "AT"},
    {"日产", 5, "天籁", 502, "3", 5, 2, "2.5L", 2013, "AT"},
    {"日产", 5, "奇骏", 503, "SUV", 5, 2, "2.5L", 2012, "AT"},
    {"日产", 5, "骐达", 504, "2", 5, 0, "1.6L", 2011, "AT,MT"},
    {"现代", 6, "伊兰特", 601, "3", 5, 0, "1.6L", 2011, "MT,AT"},
    {"现代", 6, "索纳塔", 602, "3", 5, 2, "2.0L", 2012, "AT"},
    {"现代", 6, "途胜", 603, "SUV", 5, 1, "2.0L", 2012, "AT"},
    {"福特", 7, "福克斯", 701, "2", 5, 1, "1.8L", 2012, "AT,MT"},
    {"福特", 7, "蒙迪欧", 702, "3", 5, 2, "2.0T", 2013, "AT"},
    {"雪佛兰", 8, "科鲁兹", 801, "3", 5, 1, "1.6L", 2012, "AT,MT"},
    {"雪佛兰", 8, "赛欧", 802, "3", 5, 0, "1.4L", 2011, "MT"},
    {"奥迪", 9, "A4L", 901, "3", 5, 3, "2.0T", 2013, "AT"},
    {"奥迪", 9, "A6L", 902, "3", 5, 3, "2.5L", 2012, "AT"},
    {"奥迪", 9, "Q5", 903, "SUV", 5, 3, "2.0T", 2013, "AT"},
    {"宝马", 10, "3系", 1001, "3", 5, 3, "2.0T", 2013, "AT"},
    {"宝马", 10, "5系", 1002, "3", 5, 3, "2.0T", 2012, "AT"},
    {"宝马", 10, "X3", 1003, "SUV", 5, 3, "2.0T", 2013, "AT"},
    {"奔驰", 11, "C级", 1101, "3", 5, 3, "1.8T", 2012, "AT"},
    {"奔驰", 11, "E级", 1102, "3", 5, 3, "2.0T", 2013, "AT"},
    {"奔驰", 11, "威霆", 1103, "MPV", 9, 2, "2.5L", 2012, "AT"},
    {"马自达", 12, "马自达6", 1201, "3", 5, 1, "2.0L", 2012, "AT"},
    {"马自达", 12, "CX-5", 1202, "SUV", 5, 2, "2.0L", 2013, "AT"},
    {"起亚", 13, "K2", 1301, "3", 5, 0, "1.4L", 2012, "MT,AT"},
    {"起亚", 13, "K5", 1302, "3", 5, 2, "2.0L", 2012, "AT"},
    {"比亚迪", 14, "F3", 1401, "3", 5, 0, "1.5L", 2011, "MT"},
    {"吉利", 15, "帝豪EC7", 1501, "3", 5, 0, "1.5L", 2012, "MT"},
    {"长城", 16, "哈弗H6", 1601, "SUV", 5, 1, "1.5T", 2013, "MT,AT"},
    {"五菱", 17, "宏光", 1701, "MPV", 7, 0, "1.5L", 2012, "MT"},
    {"金杯", 18, "海狮", 1801, "MPV", 9, 0, "2.0L", 2011, "MT"},
    {"斯柯达", 19, "明锐", 1901, "3", 5, 1, "1.6L", 2012, "AT,MT"},
    {"标致", 20, "408", 2001, "3", 5, 1, "1.6L", 2013, "AT"},
};

struct QuoteMarketCityRow {
    // Must be spelt as in DomesticCityService, which supplies the id. A name it lacks leaves the
    // id empty, and cityById() cannot find that city.
    const char* name;
    const char* areaCode;
    double x;
    double y;
    double priceFactor;
    // Landmark, district and the opening hours of a store there, joined by commas.
    const char* landmarks;
};

// The order counts: the first two cities get stores of every firm, and buildStores() reads the
// landmarks by the index of the city.
const QuoteMarketCityRow kQuoteMarketCities[] = {
    {"北京", "010", 116.4074, 39.9042, 1.1,
        "首都机场,朝阳区,07:00-23:00|北京南站,丰台区,07:00-22:00|国贸,朝阳区,08:30-18:30|中关村,海淀区,08:30-18:30|"
        "西单,西城区,08:00-20:00|望京,朝阳区,08:30-18:30"},
    {"上海", "021", 121.4737, 31.2304, 1.1,
        "虹桥机场,长宁区,07:00-23:00|浦东机场,浦东新区,07:00-23:30|人民广场,黄浦区,08:30-18:30|"
        "陆家嘴,浦东新区,08:30-18:30|徐家汇,徐汇区,08:00-20:00|上海火车站,静安区,07:00-22:00"},
    {"广州", "020", 113.2644, 23.1291, 1.05,
        "白云机场,白云区,07:00-23:00|广州南站,番禺区,07:00-22:00|天河城,天河区,08:30-18:30|北京路,越秀区,08:30-18:30|"
        "琶洲,海珠区,08:30-18:30"},
    {"深圳", "0755", 114.0579, 22.5431, 1.05,
        "宝安机场,宝安区,07:00-23:00|深圳北站,龙华区,07:00-22:00|福田口岸,福田区,08:00-20:00|华强北,福田区,08:30-18:30|"
        "科技园,南山区,08:30-18:30"},
    {"成都", "028", 104.0665, 30.5723, 1.0,
        "双流机场,双流区,07:00-23:00|成都东站,成华区,07:00-22:00|春熙路,锦江区,08:30-18:30|天府广场,青羊区,08:30-18:30|"
        "高新区,武侯区,08:30-18:30"},
    {"杭州", "0571", 120.1551, 30.2741, 1.0,
        "萧山机场,萧山区,07:00-23:00|杭州东站,上城区,07:00-22:00|西湖,西湖区,08:30-18:30|武林广场,拱墅区,08:30-18:30|"
        "滨江,滨江区,08:30-18:30"},
    {"南京", "025", 118.7969, 32.0603, 1.0,
        "禄口机场,江宁区,07:00-23:00|南京南站,雨花台区,07:00-22:00|新街口,秦淮区,08:30-18:30|河西,建邺区,08:30-18:30"},
    {"西安", "029", 108.9402, 34.3416, 0.95,
        "咸阳机场,渭城区,07:00-23:00|西安北站,未央区,07:00-22:00|钟楼,莲湖区,08:30-18:30|小寨,雁塔区,08:30-18:30"},
    {"三亚", "0898", 109.5119, 18.2528, 1.3,
        "凤凰机场,天涯区,07:00-23:30|三亚湾,天涯区,08:00-20:00|亚龙湾,吉阳区,08:00-20:00|大东海,吉阳区,08:00-20:00"},
    {"厦门", "0592", 118.0894, 24.4798, 1.0,
        "高崎机场,湖里区,07:00-23:00|厦门北站,集美区,07:00-22:00|中山路,思明区,08:30-18:30|环岛路,思明区,08:00-20:00"},
};

const char* const kRoads[]
    = {"人民路", "中山路", "解放路", "建设路", "延安路", "长江路", "和平路", "新华路", "胜利路", "文化路"};
// A supplier's id is 101 plus its position here, so reordering the names changes the ids.
const char* const kQuoteMarketSuppliers[]
    = {"小李租车", "顺达汽车租赁", "安心租车", "鹏程汽车服务", "诚信租车行", "速通汽车租赁"};

// Card groups of the catalogue: group id, name, then card id and name pairs.
struct CardGroup {
    // The key of the catalogue list that the group goes into: "bc", "ac" or "oc".
    const char* group;
    const char* id;
    const char* name;
    // Written as id:name and joined by |. The ids are those that the discounts refer to and a
    // query sends as "cd".
    const char* cards;
};

const CardGroup kCardGroups[] = {
    {"bc", "1", "招商银行", "2:招行信用卡|3:招行金葵花卡"},
    {"bc", "4", "建设银行", "5:龙卡信用卡"},
    {"bc", "6", "工商银行", "7:牡丹信用卡"},
    {"ac", "10", "中国国航", "11:知音卡"},
    {"ac", "12", "南方航空", "13:明珠卡"},
    {"ac", "14", "东方航空", "15:东方万里行"},
    {"oc", "18", "会员卡", "19:携程会员卡|20:驾车俱乐部卡"},
};

QString quoteMarketText(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QJsonObject quoteMarketStoreJson(const QuoteMarket::Store& store)
{
    return QJsonObject{{"si", store.id}, {"sn", store.name}, {"sa", store.address}, {"sp", store.phone},
        {"so", store.open}, {"sc", store.close}, {"sm", QJsonObject{{"x", store.x}, {"y", store.y}}}};
}

QJsonArray storesJson(const QList<const QuoteMarket::Store*>& stores)
{
    QJsonArray array;
    for (const QuoteMarket::Store* store : stores)
        array.append(quoteMarketStoreJson(*store));
    return array;
}

QJsonArray otherCostsJson(const QuotePrice& price)
{
    QJsonArray array;
    for (const auto& [title, cost] : price.terms.otherCosts)
        array.append(QJsonObject{{"n", title}, {"p", cost}});
    return array;
}

} // namespace

quint32 QuoteMarket::fixedHash(const QString& quoteMarketText)
{
    return fnv(quoteMarketText);
}

// Seat counts other than 5 and 7 share one filter value, so a car with 9 seats is found under
// "Other".
QString QuoteMarket::CarModel::seatKey() const
{
    if (seats == 5 || seats == 7)
        return QString::number(seats);
    return QStringLiteral("Other");
}

QString QuoteMarket::CarModel::title() const
{
    return name + QLatin1Char(' ') + displacement
        + (grear == QLatin1String("AT") ? QStringLiteral(" 自动") : QStringLiteral(" 手动"));
}

// Store numbers start again at 101 for each firm, so the firm's code is needed to make the key
// unique, as in "AVIS___101".
QString QuoteMarket::Store::key() const
{
    return firm->code + QStringLiteral("___") + id;
}

// For example "AVIS-10501-" and the city id, with a fourth part such as "-103" for a platform
// supplier. quoteForId() takes this apart again, so both must change together.
QString QuoteMarket::Quote::selfDriveId() const
{
    QString id = firm->code + QLatin1Char('-') + QString::number(car->carId) + QLatin1Char('-') + cityId;
    if (supplierId != 0)
        id += QLatin1Char('-') + QString::number(supplierId);
    return id;
}

// The stores come last because they are placed by firm and city and keep pointers to the firms;
// adding a firm afterwards could leave those pointers dangling.
QuoteMarket::QuoteMarket(int carModelCount)
{
    buildFirms();
    buildCars(carModelCount);
    buildCities();
    buildStores();
}

void QuoteMarket::buildFirms()
{
    for (const FirmRow& row : kFirms) {
        Firm firm;
        firm.code = quoteMarketText(row.code);
        firm.id = row.id;
        firm.pinyin = quoteMarketText(row.pinyin);
        firm.catalogueKey = quoteMarketText(row.catalogueKey);
        firm.chinese = quoteMarketText(row.chinese);
        firm.shortName = quoteMarketText(row.shortName);
        firm.rateFactor = row.rateFactor;
        firm.coverage = row.coverage;
        firm.late = row.late;
        firm.serviceFee = row.serviceFee;
        firm.oneWayFee = row.oneWayFee;
        firm.otherShopFee = row.otherShopFee;
        firm.doorFee = row.doorFee;
        firm.mileage = row.mileage;
        firm.phone = quoteMarketText(row.phone);
        firm.extraServices = row.extraServices;
        for (const QuoteMarketDiscountRow& discount : kQuoteMarketDiscounts) {
            if (firm.code == QLatin1String(discount.firm))
                firm.discounts.append({discount.id, quoteMarketText(discount.card), discount.rate,
                    quoteMarketText(discount.title), quoteMarketText(discount.content)});
        }
        for (const OtherCostRow& cost : kOtherCosts) {
            if (firm.code == QLatin1String(cost.firm))
                firm.otherCosts.append({quoteMarketText(cost.title), cost.cost});
        }
        m_firms.append(firm);
    }
}

void QuoteMarket::buildCars(int count)
{
    // The table's models first; larger markets (for measuring) add older model years.
    for (int round = 0; m_cars.size() < count; ++round) {
        for (const SeriesRow& row : kSeries) {
            const QStringList gears = quoteMarketText(row.gears).split(QLatin1Char(','));
            for (int g = 0; g < gears.size() && m_cars.size() < count; ++g) {
                CarModel car;
                car.seriesId = row.seriesId;
                // Each round takes two ids per series: series 101 gets 10101 and 10102 first, then
                // 10103 and 10104. Rounds 0 to 49 stay within the series; round 50 would reach
                // 10201, the first id of series 102.
                car.carId = row.seriesId * 100 + round * 2 + g + 1;
                car.brandId = row.brandId;
                car.brand = quoteMarketText(row.brand);
                car.name = quoteMarketText(row.series);
                car.displacement = quoteMarketText(row.displacement);
                car.grear = gears.at(g);
                car.body = quoteMarketText(row.body);
                // Each further round is a year older, which also lowers the base rate by 6.
                car.year = row.year - round;
                car.seats = row.seats;
                car.grade = row.grade;
                m_cars.append(car);
            }
            if (m_cars.size() >= count)
                break;
        }
    }
}

void QuoteMarket::buildCities()
{
    const QHash<QString, QString> ids = DomesticCityService::cityIds();
    for (const QuoteMarketCityRow& row : kQuoteMarketCities) {
        City city;
        city.name = quoteMarketText(row.name);
        city.id = ids.value(city.name);
        city.areaCode = quoteMarketText(row.areaCode);
        city.x = row.x;
        city.y = row.y;
        city.priceFactor = row.priceFactor;
        m_cities.append(city);
    }
}

void QuoteMarket::buildStores()
{
    const int roadCount = static_cast<int>(std::size(kRoads));
    const int supplierCount = static_cast<int>(std::size(kQuoteMarketSuppliers));
    for (const Firm& firm : m_firms) {
        // The numbers run on across the firm's cities. With at most four stores in each of the ten
        // cities they end by 140, clear of the 900 to 902 and 950 used for the special shops.
        int nextId = 101;
        for (int c = 0; c < m_cities.size(); ++c) {
            const City& city = m_cities.at(c);
            const QStringList landmarks = quoteMarketText(kQuoteMarketCities[c].landmarks).split(QLatin1Char('|'));
            // Every firm is in the two largest cities; elsewhere about half of them.
            const quint32 presence = fnv(firm.code, city.name);
            if (c > 1 && presence % 100 >= 55)
                continue;
            // Two to four stores, and no more than there are landmarks, so a firm does not stand
            // twice at one of them.
            const int count = 2 + static_cast<int>(presence % 3);
            for (int i = 0; i < count && i < landmarks.size(); ++i) {
                // The hash picks the first landmark and the next ones follow, wrapping round:
                // starting at index 5 of six, three stores take 5, 0 and 1.
                const QStringList place = landmarks.at((presence / 7 + i) % landmarks.size()).split(QLatin1Char(','));
                const QString landmark = place.at(0);
                // The first hash leaves the firm out, so that firms at a landmark agree on where
                // it lies; the second includes it, for their differing addresses and phone
                // numbers.
                const quint32 spot = fnv(city.name, landmark);
                const quint32 own = fnv(firm.code, landmark);
                Store store;
                store.firm = &firm;
                store.id = QString::number(nextId++);
                store.cityId = city.id;
                if (firm.code == platformCode()) {
                    // Stores alternate between two neighbouring suppliers of the list, the first
                    // of them the cheaper one. quote() therefore turns to the second only for cars
                    // that the first does not have in stock.
                    const int supplier = static_cast<int>((fnv(city.name) + i % 2) % supplierCount);
                    store.supplierId = 101 + supplier;
                    store.supplier = quoteMarketText(kQuoteMarketSuppliers[supplier]);
                    store.supplierFactor = i % 2 == 0 ? 0.95 : 1.0;
                    store.name = store.supplier + landmark + QStringLiteral("店");
                } else {
                    store.name = firm.shortName + landmark + QStringLiteral("店");
                }
                store.address = city.name + QStringLiteral("市") + place.value(1)
                    + quoteMarketText(kRoads[own % roadCount]) + QString::number(1 + own % 899) + QStringLiteral("号");
                // Eight digits after a three-digit area code, seven after a four-digit one.
                const quint32 span = city.areaCode.size() == 3 ? 10000000u : 1000000u;
                // The number starts with 5 and keeps its length: 50000000 to 59999999 after "010",
                // 5000000 to 5999999 after "0755".
                store.phone = city.areaCode + QLatin1Char('-') + QString::number(5 * span + own % span);
                const QStringList hours = place.value(2).split(QLatin1Char('-'));
                store.open = hours.value(0);
                store.close = hours.value(1);
                // The landmarks lie within a kilometre or so of the centre, so that a city's shops fit
                // the result map's region even when it leans to the side where most of them stand;
                // each store stands on its own spot 150 to 450 m from its landmark, not in a stack
                // with the other firms' stores there.
                const quint32 spread = fnv(firm.code + store.id, landmark);
                // The remainder gives the direction and the quotient the distance, so that the two
                // vary independently although they come from one hash.
                const double angle = double(spread % 360) * M_PI / 180;
                const double metres = 150 + double(spread / 360 % 301);
                // At most 0.01 degrees east or west and 0.008 north or south of the centre; the
                // remainder and the quotient of the hash serve the two axes.
                const double landmarkX = city.x + (double(spot % 2001) - 1000) / 100000;
                const double landmarkY = city.y + (double(spot / 2001 % 2001) - 1000) / 125000;
                // A degree of longitude shrinks with the cosine of the latitude, to about 85,400 m
                // in Beijing. Dividing by that length keeps the distance in metres the same in
                // each direction.
                store.x = landmarkX + metres * std::cos(angle) / (kMetresPerDegree * std::cos(landmarkY * M_PI / 180));
                store.y = landmarkY + metres * std::sin(angle) / kMetresPerDegree;
                m_stores.append(store);
            }
        }
    }
}

// An empty id matches nothing, not even a city whose own id was left empty.
const QuoteMarket::City* QuoteMarket::cityById(const QString& id) const
{
    for (const City& city : m_cities) {
        if (!id.isEmpty() && city.id == id)
            return &city;
    }
    return nullptr;
}

const QuoteMarket::City* QuoteMarket::cityByName(const QString& name) const
{
    for (const City& city : m_cities) {
        if (city.name == name)
            return &city;
    }
    return nullptr;
}

const QuoteMarket::Firm* QuoteMarket::firmByCode(const QString& code) const
{
    for (const Firm& firm : m_firms) {
        if (firm.code == code)
            return &firm;
    }
    return nullptr;
}

const QuoteMarket::CarModel* QuoteMarket::carById(int carId) const
{
    for (const CarModel& car : m_cars) {
        if (car.carId == carId)
            return &car;
    }
    return nullptr;
}

const QuoteMarket::Discount* QuoteMarket::discountById(int id) const
{
    for (const Firm& firm : m_firms) {
        for (const Discount& discount : firm.discounts) {
            if (discount.id == id)
                return &discount;
        }
    }
    return nullptr;
}

// Firms are compared by address, so the pointer must come from this market; a copy of a firm has
// no stores.
QList<const QuoteMarket::Store*> QuoteMarket::storesOf(const Firm* firm, const QString& cityId) const
{
    QList<const Store*> stores;
    for (const Store& store : m_stores) {
        if (store.firm == firm && store.cityId == cityId)
            stores.append(&store);
    }
    return stores;
}

// Depends on firm and model only, so a firm's range is the same in each of its cities. Coverage 40
// admits the hash remainders 0 to 39.
bool QuoteMarket::carries(const Firm& firm, const CarModel& car) const
{
    return fnv(firm.code, QString::number(car.carId)) % 100 < static_cast<quint32>(firm.coverage);
}

// Three of four remainders count as in stock. This is decided for each store, so a model the firm
// carries may still be missing from a city.
bool QuoteMarket::stocks(const Store& store, const CarModel& car) const
{
    return fnv(store.key(), QString::number(car.carId)) % 4 != 0;
}

// Grade, body and year add up: a 2013 SUV of grade 2 costs 298 + 40 + 18 = 356. Years before 2010
// take 6 off each.
double QuoteMarket::baseRate(const CarModel& car) const
{
    static const double byGrade[] = {118, 178, 298, 558};
    double rate = byGrade[qBound(0, car.grade, 3)];
    if (car.body == QLatin1String("SUV"))
        rate += 40;
    else if (car.body == QLatin1String("MPV"))
        rate += 60;
    return rate + (car.year - 2010) * 6;
}

// A car must pass all four filters, but within one filter any of the listed values will do.
bool QuoteMarket::admits(const QuoteConditions& conditions, const CarModel& car) const
{
    const auto allows
        = [](const QStringList& wanted, const QString& value) { return wanted.isEmpty() || wanted.contains(value); };
    return allows(conditions.grears, car.grear) && allows(conditions.seats, car.seatKey())
        && allows(conditions.bodies, car.body) && allows(conditions.grades, QString::number(car.grade));
}

// Prices one car at one firm, or gives nothing if the firm cannot serve the search. A negative
// discountId picks the best discount the cards earn; any other value asks for that discount alone,
// whatever the cards, so 0 gives none.
std::optional<QuoteMarket::Quote> QuoteMarket::quote(
    const Firm& firm, const CarModel& car, const QuoteConditions& conditions, int discountId) const
{
    const City* city = cityById(conditions.rentCityId);
    if (!city || !carries(firm, car) || !conditions.hasValidTimes())
        return std::nullopt;
    Quote quote;
    // The quote points to the firm, the car and its stores without owning them, so it must not
    // outlive the market.
    quote.firm = &firm;
    quote.car = &car;
    quote.cityId = city->id;
    // The platform quotes through the cheaper of its local suppliers that has the car.
    double supplierFactor = 1;
    QList<const Store*> stocked;
    for (const Store* store : storesOf(&firm, city->id)) {
        if (stocks(*store, car))
            stocked.append(store);
    }
    // Has to come before the search for the cheapest supplier, which would read past the end of an
    // empty list.
    if (stocked.isEmpty())
        return std::nullopt;
    if (firm.code == platformCode()) {
        // Of equally cheap stores the first wins. Its supplier becomes the quote's, and the stores
        // of the others are removed so that each shop listed belongs to the price shown.
        const auto cheapest = std::min_element(stocked.cbegin(), stocked.cend(),
            [](const Store* a, const Store* b) { return a->supplierFactor < b->supplierFactor; });
        quote.supplierId = (*cheapest)->supplierId;
        quote.supplier = (*cheapest)->supplier;
        supplierFactor = (*cheapest)->supplierFactor;
        stocked.removeIf([&](const Store* store) { return store->supplierId != quote.supplierId; });
    }
    quote.stores = stocked;
    // An empty return city would count as one-way here and find no city; fromListQuery() fills it
    // in beforehand.
    const bool oneWay = conditions.returnCityId != city->id;
    if (oneWay) {
        const City* returnCity = cityById(conditions.returnCityId);
        // One-way only where the firm has a store to take the car back.
        if (!returnCity || firm.oneWayFee == 0)
            return std::nullopt;
        // Stock plays no part in taking a car back, so the firm's stores in the return city are
        // listed without that check.
        quote.returnStores = storesOf(&firm, returnCity->id);
        if (quote.returnStores.isEmpty())
            return std::nullopt;
    }

    for (const Discount& discount : firm.discounts) {
        const bool earned = discountId < 0 ? conditions.cards.contains(discount.card) : discount.id == discountId;
        // The lowest rate wins, and of equal rates the one listed first.
        if (earned && (!quote.discount || discount.rate < quote.discount->rate))
            quote.discount = &discount;
    }
    // Levels run from 1 to 3; anything else (the detail's default "10") is no membership.
    const int level = conditions.levels.value(firm.catalogueKey);
    // Level 0 leaves the member rate below at 1, the full price.
    quote.level = level >= 1 && level <= 3 ? level : 0;

    QuotePrice::Terms terms;
    // A base rate of 356 at Avis in 三亚 becomes 356 × 1.22 × 1.3 = 564.616 a day; the supplier
    // factor is 1 except on the platform.
    terms.dailyRate = baseRate(car) * firm.rateFactor * city->priceFactor * supplierFactor;
    // Three percent off for each level, so level 3 pays 0.91 of the rent.
    terms.memberRate = 1 - 0.03 * quote.level;
    terms.discountRate = quote.discount ? quote.discount->rate : 1;
    terms.insurancePerDay = 40 + 20 * car.grade;
    terms.serviceFee = firm.serviceFee;
    terms.oneWayFee = oneWay ? firm.oneWayFee : 0;
    terms.afterHoursFee = 50;
    terms.otherShopFee = firm.otherShopFee;
    terms.doorFee = firm.doorFee;
    terms.mileagePerDay = firm.mileage;
    // Bounding the grade keeps the index within the four amounts.
    terms.authorizedAmount = QList<int>{3000, 5000, 8000, 20000}.at(qBound(0, car.grade, 3));
    terms.kmCost = 0.5f + 0.5f * car.grade;
    terms.otherCosts = firm.otherCosts;
    quote.price = QuotePrice::of(terms, conditions.rentTime, conditions.returnTime);
    return quote;
}

// Without a fresh search the late firms only go on the waiting list. An unknown city gives an
// empty result whose city is unset, which addZeroTotalQuote() and addShopsWithoutQuotes() test
// for.
QuoteMarket::Result QuoteMarket::search(const QuoteConditions& conditions, bool fresh) const
{
    Result result;
    const City* city = cityById(conditions.rentCityId);
    if (!city)
        return result;
    result.city = city;
    for (const Firm& firm : m_firms) {
        // A firm without a store in the city is neither quoting nor waiting, so it does not enter
        // the company count.
        if (storesOf(&firm, city->id).isEmpty())
            continue;
        if (firm.late && !fresh)
            result.waiting.append(&firm);
        else
            result.quoting.append(&firm);
    }
    for (const CarModel& car : m_cars) {
        if (!admits(conditions, car))
            continue;
        QuotedCar quoted{&car, {}};
        for (const Firm* firm : std::as_const(result.quoting)) {
            if (auto found = quote(*firm, car, conditions))
                quoted.quotes.append(*found);
        }
        // Cars without a quote are left out, which the sorting below relies on when it reads each
        // car's first quote.
        if (quoted.quotes.isEmpty())
            continue;
        // Puts the cheapest quote first; the stable sort keeps equal totals in the order of the
        // firms, so that repeated searches and their pages agree.
        std::stable_sort(quoted.quotes.begin(), quoted.quotes.end(),
            [](const Quote& a, const Quote& b) { return a.price.total < b.price.total; });
        result.quoteCount += static_cast<int>(quoted.quotes.size());
        result.cars.append(quoted);
    }
    // Orders the cars by their cheapest quote, so it must follow the sorting inside each car.
    std::stable_sort(result.cars.begin(), result.cars.end(), [](const QuotedCar& a, const QuotedCar& b) {
        return a.quotes.first().price.total < b.quotes.first().price.total;
    });
    return result;
}

// Takes the last car with a single quote, the dearest such car after search(), strips its price
// and moves it to the end with an extra shop. Without a city or such a car the result stays as it
// was.
void QuoteMarket::addZeroTotalQuote(Result& result)
{
    if (!result.city)
        return;
    const auto single = std::find_if(
        result.cars.crbegin(), result.cars.crend(), [](const QuotedCar& car) { return car.quotes.size() == 1; });
    if (single == result.cars.crend())
        return;
    // Copied before the removal, which invalidates the iterator.
    QuotedCar car = *single;
    // Turns the reverse iterator into an index: for the last of five cars the distance is 5 and
    // the index 4.
    result.cars.removeAt(std::distance(single, result.cars.crend()) - 1);
    Quote& quote = car.quotes.first();
    // A fresh price keeps only the days and the terms, so none of the amounts worked out before
    // carry over.
    QuotePrice unpriced;
    unpriced.days = quote.price.days;
    unpriced.terms = quote.price.terms;
    quote.price = unpriced;
    auto store = std::make_shared<Store>();
    store->firm = quote.firm;
    store->id = QStringLiteral("950");
    store->cityId = result.city->id;
    store->name = quote.firm->shortName + QStringLiteral("新车体验店");
    store->address = result.city->name + QStringLiteral("新车体验中心一楼");
    store->phone = quote.firm->phone;
    store->open = QStringLiteral("09:00");
    store->close = QStringLiteral("18:00");
    // Roughly a kilometre north and somewhat west of the centre.
    store->x = result.city->x - 0.010;
    store->y = result.city->y + 0.009;
    store->supplierId = quote.supplierId;
    store->supplier = quote.supplier;
    quote.stores.append(store.get());
    // The store is not one of the market's own and the quote holds only a bare pointer to it, so
    // the result has to keep it alive for as long as its quotes are used.
    result.newCarStore = store;
    // Appended without sorting again, so the car stays at the end of the list.
    result.cars.append(car);
}

// Computes the quote anew for the given times and return city, so the price may differ from the
// one the id was listed with.
std::optional<QuoteMarket::Quote> QuoteMarket::quoteForId(
    const QString& selfDriveId, const QuoteConditions& conditions, int discountId) const
{
    const QStringList parts = selfDriveId.split(QLatin1Char('-'));
    if (parts.size() < 3 || parts.size() > 4)
        return std::nullopt;
    const Firm* firm = firmByCode(parts.at(0));
    // A part that is no number reads as 0, which is no car's id.
    const CarModel* car = carById(parts.at(1).toInt());
    if (!firm || !car)
        return std::nullopt;
    // The rental city in the id overrides the one in the conditions, which the caller's copy
    // keeps.
    QuoteConditions detail = conditions;
    detail.rentCityId = parts.at(2);
    std::optional<Quote> found = quote(*firm, *car, detail, discountId);
    // An id naming a supplier holds only while that supplier is the one quoted; another one's
    // price is not passed off under it.
    if (found && parts.size() == 4 && found->supplierId != parts.at(3).toInt())
        return std::nullopt;
    return found;
}

// quoteCount is the number of quotes for this car, and each of them repeats it as "tc".
QJsonObject QuoteMarket::quoteJson(const Quote& quote, int quoteCount, const QString& pictureBase) const
{
    const CarModel& car = *quote.car;
    const QuotePrice& price = quote.price;
    // These keys point into the "st" object of the page, where pageData() puts each shop's name
    // and position.
    QJsonArray shopKeys;
    for (const Store* store : quote.stores)
        shopKeys.append(store->key());
    QJsonObject json{{"sdi", quote.selfDriveId()}, {"csi", car.seriesId}, {"ci", car.carId}, {"bi", car.brandId},
        {"di", quote.discount ? quote.discount->id : 0}, {"cpi", quote.firm->id}, {"cn", car.title()},
        {"bn", car.brand}, {"my", car.year}, {"dc", car.displacement}, {"cr", car.body}, {"cs", car.seats},
        {"sc", quote.stores.size()}, {"cg", car.grear}, {"gd", car.grade},
        {"dov", quote.discount ? quote.discount->title : QString()}, {"tm", price.terms.mileagePerDay},
        {"tc", quoteCount}, {"c", quote.firm->code}, {"f", price.terms.authorizedAmount}, {"tp", price.total},
        {"tr", price.totalRent}, {"ti", price.totalInsurance}, {"to", price.totalOvertime}, {"ts", price.totalService},
        {"ai", price.terms.insurancePerDay}, {"o", price.overtimePerHour}, {"e", price.terms.kmCost},
        {"dcc", price.oneWay}, {"dsc", price.terms.otherShopFee}, {"dec", price.terms.doorFee},
        {"rec", price.terms.doorFee}, {"oc", otherCostsJson(price)}, {"si", shopKeys}};
    if (quote.firm->code == platformCode()) {
        json.insert("pn", quote.supplier);
        json.insert("tci", quote.supplierId);
        // Car 10501 from supplier 103 gives "10501103"; the factor of 1000 leaves three digits for
        // the supplier.
        json.insert("velmora_id", QString::number(car.carId * 1000 + quote.supplierId));
        json.insert("cp", pictureBase + QString::number(car.carId));
    }
    return json;
}

QJsonObject QuoteMarket::pageData(
    const Result& result, int page, int perPage, bool first, const QString& pictureBase) const
{
    const int carCount = static_cast<int>(result.cars.size());
    // Rounds up, so 45 cars at 20 a page make 3 pages. A page size of zero gives no pages instead
    // of a division by zero.
    const int pageCount = perPage > 0 ? (carCount + perPage - 1) / perPage : 0;
    // Keyed by code, so a firm or shop that occurs in several quotes is sent once. Only those of
    // the cars on this page are collected.
    QJsonObject companies;
    QJsonObject shops;
    QJsonArray cars;
    const auto addCompany = [&companies](const Firm& firm, const QString& error) {
        companies.insert(firm.code,
            QJsonObject{{"cpy", firm.pinyin}, {"ccn", firm.chinese}, {"ccsn", firm.shortName}, {"em", error}});
    };
    // Page 2 at 20 a page covers indexes 20 to 39. A page number below 1 starts at a negative
    // index and yields no cars, as does a page past the end.
    for (int i = (page - 1) * perPage; i >= 0 && i < qMin(carCount, page * perPage); ++i) {
        const QuotedCar& car = result.cars.at(i);
        QJsonArray quotes;
        for (const Quote& quote : car.quotes) {
            quotes.append(quoteJson(quote, static_cast<int>(car.quotes.size()), pictureBase));
            addCompany(*quote.firm, QString());
            for (const Store* store : quote.stores)
                shops.insert(store->key(), QJsonObject{{"n", store->name}, {"x", store->x}, {"y", store->y}});
        }
        cars.append(quotes);
    }
    // Waiting firms have no quote that would bring them in, so they are added here, with a message
    // in place of the empty error text. The extra shops likewise come only with the first page.
    if (first) {
        for (const Firm* firm : result.waiting)
            addCompany(*firm, QStringLiteral("该公司暂未返回报价，请实时搜索"));
        addShopsWithoutQuotes(result, shops);
    }
    // The counts describe the whole result, not the page, and the company count includes the
    // waiting firms.
    return QJsonObject{{"cpc", result.quoting.size() + result.waiting.size()}, {"cc", carCount},
        {"sc", result.quoteCount}, {"tpg", pageCount}, {"cpg", page}, {"ppc", perPage}, {"c", companies}, {"st", shops},
        {"s", cars}};
}

// Adds three shops that no quote refers to: one near the centre for the first quoting firm and two
// at position 0, 0 for the next two. Fewer than three quoting firms, or no cars, add nothing.
void QuoteMarket::addShopsWithoutQuotes(const Result& result, QJsonObject& shops)
{
    if (!result.city || result.quoting.size() < 3 || result.cars.isEmpty())
        return;
    const City& city = *result.city;
    const Firm* opened = result.quoting.at(0);
    shops.insert(opened->code + QStringLiteral("___900"),
        QJsonObject{
            {"n", opened->shortName + QStringLiteral("城市广场新店")}, {"x", city.x + 0.012}, {"y", city.y - 0.008}});
    for (int i = 1; i <= 2; ++i) {
        const Firm* waiting = result.quoting.at(i);
        shops.insert(waiting->code + QStringLiteral("___90") + QString::number(i),
            QJsonObject{{"n", waiting->shortName + QStringLiteral("待开门店")}, {"x", 0}, {"y", 0}});
    }
}

QJsonObject QuoteMarket::detailData(const Quote& quote) const
{
    const CarModel& car = *quote.car;
    const QuotePrice& price = quote.price;
    // Days are keyed from "1". QJsonObject orders its keys as text, with "10" ahead of "2", so a
    // reader has to order them by number.
    QJsonObject days;
    for (int i = 0; i < price.dayList.size(); ++i) {
        const QuotePrice::Day& day = price.dayList.at(i);
        days.insert(QString::number(i + 1),
            QJsonObject{{"ld", day.date.toString(QStringLiteral("yyyy-MM-dd"))}, {"dl", day.mileage},
                {"din", day.insurance}, {"dr", day.rent}, {"ldt", day.kind}});
    }
    // The short keys are not those of quoteJson(): here "c" is the body and "s" the seats, whereas
    // a listed quote has the firm's code under "c" and its seats under "cs". The total is "rp"
    // here and "tp" there.
    QJsonObject data{{"lds", price.days}, {"cpp", quote.firm->phone}, {"id", false},
        {"vas", quote.firm->extraServices ? ExtraServices::quoteOffer() : QJsonArray()}, {"d", days},
        {"csi", car.seriesId}, {"ci", car.carId}, {"bi", car.brandId}, {"di", quote.discount ? quote.discount->id : 0},
        {"my", car.year}, {"tl", price.terms.mileagePerDay}, {"s", car.seats}, {"c", car.body}, {"cn", car.title()},
        {"bn", car.brand}, {"dc", car.displacement}, {"g", car.grear},
        {"do", quote.discount ? quote.discount->title : QString()},
        {"dd", quote.discount ? quote.discount->content : QString()},
        {"cpn",
            quote.supplier.isEmpty() ? quote.firm->chinese
                                     : quote.firm->chinese + QStringLiteral("·") + quote.supplier},
        {"ss", storesJson(quote.stores)}, {"rp", price.total}, {"tr", price.totalRent}, {"ti", price.totalInsurance},
        {"to", price.totalOvertime}, {"ts", price.totalService}, {"trb", price.rentBack},
        {"f", price.terms.authorizedAmount}, {"e", price.terms.kmCost}, {"o", price.overtimePerHour},
        {"dec", price.terms.doorFee}, {"rec", price.terms.doorFee}, {"dcc", price.oneWay},
        {"dsc", price.terms.otherShopFee}, {"oc", otherCostsJson(price)}};
    // Present only for a one-way rental, as quote() fills the return stores in no other case.
    if (!quote.returnStores.isEmpty())
        data.insert("rss", storesJson(quote.returnStores));
    return data;
}

// Stretches a key to the length asked for by repeating it with dots: "Avis" at length 10 becomes
// "Avis.Avis.". A length no greater than the key's own, zero included, leaves it whole.
QString QuoteMarket::catalogueCode(const QString& key, int codeLength)
{
    if (key.isEmpty() || codeLength <= key.size())
        return key;
    // The key leads, so that each long code stays the firm's own.
    return (key + QLatin1Char('.')).repeated(codeLength / (key.size() + 1) + 1).left(codeLength);
}

// Undoes catalogueCode() for the levels of a query, since quote() looks them up by the plain key.
// It needs the length the catalogue was made with, or the long codes go unrecognised and count as
// no membership.
void QuoteMarket::readCatalogueCodes(QuoteConditions& conditions, int codeLength) const
{
    if (codeLength <= 0)
        return;
    for (const Firm& firm : m_firms) {
        const QString code = catalogueCode(firm.catalogueKey, codeLength);
        // take() removes the long code as its level moves to the plain key; firms whose key was
        // not lengthened are skipped.
        if (code != firm.catalogueKey && conditions.levels.contains(code))
            conditions.levels.insert(firm.catalogueKey, conditions.levels.take(code));
    }
}

QJsonObject QuoteMarket::catalogue(int codeLength) const
{
    QJsonArray companies;
    // The values 1 to 3 are the levels that quote() accepts as memberships.
    const QJsonArray levels{QJsonObject{{"n", "普通会员"}, {"v", "1"}}, QJsonObject{{"n", "银卡会员"}, {"v", "2"}},
        QJsonObject{{"n", "金卡会员"}, {"v", "3"}}};
    for (const Firm& firm : m_firms) {
        companies.append(QJsonObject{{"c", catalogueCode(firm.catalogueKey, codeLength)}, {"n", firm.chinese},
            {"cs", false}, {"d", 0}, {"l", levels}});
    }
    // The three card lists start out empty, so their keys exist whichever groups the table holds.
    QJsonObject data{{"cl", companies}, {"bc", QJsonArray()}, {"ac", QJsonArray()}, {"oc", QJsonArray()}};
    for (const CardGroup& group : kCardGroups) {
        QJsonArray cards;
        for (const QString& card : quoteMarketText(group.cards).split(QLatin1Char('|'))) {
            const QStringList idAndName = card.split(QLatin1Char(':'));
            cards.append(QJsonObject{{"cn", idAndName.value(1)}, {"ci", idAndName.value(0)}});
        }
        // toArray() gives a copy, so the longer list has to be written back under its key.
        QJsonArray list = data.value(QLatin1String(group.group)).toArray();
        list.append(QJsonObject{{"pid", quoteMarketText(group.id)}, {"pn", quoteMarketText(group.name)}, {"ps", false},
            {"pd", 0}, {"cs", cards}});
        data.insert(QLatin1String(group.group), list);
    }
    return data;
}

/*
 * Serves the booking pages for overseas cars in two steps, both of which find the car again from
 * the search id and car id the app sends. The preview joins the car with its search, its places
 * and the site's extras, and on "ha" hands out a reference that the booking must send back. The
 * booking runs its checks in a fixed order, prices the chosen extras from the same table the
 * preview showed, and passes a finished order to the order service. The references and the two
 * counters are the state kept between requests, and they can be saved and restored.
 */
#include "OverseasBookingService.h"

#include "ExtraServices.h"
#include "OrderListService.h"
#include "OverseasCarService.h"
#include "OverseasOrderService.h"
#include "OverseasPlaces.h"
#include "StandinConfig.h"
#include "StandinRequest.h"
#include "StandinServer.h"

#include "platform/system/BeijingTime.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>

#include <algorithm>
#include <tuple>

namespace
{

// The preview puts its refusal text under "text"; the booking uses "data" both for a refusal and
// for the order number.
const QString kOverseasBookingServiceText = QStringLiteral("text");
const QString kOverseasBookingServiceData = QStringLiteral("data");
// A dollar in yuan, as the previews' rate.
constexpr double kRate = 6.2;
constexpr int kOneWayDollars = 35;

// Refusals of a booking come as "success" 0 with the text under "data", as the app reads them.
StandinReply overseasBookingServiceRefused(const QString& text)
{
    return StandinReply::json({{QStringLiteral("success"), 0}, {kOverseasBookingServiceData, text}});
}

QString weekOf(const QString& day)
{
    // Qt counts the days from Monday as 1 to Sunday as 7, hence the minus one. An invalid date has
    // day 0 and would index before the array, so it gives an empty string instead.
    static const char* const kWeek[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};
    const QDate date = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? QString::fromUtf8(kWeek[date.dayOfWeek() - 1]) : QString();
}

// The counter extras and the prepaid ones of a site's preview, with the keys the site uses.
// The second driver is prepaid "quxiao" 51 on "ha" and the counter's "101.EQP" on "ct"; the
// third is prepaid 56 everywhere.
void addExtras(QJsonObject& data, const QString& site)
{
    // Both the preview and chosenExtras read this table, so what is offered and what is charged
    // stay in step. The shape differs by site: "tj" names an extra under "name" and its yuan price
    // under "total_price_rmb", the others use "title" and "price".
    if (site == QLatin1String("tj")) {
        data.insert("extras_arr",
            QJsonArray{QJsonObject{{"id", "3"}, {"name", "GPS导航"}, {"type", "number"}, {"currency", "USD"},
                           {"price", "10.99"}, {"available", "1"}},
                QJsonObject{{"id", "7"}, {"name", "儿童座椅"}, {"type", "number"}, {"currency", "USD"},
                    {"price", "8.5"}, {"available", "2"}}});
        data.insert("quxiao", QJsonObject{{"id", 7}, {"name", "免费取消"}, {"total_price_rmb", "62"}});
        data.insert("mianpeixian", QJsonObject{{"id", 56}, {"name", "第三驾驶员"}, {"total_price_rmb", "93"}});
        return;
    }
    if (site == QLatin1String("ha")) {
        data.insert("extras_arr",
            QJsonArray{QJsonObject{{"name", "GPS"}, {"title", "GPS导航"}, {"type", "number"}, {"currency", "AUD"},
                {"price", 12}, {"available", 1}}});
        // "price" is in yuan and "price_usd" in dollars at kRate: 15 dollars make 93 yuan, 30 make
        // 186. Change them together.
        data.insert("quxiao", QJsonObject{{"id", 51}, {"title", "附加驾驶员"}, {"price", "93"}, {"price_usd", "15"}});
        data.insert("zifu", QJsonObject{{"id", 52}, {"title", "零自付额"}, {"price", "186"}, {"price_usd", "30"}});
        data.insert(
            "mianpeixian", QJsonObject{{"id", 56}, {"title", "第三驾驶员"}, {"price", "93"}, {"price_usd", "15"}});
        return;
    }
    // Callers pass the result of pageSite, so what reaches this point is "ct".
    data.insert("extras_arr",
        QJsonArray{QJsonObject{{"name", "101.EQP"}, {"title", "附加驾驶员"}, {"type", "text"}, {"currency", "USD"},
                       {"price", "13.5"}, {"available", "1"}},
            QJsonObject{{"name", "102.GPS"}, {"title", "GPS导航"}, {"type", "number"}, {"currency", "USD"},
                {"price", "11"}, {"available", "1"}}});
    data.insert("zifu", QJsonObject{{"id", 52}, {"title", "零自付额"}, {"price", 186}, {"price_usd", 30}});
    data.insert("mianpeixian", QJsonObject{{"id", 56}, {"title", "第三驾驶员"}, {"price", 93}, {"price_usd", 15}});
}

// The extras of the site's preview that the booking chose, into options; answers what the
// prepaid ones add to the car's price in yuan. A prepaid extra goes as "extras[ID]" on "tj" and
// "opt_ID" elsewhere, a counter extra as "extras[ID]" on "tj" and under its name elsewhere.
double chosenExtras(const StandinRequest& request, const QString& site, QJsonArray& options)
{
    // The table is built afresh, so names and prices come from here and the request supplies only
    // the counts.
    QJsonObject preview;
    addExtras(preview, site);
    const bool tj = site == QLatin1String("tj");
    const QHash<QString, QString> sent = ExtraServices::sentPairs(request);
    const QString nameKey = tj ? QStringLiteral("name") : QStringLiteral("title");
    double prepaid = 0;
    for (const char* key : {"quxiao", "zifu", "mianpeixian"}) {
        const QJsonObject extra = preview.value(QLatin1String(key)).toObject();
        // Not every site has all three prepaid extras: "tj" has no "zifu" and "ct" no "quxiao".
        if (extra.isEmpty())
            continue;
        // Prepaid ids are JSON numbers, for which QJsonValue's own toString gives an empty string;
        // going through a variant turns 56 into "56".
        const QString id = extra.value(QStringLiteral("id")).toVariant().toString();
        // A field that is missing or not a number reads as 0, which counts as not chosen.
        const int count = sent.value(tj ? QStringLiteral("extras[%1]").arg(id) : QStringLiteral("opt_") + id).toInt();
        if (count <= 0)
            continue;
        // The price may be a string or a number depending on the site, and the variant reads both.
        // On "ha", "opt_51" sent as 2 gives 93 * 2 = 186 yuan.
        const double price
            = extra.value(tj ? QStringLiteral("total_price_rmb") : QStringLiteral("price")).toVariant().toDouble()
            * count;
        prepaid += price;
        options.append(QJsonObject{{"n", extra.value(nameKey)}, {"q", count}, {"p", price},
            {"k", QString::fromLatin1(key)}, {"id", extra.value(QStringLiteral("id"))}});
    }
    for (const QJsonValue& value : preview.value(QStringLiteral("extras_arr")).toArray()) {
        const QJsonObject extra = value.toObject();
        const QString key = tj ? QStringLiteral("extras[%1]").arg(extra.value(QStringLiteral("id")).toString())
                               : extra.value(QStringLiteral("name")).toString();
        const int count = sent.value(key).toInt();
        // Counter extras are listed with their currency and unit price but stay out of the prepaid
        // sum. On "ct", "101.EQP" sent as 1 is listed at "USD 13.5" and adds nothing to the yuan
        // total.
        if (count > 0)
            options.append(QJsonObject{{"n", extra.value(nameKey)}, {"q", count},
                {"c",
                    QStringLiteral("%1 %2").arg(extra.value(QStringLiteral("currency")).toString(),
                        extra.value(QStringLiteral("price")).toVariant().toString())},
                {"k", QStringLiteral("extras_arr")},
                {"id", extra.value(tj ? QStringLiteral("id") : QStringLiteral("name"))},
                {"cur", extra.value(QStringLiteral("currency"))}, {"up", extra.value(QStringLiteral("price"))}});
    }
    return prepaid;
}

// Three tips of every flag; one car in five has one tip, one in five none. The tips box shows
// them in a plain label, so they hold no markup.
QJsonArray tipsOf(int carId)
{
    const QJsonObject warning{{"flag", 1}, {"msg", "取车时请出示本人驾照及国际驾照翻译件。"}};
    const QJsonObject important{{"flag", 2}, {"msg", "预订成功后将以邮件发送确认单，请注意查收。"}};
    const QJsonObject time{{"flag", 3}, {"msg", "航班延误时门店最多为您保留车辆2小时。"}};
    // The choice hangs on the id alone, so a car shows the same tips at each preview: car 10 has
    // none, car 11 the one about the confirmation mail, car 12 all three.
    switch (carId % 5) {
    case 0:
        return QJsonArray();
    case 1:
        return QJsonArray{important};
    default:
        return QJsonArray{warning, important, time};
    }
}

// Luhn over the digits, the rightmost first.
bool luhnValid(const QString& digits)
{
    // Every second digit from the right is doubled, less 9 when that passes 9. For kDeclinedCard
    // the 2 counts as it is and the leading 4 as 8, which sums to 10, so the number is valid. The
    // input must be digits only, and an empty string would pass, so problemOf checks the form
    // first.
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        int digit = digits.at(digits.size() - 1 - i).digitValue();
        if (i % 2 == 1)
            digit = digit * 2 > 9 ? digit * 2 - 9 : digit * 2;
        sum += digit;
    }
    return sum % 10 == 0;
}

} // namespace

// The cars, orders and config are held by reference and must outlive this service.
OverseasBookingService::OverseasBookingService(const OverseasCarService& cars, OverseasOrderService& orders,
    const StandinConfig& config, std::function<QString(const StandinRequest&)> sessionOf)
    : m_cars(cars)
    , m_orders(orders)
    , m_config(config)
    , m_sessionOf(std::move(sessionOf))
{
}

void OverseasBookingService::registerRoutes(StandinServer& server)
{
    // The handlers capture this, so the service must live as long as the server may call them.
    for (const char* site : {"tj", "ha", "ct"}) {
        const QString code = QString::fromLatin1(site);
        server.route(QStringLiteral("/mobile/book_%1.php").arg(code), kOverseasBookingServiceText,
            [this](const StandinRequest& request) { return preview(request); });
        server.route(QStringLiteral("/mobile/book_%1_act.php").arg(code), kOverseasBookingServiceData,
            [this](const StandinRequest& request) { return book(request); });
    }
}

QString OverseasBookingService::pageSite(const QString& site)
{
    // The "ct" page serves every site without a page of its own, so compare sites after this
    // mapping and not by the car's raw "site" value.
    return site == QLatin1String("tj") || site == QLatin1String("ha") ? site : QStringLiteral("ct");
}

QString OverseasBookingService::pageSiteOf(const StandinRequest& request)
{
    // The letters-only group stops at the underscore, so "/mobile/book_ha_act.php" and
    // "/mobile/book_ha.php" both give "ha". Another path gives an empty string, which equals no
    // result of pageSite.
    static const QRegularExpression page(QStringLiteral("^/mobile/book_([a-z]+)(?:_act)?\\.php$"));
    return page.match(request.path).captured(1);
}

StandinReply OverseasBookingService::preview(const StandinRequest& request)
{
    const int clid = request.queryValue(QStringLiteral("clid")).toInt();
    const int carId = request.queryValue(QStringLiteral("id")).toInt();
    const QJsonObject car = m_cars.carOf(clid, carId);
    if (car.isEmpty())
        return StandinReply::refusal(kOverseasBookingServiceText, QStringLiteral("没有找到这辆车，请重新搜索"));
    const QString site = car.value(QStringLiteral("site")).toString();
    // A car is previewed only on its own site's page, since the extras and reference data below
    // follow the car's site.
    if (pageSite(site) != pageSiteOf(request))
        return StandinReply::refusal(kOverseasBookingServiceText, QStringLiteral("这辆车不在该供应商的预订页"));
    // Dates and places come from the stored search, not from this request. They are fully decoded
    // so that percent-encoded characters in times and point names come out plain.
    const QUrlQuery search = m_cars.searchOf(clid);
    const auto value
        = [&search](const char* key) { return search.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded); };
    // A point id carries the point's number within its city as its last digit, which is why pickup
    // % 10 is used further down.
    const int pickup = value("pickup").toInt();
    const OverseasPlaces::City* city = OverseasPlaces::cityOfPoint(pickup);
    const OverseasPlaces::City* returnCity = OverseasPlaces::findCity(value("dropoff_city").toInt());
    const OverseasPlaces::Country* country = OverseasPlaces::findCountry(value("region").toInt());
    const OverseasPlaces::Country* returnCountry = OverseasPlaces::findCountry(value("dropoff_region").toInt());
    if (!city || !returnCity || !country || !returnCountry)
        return StandinReply::refusal(kOverseasBookingServiceText, QStringLiteral("没有找到这辆车，请重新搜索"));
    // The search holds the pickup as a point id but the return as a city and a point name, so the
    // return is turned into an id before the two can be compared. Returning to another point of
    // the same city therefore counts as one way too.
    const int dropoff = OverseasPlaces::pointId(*returnCity, OverseasPlaces::pointNamed(*returnCity, value("dropoff")));
    const bool oneWay = dropoff != pickup;

    // Starts from a copy of the car, so its own fields go out as well, and an insert below
    // replaces a field of the same name.
    QJsonObject data = car;
    data.insert("status", "可预订");
    data.insert("on_request", "0");
    data.insert("region", value("region"));
    data.insert("pickup", QString::number(pickup));
    data.insert("dropoff", QString::number(dropoff));
    data.insert("from_date_0", value("from_date_0"));
    data.insert("from_date_1", value("from_date_1"));
    data.insert("to_date_0", value("to_date_0"));
    data.insert("to_date_1", value("to_date_1"));
    data.insert("from_cn_week", weekOf(value("from_date_0")));
    data.insert("to_cn_week", weekOf(value("to_date_0")));
    data.insert("user", "");
    data.insert("region_cn", QString::fromUtf8(country->place.cn));
    data.insert("dropoff_region_cn", QString::fromUtf8(returnCountry->place.cn));
    data.insert("city_cn", QString::fromUtf8(city->place.cn));
    data.insert("dropoff_city_cn", QString::fromUtf8(returnCity->place.cn));
    data.insert("pickup_en", OverseasPlaces::pointNameEn(*city, pickup % 10));
    data.insert("dropoff_en", value("dropoff"));
    data.insert("pickup_address", OverseasPlaces::pointAddress(pickup));
    data.insert("dropoff_address", OverseasPlaces::pointAddress(dropoff));
    data.insert("pickup_address_0", OverseasPlaces::pointAddress(pickup));
    data.insert("dropoff_address_0", OverseasPlaces::pointAddress(dropoff));
    data.insert("at_airport", pickup % 10 == OverseasPlaces::kAirport ? 1 : 0);
    data.insert("requirements",
        "<h3>租车须知</h3><p>驾驶员须年满<b>25</b>周岁，持有中国驾照满一年，并携带驾照的英文翻译件。</p>"
        "<p>取车时须出示主驾驶员名下的<b>信用卡</b>，门店将冻结押金。</p>");
    data.insert("exchange_rate", QString::number(kRate));
    data.insert("extras_currency", "USD");
    // The charge goes out in dollars here and in yuan on the next line: 35 * 6.2 = 217. A return
    // to the pickup point sends 0 for both.
    data.insert("one_way", oneWay ? kOneWayDollars : 0);
    data.insert("one_way_charge_rmb", oneWay ? QString::number(qRound(kOneWayDollars * kRate)) : QStringLiteral("0"));
    // The damage tip comes without a title.
    data.insert("cdw_excess_tips", QJsonObject{{"content", "车辆损坏时自付额最高500美元，可加购零自付额保障。"}});
    // Nothing is stored for "ct": problemOf works out the same "CT" plus car id again and compares
    // it with what the booking sends.
    if (pageSite(site) == QLatin1String("ct")) {
        data.insert("reference",
            QJsonObject{{"datetime", m_config.today().toString(QStringLiteral("yyyy-MM-dd")) + " 08:00:00"},
                {"url", QStringLiteral("%1/ct/quote?clid=%2&id=%3").arg(request.baseUrl).arg(clid).arg(carId)},
                {"id", QStringLiteral("CT%1").arg(carId)}});
    } else if (site == QLatin1String("ha")) {
        // Padded to six digits, so the first reference is "HA000001". It must enter the set before
        // the reply leaves, because problemOf takes a reference missing there for an expired
        // preview.
        const QString reference = QStringLiteral("HA%1").arg(m_nextReference++, 6, 10, QLatin1Char('0'));
        m_references.insert(reference);
        data.insert("reference_no", reference);
    }
    addExtras(data, pageSite(site));
    data.insert("tips", tipsOf(carId));
    return StandinReply::json({{"success", true}, {"driver_age", 35}, {kOverseasBookingServiceData, data}});
}

QString OverseasBookingService::problemOf(const StandinRequest& request, const QJsonObject& car) const
{
    const auto value = [&request](const char* key) { return request.queryValue(QString::fromLatin1(key)); };
    const QString site = pageSite(car.value(QStringLiteral("site")).toString());
    // The first failing check decides the answer, so the order here is the order in which a user
    // meets the messages.
    if (value("terms_of_service_accept") != QLatin1String("on"))
        return QStringLiteral("请阅读并同意租车条款");
    if (site != pageSiteOf(request))
        return QStringLiteral("这辆车不在该供应商的预订页");
    const bool staleHa = site == QLatin1String("ha") && !m_references.contains(value("reference_no"));
    // Car 12 must come back with "car_id" set to "CT12", along with a date, a URL and the driver's
    // age mark from the preview.
    const bool staleCt = site == QLatin1String("ct")
        && (value("car_id") != QStringLiteral("CT%1").arg(car.value(QStringLiteral("id")).toInt())
            || value("car_datetime").isEmpty() || value("car_url").isEmpty()
            || value("driver_is_middle_aged") != QLatin1String("1"));
    if (staleHa || staleCt)
        return QStringLiteral("预订信息已过期，请重新核对订单");
    if (site != QLatin1String("ha") && value("creditcard_type").isEmpty())
        return QStringLiteral("请选择信用卡类型");
    // Values are trimmed first, so a field of blanks counts as missing.
    for (const char* key : {"user_city", "phone", "email", "cn_first_name", "cn_last_name"}) {
        if (value(key).trimmed().isEmpty())
            return QStringLiteral("请填写完整的联系人信息");
    }
    if (value("first_name").trimmed().isEmpty() || value("last_name").trimmed().isEmpty())
        return QStringLiteral("请填写驾驶员的姓名");
    if (value("name").trimmed().isEmpty() || value("bank_name").trimmed().isEmpty())
        return QStringLiteral("请填写持卡人姓名和发卡行");
    // Blanks and dashes between the groups are skipped, as the app's check skips them.
    QString number = value("card_no");
    number.remove(QRegularExpression(QStringLiteral("[ -]")));
    // This has to pass before luhnValid, which relies on getting nothing but digits.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{13,19}$"));
    if (!digits.match(number).hasMatch() || !luhnValid(number))
        return QStringLiteral("信用卡号码不正确");
    // The year must have four digits, as it is compared with the calendar year; "30" would read as
    // the year 30 and be refused. A card is good through its expiry month: in June, month 6 of the
    // same year passes and month 5 does not. A missing month reads as 0 and is refused.
    const int year = value("expiry_1").toInt();
    const int month = value("expiry_0").toInt();
    const QDate today = m_config.today();
    if (month < 1 || month > 12 || year < today.year() || (year == today.year() && month < today.month()))
        return QStringLiteral("信用卡已过期");
    static const QRegularExpression cvc(QStringLiteral("^[0-9]{3}$"));
    if (!cvc.match(value("cvc")).hasMatch())
        return QStringLiteral("信用卡安全码（CVC）不正确");
    // Compared after blanks and dashes are gone, and last of all, so this answer appears only when
    // the rest of the form is in order.
    if (number == kDeclinedCard)
        return QStringLiteral("银行拒绝了这张信用卡，请更换信用卡后重试");
    return QString();
}

StandinReply OverseasBookingService::book(const StandinRequest& request)
{
    // The card travels over TLS only: a booking on the plain port is turned down unread.
    if (!request.baseUrl.startsWith(QLatin1String("https:")))
        return overseasBookingServiceRefused(QStringLiteral("请通过安全连接提交订单"));
    const int clid = request.queryValue(QStringLiteral("append_clid")).toInt();
    const QJsonObject car = m_cars.carOf(clid, request.queryValue(QStringLiteral("append_id")).toInt());
    if (car.isEmpty())
        return overseasBookingServiceRefused(QStringLiteral("没有找到这辆车，请重新搜索"));
    // Checked before an order number is drawn, so a refused booking uses none up.
    const QString problem = problemOf(request, car);
    if (!problem.isEmpty())
        return overseasBookingServiceRefused(problem);

    const QUrlQuery search = m_cars.searchOf(clid);
    const int pickup = search.queryItemValue(QStringLiteral("pickup")).toInt();
    const OverseasPlaces::City* city = OverseasPlaces::cityOfPoint(pickup);
    const OverseasPlaces::City* returnCity
        = OverseasPlaces::findCity(search.queryItemValue(QStringLiteral("dropoff_city")).toInt());
    // 0 means no known return point; the return name and address are then left empty instead of
    // refusing the booking.
    const int returnWhich = returnCity
        ? OverseasPlaces::pointNamed(*returnCity, search.queryItemValue(QStringLiteral("dropoff"), QUrl::FullyDecoded))
        : 0;
    const QDate today = m_config.today();
    // "W", the day as six digits, then the counter with at least three: counter 7 on 5 March 2030
    // gives "W300305007". The counter does not start again each day and simply grows to four
    // digits after 999.
    const QString sn = QStringLiteral("W%1%2")
                           .arg(today.toString(QStringLiteral("yyMMdd")))
                           .arg(m_nextOrder++, 3, 10, QLatin1Char('0'));
    const QString status = QStringLiteral("等待确认");
    const auto value = [&request](const char* key) { return request.queryValue(QString::fromLatin1(key)); };
    // The moment it was placed, in Beijing, to the second: the app tells a booking it may have
    // made from an older one of the same car by it.
    const QString placedAt = BeijingTime::text(QDateTime::currentDateTimeUtc(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));

    OverseasOrderService::Order order;
    // Besides returning the prepaid sum for "tp", chosenExtras fills order.options as it runs. A
    // sent price of 1000 with one third driver on "ha" gives 1000 + 93 = 1093.
    order.row = QJsonObject{{"sn", sn}, {"st", 0}, {"stn", status}, {"sts", OrderListService::statusColor(status)},
        {"at", placedAt}, {"cn", car.value("car_name")}, {"con", car.value("supplier")}, {"site", car.value("site")},
        {"rt", value("append_from_date")}, {"ret", value("append_to_date")},
        {"rs", city ? OverseasPlaces::pointNameCn(*city, pickup % 10) : QString()},
        {"res", returnCity && returnWhich ? OverseasPlaces::pointNameCn(*returnCity, returnWhich) : QString()},
        {"tp",
            value("append_price").toDouble()
                + chosenExtras(request, pageSite(car.value("site").toString()), order.options)}};
    order.telephone = value("phone");
    order.email = value("email");
    order.address = OverseasPlaces::pointAddress(pickup);
    std::tie(order.latitude, order.longitude) = OverseasPlaces::pointCoordinates(pickup);
    // The details show the car and the places as the preview offered them.
    order.car = car;
    // Unlike the preview, a country or city that is not found leaves an empty name here and the
    // booking goes on.
    const OverseasPlaces::Country* country
        = OverseasPlaces::findCountry(search.queryItemValue(QStringLiteral("region")).toInt());
    order.car.insert("region_cn", country ? QString::fromUtf8(country->place.cn) : QString());
    order.car.insert("city_cn", city ? QString::fromUtf8(city->place.cn) : QString());
    order.car.insert("dropoff_city_cn", returnCity ? QString::fromUtf8(returnCity->place.cn) : QString());
    order.car.insert("pickup_address_0", OverseasPlaces::pointAddress(pickup));
    order.car.insert("dropoff_address_0",
        returnCity && returnWhich ? OverseasPlaces::pointAddress(OverseasPlaces::pointId(*returnCity, returnWhich))
                                  : QString());
    for (const char* key : {"from_date_0", "from_date_1", "to_date_0", "to_date_1"})
        order.car.insert(key, search.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded));
    order.device = value("append_mobile_imei");
    order.account = m_sessionOf(request);
    // The booked values stay for the order's pages; the card's leave with this request.
    order.booked = request.query;
    // This must happen before the order is added, or the card would be kept with it. A new card
    // field on the form has to join this list; removeAllQueryItems also drops repeated fields.
    for (const char* key : {"card_no", "cvc", "expiry_0", "expiry_1", "name", "bank_name", "creditcard_type"})
        order.booked.removeAllQueryItems(QString::fromLatin1(key));
    m_orders.add(order);
    return StandinReply::json({{QStringLiteral("success"), 1}, {kOverseasBookingServiceData, sn}});
}

QJsonObject OverseasBookingService::saved() const
{
    // A QSet has no fixed order, so the references are sorted to make the same state save the same
    // way each time.
    QStringList references(m_references.cbegin(), m_references.cend());
    references.sort();
    return {{QStringLiteral("references"), QJsonArray::fromStringList(references)},
        {QStringLiteral("nextReference"), m_nextReference}, {QStringLiteral("nextOrder"), m_nextOrder}};
}

void OverseasBookingService::restore(const QJsonObject& state)
{
    // Saved references join those already in the set, so previews made before the restart can
    // still be booked.
    for (const QJsonValue& reference : state.value(QStringLiteral("references")).toArray())
        m_references.insert(reference.toString());
    // Taking the larger value keeps a counter from going back and giving out a number twice. A
    // missing entry reads as 0 and leaves the counter as it is; a saved 12 lifts a fresh 1 to 12.
    m_nextReference = std::max(m_nextReference, state.value(QStringLiteral("nextReference")).toInt());
    m_nextOrder = std::max(m_nextOrder, state.value(QStringLiteral("nextOrder")).toInt());
}

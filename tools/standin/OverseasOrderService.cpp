/*
 * Keeps overseas orders in memory and serves them as a list, an HTML page, a store map, booking
 * details and a phone check. The constructor fills m_orders with samples and notes their number in
 * m_samples; entries from that index on are bookings, which saved() and restore() carry across
 * runs. The single-order handlers look the order up with find(). An empty car marks a sample in
 * the details, and an empty device makes an order show on every device.
 */
#include "OverseasOrderService.h"

#include "OrderListService.h"
#include "StandinServer.h"

#include "platform/map/models/MapProjection.h"
#include "platform/system/BeijingTime.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTimeZone>
#include <QUrlQuery>

#include <cmath>

namespace
{
const QString kOverseasOrderServiceText = QStringLiteral("text");
// The details route refuses under this key, so there "data" holds an object on success and a text
// on refusal.
const QString kOverseasOrderServiceData = QStringLiteral("data");
// A dollar in yuan, as the previews' rate.
constexpr double kOverseasOrderServiceRate = 6.2;

// The options an order of the site was booked with, as the details list them.
void addOptions(QJsonObject& data, const QString& site)
{
    // Values come partly as texts and partly as numbers, so a reader has to take both. Extra 12
    // has a price in "extras" but no name in "extras_arr".
    if (site == QLatin1String("tj")) {
        data.insert("extras", QJsonObject{{"11", "35"}, {"12", 20}});
        data.insert("extras_arr", QJsonArray{QJsonObject{{"id", "11"}, {"name", "儿童座椅"}}});
        data.insert("mianpeixian", QJsonObject{{"id", 56}, {"name", "全险"}, {"total_price_rmb", "120"}});
    } else if (site == QLatin1String("ha")) {
        data.insert("quxiao",
            QJsonObject{{"id", 51}, {"title", "免费取消"}, {"quantity", 1}, {"currency", "AUD"}, {"price", "30.5"}});
        data.insert("zifu",
            QJsonObject{{"id", 52}, {"title", "零自付额"}, {"quantity", 1}, {"currency", "AUD"}, {"price", 30}});
        data.insert("extras_arr",
            QJsonArray{QJsonObject{
                {"title", "GPS导航"}, {"name", "102.GPS"}, {"quantity", "1"}, {"currency", "AUD"}, {"price", "11"}}});
    } else {
        // Reached by "ct" and by "zx", whose details have the same shape.
        data.insert("extras_arr",
            QJsonArray{QJsonObject{{"title", "附加驾驶员"}, {"name", "101.EQP"}, {"quantity", 1}, {"currency", "USD"},
                {"price", "13.5"}}});
    }
}

// A booking's extras under its site's keys of the details: a prepaid one in the site's slot
// for it ("tj" has one slot, the insurance's), those paid at the counter in "extras_arr".
void addBookedOptions(QJsonObject& data, const QString& site, const QJsonArray& options)
{
    // Each option carries its target key in "k" and its count in "q". Besides the prepaid slot,
    // "tj" differs in the counter extras: names go into one array and prices into an object keyed
    // by id.
    const bool tj = site == QLatin1String("tj");
    QJsonArray counter;
    QJsonObject counterPrices;
    for (const QJsonValue& value : options) {
        const QJsonObject option = value.toObject();
        const QString key = option.value(QStringLiteral("k")).toString();
        const int count = option.value(QStringLiteral("q")).toInt();
        const QJsonValue id = option.value(QStringLiteral("id"));
        if (key == QLatin1String("extras_arr")) {
            const QJsonValue each = option.value(QStringLiteral("up"));
            if (tj) {
                counter.append(QJsonObject{{"id", id}, {"name", option.value("n")}});
                // Here the price covers the whole count: two at 35 become "70.00". The other sites
                // get the unit price and the quantity side by side.
                counterPrices.insert(
                    id.toVariant().toString(), QString::number(each.toVariant().toDouble() * count, 'f', 2));
            } else {
                // "title" holds the readable name and "name" the id, as in the sample options
                // above.
                counter.append(QJsonObject{{"title", option.value("n")}, {"name", id}, {"quantity", count},
                    {"currency", option.value("cur")}, {"price", each}});
            }
        } else if (tj) {
            // Any prepaid option may take the free slot, but the insurance replaces what is there.
            // Cancellation followed by insurance leaves the insurance, and so does the reverse
            // order, because the slot is then taken.
            if (!data.contains(QStringLiteral("mianpeixian")) || key == QLatin1String("mianpeixian"))
                data.insert("mianpeixian",
                    QJsonObject{{"id", id}, {"name", option.value("n")}, {"total_price_rmb", option.value("p")}});
        } else {
            data.insert(key,
                QJsonObject{{"id", id}, {"title", option.value("n")}, {"quantity", count}, {"currency", "¥"},
                    {"price", option.value("p")}});
        }
    }
    // Written even when empty, so the key is there for a booking without counter extras.
    data.insert("extras_arr", counter);
    if (tj)
        data.insert("extras", counterPrices);
}

struct OverseasOrderSample {
    const char* sn;
    int status;
    const char* car;
    const char* supplier;
    const char* site;
    const char* store;
    const char* returnStore;
    const char* address;
    double latitude, longitude;
    const char* rent;
    const char* giveBack;
    double price;
    const char* telephone;
    const char* email;
};
// The tenth character of each number must be a digit, since the constructor reads the order's age
// in days from it. With the digits rising down the table, the samples stand newest first.
const OverseasOrderSample kOverseasOrderSamples[] = {
    {"W131105001", 1, "Toyota Camry", "TourJet", "tj", "洛杉矶国际机场店", "洛杉矶国际机场店",
        "9020 Aviation Blvd, Los Angeles", 33.9416, -118.4085, "2013-12-20 10:00", "2013-12-27 10:00", 2860.5,
        "13912345678", "lina@example.com"},
    {"W131106002", 0, "Ford Focus", "CityTrip", "ct", "旧金山市区店", "旧金山国际机场店", "750 Bush St, San Francisco",
        37.7903, -122.4102, "2014-01-03 09:00", "2014-01-06 18:00", 1288.0, "13912345678", "lina@example.com"},
    {"W131107003", 2, "Chevrolet Malibu", "Harbor Auto", "ha", "悉尼机场店", "墨尔本市区店",
        "Keith Smith Ave, Mascot NSW", -33.9399, 151.1753, "2014-01-15 12:00", "2014-01-22 12:00", 4120.0,
        "13600136000", "wangqiang@example.com"},
    {"W131108004", 3, "Nissan Altima", "Zenix Rent", "zx", "温哥华机场店", "温哥华机场店",
        "3211 Grant McConachie Way, Richmond", 49.1947, -123.1792, "2014-02-01 10:00", "2014-02-05 10:00", 1650.0,
        "13700137000", "guest@example.com"},
    {"W131109005", 4, "Cadillac CTS", "TourJet", "tj", "伦敦希思罗机场店", "伦敦希思罗机场店",
        "Northern Perimeter Rd, Hounslow", 51.4700, -0.4543, "2014-02-10 08:00", "2014-02-12 08:00", 3390.0,
        "13800138000", "zhangwei@example.com"},
};

// Status 0, 2 and unknown values share the waiting text. The constructor derives the colour from
// the word, so both follow from the one number.
QString statusWord(int status)
{
    switch (status) {
    case 1:
        return QStringLiteral("已确认");
    case 3:
        return QStringLiteral("支付失败");
    case 4:
        return QStringLiteral("已取消");
    default:
        return QStringLiteral("等待确认");
    }
}

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// The title is escaped here, but the body goes in as markup, so callers must escape the values
// they put into it. Both are filled by one arg() call, so a "%2" inside the title is not taken for
// a place.
QByteArray htmlPage(const QString& title, const QString& body)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                          "<meta name=\"viewport\" content=\"width=device-width\"><title>%1</title>"
                          "<style>body{font-family:sans-serif;margin:12px;color:#333}h1{font-size:18px}"
                          "td{padding:4px 8px 4px 0;vertical-align:top}.st{font-weight:bold}</style></head>"
                          "<body>%2</body></html>")
        .arg(escaped(title), body)
        .toUtf8();
}
} // namespace

OverseasOrderService::OverseasOrderService()
{
    // The samples were booked on 2013-11-05 for rentals weeks ahead; they keep those distances
    // from today, in Beijing time.
    const QDate today = QDateTime::currentDateTimeUtc().toTimeZone(BeijingTime::zone()).date();
    // The whole-day distance is added to both ends of a rental, which keeps its length and hours:
    // with a shift of 10, the 20th at 10:00 becomes the 30th at 10:00. It is worked out once, so
    // the dates do not move on while the service runs.
    const qint64 shift = QDate(2013, 11, 5).daysTo(today);
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm");
    const auto moved = [shift, &format](const char* time) {
        return QDateTime::fromString(QString::fromLatin1(time), format).addDays(shift).toString(format);
    };
    for (const OverseasOrderSample& s : kOverseasOrderSamples) {
        // The order date is today less the last digit of the number, so the sample ending in 1 was
        // ordered yesterday and the one ending in 5 five days ago.
        const QJsonObject row{{"sn", s.sn}, {"st", s.status}, {"stn", statusWord(s.status)},
            {"sts", OrderListService::statusColor(statusWord(s.status))},
            {"at", today.addDays(-(s.sn[9] - '0')).toString(QStringLiteral("yyyy-MM-dd"))}, {"cn", s.car},
            {"con", s.supplier}, {"site", s.site}, {"rt", moved(s.rent)}, {"ret", moved(s.giveBack)}, {"rs", s.store},
            {"res", s.returnStore}, {"tp", s.price}};
        // The fields not given here, among them device, car, booked and options, keep their
        // defaults. That emptiness is what list() and details() go by.
        m_orders.append({row, QString::fromLatin1(s.telephone), QString::fromLatin1(s.email), s.latitude, s.longitude,
            QString::fromLatin1(s.address)});
    }
    // Must be set before a booking is appended, because it is the border between the two kinds of
    // order.
    m_samples = m_orders.size();
}

QList<MapCoordinate> OverseasOrderService::samplePoints()
{
    QList<MapCoordinate> points;
    // Reads the table itself, so the points do not depend on the orders held at the moment.
    for (const OverseasOrderSample& sample : kOverseasOrderSamples)
        points.append(MapCoordinate{sample.latitude, sample.longitude});
    return points;
}

void OverseasOrderService::registerRoutes(StandinServer& server)
{
    server.route(
        QStringLiteral("/mobile/order_list.php"), kOverseasOrderServiceText, this, &OverseasOrderService::list);
    server.route(QStringLiteral("/mobile/order_phone_check.php"), kOverseasOrderServiceText, this,
        &OverseasOrderService::phoneCheck);
    server.route(QStringLiteral("/m/order.php"), kOverseasOrderServiceText, this, &OverseasOrderService::page);
    server.route(QStringLiteral("/m/ShowGooglePoint.php"), kOverseasOrderServiceText, this, &OverseasOrderService::map);
    // A "zx" order has no path of its own, as that site books as "ct". The handler takes the site
    // from the order and not from the path.
    for (const char* site : {"tj", "ha", "ct"}) {
        server.route(QStringLiteral("/mobile/order_details_%1.php").arg(QLatin1String(site)), kOverseasOrderServiceData,
            this, &OverseasOrderService::details);
    }
}

// Returns a pointer into m_orders, which must not be kept across an append, since the list may
// move its elements. An empty number finds nothing, even if an order without a number is held.
const OverseasOrderService::Order* OverseasOrderService::find(const QString& sn) const
{
    for (const Order& order : m_orders) {
        if (!sn.isEmpty() && order.row.value(QStringLiteral("sn")).toString() == sn)
            return &order;
    }
    return nullptr;
}

StandinReply OverseasOrderService::list(const StandinRequest& request) const
{
    // The presence of "query" selects a look-up, even when its text is empty; such a look-up
    // succeeds with an empty list. Without it the device id is required.
    const bool lookUp = request.query.hasQueryItem(QStringLiteral("query"));
    const QString text = request.queryValue(QStringLiteral("query")).trimmed();
    if (!lookUp && request.queryValue(QStringLiteral("mobile_imei")).isEmpty())
        return StandinReply::refusal(kOverseasOrderServiceText, QStringLiteral("缺少设备信息"));
    const QString device = request.queryValue(QStringLiteral("mobile_imei"));
    QJsonArray data;
    const auto offer = [&](const Order& order) {
        // Number and telephone must be equal to the trimmed text, while the email ignores case.
        // Part of a number finds nothing.
        const bool matches = !text.isEmpty()
            && (order.row.value(QStringLiteral("sn")).toString() == text || order.telephone == text
                || order.email.compare(text, Qt::CaseInsensitive) == 0);
        // The samples belong to every device, a booking to the one that made it.
        const bool mine = order.device.isEmpty() || order.device == device;
        // A look-up goes by the text alone, and the plain list by the device alone.
        if (lookUp ? matches : mine)
            data.append(order.row);
    };
    // The newest first, as the service lists them: the bookings, the latest taken first, then
    // the samples, which are dated before today, as they stand.
    for (qsizetype i = m_orders.size() - 1; i >= m_samples; --i)
        offer(m_orders.at(i));
    for (qsizetype i = 0; i < m_samples; ++i)
        offer(m_orders.at(i));
    return StandinReply::json({{QStringLiteral("success"), true}, {QStringLiteral("data"), data}});
}

StandinReply OverseasOrderService::page(const StandinRequest& request) const
{
    const QString sn = request.queryValue(QStringLiteral("order_id"));
    const Order* order = find(sn);
    if (!order) {
        // The refusal is a page as well, with the asked number escaped before it is shown and the
        // status set to 404 afterwards.
        StandinReply reply = StandinReply::html(htmlPage(QStringLiteral("订单详情"),
            QStringLiteral("<h1>订单不存在</h1><p>没有找到订单 %1，请核对订单号。</p>").arg(escaped(sn))));
        reply.status = 404;
        return reply;
    }
    const QJsonObject& row = order->row;
    // Goes through QVariant because the price is a JSON number, for which QJsonValue::toString()
    // would give an empty text.
    const auto field
        = [&row](const char* key) { return escaped(row.value(QLatin1String(key)).toVariant().toString()); };
    // The parameter names are those map() reads. Four decimals are enough to place a store within
    // about ten metres.
    QUrlQuery point;
    point.addQueryItem(QStringLiteral("lat"), QString::number(order->latitude, 'f', 4));
    point.addQueryItem(QStringLiteral("lng"), QString::number(order->longitude, 'f', 4));
    point.addQueryItem(QStringLiteral("name"), row.value(QStringLiteral("rs")).toString());
    // The nine fields go in with one call and the link with a second. The link has to come last:
    // its percent codes, such as "%20", would look like places to a later arg().
    QString body = QStringLiteral("<h1>订单 %1</h1><p class=\"st\">%2</p><table>"
                                  "<tr><td>车型</td><td>%3</td></tr><tr><td>供应商</td><td>%4</td></tr>"
                                  "<tr><td>取车</td><td>%5<br>%6</td></tr><tr><td>还车</td><td>%7<br>%8</td></tr>"
                                  "<tr><td>总价</td><td>¥%9</td></tr></table>"
                                  "<p><a id=\"map\" href=\"ShowGooglePoint.php?%10\">查看取车门店地图</a></p>")
                       .arg(field("sn"), field("stn"), field("cn"), field("con"), field("rt"), field("rs"),
                           field("ret"), field("res"), field("tp"))
                       .arg(escaped(point.toString(QUrl::FullyEncoded)));
    QString options;
    for (const QJsonValue& value : order->options) {
        const QJsonObject option = value.toObject();
        // An option with "p" was prepaid and shows its yuan; one without it shows the text of "c"
        // and is paid at the counter.
        const QString price = option.contains(QStringLiteral("p"))
            ? QStringLiteral("¥%1").arg(option.value(QStringLiteral("p")).toDouble())
            : QStringLiteral("%1 当地支付").arg(option.value(QStringLiteral("c")).toString());
        options += QStringLiteral("<tr><td>%1 x%2</td><td>%3</td></tr>")
                       .arg(escaped(option.value(QStringLiteral("n")).toString()))
                       .arg(option.value(QStringLiteral("q")).toInt())
                       .arg(escaped(price));
    }
    // Puts the options before the total by replacing the start of that row with the options
    // followed by the same start. The values were escaped, so a text among them cannot contain
    // this markup and be replaced too.
    if (!options.isEmpty())
        body.replace(QStringLiteral("<tr><td>总价</td>"),
            QStringLiteral("<tr><td colspan=\"2\"><b>附加服务</b></td></tr>") + options
                + QStringLiteral("<tr><td>总价</td>"));
    return StandinReply::html(htmlPage(QStringLiteral("订单详情"), body));
}

StandinReply OverseasOrderService::map(const StandinRequest& request) const
{
    // A missing or unreadable coordinate reads as 0.
    const double latitude = request.queryValue(QStringLiteral("lat")).toDouble();
    const double longitude = request.queryValue(QStringLiteral("lng")).toDouble();
    const QString name = request.queryValue(QStringLiteral("name"));
    // The stand-in's own tiles at a street zoom, laid so that the store's point is the box's
    // middle, where its mark stands; the tiles come from this host, plain or over TLS alike.
    constexpr int kZoom = 15;
    constexpr int kWidth = 300;
    constexpr int kHeight = 240;
    // The box's top left corner in the pixels of the whole map at this zoom: the store's pixel
    // less half the box, 150 across and 120 down.
    const QPointF corner = MapProjection::pointForCoordinate(MapCoordinate{latitude, longitude}, kZoom)
        - QPointF(kWidth / 2.0, kHeight / 2.0);
    const int tiles = 1 << kZoom;
    QString images;
    // Covers the tiles the box touches. With the corner at x 1000, columns run from floor(1000 /
    // 256) = 3 to floor(1300 / 256) = 5. floor() matters left of zero, where a plain cast would
    // turn -0.4 into 0 and miss column -1.
    for (int y = int(std::floor(corner.y() / 256)); y <= int(std::floor((corner.y() + kHeight) / 256)); ++y) {
        for (int x = int(std::floor(corner.x() / 256)); x <= int(std::floor((corner.x() + kWidth) / 256)); ++x) {
            // Rows beyond the top or bottom of the map have no tile, so they stay blank; columns
            // go round the globe instead.
            if (y < 0 || y >= tiles)
                continue;
            // The address uses the wrapped column, so -1 becomes 32767, but the position uses the
            // unwrapped one, or the tile would land far outside the box. Column 3 with the corner
            // at 1000 starts at 768 - 1000 = -232, and the box hides what sticks out.
            images += QStringLiteral("<img class=\"tile\" src=\"/%1/%2/%3.png\" alt=\"\" style=\"position:absolute;"
                                     "left:%4px;top:%5px;width:256px;height:256px\">")
                          .arg(kZoom)
                          .arg((x % tiles + tiles) % tiles)
                          .arg(y)
                          .arg(qRound(x * 256 - corner.x()))
                          .arg(qRound(y * 256 - corner.y()));
        }
    }
    // One arg() call fills the six places, so a percent sign in the name cannot take a later
    // value. "50%" is no place, as no digit follows its sign.
    const QString body = QStringLiteral("<h1>%1</h1><div id=\"point\" style=\"width:%4px;height:%5px;"
                                        "position:relative;overflow:hidden;border:1px solid #9a9\">%6"
                                        "<div style=\"position:absolute;left:50%;top:50%;width:14px;height:14px;"
                                        "margin:-7px;border-radius:7px;background:#d33;border:2px solid #fff\"></div>"
                                        "</div><p>%2, %3</p>")
                             .arg(escaped(name), QString::number(latitude, 'f', 4), QString::number(longitude, 'f', 4),
                                 QString::number(kWidth), QString::number(kHeight), images);
    return StandinReply::html(htmlPage(QStringLiteral("地图"), body));
}

StandinReply OverseasOrderService::details(const StandinRequest& request) const
{
    const Order* order = find(request.queryValue(QStringLiteral("reference_no")));
    if (!order)
        return StandinReply::refusal(kOverseasOrderServiceData, QStringLiteral("订单不存在，请核对订单号"));
    const QJsonObject& row = order->row;
    const QString site = row.value(QStringLiteral("site")).toString();
    const double price = row.value(QStringLiteral("tp")).toDouble();
    // These are the defaults, and the steps below overwrite them in turn: the listed car, the
    // amounts, the options, the deposit, then the booking's own answers. Changing that order
    // changes which value wins. left(10) cuts the day out of "yyyy-MM-dd HH:mm".
    QJsonObject data{{"site", site}, {"status_msg", row.value("stn")}, {"status_reason", ""},
        {"car_name", row.value("cn")}, {"supplier", row.value("con")}, {"pickup_address_0", row.value("rs")},
        {"dropoff_address_0", row.value("res")}, {"pickup_address", order->address},
        {"from_date_0", row.value("rt").toString().left(10)}, {"to_date_0", row.value("ret").toString().left(10)},
        {"phone", order->telephone}, {"email", order->email}, {"first_name", "李"}, {"last_name", "娜"},
        {"user_country", "中国"}, {"country", "CN"}, {"user_city", "北京"}, {"driver_license", 1}, {"title", "Ms."},
        {"payment_type", "fullpaid"}};
    // Replaces defaults of the same name, payment type included. A sample has no car, so this does
    // nothing for it.
    for (auto it = order->car.begin(); it != order->car.end(); ++it)
        data.insert(it.key(), it.value());
    // The amounts are the order's, not the car's as listed: the total holds the prepaid
    // extras, and so does a deposit, which is what the booking asked to pay now.
    data.insert("base_price_rmb", price);
    // Dollars are worked back from the order's yuan: 2860.5 / 6.2 gives "461.37".
    data.insert("base_price", QString::number(price / kOverseasOrderServiceRate, 'f', 2));
    // Every site but "tj" and "ha" is handled as "ct" from here on, "zx" included.
    const QString pageSite = site == QLatin1String("tj") || site == QLatin1String("ha") ? site : QStringLiteral("ct");
    if (order->car.isEmpty())
        addOptions(data, site);
    else
        addBookedOptions(data, pageSite, order->options);
    // Only a "ct" booking pays a deposit now; any other paid the whole price, as its form said.
    if (!order->car.isEmpty() && pageSite != QLatin1String("ct")) {
        // A "tj" car may have been listed with a deposit, and its fields came in with the car.
        // They are removed so that they do not contradict the full payment.
        data.insert("payment_type", "fullpaid");
        for (const char* key :
            {"deposit", "deposit_rmb", "deposit_currency", "arrival_pay", "arrival_pay_rmb", "arrival_pay_currency"})
            data.remove(QLatin1String(key));
    }
    if (data.value(QStringLiteral("payment_type")).toString() == QLatin1String("partpaid") && !order->car.isEmpty()) {
        // Takes the prepaid extras as the order's price less "append_price". The booking must hold
        // that value, because a missing one reads as 0 and the whole price would then count as
        // extras.
        const double prepaid = price - order->booked.queryItemValue(QStringLiteral("append_price")).toDouble();
        // The extras are added to the car's listed deposit in full. With a price of 600, an
        // "append_price" of 500 and a listed deposit of 100, the deposit is 200 and 400 remain for
        // the counter. toVariant() is needed because the listed amount is a text.
        const double deposit = order->car.value(QStringLiteral("deposit_rmb")).toVariant().toDouble() + prepaid;
        data.insert("deposit_rmb", QString::number(deposit));
        data.insert("deposit", QString::number(deposit / kOverseasOrderServiceRate, 'f', 2));
        data.insert("arrival_pay_rmb", QString::number(price - deposit));
        data.insert("arrival_pay", QString::number((price - deposit) / kOverseasOrderServiceRate, 'f', 2));
    }
    // A booking's details are what it was booked with.
    const std::pair<const char*, const char*> booked[] = {{"first_name", "first_name"}, {"last_name", "last_name"},
        {"user_country", "user_country"}, {"user_city", "user_city"}, {"driver_license", "driver_license"},
        {"title", "user_title"}, {"remark", "demand"}, {"go_other_region", "go_other_region"},
        {"flight_no", "flight_no"}, {"arrival_dt_0", "arrival_dt_0"}, {"arrival_dt_1_0", "arrival_dt_1_0"},
        {"arrival_dt_1_1", "arrival_dt_1_1"}};
    // The pairs are reply key and form key; they differ for "title" and "remark". An item that is
    // present but empty still replaces the default, and an absent one leaves it. A sample has no
    // booked query, so it keeps the defaults.
    for (const auto& [key, bookedKey] : booked) {
        if (order->booked.hasQueryItem(QLatin1String(bookedKey)))
            data.insert(key, order->booked.queryItemValue(QLatin1String(bookedKey), QUrl::FullyDecoded));
    }
    // The "ct" sample was paid by deposit.
    if (row.value(QStringLiteral("sn")).toString() == QLatin1String("W131106002")) {
        // Comes after the general steps, which leave a sample fully paid. The parts fit its price
        // of 1288: 248 + 1040 in yuan, with 248 / 6.2 = 40 and 1040 / 6.2 = 167.74 in dollars.
        // Texts and numbers are mixed here too.
        data.insert("payment_type", "partpaid");
        data.insert("deposit", "40");
        data.insert("deposit_rmb", 248);
        data.insert("deposit_currency", "USD 40");
        data.insert("arrival_pay", 167.74);
        data.insert("arrival_pay_rmb", "1040");
        data.insert("arrival_pay_currency", "USD 167.74");
    }
    return StandinReply::json({{QStringLiteral("success"), true}, {kOverseasOrderServiceData, data}});
}

StandinReply OverseasOrderService::phoneCheck(const StandinRequest& request) const
{
    const Order* order = find(request.queryValue(QStringLiteral("reference_no")));
    if (!order)
        return StandinReply::refusal(kOverseasOrderServiceText, QStringLiteral("订单不存在，请核对订单号"));
    // An exact text comparison, so spaces or a country prefix make the number differ.
    if (request.queryValue(QStringLiteral("phone")) != order->telephone)
        return StandinReply::refusal(kOverseasOrderServiceText, QStringLiteral("手机号码与订单不符"));
    // The site goes back with the number because the details paths are named by site.
    return StandinReply::json({{QStringLiteral("success"), true},
        {QStringLiteral("data"),
            QJsonObject{{QStringLiteral("sn"), order->row.value(QStringLiteral("sn"))},
                {QStringLiteral("site"), order->row.value(QStringLiteral("site"))}}}});
}

QJsonObject OverseasOrderService::saved() const
{
    QJsonArray bookings;
    // Starts behind the samples, which the constructor makes anew with dates that fit the day of
    // the start.
    for (qsizetype i = m_samples; i < m_orders.size(); ++i) {
        const Order& order = m_orders.at(i);
        // The booked query is stored fully encoded, so an "&" or "=" inside an answer is still
        // part of that answer when restore() parses the text. The keys here must match the ones
        // read there.
        bookings.append(QJsonObject{{QStringLiteral("row"), order.row}, {QStringLiteral("telephone"), order.telephone},
            {QStringLiteral("email"), order.email}, {QStringLiteral("latitude"), order.latitude},
            {QStringLiteral("longitude"), order.longitude}, {QStringLiteral("address"), order.address},
            {QStringLiteral("device"), order.device}, {QStringLiteral("account"), order.account},
            {QStringLiteral("booked"), order.booked.toString(QUrl::FullyEncoded)}, {QStringLiteral("car"), order.car},
            {QStringLiteral("options"), order.options}});
    }
    return {{QStringLiteral("bookings"), bookings}};
}

// Appends behind the samples in the saved order, so list() still shows the latest booking first.
// Missing fields become empty or zero, and a state without bookings changes nothing. The dates
// return as they were saved, without the shift the samples get.
void OverseasOrderService::restore(const QJsonObject& state)
{
    for (const QJsonValue& value : state.value(QStringLiteral("bookings")).toArray()) {
        const QJsonObject saved = value.toObject();
        Order order;
        order.row = saved.value(QStringLiteral("row")).toObject();
        order.telephone = saved.value(QStringLiteral("telephone")).toString();
        order.email = saved.value(QStringLiteral("email")).toString();
        order.latitude = saved.value(QStringLiteral("latitude")).toDouble();
        order.longitude = saved.value(QStringLiteral("longitude")).toDouble();
        order.address = saved.value(QStringLiteral("address")).toString();
        order.device = saved.value(QStringLiteral("device")).toString();
        order.account = saved.value(QStringLiteral("account")).toString();
        order.booked = QUrlQuery(saved.value(QStringLiteral("booked")).toString());
        order.car = saved.value(QStringLiteral("car")).toObject();
        order.options = saved.value(QStringLiteral("options")).toArray();
        // Skips a number already held, so restoring the same state twice does not double its
        // numbered bookings, and a sample's number cannot be taken over.
        if (!find(order.row.value(QStringLiteral("sn")).toString()))
            m_orders.append(order);
    }
}

/*
 * Answers the order list requests of two interfaces, a current and an older one, from the order
 * book. A handler picks order numbers from the book, and rows() turns them into JSON, newest
 * first, through the row maker it is given. The row makers and the older details read an order
 * that OrderService::shown() has already brought to its present status and dates. The older row is
 * built from the current one by renaming and adding keys, so a change to currentRow() reaches both
 * lists. The book is held by const reference: it has to outlive the service, and nothing here
 * changes it.
 */
#include "OrderListService.h"

#include "OrderService.h"
#include "StandinServer.h"

#include <QJsonArray>

namespace
{
const QString kOrderListServiceText = QStringLiteral("text");
const QString kListPath = QStringLiteral("/orders/v121128/OrderList.php");
const QString kOlderListPath = QStringLiteral("/orders/v120926/OrderList.php");
const QString kOlderDetailsPath = QStringLiteral("/orders/v120926/OrderDetails.php");

// A missing key, or one that holds no object, gives an empty object, so reads can be chained
// without checks: a missing "li" ends in empty text.
QJsonObject group(const QJsonObject& order, const char* key)
{
    return order.value(QLatin1String(key)).toObject();
}

QString orderListServiceText(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString();
}

// An unknown type gets the default name, and so does an order without "otp", whose type reads as
// 0.
QString serviceName(int type)
{
    switch (type) {
    case 3:
        return QStringLiteral("自驾租车");
    case 4:
        return QStringLiteral("日租代驾");
    case 6:
        return QStringLiteral("接机");
    case 7:
        return QStringLiteral("送机");
    case 8:
        return QStringLiteral("婚庆用车");
    default:
        return QStringLiteral("专车");
    }
}

QString carOf(const QJsonObject& order)
{
    const QJsonObject car = group(order, "ci");
    return orderListServiceText(car, "bn") + QLatin1Char(' ') + orderListServiceText(car, "cn");
}

// A row of the current list, keyed as its clients read it.
QJsonObject currentRow(const QJsonObject& order)
{
    const QJsonObject trip = group(order, "li");
    const QString status = orderListServiceText(order, "st");
    const int type = order.value(QStringLiteral("otp")).toInt();
    // Values copied straight from the order leave their key out when the source is missing, as
    // inserting an undefined value removes it. The joined texts stay: without date and time "rt"
    // is a single space.
    return {{"sn", order.value("sn")}, {"at", order.value("at")}, {"otp", type}, {"ot", serviceName(type)},
        {"cn", carOf(order)}, {"cpn", group(order, "c").value("pn")}, {"tp", group(order, "c").value("tp")},
        {"rt", orderListServiceText(trip, "pd") + QLatin1Char(' ') + orderListServiceText(trip, "pt")},
        {"ret", orderListServiceText(trip, "dd") + QLatin1Char(' ') + orderListServiceText(trip, "dt")},
        {"pr", group(trip, "pi").value("n")}, {"dr", group(trip, "di").value("n")},
        {"mp", group(order, "ui").value("prm")}, {"stn", status}, {"sts", OrderListService::statusColor(status)}};
}

// The status codes of the older interface.
int olderStatus(const QString& status)
{
    // The code is the position in this list, from 0 for 待确认 to 6 for 已取消, so reordering or
    // inserting an entry changes what clients receive. A status that is not listed gives -1.
    static const QStringList kCodes = {QStringLiteral("待确认"), QStringLiteral("已确认"), QStringLiteral("待支付"),
        QStringLiteral("已支付"), QStringLiteral("已取车"), QStringLiteral("已完成"), QStringLiteral("已取消")};
    return static_cast<int>(kCodes.indexOf(status));
}

// A row of the older list: stores under "rs"/"res", the status as a code too, the car's year.
QJsonObject olderRow(const QJsonObject& order)
{
    QJsonObject row = currentRow(order);
    // take() removes the old key while handing over its value, so the row never carries a store
    // under both names.
    row.insert(QStringLiteral("rs"), row.take(QStringLiteral("pr")));
    row.insert(QStringLiteral("res"), row.take(QStringLiteral("dr")));
    // The number joins the wording: "stn" from the current row still holds the status as text.
    row.insert(QStringLiteral("st"), olderStatus(orderListServiceText(order, "st")));
    // The first four characters of the booking time: "2013-11-05 09:30:00" gives "2013".
    row.insert(QStringLiteral("y"), orderListServiceText(order, "at").left(4));
    row.remove(QStringLiteral("mp"));
    return row;
}

QJsonObject olderPoint(const QJsonObject& store)
{
    return {{"n", store.value("n")}, {"add", store.value("a")}};
}

// The details as the older interface words them.
QJsonObject olderDetailsOf(const QJsonObject& order)
{
    const QJsonObject trip = group(order, "li");
    const QJsonObject car = group(order, "ci");
    const QJsonObject cost = group(order, "c");
    const QJsonObject people = group(order, "ui");
    const QJsonObject prices{{"rc", trip.value("pcn")}, {"rec", trip.value("dcn")}, {"bn", car.value("bn")},
        {"car", car.value("cn")}, {"dc", car.value("dc")}, {"s", car.value("cs")}, {"lds", trip.value("pds")},
        {"com", cost.value("pn")}, {"day", cost.value("di")}, {"f", cost.value("f")}, {"g", car.value("cg")},
        {"tsc", cost.value("ts")}, {"oc", cost.value("o")}};
    // toArray() turns a missing list into an empty one, so "vas" is an array in the reply even for
    // an order without extras.
    QJsonArray services = cost.value(QStringLiteral("vas")).toArray();
    // Here "st" keeps the status as text, unlike olderRow(), which sends the code. "g" is "0" for
    // 女士 and "1" for anything else, a missing title included.
    return {{"tp", cost.value("tp")}, {"sn", order.value("sn")}, {"inf", prices},
        {"rt", orderListServiceText(trip, "pd") + QLatin1Char(' ') + orderListServiceText(trip, "pt")},
        {"ret", orderListServiceText(trip, "dd") + QLatin1Char(' ') + orderListServiceText(trip, "dt")},
        {"rs", olderPoint(group(trip, "pi"))}, {"res", olderPoint(group(trip, "di"))}, {"cn", people.value("prn")},
        {"pn", people.value("pn")}, {"ptm", order.value("at")}, {"mo", people.value("prm")}, {"ml", people.value("e")},
        {"rm", people.value("rem")}, {"st", order.value("st")}, {"is_vlm", true}, {"vas", services},
        {"g", orderListServiceText(people, "prg") == QStringLiteral("女士") ? "0" : "1"}, {"pt", "43"}};
}
} // namespace

OrderListService::OrderListService(const OrderBook& book, std::function<QString(const StandinRequest&)> sessionOf)
    : m_book(book)
    , m_sessionOf(std::move(sessionOf))
{
}

// The handlers are bound to this object, so it has to stay alive for as long as the server may
// call them.
void OrderListService::registerRoutes(StandinServer& server)
{
    server.route(kListPath, kOrderListServiceText, this, &OrderListService::list);
    server.route(kOlderListPath, kOrderListServiceText, this, &OrderListService::olderList);
    server.route(kOlderDetailsPath, kOrderListServiceText, this, &OrderListService::olderDetails);
}

QJsonObject OrderListService::statusColor(const QString& status)
{
    struct Colour {
        const char* status;
        int r, g, b;
    };
    static const Colour kColours[] = {{"待支付", 230, 60, 40}, {"待确认", 255, 140, 0}, {"等待确认", 255, 140, 0},
        {"支付失败", 200, 40, 40}, {"已确认", 40, 160, 70}, {"已支付", 30, 120, 220}, {"已取车", 0, 150, 200},
        {"已完成", 120, 120, 120}, {"已取消", 170, 170, 170}};
    // The match is exact, so a new wording of a status needs its own entry, as 等待确认 has beside
    // 待确认. The table holds plain UTF-8 text, hence the conversion before comparing.
    for (const Colour& colour : kColours) {
        if (status == QString::fromUtf8(colour.status))
            return {{"r", colour.r}, {"g", colour.g}, {"b", colour.b}};
    }
    // An unlisted status gets a neutral grey, so "sts" still carries all three channels.
    return {{"r", 90}, {"g", 90}, {"b", 90}};
}

StandinReply OrderListService::list(const StandinRequest& request) const
{
    // The presence of "query" decides, not its content: a blank one still goes to the look-up, and
    // the session is then not consulted.
    if (request.query.hasQueryItem(QStringLiteral("query")))
        return rows(m_book.ordersMatching(request.queryValue(QStringLiteral("query")).trimmed()), currentRow);
    // Calling an empty std::function throws, so a service built without one treats the request as
    // having no session.
    const QString mobile = m_sessionOf ? m_sessionOf(request) : QString();
    if (mobile.isEmpty())
        return StandinReply::refusal(kOrderListServiceText, QStringLiteral("请先登录"));
    return ordersOf(mobile);
}

// Makes no session check of its own; list() does that before it calls.
StandinReply OrderListService::ordersOf(const QString& mobile) const
{
    return rows(m_book.ordersOf(mobile), currentRow);
}

StandinReply OrderListService::olderList(const StandinRequest& request) const
{
    return rows(m_book.ordersFrom(request.queryValue(QStringLiteral("imei"))), olderRow);
}

// The order goes through the same OrderService::shown() as in the lists, so status and dates agree
// between them.
StandinReply OrderListService::olderDetails(const StandinRequest& request) const
{
    const OrderBook::Order* order = m_book.find(request.queryValue(QStringLiteral("sn")));
    if (!order)
        return StandinReply::refusal(kOrderListServiceText, QStringLiteral("订单不存在，请核对订单号"));
    return StandinReply::json(
        {{QStringLiteral("success"), true}, {QStringLiteral("data"), olderDetailsOf(OrderService::shown(*order))}});
}

// The result of find() is dereferenced unchecked, so the numbers must come from this book. An
// empty list still succeeds, with an empty "data" array.
StandinReply OrderListService::rows(const QStringList& numbers, QJsonObject (*row)(const QJsonObject& order)) const
{
    QJsonArray data;
    // The book lists the oldest first: the newest first, as the service lists them.
    for (auto it = numbers.crbegin(); it != numbers.crend(); ++it)
        data.append(row(OrderService::shown(*m_book.find(*it))));
    return StandinReply::json({{QStringLiteral("success"), true}, {QStringLiteral("data"), data}});
}

/*
 * Serves the order form's settings, the price check and the order submission. Whenever a price is
 * needed, the quote comes from quoteFor and its cost from currentPrice, so the same car, times and
 * stores are priced by one rule at each step. The settings request rebuilds the quote's id from
 * its parts, while the other two carry the id themselves. Only saveOrder changes state: it draws
 * an order number and adds to the book, and it does so after all its checks have passed.
 */
#include "BookingService.h"

#include "ExtraServices.h"
#include "OrderBook.h"
#include "QuoteConditions.h"
#include "SelfDriveOrderSheet.h"
#include "StandinConfig.h"
#include "StandinRequest.h"
#include "StandinServer.h"

#include <QHash>
#include <QJsonArray>

#include <algorithm>

namespace
{
const QString kBookingServiceText = QStringLiteral("text");
const QString kBookingServiceStale = QStringLiteral("该报价已失效，请重新搜索");

QJsonObject spare(const char* key, const char* type, const char* name, const char* hint)
{
    return {{QStringLiteral("k"), QString::fromLatin1(key)}, {QStringLiteral("t"), QString::fromLatin1(type)},
        {QStringLiteral("m"), QString::fromUtf8(name)}, {QStringLiteral("m2"), QString::fromUtf8(hint)}};
}

// The fee a store other than the first of the list costs.
int storeFee(const QList<const QuoteMarket::Store*>& stores, const QString& id, int fee)
{
    // An empty id means the request chose no store and costs nothing extra, as does a quote
    // without stores.
    return !id.isEmpty() && !stores.isEmpty() && stores.first()->id != id ? fee : 0;
}

// The first of the keys the request lacks, named in a refusal.
std::optional<StandinReply> missing(const StandinRequest& request, const QStringList& keys)
{
    for (const QString& key : keys) {
        // A key sent with an empty value counts as lacking. Only the first gap is reported, so the
        // order of the keys decides which one the customer reads about.
        if (request.queryValue(key).isEmpty())
            return StandinReply::refusal(kBookingServiceText, QStringLiteral("缺少参数%1").arg(key));
    }
    return std::nullopt;
}
} // namespace

// The market, the book and the configuration are held by reference and must outlive this service;
// the session lookup is moved in and may be empty.
BookingService::BookingService(const QuoteMarket& market, OrderBook& book, const StandinConfig& config,
    std::function<QString(const StandinRequest&)> sessionOf)
    : m_market(market)
    , m_book(book)
    , m_config(config)
    , m_sessionOf(std::move(sessionOf))
{
}

void BookingService::registerRoutes(StandinServer& server)
{
    // Both settings paths share one handler, and the flag alone decides whether the reply is
    // priced. The handlers capture this object, so it must stay in place while the server can call
    // them.
    server.route(kPaySettingPath, kBookingServiceText,
        [this](const StandinRequest& request) { return settings(request, true); });
    server.route(
        kSettingPath, kBookingServiceText, [this](const StandinRequest& request) { return settings(request, false); });
    server.route(kCheckPricePath, kBookingServiceText, this, &BookingService::checkPrice);
    server.route(
        kSaveOrderPath, kBookingServiceText, [this](const StandinRequest& request) { return saveOrder(request); });
}

std::optional<QuoteMarket::Quote> BookingService::quoteFor(
    const QString& selfDriveId, const QString& rentTime, const QString& returnTime) const
{
    // The dash is part of the test, so a longer code that merely begins with the platform's does
    // not pass.
    if (!selfDriveId.startsWith(QuoteMarket::platformCode() + QLatin1Char('-')))
        return std::nullopt;
    QuoteConditions conditions;
    // The city is the third field of an id made of code, car, city and supplier: in "X-12-34-5" it
    // is 34. The count holds only while the code itself contains no dash.
    conditions.rentTime = QuoteConditions::parseTime(rentTime);
    conditions.returnTime = QuoteConditions::parseTime(returnTime);
    // Booked where it was quoted: the platform takes its cars back in the same city.
    conditions.returnCityId = selfDriveId.section(QLatin1Char('-'), 2, 2);
    // The times are checked before the market is asked, so callers get the same empty result for
    // bad times as for a foreign id.
    if (!conditions.hasValidTimes())
        return std::nullopt;
    return m_market.quoteForId(selfDriveId, conditions, 0);
}

int BookingService::currentPrice(
    const QuoteMarket::Quote& quote, const QString& rentStore, const QString& returnStore) const
{
    const int fee = quote.firm->otherShopFee;
    // A quote without return stores of its own takes the car back at its pick-up stores, so the
    // first of those is then the one free of a fee.
    const auto& returnStores = quote.returnStores.isEmpty() ? quote.stores : quote.returnStores;
    // The fee can fall due twice: a total of 500 with a fee of 50, other stores at both ends and a
    // rise of 20 comes to 620.
    return quote.price.total + storeFee(quote.stores, rentStore, fee) + storeFee(returnStores, returnStore, fee)
        + m_config.priceRise();
}

// The form depends on nothing but the supplier's id, so saveOrder can call this again and enforce
// what the settings announced. Keys that do not apply are left out rather than set to false.
QJsonObject BookingService::supplierForm(int supplierId)
{
    QJsonObject data{{QStringLiteral("inv"), 6},
        {QStringLiteral("note"),
            QJsonArray{
                QStringLiteral("取车时请出示本人身份证、驾驶证原件"), QStringLiteral("押金以信用卡预授权方式收取")}},
        {QStringLiteral("tip"),
            QJsonArray{QStringLiteral("请在取车前30分钟到达门店"), QStringLiteral("超时还车按小时收取超时费"),
                QStringLiteral("油量不足按门店价格补足")}},
        {QStringLiteral("ots"),
            QJsonObject{{QStringLiteral("user"), QStringLiteral("驾驶人须年满18周岁\n驾龄满一年")}}},
        {QStringLiteral("vas"), ExtraServices::platformOffer()},
        // What the supplier does when the booked car is not there: the customer picks one.
        {QStringLiteral("fro"),
            QJsonArray{spare("1", "chk", "免费升级为同级或更高级车型", ""),
                spare("2", "txt", "更换为其他车型", "请填写可以接受的车型"),
                spare("3", "num", "电话联系我另行安排", "请填写联系电话"),
                spare("4", "chk", "取消订单并全额退款", "")}}};
    // One supplier in three asks for a credit card and the household; another for the
    // validity of the papers; the third asks nothing more.
    switch (supplierId % 3) {
    case 0:
        data.insert(QStringLiteral("cr"), true);
        data.insert(QStringLiteral("pp"), true);
        break;
    case 1:
        data.insert(QStringLiteral("da"), QStringLiteral("驾照有效期至"));
        data.insert(QStringLiteral("pa"), QStringLiteral("证件有效期至"));
        break;
    default:
        break;
    }
    return data;
}

int BookingService::deposit(int rental)
{
    // Multiplying before dividing keeps the precision, and the integer division rounds down: 255
    // gives 765 / 10, so 76.
    return rental * 3 / 10;
}

void BookingService::addPayChoices(QJsonObject& data, int way, int price)
{
    // Four ways: deposit or full price online, deposit only, full only, none online.
    data.insert(QStringLiteral("pol"), way != 3);
    data.insert(QStringLiteral("cpd"), way == 0 || way == 1);
    data.insert(QStringLiteral("cpf"), way == 0 || way == 2);
    data.insert(QStringLiteral("pf"), price);
    data.insert(QStringLiteral("pd"), deposit(price));
    // Taken as the difference, not as seven tenths, so that both parts add up to the price despite
    // the rounding: 255 splits into 76 and 179.
    data.insert(QStringLiteral("ps"), price - deposit(price));
}

StandinReply BookingService::settings(const StandinRequest& request, bool withPay) const
{
    if (const auto refusal
        = missing(request, {QStringLiteral("c"), QStringLiteral("t"), QStringLiteral("rt"), QStringLiteral("ret")}))
        return *refusal;
    // Text that is not a number becomes 0 and so gets the form of a supplier whose id divides by
    // three.
    const int supplierId = request.queryValue(QStringLiteral("c")).toInt();
    QJsonObject data = supplierForm(supplierId);
    if (withPay) {
        // The pay request names the car and stores, not the quote: the platform's quote of
        // that car by that supplier in the pick-up store's city.
        QString cityId;
        for (const QuoteMarket::Store& store : m_market.stores()) {
            // Store ids are compared only within the platform's own firm. If none matches, the
            // city stays empty and so does its field in the id below.
            if (store.firm->code == QuoteMarket::platformCode() && store.id == request.queryValue(QStringLiteral("ri")))
                cityId = store.cityId;
        }
        // The fields must stand in the order quoteFor relies on, with the city third.
        const QString selfDriveId = QStringLiteral("%1-%2-%3-%4")
                                        .arg(QuoteMarket::platformCode(), request.queryValue(QStringLiteral("car")),
                                            cityId, QString::number(supplierId));
        const auto quote = quoteFor(
            selfDriveId, request.queryValue(QStringLiteral("rt")), request.queryValue(QStringLiteral("ret")));
        if (!quote)
            return StandinReply::refusal(kBookingServiceText, kBookingServiceStale);
        // By supplier and car, so that one city's quotes, which share a supplier, meet every way.
        const int way = (supplierId + request.queryValue(QStringLiteral("car")).toInt()) % 4;
        addPayChoices(data, way,
            currentPrice(*quote, request.queryValue(QStringLiteral("ri")), request.queryValue(QStringLiteral("rei"))));
    }
    return StandinReply::json({{QStringLiteral("success"), true}, {QStringLiteral("data"), data}});
}

// The price is written only when a quote is found, so callers must test the result before using
// it.
std::optional<QuoteMarket::Quote> BookingService::pricedQuote(
    const StandinRequest& request, const QString& idKey, int* price) const
{
    auto quote = quoteFor(
        request.queryValue(idKey), request.queryValue(QStringLiteral("rt")), request.queryValue(QStringLiteral("ret")));
    if (quote)
        *price
            = currentPrice(*quote, request.queryValue(QStringLiteral("ri")), request.queryValue(QStringLiteral("rei")));
    return quote;
}

StandinReply BookingService::checkPrice(const StandinRequest& request) const
{
    int price = 0;
    const auto quote = pricedQuote(request, QStringLiteral("pi"), &price);
    if (!quote)
        return StandinReply::refusal(kBookingServiceText, kBookingServiceStale);
    // The comparison is between texts, so the price has to arrive as plain digits: 620 matches,
    // 620.0 does not. A request without tp counts as a changed price and is told the current one.
    if (request.queryValue(QStringLiteral("tp")) == QString::number(price))
        return StandinReply::json(
            {{QStringLiteral("success"), true}, {QStringLiteral("data"), QJsonObject{{QStringLiteral("m"), true}}}});
    // The platform's words go beside "data", where the app reads every reply's "text".
    return StandinReply::json(
        {{QStringLiteral("success"), true}, {kBookingServiceText, QStringLiteral("该门店租金已调整为%1元").arg(price)},
            {QStringLiteral("data"), QJsonObject{{QStringLiteral("m"), false}, {QStringLiteral("p"), price}}}});
}

StandinReply BookingService::saveOrder(const StandinRequest& request)
{
    // A cookie whose session ended books nothing: the customer must sign in again.
    QString owner;
    // A request without a cookie goes on and books with a null owner. With a cookie, a null name
    // ends it here, and so does a service built without a session lookup.
    if (!request.header("cookie").isEmpty()) {
        owner = m_sessionOf ? m_sessionOf(request) : QString();
        if (owner.isNull())
            return StandinReply::refusal(kBookingServiceText, QStringLiteral("请先登录"));
    }
    if (const auto refusal = missing(request,
            {QStringLiteral("vlc"), QStringLiteral("ot"), QStringLiteral("ci"), QStringLiteral("cc"),
                QStringLiteral("g"), QStringLiteral("p"), QStringLiteral("li"), QStringLiteral("rt"),
                QStringLiteral("ret"), QStringLiteral("rn"), QStringLiteral("m")}))
        return *refusal;
    const int supplierId = request.queryValue(QStringLiteral("ci")).toInt();
    // Supplier 6 needs both card fields because 6 % 3 is 0, while supplier 7 does not; a form
    // without the key reads as false.
    if (supplierForm(supplierId).value(QStringLiteral("cr")).toBool()) {
        if (const auto refusal = missing(request, {QStringLiteral("ccy"), QStringLiteral("ccm")}))
            return *refusal;
    }
    // The kind of identity paper the platform books the renter under.
    if (!QStringList{"1", "2", "3", "4", "5"}.contains(request.queryValue(QStringLiteral("pty"))))
        return StandinReply::refusal(kBookingServiceText, QStringLiteral("证件类型错误"));
    for (const auto& [key, value] : request.query.queryItems(QUrl::FullyDecoded)) {
        if (!key.startsWith(QStringLiteral("vas[")))
            continue;
        // The id is what stands between the brackets, so "vas[3]" gives 3. One extra that is not
        // offered refuses the whole order, instead of being dropped and changing the price
        // unnoticed.
        const QString id = key.mid(4).chopped(1);
        const auto& offered = ExtraServices::platform();
        if (!key.endsWith(QLatin1Char(']'))
            || std::none_of(offered.begin(), offered.end(), [&id](const auto& service) { return service.id == id; }))
            return StandinReply::refusal(kBookingServiceText, QStringLiteral("不支持的增值服务%1").arg(key));
    }
    int price = 0;
    const auto quote = pricedQuote(request, QStringLiteral("li"), &price);
    if (!quote)
        return StandinReply::refusal(kBookingServiceText, kBookingServiceStale);
    // The platform charges the extras ticked on top of the rental.
    const ExtraServices::Chosen extras = ExtraServices::platformChosen(request, quote->price.days);
    price += extras.total;
    // The customer's price must include the extras: a rental of 500 with extras of 60 is accepted
    // only as 560. On a mismatch nothing is booked, and the reply carries the current price under
    // the same keys as the price check.
    if (request.queryValue(QStringLiteral("p")) != QString::number(price))
        return StandinReply::json({{QStringLiteral("success"), false},
            {QStringLiteral("data"), QJsonObject{{QStringLiteral("m"), false}, {QStringLiteral("p"), price}}}});
    // The number is drawn after the last refusal, so rejected requests use none up. It is padded
    // to eight digits: 42 gives 131200000042.
    const QString sn = QStringLiteral("1312%1").arg(m_orderNumbers.next(), 8, 10, QLatin1Char('0'));
    OrderBook::Order order;
    order.data = newOrder(request, sn, *quote, price, extras);
    order.owner = owner;
    order.device = request.queryValue(QStringLiteral("i"));
    order.telephone = request.queryValue(QStringLiteral("m"));
    order.datedAsBooked = true;
    m_book.add(sn, order);
    return StandinReply::json(
        {{QStringLiteral("success"), true}, {QStringLiteral("data"), QJsonObject{{QStringLiteral("sn"), sn}}}});
}

QJsonObject BookingService::newOrder(const StandinRequest& request, const QString& sn, const QuoteMarket::Quote& quote,
    int price, const ExtraServices::Chosen& extras) const
{
    QJsonObject order = SelfDriveOrderSheet::make(
        m_market, m_book, request, {"ri", "rei", "m", "rn", "pty"}, quote, sn, price, extras);
    const QString payMethod = request.queryValue(QStringLiteral("do"));
    // A payment choice other than 0 or 1, or none at all, means nothing is paid online, and the
    // order starts as submitted instead of awaiting payment.
    const bool payable = payMethod == QLatin1String("0") || payMethod == QLatin1String("1");
    // The deposit is the one the pay settings offered for the rental; the extras are paid with
    // the rest at the store.
    const int online = payMethod == QLatin1String("1") ? deposit(price - extras.total) : (payable ? price : 0);
    order.insert(QStringLiteral("st"), payable ? QStringLiteral("待支付") : QStringLiteral("已提交"));
    SelfDriveOrderSheet::setPayment(order, price, online);
    return order;
}

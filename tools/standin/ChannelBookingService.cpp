/*
 * Prices and books self-drive cars for two rental firms, each with its own addresses but sharing
 * one path through the code. A request is turned into a market quote by quoteOf, priceOf adds
 * store fees, the configured rise and chosen extras, and the check handlers report the result.
 * save() repeats that calculation and books only if the caller's price still matches. A Top1
 * booking also records the renter's mobile and paper numbers, which later first-rental checks
 * read. That set and the order counter are the state that saved() and restore() carry over a
 * restart.
 */
#include "ChannelBookingService.h"

#include "OrderBook.h"
#include "QuoteConditions.h"
#include "SelfDriveOrderSheet.h"
#include "StandinConfig.h"
#include "StandinRequest.h"
#include "StandinServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QUrlQuery>

namespace
{
const QString kChannelBookingServiceText = QStringLiteral("text");
const QString kChannelBookingServiceStale = QStringLiteral("该报价已失效，请重新搜索");
// Builds one service in the reply's short keys. The flags "pd" and "ir" are written as the numbers
// 1 and 0, and chosenServices reads them back as numbers, so both places must change together.
QJsonObject avisService(
    const char* id, const char* name, const char* intro, int price, bool perDay, bool included, const char* type)
{
    return {{QStringLiteral("i"), QString::fromLatin1(id)}, {QStringLiteral("n"), QString::fromUtf8(name)},
        {QStringLiteral("intr"), QString::fromUtf8(intro)}, {QStringLiteral("p"), price},
        {QStringLiteral("pd"), perDay ? 1 : 0}, {QStringLiteral("ir"), included ? 1 : 0},
        {QStringLiteral("t"), QString::fromLatin1(type)}};
}

// Names the first absent key in list order, or gives nullopt when all are there. Only presence
// counts: a key with an empty value passes.
std::optional<StandinReply> channelBookingServiceMissing(const StandinRequest& request, const QStringList& keys)
{
    for (const QString& key : keys) {
        if (!request.query.hasQueryItem(key))
            return StandinReply::refusal(kChannelBookingServiceText, QStringLiteral("缺少参数%1").arg(key));
    }
    return std::nullopt;
}

// The first store of a quote costs nothing extra; a different id costs the fee. With stores A and
// B and a fee of 50, A gives 0 and B gives 50. An empty id or an empty store list gives 0, which
// also keeps first() from being called on an empty list.
int channelBookingServiceStoreFee(const QList<const QuoteMarket::Store*>& stores, const QString& id, int fee)
{
    return !id.isEmpty() && !stores.isEmpty() && stores.first()->id != id ? fee : 0;
}
} // namespace

// Market, book and configuration are held by reference and must outlive the service. The session
// function may be empty; save() then treats a request with a cookie as not logged in.
ChannelBookingService::ChannelBookingService(const QuoteMarket& market, OrderBook& book, const StandinConfig& config,
    std::function<QString(const StandinRequest&)> sessionOf)
    : m_market(market)
    , m_book(book)
    , m_config(config)
    , m_sessionOf(std::move(sessionOf))
{
}

void ChannelBookingService::registerRoutes(StandinServer& server)
{
    server.route(
        kTop1 + QStringLiteral("CheckPrice.php"), kChannelBookingServiceText, this, &ChannelBookingService::top1Check);
    server.route(kTop1 + QStringLiteral("CheckFirstRent.php"), kChannelBookingServiceText, this,
        &ChannelBookingService::firstRent);
    // The two submissions share save(), and the flag tells it which firm's rules apply.
    server.route(kTop1 + QStringLiteral("SaveOrder.php"), kChannelBookingServiceText,
        [this](const StandinRequest& request) { return save(request, true); });
    server.route(kTop1 + QStringLiteral("GetVASList.php"), kChannelBookingServiceText,
        [this](const StandinRequest&) { return lists(true); });
    server.route(kTop1 + QStringLiteral("GetDiscountList.php"), kChannelBookingServiceText,
        [this](const StandinRequest&) { return lists(false); });
    server.route(
        kAvis + QStringLiteral("CheckPrice.php"), kChannelBookingServiceText, this, &ChannelBookingService::avisCheck);
    server.route(
        kAvis + QStringLiteral("GetVasList.php"), kChannelBookingServiceText, this, &ChannelBookingService::avisList);
    server.route(kAvis + QStringLiteral("SaveOrder.php"), kChannelBookingServiceText,
        [this](const StandinRequest& request) { return save(request, false); });
}

// Rebuilds the quote from the request instead of remembering an earlier search, so a check or a
// submission needs no search before it. Times that are not valid give nullopt, which the callers
// answer as a stale quote.
std::optional<QuoteMarket::Quote> ChannelBookingService::quoteOf(
    const StandinRequest& request, const QString& firmCode, int discountId) const
{
    QuoteConditions conditions;
    conditions.rentTime = QuoteConditions::parseTime(request.queryValue(QStringLiteral("rt")));
    conditions.returnTime = QuoteConditions::parseTime(request.queryValue(QStringLiteral("ret")));
    conditions.rentCityId = request.queryValue(QStringLiteral("rc"));
    conditions.returnCityId = request.queryValue(QStringLiteral("rec"));
    if (!conditions.hasValidTimes())
        return std::nullopt;
    // The market finds a quote by firm, car and rental city joined with hyphens: car 12 of AVIS in
    // city 110100 is "AVIS-12-110100".
    const QString id = firmCode + QLatin1Char('-') + request.queryValue(QStringLiteral("cid")) + QLatin1Char('-')
        + conditions.rentCityId;
    return m_market.quoteForId(id, conditions, discountId);
}

// Adds up the full price of a rental. The keys name the store parameters, which are "rsi" and
// "resi" in the checks but "rs" and "res" in a submission.
int ChannelBookingService::priceOf(const QuoteMarket::Quote& quote, const StandinRequest& request,
    const QString& rentKey, const QString& returnKey) const
{
    const int fee = quote.firm->otherShopFee;
    // A quote without return stores is returned among the rental stores, so the fee is judged
    // against those.
    const auto& returnStores = quote.returnStores.isEmpty() ? quote.stores : quote.returnStores;
    // The fee is counted for each end separately, and the rise once per order, not per day. A
    // total of 300, a fee of 50 for the return store only and a rise of 10 make 360 before
    // services.
    int price = quote.price.total + channelBookingServiceStoreFee(quote.stores, request.queryValue(rentKey), fee)
        + channelBookingServiceStoreFee(returnStores, request.queryValue(returnKey), fee) + m_config.priceRise();
    return price + chosenServices(quote, request, rentKey, returnKey).total;
}

ExtraServices::Chosen ChannelBookingService::chosenServices(
    const QuoteMarket::Quote& quote, const StandinRequest& request, const QString& rentKey, const QString& returnKey)
{
    // Top1's services are the same at each store, so the store keys matter only for Avis.
    if (quote.firm->code == QLatin1String("TOP1"))
        return ExtraServices::chosen(ExtraServices::quoteServices(), request, quote.price.days);
    // What Avis includes is neither charged nor listed.
    QList<ExtraServices::Service> offered;
    // The Avis services are read back from the JSON the client is shown, so the price charged
    // comes from the same table as the price displayed.
    for (const QJsonValue& value : avisServices(quote, request.queryValue(rentKey), request.queryValue(returnKey))) {
        const QJsonObject service = value.toObject();
        if (service.value(QStringLiteral("ir")).toInt() == 0)
            offered.append(
                {service.value(QStringLiteral("i")).toString(), service.value(QStringLiteral("n")).toString(),
                    service.value(QStringLiteral("intr")).toString(), service.value(QStringLiteral("p")).toInt(),
                    service.value(QStringLiteral("pd")).toInt() == 1, service.value(QStringLiteral("t")).toString()});
    }
    return ExtraServices::chosen(offered, request, quote.price.days);
}

// Compares the caller's "p" with the price worked out now and returns both the verdict and the
// current price. A mismatch is still a successful reply, with "m" false and the new price in "p".
StandinReply ChannelBookingService::top1Check(const StandinRequest& request) const
{
    const bool discount = request.query.hasQueryItem(QStringLiteral("did"));
    // Discount id 0 stands for no discount.
    const auto quote
        = quoteOf(request, QStringLiteral("TOP1"), discount ? request.queryValue(QStringLiteral("did")).toInt() : 0);
    if (!quote)
        return StandinReply::refusal(kChannelBookingServiceText, kChannelBookingServiceStale);
    const int price = priceOf(*quote, request, QStringLiteral("rsi"), QStringLiteral("resi"));
    // The prices are compared as text, so "300" matches 300 but "300.0" or an empty value does
    // not.
    const bool same = request.queryValue(QStringLiteral("p")) == QString::number(price);
    return StandinReply::json({{QStringLiteral("success"), true},
        {kChannelBookingServiceText,
            same ? QStringLiteral("价格已确认") : QStringLiteral("当前门店价格为%1元").arg(price)},
        {QStringLiteral("data"), QJsonObject{{QStringLiteral("m"), same}, {QStringLiteral("p"), price}}}});
}

// Here "m" is the quote's plain total and "p" the price with stores, extras and rise, unlike the
// Top1 check, where "m" is a yes or no. The text is added only when the two differ, for example
// 300 against 350.
StandinReply ChannelBookingService::avisCheck(const StandinRequest& request) const
{
    const auto quote = quoteOf(request, QStringLiteral("AVIS"), 0);
    if (!quote)
        return StandinReply::refusal(kChannelBookingServiceText, kChannelBookingServiceStale);
    const int listed = quote->price.total;
    const int price = priceOf(*quote, request, QStringLiteral("rsi"), QStringLiteral("resi"));
    QJsonObject reply{{QStringLiteral("success"), true},
        {QStringLiteral("data"), QJsonObject{{QStringLiteral("m"), listed}, {QStringLiteral("p"), price}}}};
    if (listed != price)
        reply.insert(kChannelBookingServiceText, QStringLiteral("所选门店的价格为%1元").arg(price));
    return StandinReply::json(reply);
}

StandinReply ChannelBookingService::firstRent(const StandinRequest& request) const
{
    const QuoteMarket::Discount* discount = m_market.discountById(request.queryValue(QStringLiteral("did")).toInt());
    if (!discount)
        return StandinReply::refusal(kChannelBookingServiceText, QStringLiteral("该优惠不存在"));
    // Either number alone is enough to make someone a returning renter, so changing only the
    // mobile or only the papers does not bring the discount back.
    const bool first = !m_top1Renters.contains(request.queryValue(QStringLiteral("mp")))
        && !m_top1Renters.contains(request.queryValue(QStringLiteral("pn")));
    return StandinReply::json(
        {{QStringLiteral("success"), true}, {QStringLiteral("data"), QJsonObject{{QStringLiteral("m"), first}}}});
}

// Only the store lists of the quote are read, so avisList can pass a quote without a price. The
// ids given here are what a submission's "vas_" keys refer to.
QJsonArray ChannelBookingService::avisServices(
    const QuoteMarket::Quote& quote, const QString& rentStore, const QString& returnStore)
{
    // A "3" at the end of either store id empties the whole list, even if the other store is at an
    // airport.
    if (rentStore.endsWith(QLatin1Char('3')) || returnStore.endsWith(QLatin1Char('3')))
        return {};
    QJsonArray services{avisService("1", "基本保险", "车损险与第三者责任险已含", 50, true, true, "check"),
        avisService("2", "GPS导航", "车载导航仪一台", 20, true, false, "check"),
        avisService("3", "儿童座椅", "适合1至4岁儿童", 30, false, false, "select"),
        avisService("4", "接机服务", "请填写航班号", 80, false, false, "text")};
    for (const QuoteMarket::Store* store : quote.stores + quote.returnStores) {
        if ((store->id == rentStore || store->id == returnStore) && store->name.contains(QStringLiteral("机场"))) {
            services.append(avisService("5", "机场代驾", "机场门店专享", 100, false, false, "check"));
            // One airport store is enough; without the break, airport stores at both ends would
            // list the service twice.
            break;
        }
    }
    return services;
}

StandinReply ChannelBookingService::avisList(const StandinRequest& request) const
{
    if (const auto refusal = channelBookingServiceMissing(
            request, {QStringLiteral("sddi"), QStringLiteral("rsi"), QStringLiteral("resi")}))
        return *refusal;
    const QString sddi = request.queryValue(QStringLiteral("sddi"));
    // The quote id has the city as its third part: "AVIS-12-110100" gives "110100".
    const QString cityId = sddi.section(QLatin1Char('-'), 2, 2);
    const QString rent = request.queryValue(QStringLiteral("rsi"));
    const QString back = request.queryValue(QStringLiteral("resi"));
    // Only the chosen stores are filled in, so that avisServices can look at their names for an
    // airport.
    QuoteMarket::Quote quote;
    quote.cityId = cityId;
    for (const QuoteMarket::Store& store : m_market.stores()) {
        if (store.firm->code == QLatin1String("AVIS") && (store.id == rent || store.id == back))
            quote.stores.append(&store);
    }
    return StandinReply::json(
        {{QStringLiteral("success"), true}, {QStringLiteral("data"), avisServices(quote, rent, back)}});
}

// Books an order for either firm. All checks come before the first change of state, so a refused
// submission uses up no order number, adds nothing to the book and leaves the renter's
// first-rental status as it was.
StandinReply ChannelBookingService::save(const StandinRequest& request, bool top1)
{
    QString owner;
    // Without a cookie the order is booked with no owner. With one, the session must resolve: a
    // null owner is refused, so a lapsed login does not quietly become an ownerless order.
    if (!request.header("cookie").isEmpty()) {
        owner = m_sessionOf ? m_sessionOf(request) : QString();
        if (owner.isNull())
            return StandinReply::refusal(kChannelBookingServiceText, QStringLiteral("请先登录"));
    }
    QStringList keys{QStringLiteral("rt"), QStringLiteral("ret"), QStringLiteral("rc"), QStringLiteral("rec"),
        QStringLiteral("cid"), QStringLiteral("sdi"), QStringLiteral("uml"), QStringLiteral("uci"),
        QStringLiteral("rs"), QStringLiteral("res"), QStringLiteral("g"), QStringLiteral("n"), QStringLiteral("pt"),
        QStringLiteral("pn"), QStringLiteral("mp"), QStringLiteral("e"), QStringLiteral("rm"), QStringLiteral("dn"),
        QStringLiteral("da"), QStringLiteral("p")};
    // For Top1 "did" is not demanded, because its mere presence marks a discounted order. Avis has
    // to send it, and the only value accepted below is "0".
    if (top1)
        keys << QStringLiteral("i") << QStringLiteral("re") << QStringLiteral("pm");
    else
        keys << QStringLiteral("did");
    if (const auto refusal = channelBookingServiceMissing(request, keys))
        return *refusal;
    const bool discount = top1 && request.query.hasQueryItem(QStringLiteral("did"));
    if (!top1 && request.queryValue(QStringLiteral("did")) != QLatin1String("0"))
        return StandinReply::refusal(kChannelBookingServiceText, QStringLiteral("Avis订单不支持优惠"));
    const QString mobile = request.queryValue(QStringLiteral("mp"));
    const QString papers = request.queryValue(QStringLiteral("pn"));
    // Checked again here because a client can submit without asking firstRent first. Returning
    // renters may still book at the normal price.
    if (discount && (m_top1Renters.contains(mobile) || m_top1Renters.contains(papers)))
        return StandinReply::refusal(kChannelBookingServiceText, QStringLiteral("您不是首次租车，不能使用该优惠"));
    const auto quote = quoteOf(request, top1 ? QStringLiteral("TOP1") : QStringLiteral("AVIS"),
        discount ? request.queryValue(QStringLiteral("did")).toInt() : 0);
    if (!quote)
        return StandinReply::refusal(kChannelBookingServiceText, kChannelBookingServiceStale);
    if (!top1) {
        const QJsonArray offered
            = avisServices(*quote, request.queryValue(QStringLiteral("rs")), request.queryValue(QStringLiteral("res")));
        // Each "vas_" key must name a service offered at these stores: "vas_5" is cut to "5",
        // which is listed only if a chosen store is at an airport. An included service such as "1"
        // passes, though it adds nothing to the price.
        for (const auto& [key, value] : request.query.queryItems(QUrl::FullyDecoded)) {
            if (!key.startsWith(QStringLiteral("vas_")))
                continue;
            bool listed = false;
            for (const QJsonValue& service : offered)
                listed = listed || service.toObject().value(QStringLiteral("i")).toString() == key.mid(4);
            if (!listed)
                return StandinReply::refusal(kChannelBookingServiceText, QStringLiteral("不支持的增值服务%1").arg(key));
        }
    }
    // The price is worked out afresh and must equal the one submitted. Otherwise the caller gets
    // the new price in "p" and can submit again with it.
    const int price = priceOf(*quote, request, QStringLiteral("rs"), QStringLiteral("res"));
    if (request.queryValue(QStringLiteral("p")) != QString::number(price))
        return StandinReply::json(
            {{QStringLiteral("success"), false}, {kChannelBookingServiceText, QStringLiteral("报价已更新")},
                {QStringLiteral("data"), QJsonObject{{QStringLiteral("m"), false}, {QStringLiteral("p"), price}}}});
    // The counter is padded to eight digits after the prefix, so 7 becomes "131300000007". It is
    // drawn only now, after the last refusal.
    const QString sn = QStringLiteral("1313%1").arg(m_orderNumbers.next(), 8, 10, QLatin1Char('0'));
    OrderBook::Order order;
    // The names in braces are the request keys the sheet is to read. Price and extras come from
    // the same quote, so the sheet agrees with the price just confirmed.
    order.data = SelfDriveOrderSheet::make(m_market, m_book, request, {"rs", "res", "mp", "n", "pt"}, *quote, sn, price,
        chosenServices(*quote, request, QStringLiteral("rs"), QStringLiteral("res")));
    order.data.insert(QStringLiteral("ot"), QStringLiteral("3"));
    // Top1's pay method "1" pays it all online; "2", the form's, and Avis pay at the store.
    const bool online = top1 && request.queryValue(QStringLiteral("re")) == QLatin1String("1");
    // An online order passes its full price as the online part and starts as awaiting payment; the
    // others pass 0 and start as submitted.
    SelfDriveOrderSheet::setPayment(order.data, price, online ? price : 0);
    order.data.insert(QStringLiteral("st"), online ? QStringLiteral("待支付") : QStringLiteral("已提交"));
    order.owner = owner;
    order.device = request.queryValue(QStringLiteral("i"));
    order.telephone = mobile;
    order.datedAsBooked = true;
    m_book.add(sn, order);
    // Recorded for each Top1 order, discounted or not, so any booking ends the claim to the
    // first-rental discount. Avis orders leave it untouched.
    if (top1) {
        m_top1Renters.insert(mobile);
        m_top1Renters.insert(papers);
    }
    return StandinReply::json(
        {{QStringLiteral("success"), true}, {QStringLiteral("data"), QJsonObject{{QStringLiteral("sn"), sn}}}});
}

// Gives the extras when the flag is true and the discounts otherwise. If the market does not know
// the discount, the array stays empty and the reply is still a success.
StandinReply ChannelBookingService::lists(bool vases) const
{
    QJsonArray data;
    if (vases) {
        data = {QJsonObject{{QStringLiteral("id"), QStringLiteral("1")},
                    {QStringLiteral("n"), QStringLiteral("儿童安全座椅")},
                    {QStringLiteral("i"), QStringLiteral("适合9个月至4岁儿童")}, {QStringLiteral("p"), 20},
                    {QStringLiteral("d"), 1}},
            QJsonObject{{QStringLiteral("id"), QStringLiteral("2")}, {QStringLiteral("n"), QStringLiteral("GPS导航仪")},
                {QStringLiteral("i"), QStringLiteral("车载导航仪一台")}, {QStringLiteral("p"), 10},
                {QStringLiteral("d"), 1}}};
    } else if (const QuoteMarket::Discount* discount = m_market.discountById(121)) {
        data = {QJsonObject{{QStringLiteral("id"), QString::number(discount->id)},
            {QStringLiteral("st"), QStringLiteral("2013-01-01")}, {QStringLiteral("et"), QStringLiteral("2030-12-31")},
            {QStringLiteral("t"), discount->title}, {QStringLiteral("o"), discount->title},
            {QStringLiteral("d"), discount->content}, {QStringLiteral("u"), QString()}}};
    }
    return StandinReply::json({{QStringLiteral("success"), true}, {QStringLiteral("data"), data}});
}

QJsonObject ChannelBookingService::saved() const
{
    QStringList renters(m_top1Renters.cbegin(), m_top1Renters.cend());
    // A QSet has no fixed order, so sorting makes the same renters give the same saved state.
    renters.sort();
    return {{QStringLiteral("orders"), m_orderNumbers.saved()},
        {QStringLiteral("top1Renters"), QJsonArray::fromStringList(renters)}};
}

// Belongs before the first submission, since the counter has to continue from its saved state to
// keep order numbers unique. Saved renters are added to those already in the set, and a missing
// entry adds none.
void ChannelBookingService::restore(const QJsonObject& state)
{
    m_orderNumbers.restore(state.value(QStringLiteral("orders")).toObject());
    for (const QJsonValue& renter : state.value(QStringLiteral("top1Renters")).toArray())
        m_top1Renters.insert(renter.toString());
}

/*
 * Builds the JSON of a newly booked self-drive order by taking a sample order from the book and
 * writing the quote, the request and the chosen extras over it. The nested objects for cost, car
 * and itinerary are read out as copies, changed and inserted again; without that last insert the
 * changes would be lost. Keys that are not overwritten there keep the sample's values, while the
 * renter's part is built anew. The payment fields are written by setPayment, which make() calls
 * with nothing paid online.
 */
#include "SelfDriveOrderSheet.h"

#include "OrderBook.h"
#include "QuoteConditions.h"
#include "StandinRequest.h"

#include "platform/system/BeijingTime.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTimeZone>

#include <algorithm>

namespace
{
// An empty id takes the first store, while an id that matches none gives an empty object. Store
// ids are unique only within a firm, so the list must hold the stores of one firm.
QJsonObject storeJson(const QList<const QuoteMarket::Store*>& stores, const QString& id)
{
    for (const QuoteMarket::Store* store : stores) {
        if (store->id == id || id.isEmpty())
            return {{QStringLiteral("n"), store->name}, {QStringLiteral("a"), store->address},
                {QStringLiteral("ot"), store->open}, {QStringLiteral("ct"), store->close},
                {QStringLiteral("c"),
                    QJsonObject{{QStringLiteral("x"), QString::number(store->x, 'f', 3)},
                        {QStringLiteral("y"), QString::number(store->y, 'f', 3)}}}};
    }
    return {};
}

// The body as the order words it: "三厢" for the quotes' "3".
QString bodyWord(const QString& body)
{
    if (body == QLatin1String("2"))
        return QStringLiteral("两厢");
    if (body == QLatin1String("3"))
        return QStringLiteral("三厢");
    return body;
}

// One entry of the cost's "di" for each day of the rental: its rent and insurance.
QJsonArray dayRows(const QuotePrice& price)
{
    QJsonArray rows;
    for (const QuotePrice::Day& day : price.dayList) {
        // The overtime entry is no rental day, so the rows number as many as the days charged. The
        // rents listed are those before the card discount.
        if (day.kind == 0)
            continue;
        rows.append(
            QJsonObject{{QStringLiteral("d"), QStringLiteral("%1月%2日").arg(day.date.month()).arg(day.date.day())},
                {QStringLiteral("c"), day.rent}, {QStringLiteral("i"), day.insurance}});
    }
    return rows;
}

// The paper's name, from the platform's kind (1 to 5) or the channels' code ("43", ...).
QString paperWord(const QString& kind)
{
    static const char* const kPapers[][3]
        = {{"1", "43", "二代身份证"}, {"2", "123", "国际护照"}, {"3", "1419", "回乡证"}, {"4", "1420", "台胞证"}};
    for (const auto& paper : kPapers) {
        // Both sets of codes can be compared in one pass because no code stands in both columns. A
        // kind outside the table, such as 5, becomes the general word, and only an empty one stays
        // empty.
        if (kind == QLatin1String(paper[0]) || kind == QLatin1String(paper[1]))
            return QString::fromUtf8(paper[2]);
    }
    return kind.isEmpty() ? QString() : QStringLiteral("其他证件");
}

void putTime(QJsonObject& itinerary, const QString& prefix, const QDateTime& time)
{
    itinerary.insert(prefix + QStringLiteral("d"), time.date().toString(QStringLiteral("yyyy-MM-dd")));
    itinerary.insert(prefix + QStringLiteral("t"), time.time().toString(QStringLiteral("HH:mm")));
    // BeijingTime::at gets the bare date and clock time, not the QDateTime itself, so the zone
    // that object carries does not enter the timestamp.
    itinerary.insert(prefix + QStringLiteral("ts"),
        static_cast<double>(BeijingTime::at(time.date(), time.time()).toSecsSinceEpoch()));
}
} // namespace

QJsonObject SelfDriveOrderSheet::make(const QuoteMarket& market, const OrderBook& book, const StandinRequest& request,
    const Keys& keys, const QuoteMarket::Quote& quote, const QString& sn, int price,
    const ExtraServices::Chosen& extras)
{
    const auto asked = [&request](const char* key) { return request.queryValue(QString::fromLatin1(key)); };
    // Without a sample the order starts empty; the nested objects read from it below are then
    // empty too, and the same inserts still work.
    const OrderBook::Order* sample = book.find(OrderBook::kSelfDriveOrder);
    QJsonObject order = sample ? sample->data : QJsonObject();
    order.insert(QStringLiteral("sn"), sn);
    // Booked now, in Beijing time, as the lists give it.
    order.insert(QStringLiteral("at"),
        QDateTime::currentDateTime().toTimeZone(BeijingTime::zone()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));

    // The rent with its overtime, the insurance of the days, the one-way fee and the extras as
    // priced; the handling fee is what the price holds besides (service, other store, other
    // costs, a rise since the quote), so that the rows add up to the price booked.
    const QuotePrice& quoted = quote.price;
    // totalOvertime also holds the fees for pick-up or return outside opening hours, so they are
    // shown as part of the rent.
    const int rent = quoted.totalRent + quoted.totalOvertime;
    QJsonObject cost = order.value(QStringLiteral("c")).toObject();
    cost.insert(QStringLiteral("tp"), price);
    cost.insert(QStringLiteral("tr"), rent);
    cost.insert(QStringLiteral("ti"), quoted.totalInsurance);
    cost.insert(QStringLiteral("dcc"), quoted.oneWay);
    // A price of 800 with rent 500, insurance 100, one-way fee 50 and extras 60 leaves 90 here.
    // When the price is below the sum of the other rows, this one is 0, not negative.
    cost.insert(QStringLiteral("ts"), std::max(0, price - rent - quoted.totalInsurance - quoted.oneWay - extras.total));
    cost.insert(QStringLiteral("f"), quoted.terms.authorizedAmount);
    cost.insert(QStringLiteral("tm"), quoted.terms.mileagePerDay);
    cost.insert(QStringLiteral("o"), quoted.overtimePerHour);
    // A firm's own quote names no supplier: the firm itself is one.
    cost.insert(QStringLiteral("pn"), quote.supplier.isEmpty() ? quote.firm->chinese : quote.supplier);
    cost.insert(QStringLiteral("di"), dayRows(quoted));
    cost.insert(QStringLiteral("vas"), extras.listed);
    order.insert(QStringLiteral("c"), cost);
    setPayment(order, price, 0);
    order.insert(QStringLiteral("tip"),
        QStringLiteral("取车时请携带本人身份证、驾驶证原件及信用卡，门店将预授权%1元押金。")
            .arg(quoted.terms.authorizedAmount));

    QJsonObject car = order.value(QStringLiteral("ci")).toObject();
    car.insert(QStringLiteral("bn"), quote.car->brand);
    car.insert(QStringLiteral("cn"), quote.car->name);
    car.insert(QStringLiteral("cg"), quote.car->grear);
    car.insert(QStringLiteral("dc"), quote.car->displacement);
    car.insert(QStringLiteral("cs"), QString::number(quote.car->seats));
    car.insert(QStringLiteral("cr"), bodyWord(quote.car->body));
    car.insert(QStringLiteral("my"), quote.car->brand);
    car.insert(QStringLiteral("cgd"),
        quote.car->grear == QLatin1String("AT") ? QStringLiteral("自动") : QStringLiteral("手动"));
    order.insert(QStringLiteral("ci"), car);

    QJsonObject itinerary = order.value(QStringLiteral("li")).toObject();
    putTime(itinerary, QStringLiteral("p"), QuoteConditions::parseTime(asked("rt")));
    putTime(itinerary, QStringLiteral("d"), QuoteConditions::parseTime(asked("ret")));
    // Return stores are filled for a one-way rental; without them the return store is looked up
    // among the pick-up stores.
    const auto& returnStores = quote.returnStores.isEmpty() ? quote.stores : quote.returnStores;
    itinerary.insert(QStringLiteral("pi"), storeJson(quote.stores, asked(keys.rentStore)));
    itinerary.insert(QStringLiteral("di"), storeJson(returnStores, asked(keys.returnStore)));
    itinerary.insert(QStringLiteral("pds"), quoted.days);
    if (const QuoteMarket::City* city = market.cityById(quote.cityId)) {
        itinerary.insert(QStringLiteral("pcn"), city->name);
        itinerary.insert(QStringLiteral("dcn"), city->name);
    }
    // Replaces the pick-up city set above as the return city, but only when the request names a
    // city the market knows.
    if (const QuoteMarket::City* city = market.cityById(asked("rec")))
        itinerary.insert(QStringLiteral("dcn"), city->name);
    order.insert(QStringLiteral("li"), itinerary);

    // The renter drives and pays; what the form left out is not in the order either.
    const QString gender = asked("g") == QLatin1String("1") ? QStringLiteral("先生") : QStringLiteral("女士");
    // The query names held in keys are chosen by the caller, while the ones written out here are
    // the same for every caller.
    const QJsonObject people{{QStringLiteral("prn"), asked(keys.name)}, {QStringLiteral("prm"), asked(keys.mobile)},
        {QStringLiteral("prg"), gender}, {QStringLiteral("urn"), asked(keys.name)},
        {QStringLiteral("urm"), asked(keys.mobile)}, {QStringLiteral("urg"), gender},
        {QStringLiteral("pt"), paperWord(asked(keys.papersType))}, {QStringLiteral("pn"), asked("pn")},
        {QStringLiteral("dn"), asked("dn")}, {QStringLiteral("e"), asked("e")}, {QStringLiteral("rem"), asked("rm")},
        {QStringLiteral("ih"), asked("it")}, {QStringLiteral("ni"), !asked("it").isEmpty()}};
    order.insert(QStringLiteral("ui"), people);
    return order;
}

void SelfDriveOrderSheet::setPayment(QJsonObject& order, int price, int online)
{
    // The price must be 0 or more, since std::clamp needs its bounds in order; an online amount
    // above the price counts as paid in full. With a price of 500, online 0 gives code 2, online
    // 200 gives code 1 and leaves 300 for the store, and online 500 gives code 0. A price of 0
    // gives code 2, because online == 0 is tested first.
    online = std::clamp(online, 0, price);
    order.insert(QStringLiteral("cp"), online > 0);
    order.insert(QStringLiteral("op"), online);
    order.insert(QStringLiteral("sp"), price - online);
    // The platform's pay method codes: 0 all online, 1 a deposit online, 2 nothing online.
    order.insert(QStringLiteral("do"), online == 0 ? 2 : (online < price ? 1 : 0));
    order.insert(QStringLiteral("pat"), online > 0 ? QStringLiteral("在线支付") : QStringLiteral("门店支付"));
}

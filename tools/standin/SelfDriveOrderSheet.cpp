#include "SelfDriveOrderSheet.h"

#include "OrderBook.h"
#include "QuoteConditions.h"
#include "StandinRequest.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTimeZone>

namespace
{
QTimeZone selfDriveOrderSheetZone()
{
    return QTimeZone(QByteArrayLiteral("Asia/Shanghai"));
}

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

void putTime(QJsonObject& itinerary, const QString& prefix, const QDateTime& time)
{
    itinerary.insert(prefix + QStringLiteral("d"), time.date().toString(QStringLiteral("yyyy-MM-dd")));
    itinerary.insert(prefix + QStringLiteral("t"), time.time().toString(QStringLiteral("HH:mm")));
    itinerary.insert(prefix + QStringLiteral("ts"),
        static_cast<double>(QDateTime(time.date(), time.time(), selfDriveOrderSheetZone()).toSecsSinceEpoch()));
}
} // namespace

QJsonObject SelfDriveOrderSheet::make(const QuoteMarket& market, const OrderBook& book, const StandinRequest& request,
    const Keys& keys, const QuoteMarket::Quote& quote, const QString& sn, int price)
{
    const auto asked = [&request](const char* key) { return request.queryValue(QString::fromLatin1(key)); };
    const OrderBook::Order* sample = book.find(OrderBook::kSelfDriveOrder);
    QJsonObject order = sample ? sample->data : QJsonObject();
    order.insert(QStringLiteral("sn"), sn);
    // Booked now, in Beijing time, as the lists give it.
    order.insert(QStringLiteral("at"),
        QDateTime::currentDateTime()
            .toTimeZone(selfDriveOrderSheetZone())
            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));

    QJsonObject cost = order.value(QStringLiteral("c")).toObject();
    cost.insert(QStringLiteral("tp"), price);
    cost.insert(QStringLiteral("tr"), quote.price.totalRent);
    cost.insert(QStringLiteral("ti"), quote.price.totalInsurance);
    cost.insert(QStringLiteral("ts"), quote.price.totalService);
    cost.insert(QStringLiteral("f"), quote.price.terms.authorizedAmount);
    // A firm's own quote names no supplier: the firm itself is one.
    cost.insert(QStringLiteral("pn"), quote.supplier.isEmpty() ? quote.firm->chinese : quote.supplier);
    cost.insert(QStringLiteral("di"), QJsonArray());
    cost.insert(QStringLiteral("vas"), QJsonArray());
    order.insert(QStringLiteral("c"), cost);

    QJsonObject car = order.value(QStringLiteral("ci")).toObject();
    car.insert(QStringLiteral("bn"), quote.car->brand);
    car.insert(QStringLiteral("cn"), quote.car->name);
    car.insert(QStringLiteral("cg"), quote.car->grear);
    car.insert(QStringLiteral("dc"), quote.car->displacement);
    car.insert(QStringLiteral("cs"), QString::number(quote.car->seats));
    order.insert(QStringLiteral("ci"), car);

    QJsonObject itinerary = order.value(QStringLiteral("li")).toObject();
    putTime(itinerary, QStringLiteral("p"), QuoteConditions::parseTime(asked("rt")));
    putTime(itinerary, QStringLiteral("d"), QuoteConditions::parseTime(asked("ret")));
    const auto& returnStores = quote.returnStores.isEmpty() ? quote.stores : quote.returnStores;
    itinerary.insert(QStringLiteral("pi"), storeJson(quote.stores, asked(keys.rentStore)));
    itinerary.insert(QStringLiteral("di"), storeJson(returnStores, asked(keys.returnStore)));
    if (const QuoteMarket::City* city = market.cityById(quote.cityId)) {
        itinerary.insert(QStringLiteral("pcn"), city->name);
        itinerary.insert(QStringLiteral("dcn"), city->name);
    }
    if (const QuoteMarket::City* city = market.cityById(asked("rec")))
        itinerary.insert(QStringLiteral("dcn"), city->name);
    order.insert(QStringLiteral("li"), itinerary);

    QJsonObject people = order.value(QStringLiteral("ui")).toObject();
    people.insert(QStringLiteral("prm"), asked(keys.mobile));
    people.insert(QStringLiteral("prn"), asked(keys.name));
    order.insert(QStringLiteral("ui"), people);
    return order;
}

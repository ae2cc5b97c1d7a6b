#include "OrderBook.h"

#include "SampleReply.h"

#include <QJsonArray>

namespace
{
const QString kPath = QStringLiteral("/orders/v121128/OrderDetails.php");
const QString kDemoMobile = QStringLiteral("13800138000");
const QString kDemoDevice = QStringLiteral("STANDIN-DEMO-DEVICE");

QJsonObject sampleOrder(const QString& sn)
{
    const QString sample = SampleReply::keyedName(kPath, QStringLiteral("sn"), sn);
    return sample.isEmpty() ? QJsonObject() : SampleReply::object(sample).value(QStringLiteral("data")).toObject();
}

// Another order made from a sample: its own number, status, amounts and payer.
QJsonObject variant(QJsonObject order, const QString& sn, const QString& status, bool payable, double online,
    double atStore, const QString& payer)
{
    order.insert(QStringLiteral("sn"), sn);
    order.insert(QStringLiteral("st"), status);
    order.insert(QStringLiteral("cp"), payable);
    order.insert(QStringLiteral("op"), online);
    order.insert(QStringLiteral("sp"), atStore);
    QJsonObject cost = order.value(QStringLiteral("c")).toObject();
    cost.insert(QStringLiteral("tp"), online + atStore);
    order.insert(QStringLiteral("c"), cost);
    QJsonObject people = order.value(QStringLiteral("ui")).toObject();
    people.insert(QStringLiteral("prm"), payer);
    order.insert(QStringLiteral("ui"), people);
    return order;
}
// One group of an order with some of its keys replaced.
void edit(QJsonObject& order, const QString& group, const QJsonObject& changes)
{
    QJsonObject part = order.value(group).toObject();
    for (auto it = changes.begin(); it != changes.end(); ++it)
        part.insert(it.key(), it.value());
    order.insert(group, part);
}

// A self-drive order returned in another city: no notice, a one-way fee, fees with fractions.
QJsonObject oneWayOrder(QJsonObject order)
{
    order = variant(order, OrderBook::kOneWayOrder, QStringLiteral("已确认"), false, 0, 825.4, kDemoMobile);
    order.remove(QStringLiteral("tip"));
    edit(order, QStringLiteral("li"), {{"dcn", "天津"}, {"dd", "2013-11-12"}, {"pds", 4}});
    edit(order, QStringLiteral("c"),
        {{"dcc", 150.5}, {"tr", 299.9}, {"tm", 400}, {"o", 25}, {"tp", 825.4},
            {"di",
                QJsonArray{QJsonObject{{"d", "11月8日"}, {"c", 74.9}, {"i", 20}},
                    QJsonObject{{"d", "11月9日"}, {"c", 75}, {"i", 25}},
                    QJsonObject{{"d", "11月10日"}, {"c", 75}, {"i", 25}},
                    QJsonObject{{"d", "11月11日"}, {"c", 75}, {"i", 25}}}},
            {"vas",
                QJsonArray{QJsonObject{{"n", "GPS导航仪"}, {"p", 15}}, QJsonObject{{"n", "全险保障"}, {"p", 49.5}}}}});
    edit(order, QStringLiteral("ui"), {{"dn", ""}, {"rem", ""}});
    return order;
}

// A chauffeur order of another service type, made from the airport pick-up.
QJsonObject chauffeurOf(QJsonObject order, const QString& sn, int type, const QString& status, bool payable,
    double online, const QJsonObject& trip, const QJsonObject& people, const QJsonObject& cost)
{
    order = variant(order, sn, status, payable, online, 0, order.value("ui").toObject().value("prm").toString());
    order.insert(QStringLiteral("otp"), type);
    edit(order, QStringLiteral("li"), trip);
    edit(order, QStringLiteral("ui"), people);
    edit(order, QStringLiteral("c"), cost);
    return order;
}
} // namespace

OrderBook::OrderBook()
{
    const QJsonObject selfDrive = sampleOrder(kSelfDriveOrder);
    const QJsonObject chauffeur = sampleOrder(kChauffeurOrder);
    const QString chauffeurPayer
        = chauffeur.value(QStringLiteral("ui")).toObject().value(QStringLiteral("prm")).toString();
    book(kSelfDriveOrder, {selfDrive, kDemoMobile, kDemoDevice, kDemoMobile});
    book(kChauffeurOrder, {chauffeur, kDemoMobile, kDemoDevice, chauffeurPayer});
    book(kPayableChauffeurOrder,
        {variant(chauffeur, kPayableChauffeurOrder, QStringLiteral("待支付"), true, 1288.8, 200.5, chauffeurPayer),
            kDemoMobile, kDemoDevice, chauffeurPayer});
    book(kGuestOrder,
        {variant(selfDrive, kGuestOrder, QStringLiteral("待支付"), true, 12345.67, 0, kGuestTelephone), QString(),
            kGuestDevice, kGuestTelephone});
    Order finished{variant(selfDrive, kFinishedOrder, QStringLiteral("已完成"), false, 0, 546, kDemoMobile),
        kDemoMobile, kDemoDevice, kDemoMobile};
    finished.finished = true;
    book(kFinishedOrder, finished);

    Order oneWay{oneWayOrder(selfDrive), kDemoMobile, kDemoDevice, kDemoMobile};
    oneWay.cancelled = true;
    book(kOneWayOrder, oneWay);
    // A daily chauffeur: a plan of days, nights away marked by "dbs", paid for by someone else.
    const QJsonObject daily = chauffeurOf(chauffeur, kDailyChauffeurOrder, 4, QStringLiteral("待支付"), true, 1580.5,
        {{"pan", ""}, {"pds", 3}, {"ddn", ""}},
        {{"prn", "王强"}, {"prm", "13600136000"}, {"prg", "先生"}, {"pbc", "(null)"}, {"fn", ""},
            {"rem", "需要儿童座椅"}},
        {{"lh", 10}, {"tm", 200}, {"o", 60}, {"e", 3}, {"im", true}, {"pn", "Velmora专车"},
            {"di",
                QJsonArray{QJsonObject{{"d", "11月10日"}, {"rm", "上海市区包车"}},
                    QJsonObject{{"d", "11月11日"}, {"rm", "上海至苏州"}, {"dbs", 0}},
                    QJsonObject{{"d", "11月12日"}, {"rm", "苏州返回上海"}, {"dbs", 1}}}}});
    book(kDailyChauffeurOrder, {daily, kDemoMobile, kDemoDevice, QStringLiteral("13600136000")});
    const QJsonObject wedding = chauffeurOf(chauffeur, kWeddingOrder, 7, QStringLiteral("已确认"), false, 0,
        {{"pan", ""}, {"pdn", "徐汇区"}, {"pds", 1}}, {{"pbc", ""}, {"fn", ""}, {"ih", "上海喜事婚庆有限公司"}},
        {{"lh", 6}, {"tm", 80}, {"o", 0}, {"e", 0}, {"io", false}, {"pk", false}, {"di", QJsonArray()}});
    book(kWeddingOrder, {wedding, kDemoMobile, kDemoDevice, wedding["ui"].toObject()["prm"].toString()});
    const QJsonObject dropOff = chauffeurOf(chauffeur, kAirportDropOffOrder, 8, QStringLiteral("待支付"), true, 199.9,
        {{"pan", ""}, {"dan", "虹桥国际机场"}, {"pdn", "静安区"}, {"ddn", ""}}, {{"pbc", ""}},
        {{"lh", 0}, {"tm", 0}, {"o", 0}, {"e", 0}, {"io", false}, {"idf", false}, {"irb", false}, {"pk", false},
            {"in", false}, {"di", QJsonArray()}});
    book(kAirportDropOffOrder, {dropOff, kDemoMobile, kDemoDevice, dropOff["ui"].toObject()["prm"].toString()});
}

void OrderBook::book(const QString& sn, const Order& order)
{
    if (!order.data.isEmpty())
        m_orders.insert(sn, order);
}

OrderBook::Order* OrderBook::find(const QString& sn)
{
    const auto found = m_orders.find(sn);
    return found == m_orders.end() ? nullptr : &*found;
}

const OrderBook::Order* OrderBook::find(const QString& sn) const
{
    const auto found = m_orders.constFind(sn);
    return found == m_orders.constEnd() ? nullptr : &*found;
}

QStringList OrderBook::ordersOf(const QString& mobile) const
{
    QStringList numbers;
    for (auto it = m_orders.constBegin(); it != m_orders.constEnd(); ++it) {
        if (!mobile.isEmpty() && it->owner == mobile)
            numbers.append(it.key());
    }
    numbers.sort();
    return numbers;
}

bool OrderBook::isPayable(const Order& order)
{
    return order.data.value(QStringLiteral("cp")).toBool() && !order.paid && !order.cancelled && !order.finished;
}

double OrderBook::onlineAmount(const Order& order)
{
    return order.data.value(QStringLiteral("op")).toDouble();
}

QJsonObject OrderBook::details(const Order& order)
{
    QJsonObject data = order.data;
    if (order.cancelled)
        data.insert(QStringLiteral("st"), QStringLiteral("已取消"));
    else if (order.paid)
        data.insert(QStringLiteral("st"), QStringLiteral("已支付"));
    data.insert(QStringLiteral("cp"), isPayable(order));
    return data;
}

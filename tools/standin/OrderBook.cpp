#include "OrderBook.h"

#include "SampleReply.h"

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

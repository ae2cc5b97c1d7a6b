/*
 * Keeps orders under their numbers, each as the JSON shown to the client plus its owner, device,
 * telephone and progress. The constructor builds the samples from two sample replies, adds the
 * bulk account and then copies the whole book; saved() compares with that copy, and restore() lays
 * the saved orders over a newly built book. An order's progress lives in its flags and stage, not
 * in the "st" of its JSON: status() works out what to show, and details() writes it into a copy.
 * The lists of order numbers all come from numbersWhere().
 */
#include "OrderBook.h"

#include "SampleReply.h"

#include <QDate>
#include <QJsonArray>
#include <QList>

#include <algorithm>
#include <iterator>
#include <utility>

namespace
{
const QString kOrderBookPath = QStringLiteral("/orders/v121128/OrderDetails.php");
const QString kDemoMobile = QStringLiteral("13800138000");
const QString kDemoDevice = QStringLiteral("STANDIN-DEMO-DEVICE");

QJsonObject sampleOrder(const QString& sn)
{
    // A number without a sample gives an empty object, which book() does not enter.
    const QString sample = SampleReply::keyedName(kOrderBookPath, QStringLiteral("sn"), sn);
    return sample.isEmpty() ? QJsonObject() : SampleReply::object(sample).value(QStringLiteral("data")).toObject();
}

// Another order made from a sample: its own number, status, amounts and payer.
QJsonObject variant(QJsonObject order, const QString& sn, const QString& status, bool payable, double online,
    double atStore, const QString& payer)
{
    // The order came in by value, so the sample stays as it was and every key not set here carries
    // over from it.
    order.insert(QStringLiteral("sn"), sn);
    order.insert(QStringLiteral("st"), status);
    order.insert(QStringLiteral("cp"), payable);
    order.insert(QStringLiteral("op"), online);
    order.insert(QStringLiteral("sp"), atStore);
    // A nested object is read out as a copy, so a change to it counts only once it is inserted
    // again.
    QJsonObject cost = order.value(QStringLiteral("c")).toObject();
    // The total is the sum of both parts: 1288.8 online and 200.5 at the store give 1489.3.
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
    // A group the order lacks starts out empty and is created. Values are replaced whole, so a
    // nested object such as "di" loses the keys its replacement does not name.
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
    edit(order, QStringLiteral("li"),
        {{"dcn", "天津"}, {"dd", "2013-11-12"}, {"pds", 4},
            {"di",
                QJsonObject{{"a", "天津市河北区新纬路1号天津站后广场"},
                    {"c", QJsonObject{{"x", "117.211"}, {"y", "39.137"}}}, {"ct", "22:00"}, {"n", "天津站店"},
                    {"ot", "08:00"}}}});
    // The amounts depend on each other: the four days' "c" add up to "tr" (74.9 + 75 + 75 + 75 =
    // 299.9), and "tp" repeats the 825.4 given to variant() above. The days run from 8 to 11
    // November, for a return on the 12th.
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
    double online, double atStore, const QJsonObject& trip, const QJsonObject& people, const QJsonObject& cost)
{
    // The order's own payer is handed through here; the changes in "people" may still replace it
    // below, as they do for the daily chauffeur.
    order = variant(order, sn, status, payable, online, atStore, order.value("ui").toObject().value("prm").toString());
    order.insert(QStringLiteral("otp"), type);
    // The trip has to be edited before the places are read, since they take their names from the
    // new airport and district.
    edit(order, QStringLiteral("li"), trip);
    // The list names a trip's places by its stores: they follow the airport or district the
    // variant names, so that a row never shows another trip than its details.
    QJsonObject places = order.value(QStringLiteral("li")).toObject();
    // The airport goes before the district. The drop-off order clears "pan" and sets "pdn" and
    // "dan", so its start is named after the district and its end after the airport. With both
    // empty the store keeps its name.
    const auto follow = [&places](const char* store, const char* airport, const char* district) {
        const QString name = places.value(QLatin1String(airport)).toString().isEmpty()
            ? places.value(QLatin1String(district)).toString()
            : places.value(QLatin1String(airport)).toString();
        if (name.isEmpty())
            return;
        QJsonObject place = places.value(QLatin1String(store)).toObject();
        place.insert(QStringLiteral("n"), name);
        places.insert(QLatin1String(store), place);
    };
    follow("pi", "pan", "pdn");
    follow("di", "dan", "ddn");
    // "places" is a copy, so the renamed stores reach the order only here.
    order.insert(QStringLiteral("li"), places);
    edit(order, QStringLiteral("ui"), people);
    edit(order, QStringLiteral("c"), cost);
    return order;
}
// One of the bulk account's orders, made from the samples: believable cities, stores, cars,
// firms and services, dates spread around the sample day, every status in turn.
OrderBook::Order bulkOrder(int index, const QJsonObject& selfDrive, const QJsonObject& chauffeur)
{
    struct City {
        const char* name;
        const char* store;
        const char* address;
        const char* otherStore;
    };
    static const City kCities[] = {
        {"北京", "北京首都机场T3店", "北京市顺义区首都机场3号航站楼停车楼一层", "北京国贸店"},
        {"上海", "上海虹桥机场T2店", "上海市闵行区申虹路99号", "上海人民广场店"},
        {"广州", "广州白云机场店", "广州市白云区机场路282号", "广州天河体育中心店"},
        {"深圳", "深圳宝安机场店", "深圳市宝安区机场路1号", "深圳福田会展中心店"},
        {"杭州", "杭州东站店", "杭州市江干区天城路1号", "杭州西湖文化广场店"},
        {"成都", "成都双流机场店", "成都市双流区机场路", "成都春熙路店"},
        {"南京", "南京南站店", "南京市雨花台区玉兰路98号", "南京新街口店"},
        {"西安", "西安咸阳机场店", "西安市渭城区机场西路", "西安钟楼店"},
    };
    static const char* const kCars[][2] = {{"大众", "速腾 1.6L"}, {"丰田", "卡罗拉 1.6L"}, {"本田", "雅阁 2.0L"},
        {"别克", "GL8 商务车"}, {"日产", "轩逸 1.6L"}, {"奥迪", "A6L 2.0T"}, {"福特", "福克斯 1.8L"}};
    static const char* const kFirms[] = {"Velmora租车", "安途租车", "鸿运租车", "华通专车", "Velmora专车"};
    static const int kTypes[] = {3, 6, 3, 4, 7, 3, 8};
    // The status follows the dates: a rental over is finished or was cancelled, one under way
    // has its car, one ahead waits, is confirmed or paid, or was cancelled.
    static const char* const kOver[] = {"已完成", "已完成", "已取消"};
    static const char* const kAhead[] = {"待支付", "待确认", "已确认", "已支付", "已取消"};

    // The tables are walked round by remainder. With eight cities and seven types, the same two
    // rows meet again only after 56 orders; the cars, seven as well, go in step with the types.
    const City& city = kCities[index % std::size(kCities)];
    const int type = kTypes[index % std::size(kTypes)];
    const QDate sampleDay(2013, 11, 5);
    // From 80 days before the sample day to 16 after it, that is from 17 August to 21 November;
    // then the dates start over at index 97.
    const QDate pickUp = sampleDay.addDays(index % 97 - 80);
    const QDate returnDay = pickUp.addDays(1 + index % 4);
    // Booked days before the pick-up and before the sample day, which is shown as today: any
    // hour of today lies ahead of now just after midnight.
    const QDate bookedOn = std::min(pickUp.addDays(-(3 + index % 5)), sampleDay.addDays(-1));
    const int bookedHour = 8 + index % 12;
    // Booking date, type and the index in five digits: index 0 is picked up on 17 August and
    // booked three days before, which gives 130814300000. The index keeps the numbers apart, and
    // the book needs that, as orders with the same number replace each other.
    const QString sn = bookedOn.toString(QStringLiteral("yyMMdd")) + QString::number(type)
        + QStringLiteral("%1").arg(index, 5, 10, QLatin1Char('0'));
    // Some amounts end in a half: index 1 gives 180 + 37 + 0.5 = 217.5.
    const double amount = 180 + (index * 37) % 2400 + (index % 3) * 0.5;
    // A return on the sample day itself still counts as under way. Index 78 runs from 3 to 6
    // November and has its car; index 81 starts on the 6th, lies ahead and takes the second status
    // of that list, 待确认.
    const QString status = returnDay < sampleDay ? QString::fromUtf8(kOver[index % std::size(kOver)])
        : pickUp <= sampleDay                    ? QStringLiteral("已取车")
                                                 : QString::fromUtf8(kAhead[index % std::size(kAhead)]);

    // Only an order waiting for payment is payable, with the whole amount online; for all others
    // the amount is due at the store. Type 3 comes from the self-drive sample, every other type
    // from the chauffeur one.
    QJsonObject data = variant(type == 3 ? selfDrive : chauffeur, sn, status, status == QStringLiteral("待支付"),
        status == QStringLiteral("待支付") ? amount : 0, status == QStringLiteral("待支付") ? 0 : amount,
        OrderBook::kBulkMobile);
    data.insert(QStringLiteral("otp"), type);
    data.insert(QStringLiteral("at"),
        bookedOn.toString(QStringLiteral("yyyy-MM-dd "))
            + QStringLiteral("%1:%2:00")
                  .arg(bookedHour, 2, 10, QLatin1Char('0'))
                  .arg(index % 60, 2, 10, QLatin1Char('0')));
    const auto& car = kCars[index % std::size(kCars)];
    edit(data, QStringLiteral("ci"), {{"bn", car[0]}, {"my", car[0]}, {"cn", car[1]}});
    edit(data, QStringLiteral("c"), {{"pn", kFirms[index % std::size(kFirms)]}});
    const QJsonObject store{{"n", city.store}, {"a", city.address}, {"ct", "22:00"}, {"ot", "08:00"}};
    // One order in four names the city's other store for the return.
    const QJsonObject otherStore{{"n", index % 4 == 0 ? city.otherStore : city.store}, {"a", city.address}};
    edit(data, QStringLiteral("li"),
        {{"pcn", city.name}, {"dcn", city.name}, {"pd", pickUp.toString(QStringLiteral("yyyy-MM-dd"))}, {"pt", "10:00"},
            {"dd", returnDay.toString(QStringLiteral("yyyy-MM-dd"))}, {"dt", "18:00"}, {"pi", store},
            {"di", otherStore}});
    OrderBook::Order order{data, OrderBook::kBulkMobile, QStringLiteral("STANDIN-BULK-DEVICE"), OrderBook::kBulkMobile};
    // The flags have to agree with the status text: isPayable() and advance() go by them, and
    // status() reads them before the "st" in the data.
    order.paid = status == QStringLiteral("已支付");
    order.cancelled = status == QStringLiteral("已取消");
    order.finished = status == QStringLiteral("已完成");
    if (status == QStringLiteral("已取车"))
        order.stage = status;
    return order;
}

} // namespace

OrderBook::OrderBook()
{
    // The samples were booked the evening before the sample day: moved to today, never later
    // than now. The chauffeur sample names no time of booking, which every list row shows.
    QJsonObject selfDrive = sampleOrder(kSelfDriveOrder);
    // An empty sample must stay empty: with a booking time in it, book() would take it for an
    // order.
    if (!selfDrive.isEmpty())
        selfDrive.insert(QStringLiteral("at"), QStringLiteral("2013-11-04 21:12:40"));
    QJsonObject chauffeur = sampleOrder(kChauffeurOrder);
    if (!chauffeur.isEmpty())
        chauffeur.insert(QStringLiteral("at"), QStringLiteral("2013-11-04 14:32:10"));
    const QString chauffeurPayer
        = chauffeur.value(QStringLiteral("ui")).toObject().value(QStringLiteral("prm")).toString();
    // The braces give data, owner, device and telephone, which is what ordersOf(), ordersFrom()
    // and ordersMatching() search by.
    book(kSelfDriveOrder, {selfDrive, kDemoMobile, kDemoDevice, kDemoMobile});
    book(kChauffeurOrder, {chauffeur, kDemoMobile, kDemoDevice, chauffeurPayer});
    book(kPayableChauffeurOrder,
        {variant(chauffeur, kPayableChauffeurOrder, QStringLiteral("待支付"), true, 1288.8, 200.5, chauffeurPayer),
            kDemoMobile, kDemoDevice, chauffeurPayer});
    // A guest's order has no owner, so ordersOf() does not list it; it is found by its device,
    // telephone or number.
    book(kGuestOrder,
        {variant(selfDrive, kGuestOrder, QStringLiteral("待支付"), true, 12345.67, 0, kGuestTelephone), QString(),
            kGuestDevice, kGuestTelephone});
    // Finished: booked, picked up and returned before the sample day.
    QJsonObject finishedData = variant(selfDrive, kFinishedOrder, QStringLiteral("已完成"), false, 0, 546, kDemoMobile);
    finishedData.insert(QStringLiteral("at"), QStringLiteral("2013-10-12 20:41:05"));
    finishedData.remove(QStringLiteral("tip"));
    edit(finishedData, QStringLiteral("li"), {{"pd", "2013-10-18"}, {"dd", "2013-10-20"}});
    // The days follow the new dates: 18 and 19 October are listed, and the 20th is the return.
    edit(finishedData, QStringLiteral("c"),
        {{"di",
            QJsonArray{QJsonObject{{"d", "10月18日"}, {"c", 188}, {"i", 40}},
                QJsonObject{{"d", "10月19日"}, {"c", 188}, {"i", 40}}}}});
    Order finished{finishedData, kDemoMobile, kDemoDevice, kDemoMobile};
    // The text in the data alone would not stop advance(); this flag does.
    finished.finished = true;
    book(kFinishedOrder, finished);

    Order oneWay{oneWayOrder(selfDrive), kDemoMobile, kDemoDevice, kDemoMobile};
    // The data says 已确认, but the flag goes first in status(), so the order shows as cancelled.
    oneWay.cancelled = true;
    book(kOneWayOrder, oneWay);
    // A daily chauffeur: a plan of days, the one night away marked by "dbs", paid for by someone
    // else.
    const QJsonObject daily = chauffeurOf(chauffeur, kDailyChauffeurOrder, 4, QStringLiteral("待支付"), true, 1580.5, 0,
        {{"pan", ""}, {"pds", 3}, {"ddn", ""}},
        {{"prn", "王强"}, {"prm", "13600136000"}, {"prg", "先生"}, {"pbc", "(null)"}, {"fn", ""},
            {"rem", "需要儿童座椅"}},
        {{"lh", 10}, {"tm", 200}, {"o", 60}, {"e", 3}, {"im", true}, {"pn", "Velmora专车"},
            {"di",
                QJsonArray{QJsonObject{{"d", "11月10日"}, {"rm", "上海市区包车"}},
                    QJsonObject{{"d", "11月11日"}, {"rm", "上海至苏州"}},
                    QJsonObject{{"d", "11月12日"}, {"rm", "苏州返回上海"}, {"dbs", 1}}}}});
    // Owner and telephone differ here: the demo account lists the order as its own, while a search
    // by telephone finds it under the payer's number.
    book(kDailyChauffeurOrder, {daily, kDemoMobile, kDemoDevice, QStringLiteral("13600136000")});
    // Confirmed, paid for at the end of the day.
    const QJsonObject wedding = chauffeurOf(chauffeur, kWeddingOrder, 8, QStringLiteral("已确认"), false, 0, 1680,
        {{"pan", ""}, {"pdn", "徐汇区"}, {"pds", 1}}, {{"pbc", ""}, {"fn", ""}, {"ih", "上海喜事婚庆有限公司"}},
        {{"lh", 6}, {"tm", 80}, {"o", 0}, {"e", 0}, {"io", false}, {"pk", false}, {"tr", 1680}, {"di", QJsonArray()}});
    // The changes for this order leave "prm" alone, so the telephone is still the chauffeur
    // sample's payer.
    book(kWeddingOrder, {wedding, kDemoMobile, kDemoDevice, wedding["ui"].toObject()["prm"].toString()});
    const QJsonObject dropOff = chauffeurOf(chauffeur, kAirportDropOffOrder, 7, QStringLiteral("待支付"), true, 199.9,
        0, {{"pan", ""}, {"dan", "虹桥国际机场"}, {"pdn", "静安区"}, {"ddn", ""}}, {{"pbc", ""}},
        {{"lh", 0}, {"tm", 0}, {"o", 0}, {"e", 0}, {"io", false}, {"idf", false}, {"irb", false}, {"pk", false},
            {"in", false}, {"di", QJsonArray()}});
    book(kAirportDropOffOrder, {dropOff, kDemoMobile, kDemoDevice, dropOff["ui"].toObject()["prm"].toString()});
    bookBulkAccount(selfDrive, chauffeur);
    // This has to come last: an order booked after the copy would count as changed and be written
    // out by each saved().
    m_samples = m_orders;
}

void OrderBook::bookBulkAccount(const QJsonObject& selfDrive, const QJsonObject& chauffeur)
{
    // Both samples are needed, as the types alternate between them; without either one the bulk
    // account stays empty.
    if (selfDrive.isEmpty() || chauffeur.isEmpty())
        return;
    for (int i = 0; i < kBulkOrders; ++i) {
        Order order = bulkOrder(i, selfDrive, chauffeur);
        // bulkOrder() makes the number itself, so it is read back from the data to serve as the
        // key.
        book(order.data.value(QStringLiteral("sn")).toString(), order);
    }
}

void OrderBook::book(const QString& sn, const Order& order)
{
    // An order without data is dropped silently, and one under a number already in the book
    // replaces the old one, which is how restore() updates the samples.
    if (!order.data.isEmpty())
        m_orders.insert(sn, order);
}

void OrderBook::add(const QString& sn, Order order)
{
    // The running number decides the place in the lists, so orders added later come after those
    // added before. It is set on the copy passed in, and the caller's order does not get it.
    order.booking = ++m_bookings;
    book(sn, order);
}

// restoredOrder() and sameOrder() name the same fields as this function. A new field of Order
// belongs in all three, or it is lost on restoring or its change is not noticed by saved().
QJsonObject OrderBook::savedOrder(const Order& order)
{
    return {{QStringLiteral("data"), order.data}, {QStringLiteral("owner"), order.owner},
        {QStringLiteral("device"), order.device}, {QStringLiteral("telephone"), order.telephone},
        {QStringLiteral("paid"), order.paid}, {QStringLiteral("cancelled"), order.cancelled},
        {QStringLiteral("finished"), order.finished}, {QStringLiteral("datedAsBooked"), order.datedAsBooked},
        {QStringLiteral("stage"), order.stage}, {QStringLiteral("booking"), order.booking}};
}

OrderBook::Order OrderBook::restoredOrder(const QJsonObject& saved)
{
    // A key missing from the saved state reads as empty, false or 0.
    Order order;
    order.data = saved.value(QStringLiteral("data")).toObject();
    order.owner = saved.value(QStringLiteral("owner")).toString();
    order.device = saved.value(QStringLiteral("device")).toString();
    order.telephone = saved.value(QStringLiteral("telephone")).toString();
    order.paid = saved.value(QStringLiteral("paid")).toBool();
    order.cancelled = saved.value(QStringLiteral("cancelled")).toBool();
    order.finished = saved.value(QStringLiteral("finished")).toBool();
    order.datedAsBooked = saved.value(QStringLiteral("datedAsBooked")).toBool();
    order.stage = saved.value(QStringLiteral("stage")).toString();
    order.booking = saved.value(QStringLiteral("booking")).toInt();
    return order;
}

bool OrderBook::sameOrder(const Order& one, const Order& other)
{
    // One difference is enough for saved() to keep the order, so a sample that has merely been
    // paid is written out in full.
    return one.data == other.data && one.owner == other.owner && one.device == other.device
        && one.telephone == other.telephone && one.paid == other.paid && one.cancelled == other.cancelled
        && one.finished == other.finished && one.datedAsBooked == other.datedAsBooked && one.stage == other.stage
        && one.booking == other.booking;
}

QJsonObject OrderBook::saved() const
{
    // The thousand samples are made again at each start: only what differs from them is kept.
    QJsonObject orders;
    for (auto it = m_orders.constBegin(); it != m_orders.constEnd(); ++it) {
        const auto sample = m_samples.constFind(it.key());
        // Kept are the orders whose number no sample has and the samples that have changed since
        // the start.
        if (sample == m_samples.constEnd() || !sameOrder(*sample, *it))
            orders.insert(it.key(), savedOrder(*it));
    }
    return {{QStringLiteral("orders"), orders}, {QStringLiteral("bookings"), m_bookings}};
}

// Lays saved orders over the ones already in the book. The counter ends at the highest of its own
// value, the orders' numbers and the saved counter, so the next add() cannot give out a used
// number: with 2, 5 and 4 it becomes 5, and the next order gets 6.
void OrderBook::restore(const QJsonObject& state)
{
    const QJsonObject orders = state.value(QStringLiteral("orders")).toObject();
    for (auto it = orders.constBegin(); it != orders.constEnd(); ++it) {
        const Order order = restoredOrder(it.value().toObject());
        book(it.key(), order);
        m_bookings = std::max(m_bookings, order.booking);
    }
    m_bookings = std::max(m_bookings, state.value(QStringLiteral("bookings")).toInt());
}

OrderBook::Order* OrderBook::find(const QString& sn)
{
    const auto found = m_orders.find(sn);
    // The pointer leads to the entry in the book, so what is changed through it changes the order
    // itself, while the copy in m_samples stays as it was. An unknown number gives null.
    return found == m_orders.end() ? nullptr : &*found;
}

const OrderBook::Order* OrderBook::find(const QString& sn) const
{
    const auto found = m_orders.constFind(sn);
    return found == m_orders.constEnd() ? nullptr : &*found;
}

QStringList OrderBook::numbersWhere(const std::function<bool(const Order&)>& test) const
{
    // Pairs sort by booking first and by number where the bookings are equal: (2, A), (0, C) and
    // (0, B) come out as B, C, A.
    QList<std::pair<int, QString>> found;
    for (auto it = m_orders.constBegin(); it != m_orders.constEnd(); ++it) {
        if (test(*it))
            found.append({it->booking, it.key()});
    }
    std::sort(found.begin(), found.end());
    QStringList numbers;
    for (const auto& [booking, sn] : found)
        numbers.append(sn);
    return numbers;
}

QStringList OrderBook::ordersOf(const QString& mobile) const
{
    // Without the test for an empty mobile, a caller with none would be given the guests' orders,
    // whose owner is empty too.
    return numbersWhere([&mobile](const Order& order) { return !mobile.isEmpty() && order.owner == mobile; });
}

QStringList OrderBook::ordersMatching(const QString& text) const
{
    return numbersWhere([&text](const Order& order) {
        // Telephone and number must match in full; an empty text finds nothing.
        return !text.isEmpty()
            && (order.telephone == text || order.data.value(QStringLiteral("sn")).toString() == text);
    });
}

QStringList OrderBook::ordersFrom(const QString& device) const
{
    // An empty device finds nothing, rather than the orders that carry none.
    return numbersWhere([&device](const Order& order) { return !device.isEmpty() && order.device == device; });
}

// Moves an order one step on and returns its new status, or an empty string if the number is
// unknown or the order is cancelled or finished.
QString OrderBook::advance(const QString& sn)
{
    static const QStringList kSteps
        = {QStringLiteral("待确认"), QStringLiteral("已确认"), QStringLiteral("已取车"), QStringLiteral("已完成")};
    Order* order = find(sn);
    if (!order || order->cancelled || order->finished)
        return QString();
    // Waiting or to pay moves to confirmed; a paid order, confirmed by then, to its car.
    const QString now = status(*order);
    const qsizetype step = now == QStringLiteral("已支付") ? 1 : kSteps.indexOf(now);
    // 待支付 is not among the steps, so its index is -1; the lower bound of 1 takes it straight to
    // 已确认, where 待确认 (0) arrives as well. Paid counts as step 1 and goes on to 已取车.
    order->stage = kSteps.at(std::max<qsizetype>(step + 1, 1));
    // Set together with the last step, so that the next call returns early instead of reaching
    // past the end of the list.
    order->finished = order->stage == kSteps.last();
    // A chauffeur supplier that confirms takes the whole price online from then on.
    if (order->stage == kSteps.at(1) && order->data.value(QStringLiteral("otp")).toInt() != 3 && !order->paid) {
        order->data.insert(QStringLiteral("cp"), true);
        // An order with a part due online keeps its split; otherwise the whole price moves over.
        // The bulk order with index 81, of type 7, has 777 due at the store; once confirmed it has
        // 777 online and 0 at the store.
        if (onlineAmount(*order) <= 0) {
            order->data.insert(QStringLiteral("op"),
                order->data.value(QStringLiteral("c")).toObject().value(QStringLiteral("tp")).toDouble());
            order->data.insert(QStringLiteral("sp"), 0);
        }
    }
    return status(*order);
}

// The first that applies wins: cancelled, paid, the stage reached, then the text the order was
// made with. A paid order whose car is taken therefore reads 已取车, not 已支付.
QString OrderBook::status(const Order& order)
{
    if (order.cancelled)
        return QStringLiteral("已取消");
    // Paid once confirmed, it reads paid until its car is taken.
    if (order.paid && (order.stage.isEmpty() || order.stage == QStringLiteral("已确认")))
        return QStringLiteral("已支付");
    if (!order.stage.isEmpty())
        return order.stage;
    return order.data.value(QStringLiteral("st")).toString();
}

bool OrderBook::isPayable(const Order& order)
{
    // The "cp" in the data only says that the order may be paid for; once it is paid, cancelled or
    // finished, the flags overrule it.
    return order.data.value(QStringLiteral("cp")).toBool() && !order.paid && !order.cancelled && !order.finished;
}

double OrderBook::onlineAmount(const Order& order)
{
    // An order without "op" has nothing due online and gives 0.
    return order.data.value(QStringLiteral("op")).toDouble();
}

QJsonObject OrderBook::details(const Order& order)
{
    // Works on a copy, so the stored "st" and "cp" keep their values and the status shown is
    // worked out anew on each call.
    QJsonObject data = order.data;
    data.insert(QStringLiteral("st"), status(order));
    data.insert(QStringLiteral("cp"), isPayable(order));
    return data;
}

#include "OrderService.h"

#include "StandinServer.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTimeZone>

namespace
{

const QString kText = QStringLiteral("text");

QDate beijingToday()
{
    return QDateTime::currentDateTime().toTimeZone(QTimeZone("Asia/Shanghai")).date();
}

QJsonObject place(const QString& name, const QString& address, const QString& opens, const QString& closes,
    const QString& longitude, const QString& latitude)
{
    return {{QStringLiteral("n"), name}, {QStringLiteral("a"), address}, {QStringLiteral("ot"), opens},
        {QStringLiteral("ct"), closes},
        {QStringLiteral("c"), QJsonObject{{QStringLiteral("x"), longitude}, {QStringLiteral("y"), latitude}}}};
}

// Date, time and seconds since 1970 of a Beijing time, as the itinerary carries them.
void putTime(QJsonObject& itinerary, const QString& prefix, const QDate& date, const QTime& time)
{
    const QDateTime moment(date, time, QTimeZone("Asia/Shanghai"));
    itinerary.insert(prefix + QStringLiteral("d"), date.toString(QStringLiteral("yyyy-MM-dd")));
    itinerary.insert(prefix + QStringLiteral("t"), time.toString(QStringLiteral("HH:mm")));
    itinerary.insert(prefix + QStringLiteral("ts"), static_cast<double>(moment.toSecsSinceEpoch()));
}

QString dayLabel(const QDate& date)
{
    return QStringLiteral("%1月%2日").arg(date.month()).arg(date.day());
}

} // namespace

void OrderService::registerRoutes(StandinServer& server)
{
    server.route(QStringLiteral("/orders/v121128/OrderDetails.php"), kText, this, &OrderService::details);
}

StandinReply OrderService::details(const StandinRequest& request) const
{
    const QString number = request.queryValue(QStringLiteral("sn"));
    QJsonObject order;
    if (number == kSelfDriveOrder)
        order = selfDriveOrder();
    else if (number == kChauffeurOrder)
        order = chauffeurOrder();
    if (order.isEmpty())
        return StandinReply::refusal(kText, QStringLiteral("订单不存在，请核对订单号"));
    // A look-up by telephone must name the telephone the order was placed with.
    const QString phone = request.queryValue(QStringLiteral("mp"));
    const QString booked = order.value(QStringLiteral("ui")).toObject().value(QStringLiteral("prm")).toString();
    if (!phone.isEmpty() && phone != booked)
        return StandinReply::refusal(kText, QStringLiteral("手机号码与订单不符"));
    return StandinReply::json({{QStringLiteral("success"), true}, {QStringLiteral("data"), order}});
}

QJsonObject OrderService::selfDriveOrder()
{
    const QDate pickup = beijingToday().addDays(3);
    const QString store = QStringLiteral("北京首都机场T3店");
    const QString address = QStringLiteral("北京市顺义区首都机场3号航站楼停车楼一层");
    QJsonObject itinerary{
        {QStringLiteral("pcn"), QStringLiteral("北京")},
        {QStringLiteral("dcn"), QStringLiteral("北京")},
        {QStringLiteral("pds"), 2},
        {QStringLiteral("pi"),
            place(store, address, QStringLiteral("07:00"), QStringLiteral("23:00"), QStringLiteral("116.614"),
                QStringLiteral("40.053"))},
        {QStringLiteral("di"),
            place(store, address, QStringLiteral("07:00"), QStringLiteral("23:00"), QStringLiteral("116.614"),
                QStringLiteral("40.053"))},
    };
    putTime(itinerary, QStringLiteral("p"), pickup, QTime(10, 0));
    putTime(itinerary, QStringLiteral("d"), pickup.addDays(2), QTime(10, 0));

    const QJsonObject car{
        {QStringLiteral("my"), QStringLiteral("大众")},
        {QStringLiteral("cn"), QStringLiteral("速腾 1.6L")},
        {QStringLiteral("ct"), QStringLiteral("紧凑型")},
        {QStringLiteral("cr"), QStringLiteral("三厢")},
        {QStringLiteral("dc"), QStringLiteral("1.6")},
        {QStringLiteral("cs"), QStringLiteral("5")},
        {QStringLiteral("cg"), QStringLiteral("AT")},
        {QStringLiteral("cgd"), QStringLiteral("自动")},
        {QStringLiteral("cp"), QString()},
        {QStringLiteral("bn"), QStringLiteral("大众")},
    };
    // Two days at 188 with insurance of 40 a day, a GPS for both days, a child seat and
    // the handling fee: 546 in all.
    const QJsonObject cost{
        {QStringLiteral("id"), QStringLiteral("88231")},
        {QStringLiteral("io"), false},
        {QStringLiteral("idf"), false},
        {QStringLiteral("ip"), false},
        {QStringLiteral("irb"), false},
        {QStringLiteral("pk"), false},
        {QStringLiteral("in"), true},
        {QStringLiteral("im"), false},
        {QStringLiteral("dpp"), false},
        {QStringLiteral("f"), 3000},
        {QStringLiteral("dcc"), 0},
        {QStringLiteral("tr"), 376},
        {QStringLiteral("ti"), 80},
        {QStringLiteral("ts"), 20},
        {QStringLiteral("dov"), QString()},
        {QStringLiteral("vas"),
            QJsonArray{QJsonObject{{QStringLiteral("n"), QStringLiteral("GPS导航仪")}, {QStringLiteral("p"), 20}},
                QJsonObject{{QStringLiteral("n"), QStringLiteral("儿童座椅")}, {QStringLiteral("p"), 30}}}},
        {QStringLiteral("di"),
            QJsonArray{QJsonObject{{QStringLiteral("d"), dayLabel(pickup)}, {QStringLiteral("c"), 188},
                           {QStringLiteral("i"), 40}},
                QJsonObject{{QStringLiteral("d"), dayLabel(pickup.addDays(1))}, {QStringLiteral("c"), 188},
                    {QStringLiteral("i"), 40}}}},
        {QStringLiteral("tp"), 546},
        {QStringLiteral("lh"), 0},
        {QStringLiteral("tm"), 0},
        {QStringLiteral("o"), 0},
        {QStringLiteral("e"), 0},
        {QStringLiteral("pn"), QStringLiteral("Velmora租车")},
    };
    const QJsonObject people{
        {QStringLiteral("prn"), QStringLiteral("张伟")},
        {QStringLiteral("prm"), QStringLiteral("13800138000")},
        {QStringLiteral("prg"), QStringLiteral("先生")},
        {QStringLiteral("urn"), QStringLiteral("张伟")},
        {QStringLiteral("urm"), QStringLiteral("13800138000")},
        {QStringLiteral("urg"), QStringLiteral("先生")},
        {QStringLiteral("ni"), false},
        {QStringLiteral("ih"), QStringLiteral("北京星辰科技有限公司")},
        {QStringLiteral("isa"), QStringLiteral("北京市朝阳区建国路88号")},
        {QStringLiteral("npb"), false},
        {QStringLiteral("rem"), QStringLiteral("航班到达后取车")},
        {QStringLiteral("pt"), QStringLiteral("1")},
        {QStringLiteral("e"), QStringLiteral("zhangwei@example.com")},
        {QStringLiteral("pn"), QStringLiteral("110105198001011234")},
        {QStringLiteral("dn"), QStringLiteral("110105198001011234")},
    };
    return {
        {QStringLiteral("li"), itinerary},
        {QStringLiteral("ci"), car},
        {QStringLiteral("c"), cost},
        {QStringLiteral("ui"), people},
        {QStringLiteral("st"), QStringLiteral("待支付")},
        {QStringLiteral("cc"), true},
        {QStringLiteral("otp"), 3},
        {QStringLiteral("sn"), kSelfDriveOrder},
        {QStringLiteral("at"),
            QDateTime(beijingToday(), QTime(9, 12, 40)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
        {QStringLiteral("pt"), 1},
        {QStringLiteral("do"), 0},
        {QStringLiteral("pat"), QStringLiteral("在线支付")},
        {QStringLiteral("cp"), true},
        {QStringLiteral("op"), 546},
        {QStringLiteral("sp"), 0},
        {QStringLiteral("si"), 1},
        {QStringLiteral("tip"), QStringLiteral("取车时请携带本人身份证、驾驶证原件及信用卡，门店将预授权3000元押金。")},
    };
}

QJsonObject OrderService::chauffeurOrder()
{
    const QDate day = beijingToday().addDays(5);
    QJsonObject itinerary{
        {QStringLiteral("pcn"), QStringLiteral("上海")},
        {QStringLiteral("pan"), QStringLiteral("浦东国际机场")},
        {QStringLiteral("dcn"), QStringLiteral("上海")},
        {QStringLiteral("ddn"), QStringLiteral("静安区")},
        {QStringLiteral("pds"), 1},
        {QStringLiteral("pi"),
            place(QStringLiteral("浦东国际机场T2航站楼"), QStringLiteral("上海市浦东新区迎宾大道6000号"), QString(),
                QString(), QStringLiteral("121.808"), QStringLiteral("31.151"))},
        {QStringLiteral("di"),
            place(QStringLiteral("静安嘉里中心"), QStringLiteral("上海市静安区南京西路1515号"), QString(), QString(),
                QStringLiteral("121.452"), QStringLiteral("31.228"))},
    };
    putTime(itinerary, QStringLiteral("p"), day, QTime(15, 30));
    putTime(itinerary, QStringLiteral("d"), day, QTime(17, 30));

    const QJsonObject car{
        {QStringLiteral("my"), QStringLiteral("别克")},
        {QStringLiteral("cn"), QStringLiteral("GL8 商务车")},
        {QStringLiteral("ct"), QStringLiteral("商务车")},
        {QStringLiteral("cs"), QStringLiteral("7")},
        {QStringLiteral("cg"), QStringLiteral("AT")},
        {QStringLiteral("bn"), QStringLiteral("别克")},
    };
    const QJsonObject cost{
        {QStringLiteral("id"), QStringLiteral("56120")},
        {QStringLiteral("io"), true},
        {QStringLiteral("idf"), true},
        {QStringLiteral("ip"), false},
        {QStringLiteral("irb"), true},
        {QStringLiteral("pk"), true},
        {QStringLiteral("in"), true},
        {QStringLiteral("im"), false},
        {QStringLiteral("dpp"), false},
        {QStringLiteral("tr"), 260},
        {QStringLiteral("ts"), 0},
        {QStringLiteral("di"),
            QJsonArray{QJsonObject{{QStringLiteral("d"), dayLabel(day)},
                {QStringLiteral("rm"), QStringLiteral("浦东机场接机，送至静安区")}}}},
        {QStringLiteral("tp"), 260},
        {QStringLiteral("lh"), 2},
        {QStringLiteral("tm"), 60},
        {QStringLiteral("o"), 50},
        {QStringLiteral("e"), 3},
        {QStringLiteral("pn"), QStringLiteral("Velmora专车")},
    };
    const QJsonObject people{
        {QStringLiteral("prn"), QStringLiteral("李娜")},
        {QStringLiteral("prm"), QStringLiteral("13912345678")},
        {QStringLiteral("prg"), QStringLiteral("女士")},
        {QStringLiteral("urn"), QStringLiteral("李娜")},
        {QStringLiteral("urm"), QStringLiteral("13912345678")},
        {QStringLiteral("urg"), QStringLiteral("女士")},
        {QStringLiteral("pc"), QStringLiteral("3")},
        {QStringLiteral("lc"), QStringLiteral("2")},
        {QStringLiteral("pa"), QStringLiteral("浦东国际机场T2到达大厅")},
        {QStringLiteral("da"), QStringLiteral("上海市静安区南京西路1515号")},
        {QStringLiteral("npb"), true},
        {QStringLiteral("pbc"), QStringLiteral("李娜女士")},
        {QStringLiteral("fn"), QStringLiteral("MU5102")},
        {QStringLiteral("em"), QStringLiteral("lina@example.com")},
        {QStringLiteral("pt"), QStringLiteral("1")},
    };
    return {
        {QStringLiteral("li"), itinerary},
        {QStringLiteral("ci"), car},
        {QStringLiteral("c"), cost},
        {QStringLiteral("ui"), people},
        {QStringLiteral("st"), QStringLiteral("已确认")},
        {QStringLiteral("cc"), true},
        {QStringLiteral("otp"), 6},
        {QStringLiteral("sn"), kChauffeurOrder},
        {QStringLiteral("pt"), 1},
        {QStringLiteral("do"), 0},
        {QStringLiteral("pat"), QStringLiteral("在线支付")},
        {QStringLiteral("cp"), false},
        {QStringLiteral("op"), 0},
        {QStringLiteral("sp"), 0},
        {QStringLiteral("si"), 4},
    };
}

#include "ChannelBookingService.h"

#include "BookedOrderCheck.h"
#include "QuoteService.h"
#include "StandinTlsTest.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace
{
// The two times lie exactly 72 hours apart. They go into the market search, into the requests and
// into the order rows expected back, so all three must use the same text.
const QString kChannelBookingServiceRent = QStringLiteral("2030-05-01 10:00");
const QString kChannelBookingServiceReturn = QStringLiteral("2030-05-04 10:00");

// The Top1 and Avis channels over TLS, for a quote of each firm in 上海 with two stores.
class ChannelBookingServiceTest : public StandinTlsTest
{
protected:
    // Searches the market with the same city and times that pairs() later sends, so the price
    // found here is the one the channel should work out again. Returns the first match, or nullopt
    // when the firm has none, which the callers assert on before they read the quote.
    std::optional<QuoteMarket::Quote> quoteOf(const char* firm)
    {
        const QuoteMarket& market = server.quotes().market();
        QuoteConditions conditions;
        conditions.rentCityId = market.cityByName(QStringLiteral("上海"))->id;
        conditions.returnCityId = conditions.rentCityId;
        conditions.rentTime = QuoteConditions::parseTime(kChannelBookingServiceRent);
        conditions.returnTime = QuoteConditions::parseTime(kChannelBookingServiceReturn);
        for (const QuoteMarket::QuotedCar& car : market.search(conditions, true).cars) {
            for (const QuoteMarket::Quote& candidate : car.quotes) {
                // A second store is needed because the Top1 test picks up at stores.at(1) and
                // returns to the first. Discounted quotes are passed over so that price.total can
                // serve as the plain price in the sums below.
                if (candidate.firm->code == QLatin1String(firm) && candidate.stores.size() > 1 && !candidate.discount)
                    return candidate;
            }
        }
        return std::nullopt;
    }
    // Puts the rental and the car in front of the caller's own pairs. The same city goes in as rc
    // and rec, matching the one-city search in quoteOf(). addQueryItem appends and does not
    // replace, so a key repeated in more would be sent twice.
    static QUrlQuery pairs(const QuoteMarket::Quote& quote, const QList<QPair<QString, QString>>& more)
    {
        QUrlQuery query;
        for (const auto& [key, value] :
            QList<QPair<QString, QString>>{{"rt", kChannelBookingServiceRent}, {"ret", kChannelBookingServiceReturn},
                {"rc", quote.cityId}, {"rec", quote.cityId}, {"cid", QString::number(quote.car->carId)}})
            query.addQueryItem(key, value);
        for (const auto& [key, value] : more)
            query.addQueryItem(key, value);
        return query;
    }
    QJsonObject get(const QString& path, const QUrlQuery& query) const
    {
        // The times hold a space and the renter's name is Chinese, so the query has to be
        // percent-encoded before it is joined to the path.
        return client->get(path + QLatin1Char('?') + query.toString(QUrl::FullyEncoded)).json();
    }
    // The position of sdi matters: the Top1 test drops it with removeAt(0), so it has to stay the
    // first pair. The telephone is a parameter because bookings are looked up by it.
    static QList<QPair<QString, QString>> renter(const QString& mobile)
    {
        return {{"sdi", "x"}, {"uml", "10"}, {"uci", "2,19"}, {"g", "1"}, {"n", "张三"}, {"pt", "43"},
            {"pn", "310101198001011234"}, {"mp", mobile}, {"e", "a@b.cn"}, {"rm", ""}, {"dn", "D1"}, {"da", "1"}};
    }
};
} // namespace

TEST_F(ChannelBookingServiceTest, Top1PricesItsStoresAndServicesAndGrantsTheDiscountOnlyToAFirstRenter)
{
    const auto quote = quoteOf("TOP1");
    ASSERT_TRUE(quote.has_value());
    const QString first = quote->stores.first()->id;
    const QString second = quote->stores.at(1)->id;
    const int total = quote->price.total;
    const int days = quote->price.days;
    const QString check = ChannelBookingService::kTop1 + QStringLiteral("CheckPrice.php");

    // With the same store at both ends and no service, the price sent equals the price worked out,
    // so m is true.
    QJsonObject reply
        = get(check, pairs(*quote, {{"rsi", first}, {"resi", first}, {"re", "2"}, {"p", QString::number(total)}}));
    EXPECT_TRUE(reply.value(QStringLiteral("data")).toObject().value(QStringLiteral("m")).toBool());
    EXPECT_FALSE(reply.value(QStringLiteral("text")).toString().isEmpty());
    // Another pick-up store and one service now raise the price while p still sends the old total,
    // so m turns false and the reply carries the new sum. With 3 days the service adds 10 * 3 = 30
    // on top of otherShopFee.
    reply
        = get(check, pairs(*quote, {{"rsi", second}, {"resi", first}, {"vas_2", "1"}, {"p", QString::number(total)}}));
    EXPECT_FALSE(reply.value(QStringLiteral("data")).toObject().value(QStringLiteral("m")).toBool());
    EXPECT_EQ(reply.value(QStringLiteral("data")).toObject().value(QStringLiteral("p")).toInt(),
        total + quote->firm->otherShopFee + 10 * days);

    const QString firstRent = ChannelBookingService::kTop1 + QStringLiteral("CheckFirstRent.php");
    const QUrlQuery asked(
        {{"n", "张三"}, {"g", "1"}, {"pt", "43"}, {"pn", "310101198001011234"}, {"mp", "13912345678"}, {"did", "121"}});
    // This must run before any order is saved for the telephone, as the same query is asked again
    // after the booking and must then give false.
    EXPECT_TRUE(get(firstRent, asked).value(QStringLiteral("data")).toObject().value(QStringLiteral("m")).toBool());
    // A copy keeps asked intact for the later call. The old did is removed first, since adding
    // alone would leave both values in the query.
    QUrlQuery unknown = asked;
    unknown.removeQueryItem(QStringLiteral("did"));
    unknown.addQueryItem(QStringLiteral("did"), QStringLiteral("999"));
    // An unknown did fails the request as a whole, through success, whereas a renter who does not
    // qualify gets a reply with m false.
    EXPECT_FALSE(get(firstRent, unknown).value(QStringLiteral("success")).toBool());

    const QString save = ChannelBookingService::kTop1 + QStringLiteral("SaveOrder.php");
    // The price is left out of the shared order, so each save can append its own p.
    auto order = renter(QStringLiteral("13912345678"))
        + QList<QPair<QString, QString>>{{"i", "DEVICE-1"}, {"rs", first}, {"res", first}, {"re", "2"}, {"pm", "0"}};
    // A price of 1 is refused, but the reply still names the right total, which the next save then
    // sends.
    reply = get(save, pairs(*quote, order + QList<QPair<QString, QString>>{{"p", "1"}}));
    EXPECT_FALSE(reply.value(QStringLiteral("success")).toBool());
    EXPECT_EQ(reply.value(QStringLiteral("data")).toObject().value(QStringLiteral("p")).toInt(), total);
    reply = get(save, pairs(*quote, order + QList<QPair<QString, QString>>{{"p", QString::number(total)}}));
    ASSERT_TRUE(reply.value(QStringLiteral("success")).toBool());
    EXPECT_FALSE(reply.value(QStringLiteral("data")).toObject().value(QStringLiteral("sn")).toString().isEmpty());

    // Booked once, the renter is no first renter any more.
    EXPECT_FALSE(get(firstRent, asked).value(QStringLiteral("data")).toObject().value(QStringLiteral("m")).toBool());
    // The price is unchanged from the accepted order, so the text is compared as well to prove
    // that the refusal comes from the discount and not from the sum.
    reply = get(
        save, pairs(*quote, order + QList<QPair<QString, QString>>{{"did", "121"}, {"p", QString::number(total)}}));
    EXPECT_FALSE(reply.value(QStringLiteral("success")).toBool());
    EXPECT_EQ(reply.value(QStringLiteral("text")).toString(), QStringLiteral("您不是首次租车，不能使用该优惠"));
    // Takes out sdi, the first pair of renter(). The rest is the order that was accepted above.
    order.removeAt(0);
    EXPECT_FALSE(get(save, pairs(*quote, order + QList<QPair<QString, QString>>{{"p", QString::number(total)}}))
                     .value(QStringLiteral("success"))
                     .toBool());
}

TEST_F(ChannelBookingServiceTest, AvisNamesItsListPriceOffersServicesPerStorePairAndBooksOnlyThose)
{
    const auto quote = quoteOf("AVIS");
    ASSERT_TRUE(quote.has_value());
    const QString first = quote->stores.first()->id;
    const int total = quote->price.total;
    const QString check = ChannelBookingService::kAvis + QStringLiteral("CheckPrice.php");
    // Avis is sent a wrong price of 1 and still answers with the real total. Its m is a number,
    // where Top1's is a boolean, so it is read with toInt().
    QJsonObject reply = get(check,
        pairs(*quote, {{"rsi", first}, {"resi", first}, {"did", "0"}, {"sddi", quote->selfDriveId()}, {"p", "1"}}));
    const QJsonObject data = reply.value(QStringLiteral("data")).toObject();
    EXPECT_EQ(data.value(QStringLiteral("m")).toInt(), total);
    EXPECT_EQ(data.value(QStringLiteral("p")).toInt(), total);
    EXPECT_FALSE(reply.contains(QStringLiteral("text")));

    const QString list = ChannelBookingService::kAvis + QStringLiteral("GetVasList.php");
    const QJsonArray services = get(list, QUrlQuery({{"sddi", quote->selfDriveId()}, {"rsi", first}, {"resi", first}}))
                                    .value(QStringLiteral("data"))
                                    .toArray();
    ASSERT_GE(services.size(), 4);
    EXPECT_EQ(services.first().toObject().value(QStringLiteral("ir")).toInt(), 1);
    // The services belong to a pair of stores: with S3 as the pick-up store the list comes back
    // empty, though the car and the return store are the same.
    EXPECT_TRUE(get(list, QUrlQuery({{"sddi", quote->selfDriveId()}, {"rsi", "S3"}, {"resi", first}}))
                    .value(QStringLiteral("data"))
                    .toArray()
                    .isEmpty());

    const QString save = ChannelBookingService::kAvis + QStringLiteral("SaveOrder.php");
    const auto order = renter(QStringLiteral("13912345678"))
        + QList<QPair<QString, QString>>{{"rs", first}, {"res", first}, {"did", "0"}, {"vas_2", "1"}};
    // vas_2 costs 20 a day at Avis, so 3 days add 60 to the total.
    const int price = total + 20 * quote->price.days;
    EXPECT_TRUE(get(save, pairs(*quote, order + QList<QPair<QString, QString>>{{"p", QString::number(price)}}))
                    .value(QStringLiteral("success"))
                    .toBool());
    // The price stays as it was in the accepted order, so vas_9 is the one difference between the
    // two requests.
    EXPECT_FALSE(
        get(save, pairs(*quote, order + QList<QPair<QString, QString>>{{"vas_9", "1"}, {"p", QString::number(price)}}))
            .value(QStringLiteral("success"))
            .toBool());
}

// A booking is listed where an app that lost its answer looks for it: under its telephone,
// with the car, the firm, the rental's times and the moment it was booked in Beijing time.
// Top1's pay method "1" asks the whole price online; its "2" and every Avis order ask nothing
// online; each reads back at the price booked, the service chosen included.
TEST_F(ChannelBookingServiceTest, AnOrderAsksOnlineWhatItsPayMethodSaid)
{
    // A null method marks the Avis row. The loop derives top1 from it, so a new Top1 case needs a
    // method string.
    const struct {
        const char* firm;
        const char* method;
        bool online;
    } cases[] = {{"TOP1", "1", true}, {"TOP1", "2", false}, {"AVIS", nullptr, false}};
    int renters = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.firm) + (c.method ? c.method : ""));
        const auto quote = quoteOf(c.firm);
        ASSERT_TRUE(quote.has_value());
        const bool top1 = c.method != nullptr;
        const QString store = quote->stores.first()->id;
        // The GPS of each firm's list, charged by the day.
        const int price = quote->price.total + (top1 ? 10 : 20) * quote->price.days;
        // Each case books under its own telephone, 13911111001 to 13911111003. The single digit
        // appended keeps the number at eleven digits for up to nine cases.
        auto order = renter(QStringLiteral("1391111100%1").arg(++renters))
            + QList<QPair<QString, QString>>{
                {"rs", store}, {"res", store}, {"vas_2", "1"}, {"p", QString::number(price)}};
        order += top1 ? QList<QPair<QString, QString>>{{"i", "DEVICE-1"}, {"re", c.method}, {"pm", "0"}}
                      : QList<QPair<QString, QString>>{{"did", "0"}};
        const QJsonObject booked = get(
            (top1 ? ChannelBookingService::kTop1 : ChannelBookingService::kAvis) + QStringLiteral("SaveOrder.php"),
            pairs(*quote, order));
        ASSERT_TRUE(booked.value(QStringLiteral("success")).toBool()) << QJsonDocument(booked).toJson().toStdString();
        // The second amount is the part asked online: the full price for the first case and zero
        // for the other two.
        BookedOrderCheck::expectAmountsAgree(server.baseUrl(),
            booked.value(QStringLiteral("data")).toObject().value(QStringLiteral("sn")).toString(),
            Amount::fromYuan(price), Amount::fromYuan(c.online ? price : 0));
    }
}

TEST_F(ChannelBookingServiceTest, ABookingIsListedUnderItsTelephoneAsBookedJustNow)
{
    for (const char* firm : {"TOP1", "AVIS"}) {
        SCOPED_TRACE(firm);
        const auto quote = quoteOf(firm);
        ASSERT_TRUE(quote.has_value());
        const bool top1 = quote->firm->code == QLatin1String("TOP1");
        // The firms use different telephones because both bookings are made on one server, and the
        // list for a telephone must hold exactly one row.
        const QString mobile = top1 ? QStringLiteral("13911110001") : QStringLiteral("13911110002");
        const QString store = quote->stores.first()->id;
        auto order = renter(mobile)
            + QList<QPair<QString, QString>>{{"rs", store}, {"res", store}, {"p", QString::number(quote->price.total)}};
        order += top1 ? QList<QPair<QString, QString>>{{"i", "DEVICE-1"}, {"re", "2"}, {"pm", "0"}}
                      : QList<QPair<QString, QString>>{{"did", "0"}};
        const QString saved
            = (top1 ? ChannelBookingService::kTop1 : ChannelBookingService::kAvis) + QStringLiteral("SaveOrder.php");
        const QString sn = get(saved, pairs(*quote, order))
                               .value(QStringLiteral("data"))
                               .toObject()
                               .value(QStringLiteral("sn"))
                               .toString();
        ASSERT_FALSE(sn.isEmpty());

        const QJsonArray rows = get(QStringLiteral("/orders/v121128/OrderList.php"), QUrlQuery({{"query", mobile}}))
                                    .value(QStringLiteral("data"))
                                    .toArray();
        ASSERT_EQ(rows.size(), 1);
        const QJsonObject row = rows.first().toObject();
        EXPECT_EQ(row.value(QStringLiteral("sn")).toString(), sn);
        EXPECT_EQ(row.value(QStringLiteral("cn")).toString(), quote->car->brand + QLatin1Char(' ') + quote->car->name);
        EXPECT_EQ(row.value(QStringLiteral("cpn")).toString(), quote->firm->chinese);
        EXPECT_EQ(row.value(QStringLiteral("rt")).toString(), kChannelBookingServiceRent);
        EXPECT_EQ(row.value(QStringLiteral("ret")).toString(), kChannelBookingServiceReturn);
        EXPECT_EQ(row.value(QStringLiteral("stn")).toString(), QStringLiteral("已提交"));
        QDateTime at = QDateTime::fromString(row.value(QStringLiteral("at")).toString(), "yyyy-MM-dd HH:mm:ss");
        // fromString reads the text as local time. setTimeZone keeps the clock reading and changes
        // the zone, so 12:00:00 comes to mean 04:00:00 UTC whatever zone the test machine is in.
        at.setTimeZone(QTimeZone(QByteArrayLiteral("Asia/Shanghai")));
        // secsTo gives 0 when either side is invalid, so without this check an unreadable time
        // would pass as booked just now.
        ASSERT_TRUE(at.isValid());
        EXPECT_LE(qAbs(at.secsTo(QDateTime::currentDateTimeUtc())), 60);
    }
}

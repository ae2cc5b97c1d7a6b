#include "ChauffeurService.h"

#include "ChauffeurMarket.h"
#include "StandinClient.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QSet>

#include <gtest/gtest.h>

namespace
{

// Ends in a slash because get() appends the bare script name and its query to it.
const QString kChauffeurServiceFolder = QStringLiteral("/Interface/v120906/");
// 上海浦东国际机场 to 上海 宝山区, the forms' first start.
const QString kPickUp
    = QStringLiteral("AirpickChauffeurList.php?gid=310100&gaid=3&rid=310100&rdid=310113&gt=2027-01-10%2010:00");

// GoogleTest builds a new fixture for each test, so a changed delay, a refused path or a search
// already made in one test doesn't reach the next.
class ChauffeurServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test goes on with a server
        // that didn't start.
        ASSERT_NE(server.start(), 0);
        // Keeps real-time searches short; the test that measures the wait raises the delay itself.
        server.config().setSearchDelayMs(50);
        // Made only now because it takes the base URL of the started server.
        client = std::make_unique<StandinClient>(server.baseUrl());
    }
    // Passes on the JSON body alone. A test that needs the status or the elapsed time calls the
    // client directly.
    QJsonObject get(const QString& pathAndQuery) { return client->get(kChauffeurServiceFolder + pathAndQuery).json(); }
    // A reply without a "data" object gives an empty one, whose values read as 0 or empty text;
    // that is why tests assert "success" before they look inside.
    static QJsonObject data(const QJsonObject& reply) { return reply.value(QStringLiteral("data")).toObject(); }
    static QJsonArray groups(const QJsonObject& reply) { return data(reply).value(QStringLiteral("c")).toArray(); }
    // Every quotation of a page with its car entry.
    static QList<QPair<QJsonObject, QJsonObject>> quotes(const QJsonObject& reply)
    {
        QList<QPair<QJsonObject, QJsonObject>> list;
        // On the page "ci" is the table of cars, while inside a quotation "ci" is the number of
        // one car.
        const QJsonObject cars = data(reply).value(QStringLiteral("ci")).toObject();
        for (const QJsonValue& group : groups(reply)) {
            for (const QJsonValue& quote : group.toArray()) {
                // JSON object keys are text, so the numeric id is converted before the look-up. A
                // car absent from the table gives an empty object and the quotation stays in the
                // list, which lets a test notice the gap.
                const QString carId = QString::number(quote.toObject().value(QStringLiteral("ci")).toInt());
                list.append({quote.toObject(), cars.value(carId).toObject()});
            }
        }
        return list;
    }

    // Declared before the client, so it is destroyed after it.
    StandinServer server;
    std::unique_ptr<StandinClient> client;
};

} // namespace

TEST_F(ChauffeurServiceTest, ACitysAirportsAndTheWeddingColours)
{
    // Writes each airport as "id=name", so that one list comparison covers ids, names and order.
    // "data" is an array here, so the data() helper doesn't fit.
    const auto names = [&](const QString& query) {
        QStringList list;
        for (const QJsonValue& airport : get(QStringLiteral("Airport.php?") + query).value("data").toArray())
            list << airport.toObject().value("i").toString() + QLatin1Char('=')
                    + airport.toObject().value("n").toString();
        return list;
    };
    EXPECT_EQ(names(QStringLiteral("lt=6&cid=310100")), (QStringList{"3=上海浦东国际机场", "4=上海虹桥国际机场"}));
    EXPECT_EQ(names(QStringLiteral("lt=7&cid=310100")).size(), 2);
    EXPECT_TRUE(names(QStringLiteral("lt=6&cid=110100")).contains(QStringLiteral("1=北京首都国际机场")));
    EXPECT_EQ(names(QStringLiteral("lt=6&cid=110100")).size(), 2);
    EXPECT_EQ(names(QStringLiteral("lt=7&cid=530100")).size(), 1);
    // An unknown city, like an lt other than the two used above, yields an empty list.
    EXPECT_TRUE(names(QStringLiteral("lt=6&cid=999999")).isEmpty());
    EXPECT_TRUE(names(QStringLiteral("lt=4&cid=310100")).isEmpty());

    const QJsonArray colours = get(QStringLiteral("WeddingMainCarColor.php")).value("data").toArray();
    ASSERT_EQ(colours.size(), 6);
    QStringList named;
    for (const QJsonValue& colour : colours) {
        const QJsonObject fields = colour.toObject();
        // The colour's id must be text while its three channels must be numbers; a reply with the
        // right values in the wrong JSON types fails.
        EXPECT_TRUE(fields.value("i").isString());
        for (const char* channel : {"cr", "cg", "cb"})
            EXPECT_TRUE(fields.value(QLatin1String(channel)).isDouble());
        named << fields.value("n").toString();
    }
    EXPECT_TRUE(named.contains(QStringLiteral("红色")));
}

TEST_F(ChauffeurServiceTest, AnAirportPickUpIsQuotedPageByPageWithEveryTableItsQuotationsName)
{
    const QJsonObject first = get(kPickUp);
    ASSERT_EQ(first.value("success").toInt(), 1);
    EXPECT_EQ(first.value("idt").toString(), QStringLiteral("6"));
    const QJsonObject page = data(first);
    EXPECT_EQ(page.value("ccp").toInt(), 10);
    EXPECT_EQ(page.value("cp").toInt(), 1);
    // The bounds agree with each other: 30 entries at 10 a page fill 3 pages.
    EXPECT_GE(page.value("tp").toInt(), 3);
    EXPECT_GE(page.value("cc").toInt(), 30);
    EXPECT_EQ(groups(first).size(), 10);
    // The header repeats the search with its codes resolved to names. The encoded
    // "2027-01-10%2010:00" comes back split, as the date "2027-01-10" and the time "10:00".
    const QJsonObject header = page.value("li").toObject();
    EXPECT_EQ(header.value("pci").toInt(), 310100);
    EXPECT_EQ(header.value("pan").toString(), QStringLiteral("上海浦东国际机场"));
    EXPECT_EQ(header.value("pai").toInt(), 3);
    EXPECT_EQ(header.value("ddn").toString(), QStringLiteral("宝山区"));
    EXPECT_EQ(header.value("dcn").toString(), QStringLiteral("上海"));
    EXPECT_EQ(header.value("pd").toString(), QStringLiteral("2027-01-10"));
    EXPECT_EQ(header.value("pt").toString(), QStringLiteral("10:00"));
    EXPECT_TRUE(page.value("oi").toObject().contains("lut"));

    // Gathers the channels of the whole page, while "own" below starts empty for each group.
    QSet<int> channels;
    for (const QJsonValue& group : groups(first)) {
        const QJsonArray list = group.toArray();
        EXPECT_GE(list.size(), 2);
        EXPECT_LE(list.size(), 4);
        QSet<int> own;
        // Starts again for each group, so prices must not fall within a group but may between
        // groups: 180, 180, 220 passes, 220, 180 doesn't.
        int last = 0;
        for (const QJsonValue& value : list) {
            const QJsonObject quote = value.toObject();
            own.insert(quote.value("si").toInt());
            EXPECT_GE(quote.value("tp").toInt(), last);
            last = quote.value("tp").toInt();
            // Each quotation repeats the size of its own group.
            EXPECT_EQ(quote.value("chc").toInt(), list.size());
            EXPECT_TRUE(page.value("pi").toObject().contains(QString::number(quote.value("pi").toInt())));
            EXPECT_TRUE(page.value("si").toObject().contains(QString::number(quote.value("si").toInt())));
            for (const char* key :
                {"id", "udc", "mci", "mcc", "io", "idf", "lh", "tm", "o", "e", "ip", "irb", "pk", "in", "im", "dpp"})
                EXPECT_TRUE(quote.contains(QLatin1String(key))) << key;
            // The id names the quote again, at its price; a platform quote's is the integer its
            // order sends with the trip's airport and district.
            const QString id = quote.value("id").toString();
            // The airport and district are those of kPickUp, handed over because a platform
            // quotation's id is a bare integer.
            const auto named = server.chauffeur().market().quoteNamed(id, 1, "3", "310113");
            // Must be fatal, since the lines below dereference the optional.
            ASSERT_TRUE(named.has_value()) << id.toStdString();
            EXPECT_EQ(named->trip.type, QStringLiteral("6"));
            EXPECT_EQ(named->quote.supplier->id, quote.value("pi").toInt());
            EXPECT_EQ(named->quote.car->model->carId, quote.value("ci").toInt());
            EXPECT_EQ(named->quote.price, quote.value("tp").toInt()) << id.toStdString();
            // toInt() gives 0 for text that isn't a whole number, so this demands a positive
            // integer id on channel 4 and forbids one on the other channels.
            EXPECT_EQ(id.toInt() > 0, quote.value("si").toInt() == 4) << id.toStdString();
        }
        EXPECT_TRUE(own.contains(4)) << "no platform quote";
        EXPECT_GE(own.size(), 2) << "one channel alone";
        channels.unite(own);
    }
    // An exact set: a missing channel fails, and so does an additional one.
    EXPECT_EQ(channels, (QSet<int>{2, 3, 4}));
    for (const auto& [quote, car] : quotes(first)) {
        // Empty means that the page quotes a car its own table lacks.
        ASSERT_FALSE(car.isEmpty());
        for (const char* key : {"bi", "my", "cn", "ct", "cr", "dc", "cs", "cg", "cgd", "si"})
            EXPECT_TRUE(car.contains(QLatin1String(key))) << key;
        EXPECT_TRUE(page.value("bi").toObject().contains(QString::number(car.value("bi").toInt())));
        // The picture service draws every car model the market quotes.
        const QString picture = car.value("cp").toString();
        EXPECT_TRUE(picture.startsWith(server.baseUrl() + QStringLiteral("/car_pic/")));
    }
    // The picture's address is already absolute, hence getUrl() instead of a path. Only the first
    // car's picture is fetched.
    EXPECT_EQ(client->getUrl(quotes(first).first().second.value("cp").toString()).status, 200);

    const QJsonObject second = get(kPickUp + QStringLiteral("&pg=2"));
    EXPECT_EQ(data(second).value("cp").toInt(), 2);
    // No car of the first page may turn up again on the second.
    QSet<int> firstCars;
    for (const auto& [quote, car] : quotes(first))
        firstCars.insert(quote.value("ci").toInt());
    for (const auto& [quote, car] : quotes(second))
        EXPECT_FALSE(firstCars.contains(quote.value("ci").toInt()));
    // A page past the end is answered as a failure with a text, not as an empty success.
    const QJsonObject beyond = get(kPickUp + QStringLiteral("&pg=99"));
    EXPECT_EQ(beyond.value("success").toInt(), 0);
    EXPECT_FALSE(beyond.value("text").toString().isEmpty());
}

TEST_F(ChauffeurServiceTest, FiltersNarrowTheCarsAndQuotations)
{
    // The query is appended to kPickUp, so it starts with "&"; "holds" is then asked about each
    // quotation returned, together with its car.
    struct Case {
        const char* query;
        std::function<bool(const QJsonObject& quote, const QJsonObject& car)> holds;
    };
    const Case cases[] = {
        {"&s=7&g=AT",
            [](const QJsonObject&, const QJsonObject& car) {
                return car.value("cs").toString() == "7" && car.value("cg").toString() == "AT";
            }},
        {"&p=100-300",
            [](const QJsonObject& quote, const QJsonObject&) {
                // Both ends of the range count: 100 and 300 pass, 99 and 301 don't.
                return quote.value("tp").toInt() >= 100 && quote.value("tp").toInt() <= 300;
            }},
        {"&cb=1,2", [](const QJsonObject&, const QJsonObject& car) { return car.value("bi").toInt() <= 2; }},
        {"&ct=3", [](const QJsonObject&, const QJsonObject& car) { return car.value("ct").toString() == "3"; }},
        {"&gd=3", [](const QJsonObject&, const QJsonObject& car) { return car.value("cgd").toString() == "3"; }},
    };
    const int all = data(get(kPickUp)).value("chc").toInt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const QJsonObject reply = get(kPickUp + QLatin1String(c.query));
        ASSERT_EQ(reply.value("success").toInt(), 1);
        // Strictly between nothing and the unfiltered count: a filter that is ignored would give
        // the same number, and one that matches nothing would leave the loop below without a
        // quotation to check.
        const int found = data(reply).value("chc").toInt();
        EXPECT_GT(found, 0);
        EXPECT_LT(found, all);
        for (const auto& [quote, car] : quotes(reply))
            EXPECT_TRUE(c.holds(quote, car)) << quote.value("id").toString().toStdString();
    }
}

TEST_F(ChauffeurServiceTest, TheRealTimeSearchTakesItsTimeAndThenTheSameSearchQuotesFresher)
{
    // Has to be fetched before the real-time search, as it is the state that the later page is
    // compared with.
    const QJsonObject before = get(kPickUp);
    // The parameters are those of kPickUp under another script; the search must be the same one
    // for its quotations to be refreshed.
    const QString go
        = QStringLiteral("AirpickChauffeurGo.php?gid=310100&gaid=3&rid=310100&rdid=310113&gt=2027-01-10%2010:00");
    server.config().setSearchDelayMs(300);
    const StandinClient::Answer answer = client->get(kChauffeurServiceFolder + go);
    // Leaves 50 ms of tolerance under the 300 set above, yet stays far over the fixture's 50, so
    // the new delay must have taken effect.
    EXPECT_GE(answer.elapsedMs, 250);
    EXPECT_EQ(answer.json().value("success").toInt(), 1);
    EXPECT_FALSE(answer.json().value("message").toString().isEmpty());
    const QJsonObject after = get(kPickUp);
    EXPECT_GT(data(after).value("sc").toInt(), data(before).value("sc").toInt());
    EXPECT_GT(data(after).value("chc").toInt(), data(before).value("chc").toInt());
    for (const auto& [quote, car] : quotes(before))
        EXPECT_EQ(quote.value("udc").toInt(), 1);
    for (const auto& [quote, car] : quotes(after))
        EXPECT_EQ(quote.value("udc").toInt(), 0);
    // The same supplier quotes the same car at another price, under an id of its own.
    const auto supplierAndCar = [](const QJsonObject& quote) {
        // Supplier and car joined by a slash, so that 1 and 23 ("1/23") can't be confused with 12
        // and 3 ("12/3").
        return QStringLiteral("%1/%2").arg(quote.value("pi").toInt()).arg(quote.value("ci").toInt());
    };
    QHash<QString, QJsonObject> earlier;
    for (const auto& [quote, car] : quotes(before))
        earlier.insert(supplierAndCar(quote), quote);
    int repriced = 0;
    for (const auto& [quote, car] : quotes(after)) {
        const auto found = earlier.constFind(supplierAndCar(quote));
        // Only first pages are compared, and the refreshed search has more quotations, so some
        // have no earlier counterpart.
        if (found == earlier.constEnd())
            continue;
        EXPECT_NE(found->value("id").toString(), quote.value("id").toString());
        // Each matched quotation needs a new id, but a price may happen to stay the same; one
        // changed price is enough for the check below.
        repriced += found->value("tp").toInt() != quote.value("tp").toInt() ? 1 : 0;
    }
    EXPECT_GT(repriced, 0);
    // Another search is not freshened by it.
    const QJsonObject other = get(QString(kPickUp).replace("rdid=310113", "rdid=310115"));
    EXPECT_EQ(quotes(other).first().first.value("udc").toInt(), 1);
}

TEST_F(ChauffeurServiceTest, DailyHireAndWeddingCarsAndWhatIsRefused)
{
    const QJsonObject daily
        = get(QStringLiteral("DailyChauffeurList.php?rci=310100&rdi=310113&rt=2027-01-10%2009:00&rd=3"));
    ASSERT_EQ(daily.value("success").toInt(), 1);
    const QJsonObject dailyHeader = data(daily).value("li").toObject();
    EXPECT_EQ(dailyHeader.value("pds").toInt(), 3);
    EXPECT_EQ(dailyHeader.value("pdn").toString(), QStringLiteral("宝山区"));
    for (const auto& [quote, car] : quotes(daily)) {
        // The price covers the three days asked for with rd=3: a daily 250 would make 750, which
        // divides by 30.
        EXPECT_EQ(quote.value("tp").toInt() % 30, 0);
        EXPECT_EQ(quote.value("lh").toInt(), 24);
    }

    const QJsonObject wedding = get(QStringLiteral("WeddingChauffeurList.php?gid=310100&mcci=1&gt=2027-01-10%2009:00"));
    ASSERT_EQ(wedding.value("success").toInt(), 1);
    EXPECT_EQ(data(wedding).value("li").toObject().value("mccn").toString(), QStringLiteral("红色"));
    const QJsonObject colours = data(wedding).value("ccl").toObject();
    // The colour table is keyed by the colour's id, and "ci" inside an entry is that id as text,
    // not a car.
    EXPECT_EQ(colours.value("1").toObject().value("ci").toString(), QStringLiteral("1"));
    const QJsonObject cars = data(wedding).value("ci").toObject();
    for (const auto& [quote, car] : quotes(wedding)) {
        EXPECT_EQ(quote.value("mcc").toInt(), 1);
        EXPECT_EQ(quote.value("ip").toInt(), 1);
        // Without any entry in "sci" this becomes an empty object, whose count reads as 0 and
        // fails the next check.
        const QJsonObject follower = quote.value("sci").toArray().first().toObject();
        EXPECT_GE(follower.value("sccc").toInt(), 2);
        // The following car is looked up in the same table as the quoted cars.
        EXPECT_TRUE(cars.contains(QString::number(follower.value("scid").toInt())));
        EXPECT_GE(car.value("cgd").toString().toInt(), 2);
    }

    // Among these, airport 1 belongs to 110100's list and not to 310100's; the drop-off list
    // differs from the accepted one below only in its district; and the last query, a real-time
    // search, has no start time.
    const QStringList refused = {
        "WeddingChauffeurList.php?gid=530100&gt=2027-01-10%2009:00",
        "DailyChauffeurList.php?rci=1&rt=2027-01-10%2009:00",
        "DailyChauffeurList.php?rci=310100",
        "AirpickChauffeurList.php?gid=310100&gaid=1&rid=310100&rdid=310113&gt=2027-01-10%2010:00",
        "AirdropChauffeurList.php?gid=310100&raid=4&rid=310100&gdid=110105&gt=2027-01-10%2010:00",
        "AirdropChauffeurGo.php?gid=310100&raid=4&rid=310100&gdid=310115",
    };
    for (const QString& query : refused) {
        SCOPED_TRACE(query.toStdString());
        const QJsonObject reply = get(query);
        EXPECT_EQ(reply.value("success").toInt(), 0);
        EXPECT_FALSE(reply.value("text").toString().isEmpty());
    }
    // A drop-off mirrors the pick-up: the airport is now the destination, so its name moves from
    // "pan" to "dan" and the district's from "ddn" to "pdn".
    const QJsonObject dropOff = get(
        QStringLiteral("AirdropChauffeurList.php?gid=310100&raid=4&rid=310100&gdid=310115&gt=2027-01-10%2010:00"));
    ASSERT_EQ(dropOff.value("success").toInt(), 1);
    const QJsonObject header = data(dropOff).value("li").toObject();
    EXPECT_EQ(header.value("pdn").toString(), QStringLiteral("浦东新区"));
    EXPECT_EQ(header.value("dan").toString(), QStringLiteral("上海虹桥国际机场"));
    EXPECT_EQ(header.value("dci").toInt(), 310100);

    // The switches reach the new paths.
    ASSERT_TRUE(
        client
            ->get(QStringLiteral("/__standin/config?refuse=") + kChauffeurServiceFolder + QStringLiteral("Airport.php"))
            .success());
    // The same request is answered with two airports in the first test; here the switch set just
    // before turns it into a refusal with a text.
    const QJsonObject refusal = get(QStringLiteral("Airport.php?lt=6&cid=310100"));
    EXPECT_FALSE(refusal.value("success").toBool());
    EXPECT_FALSE(refusal.value("text").toString().isEmpty());
}

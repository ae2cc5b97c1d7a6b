/*
 * Checks two map models, one turning a store address into a point and one fetching directions,
 * against canned replies. Tests with the fixture set a route on a local server, start a request
 * and wait for a delegate or callback to report. The others hand bytes straight to parseReply or
 * flattenHTML and need no server. Both sample replies are loaded once at namespace scope and
 * shared, as good answers to serve and as raw material for the mangled ones.
 */
#include "FuzzTexts.h"
#include "RecordingModelDelegate.h"
#include "SampleReplies.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "places/models/GoogleMapModel.h"
#include "places/models/StoreMapModel.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace
{
const QString kGeocode = QStringLiteral("/maps/api/geocode/json");
const QString kDirections = QStringLiteral("/maps/api/directions/json");

const QByteArray kGoodGeocode = SampleReplies::read(QStringLiteral("maps/api/geocode/json/nanjing-east-road.json"));

const QByteArray kDirectionsReply
    = SampleReplies::read(QStringLiteral("maps/api/directions/json/step-without-longitude.json"));

// A directions model whose two outcomes are counted.
struct CountedDirections {
    // The callbacks capture this, so the object must stay where it was built; the QObject member
    // already rules out copying.
    CountedDirections()
    {
        model.setTarget(&target);
        model.setDidMapRsuccess([this] { ++succeeded; });
        model.setDidMapRfail([this] { ++failed; });
    }
    // Starts one request and waits for the first outcome of either kind, so true means answered,
    // not succeeded. The counters are never reset: a second call on the same object would be
    // satisfied at once by the first answer, which is why each request gets a new object.
    bool ask(const QString& origin, const QString& destination)
    {
        model.latitude(origin, destination);
        return TestSupport::waitUntil([this] { return succeeded + failed > 0; });
    }
    GoogleMapModel model;
    QObject target;
    int succeeded = 0;
    int failed = 0;
};

class StoreMapModelsTest : public ServiceModelTest<>
{
protected:
    StoreMapModelsTest()
        : ServiceModelTest({"host.googleGeocode", "host.googleDirections"}, Scheme::Https)
    {
    }
};

TEST_F(StoreMapModelsTest, TheStoreAddressTravelsEncodedAfterSensorAndLanguage)
{
    // Addresses are percent-encoded from their UTF-8 bytes: 上 becomes %E4%B8%8A while the digits
    // 300 stay. A space becomes %20, and & = + are escaped so they can't split the query or be
    // read as a space. An empty address still leaves the bare key at the end.
    const struct {
        const char* address;
        const char* encoded;
    } cases[] = {
        {"上海市黄浦区南京东路300号",
            "%E4%B8%8A%E6%B5%B7%E5%B8%82%E9%BB%84%E6%B5%A6%E5%8C%BA%E5%8D%97%E4%BA%AC%E4%B8%9C%E8%B7%AF300%E5%8F%B7"},
        {"Nanjing Road 300", "Nanjing%20Road%20300"},
        {"A&B=C+D", "A%26B%3DC%2BD"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        StoreMapModel model;
        model.setQuery(QString::fromUtf8(c.address));
        // The keys in the order sensor, language, address.
        EXPECT_EQ(model.obtainUrlString(),
            server.baseUrl() + kGeocode + QStringLiteral("?sensor=true&language=zh-CN&address=")
                + QString::fromLatin1(c.encoded));
    }
    server.route(kGeocode, LoopbackResponse::json(kGoodGeocode));
    RecordingModelDelegate delegate;
    StoreMapModel model;
    model.setRequestCode(7);
    model.setDelegate(&delegate);
    model.setQuery(QStringLiteral("南京东路 300号"));
    model.load();
    // Must stop the test on failure, since answers[0] is read below.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }));
    EXPECT_EQ(server.lastRequest().queryValue(QStringLiteral("address")), QStringLiteral("南京东路 300号"));
    EXPECT_FALSE(server.lastRequest().hasQueryKey(QStringLiteral("terminal_type")));
    EXPECT_EQ(delegate.answers[0].requestCode, 7);
    EXPECT_EQ(delegate.answers[0].resultCode, 0);
    EXPECT_EQ(delegate.answers[0].data, &model);
    EXPECT_TRUE(model.success());
    EXPECT_EQ(model.subtitle(), QStringLiteral("中国上海市黄浦区南京东路300号"));
    // Read in single precision.
    EXPECT_DOUBLE_EQ(model.coordinate().latitude, static_cast<float>(31.2350123456));
    // Near 31 neighbouring floats lie about 0.0000019 apart, so 31.2350123456 becomes roughly
    // 31.23501205. This check shows that the sample has enough digits to tell the two precisions
    // apart.
    EXPECT_NE(model.coordinate().latitude, 31.2350123456);
}

TEST_F(StoreMapModelsTest, AReplyThatFindsNothingKeepsTheFields)
{
    // A readable reply without a usable point leaves the success flag as it was, while an
    // unreadable one clears it. The return value follows the flag: 0 when set, -1 when not.
    const struct {
        const char* name;
        QByteArray body;
        bool successAfter;
    } cases[] = {
        {"zero results", R"({"status":"ZERO_RESULTS","results":[]})", true},
        {"OK without a point", R"({"status":"OK","results":[{"formatted_address":"某处"}]})", true},
        {"not JSON", "<html>quota</html>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreMapModel model;
        // Set beforehand so that a kept flag can be told from a cleared one.
        model.setSuccess(true);
        model.setSubtitle(QStringLiteral("原地址"));
        model.setCoordinate({31.1, 121.1});
        EXPECT_EQ(model.parseReply(c.body), c.successAfter ? 0 : -1);
        EXPECT_EQ(model.success(), c.successAfter);
        EXPECT_EQ(model.subtitle(), QStringLiteral("原地址"));
        EXPECT_EQ(model.coordinate(), (MapCoordinate{31.1, 121.1}));
    }
    // Without an earlier success the same status gives -1, so the 0 above comes from the flag that
    // was kept.
    StoreMapModel fresh;
    EXPECT_EQ(fresh.parseReply(R"({"status":"ZERO_RESULTS"})"), -1);
}

TEST_F(StoreMapModelsTest, DirectionsAreReadAsTheyCome)
{
    server.route(kDirections, LoopbackResponse::json(kDirectionsReply));
    CountedDirections directions;
    ASSERT_TRUE(directions.ask(QStringLiteral("31.230000,121.470000"), QStringLiteral("31.235000,121.480000")));
    EXPECT_EQ(directions.succeeded, 1);
    const GoogleMapModel& model = directions.model;
    const RecordedRequest request = server.lastRequest();
    // origin, destination, region, sensor - in this order.
    QStringList keys;
    // Walks the pairs as received, because looking values up by key would not reveal their order.
    for (const auto& pair : request.query)
        keys << pair.first;
    EXPECT_EQ(keys, QStringList({"origin", "destination", "region", "sensor"}));
    EXPECT_EQ(request.queryValue(QStringLiteral("origin")), QStringLiteral("31.230000,121.470000"));
    EXPECT_EQ(request.queryValue(QStringLiteral("region")), QStringLiteral("CN"));
    EXPECT_EQ(request.queryValue(QStringLiteral("sensor")), QStringLiteral("false"));

    EXPECT_EQ(model.legsdataArray(),
        QStringList({"1.2 公里", "5 分钟", "中国上海市黄浦区南京东路300号", "中国上海市黄浦区人民大道200号"}));
    EXPECT_EQ(model.encodedPoints(), QStringLiteral("_p~iF~ps|U_ulLnnqC"));
    // The step without its end longitude is left out.
    ASSERT_EQ(model.alldataArray().size(), 2);
    const QVariantList first = model.alldataArray().first();
    // The Step constants are positions in the list. QVariantList::value gives an invalid variant
    // past the end, so a short step fails the comparison instead of crashing.
    EXPECT_EQ(first.value(GoogleMapModel::StepDistance).toString(), QStringLiteral("500 米"));
    EXPECT_EQ(first.value(GoogleMapModel::StepInstruction).toString(),
        QStringLiteral("向北出发，沿西藏中路行驶途经人民广场"));
    // Directions keep double precision, unlike the geocoded point: 31.235 passed through a float
    // would fail here.
    EXPECT_DOUBLE_EQ(first.value(GoogleMapModel::StepEndLatitude).toDouble(), 31.235);
    EXPECT_DOUBLE_EQ(first.value(GoogleMapModel::StepStartLongitude).toDouble(), 121.474);
}

TEST_F(StoreMapModelsTest, DirectionsWithoutARouteFail)
{
    // Every row must end in the failure callback, including those whose status is OK but whose
    // routes or legs are empty, and the one where no reply arrives.
    const struct {
        const char* name;
        LoopbackResponse reply;
    } cases[] = {
        {"not OK", LoopbackResponse::json(R"({"status":"ZERO_RESULTS","routes":[]})")},
        {"not JSON", LoopbackResponse::text("<html>502</html>")},
        {"no reply", LoopbackResponse::dropped()},
        {"empty routes", LoopbackResponse::json(R"({"status":"OK","routes":[]})")},
        {"empty legs",
            LoopbackResponse::json(R"({"status":"OK","routes":[{"legs":[],"overview_polyline":{"points":"??"}}]})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Routed anew for each row, before the request goes out.
        server.route(kDirections, c.reply);
        CountedDirections directions;
        ASSERT_TRUE(directions.ask(QStringLiteral("0.000000,0.000000"), QStringLiteral("31.235000,121.480000")));
        EXPECT_EQ(directions.failed, 1);
        EXPECT_EQ(directions.succeeded, 0);
    }
}

TEST(GoogleMapModelTest, CutAndRandomRepliesNeverCrashTheGoogleReaders)
{
    for (const QByteArray& body : FuzzTexts::mangled({kGoodGeocode, kDirectionsReply}, 5, 300, 20231214)) {
        StoreMapModel record;
        // When the first parse doesn't return 0, the second runs on the same model, so a reply is
        // also parsed over whatever the first attempt left behind.
        EXPECT_TRUE(record.parseReply(body) == 0 || record.parseReply(body) == -1);
        GoogleMapModel directions;
        EXPECT_TRUE(directions.parseReply(body) == 0 || directions.parseReply(body) == -1);
        // The result is dropped, as returning at all is the point; the text is a whole reply body,
        // not just HTML.
        GoogleMapModel::flattenHTML(QString::fromUtf8(body));
    }
}

TEST(GoogleMapModelTest, HtmlIsFlattenedToItsText)
{
    // Tags vanish with their attributes and leave no space behind, so text on either side of a div
    // is joined. Outer whitespace is trimmed, and a lone < that opens no tag stays.
    const struct {
        const char* html;
        const char* text;
    } cases[] = {
        {"<b>右转</b>，进入<b>南京东路</b>", "右转，进入南京东路"},
        {"  向<b>北</b>出发<div style=\"font-size:0.9em\">目的地在右侧</div>\n", "向北出发目的地在右侧"},
        {"没有标签", "没有标签"},
        {"a < b", "a < b"},
        {"<br/>换行<br/>", "换行"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GoogleMapModel::flattenHTML(QString::fromUtf8(c.html)), QString::fromUtf8(c.text)) << c.html;
}
} // namespace

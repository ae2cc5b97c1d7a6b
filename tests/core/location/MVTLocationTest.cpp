/*
 * Drives the location service with made-up fixes, addresses and scripted geocoding replies, and
 * checks what comes back through its four callbacks and what is left in the stored file. The
 * fixture gathers each answer in one of four lists, so a test starts a lookup, waits until the
 * total number of answers reaches a given count, and then looks at the list it expects. The stored
 * file links one lookup to the next: a complete record close to a new fix is reported in place of
 * a request. For that reason the file is removed before and after each test.
 */
#include "core/location/MVTLocation.h"

#include "FuzzTexts.h"
#include "SampleReplies.h"
#include "ScriptedPositionSource.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "platform/base/AppPaths.h"
#include "platform/system/LocationManager.h"
#include "platform/system/ReverseGeocoder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace
{

// Read during static initialisation, before any test runs. The tests take 上海市 and 人民大道200号 from
// its first result with a locality.
const QByteArray kReverseReply
    = SampleReplies::read(QStringLiteral("maps/api/geocode/json/street-address-and-district.json"));

const QByteArray kForwardReply = SampleReplies::read(QStringLiteral("maps/api/geocode/json/beijing-jianguo-road.json"));

// A readable reply with no places. The reverse lookup counts it as a success without a city, while
// the forward lookup fails with its status as the error text.
const QByteArray kZeroResults = R"({"results":[],"status":"ZERO_RESULTS"})";

const QString kMVTLocationPath = QStringLiteral("/maps/api/geocode/json");

class MVTLocationTest : public ServiceModelTest<>
{
protected:
    // The same key is overridden in NoPositionOrAddressLeavesForAPlainHost to swap the host for
    // one test.
    MVTLocationTest()
        : ServiceModelTest({"host.googleGeocode"}, Scheme::Https)
    {
    }
    void SetUp() override
    {
        // The base goes first, and the old file goes before the service is built. A leftover
        // record near a test's fix would be reported instead of a request, and the request counts
        // would no longer hold.
        ServiceModelTest::SetUp();
        QFile::remove(infoFile());
        // Held apart from the service so that a test can destroy the target alone while a request
        // is under way.
        target = std::make_unique<QObject>();
        location = std::make_unique<MVTLocation>();
        location->setTarget(target.get());
        location->setDidReverseGeocodeSuccess([this](const QVariantMap& info) { reverseSuccesses.push_back(info); });
        location->setDidReverseGeocodeFailure([this](const QString& error) { reverseFailures.push_back(error); });
        location->setDidGeocodeAddressSuccess([this](const QVariantMap& info) { forwardSuccesses.push_back(info); });
        location->setDidGeocodeAddressFailure([this](const QString& error) { forwardFailures.push_back(error); });
    }
    void TearDown() override
    {
        // The service goes before the base is torn down. Resetting a pointer that a test has
        // already emptied does nothing.
        location.reset();
        QFile::remove(infoFile());
        ServiceModelTest::TearDown();
    }
    // Has to name the file the service itself reads and writes, or the removals and existence
    // checks in the tests would prove nothing.
    static QString infoFile() { return AppPaths::documentsFile(QStringLiteral("LocationInfo")); }

    // Calls the manager's callback on the service directly, with an invalid old position, so no
    // position source has to run. A fix that can be answered from the store is answered before
    // this returns.
    void deliver(const QGeoPositionInfo& fix)
    {
        location->locationManagerDidUpdateToLocationFromLocation(location->manager(), fix, QGeoPositionInfo());
    }
    // Successes and failures of both directions count alike, so a wait also ends on an answer of
    // the wrong kind. The size check after the wait tells which kind it was.
    int answers() const
    {
        return static_cast<int>(
            reverseSuccesses.size() + reverseFailures.size() + forwardSuccesses.size() + forwardFailures.size());
    }
    // The count is the total since SetUp, not since the last wait, so a test with three lookups
    // waits for 1, 2 and then 3.
    bool waitForAnswers(int count)
    {
        return TestSupport::waitUntil([&] { return answers() >= count; });
    }

    // A stored result of an earlier run at the given place.
    static void storeUserLocation(const QGeoPositionInfo& fix, bool withAddress = true)
    {
        QVariantMap info{
            {MVTLocation::kUserLocation, QVariant::fromValue(fix)}, {MVTLocation::kUserCity, QStringLiteral("上海市")}};
        // Without the address the record is incomplete, and needQuery asks for a new lookup even
        // at the very same place.
        if (withAddress)
            info.insert(MVTLocation::kUserAddress, QStringLiteral("中国上海市黄浦区人民大道200号"));
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(MVTLocation::saveLastLocationInfo(info));
    }

    std::unique_ptr<QObject> target;
    std::unique_ptr<MVTLocation> location;
    std::vector<QVariantMap> reverseSuccesses;
    std::vector<QString> reverseFailures;
    std::vector<QVariantMap> forwardSuccesses;
    std::vector<QString> forwardFailures;
};

TEST_F(MVTLocationTest, FirstFixIsReverseGeocodedAndStored)
{
    server.route(kMVTLocationPath, LoopbackResponse::json(kReverseReply));
    // Seven decimals, one more than the request carries: 31.2304161 is sent as 31.230416 and
    // 121.4737012 as 121.473701, while the stored fix has to keep the full values.
    const QGeoPositionInfo fix = ScriptedPositionSource::fixAt(31.2304161, 121.4737012);
    deliver(fix);
    ASSERT_TRUE(waitForAnswers(1));
    ASSERT_EQ(reverseSuccesses.size(), 1u);
    ASSERT_EQ(server.requestCount(), 1);
    const RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.path, kMVTLocationPath);
    // Compared as a set, so the order of the query pairs is free.
    EXPECT_EQ(request.queryPairs(), QSet<QString>({"sensor=true", "language=zh-CN", "latlng=31.230416,121.473701"}));

    const QVariantMap& info = reverseSuccesses[0];
    // The first result with a locality gives both the city and the address.
    EXPECT_EQ(info.value(MVTLocation::kUserCity).toString(), "上海市");
    EXPECT_EQ(info.value(MVTLocation::kUserAddress).toString(), "中国上海市黄浦区人民大道200号");

    // A static method called through the object: it reads the stored record, not the state of this
    // instance.
    const QVariantMap stored = location->obtainLastLocationInfo();
    EXPECT_EQ(stored.value(MVTLocation::kUserCity).toString(), "上海市");
    EXPECT_EQ(stored.value(MVTLocation::kUserAddress).toString(), "中国上海市黄浦区人民大道200号");
    const QGeoPositionInfo storedFix = stored.value(MVTLocation::kUserLocation).value<QGeoPositionInfo>();
    ASSERT_TRUE(storedFix.isValid());
    EXPECT_DOUBLE_EQ(storedFix.coordinate().latitude(), fix.coordinate().latitude());
    EXPECT_DOUBLE_EQ(storedFix.coordinate().longitude(), fix.coordinate().longitude());
    EXPECT_DOUBLE_EQ(storedFix.attribute(QGeoPositionInfo::HorizontalAccuracy), 65.0);
    // Compared in whole seconds, so the stored form may drop fractions of a second.
    EXPECT_EQ(storedFix.timestamp().toSecsSinceEpoch(), fix.timestamp().toSecsSinceEpoch());
}

TEST_F(MVTLocationTest, ReplyWithoutLocalityStillReportsSuccess)
{
    server.route(kMVTLocationPath, LoopbackResponse::json(kZeroResults));
    deliver(ScriptedPositionSource::fixAt(31.23, 121.47));
    ASSERT_TRUE(waitForAnswers(1));
    ASSERT_EQ(reverseSuccesses.size(), 1u);
    // The city and address keys are missing altogether, not present with empty texts.
    EXPECT_EQ(reverseSuccesses[0].keys(), QStringList{MVTLocation::kUserLocation});
}

TEST_F(MVTLocationTest, ReverseTransferFailureReportsTheError)
{
    server.route(kMVTLocationPath, LoopbackResponse::dropped());
    deliver(ScriptedPositionSource::fixAt(31.23, 121.47));
    ASSERT_TRUE(waitForAnswers(1));
    ASSERT_EQ(reverseFailures.size(), 1u);
    EXPECT_FALSE(reverseFailures[0].isEmpty());
    EXPECT_TRUE(reverseSuccesses.empty());
    // SetUp removed the file, so its absence shows that a failed lookup stores nothing, not even
    // the fix.
    EXPECT_FALSE(QFile::exists(infoFile()));
}

// The position goes to a geocoding host over TLS only: to a plain one neither request is sent,
// and the failure is told as a failed transfer's.
TEST_F(MVTLocationTest, NoPositionOrAddressLeavesForAPlainHost)
{
    LoopbackServer plain;
    ASSERT_TRUE(plain.start());
    // The plain server has a good reply ready, so a request that did go out would show up as a
    // success as well as in the request count.
    plain.route(kMVTLocationPath, LoopbackResponse::json(kReverseReply));
    // Set after the service was built, so the test depends on the host being looked up when a
    // request is made.
    AppConfig::setOverride(QStringLiteral("host.googleGeocode"), plain.baseUrl());
    deliver(ScriptedPositionSource::fixAt(31.23, 121.47));
    location->geocode(QStringLiteral("建国路"));
    ASSERT_TRUE(waitForAnswers(2));
    // Both failures are already in; the extra turn gives a stray connection time to arrive before
    // the count is checked for zero.
    TestSupport::spin(50);
    EXPECT_EQ(reverseFailures.size(), 1u);
    EXPECT_EQ(forwardFailures.size(), 1u);
    EXPECT_TRUE(reverseSuccesses.empty());
    EXPECT_TRUE(forwardSuccesses.empty());
    EXPECT_EQ(plain.requestCount(), 0);
}

TEST_F(MVTLocationTest, NearFixReusesTheStoredResult)
{
    server.route(kMVTLocationPath, LoopbackResponse::json(kReverseReply));
    const QGeoPositionInfo home = ScriptedPositionSource::fixAt(31.23, 121.47);
    storeUserLocation(home);
    // The limit in metres that the two fixes straddle: 9990 due north of the stored place is
    // answered from the store, 10010 needs a request.
    location->setDistanceToQuery(10000);

    QGeoPositionInfo near = home;
    near.setCoordinate(home.coordinate().atDistanceAndAzimuth(9990, 0));
    deliver(near);
    // There is no wait here: the stored result has to be reported before deliver returns.
    ASSERT_EQ(reverseSuccesses.size(), 1u);
    EXPECT_EQ(reverseSuccesses[0].value(MVTLocation::kUserCity).toString(), "上海市");
    // The stored location is reported, not the new fix.
    const QGeoPositionInfo reported = reverseSuccesses[0].value(MVTLocation::kUserLocation).value<QGeoPositionInfo>();
    EXPECT_DOUBLE_EQ(reported.coordinate().latitude(), 31.23);
    // A count of zero means little while a request could still be on its way, so the barrier comes
    // first.
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(), 0);

    QGeoPositionInfo far = home;
    far.setCoordinate(home.coordinate().atDistanceAndAzimuth(10010, 0));
    deliver(far);
    // The near fix gave the first answer, so the far one is the second.
    ASSERT_TRUE(waitForAnswers(2));
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(MVTLocationTest, IncompleteStoreOrIgnoringItGeocodesAgain)
{
    server.route(kMVTLocationPath, LoopbackResponse::json(kReverseReply));
    const QGeoPositionInfo home = ScriptedPositionSource::fixAt(31.23, 121.47);
    location->setDistanceToQuery(10000);

    storeUserLocation(home, false);
    // The distance is zero here, so only the missing address can call for a query.
    EXPECT_TRUE(location->needQuery(home));
    storeUserLocation(home);
    EXPECT_FALSE(location->needQuery(home));

    // The store is complete and the place is the same, so a request can only come from this flag.
    location->setShouldIgnoreLastLocation(true);
    deliver(home);
    ASSERT_TRUE(waitForAnswers(1));
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(MVTLocationTest, ForwardGeocodingKeepsTheUserLocation)
{
    server.route(kMVTLocationPath, LoopbackResponse::json(kForwardReply));
    const QGeoPositionInfo home = ScriptedPositionSource::fixAt(31.23, 121.47);
    storeUserLocation(home);

    // The space and the & belong to the address. Left unescaped, the & would end the pair and 建国路
    // would become a parameter of its own.
    location->geocode(QStringLiteral("北京市 朝阳区&建国路"));
    ASSERT_TRUE(waitForAnswers(1));
    ASSERT_EQ(forwardSuccesses.size(), 1u);
    EXPECT_EQ(server.lastRequest().queryPairs(),
        QSet<QString>({"sensor=true", "language=zh-CN", "address=北京市 朝阳区&建国路"}));
    EXPECT_DOUBLE_EQ(forwardSuccesses[0].value(MVTLocation::kLat).toDouble(), 39.9087);
    EXPECT_DOUBLE_EQ(forwardSuccesses[0].value(MVTLocation::kLog).toDouble(), 116.4601);

    const QVariantMap stored = location->obtainLastLocationInfo();
    // The coordinates found are merged into the stored record. The city and the fix of the earlier
    // run stay beside the new kLat, where a plain overwrite would lose them.
    EXPECT_EQ(stored.value(MVTLocation::kUserCity).toString(), "上海市");
    EXPECT_TRUE(stored.value(MVTLocation::kUserLocation).value<QGeoPositionInfo>().isValid());
    EXPECT_DOUBLE_EQ(stored.value(MVTLocation::kLat).toDouble(), 39.9087);
    // The next start still finds its own place complete.
    location->setDistanceToQuery(10000);
    EXPECT_FALSE(location->needQuery(home));
}

TEST_F(MVTLocationTest, ForwardGeocodingThatFindsNothingFails)
{
    // Three replies for three calls, taken in order. Each call waits for its answer before the
    // next starts, so reply and call stay paired.
    server.enqueue(kMVTLocationPath, LoopbackResponse::json(kForwardReply));
    server.enqueue(kMVTLocationPath, LoopbackResponse::json(kZeroResults));
    server.enqueue(kMVTLocationPath, LoopbackResponse::dropped());
    location->geocode(QStringLiteral("建国路"));
    ASSERT_TRUE(waitForAnswers(1));
    ASSERT_EQ(forwardSuccesses.size(), 1u);

    location->geocode(QStringLiteral("不存在的地方"));
    ASSERT_TRUE(waitForAnswers(2));
    ASSERT_EQ(forwardFailures.size(), 1u);
    EXPECT_EQ(forwardFailures[0], "ZERO_RESULTS");
    // The first call had found coordinates. The failed one has to clear them, or the old place
    // would pass for the new address.
    EXPECT_FALSE(location->locationInfo().contains(MVTLocation::kLat));
    EXPECT_FALSE(location->locationInfo().contains(MVTLocation::kLog));

    location->geocode(QStringLiteral("建国路"));
    ASSERT_TRUE(waitForAnswers(3));
    // The dropped connection adds a second failure. Its text comes from the transfer, so the test
    // asks only that there is one.
    ASSERT_EQ(forwardFailures.size(), 2u);
    EXPECT_FALSE(forwardFailures[1].isEmpty());
    EXPECT_EQ(forwardSuccesses.size(), 1u);
}

TEST_F(MVTLocationTest, GoneTargetOrUnsetActionHearsNothing)
{
    server.route(kMVTLocationPath, LoopbackResponse::json(kForwardReply));
    location->geocode(QStringLiteral("建国路"));
    // The target goes after the lookup has started, so the reply arrives for a target that no
    // longer exists.
    target.reset();
    // No answer is expected, so the wait is for the request; the spin then leaves time for a wrong
    // answer to show.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount() == 1; }));
    TestSupport::spin(200);
    EXPECT_EQ(answers(), 0);

    QObject alive;
    location->setTarget(&alive);
    // Only the success action is unset. The total of zero below also shows that the failure action
    // is not called in its stead.
    location->setDidGeocodeAddressSuccess(nullptr);
    location->geocode(QStringLiteral("建国路"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount() == 2; }));
    TestSupport::spin(200);
    EXPECT_EQ(answers(), 0);
}

TEST_F(MVTLocationTest, TargetMayLetGoOfTheServiceInItsAnswer)
{
    server.route(kMVTLocationPath, LoopbackResponse::json(kReverseReply));
    location->setDidReverseGeocodeSuccess([this](const QVariantMap& info) {
        // Copied before the reset, as info may belong to the service that the next line destroys.
        reverseSuccesses.push_back(info);
        location.reset();
    });
    deliver(ScriptedPositionSource::fixAt(31.23, 121.47));
    ASSERT_TRUE(waitForAnswers(1));
    // Lets work still queued for the destroyed service come up while the test is watching.
    TestSupport::spin(50);
    EXPECT_EQ(location, nullptr);
    // The answer was still stored.
    EXPECT_EQ(MVTLocation::obtainLastLocationInfo().value(MVTLocation::kUserCity).toString(), "上海市");
}

TEST_F(MVTLocationTest, PlacemarkAddressEndsAtTheFirstMissingPart)
{
    struct Case {
        Placemark placemark;
        QString city;
        QString address;
    };
    // The parts are joined with commas up to the first null one. In the second row the third part
    // is null, so 200号 is dropped although it is set. In the third row the first part is null, so
    // the address is empty, yet the city is still reported.
    const Case cases[] = {
        {{"中国", "上海市", "人民大道", "200号"}, "上海市", "中国,上海市,人民大道,200号"},
        {{"中国", "上海市", QString(), "200号"}, "上海市", "中国,上海市"},
        {{QString(), "上海市", "人民大道", QString()}, "上海市", ""},
        {{"中国", QString(), "人民大道", QString()}, QString(), "中国"},
    };
    ReverseGeocoder geocoder(QGeoCoordinate(31.23, 121.47));
    for (const Case& c : cases) {
        // A new service for each row, so no city or address of the row before can remain in it.
        MVTLocation fresh;
        QVariantMap reported;
        fresh.setTarget(target.get());
        fresh.setDidReverseGeocodeSuccess([&](const QVariantMap& info) { reported = info; });
        fresh.reverseGeocoderDidFindPlacemark(&geocoder, c.placemark);
        EXPECT_EQ(reported.value(MVTLocation::kUserCity).toString(), c.city);
        // A null city leaves the key out; toString above would give an empty text either way.
        EXPECT_EQ(reported.contains(MVTLocation::kUserCity), !c.city.isNull());
        EXPECT_EQ(reported.value(MVTLocation::kUserAddress).toString(), c.address);
        EXPECT_EQ(MVTLocation::obtainLastLocationInfo().value(MVTLocation::kUserAddress).toString(), c.address);
    }
}

TEST_F(MVTLocationTest, LocationErrorsAndStopFlags)
{
    server.route(kMVTLocationPath, LoopbackResponse::json(kReverseReply));
    auto* source = new ScriptedPositionSource;
    location->manager()->setSource(source);
    location->startLocationAndReverseGeocode();
    ASSERT_TRUE(source->running());

    // An unknown location goes on, unless asked to stop.
    source->emitError(QGeoPositionInfoSource::UpdateTimeoutError);
    EXPECT_TRUE(location->manager()->isUpdatingLocation());
    location->setShouldStopUpdatingLocationOnFailure(true);
    source->emitError(QGeoPositionInfoSource::UpdateTimeoutError);
    // Asks the source itself, so the stop has to reach it and not just change the manager's state.
    EXPECT_FALSE(source->running());

    // Denied access always stops, and nobody is told.
    location->setShouldStopUpdatingLocationOnFailure(false);
    location->startLocationAndReverseGeocode();
    source->emitError(QGeoPositionInfoSource::AccessError);
    EXPECT_FALSE(location->manager()->isUpdatingLocation());
    TestSupport::spin(50);
    EXPECT_EQ(answers(), 0);

    // Stop at the first fix.
    location->setShouldStopUpdatingLocationOnSuccess(true);
    location->startLocationAndReverseGeocode();
    source->emitFix(ScriptedPositionSource::fixAt(31.23, 121.47));
    // Updating has stopped before the address arrives; the lookup already begun still gives its
    // answer.
    EXPECT_FALSE(location->manager()->isUpdatingLocation());
    ASSERT_TRUE(waitForAnswers(1));
    EXPECT_EQ(reverseSuccesses.size(), 1u);
}

TEST_F(MVTLocationTest, UnreadableRepliesNeverCrash)
{
    // Bodies that parse but have the wrong shape: an object for the results, a latitude given as
    // text, a null result, and types as a text instead of a list.
    QList<QByteArray> bodies = {"", "null", "[]", R"({"status":"OK","results":{}})",
        R"({"status":"OK","results":[{"geometry":{"location":{"lat":"39","lng":116}}}]})",
        R"({"status":"OK","results":[null,{"address_components":[{"types":"locality"}]}]})"};
    bodies << FuzzTexts::mangled({kReverseReply, kForwardReply}, 23, 20, 7);
    for (const QByteArray& body : bodies)
        server.enqueue(kMVTLocationPath, LoopbackResponse::text(body));
    ReverseGeocoder geocoder(QGeoCoordinate(31.23, 121.47));
    int expected = 0;
    for (int i = 0; i < bodies.size(); ++i) {
        // Even bodies go to the forward lookup and odd ones to the reverse, so each body is tried
        // in one direction only. Reporting a failed geocoder is what makes the service ask the web
        // for the place.
        if (i % 2 == 0)
            location->geocode(QStringLiteral("建国路"));
        else
            location->reverseGeocoderDidFailWithError(&geocoder, QString());
        // One lookup at a time keeps body i with call i, and each body has to yield an answer, not
        // silence.
        ASSERT_TRUE(waitForAnswers(++expected));
    }
    // None of them found a place.
    EXPECT_TRUE(forwardSuccesses.empty());
    // Reverse successes are allowed, since a readable reply without a locality counts as one; they
    // just must not name a city.
    for (const QVariantMap& info : reverseSuccesses)
        EXPECT_FALSE(info.contains(MVTLocation::kUserCity));
}

TEST_F(MVTLocationTest, MissingOrUnreadableFileReadsAsAbsent)
{
    EXPECT_TRUE(MVTLocation::obtainLastLocationInfo().isEmpty());
    // An empty record is turned down and no file is created for it.
    EXPECT_FALSE(MVTLocation::saveLastLocationInfo(QVariantMap()));
    EXPECT_FALSE(QFile::exists(infoFile()));
    QFile file(infoFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a plist");
    // Closed before the read below, so that the bytes are in the file and not in a buffer.
    file.close();
    EXPECT_TRUE(MVTLocation::obtainLastLocationInfo().isEmpty());
    EXPECT_TRUE(location->needQuery(ScriptedPositionSource::fixAt(31.23, 121.47)));
}

} // namespace

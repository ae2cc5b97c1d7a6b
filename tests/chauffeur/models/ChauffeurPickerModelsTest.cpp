/*
 * Runs the airport, district and colour picker models against a loopback server and checks what
 * their delegates hear: the request code, the result code and what the model holds by then. A
 * result of 0 means a list was read, 1 a refusal by the server and -1 a request that failed. A
 * load that goes to the server answers after loading returns, so the tests wait for it; one served
 * from the cache has already answered by then. Cached replies outlive the model that fetched them,
 * so the cache is emptied around each test.
 */
#include "RecordingModelDelegate.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "chauffeur/models/CityAirport.h"
#include "chauffeur/models/CityDistrict.h"
#include "chauffeur/models/DaijiaReplyCache.h"
#include "chauffeur/models/WeddingModel.h"
#include "core/model/RequestAssist.h"
#include "core/storage/MVTBuffer.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

const QString kChauffeurPickerModelsAirports = QStringLiteral("/Interface/v120906/Airport.php");
const QString kDistricts = QStringLiteral("/Interface/v120906/Districts.php");
const QString kColours = QStringLiteral("/Interface/v120906/WeddingMainCarColor.php");

// Ids come once as text and once as a number. The entry without an id and the bare 7 must leave no
// trace, so two airports remain.
const QByteArray kShanghaiAirports
    = R"({"success":true,"data":[{"i":"3","n":"上海浦东国际机场"},{"i":4,"n":"上海虹桥国际机场"},{"n":"无号"},7]})";
// White has no blue and the last entry has no id, which covers both a missing colour part and a
// dropped entry.
const QByteArray kColourList = R"({"success":"1","data":[{"i":"1","n":"红色","cr":200,"cg":16,"cb":46},
    {"i":2,"n":"白色","cr":"255","cg":255},{"i":"3","n":"黑色","cr":26,"cg":26,"cb":26},{"n":"无号"}]})";

// Keeps what the model held when the answer came.
class SnapshotDelegate : public MVTModelDelegate
{
public:
    // The snapshot is taken inside the callback, because reading the model after the wait could
    // not show whether its rows or text were set before the delegate was told.
    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override
    {
        answers.push_back({requestCode, resultCode, data});
        if (snapshot)
            snapshots.push_back(snapshot(data));
    }
    std::vector<RecordingModelDelegate::Answer> answers;
    // Left empty, it is skipped and snapshots stays empty. Set before the first load, it makes
    // snapshots[n] belong to answers[n].
    std::function<QString(MVTModel*)> snapshot;
    std::vector<QString> snapshots;
};

class ChauffeurPickerModelsTest : public ServiceModelTest<>
{
protected:
    ChauffeurPickerModelsTest()
        : ServiceModelTest({"host.chauffeur"})
    {
    }
    void SetUp() override
    {
        // An entry left by an earlier test would be answered without a request, and the request
        // counts would come out too low.
        MVTBuffer::temporaryBuffer()->removeAllObjects();
        ServiceModelTest::SetUp();
    }
    void TearDown() override
    {
        MVTBuffer::temporaryBuffer()->removeAllObjects();
        ServiceModelTest::TearDown();
    }
    // count is the total the delegate has heard, not the number of new answers: models share one
    // delegate, so a test waits for 1, then 2, then 3.
    void waitFor(const SnapshotDelegate& delegate, size_t count)
    {
        ASSERT_TRUE(TestSupport::waitUntil([&] { return delegate.answers.size() >= count; }, 10000));
    }
};

} // namespace

TEST_F(ChauffeurPickerModelsTest, ACitysAirportsAreAskedForOnceAndThenAnsweredFromTheCache)
{
    server.route(kChauffeurPickerModelsAirports, LoopbackResponse::json(kShanghaiAirports));
    SnapshotDelegate delegate;
    CityAirport first;
    first.setDelegate(&delegate);
    first.setRequestCode(199);
    first.loading(QStringLiteral("6"), QStringLiteral("310100"));
    EXPECT_TRUE(delegate.answers.empty());
    waitFor(delegate, 1);
    EXPECT_EQ(delegate.answers[0].requestCode, 199);
    EXPECT_EQ(delegate.answers[0].resultCode, 0);
    // The list is flat, id then name for each airport, and the number 4 is given out as text.
    const QStringList airports = {"3", "上海浦东国际机场", "4", "上海虹桥国际机场"};
    EXPECT_EQ(first.dataArray(), airports);
    ASSERT_EQ(server.requestCount(kChauffeurPickerModelsAirports), 1);
    const RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.queryValue(QStringLiteral("lt")), QStringLiteral("6"));
    EXPECT_EQ(request.queryValue(QStringLiteral("cid")), QStringLiteral("310100"));
    EXPECT_TRUE(request.rawQuery.startsWith(RequestAssist::defaultURLParameter().toUtf8() + '&'));

    CityAirport second;
    second.setDelegate(&delegate);
    second.loading(QStringLiteral("6"), QStringLiteral("310100"));
    // Checked without waiting, since a cached answer is delivered inside loading. The request code
    // is 0 because second never set one.
    ASSERT_EQ(delegate.answers.size(), 2u);
    EXPECT_EQ(delegate.answers[1].requestCode, 0);
    EXPECT_EQ(delegate.answers[1].resultCode, 0);
    EXPECT_EQ(second.dataArray(), airports);

    // Another service type is another address.
    CityAirport dropOff;
    dropOff.setDelegate(&delegate);
    dropOff.loading(QStringLiteral("7"), QStringLiteral("310100"));
    waitFor(delegate, 3);
    ASSERT_TRUE(server.awaitBarrier());
    // One request for service type 6 and one for 7; the load of second added none.
    EXPECT_EQ(server.requestCount(kChauffeurPickerModelsAirports), 2);
}

TEST_F(ChauffeurPickerModelsTest, RefusalsFailuresAndCachedNonTextsAreNotAnsweredFromTheCache)
{
    // Replies are used up in order: the refusal, the dropped connection, then the standing route.
    server.enqueue(
        kChauffeurPickerModelsAirports, LoopbackResponse::json(R"({"success":false,"text":"该城市暂无机场"})"));
    server.enqueue(kChauffeurPickerModelsAirports, LoopbackResponse::dropped());
    server.route(kChauffeurPickerModelsAirports, LoopbackResponse::json(kShanghaiAirports));
    SnapshotDelegate delegate;
    CityAirport refused;
    refused.setDelegate(&delegate);
    refused.loading(QStringLiteral("6"), QStringLiteral("上海&cid=1"));
    waitFor(delegate, 1);
    EXPECT_EQ(delegate.answers[0].resultCode, 1);
    EXPECT_EQ(refused.message(), QStringLiteral("该城市暂无机场"));
    EXPECT_EQ(refused.failureText(), QStringLiteral("该城市暂无机场"));
    // The value is one value, percent-encoded.
    EXPECT_EQ(server.lastRequest().queryValue(QStringLiteral("cid")), QStringLiteral("上海&cid=1"));

    // Asks for the same address as refused. Had the refusal been cached, this load would not reach
    // the dropped connection and the result would not be -1.
    CityAirport failed;
    failed.setDelegate(&delegate);
    failed.loading(QStringLiteral("6"), QStringLiteral("上海&cid=1"));
    waitFor(delegate, 2);
    EXPECT_EQ(delegate.answers[1].resultCode, -1);
    EXPECT_EQ(failed.failureText(), QStringLiteral("加载失败，请检查网络连接是否可用"));

    // Something that is no text under the address: the server is asked.
    const QString url = RequestAssist::appendString(
        RequestAssist::defaultURLParameter(), server.baseUrl() + kChauffeurPickerModelsAirports);
    ASSERT_TRUE(CityAirport::checkCache(url, QStringLiteral("lt=6&cid=110100")).isNull());
    // The key is made from the full address, default parameters included. It has to match the
    // address the model asks for, or the load below would simply miss the entry and prove nothing.
    DaijiaReplyCache::store(
        DaijiaReplyCache::keyOf(RequestAssist::appendString(QStringLiteral("lt=6&cid=110100"), url)),
        QVariantMap{{"success", true}});
    CityAirport beijing;
    beijing.setDelegate(&delegate);
    beijing.loading(QStringLiteral("6"), QStringLiteral("110100"));
    // Still two answers right after loading, so the stored map was not taken as a reply.
    EXPECT_EQ(delegate.answers.size(), 2u);
    waitFor(delegate, 3);
    EXPECT_EQ(beijing.dataArray().size(), 4);
    EXPECT_EQ(server.requestCount(kChauffeurPickerModelsAirports), 3);
}

TEST_F(ChauffeurPickerModelsTest, DistrictsComeGroupByGroupInTheOrderOfTheirKeys)
{
    // The groups are sent as Y, B, H, Q and come out as B, H, Y. Q holds an object instead of a
    // list and adds nothing, and in B only the entry with both an id and a name counts.
    server.route(kDistricts, LoopbackResponse::json(R"({"success":1,"data":{
        "Y":[{"i":"310110","n":"杨浦区"}],
        "B":[{"i":310113,"n":"宝山区"},{"i":"x"},{"n":"无号"},"z"],
        "H":[{"i":"310101","n":"黄浦区"},{"i":"310109","n":"虹口区"}],
        "Q":{"i":"1","n":"不是列表"}}})"));
    SnapshotDelegate delegate;
    CityDistrict model;
    model.setDelegate(&delegate);
    model.setRequestCode(5);
    model.loading(QStringLiteral("4"), 310100);
    waitFor(delegate, 1);
    EXPECT_EQ(delegate.answers[0].requestCode, 5);
    EXPECT_EQ(delegate.answers[0].resultCode, 0);
    // Ids keep the kind they came in: 310113 was sent as a number and stays one, the quoted ids
    // stay texts. The airport list differs here, turning numbers into text.
    EXPECT_EQ(model.dataArray(),
        (QVariantList{qint64(310113), "宝山区", "310101", "黄浦区", "310109", "虹口区", "310110", "杨浦区"}));
    EXPECT_EQ(server.lastRequest().queryValue(QStringLiteral("cid")), QStringLiteral("310100"));
    EXPECT_EQ(server.lastRequest().queryValue(QStringLiteral("lt")), QStringLiteral("4"));

    server.route(kDistricts, LoopbackResponse::json(R"({"success":false,"text":"城市有误"})"));
    CityDistrict refused;
    refused.setDelegate(&delegate);
    refused.loading(QStringLiteral("4"), 1);
    waitFor(delegate, 2);
    EXPECT_EQ(delegate.answers[1].resultCode, 1);
    EXPECT_EQ(refused.message(), QStringLiteral("城市有误"));
    EXPECT_EQ(server.requestCount(kDistricts), 2);
}

TEST_F(ChauffeurPickerModelsTest, ColoursStartWithAnyColourAndEachColourGivesOneRowAndOneSwatch)
{
    server.route(kColours, LoopbackResponse::json(kColourList));
    SnapshotDelegate delegate;
    delegate.snapshot
        = [](MVTModel* data) { return static_cast<WeddingModel*>(data)->weddArray().join(QLatin1Char(',')); };
    WeddingModel model;
    model.setDelegate(&delegate);
    model.setRequestCode(7);
    model.loading();
    waitFor(delegate, 1);
    // The model answers under 2 whatever code was set: 7 here, 9 for the second load.
    EXPECT_EQ(delegate.answers[0].requestCode, 2);
    EXPECT_EQ(delegate.answers[0].resultCode, 0);
    // The row with id 0 is put in by the model, as the reply does not have it. With the entry
    // without an id dropped, four rows are left.
    const QString rows = QStringLiteral("0,不限颜色,1,红色,2,白色,3,黑色");
    EXPECT_EQ(delegate.snapshots[0], rows);
    // White lacks its blue: it reads 0 and black keeps its own swatch.
    EXPECT_EQ(model.colorArray(), (QList<int>{0, 0, 0, 200, 16, 46, 255, 255, 0, 26, 26, 26}));

    // Opened again: from the cache, before loading returns, each colour once.
    model.setRequestCode(9);
    // The same model loads again, so its lists must start afresh. Appending would give 24 swatch
    // numbers instead of 12.
    model.loading();
    ASSERT_EQ(delegate.answers.size(), 2u);
    EXPECT_EQ(delegate.answers[1].requestCode, 2);
    EXPECT_EQ(delegate.snapshots[1], rows);
    EXPECT_EQ(model.colorArray().size(), 12);
    EXPECT_EQ(server.requestCount(kColours), 1);
}

TEST_F(ChauffeurPickerModelsTest, AColourRefusalAnswersOneWithItsTextSetAndIsNotCached)
{
    // The second load gets the empty list only if the refusal before it was not cached. The third
    // gets the dropped connection only because the cache is emptied first.
    server.enqueue(kColours, LoopbackResponse::json(R"({"success":false,"text":"暂无颜色"})"));
    server.enqueue(kColours, LoopbackResponse::json(R"({"success":true,"data":[]})"));
    server.enqueue(kColours, LoopbackResponse::dropped());
    SnapshotDelegate delegate;
    delegate.snapshot = [](MVTModel* data) { return static_cast<WeddingModel*>(data)->message(); };
    WeddingModel model;
    model.setDelegate(&delegate);
    model.loading();
    waitFor(delegate, 1);
    EXPECT_EQ(delegate.answers[0].resultCode, 1);
    EXPECT_EQ(delegate.snapshots[0], QStringLiteral("暂无颜色"));

    WeddingModel empty;
    empty.setDelegate(&delegate);
    empty.loading();
    waitFor(delegate, 2);
    EXPECT_EQ(delegate.answers[1].resultCode, 0);
    // An empty list is still a success, and the model keeps its own first row with a swatch of 0,
    // 0, 0.
    EXPECT_EQ(empty.weddArray(), (QStringList{"0", "不限颜色"}));
    EXPECT_EQ(empty.colorArray(), (QList<int>{0, 0, 0}));
    EXPECT_EQ(server.requestCount(kColours), 2);

    // The empty list was cached; a fresh cache asks again and the failure answers -1 under 2.
    MVTBuffer::temporaryBuffer()->removeAllObjects();
    WeddingModel failed;
    failed.setDelegate(&delegate);
    failed.setRequestCode(0);
    failed.loading();
    waitFor(delegate, 3);
    EXPECT_EQ(delegate.answers[2].requestCode, 2);
    EXPECT_EQ(delegate.answers[2].resultCode, -1);
    EXPECT_EQ(failed.failureText(), QStringLiteral("加载失败，请检查网络连接是否可用"));
}

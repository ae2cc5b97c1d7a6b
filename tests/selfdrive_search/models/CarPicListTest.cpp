/*
 * Checks how the photo list of a car series is requested, read and reported. Some tests send a
 * request to the loopback server and wait for the recording delegate to get the answer; others
 * hand a body straight to parseReply. Result code 0 covers replies without usable photos too,
 * while -1 stands for a failed transfer.
 */
#include "selfdrive_search/models/CarPicList.h"

#include "FuzzTexts.h"
#include "RecordingModelDelegate.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
const QString kCarPicListPath = QStringLiteral("/database/api/series_pic.php");

class CarPicListTest : public ServiceModelTest<>
{
protected:
    CarPicListTest()
        : ServiceModelTest({"host.website"})
    {
    }
    // The base class is set up first, before the list gets the delegate that records its answers.
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        list.setDelegate(&delegate);
    }

    // Polled by waitUntil, as the answer arrives later through the event loop.
    bool answered() const { return !delegate.answers.empty(); }

    RecordingModelDelegate delegate;
    // Declared after the delegate and so destroyed before it, which keeps the list's delegate
    // alive as long as the list.
    CarPicList list;
};
} // namespace

TEST_F(CarPicListTest, AGetOnTheWebSiteWithTheSeriesAndTheCommonParametersReadsThePhotosInOrder)
{
    server.route(kCarPicListPath,
        LoopbackResponse::json(R"({"success":true,"data":[{"title":"外观","url":"http://p/1.jpg"},)"
                               R"({"title":"内饰","url":"http://p/2.jpg"}]})"));
    list.loadCarPicWithCarSeriesId(2318);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return answered(); }));

    const RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, kCarPicListPath);
    EXPECT_EQ(request.queryValue(QStringLiteral("sid")), QStringLiteral("2318"));
    // The values depend on the installation, so only the presence of the keys is checked.
    for (const char* key : {"terminal_type", "imei", "hashcode", "app_type"})
        EXPECT_TRUE(request.hasQueryKey(QString::fromLatin1(key))) << key;

    ASSERT_EQ(delegate.answers.size(), 1u);
    EXPECT_EQ(delegate.answers[0].requestCode, 0);
    EXPECT_EQ(delegate.answers[0].resultCode, 0);
    EXPECT_EQ(delegate.answers[0].data, &list);
    ASSERT_EQ(list.obtainCarPicCount(), 2);
    EXPECT_EQ(list.carPicAtIndex(0)->title(), QStringLiteral("外观"));
    EXPECT_EQ(list.carPicAtIndex(1)->url(), QStringLiteral("http://p/2.jpg"));
    // An index outside 0 to 1 gives null and not the nearest photo.
    EXPECT_EQ(list.carPicAtIndex(-1), nullptr);
    EXPECT_EQ(list.carPicAtIndex(2), nullptr);
}

TEST_F(CarPicListTest, RepliesWithoutAPhotoListAnswerZeroWithNoPhotos)
{
    const struct {
        const char* name;
        QByteArray body;
    } cases[] = {
        {"html", "<html><body>502 Bad Gateway</body></html>"},
        {"truncated", R"({"success":true,"data":[{"title":"外观","url")"},
        {"refused", R"({"success":false,"data":[{"title":"外观","url":"http://p/1.jpg"}]})"},
        {"data null", R"({"success":true,"data":null})"},
        {"data an object", R"({"success":true,"data":{"title":"外观","url":"http://p/1.jpg"}})"},
        {"empty", R"({"success":true,"data":[]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One photo is read first, so a count of 0 afterwards proves that the new reply has
        // cleared the old list.
        EXPECT_EQ(list.parseReply(R"({"success":true,"data":[{"title":"a","url":"b"}]})"), 0);
        EXPECT_EQ(list.parseReply(c.body), 0);
        EXPECT_EQ(list.obtainCarPicCount(), 0);
    }
    // Only objects name photos.
    EXPECT_EQ(
        list.parseReply(R"({"success":true,"data":[1,"外观",null,[],{"title":"内饰","url":"http://p/2.jpg"}]})"), 0);
    // Of the five entries the number, text, null and list are skipped, leaving one photo at index
    // 0.
    ASSERT_EQ(list.obtainCarPicCount(), 1);
    EXPECT_EQ(list.carPicAtIndex(0)->title(), QStringLiteral("内饰"));
}

TEST_F(CarPicListTest, AFailedTransferAnswersMinusOneWithoutData)
{
    server.route(kCarPicListPath, LoopbackResponse::dropped());
    list.loadCarPicWithCarSeriesId(5);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return answered(); }));
    EXPECT_EQ(delegate.answers[0].resultCode, -1);
    // The delegate gets no list after a failure, but the list itself keeps the code.
    EXPECT_EQ(delegate.answers[0].data, nullptr);
    EXPECT_EQ(list.resultCode(), -1);
}

TEST_F(CarPicListTest, AListGoneBeforeItsReplyTellsNoOne)
{
    LoopbackResponse late = LoopbackResponse::json(R"({"success":true,"data":[{"title":"a","url":"b"}]})");
    late.delayMs = 200;
    server.route(kCarPicListPath, late);
    auto gone = std::make_unique<CarPicList>();
    gone->setDelegate(&delegate);
    gone->loadCarPicWithCarSeriesId(5);
    // The request must have reached the server before the list goes, or there would be no late
    // reply to test.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kCarPicListPath) == 1; }));
    gone.reset();
    // Waits well past the reply's delay of 200 ms, so an answer to the dead list would have shown.
    TestSupport::spin(400);
    EXPECT_FALSE(answered());
}

TEST(CarPicListParseTest, MangledRepliesNeverCrash)
{
    const QList<QByteArray> good = {
        R"({"success":true,"data":[{"title":"外观","url":"http://p/1.jpg"},{"title":"内饰","url":"http://p/2.jpg"}]})"};
    CarPicList list;
    for (const QByteArray& body : FuzzTexts::mangled(good, 3, 300, 3142)) {
        EXPECT_EQ(list.parseReply(body), 0);
        // The intact text holds two photos, so damage can lose photos but must not add one.
        EXPECT_LE(list.obtainCarPicCount(), 2);
    }
}

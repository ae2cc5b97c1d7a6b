/*
 * Checks how a HomeAdvertisingModel fetches its list of pictures and tells its delegate about it.
 * load() starts the request and waits for an answer in the recording delegate; the pictures are
 * then read from the model by index. The replies tried here answer with result 0 even when they
 * hold no usable list, so an empty list and not the result code shows that nothing was found. Only
 * a failed transfer answers -1, and then without a model.
 */
#include "core/promotion/models/HomeAdvertisingModel.h"

#include "FuzzTexts.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/model/MVTModelDelegate.h"

#include <gtest/gtest.h>

namespace
{
const QString kHomeAdvertisingModelPath = QStringLiteral("/Interface/AdPictureForMobile.php");

// The arguments of one delegate call. The model pointer is borrowed and serves only to compare
// identity.
struct Answer {
    int requestCode = 0;
    int resultCode = 0;
    MVTModel* data = nullptr;
};

class HomeAdvertisingModelRecordingDelegate : public MVTModelDelegate
{
public:
    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override
    {
        // Records and judges nothing, so a test can count the answers as well as look into them.
        answers.push_back({requestCode, resultCode, data});
    }
    std::vector<Answer> answers;
};

class HomeAdvertisingModelTest : public ServiceModelTest<>
{
protected:
    HomeAdvertisingModelTest()
        : ServiceModelTest({"host.interface"})
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        model.setDelegate(&delegate);
        model.setRequestCode(7);
    }

    // Needs an empty answer list: with an old answer still in it the wait ends at once and the
    // test would look at the model too early. False means that no answer came in time.
    bool load()
    {
        model.loadAdvertisingPics();
        return TestSupport::waitUntil([&] { return !delegate.answers.empty(); });
    }

    // Stands before the model so that it is destroyed after it, as the model keeps a pointer to
    // it.
    HomeAdvertisingModelRecordingDelegate delegate;
    HomeAdvertisingModel model;
};

TEST_F(HomeAdvertisingModelTest, ReadsThePicturesInReplyOrderFromAGetWithTheCommonParameters)
{
    // The second entry has a member the model does not know, which must not keep the picture out
    // of the list.
    server.route(kHomeAdvertisingModelPath, LoopbackResponse::json(R"({"success":true,"data":[
        {"title":"首单立减","picURL":"http://p/1.png","linkURL":"http://l/1"},
        {"title":"接机8折","picURL":"http://p/2.png","linkURL":"http://l/2","extra":1}]})"));
    ASSERT_TRUE(load());
    ASSERT_EQ(delegate.answers.size(), 1u);
    EXPECT_EQ(delegate.answers[0].requestCode, 7);
    EXPECT_EQ(delegate.answers[0].resultCode, 0);
    EXPECT_EQ(delegate.answers[0].data, &model);
    ASSERT_EQ(model.advertisingPicCount(), 2);
    EXPECT_EQ(model.advertisingPicAtindex(0)->title(), QString::fromUtf8("首单立减"));
    EXPECT_EQ(model.advertisingPicAtindex(1)->picUrl(), "http://p/2.png");
    EXPECT_EQ(model.advertisingPicAtindex(1)->webUrl(), "http://l/2");
    // Indexes run from 0 to 1 here, so 2 is the first one past the end. Both sides of the range
    // give null, and a caller has to check for it.
    EXPECT_EQ(model.advertisingPicAtindex(2), nullptr);
    EXPECT_EQ(model.advertisingPicAtindex(-1), nullptr);

    const RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, kHomeAdvertisingModelPath);
    for (const char* key : {"terminal_type", "imei", "hashcode", "app_type"})
        EXPECT_TRUE(request.hasQueryKey(key)) << key;
    EXPECT_EQ(request.query.first().first, "terminal_type");

    // A second load asks again and replaces the list.
    server.route(kHomeAdvertisingModelPath, LoopbackResponse::json(R"({"success":true,"data":[]})"));
    delegate.answers.clear();
    ASSERT_TRUE(load());
    EXPECT_EQ(model.advertisingPicCount(), 0);
    // Counts both loads, which shows that the second went to the server and was not met from the
    // first reply.
    EXPECT_EQ(server.requestCount(kHomeAdvertisingModelPath), 2);
}

TEST_F(HomeAdvertisingModelTest, RepliesWithoutAPictureListAnswerZeroWithNoPictures)
{
    // An object, a text and null where the list belongs, a refusal, and a body that is no JSON.
    // The refusal does carry a complete picture, so it shows that the success flag is looked at
    // before the list.
    const QList<QByteArray> bodies = {
        R"({"success":true,"data":{"title":"x"}})",
        R"({"success":true,"data":"none"})",
        R"({"success":true,"data":null})",
        R"({"success":false,"data":[{"title":"x","picURL":"a","linkURL":"b"}]})",
        "not json",
    };
    for (const QByteArray& body : bodies) {
        server.route(kHomeAdvertisingModelPath, LoopbackResponse::json(body));
        delegate.answers.clear();
        ASSERT_TRUE(load()) << body.constData();
        // Unlike a failed transfer, none of these is reported as an error.
        EXPECT_EQ(delegate.answers[0].resultCode, 0) << body.constData();
        EXPECT_EQ(delegate.answers[0].data, &model);
        EXPECT_EQ(model.advertisingPicCount(), 0) << body.constData();
    }
}

TEST_F(HomeAdvertisingModelTest, EntriesThatAreNoDictionaryNameNoPicture)
{
    server.route(kHomeAdvertisingModelPath,
        LoopbackResponse::json(R"({"success":true,"data":["x",3,{"title":"t","picURL":"p"}]})"));
    ASSERT_TRUE(load());
    // The text and the number are skipped without leaving a gap, so the third entry of the reply
    // is found at index 0.
    ASSERT_EQ(model.advertisingPicCount(), 1);
    EXPECT_EQ(model.advertisingPicAtindex(0)->title(), "t");
    // A missing linkURL does not drop the picture; its address is a null string.
    EXPECT_TRUE(model.advertisingPicAtindex(0)->webUrl().isNull());
}

TEST_F(HomeAdvertisingModelTest, AFailedTransferAnswersMinusOneWithoutData)
{
    server.route(kHomeAdvertisingModelPath, LoopbackResponse::dropped());
    ASSERT_TRUE(load());
    ASSERT_EQ(delegate.answers.size(), 1u);
    EXPECT_EQ(delegate.answers[0].requestCode, 7);
    EXPECT_EQ(delegate.answers[0].resultCode, -1);
    // With no model in the answer, an owner has to look at the result code before using the
    // pointer.
    EXPECT_EQ(delegate.answers[0].data, nullptr);
}

TEST_F(HomeAdvertisingModelTest, ClearedDelegateHearsNothing)
{
    server.route(kHomeAdvertisingModelPath, LoopbackResponse{200, R"({"success":true,"data":[]})", {}, 100});
    model.loadAdvertisingPics();
    // Called right after the load, with no wait between, so the request is still under way when
    // the delegate is taken away.
    model.clearDelegateAndCancel();
    // Silence cannot be waited for, so the test lets a fixed time pass before it looks at the
    // list.
    TestSupport::spin(250);
    EXPECT_TRUE(delegate.answers.empty());
}

TEST(HomeAdvertisingParseTest, MangledRepliesNeverCrash)
{
    const QList<QByteArray> good = {R"({"success":true,"data":[{"title":"a","picURL":"b","linkURL":"c"}]})"};
    HomeAdvertisingModel model;
    for (const QByteArray& body : FuzzTexts::mangled(good, 3, 200, 1124)) {
        model.parseReply(body);
        // The source body holds one picture, so a damaged copy gives one or none. As the same
        // model reads all the bodies, the limit also shows that each reply replaces the list and
        // does not add to it.
        EXPECT_LE(model.advertisingPicCount(), 1);
    }
}
} // namespace

/*
 * Checks how an ActivityModel turns its load calls into GET queries, and a reply into its
 * properties and one answer to the delegate. A reply that can be read answers with request code
 * 100 and result 0 or 1, depending on its success flag; a failed transfer answers with the owner's
 * own code and result -1. Answers pile up in the delegate and the tests wait for the first one, so
 * the list has to be cleared before a further load. The last test leaves out the network and hands
 * bodies straight to parseReply().
 */
#include "core/promotion/models/ActivityModel.h"

#include "FuzzTexts.h"
#include "RecordingModelDelegate.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
const QString kActivityModelPath = QStringLiteral("/activity/v130423/Activity.php");

class ActivityModelTest : public ServiceModelTest<>
{
protected:
    ActivityModelTest()
        : ServiceModelTest({"host.statistics"})
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        model.setDelegate(&delegate);
        // Differs from the 100 that replies are answered with, so a test can tell which of the two
        // codes came back.
        model.setRequestCode(7);
    }

    // True as soon as the list holds an answer, even one left from an earlier load; false when the
    // wait runs out.
    bool answered()
    {
        return TestSupport::waitUntil([&] { return !delegate.answers.empty(); });
    }

    // Declared before the model and therefore destroyed after it, so the model's delegate pointer
    // stays valid for the model's whole life.
    RecordingModelDelegate delegate;
    ActivityModel model;
};

// One row per load method. The call takes the model as an argument, so the test can run it on a
// fresh one.
struct Loader {
    const char* name;
    std::function<void(ActivityModel&)> load;
    QByteArray rawBusinessQuery; // as it must be sent, after the common parameters
};

const QString kWhen = QString::fromUtf8("2026-12-20 10:00 周日");
// The same text as kWhen in UTF-8 percent encoding: a space becomes %20 and not a plus sign, the
// colon %3A, and each Chinese character three bytes, while the hyphens stay as they are.
const QByteArray kWhenEncoded = "2026-12-20%2010%3A00%20%E5%91%A8%E6%97%A5";

// The values within a row differ from each other, so swapped arguments change the expected text.
// In the pick-up row, for example, 1, 2, 3 and 4 have to end up as gid, gaid, rid and rdid in that
// order.
std::vector<Loader> loaders()
{
    return {
        {"self-drive", [](ActivityModel& m) { m.selflLoadRci("101", "202", kWhen, "2026-12-22"); },
            "bi=3&rci=101&reci=202&rt=" + kWhenEncoded + "&ret=2026-12-22"},
        {"daily", [](ActivityModel& m) { m.dailyLoadRci("101", 5, kWhen, "3"); },
            "bi=4&rci=101&rdi=5&rt=" + kWhenEncoded + "&rd=3"},
        {"pick-up", [](ActivityModel& m) { m.PickupLoadGid(1, 2, kWhen, 3, 4); },
            "bi=6&gid=1&gaid=2&gt=" + kWhenEncoded + "&rid=3&rdid=4"},
        {"drop-off", [](ActivityModel& m) { m.PickDownLoadGid(1, 2, kWhen, 3, 4); },
            "bi=7&gid=1&gdid=2&gt=" + kWhenEncoded + "&rid=3&raid=4"},
        {"wedding", [](ActivityModel& m) { m.weddingLoadGid("101", kWhen, 9); },
            "bi=8&gid=101&gt=" + kWhenEncoded + "&mcci=9"},
    };
}

TEST_F(ActivityModelTest, EachLoaderSendsItsBusinessQueryAfterTheCommonParameters)
{
    // What the reply says does not matter here; a refusal is enough to bring an answer, which
    // shows that the request has been made.
    server.route(kActivityModelPath, LoopbackResponse::json(R"({"success":false,"text":"无"})"));
    for (const Loader& loader : loaders()) {
        ActivityModel each;
        each.setDelegate(&delegate);
        // Without this the answer of the previous loader would end the wait before the new request
        // was recorded.
        delegate.answers.clear();
        server.clearRequests();
        loader.load(each);
        ASSERT_TRUE(answered()) << loader.name;
        const RecordedRequest request = server.lastRequest();
        EXPECT_EQ(request.method, "GET") << loader.name;
        EXPECT_EQ(request.path, kActivityModelPath) << loader.name;
        EXPECT_EQ(request.query.first().first, "terminal_type") << loader.name;
        EXPECT_TRUE(request.hasQueryKey("hashcode")) << loader.name;
        // Compares the undecoded query, so both the order and the encoding of the parameters
        // count. The leading "&" keeps "bi=" from matching the tail of a longer parameter name.
        EXPECT_TRUE(request.rawQuery.endsWith("&" + loader.rawBusinessQuery))
            << loader.name << " " << request.rawQuery.constData();
    }
}

TEST_F(ActivityModelTest, SuccessReadsTheActivityAndAnswersCode100WithTheModel)
{
    server.route(kActivityModelPath, LoopbackResponse::json(R"({"success":true,"data":
        {"content":"首日免费","title":"冬季特惠","url":"http://a/1"}})"));
    model.selflLoadRci("1", "1", kWhen, kWhen);
    ASSERT_TRUE(answered());
    ASSERT_EQ(delegate.answers.size(), 1u);
    // Not the 7 set in SetUp(): an answer made from a reply carries the model's own code.
    EXPECT_EQ(delegate.answers[0].requestCode, 100);
    EXPECT_EQ(delegate.answers[0].resultCode, 0);
    EXPECT_EQ(delegate.answers[0].data, &model);
    EXPECT_TRUE(model.success());
    EXPECT_EQ(model.actContent(), QString::fromUtf8("首日免费"));
    EXPECT_EQ(model.actTitle(), QString::fromUtf8("冬季特惠"));
    EXPECT_EQ(model.actUrl(), "http://a/1");
    // The wait above stops at the first answer, so the test runs on for a moment to catch a second
    // one.
    TestSupport::spin(50);
    EXPECT_EQ(delegate.answers.size(), 1u);
}

TEST_F(ActivityModelTest, RefusalAnswersOneWithTheServersText)
{
    server.route(kActivityModelPath, LoopbackResponse::json(R"({"success":false,"text":"暂无活动"})"));
    model.weddingLoadGid("101", kWhen, 1);
    ASSERT_TRUE(answered());
    ASSERT_EQ(delegate.answers.size(), 1u);
    EXPECT_EQ(delegate.answers[0].requestCode, 100);
    EXPECT_EQ(delegate.answers[0].resultCode, 1);
    // A refusal hands over the model too, which is how the owner gets at the server's text through
    // message().
    ASSERT_EQ(delegate.answers[0].data, &model);
    EXPECT_FALSE(model.success());
    EXPECT_EQ(model.message(), QString::fromUtf8("暂无活动"));
    EXPECT_TRUE(model.actTitle().isEmpty());
}

TEST_F(ActivityModelTest, ReadsTheStandinsSampleActivities)
{
    struct Case {
        QString business;
        QString title;
        QString page;
    };
    for (const Case& c :
        {Case{"3", "自驾新客立减50元", "/activity/ad/ad1.html"}, Case{"6", "接机服务8折起", "/activity/ad/ad2.html"}}) {
        SCOPED_TRACE(c.business.toStdString());
        // The business number only picks the sample file. The loader below is the self-drive one
        // in both rounds, and the second round has to overwrite the values read in the first.
        serveSample(kActivityModelPath, QStringLiteral("bi=%1.json").arg(c.business));
        delegate.answers.clear();
        model.selflLoadRci("1", "1", kWhen, kWhen);
        ASSERT_TRUE(answered());
        EXPECT_EQ(delegate.answers[0].resultCode, 0);
        EXPECT_TRUE(model.success());
        EXPECT_EQ(model.actTitle(), c.title);
        EXPECT_FALSE(model.actContent().isEmpty());
        // The sample's "$BASE" mark comes through unchanged, since the model does not rewrite the
        // address.
        EXPECT_EQ(model.actUrl(), "$BASE" + c.page);
    }
}

TEST_F(ActivityModelTest, FailedTransferAnswersMinusOneWithTheOwnersCode)
{
    server.route(kActivityModelPath, LoopbackResponse::dropped());
    model.dailyLoadRci("101", 0, kWhen, "1");
    ASSERT_TRUE(answered());
    // No reply was read, so the owner's code 7 comes back in place of 100.
    EXPECT_EQ(delegate.answers[0].requestCode, 7);
    EXPECT_EQ(delegate.answers[0].resultCode, -1);
}

TEST_F(ActivityModelTest, NullOrMissingDataIsASuccessWithoutActivity)
{
    model.parseReply(R"({"success":true,"data":null})");
    EXPECT_TRUE(model.success());
    EXPECT_TRUE(model.actUrl().isEmpty());
    const QByteArray good = R"({"success":true,"data":{"content":"c","title":"t","url":"u"}})";
    // There is nothing to compare for damaged bodies; the test passes when parseReply() returns
    // from each. One model takes them all, so each body also meets the state left by the one
    // before.
    for (const QByteArray& body : FuzzTexts::mangled({good}, 3, 200, 1125))
        model.parseReply(body);
}
} // namespace

/*
 * Exercises a chauffeur configuration model over a loopback server and by handing literal bodies
 * to parseReply. The network tests look at the encoding and order of the query and at the three
 * result codes: 0 for success, 1 for a refusal and -1 for no reply. The parsing tests follow one
 * full reply into the lists, the joined notice text and the selectable entries, then go through
 * replies with missing or oddly typed parts. Selections are made on the entries that froAry
 * returns and read back through the model.
 */
#include "chauffeur/models/DaijiaConfigModel.h"

#include "RecordingModelDelegate.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/model/RequestAssist.h"

#include <gtest/gtest.h>

namespace
{

const QString kDaijiaConfigModelPath = QStringLiteral("/Interface/v120906/DaijiaConfig.php");

// One reply with the fields filled, plus entries of unexpected kinds: a number in "tip", an object
// in "warn" and a bare text in "fro". The tests address entries by position, so inserting one
// shifts the indexes they check.
const QByteArray kFull = R"({"success":true,"data":{
 "tip":["早上[LEK]晚上","准时",3],"note":["备注"],"warn":["请提前","30分钟",{"x":1},5],"inv":"6",
 "fro":[{"k":12,"t":"chk","m":"换同级车"},{"k":"13","t":"num","m":"加价","m2":"最多加价"},
        {"k":"14","t":"txt","m":"其它","m2":"请说明"},"junk"],
 "text":"配置"}})";

class DaijiaConfigModelNetTest : public ServiceModelTest<>
{
protected:
    DaijiaConfigModelNetTest()
        : ServiceModelTest({"host.chauffeur"})
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        model.setDelegate(&delegate);
        model.setRequestCode(1);
    }

    RecordingModelDelegate delegate;
    DaijiaConfigModel model;
};

} // namespace

TEST_F(DaijiaConfigModelNetTest, TheQuoteGoesEncodedAfterTheCommonParametersAndARefusalAnswersWithTheModel)
{
    // The first load takes the queued full reply; the second falls through to the routed refusal.
    server.enqueue(kDaijiaConfigModelPath, LoopbackResponse::json(kFull));
    server.route(kDaijiaConfigModelPath, LoopbackResponse::json(R"({"success":false,"text":"供应商已下线"})"));
    // Sent raw, 6&x=1 would end the value early and add a pair x=1. Encoded it stays one value,
    // which is why the absence of a key "x" is checked as well.
    model.loading(QStringLiteral("201"), QStringLiteral("6&x=1"), 2, QStringLiteral("2025-06-01 09:30"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return delegate.answers.size() == 1; }, 10000));
    EXPECT_EQ(delegate.answers[0].requestCode, 1);
    EXPECT_EQ(delegate.answers[0].resultCode, 0);
    const RecordedRequest request = server.lastRequest();
    // Together with the check of the end below, this pins the order: the common parameters come
    // first and nothing follows the model's own.
    EXPECT_TRUE(request.rawQuery.startsWith(RequestAssist::defaultURLParameter().toUtf8() + '&'));
    EXPECT_TRUE(request.rawQuery.endsWith("&pi=201&lt=6%26x%3D1&si=2&rt=2025-06-01%2009%3A30"))
        << request.rawQuery.constData();
    EXPECT_FALSE(request.hasQueryKey(QStringLiteral("x")));

    // The same model is loaded again, so the refusal has to replace the state of the earlier
    // success.
    model.loading(QStringLiteral("201"), QStringLiteral("6"), 2, QStringLiteral("2025-06-01 09:30"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return delegate.answers.size() == 2; }, 10000));
    EXPECT_EQ(delegate.answers[1].resultCode, 1);
    EXPECT_EQ(delegate.answers[1].data, &model);
    EXPECT_EQ(model.message(), QStringLiteral("供应商已下线"));
    EXPECT_FALSE(model.success());
}

TEST_F(DaijiaConfigModelNetTest, NoReplyAnswersMinusOneWithTheNetworkText)
{
    server.route(kDaijiaConfigModelPath, LoopbackResponse::dropped());
    model.loading(QStringLiteral("201"), QStringLiteral("6"), 2, QStringLiteral("2025-06-01 09:30"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return delegate.answers.size() == 1; }, 10000));
    // A reply that was read but refused gives 1; -1 means that no reply came at all.
    EXPECT_EQ(delegate.answers[0].resultCode, -1);
    EXPECT_EQ(model.failureText(), QStringLiteral("加载失败，请检查网络连接是否可用"));
}

TEST(DaijiaConfigModelTest, AFullReplyFillsEveryField)
{
    DaijiaConfigModel model;
    ASSERT_EQ(model.parseReply(kFull), 0);
    EXPECT_TRUE(model.success());
    // [LEK] becomes a line break inside its entry and does not split it, and the number 3 becomes
    // text, so three entries in give three out.
    EXPECT_EQ(model.tipAry(), (QStringList{"早上\n晚上", "准时", "3"}));
    EXPECT_EQ(model.noteAry(), QStringList{"备注"});
    // The raw list keeps all four entries, the object included; just the joined text below leaves
    // the object out.
    EXPECT_EQ(model.warnAry().toList().size(), 4);
    // The entries follow the prefix without a separator: "请提前", "30分钟" and 5, with {"x":1} adding
    // nothing.
    EXPECT_EQ(model.zhuYiStr(), QStringLiteral("注意事项:请提前30分钟5"));
    EXPECT_EQ(model.inv(), 6);
    EXPECT_EQ(model.text(), QStringLiteral("配置"));
    const auto fro = model.froAry();
    // The bare text "junk" keeps its place as an entry with a null key, so the size is 4 and not
    // 3.
    ASSERT_EQ(fro.size(), 4);
    EXPECT_EQ(fro[0]->key(), QStringLiteral("12"));
    EXPECT_EQ(fro[1]->type(), QStringLiteral("num"));
    EXPECT_EQ(fro[1]->name(), QStringLiteral("加价"));
    EXPECT_EQ(fro[2]->hint(), QStringLiteral("请说明"));
    // This entry has no "m2", which leaves the hint null.
    EXPECT_TRUE(fro[0]->hint().isNull());
    EXPECT_TRUE(fro[3]->key().isNull());
    EXPECT_FALSE(fro[1]->selected());
    EXPECT_TRUE(fro[1]->text().isNull());
}

TEST(DaijiaConfigModelTest, TheFirstSelectedChoiceAnswersForTheSpare)
{
    DaijiaConfigModel model;
    ASSERT_EQ(model.parseReply(kFull), 0);
    EXPECT_TRUE(model.keyForSpare().isNull());
    EXPECT_TRUE(model.textForSpare().isNull());
    const auto fro = model.froAry();
    // Entry 2 is selected before entry 1, yet entry 1 answers: the position in the list decides,
    // not the order of selecting. Entry 1 has no text of its own, so the result is empty but not
    // null, which keeps it apart from the null given when nothing is selected.
    fro[2]->setSelected(true);
    fro[2]->setText(QStringLiteral("黑色优先"));
    fro[1]->setSelected(true);
    EXPECT_EQ(model.keyForSpare(), QStringLiteral("13"));
    EXPECT_EQ(model.textForSpare(), QStringLiteral(""));
    EXPECT_FALSE(model.textForSpare().isNull());
    fro[1]->setSelected(false);
    EXPECT_EQ(model.keyForSpare(), QStringLiteral("14"));
    EXPECT_EQ(model.textForSpare(), QStringLiteral("黑色优先"));
}

TEST(DaijiaConfigModelTest, SparseAndHostileRepliesGiveTheWellFormedParts)
{
    struct Case {
        const char* name;
        QByteArray body;
        int result;
        bool warnSet;
        QString zhuYi;
        int inv;
        int fro;
        int tips;
    };
    // An empty or null "warn" counts as unset, while a plain text counts as set but adds nothing
    // after the prefix. Where "data" is no object, the warn value is still valid but the notice
    // text is null. Refused and unreadable replies leave both unset.
    const Case cases[] = {
        {"no warn, inv or fro", R"({"success":1,"data":{"tip":["a"]}})", 0, false, "注意事项:", 0, 0, 1},
        {"inv as number", R"({"success":1,"data":{"inv":6,"warn":[]}})", 0, false, "注意事项:", 6, 0, 0},
        {"inv no number", R"({"success":1,"data":{"inv":"x","tip":[]}})", 0, false, "注意事项:", 0, 0, 0},
        {"warn as text", R"({"success":1,"data":{"warn":"小心"}})", 0, true, "注意事项:", 0, 0, 0},
        {"fro as object", R"({"success":1,"data":{"fro":{"k":1},"tip":"a"}})", 0, false, "注意事项:", 0, 0, 0},
        {"nulls", R"({"success":1,"data":{"tip":null,"warn":null,"fro":null,"inv":null}})", 0, false, "注意事项:", 0, 0,
            0},
        {"data as text", R"({"success":1,"data":"早上[LEK]晚上"})", 0, true, QString(), 0, 0, 0},
        {"data as list", R"({"success":1,"data":[1,2]})", 0, true, QString(), 0, 0, 0},
        {"refused", R"({"success":0,"text":"无"})", 1, false, QString(), 0, 0, 0},
        {"HTML 502", "<html>502 Bad Gateway</html>", 1, false, QString(), 0, 0, 0},
        {"truncated", R"({"success":1,"data":{"tip":["a")", 1, false, QString(), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DaijiaConfigModel model;
        EXPECT_EQ(model.parseReply(c.body), c.result);
        EXPECT_EQ(model.warnAry().isValid(), c.warnSet);
        EXPECT_EQ(model.zhuYiStr(), c.zhuYi);
        // QString compares null and empty as equal, so the line above cannot tell them apart and
        // nullness needs its own check.
        EXPECT_EQ(model.zhuYiStr().isNull(), c.zhuYi.isNull());
        EXPECT_EQ(model.inv(), c.inv);
        EXPECT_EQ(model.froAry().size(), c.fro);
        EXPECT_EQ(model.tipAry().size(), c.tips);
    }
}

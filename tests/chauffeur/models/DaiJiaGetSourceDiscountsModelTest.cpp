/*
 * Checks how a chauffeur discount model builds its request and turns replies into one flat list of
 * texts, three per row. The network tests share a fixture that registers a recording delegate,
 * starts a load against a loopback server and waits for one more answer. The plain tests hand
 * bodies straight to parseReply, so the row rules are covered without a server. A successful reply
 * puts a fixed no-discount row in front of its own rows, while a failed one leaves a new model's
 * list empty.
 */
#include "chauffeur/models/DaiJiaGetSourceDiscountsModel.h"

#include "RecordingModelDelegate.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/model/RequestAssist.h"

#include <gtest/gtest.h>

namespace
{

const QString kDaiJiaGetSourceDiscountsModelPath = QStringLiteral("/Interface/v120906/GetSourceDiscounts.php");
// One row is three neighbouring entries, filled from the reply keys "i", "o" and "d" in that
// order. After one reply, row n therefore starts at entry 3n, and this row is row 0.
const QStringList kNoDiscount = {"0", "不选择优惠", "没有选中优惠"};

class DaiJiaGetSourceDiscountsModelNetTest : public ServiceModelTest<>
{
protected:
    DaiJiaGetSourceDiscountsModelNetTest()
        : ServiceModelTest({"host.chauffeur"})
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        model.setDelegate(&delegate);
        model.setRequestCode(2);
    }
    void loadAndWait()
    {
        // Taken before the load, so an earlier answer cannot satisfy the wait: on a second load
        // the size has to go from 1 to 2.
        const size_t before = delegate.answers.size();
        model.loading(QStringLiteral("q&1#2"), 2, QStringLiteral("6"), QStringLiteral("310100"),
            QStringLiteral("2025-06-01 09:30"));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return delegate.answers.size() > before; }, 10000));
    }

    // Declared before the model, so it is destroyed after it and the pointer given to setDelegate
    // outlives its user.
    RecordingModelDelegate delegate;
    DaiJiaGetSourceDiscountsModel model;
};

} // namespace

TEST_F(DaiJiaGetSourceDiscountsModelNetTest, TheQuoteGoesWithBracketedKeysAndEncodedValuesAfterTheCommonOnes)
{
    server.route(kDaiJiaGetSourceDiscountsModelPath,
        LoopbackResponse::json(R"({"success":true,"data":[{"i":"11","o":"立减20元","d":"满200<br />减20"}]})"));
    loadAndWait();
    ASSERT_EQ(delegate.answers.size(), 1u);
    EXPECT_EQ(delegate.answers[0].requestCode, 2);
    EXPECT_EQ(delegate.answers[0].resultCode, 0);
    EXPECT_EQ(delegate.answers[0].data, &model);
    const RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_TRUE(request.rawQuery.startsWith(RequestAssist::defaultURLParameter().toUtf8() + '&'));
    // The quote text q&1#2 holds two characters that would end the value or the whole query if
    // sent raw, so they must arrive as %26 and %23. The brackets in the keys stay literal.
    EXPECT_TRUE(request.rawQuery.contains("&o[i]=q%261%232&o[s]=2&o[l]=6&o[pci]=310100&o[pt]=2025-06-01%2009%3A30"))
        << request.rawQuery.constData();
    EXPECT_EQ(request.queryValue(QStringLiteral("o[i]")), QStringLiteral("q&1#2"));
    EXPECT_EQ(model.sourceDiscountsArray(), kNoDiscount + QStringList({"11", "立减20元", "满200<br />减20"}));
}

TEST_F(DaiJiaGetSourceDiscountsModelNetTest, ARefusalCarriesItsTextAndNoReplyTheNetworkText)
{
    // The queued reply serves the first request and the route the one after it, so the first load
    // is refused and the second gets no reply.
    server.enqueue(
        kDaiJiaGetSourceDiscountsModelPath, LoopbackResponse::json(R"({"success":false,"text":"报价已失效"})"));
    server.route(kDaiJiaGetSourceDiscountsModelPath, LoopbackResponse::dropped());
    loadAndWait();
    EXPECT_EQ(delegate.answers[0].resultCode, 1);
    EXPECT_EQ(model.failureText(), QStringLiteral("报价已失效"));
    EXPECT_EQ(model.message(), QStringLiteral("报价已失效"));
    loadAndWait();
    EXPECT_EQ(delegate.answers[1].resultCode, -1);
    EXPECT_EQ(model.failureText(), QStringLiteral("加载失败，请检查网络连接是否可用"));
    EXPECT_TRUE(model.sourceDiscountsArray().isEmpty());
}

TEST(DaiJiaGetSourceDiscountsModelTest, EveryReplyGivesWholeRowsAfterTheNoDiscountRow)
{
    struct Case {
        const char* name;
        QByteArray body;
        int result;
        QStringList rows;
    };
    // In "numbers and gaps" only the two objects become rows. The first gives "7", "九折" and an
    // empty text for the missing "d", the second gives three empty texts, and the text, list and
    // null entries add nothing: 3 + 6 = 9 entries.
    const Case cases[] = {
        {"empty data", R"({"success":1,"data":[]})", 0, kNoDiscount},
        {"no data", R"({"success":1})", 0, kNoDiscount},
        {"data as text", R"({"success":1,"data":"a[LEK]b"})", 0, kNoDiscount},
        {"data as object", R"({"success":1,"data":{"i":1}})", 0, kNoDiscount},
        {"numbers and gaps", R"({"success":1,"data":[{"i":7,"o":"九折"},{"d":null},"x",[1],null]})", 0,
            kNoDiscount + QStringList({"7", "九折", "", "", "", ""})},
        {"refused", R"({"success":0,"text":"供应商不存在"})", 1, {}},
        {"null success", R"({"success":null,"data":[{"i":1}]})", 1, {}},
        {"HTML 502", "<html><body>502 Bad Gateway</body></html>", 1, {}},
        {"truncated", R"({"success":true,"data":[{"i":"1","o":)", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DaiJiaGetSourceDiscountsModel model;
        EXPECT_EQ(model.parseReply(c.body), c.result);
        EXPECT_EQ(model.sourceDiscountsArray(), c.rows);
        EXPECT_EQ(model.success(), c.result == 0);
    }
}

TEST(DaiJiaGetSourceDiscountsModelTest, ASecondReplyOnOneModelAppends)
{
    // The list is not cleared between replies, and each success adds its own no-discount row: 3 +
    // 3 entries from the first and 3 from the second make 9. A caller that wants only the latest
    // rows needs a new model.
    DaiJiaGetSourceDiscountsModel model;
    ASSERT_EQ(model.parseReply(R"({"success":1,"data":[{"i":"1","o":"a","d":"b"}]})"), 0);
    ASSERT_EQ(model.parseReply(R"({"success":1})"), 0);
    EXPECT_EQ(model.sourceDiscountsArray(), kNoDiscount + QStringList({"1", "a", "b"}) + kNoDiscount);
}

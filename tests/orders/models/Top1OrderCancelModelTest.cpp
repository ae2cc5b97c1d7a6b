/*
 * Runs the order-cancelling model against a local HTTPS server and checks the codes, message and
 * outcome flag it answers with, and what it puts into the request. A test routes a prepared reply,
 * starts one cancellation and waits until the recording delegate holds an answer. The delegate
 * keeps its answers between calls, so they are cleared before the same fixture loads again.
 */
#include "orders/models/Top1OrderCancelModel.h"

#include "RecordingModelDelegate.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "account/models/SignInRecord.h"

#include <gtest/gtest.h>

namespace
{
const QString kTop1OrderCancelModelPath = QStringLiteral("/orders/v121128/OrderCancel.php");

class Top1OrderCancelModelTest : public ServiceModelTest<>
{
protected:
    Top1OrderCancelModelTest()
        : ServiceModelTest({"host.orders"}, Scheme::Https)
    {
    }
    void TearDown() override
    {
        // The record is static and would outlive this fixture; a test that expects no cookie
        // header would then depend on which test ran before it.
        SignInRecord::clear();
        ServiceModelTest::TearDown();
    }
    // One cancellation against the programmed reply; the model's one answer.
    RecordingModelDelegate::Answer cancel(const LoopbackResponse& reply, const QString& mobile = QString())
    {
        // Callers that cancel twice must empty delegate.answers first: a leftover answer ends the
        // wait below at once and is returned as if it were the new one.
        server.route(kTop1OrderCancelModelPath, reply);
        model.setDelegate(&delegate);
        // 9 differs from the model's own 1 and 2, so an answer under 9 shows that the owner's code
        // was used.
        model.setRequestCode(9);
        model.loading(QStringLiteral("131105100001"), QStringLiteral("imei-1"), QStringLiteral("行程有变"), mobile);
        EXPECT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, 10000));
        EXPECT_EQ(delegate.answers.size(), 1u);
        // After a timeout the list is empty, so a default answer is returned instead of reading a
        // first element that is not there.
        return delegate.answers.empty() ? RecordingModelDelegate::Answer{} : delegate.answers[0];
    }

    // Declared before the model, so it is destroyed after it and the model's delegate pointer
    // stays valid for the model's whole life.
    RecordingModelDelegate delegate;
    Top1OrderCancelModel model;
};
} // namespace

TEST_F(Top1OrderCancelModelTest, AnswersUnderItsOwnCodesAndTheOwnersForAFailedTransfer)
{
    // A reply that is not the service's words, like a lost one, leaves open whether the order
    // was cancelled: it comes under the owner's code with the outcome unknown.
    struct Case {
        const char* name;
        LoopbackResponse reply;
        // 1 for an accepted cancellation, 2 for a refusal, and 9, the code set in cancel(), when
        // the reply gave no verdict.
        int requestCode;
        int result;
        QString message;
        bool unknown;
    };
    const Case cases[] = {
        {"accepted", LoopbackResponse::json(R"({"success":true,"data":{"st":"已取消"}})"), 1, 0, QString(), false},
        {"refused", LoopbackResponse::json(R"({"success":false,"text":"订单已完成，不能取消"})"), 2, 1,
            QStringLiteral("订单已完成，不能取消"), false},
        // A success flag that says neither yes nor no is not the service's word: it may have cancelled.
        {"wrong-typed", LoopbackResponse::json(R"({"success":[true],"text":{"a":1}})"), 9, -1, QString(), true},
        {"not JSON", LoopbackResponse::text("<html>502 Bad Gateway</html>", 502), 9, -1, QString(), true},
        {"truncated", LoopbackResponse::json(R"({"success":tr)"), 9, -1, QString(), true},
        {"without success", LoopbackResponse::json(R"({"data":{}})"), 9, -1, QString(), true},
        {"dropped", LoopbackResponse::dropped(), 9, -1, QString(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One model serves all rows, so each also shows that the last round was replaced: the
        // refusal's words must be gone when "wrong-typed" expects an empty message.
        delegate.answers.clear();
        const auto answer = cancel(c.reply);
        EXPECT_EQ(answer.requestCode, c.requestCode);
        EXPECT_EQ(answer.resultCode, c.result);
        EXPECT_EQ(answer.data, &model);
        EXPECT_EQ(model.message(), c.message);
        EXPECT_EQ(model.isOutcomeUnknown(), c.unknown);
    }
}

TEST_F(Top1OrderCancelModelTest, SendsEveryValueIntactAndTheRecordWhenItHoldsOne)
{
    server.route(kTop1OrderCancelModelPath, LoopbackResponse::json(R"({"success":true})"));
    model.setDelegate(&delegate);
    // Unescaped, the & would split the value after "a b", the # would end the query and the +
    // could be read as a space. The suffixes "i" and "m" below make swapped parameters show.
    const QString hostile = QStringLiteral("a b&c=d#+订单");
    model.loading(hostile, hostile + QStringLiteral("i"), QStringLiteral("其它 原因+&"), hostile + QStringLiteral("m"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, 10000));
    const RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.queryValue(QStringLiteral("sn")), hostile);
    EXPECT_EQ(request.queryValue(QStringLiteral("i")), hostile + QStringLiteral("i"));
    EXPECT_EQ(request.queryValue(QStringLiteral("reason")), QStringLiteral("其它 原因+&"));
    EXPECT_EQ(request.queryValue(QStringLiteral("mp")), hostile + QStringLiteral("m"));
    // An unescaped "&c=d" from the value would arrive as a parameter of its own named "c".
    EXPECT_FALSE(request.hasQueryKey(QStringLiteral("c")));
    EXPECT_FALSE(request.headers.contains("cookie"));

    SignInRecord::saveLoginCookie(QStringLiteral("PHPSESSID=s1;"), QStringLiteral("13800138000"));
    // Without this the next wait ends on the first answer, and lastRequest() may still be the
    // earlier request.
    delegate.answers.clear();
    model.loading(QStringLiteral("1"), QStringLiteral("i"), QStringLiteral("r"), QString());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, 10000));
    // An empty telephone is still sent, as a last parameter with no value.
    EXPECT_TRUE(server.lastRequest().rawQuery.endsWith("&mp="));
    EXPECT_EQ(server.lastRequest().header("cookie"), "PHPSESSID=s1;");
}

TEST_F(Top1OrderCancelModelTest, ADroppedConnectionIsSentOnceAndAnsweredOnce)
{
    const auto answer = cancel(LoopbackResponse::dropped());
    EXPECT_EQ(answer.resultCode, -1);
    // The count is taken after the barrier rather than straight after the answer, when a second
    // request could still be on its way.
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(kTop1OrderCancelModelPath), 1);
    EXPECT_EQ(delegate.answers.size(), 1u);
}

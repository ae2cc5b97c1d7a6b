/*
 * Runs a VelmoraCheckPrice model against a loopback server and checks the pairs it sends, how it
 * reads the reply, and what its owner is told when the transfer fails. The base fixture supplies
 * the server, the delegate and run(), which hands back the owner's answer. An answered request
 * ends in 0 or 1, a failed transfer in -1. Within a test the model is reused from run to run, so a
 * reply must also clear what the previous one left.
 */
#include "selfdrive_booking/models/VelmoraCheckPrice.h"

#include "VelmoraModelTest.h"

#include <optional>

namespace
{
// Used both to serve the reply and to count the requests, so the two cannot drift apart.
const QString kVelmoraCheckPricePath = QStringLiteral("/Interface/Velmora/CheckPrice.php");

class VelmoraCheckPriceTest : public VelmoraModelTest
{
protected:
    // Gives each request value a different content, so that two swapped pairs would show up. It
    // must run before the first request of a test.
    void fill()
    {
        model.setRequestPrice(Amount::fromYuan(268.5));
        model.setSupplierID(12);
        // The ampersand would split the pair in two if the value were sent unencoded.
        model.setSelfDriveID(QStringLiteral("q&1"));
        model.setServiceType(3);
        model.setVelmoraID(401);
        model.setCarID(77);
        model.setRentStoreID(QStringLiteral("s1"));
        model.setRentDate(QStringLiteral("2013-05-01 10:00"));
        model.setReturnStoreID(QStringLiteral("s2"));
        model.setReturnDate(QStringLiteral("2013-05-04 10:00"));
    }
    VelmoraCheckPrice model;
};
} // namespace

// The pair list ends at the first store that is missing; it does not just leave out the empty one.
TEST_F(VelmoraCheckPriceTest, SendsThePairsUpToTheFirstMissingStore)
{
    fill();
    run(model, kVelmoraCheckPricePath, LoopbackResponse::json(R"({"success":true,"data":{"m":true}})"));
    EXPECT_TRUE(commonFirst());
    // Compared as a set, so the order of these pairs is not checked here.
    EXPECT_EQ(ownPairs(),
        QSet<QString>({"tp=268.5", "c=12", "pi=q&1", "ti=3", "vli=401", "ci=77", "ri=s1", "rt=2013-05-01 10:00",
            "rei=s2", "ret=2013-05-04 10:00"}));

    // Only the rent store is emptied, yet the rent date, return store and return date go as well,
    // though they are still set: ten pairs become six.
    model.setRentStoreID(QString());
    // Needs seven digits, so a price written with the usual six significant ones would come out as
    // 12345.7 and fail.
    model.setRequestPrice(Amount::fromYuan(12345.67));
    run(model, kVelmoraCheckPricePath, LoopbackResponse::json(R"({"success":true})"));
    EXPECT_EQ(ownPairs(), QSet<QString>({"tp=12345.67", "c=12", "pi=q&1", "ti=3", "vli=401", "ci=77"}));
}

TEST_F(VelmoraCheckPriceTest, ReadsTheVerdictAndThePrice)
{
    struct Case {
        const char* name;
        LoopbackResponse reply;
        int result;
        QString message;
        // Read from m whatever success says: the "success null" row has result 1 but keeps true
        // and the price 1.
        bool correct;
        // None where the reply names no price.
        std::optional<double> price;
    };
    // A refusal, or a changed price, that the reply leaves without words.
    const QString fallback = QStringLiteral("抱歉，返回数据异常！");
    // A changed price is accepted with 0 and told apart by the false verdict alone. The price may
    // come as a number or as text, and 0 is kept as a named price, distinct from none.
    const Case cases[] = {
        {"valid", LoopbackResponse::json(R"({"success":true,"data":{"m":true,"p":300}})"), 0, QString(), true, 300},
        {"changed without text", LoopbackResponse::json(R"({"success":true,"data":{"m":false,"p":"328.5"}})"), 0,
            fallback, false, 328.5},
        {"changed", LoopbackResponse::json(R"({"success":true,"text":"价格已变动","data":{"m":false,"p":"328.5"}})"), 0,
            QStringLiteral("价格已变动"), false, 328.5},
        {"changed to 0", LoopbackResponse::json(R"({"success":true,"text":"价格已变动","data":{"m":false,"p":0}})"), 0,
            QStringLiteral("价格已变动"), false, 0},
        {"refused", LoopbackResponse::json(R"({"success":false,"text":"报价已失效"})"), 1, QStringLiteral("报价已失效"),
            false, std::nullopt},
        {"data null", LoopbackResponse::json(R"({"success":true,"data":null})"), 0, fallback, false, std::nullopt},
        {"success null", LoopbackResponse::json(R"({"success":null,"data":{"m":true,"p":1}})"), 1, fallback, true, 1},
        {"HTML 502", LoopbackResponse::text("<html>502</html>", 502), 1, fallback, false, std::nullopt},
        {"truncated", LoopbackResponse::json(R"({"success":true,"da)"), 1, fallback, false, std::nullopt},
        {"a list", LoopbackResponse::json(R"([{"success":true}])"), 1, fallback, false, std::nullopt},
    };
    fill();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one model, so "refused", which follows a price of 0, also shows that an
        // earlier price does not linger.
        const auto answer = run(model, kVelmoraCheckPricePath, c.reply);
        EXPECT_EQ(answer.requestCode, 7);
        EXPECT_EQ(answer.resultCode, c.result);
        // The owner gets the model itself as the data and reads the verdict from it.
        EXPECT_EQ(answer.data, &model);
        EXPECT_EQ(model.message(), c.message);
        EXPECT_EQ(model.isCorrect(), c.correct);
        EXPECT_EQ(model.responsePrice(), c.price ? std::optional(Amount::fromYuan(*c.price)) : std::nullopt);
    }
}

// -1 is kept for a request that got no reply; the 502 page above was a reply and gives 1.
TEST_F(VelmoraCheckPriceTest, AFailedTransferIsSentOnceAndAnsweredOnceUnderTheOwnersCode)
{
    fill();
    for (const auto& reply : {LoopbackResponse::dropped(), LoopbackResponse::closed()}) {
        // Starts the count afresh, so the 1 expected below covers this pass only.
        server.clearRequests();
        const auto answer = run(model, kVelmoraCheckPricePath, reply);
        EXPECT_EQ(answer.requestCode, 7);
        EXPECT_EQ(answer.resultCode, -1);
        // Comes before the count, because a repeated request still on its way could otherwise be
        // missed.
        ASSERT_TRUE(server.awaitBarrier());
        EXPECT_EQ(server.requestCount(kVelmoraCheckPricePath), 1);
        EXPECT_EQ(delegate.answers.size(), 1u);
    }
}

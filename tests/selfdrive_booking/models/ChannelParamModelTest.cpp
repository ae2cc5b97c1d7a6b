/*
 * Checks how two rental channels' requests are built, sent and answered, against a local server.
 * The models collect pairs of key and text, append them to the common parameters and send them to
 * a path of their own channel. Price checks, submissions and service lists run through the same
 * helpers, which route a reply, load the model and hand back its answer. The tests cover the
 * encoding of values, the sign-in cookie, failed transfers and the verdict on a submission whose
 * outcome cannot be known.
 */
#include "VelmoraModelTest.h"

#include "platform/base/AppConfig.h"
#include "selfdrive_booking/models/AvisCheckPrice.h"
#include "selfdrive_booking/models/AvisSubmitter.h"
#include "selfdrive_booking/models/AvisVASList.h"
#include "selfdrive_booking/models/Top1CheckFirstRent.h"
#include "selfdrive_booking/models/Top1CheckPrice.h"
#include "selfdrive_booking/models/Top1DiscountList.h"
#include "selfdrive_booking/models/Top1Submitter.h"
#include "selfdrive_booking/models/Top1VASList.h"

#include <functional>

// The Top1 and Avis channels share the platform's test: the interface host over TLS.
using ChannelRequestTest = VelmoraModelTest;

namespace
{
// One success reply for tests that look at the request. It holds the fields of both a submission
// and a price check, so different models can read it.
const LoopbackResponse kOk = LoopbackResponse::json(R"({"success":true,"data":{"sn":"S1","m":true,"p":1}})");
}

// A figure reaches a channel only as the text of its amount, never as a float.
template <typename Value>
concept ChannelTakes = requires(ChannelParamModel& model, Value value)
{
    // The value comes first and the key second, here and in the calls below.
    model.setParam(value, QString());
};
// Breaks the build if setParam ever accepts a floating type, even by an implicit conversion to int
// or bool. An amount such as 298.5 has to be passed as text.
static_assert(!ChannelTakes<double> && !ChannelTakes<float>);
static_assert(ChannelTakes<int> && ChannelTakes<bool> && ChannelTakes<QString>);

TEST(ChannelParamModelTest, WritesEachValueAsTheChannelReadsItAndReplacesOrRemovesPairs)
{
    // Booleans must become "1" and "0". QVariant's own conversion to a string would give "true"
    // and "false".
    const struct {
        QVariant value;
        const char* text;
    } cases[] = {
        {QStringLiteral("a b"), "a b"},
        {12, "12"},
        {true, "1"},
        {false, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ChannelParamModel::paramText(c.value), QString::fromUtf8(c.text));
    }

    Top1Submitter model;
    model.setParam(1, QStringLiteral("a"));
    model.setParam(QStringLiteral("x"), QStringLiteral("b"));
    // The same key again replaces the value, so "a" holds 2 and not two pairs.
    model.setParam(2, QStringLiteral("a"));
    EXPECT_EQ(model.params(), (ChannelParamModel::Params{{"a", "2"}, {"b", "x"}}));
    model.removeParamForKey(QStringLiteral("a"));
    EXPECT_EQ(model.params(), (ChannelParamModel::Params{{"b", "x"}}));
    model.removeAllParams();
    EXPECT_TRUE(model.params().isEmpty());
}

TEST_F(ChannelRequestTest, SendsThePairsAfterTheCommonOnesToEachChannelsPath)
{
    Top1CheckPrice top1Check;
    AvisCheckPrice avisCheck;
    Top1Submitter top1Submit;
    AvisSubmitter avisSubmit;
    // Both kinds of model are driven through their common base, so one table covers both channels.
    const struct {
        ChannelParamModel* model;
        const char* path;
    } cases[] = {
        {&top1Check, "/Interface/Top1cn/CheckPrice.php"},
        {&avisCheck, "/Interface/Avis/CheckPrice.php"},
        {&top1Submit, "/Interface/Top1cn/SaveOrder.php"},
        {&avisSubmit, "/Interface/Avis/SaveOrder.php"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The value holds a space, an ampersand and an equals sign. Unless it is escaped, the
        // server would see a second pair named x.
        c.model->setParam(QStringLiteral("张 三&x=1"), QStringLiteral("n"));
        c.model->setParam(QStringLiteral("298.5"), QStringLiteral("p"));
        c.model->setParam(1, QStringLiteral("vas_7"));
        const auto answer = run(*c.model, QString::fromUtf8(c.path), kOk);
        EXPECT_EQ(answer.resultCode, 0);
        EXPECT_EQ(server.lastRequest().method, "GET");
        EXPECT_EQ(server.lastRequest().path, QString::fromUtf8(c.path));
        EXPECT_TRUE(commonFirst());
        // The pairs are compared as a set, so their order among themselves is not fixed here. That
        // the common ones come first is checked separately.
        EXPECT_EQ(ownPairs(), (QSet<QString>{"n=张 三&x=1", "p=298.5", "vas_7=1"}));
    }
}

TEST_F(ChannelRequestTest, APriceCheckWithoutPairsSendsNothingAndNeverAnswers)
{
    Top1CheckPrice top1;
    AvisCheckPrice avis;
    // The server would answer both paths with success, so silence can only mean that no request
    // was made.
    server.route(QStringLiteral("/Interface/Top1cn/CheckPrice.php"), kOk);
    server.route(QStringLiteral("/Interface/Avis/CheckPrice.php"), kOk);
    for (ChannelCheckPrice* model : {static_cast<ChannelCheckPrice*>(&top1), static_cast<ChannelCheckPrice*>(&avis)}) {
        model->setDelegate(&delegate);
        model->load();
    }
    // The count is read after the barrier, so that zero does not merely mean that a request was
    // still on its way.
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(delegate.answers.empty());
}

TEST_F(ChannelRequestTest, TheFirstRentalCheckSendsTheRenterAndTheDiscount)
{
    Top1CheckFirstRent model;
    model.setName(QStringLiteral("张三"));
    model.setSex(QStringLiteral("1"));
    model.setPapersType(QStringLiteral("43"));
    model.setPapersNumber(QStringLiteral("310101198001011234"));
    model.setPhone(QStringLiteral("13800138000"));
    model.setDiscountId(QStringLiteral("121"));
    run(model, QStringLiteral("/Interface/Top1cn/CheckFirstRent.php"), kOk);
    EXPECT_TRUE(commonFirst());
    // Each setter fills one short key. All six values differ, so two keys swapped in the model
    // would fail the comparison.
    EXPECT_EQ(
        ownPairs(), (QSet<QString>{"n=张三", "g=1", "pt=43", "pn=310101198001011234", "mp=13800138000", "did=121"}));
}

TEST_F(ChannelRequestTest, ASubmissionCarriesANonEmptyRecordAsTheOneCookie)
{
    Top1Submitter top1;
    AvisSubmitter avis;
    for (ChannelSubmitter* model : {static_cast<ChannelSubmitter*>(&top1), static_cast<ChannelSubmitter*>(&avis)}) {
        model->setParam(1, QStringLiteral("cid"));
        const QString path = model == &top1 ? QStringLiteral("/Interface/Top1cn/SaveOrder.php")
                                            : QStringLiteral("/Interface/Avis/SaveOrder.php");
        // The record is shared static state, so each model starts from a cleared one. Three states
        // follow: no record, a record with an empty cookie and one with a cookie. The header must
        // be absent in the first two.
        SignInRecord::clear();
        run(*model, path, kOk);
        EXPECT_FALSE(server.lastRequest().headers.contains("cookie"));
        SignInRecord::saveLoginCookie(QString(""), QStringLiteral("13800138000"));
        run(*model, path, kOk);
        EXPECT_FALSE(server.lastRequest().headers.contains("cookie"));
        SignInRecord::saveLoginCookie(QStringLiteral("a=1;b=2;"), QStringLiteral("13800138000"));
        EXPECT_EQ(ChannelSubmitter::loadCookie(), QStringLiteral("a=1;b=2;"));
        run(*model, path, kOk);
        // The stored text goes out unchanged in a single header, although it contains two cookie
        // pairs.
        EXPECT_EQ(server.lastRequest().header("cookie"), "a=1;b=2;");
    }
}

TEST_F(ChannelRequestTest, TheAvisServiceListAsksInItsOrderWithEachValueWhole)
{
    AvisVASList model;
    server.route(QStringLiteral("/Interface/Avis/GetVasList.php"), kOk);
    model.setDelegate(&delegate);
    // This model takes its values as arguments of the loading call, so the test waits for the
    // delegate itself instead of using run().
    model.loading(QStringLiteral("88"), QStringLiteral("a b&c"), QStringLiteral("s=2"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, 10000));
    const RecordedRequest request = server.lastRequest();
    EXPECT_TRUE(commonFirst());
    // The raw query is checked because decoding would hide the order and the escaping. The space
    // must be %20, the ampersand %26 and the equals sign %3D.
    EXPECT_TRUE(request.rawQuery.endsWith("&sddi=88&rsi=a%20b%26c&resi=s%3D2")) << request.rawQuery.constData();
    EXPECT_EQ(request.queryValue(QStringLiteral("rsi")), QStringLiteral("a b&c"));
}

TEST_F(ChannelRequestTest, AFailedTransferAnswersMinusOneAfterOneRequest)
{
    Top1CheckPrice check;
    // A price check without pairs sends nothing and never answers, so it needs one for the failure
    // to occur.
    check.setParam(1, QStringLiteral("cid"));
    Top1CheckFirstRent firstRent;
    Top1Submitter submitter;
    Top1VASList vases;
    Top1DiscountList discounts;
    const struct {
        MVTModel* model;
        const char* path;
    } models[] = {
        {&check, "/Interface/Top1cn/CheckPrice.php"},
        {&firstRent, "/Interface/Top1cn/CheckFirstRent.php"},
        {&submitter, "/Interface/Top1cn/SaveOrder.php"},
        {&vases, "/Interface/Top1cn/GetVASList.php"},
        {&discounts, "/Interface/Top1cn/GetDiscountList.php"},
    };
    for (const LoopbackResponse& failure : {LoopbackResponse::dropped(), LoopbackResponse::closed()}) {
        for (const auto& m : models) {
            SCOPED_TRACE(m.path);
            // Requests of the former case are forgotten, so the count below belongs to this model
            // and this failure.
            server.clearRequests();
            const auto answer = run(*m.model, QString::fromUtf8(m.path), failure);
            EXPECT_EQ(answer.resultCode, -1);
            // A failed transfer still names the model it came from.
            EXPECT_EQ(answer.data, m.model);
            ASSERT_TRUE(server.awaitBarrier());
            // The barrier comes first so that a repeated request would be counted. A submission
            // sent twice could book twice.
            EXPECT_EQ(server.requestCount(QString::fromUtf8(m.path)), 1);
        }
    }
}

// Whether the service may have booked decides what the form does next: only a reply that says
// so books or refuses; an answer lost or unreadable leaves the outcome unknown, and a request
// that never left is a plain failure the user may retry. Each load starts the verdict afresh.
TEST_F(ChannelRequestTest, ASubmissionWhoseAnswerIsLostOrUnreadableLeavesItsOutcomeUnknown)
{
    // A host whose port is closed, so that the connection fails before the request is sent.
    const QString closedHost = LoopbackServer::closedPortUrl(true);
    LoopbackResponse gateway = LoopbackResponse::text("<html><body>502 Bad Gateway</body></html>", 502);
    // unknown is expected exactly where the request left and no readable reply came back. The
    // result is 0 for a booking, 1 for a refusal with words, 2 for another price and -1 for no
    // usable answer, so -1 alone does not tell the unknown outcome from the plain failure.
    const struct {
        const char* name;
        LoopbackResponse reply;
        int result;
        bool unknown;
        bool sent;
    } cases[] = {
        {"booked", LoopbackResponse::json(R"({"success":true,"data":{"sn":"131300000001"}})"), 0, false, true},
        {"a gateway's page", gateway, -1, true, true},
        {"refused with words", LoopbackResponse::json(R"({"success":false,"text":"车辆已订完"})"), 1, false, true},
        // The submission path looks up a booking without its number.
        {"booked without a number", LoopbackResponse::json(R"({"success":true,"data":{}})"), 0, false, true},
        {"another price", LoopbackResponse::json(R"({"success":false,"data":{"m":false,"p":388}})"), 2, false, true},
        {"cut JSON", LoopbackResponse::json(R"({"success":true,"data":{"sn":"13)"), -1, true, true},
        {"dropped after it was written", LoopbackResponse::dropped(), -1, true, true},
        {"timed out after it was written", LoopbackResponse::hanging(), -1, true, true},
        {"never sent", LoopbackResponse::json(R"({"success":true,"data":{"sn":"X"}})"), -1, false, false},
    };
    Top1Submitter top1;
    AvisSubmitter avis;
    for (ChannelSubmitter* model : {static_cast<ChannelSubmitter*>(&top1), static_cast<ChannelSubmitter*>(&avis)}) {
        const QString path = model == &top1 ? QStringLiteral("/Interface/Top1cn/SaveOrder.php")
                                            : QStringLiteral("/Interface/Avis/SaveOrder.php");
        const QString host = AppConfig::host(QStringLiteral("interface"));
        // Half a second keeps the case of the hanging reply short.
        AppConfig::setOverride(QStringLiteral("net.timeOutLimitSeconds"), QStringLiteral("0.5"));
        model->setParam(1, QStringLiteral("cid"));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + path.toStdString());
            // Set anew for each case, since the last case points to the closed port.
            AppConfig::setOverride(QStringLiteral("host.interface"), c.sent ? host : closedHost);
            server.clearRequests();
            const auto answer = run(*model, path, c.reply);
            EXPECT_EQ(answer.resultCode, c.result);
            // One model runs through all cases. The refusal right after the gateway's page must
            // read as known again, which shows that a load resets the verdict.
            EXPECT_EQ(model->isOutcomeUnknown(), c.unknown);
            EXPECT_EQ(server.requestCount(path), c.sent ? 1 : 0);
        }
        // The last case leaves the closed port in place. Without this line the second model would
        // read it as its live host.
        AppConfig::setOverride(QStringLiteral("host.interface"), host);
    }
}

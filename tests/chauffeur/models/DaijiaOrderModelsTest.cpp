/*
 * Checks two chauffeur order submissions, direct and platform, and an itinerary price recheck. The
 * tests cover where each request goes, which pairs its query holds, when the sign-in cookie
 * travels with it and how replies become result codes, order numbers and failure texts. A test
 * fills a model, then book or runWith supplies the reply, starts the load and returns the recorded
 * answer. Both submissions share the base DaijiaSubmitModel, so one table of replies serves both.
 * A separate flag says whether a failed submission may still have booked.
 */
#include "SecureModelTest.h"

#include "account/models/SignInRecord.h"
#include "chauffeur/models/DailyVelmoraOrderSubmitModel.h"
#include "chauffeur/models/DailyZhiOrderSubmitModel.h"
#include "chauffeur/models/ZhiDailyOrderValidate.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"

#include <QTcpServer>

#include <functional>

namespace
{
const QString kDaily = QStringLiteral("/Interface/v120906/DailyOrderSubmit.php");
const QString kAirpick = QStringLiteral("/Interface/v120906/AirpickOrderSubmit.php");
const QString kAirdrop = QStringLiteral("/Interface/v120906/AirdropOrderSubmit.php");
const QString kValidate = QStringLiteral("/Interface/v120906/DailyOrderValidate.php");
const QString kVelmora = QStringLiteral("/Interface/Velmora/SaveDaijiaOrder.php");
const LoopbackResponse kBooked = LoopbackResponse::json(R"({"success":true,"data":{"i":"131107600009"}})");

class DaijiaOrderModelsTest : public SecureModelTest
{
protected:
    DaijiaOrderModelsTest()
        : SecureModelTest({"host.chauffeur", "host.interface"})
    {
    }
    void TearDown() override
    {
        // The sign-in record is static state, so a cookie saved by one test would otherwise go out
        // with the next test's orders.
        SignInRecord::clear();
        SecureModelTest::TearDown();
    }

    void fillDirect(DailyZhiOrderSubmitModel& model, const QString& type)
    {
        // The type given here picks the endpoint when the order is loaded.
        model.setRequestID(type);
        model.setDaiJiaId(QStringLiteral("q1&x=1"));
        model.setLaiId(3);
        model.setTime(QStringLiteral("2025-09-21 09:00"));
        model.setYouHuiId(QStringLiteral("[0]"));
        // The pay group brings its own leading comma, as the day groups do, because the parts are
        // run together without a separator: "[0]" and ",[0]" give "[0],[0]".
        model.setZhiFu(QStringLiteral(",[0]"));
        model.setUiMsg(QStringLiteral("[1,张三,13800138000]"));
    }
    void fillPlatform(DailyVelmoraOrderSubmitModel& model)
    {
        model.setTime(QStringLiteral("2025-09-21 09:00"));
        model.setCarId(10301);
        model.setLaiId(201);
        model.setYeWuId(6);
        // The three area numbers differ, so crossed keys would show: 310113 goes out as "pdi",
        // 310115 as "ddi" and 310100 as "pci".
        model.setPiontId(310113);
        model.setDay(1);
        // Sent in whole yuan, as p=1280.
        model.setPrice(Amount::fromYuan(1280));
        model.setIsSelectedInvoice(QStringLiteral("true"));
        model.setInvoiceHeader(QStringLiteral("某公司"));
        model.setYiManId(2);
        model.setYiManString(QStringLiteral("换车"));
        model.setUserCar(1);
        model.setUserCarId(77);
        model.setSCityId(310100);
        model.setHours(2);
        model.setJieAirId(0);
        model.setXiaPiontId(310115);
    }

    // Takes the path as an argument, because the endpoint of a direct order depends on its type;
    // the platform order below has just one.
    RecordingModelDelegate::Answer book(
        DailyZhiOrderSubmitModel& model, const QString& path, const LoopbackResponse& reply = kBooked)
    {
        return runWith(model, path, reply, 40, [&] { model.loading(); });
    }
    RecordingModelDelegate::Answer book(DailyVelmoraOrderSubmitModel& model, const LoopbackResponse& reply = kBooked)
    {
        return runWith(model, kVelmora, reply, 40, [&] { model.loading(); });
    }
};
} // namespace

TEST_F(DaijiaOrderModelsTest, DirectOrderGoesToItsTypesEndpointWithTheGroupsRunTogether)
{
    struct Case {
        QString type;
        QString path;
        QStringList days;
        QString o;
    };
    // The day groups are appended in the order given and as they stand. The second day of type 4
    // has an empty text, and its two neighbouring commas stay, so the fields after it keep their
    // positions.
    const Case cases[] = {
        {"4", kDaily, {",[09:00,20:00,接机，送公司,1]", ",[10:00,18:00,,0]"},
            "[0],[0],[09:00,20:00,接机，送公司,1],[10:00,18:00,,0]"},
        // A pick-up without days carries the discount and the pay group alone.
        {"6", kAirpick, {}, "[0],[0]"},
        {"7", kAirdrop, {}, "[0],[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        DailyZhiOrderSubmitModel model;
        fillDirect(model, c.type);
        model.setOrderMsgAry(c.days);
        const auto answer = book(model, c.path);
        EXPECT_EQ(answer.requestCode, DailyZhiOrderSubmitModel::kRequestCode);
        EXPECT_EQ(answer.resultCode, 0);
        EXPECT_EQ(server.lastRequest().path, c.path);
        EXPECT_EQ(server.lastRequest().method, "GET");
        EXPECT_TRUE(commonFirst());
        // The quote id cannot add pairs of its own.
        EXPECT_EQ(ownPairs(),
            QSet<QString>({"i=q1&x=1", "s=3", "t=2025-09-21 09:00", "o=" + c.o, "ui=[1,张三,13800138000]"}));
        EXPECT_EQ(model.sn(), QStringLiteral("131107600009"));
    }
}

TEST_F(DaijiaOrderModelsTest, DirectOrderOfAnotherTypeSendsNothingAndNeverAnswers)
{
    DailyZhiOrderSubmitModel model;
    // Type 8 has no endpoint among the direct orders, and loading then ends without a request or a
    // callback. A caller that waits for an answer has to rule out such a type first.
    fillDirect(model, QStringLiteral("8"));
    model.setDelegate(&delegate);
    model.loading();
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(delegate.answers.empty());
}

TEST_F(DaijiaOrderModelsTest, EmptyTextsAndZerosStayOutOfTheQuery)
{
    DailyZhiOrderSubmitModel direct;
    // Only the type and the quote id carry values. The unset time, number and groups and the empty
    // contact text must not go out as pairs such as "s=0" or "ui=".
    direct.setRequestID(QStringLiteral("4"));
    direct.setDaiJiaId(QStringLiteral("q1"));
    direct.setUiMsg(QString(""));
    book(direct, kDaily);
    EXPECT_EQ(ownPairs(), QSet<QString>({"i=q1"}));

    DailyVelmoraOrderSubmitModel platform;
    fillPlatform(platform);
    // Both maps bring their own query keys, which stand beside the model's pairs; empty values are
    // dropped here too, and the number 1 goes out as "g=1".
    platform.setUiMsg({{"rn", "张三"}, {"e", ""}, {"g", 1}, {"m", "13800138000"}});
    platform.setPlanDic({{"txt0", "先去公司"}, {"txt1", ""}});
    const auto answer = book(platform);
    EXPECT_EQ(answer.requestCode, DailyVelmoraOrderSubmitModel::kRequestCode);
    EXPECT_EQ(answer.resultCode, 0);
    EXPECT_TRUE(commonFirst());
    // "pai" 0, the empty "e" and the erased day 2 are absent.
    EXPECT_EQ(ownPairs(),
        QSet<QString>({"rt=2025-09-21 09:00", "ci=10301", "pi=201", "ot=6", "pdi=310113", "pds=1", "p=1280", "in=true",
            "it=某公司", "fo=2", "ft=换车", "uuc=1", "id=77", "pci=310100", "lh=2", "ddi=310115", "rn=张三", "g=1",
            "m=13800138000", "txt0=先去公司"}));
}

TEST_F(DaijiaOrderModelsTest, CarriesANonEmptyRecordAsTheOneCookieOverTlsOnly)
{
    DailyZhiOrderSubmitModel direct;
    fillDirect(direct, QStringLiteral("4"));
    DailyVelmoraOrderSubmitModel platform;
    fillPlatform(platform);
    // The same two models are sent in each round, so the record has to be looked up at every load
    // and not once per model.
    const std::function<void()> orders[] = {[&] { book(direct, kDaily); }, [&] { book(platform); }};
    for (const auto& order : orders) {
        SignInRecord::clear();
        order();
        EXPECT_FALSE(server.lastRequest().headers.contains("cookie"));
        // A record with an empty cookie text counts as none: the header is left out, not sent
        // empty.
        SignInRecord::saveLoginCookie(QString(""), QStringLiteral("13800138000"));
        order();
        EXPECT_FALSE(server.lastRequest().headers.contains("cookie"));
        SignInRecord::saveLoginCookie(QStringLiteral("PHPSESSID=s1;"), QStringLiteral("13800138000"));
        order();
        EXPECT_EQ(server.lastRequest().header("cookie"), "PHPSESSID=s1;");
    }

    // A chauffeur host without TLS gets nothing: neither the record nor the contact data.
    LoopbackServer plain;
    ASSERT_TRUE(plain.start());
    plain.route(kDaily, kBooked);
    // The host is looked up at each load, so the model already used over TLS now heads for the
    // plain server.
    AppConfig::setOverride(QStringLiteral("host.chauffeur"), plain.baseUrl());
    // Earlier answers would satisfy the wait at once and be read by front().
    delegate.answers.clear();
    direct.setDelegate(&delegate);
    direct.loading();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, 10000));
    EXPECT_EQ(plain.requestCount(), 0);
    EXPECT_EQ(delegate.answers.front().resultCode, -1);
    EXPECT_TRUE(direct.requestAssist()->refusedWithoutTls());
    // The refusal comes before anything is sent, so it is certain that nothing was booked.
    EXPECT_FALSE(direct.isOutcomeUnknown());
}

TEST_F(DaijiaOrderModelsTest, ReadsTheOrderNumberRefusalsAndFailures)
{
    struct Case {
        const char* name;
        LoopbackResponse reply;
        int result;
        QString message;
        QString sn;
        QString failureText;
        // What the service did is not known: it may have booked the order.
        bool unknown;
    };
    const QString network = QStringLiteral("加载失败，请检查网络连接是否可用");
    // What an alert says where the reply gave no words.
    const QString fallback = QStringLiteral("抱歉，返回数据异常！");
    // The outcome is known as soon as a reply has a readable success value, even if that is false
    // or the order number is missing. HTML, cut JSON, a missing "success" and no reply leave it
    // open, because the service may have booked before the reply was lost or damaged.
    const Case cases[] = {
        {"number as text", kBooked, 0, {}, "131107600009", {}, false},
        {"number as number", LoopbackResponse::json(R"({"success":true,"data":{"i":131107600010}})"), 0, {},
            "131107600010", {}, false},
        // Booked without its number: the submission path looks the order up.
        {"booked without a number", LoopbackResponse::json(R"({"success":true,"data":{"i":null}})"), 0, {}, {}, {},
            false},
        {"booked with an empty number", LoopbackResponse::json(R"({"success":1,"data":{"i":""}})"), 0, {}, {}, {},
            false},
        {"booked without data", LoopbackResponse::json(R"({"success":true})"), 0, {}, {}, {}, false},
        {"refused", LoopbackResponse::json(R"({"success":false,"text":"该车型已约满"})"), 1, "该车型已约满", {},
            "该车型已约满", false},
        {"refused without words", LoopbackResponse::json(R"({"success":false})"), 1, {}, {}, fallback, false},
        {"not JSON", LoopbackResponse::text("<html>502</html>", 502), 1, {}, {}, fallback, true},
        {"cut JSON", LoopbackResponse::json(R"({"success":true,"data":{"i":1311)"), 1, {}, {}, fallback, true},
        {"no success", LoopbackResponse::json(R"({"data":{"i":"131107600011"}})"), 1, {}, {}, fallback, true},
        {"no reply", LoopbackResponse::dropped(), -1, {}, {}, network, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New models for each case, so no number, text or flag is left over from the one before.
        DailyVelmoraOrderSubmitModel platform;
        fillPlatform(platform);
        DailyZhiOrderSubmitModel direct;
        fillDirect(direct, QStringLiteral("4"));
        const auto platformAnswer = book(platform, c.reply);
        const auto directAnswer = book(direct, kDaily, c.reply);
        // The codes are written out here, so a change to a model's kRequestCode constant fails the
        // test.
        EXPECT_EQ(platformAnswer.requestCode, 5);
        EXPECT_EQ(directAnswer.requestCode, 3);
        // The outcome accessors are read through the base class; the casts give the list one
        // element type.
        for (const DaijiaSubmitModel* model :
            {static_cast<DaijiaSubmitModel*>(&platform), static_cast<DaijiaSubmitModel*>(&direct)}) {
            EXPECT_EQ(model->resultCode(), c.result);
            EXPECT_EQ(model->success(), c.result == 0);
            EXPECT_EQ(model->message(), c.message);
            // The message stays null when the reply had no words, even though failureText then
            // offers its fallback.
            EXPECT_EQ(model->message().isNull(), c.message.isNull());
            // 131107600010 is larger than a 32-bit int can hold (2147483647), so a bare number
            // must reach the text without passing through one.
            EXPECT_EQ(model->sn(), c.sn);
            EXPECT_EQ(model->failureText(), c.failureText);
            EXPECT_EQ(model->isOutcomeUnknown(), c.unknown);
        }
    }

    // Never sent: a failure that booked nothing.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const QString closed = QStringLiteral("https://127.0.0.1:%1").arg(probe.serverPort());
    probe.close();
    AppConfig::setOverride(QStringLiteral("host.chauffeur"), closed);
    AppConfig::setOverride(QStringLiteral("host.interface"), closed);
    DailyVelmoraOrderSubmitModel platform;
    fillPlatform(platform);
    DailyZhiOrderSubmitModel direct;
    fillDirect(direct, QStringLiteral("6"));
    EXPECT_EQ(book(platform).resultCode, -1);
    EXPECT_EQ(book(direct, kAirpick).resultCode, -1);
    EXPECT_FALSE(platform.isOutcomeUnknown());
    EXPECT_FALSE(direct.isOutcomeUnknown());
    // A load starts with nothing unknown.
    direct.parseReply("<html>");
    EXPECT_TRUE(direct.isOutcomeUnknown());
    // This load also ends before sending, so the flag left by the HTML reply goes away only if
    // loading clears it at the start.
    EXPECT_EQ(book(direct, kAirpick).resultCode, -1);
    EXPECT_FALSE(direct.isOutcomeUnknown());
}

TEST_F(DaijiaOrderModelsTest, RecheckSendsTheItineraryEncodedOnceAndReadsBothPrices)
{
    ZhiDailyOrderValidate model;
    const auto answer = runWith(
        model, kValidate, LoopbackResponse::json(R"({"success":true,"result":{"op":1280,"np":"1480"}})"), 40, [&] {
            // The caller encodes the time.
            model.loading(QStringLiteral("a&b#"), 3, QStringLiteral("2025-09-21%2009%3A00"),
                QStringLiteral("[0],[0],[09:00,20:00,接机，送公司,1]"));
        });
    EXPECT_EQ(answer.requestCode, ZhiDailyOrderValidate::kRequestCode);
    EXPECT_EQ(answer.resultCode, 0);
    EXPECT_TRUE(commonFirst());
    // The time came in encoded and must decode to a plain space and colon; encoded twice, its %20
    // would arrive as %2520. The quote text a&b# came in raw, so the model has to encode that one.
    EXPECT_EQ(
        ownPairs(), QSet<QString>({"i=a&b#", "s=3", "t=2025-09-21 09:00", "o=[0],[0],[09:00,20:00,接机，送公司,1]"}));
    EXPECT_FALSE(server.lastRequest().headers.contains("cookie"));
    // One price arrives as a number and the other as text; both are read out as text.
    EXPECT_EQ(model.oPice(), QStringLiteral("1280"));
    EXPECT_EQ(model.nPice(), QStringLiteral("1480"));

    struct Case {
        const char* name;
        QByteArray body;
        int result;
        QString message;
    };
    // The last case carries both prices, yet a null "success" still makes it a failure.
    const Case refusals[] = {
        {"refused", R"({"success":false,"text":"行程有误"})", 1, "行程有误"},
        {"not JSON", "oops", 1, {}},
        {"success null", R"({"success":null,"result":{"op":1,"np":2}})", 1, {}},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.name);
        ZhiDailyOrderValidate fresh;
        EXPECT_EQ(fresh.parseReply(c.body), c.result);
        EXPECT_FALSE(fresh.success());
        EXPECT_EQ(fresh.message(), c.message);
        EXPECT_EQ(fresh.message().isNull(), c.message.isNull());
    }
}

TEST(DaijiaSubmitModelText, GroupFieldsKeepTheirCommasAndBracketsFullWidth)
{
    // Commas separate the fields of a group and square brackets enclose it, so either of them
    // inside a text would shift or end the group. They become their full-width forms, and other
    // characters pass unchanged.
    EXPECT_EQ(DaijiaSubmitModel::groupText(QStringLiteral("a,b]")), QStringLiteral("a，b］"));
    EXPECT_EQ(DaijiaSubmitModel::groupText(QStringLiteral("[x],y")), QStringLiteral("［x］，y"));
    EXPECT_EQ(DaijiaSubmitModel::groupText(QStringLiteral("接机")), QStringLiteral("接机"));
}

/*
 * Checks how the order details model asks for one order and how it reads the reply into its
 * fields. Some tests go the whole way: a local server is given a reply, loading() or xcloading()
 * sends the request, and a recording delegate takes the answer. Others hand JSON straight to
 * parseReply(), which returns 0 when the record was read and 1 when the reply counts as a refusal;
 * a lost reply comes to the delegate as -1. The sign-in record, the cookie store and the
 * configuration overrides are shared by the whole process, so what one test leaves there would
 * reach the next.
 */
#include "orders/models/VadedoOrderDetails.h"

#include "FuzzTexts.h"
#include "RecordingModelDelegate.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "account/models/SignInRecord.h"
#include "core/model/MVTResult.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"
#include "platform/net/CookieStore.h"
#include "platform/net/NetworkAccess.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
const QString kVadedoOrderDetailsPath = QStringLiteral("/orders/v121128/OrderDetails.php");

using RecordingDelegate = RecordingModelDelegate;

class VadedoOrderDetailsTest : public ServiceModelTest<>
{
protected:
    VadedoOrderDetailsTest()
        : ServiceModelTest({"host.orders"}, Scheme::Https)
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        model.setDelegate(&delegate);
        // Any code the owner gives is overridden by the model's own.
        model.setRequestCode(77);
    }
    void TearDown() override
    {
        // Other tests in this program expect a request without a cookie, which a record left
        // behind would add.
        SignInRecord::clear();
        ServiceModelTest::TearDown();
    }
    void loadAndWait(const QString& sn)
    {
        // The answers must be empty on entry. A leftover one would end the wait before the new
        // reply arrived, and the checks below would judge the old answer.
        model.loading(sn);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }));
        ASSERT_EQ(delegate.answers.size(), 1u);
        // 2 is the model's own code; the 77 given in SetUp() must not come through.
        EXPECT_EQ(delegate.answers[0].requestCode, 2);
        EXPECT_EQ(delegate.answers[0].data, &model);
    }

    // Declared before the model so that it is destroyed after it; the model is given a pointer to
    // it in SetUp().
    RecordingDelegate delegate;
    VadedoOrderDetails model;
};

// Holds no delegate or model of its own: the test makes a new pair for each reply, so nothing read
// from one mangled body carries over to the next.
class VadedoOrderDetailsFuzz : public ServiceModelTest<>
{
protected:
    VadedoOrderDetailsFuzz()
        : ServiceModelTest({"host.orders"}, Scheme::Https)
    {
    }
};
} // namespace

TEST_F(VadedoOrderDetailsTest, AsksForTheEncodedNumberWithTheCommonParameters)
{
    server.route(kVadedoOrderDetailsPath, LoopbackResponse::json(R"({"success":true,"data":{}})"));
    // The number contains "&otp=3" on purpose. Sent unescaped it would end at "A1" and add an otp
    // parameter, which the hasQueryKey() check below would catch.
    const QString sn = QStringLiteral("A1&otp=3 号");
    loadAndWait(sn);
    const RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, kVadedoOrderDetailsPath);
    EXPECT_EQ(request.queryValue(QStringLiteral("sn")), sn);
    EXPECT_FALSE(request.hasQueryKey(QStringLiteral("otp")));
    // Compared as a set, since contains() on another set asks only whether all its entries are
    // present. The order of the parameters and additional ones such as sn therefore do not matter.
    QSet<QString> common;
    for (const auto& [key, value] : QUrlQuery(RequestAssist::defaultURLParameter()).queryItems(QUrl::FullyDecoded))
        common.insert(key + QLatin1Char('=') + value);
    EXPECT_TRUE(request.queryPairs().contains(common));
    EXPECT_TRUE(request.header("cookie").isEmpty());
}

TEST(VadedoOrderDetailsTlsTest, SendsANonEmptySignInRecordAsItsOneCookieOverTls)
{
    // Starts a TLS server of its own, as this test does not use the fixture. The host and
    // certificate overrides must be in place before the first load.
    LoopbackServer secure;
    ASSERT_TRUE(secure.start(true));
    AppConfig::setOverride(QStringLiteral("host.orders"), secure.baseUrl());
    AppConfig::setOverride(
        QStringLiteral("net.trustedCertificates"), TestSupport::certDir() + QStringLiteral("/test-cert.pem"));
    secure.route(kVadedoOrderDetailsPath, LoopbackResponse::json(R"({"success":true,"data":{}})"));
    // A cookie for the same host is put in the shared store as well. The header must equal the
    // record exactly, or be absent, so a "jar=1" mixed in would fail the test.
    NetworkAccess::cookieStore()->setCookiesFromUrl({QNetworkCookie("jar", "1")}, QUrl(secure.baseUrl()));
    const struct {
        // No value means that nothing was saved, while an empty string means that an empty record
        // was saved. Both must send no cookie header at all.
        std::optional<QString> record;
        std::optional<QByteArray> header;
    } cases[] = {{std::nullopt, std::nullopt}, {QStringLiteral(""), std::nullopt},
        {QStringLiteral("session=abc;u=1;"), QByteArray("session=abc;u=1;")}};
    for (const auto& c : cases) {
        // Each round starts without a record; otherwise the first row would depend on what ran
        // earlier.
        SignInRecord::clear();
        if (c.record)
            SignInRecord::saveLoginCookie(*c.record, QStringLiteral("13900000001"));
        RecordingDelegate delegate;
        VadedoOrderDetails model;
        model.setDelegate(&delegate);
        model.loading(QStringLiteral("1"));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, 10000));
        EXPECT_EQ(delegate.answers[0].resultCode, 0);
        // Presence is checked apart from the value, because a header sent empty is not the same as
        // no header.
        EXPECT_EQ(secure.lastRequest().headers.contains("cookie"), c.header.has_value());
        if (c.header) {
            EXPECT_EQ(secure.lastRequest().header("cookie"), *c.header);
        }
    }
    // Undone by hand because no fixture does it here. The overrides point at a server that stops
    // existing when this test returns.
    SignInRecord::clear();
    NetworkAccess::cookieStore()->deleteAllCookies();
    AppConfig::clearOverrides();
}

TEST_F(VadedoOrderDetailsTest, SendsNothingWithASecretToAPlainHostAndSaysSo)
{
    // A server without TLS takes the place of the fixture's host. It has a good reply ready, so a
    // request that did leave would be counted and answered with success.
    LoopbackServer plain;
    ASSERT_TRUE(plain.start());
    plain.route(kVadedoOrderDetailsPath, LoopbackResponse::json(R"({"success":true,"data":{}})"));
    AppConfig::setOverride(QStringLiteral("host.orders"), plain.baseUrl());
    // Nothing may be sent, yet the owner must still get its answer: a failed result with the text
    // about the insecure host. The answers are cleared at the end so that the same check can run
    // twice.
    const auto refused = [&] {
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }));
        EXPECT_EQ(plain.requestCount(), 0);
        EXPECT_EQ(delegate.answers[0].resultCode, MVTResult::Failed);
        EXPECT_EQ(model.failureText(), RequestAssist::insecureHostText());
        delegate.answers.clear();
    };
    // The booking's telephone.
    model.xcloading(QStringLiteral("1"), QStringLiteral("13900000001"));
    // No sign-in record is saved yet, so the telephone alone has to be enough to hold the request
    // back.
    refused();
    // The sign-in record.
    SignInRecord::saveLoginCookie(QStringLiteral("session=abc;"), QStringLiteral("13900000001"));
    // loading() is given no telephone, so this time the record is what holds the request back.
    model.loading(QStringLiteral("1"));
    refused();
}

TEST_F(VadedoOrderDetailsTest, AnswersEachOutcomeWithItsResultAndText)
{
    struct Case {
        const char* name;
        LoopbackResponse reply;
        int result;
        QString message;
        // The service's own words where a refusal has them, otherwise the general network text.
        // "<html>" counts as a refusal (1) without words, so its message is empty while its
        // failure text is not.
        QString failureText;
    };
    const QString network = QStringLiteral("加载失败，请检查网络连接是否可用");
    const Case cases[] = {
        {"success", LoopbackResponse::json(R"({"success":true,"data":{"otp":"3","sn":"S9","st":"已确认"}})"), 0,
            QString(), network},
        {"refusal", LoopbackResponse::json(R"({"success":false,"text":"订单不存在"})"), 1, QStringLiteral("订单不存在"),
            QStringLiteral("订单不存在")},
        {"refusal without words", LoopbackResponse::text("<html>"), 1, QString(), network},
        {"no reply", LoopbackResponse::dropped(), -1, QString(), network},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delegate.answers.clear();
        server.route(kVadedoOrderDetailsPath, c.reply);
        // A new model for each row, so words read from the "refusal" row cannot show up in the
        // rows after it.
        VadedoOrderDetails fresh;
        fresh.setDelegate(&delegate);
        fresh.loading(QStringLiteral("S9"));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, 10000));
        EXPECT_EQ(delegate.answers[0].requestCode, 2);
        EXPECT_EQ(delegate.answers[0].resultCode, c.result);
        EXPECT_EQ(fresh.message(), c.message);
        // Failure text has a meaning only after a failed load, so the success row's value is not
        // compared.
        if (c.result != 0) {
            EXPECT_EQ(fresh.failureText(), c.failureText);
        }
    }
}

TEST_F(VadedoOrderDetailsTest, ReadsTheServiceTypeAndNumberFromData)
{
    // Here otp is a JSON number, while the "success" row above and kRichOrder send it as text;
    // both forms are read as 3.
    server.route(kVadedoOrderDetailsPath,
        LoopbackResponse::json(R"({"success":true,"data":{"otp":3,"sn":"M100","st":"已取消"}})"));
    loadAndWait(QStringLiteral("M100"));
    EXPECT_EQ(delegate.answers[0].resultCode, 0);
    EXPECT_EQ(model.otpInt(), 3);
    EXPECT_EQ(model.snStr(), QStringLiteral("M100"));
    EXPECT_EQ(model.stStr(), QStringLiteral("已取消"));
}

TEST_F(VadedoOrderDetailsTest, ReadsTheStandinsSampleOrders)
{
    struct Case {
        QString sn;
        int otp;
        QString state;
    };
    for (const Case& c : {Case{"131105100001", 3, "待支付"}, Case{"131106600002", 6, "已确认"}}) {
        SCOPED_TRACE(c.sn.toStdString());
        // The sample's name is built from the order number, for example "sn=131105100001.json".
        // Both orders go through the same model, so the second must replace what the first left in
        // the fields.
        serveSample(kVadedoOrderDetailsPath, QStringLiteral("sn=%1.json").arg(c.sn));
        delegate.answers.clear();
        loadAndWait(c.sn);
        EXPECT_EQ(delegate.answers[0].resultCode, 0);
        EXPECT_EQ(model.otpInt(), c.otp);
        EXPECT_EQ(model.snStr(), c.sn);
        EXPECT_EQ(model.stStr(), c.state);
    }
}

TEST_F(VadedoOrderDetailsFuzz, RandomRepliesNeverCrash)
{
    // Both seeds are valid JSON with values of the wrong type, such as a list for otp, an object
    // for sn and a list for data, so mangling starts from shapes that already strain the reading.
    const QList<QByteArray> good = {R"({"success":true,"data":{"otp":[1],"sn":{"a":null},"st":null}})",
        R"({"success":"1","data":[{"otp":3}],"text":5})"};
    for (const QByteArray& body : FuzzTexts::mangled(good, 7, 20, 1128)) {
        server.route(kVadedoOrderDetailsPath, LoopbackResponse::json(body));
        RecordingDelegate delegate;
        VadedoOrderDetails model;
        model.setDelegate(&delegate);
        model.loading(QStringLiteral("x"));
        // Any result code will do: what is tested is that the model survives the body and still
        // answers its delegate.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }));
    }
}

namespace
{
// Every group with keys that recur elsewhere ("pt" thrice, "pn", "e", "c", "di"), so a key read
// from the wrong group shows.
const QByteArray kRichOrder = R"({"success":true,"data":{
 "li":{"pcn":"上海","pdn":"浦东新区","pan":"浦东机场","dcn":"杭州","ddn":"西湖区","dan":"萧山机场","pd":"2027-01-10",
  "pt":"10:00","pts":1700,"dd":"2027-01-12","dt":"18:30","dts":"1800x","pds":"2",
  "pi":{"n":"人民广场店","a":"黄浦区人民大道1号","ot":"08:00","ct":"20:00","c":{"x":"121.47","y":31.23}},
  "di":{"n":"西湖店","a":"西湖区北山路2号","ot":"09:00","ct":"21:00","c":{"x":"120.15","y":"30.25"}}},
 "ci":{"my":"大众","cn":"帕萨特","ct":"B","cr":"三厢","dc":"1.8","cs":5,"cg":"AT","cgd":"自动","cp":"p.jpg","bn":"VW"},
 "c":{"id":77,"io":true,"idf":"1","ip":0,"irb":"no","pk":"Y","in":false,"im":null,"dpp":"t","f":3000.5,"dcc":"150.25",
  "tr":"12345.67","ti":80,"ts":20.5,"dov":"x","vas":[{"n":"GPS导航仪","p":"20"}],
  "di":[{"d":"第1天","c":"200","i":"50"}],"tp":"12445.67","lh":"8","tm":-1,"o":50,"e":"3","pn":"一嗨租车"},
 "ui":{"prn":"张三","prm":"13900000001","prg":"先生","urn":"李四","urm":"13900000002","urg":"女士","pc":"2","lc":"3",
  "ni":"Yes","ih":"某公司","isa":"某地","pa":"上车点","da":"下车点","npb":1,"pbc":"接李四","fn":"MU5101","em":"a@b.cn",
  "rem":"备注","pt":"43","e":"zi@b.cn","pn":"310101199001011234","dn":"D123"},
 "st":"待支付","cc":"0","otp":"3","sn":"131105100001","at":"2027-01-01","pt":"7","do":1,"pat":"全额","cp":true,
 "op":99.5,"sp":"120","si":4,"tip":"请带驾照"}})";
} // namespace

TEST_F(VadedoOrderDetailsTest, ReadsEachFieldInItsOwnGroup)
{
    // The reply is parsed directly, without a server or delegate; 0 means that the record was
    // accepted and the fields below are filled.
    EXPECT_EQ(model.parseReply(kRichOrder), 0);
    const VadedoOrderDetails& m = model;
    // Itinerary and its two places.
    EXPECT_EQ(m.pcnStr(), "上海");
    EXPECT_EQ(m.pdnStr(), "浦东新区");
    EXPECT_EQ(m.panStr(), "浦东机场");
    EXPECT_EQ(m.dcnStr(), "杭州");
    EXPECT_EQ(m.ddnStr(), "西湖区");
    EXPECT_EQ(m.danStr(), "萧山机场");
    EXPECT_EQ(m.pdStr(), "2027-01-10");
    EXPECT_EQ(m.ptStr(), "10:00");
    EXPECT_EQ(m.ptsInt(), 1700);
    EXPECT_EQ(m.ddStr(), "2027-01-12");
    EXPECT_EQ(m.dtStr(), "18:30");
    // Sent as "1800x": the leading digits are read and the rest is dropped. ptsInt() above reads a
    // plain JSON number.
    EXPECT_EQ(m.dtsInt(), 1800);
    EXPECT_EQ(m.pdsInt(), 2);
    EXPECT_EQ(m.piName(), "人民广场店");
    EXPECT_EQ(m.piAdd(), "黄浦区人民大道1号");
    EXPECT_EQ(m.piOt(), "08:00");
    EXPECT_EQ(m.piCt(), "20:00");
    EXPECT_EQ(m.piCoordx(), "121.47");
    // Sent as the number 31.23, while the x beside it is text; both are handed out as text.
    EXPECT_EQ(m.piCoordy(), "31.23");
    EXPECT_EQ(m.diName(), "西湖店");
    EXPECT_EQ(m.diAdd(), "西湖区北山路2号");
    EXPECT_EQ(m.diOt(), "09:00");
    EXPECT_EQ(m.diCt(), "21:00");
    EXPECT_EQ(m.diCoordx(), "120.15");
    EXPECT_EQ(m.diCoordy(), "30.25");
    // Car.
    EXPECT_EQ(m.myStr(), "大众");
    EXPECT_EQ(m.cnStr(), "帕萨特");
    EXPECT_EQ(m.ctStr(), "B");
    EXPECT_EQ(m.crStr(), "三厢");
    EXPECT_EQ(m.dcStr(), "1.8");
    EXPECT_EQ(m.csStr(), "5");
    // Worked out from cg, which is "AT" here. cgdStr() below returns the service's own wording
    // unchanged.
    EXPECT_EQ(m.cgStr(), "自动挡");
    EXPECT_EQ(m.cgdStr(), "自动");
    EXPECT_EQ(m.cpStr(), "p.jpg");
    EXPECT_EQ(m.bnStr(), "VW");
    // Cost: its "di" is the day list, its "e" the fee per km, its "pn" the supplier.
    EXPECT_EQ(m.cidStr(), "77");
    // Built from eight flags in a fixed order. Here io is true, idf "1", pk "Y" and dpp "t", which
    // gives four words; ip 0, irb "no", in false and im null add nothing.
    EXPECT_EQ(m.fee(), "油|司机|停车|异地");
    EXPECT_EQ(m.fFloat(), Amount::fromYuan(3000.5));
    EXPECT_EQ(m.dccFloat(), Amount::fromYuan(150.25));
    EXPECT_EQ(m.trFloat(), Amount::fromYuan(12345.67));
    EXPECT_EQ(m.tiFloat(), Amount::fromYuan(80));
    EXPECT_EQ(m.tsFloat(), Amount::fromYuan(20.5));
    EXPECT_EQ(m.dovStr(), "x");
    ASSERT_EQ(m.vasAry().size(), 1);
    EXPECT_EQ(m.vasAry()[0].toMap().value("n").toString(), "GPS导航仪");
    ASSERT_EQ(m.diAry().size(), 1);
    EXPECT_EQ(m.diAry()[0].toMap().value("d").toString(), "第1天");
    // Despite its name this returns an Amount, so the text "12445.67" keeps its fraction.
    EXPECT_EQ(m.tpInt(), Amount::fromYuan(12445.67));
    EXPECT_EQ(m.lhInt(), 8);
    // Minus one is passed on as it came, not raised to zero.
    EXPECT_EQ(m.tmInt(), -1);
    EXPECT_EQ(m.oInt(), 50);
    EXPECT_EQ(m.eInt(), 3);
    EXPECT_EQ(m.pnStr(), "一嗨租车");
    // People: its "pt" twice, "e" and "pn" are the identity paper and e-mail.
    EXPECT_EQ(m.prnSrt(), "张三");
    EXPECT_EQ(m.prmSrt(), "13900000001");
    EXPECT_EQ(m.prgSrt(), "先生");
    EXPECT_EQ(m.urnSrt(), "李四");
    EXPECT_EQ(m.urmSrt(), "13900000002");
    EXPECT_EQ(m.urgSrt(), "女士");
    EXPECT_EQ(m.pcSrt(), "2");
    EXPECT_EQ(m.lcSrt(), "3");
    EXPECT_TRUE(m.niBool());
    EXPECT_EQ(m.ihSrt(), "某公司");
    EXPECT_EQ(m.isaSrt(), "某地");
    EXPECT_EQ(m.paSrt(), "上车点");
    EXPECT_EQ(m.daSrt(), "下车点");
    EXPECT_TRUE(m.npbBool());
    EXPECT_EQ(m.pbcStr(), "接李四");
    EXPECT_EQ(m.fnStr(), "MU5101");
    EXPECT_EQ(m.emSrt(), "a@b.cn");
    EXPECT_EQ(m.remSrt(), "备注");
    // The same "pt" of the people group read twice: as the number 43 here and as the text "43"
    // below.
    EXPECT_EQ(m.ptInt(), 43);
    EXPECT_EQ(m.ziPtStr(), "43");
    EXPECT_EQ(m.ziEmStr(), "zi@b.cn");
    EXPECT_EQ(m.ziPnStr(), "310101199001011234");
    EXPECT_EQ(m.ziDnStr(), "D123");
    // Top level: "sn" and "pt" are read here, not from a group.
    EXPECT_EQ(m.stStr(), "待支付");
    // Sent as the text "0", which must read as false although the string is not empty.
    EXPECT_FALSE(m.ccBool());
    EXPECT_EQ(m.otpInt(), 3);
    EXPECT_EQ(m.snStr(), "131105100001");
    EXPECT_EQ(m.atStr(), "2027-01-01");
    // 7 is the top-level "pt". Reading the people's group would give 43, and the itinerary's "pt"
    // is "10:00".
    EXPECT_EQ(m.ziPtInt(), 7);
    EXPECT_EQ(m.ziDoInt(), 1);
    EXPECT_EQ(m.ziPatStr(), "全额");
    EXPECT_TRUE(m.ziCpBool());
    EXPECT_EQ(m.ziOpFloat(), Amount::fromYuan(99.5));
    EXPECT_EQ(m.ziSpFloat(), Amount::fromYuan(120));
    EXPECT_EQ(m.siInt(), 4);
    EXPECT_EQ(m.zhiTipStr(), "请带驾照");
    // data() gives the record as it was received, beside the fields read from it.
    EXPECT_EQ(m.data().value("sn").toString(), "131105100001");
}

TEST(VadedoOrderDetailsReadingTest, ReadsNumbersAndFlagsAsThePlatformDoes)
{
    const struct {
        QVariant value;
        // Digits at the start count and fractions are cut, not rounded: "12abc" gives 12, 3.9
        // gives 3 and 99.5 gives 99. Text without leading digits, a null, a list or a map gives 0.
        int integer;
        double amount;
        // Not the same as a non-zero integer: "Yes" and "t" are true although both read as 0.
        // "abc", "no" and "0" are false, as are a null, a list and a map.
        bool flag;
    } cases[] = {
        {QStringLiteral("12abc"), 12, 12, true},
        {3.9, 3, 3.9, true},
        {QStringLiteral("abc"), 0, 0, false},
        {QStringLiteral("Yes"), 0, 0, true},
        {QStringLiteral("t"), 0, 0, true},
        {QStringLiteral("9"), 9, 9, true},
        {2, 2, 2, true},
        {QStringLiteral("no"), 0, 0, false},
        {QStringLiteral("0"), 0, 0, false},
        {QStringLiteral("120"), 120, 120, true},
        {99.5, 99, 99.5, true},
        {QVariant(), 0, 0, false},
        {QVariantList{1}, 0, 0, false},
        {QVariantMap{{"a", 1}}, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(VadedoOrderDetails::parseInt(c.value), c.integer);
        EXPECT_DOUBLE_EQ(VadedoOrderDetails::parseFloat(c.value), c.amount);
        EXPECT_EQ(VadedoOrderDetails::parseBool(c.value), c.flag);
    }
}

TEST(VadedoOrderDetailsReadingTest, DerivesTheGearboxAndFeeWords)
{
    const struct {
        const char* car;
        const char* cost;
        // Only "AT" in capitals gives the automatic wording in these rows; "at", "MT" and a
        // missing cg all give the manual one.
        const char* gearbox;
        // Each word after 油 brings its own bar in front. With only idf and irb set, the text
        // therefore begins with a bar: "|司机|路桥".
        const char* fee;
    } cases[] = {
        {R"({"cg":"AT"})", R"({})", "自动挡", ""},
        {R"({"cg":"at"})", R"({"io":false,"idf":false,"ip":false,"irb":false,"pk":false,"in":false,"im":false,
            "dpp":false})",
            "手动挡", ""},
        {R"({})", R"({"idf":true,"irb":1})", "手动挡", "|司机|路桥"},
        {R"({"cg":"MT"})", R"({"io":1,"idf":1,"ip":1,"irb":1,"pk":1,"in":1,"im":1,"dpp":1})", "手动挡",
            "油|司机|套餐|路桥|停车|保险|餐|异地"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fee);
        VadedoOrderDetails model;
        const QByteArray body = QByteArray(R"({"success":true,"data":{"ci":)") + c.car + R"(,"c":)" + c.cost + "}}";
        ASSERT_EQ(model.parseReply(body), 0);
        EXPECT_EQ(model.cgStr(), QString::fromUtf8(c.gearbox));
        EXPECT_EQ(model.fee(), QString::fromUtf8(c.fee));
    }
    // With no car group at all the gearbox still has a wording, the manual one, rather than being
    // empty.
    VadedoOrderDetails none;
    ASSERT_EQ(none.parseReply(R"({"success":true,"data":{}})"), 0);
    EXPECT_EQ(none.cgStr(), "手动挡");
}

TEST(VadedoOrderDetailsReadingTest, AReloadReplacesEveryFieldAndARefusalNone)
{
    VadedoOrderDetails model;
    ASSERT_EQ(model.parseReply(kRichOrder), 0);
    // The model is full at this point. A refusal returns 1 and sets the message, and the order
    // read before it must stay as it was.
    ASSERT_EQ(model.parseReply(R"({"success":false,"text":"稍后再试"})"), 1);
    EXPECT_EQ(model.message(), "稍后再试");
    EXPECT_EQ(model.piAdd(), "黄浦区人民大道1号");
    EXPECT_EQ(model.ziOpFloat(), Amount::fromYuan(99.5));

    // Nulls, empty lists and numbers as text inside "data" are read, not refused.
    ASSERT_EQ(model.parseReply(R"({"success":true,"data":{"sn":"2","li":{"pi":null},"c":{"vas":[],"tp":"120"},
        "ui":{"urn":null},"op":null}})"),
        0);
    EXPECT_EQ(model.snStr(), "2");
    // The pick-up place is null in the new reply, so the address of the first order must be gone.
    EXPECT_TRUE(model.piAdd().isEmpty());
    EXPECT_TRUE(model.piCoordx().isEmpty());
    EXPECT_TRUE(model.vasAry().isEmpty());
    // The new reply has no "di" in its cost group, so the one day read from the first order must
    // not survive.
    EXPECT_TRUE(model.diAry().isEmpty());
    EXPECT_EQ(model.tpInt(), Amount::fromYuan(120));
    EXPECT_TRUE(model.urnSrt().isEmpty());
    EXPECT_FALSE(model.ziOpFloat().isReadable()) << "a null amount is no amount, never 0";
    // A missing otp reads as 0; the 3 of the first order would mean that the old value was kept.
    EXPECT_EQ(model.otpInt(), 0);
    EXPECT_FALSE(model.ziCpBool());
    EXPECT_TRUE(model.stStr().isEmpty());
}

TEST(VadedoOrderDetailsReadingTest, AnAcceptedReplyWithoutItsRecordIsRefusedAndKeepsTheFields)
{
    // Each body says success, but its data is missing, null, a list or a string. Without an object
    // there is no order to read, so the result is 1.
    for (const QByteArray& body : {QByteArray(R"({"success":true})"), QByteArray(R"({"success":true,"data":null})"),
             QByteArray(R"({"success":true,"data":[1]})"), QByteArray(R"({"success":true,"data":"x","text":"t"})")}) {
        SCOPED_TRACE(body.toStdString());
        VadedoOrderDetails model;
        // Filled first, so that the last check can tell fields that were kept from fields that
        // were emptied.
        ASSERT_EQ(model.parseReply(kRichOrder), 0);
        EXPECT_EQ(model.parseReply(body), 1);
        // Holds for the body with "text":"t" too: words sent along with success are not taken as a
        // refusal's message.
        EXPECT_TRUE(model.message().isEmpty());
        EXPECT_EQ(model.snStr(), "131105100001");
    }
}

TEST(VadedoOrderDetailsReadingTest, HostileRepliesAreRefusals)
{
    // Over four million characters (4 << 20) in one string, with the braces after it left open, so
    // the body is large and also not valid JSON.
    const QByteArray huge = QByteArray(R"({"success":true,"data":{"rem":")") + QByteArray(4 << 20, 'x') + "\"";
    for (const QByteArray& body : {QByteArray("<html><body>502 Bad Gateway</body></html>"),
             QByteArray(kRichOrder).left(300), huge, QByteArray(R"({"success":true,"data":{"li":[1],"ci":"x","c":5,
            "ui":true}})")}) {
        VadedoOrderDetails model;
        const int result = model.parseReply(body);
        // Picks out the one body that is valid JSON with an object as its data. Wrong types inside
        // that object do not refuse the reply; the other three bodies cannot be parsed as JSON and
        // give 1.
        if (body.contains("\"li\":[1]")) {
            // Wrong-typed groups leave their fields empty.
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(model.pcnStr().isEmpty());
            EXPECT_EQ(model.cgStr(), "手动挡");
        } else {
            EXPECT_EQ(result, 1);
        }
    }
}

TEST_F(VadedoOrderDetailsTest, SendsTheNumberAndTelephoneIntact)
{
    server.route(kVadedoOrderDetailsPath, LoopbackResponse::json(R"({"success":true,"data":{}})"));
    // A bare "+" is a case of its own, since form decoding turns an unescaped plus into a space.
    for (const QString& value : {QStringLiteral("a b&c=d#"), QStringLiteral("+"), QStringLiteral("订单号一")}) {
        SCOPED_TRACE(value.toStdString());
        delegate.answers.clear();
        // The telephone is the number with "1" added, so the two values arriving under each
        // other's key would show.
        model.xcloading(value, value + QStringLiteral("1"));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }));
        const RecordedRequest request = server.lastRequest();
        EXPECT_EQ(request.queryValue(QStringLiteral("sn")), value);
        EXPECT_EQ(request.queryValue(QStringLiteral("mp")), value + QStringLiteral("1"));
        EXPECT_EQ(request.queryValue(QStringLiteral("mapt")), QStringLiteral("1"));
        // Guards against "&c=d#" in the first value being split off as a parameter named "c".
        EXPECT_FALSE(request.hasQueryKey(QStringLiteral("c")));
    }
}

// What a service with a broken field answers never opens the payment: an amount that is not
// money, or a status that is not words, leaves the order unpayable from this record.
TEST(VadedoOrderDetailsReadingTest, AnOrderIsPayableOnlineOnlyWhenItsAmountsAndStatusCanBeRead)
{
    const struct {
        const char* name;
        // Each refused row departs from readable fields in one place, so a failure names its
        // cause. In "huge", 1e308 still fits a double but is not accepted as an amount; in
        // "missing", sp is left out.
        const char* fields;
        bool payable;
    } cases[] = {
        {"readable", R"("st":"待支付","op":546,"sp":"0","c":{"tp":546.5})", true},
        {"nan text", R"("st":"待支付","op":"NaN","sp":0,"c":{"tp":546})", false},
        {"negative", R"("st":"待支付","op":-546,"sp":0,"c":{"tp":546})", false},
        {"huge", R"("st":"待支付","op":1e308,"sp":0,"c":{"tp":546})", false},
        {"object", R"("st":"待支付","op":546,"sp":{},"c":{"tp":546})", false},
        {"text total", R"("st":"待支付","op":546,"sp":0,"c":{"tp":"abc"})", false},
        {"missing", R"("st":"待支付","op":546,"c":{"tp":546})", false},
        {"numeric status", R"("st":12345,"op":546,"sp":0,"c":{"tp":546})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VadedoOrderDetails model;
        // cp is true in every row, so the answer depends on the status and the three amounts. The
        // reply itself is accepted with 0 even when one of them cannot be read.
        ASSERT_EQ(model.parseReply(QByteArray(R"({"success":true,"data":{"cp":true,)") + c.fields + "}}"), 0);
        EXPECT_EQ(model.mayPayOnline(), c.payable);
    }
    // Several broken fields at once still leave an accepted reply: each is marked unreadable or
    // empty on its own.
    VadedoOrderDetails spoiled;
    ASSERT_EQ(spoiled.parseReply(R"({"success":true,"data":{"cp":true,"st":12345,"op":"NaN","c":{"tp":-546}}})"), 0);
    EXPECT_TRUE(spoiled.stStr().isEmpty()) << "a number is not the service's wording of a status";
    // A negative total is not a readable amount, just like the text "NaN" in op.
    EXPECT_FALSE(spoiled.tpInt().isReadable());
    EXPECT_FALSE(spoiled.ziOpFloat().isReadable());
}

/*
 * Exercises the chauffeur quotation model at two levels. The fixture tests send real requests to a
 * local server and check paths, parameters, timeouts, cookies and what the delegate hears; the
 * plain tests feed JSON straight into parseReply. In a reply, quotations refer by id to tables of
 * cars, brands, suppliers, sources and colours, and the model resolves those ids while it parses.
 * Groups, car entries and sources add up over the pages, whereas the other tables, the counters
 * and the header are replaced by each page. The request code must be set before parsing, since it
 * decides what a successful reply changes.
 */
#include "chauffeur/models/MVTVadEdoModel.h"

#include "RecordingModelDelegate.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "chauffeur/models/DaijiaRequestParam.h"
#include "core/foundation/SignedAmount.h"
#include "core/model/RequestAssist.h"
#include "platform/net/CookieStore.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/NetworkAccess.h"

#include <QNetworkCookie>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace
{

// Page 1 of two: car 20201 has two entries ("c" and "d"; the later, "d", counts); quote q3
// names a supplier without a name; colour 2 comes with a numeric id, so nobody finds it.
const QByteArray kPageOne = R"({"success":"1","idt":"6","data":{"sc":5,"cc":3,"chc":4,"tp":2,"cp":1,"ccp":2,
"li":{"pci":310100,"pcn":"上海","pai":"3","pan":"上海浦东国际机场","dci":310100,"dcn":"上海",
      "ddi":310113,"ddn":"宝山区","pd":"2025-06-01","pt":"09:30","pts":1748741400},
"oi":{"lut":99},
"si":{"4":{"si":4,"scb":1,"sn":"威摩拉平台","sid":"vlm","su":"http://x/vlm"},
      "2":{"si":"2","scb":"0","sn":"商户直订","sid":"direct","su":"http://x/direct"}},
"pi":{"201":{"pi":201,"pn":"悦行商务车"},"203":{"pi":"203","pn":"佳驰代驾"},"9":{"pi":9}},
"bi":{"1":{"bi":1,"bn":"大众"},"2":{"bi":"2","bn":"丰田"}},
"ci":{"a":{"ci":10301,"bi":1,"my":"2013","cn":"朗逸 1.6L","ct":"2","cr":"3","dc":"1.6L","cs":"5","cg":"AT",
           "cgd":"1","cp":"http://p/10301.jpg","si":103},
      "b":{"ci":10801,"bi":1,"my":2013,"cn":"夏朗","ct":"4","cr":"2","dc":"2.0T","cs":7,"cg":"AT","cgd":"2",
           "cp":"http://p/10801.jpg","si":108},
      "c":{"ci":"20201","bi":2,"cn":"凯美瑞 旧","cs":"5","dc":"2.4L"},
      "d":{"ci":20201,"bi":2,"my":"2013","cn":"凯美瑞 2.0L","cs":"5","cg":"AT","si":202}},
"ccl":{"1":{"ci":"1","cn":"红色"},"2":{"ci":2,"cn":"白色"}},
"c":[[{"id":"q1","ci":10301,"si":4,"pi":201,"tp":"1280","io":"1","idf":1,"irb":true,"pk":0,"chc":2,"mcc":"1",
       "udc":1,"lh":2,"tm":45,"o":50,"e":3,"ip":"0","in":1,"im":false,"dpp":"yes","mci":10301},
      {"id":"q2","ci":10301,"si":2,"pi":203,"tp":1280,"chc":2,"mcc":2}],
     [{"id":"q3","ci":20201,"si":3,"pi":9,"tp":400}],
     []]}})";

// Brings its own tables with new ids, but q5 refers to car 10301, supplier 203 and source 2, which
// only page one describes. That shows which tables outlive a page.
const QByteArray kPageTwo = R"({"success":1,"idt":"6","data":{"sc":6,"cc":3,"chc":4,"tp":2,"cp":2,"ccp":2,
"li":{"pci":310100,"pcn":"上海"},
"si":{"3":{"si":3,"scb":0,"sn":"电话确认","sid":"confirm","su":"http://x/confirm"}},
"pi":{"205":{"pi":205,"pn":"通达商旅"}},
"bi":{"3":{"bi":3,"bn":"本田"}},
"ci":{"e":{"ci":30401,"bi":3,"cn":"奥德赛","cs":"7","cg":"AT"}},
"ccl":{"3":{"ci":"3","cn":"黑色"}},
"c":[[{"id":"q4","ci":30401,"si":3,"pi":205,"tp":900,"mcc":3}],
     [{"id":"q5","ci":10301,"si":2,"pi":203,"tp":700}]]}})";

// Writes each group as its quotation ids joined by "+". A group without quotations gives an empty
// text and is not skipped, so page one reads as "q1+q2", "q3", "".
QStringList groupIds(const MVTVadEdoModel& model)
{
    QStringList ids;
    for (const auto& group : model.daijiaDriveList()) {
        QStringList quotes;
        for (const auto& quote : group->quotationInfos())
            quotes << quote->daijiaID();
        ids << quotes.join(QLatin1Char('+'));
    }
    return ids;
}

// Gives null for a group past the end and leaves the check of the quotation index to the group
// itself. The group index must be 0 or more.
std::shared_ptr<DaijiaDriveQuotationInfo> quoteAt(const MVTVadEdoModel& model, int group, int index)
{
    const auto groups = model.daijiaDriveList();
    if (group >= groups.size())
        return nullptr;
    return groups.at(group)->daijiaquotationInfoAtIndex(index);
}

// The code goes in first because parseReply acts on it: 4 reads a list page, 1 takes over only the
// message. The result is 0 for success and 1 for a refusal or an unreadable reply.
int parseAs(MVTVadEdoModel& model, int code, const QByteArray& body)
{
    model.setRequestCode(code);
    return model.parseReply(body);
}

// A complete airport pick-up with one filter. Tests that need another service change only the type
// id, so the fields then no longer match that type; this doesn't matter where the expected query
// comes from the same object.
DaijiaRequestParam pickUp()
{
    DaijiaRequestParam param;
    param.setDaijiaTyId(QStringLiteral("6"));
    param.setIsRentCityId(310100);
    param.setIsRentCityAirId(3);
    param.setIsRetunCityId(310100);
    param.setIsRetunCityPointId(310113);
    param.setDaijiaDate(QStringLiteral("2025-06-01 09:30"));
    param.setSeatsParam(QStringLiteral("7"));
    return param;
}

// Shares one delegate and one model within a test, so a second request builds on the state the
// first one left.
class MVTVadEdoModelNetTest : public ServiceModelTest<>
{
protected:
    MVTVadEdoModelNetTest()
        : ServiceModelTest({"host.chauffeur"})
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        model.setDelegate(&delegate);
    }
    void TearDown() override
    {
        // The cookie store is reached through a static call and outlives the fixture, so cookies
        // left in it would reach the next test.
        NetworkAccess::cookieStore()->deleteAllCookies();
        ServiceModelTest::TearDown();
    }
    // The count is the total since the list was last cleared, not the number of new answers: after
    // a second request, wait for 2.
    void waitForAnswers(size_t count)
    {
        ASSERT_TRUE(TestSupport::waitUntil([&] { return delegate.answers.size() >= count; }, 10000));
    }

    // Declared before the model and therefore destroyed after it, so the model's delegate pointer
    // stays valid for the model's whole life.
    RecordingModelDelegate delegate;
    MVTVadEdoModel model;
};

} // namespace

TEST_F(MVTVadEdoModelNetTest, EachTypeAndRequestGoesToItsPathWithTheCommonParametersFirst)
{
    struct Case {
        const char* type;
        int code;
        const char* path;
        double timeOut;
    };
    // Code 4 loads a list with the default timeout, code 1 starts a real-time search with 120
    // seconds. Wedding has no row for code 1, as it has no address for that search.
    const Case cases[] = {
        {"4", 4, "/Interface/v120906/DailyChauffeurList.php", RequestAssist::kTimeOutSeconds},
        {"6", 4, "/Interface/v120906/AirpickChauffeurList.php", RequestAssist::kTimeOutSeconds},
        {"7", 4, "/Interface/v120906/AirdropChauffeurList.php", RequestAssist::kTimeOutSeconds},
        {"8", 4, "/Interface/v120906/WeddingChauffeurList.php", RequestAssist::kTimeOutSeconds},
        {"4", 1, "/Interface/v120906/DailyChauffeurGo.php", 120},
        {"6", 1, "/Interface/v120906/AirpickChauffeurGo.php", 120},
        {"7", 1, "/Interface/v120906/AirdropChauffeurGo.php", 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path));
        // The delegate is shared by all rounds. Without this, the wait below would return at once
        // on the answer of the round before.
        delegate.answers.clear();
        server.route(QString::fromLatin1(c.path), LoopbackResponse::json(R"({"success":1,"message":"好"})"));
        DaijiaRequestParam param = pickUp();
        param.setDaijiaTyId(QString::fromLatin1(c.type));
        if (c.code == MVTVadEdoModel::kRealTimeSearching)
            model.doRealTimeSearching(param);
        else
            model.loadDaiJiaList(param);
        // The timeout is read while the request is still pending, before the wait lets its answer
        // in.
        ASSERT_NE(model.requestAssist()->current(), nullptr);
        EXPECT_EQ(model.requestAssist()->current()->timeOutSeconds(), c.timeOut);
        waitForAnswers(1);
        EXPECT_EQ(delegate.answers[0].requestCode, c.code);
        EXPECT_EQ(delegate.answers[0].resultCode, 0);
        const RecordedRequest request = server.lastRequest();
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.path, QString::fromLatin1(c.path));
        // Order is checked on the raw bytes, since the set comparison below can't see it. The
        // added "&" makes sure the common parameters end there and the request's own follow.
        EXPECT_TRUE(request.rawQuery.startsWith(RequestAssist::defaultURLParameter().toUtf8() + '&'));
        QSet<QString> expected;
        // The parameter text starts with its own "?". It is cut off and replaced by "&" to join
        // the two parts into one query.
        const QString query
            = RequestAssist::defaultURLParameter() + QLatin1Char('&') + param.realDaiJiaParamStr().mid(1);
        for (const auto& [key, value] : QUrlQuery(query).queryItems(QUrl::FullyDecoded))
            expected.insert(key + QLatin1Char('=') + value);
        EXPECT_EQ(request.queryPairs(), expected);
    }
}

TEST_F(MVTVadEdoModelNetTest, NoCookieIsSentOrKeptAndTheRealTimeSearchEmptiesTheStore)
{
    CookieStore* store = NetworkAccess::cookieStore();
    // A cookie that fits the server's address is stored first. Otherwise an empty cookie header
    // would prove nothing.
    store->setCookiesFromUrl({QNetworkCookie("k", "v")}, QUrl(server.baseUrl()));
    LoopbackResponse reply = LoopbackResponse::json(kPageOne);
    reply.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("PHPSESSID=abc123; path=/")));
    server.route(QStringLiteral("/Interface/v120906/AirpickChauffeurList.php"), reply);
    model.loadDaiJiaList(pickUp());
    waitForAnswers(1);
    EXPECT_TRUE(server.lastRequest().header("cookie").isEmpty());
    // The store still holds only "k", so the Set-Cookie of the reply was not kept. Its session id
    // doesn't reach the model's session either.
    ASSERT_EQ(store->cookies().size(), 1);
    EXPECT_EQ(store->cookies().first().name(), "k");
    EXPECT_TRUE(model.session().isNull());

    // The server never answers this request, so the store can only have been emptied by the start
    // of the search and not by its reply.
    server.route(QStringLiteral("/Interface/v120906/AirpickChauffeurGo.php"), LoopbackResponse::hanging());
    model.doRealTimeSearching(pickUp());
    EXPECT_TRUE(store->cookies().isEmpty());
    // Ends the request that would otherwise stay open after the test.
    model.cancel();
}

TEST_F(MVTVadEdoModelNetTest, AFailedTransferAnswersMinusOneAndKeepsWhatEarlierPagesGave)
{
    // The queued reply serves the first request, and the route then drops the connection of the
    // second. One path thus gives a success followed by a failure.
    server.enqueue(QStringLiteral("/Interface/v120906/AirpickChauffeurList.php"), LoopbackResponse::json(kPageOne));
    server.route(QStringLiteral("/Interface/v120906/AirpickChauffeurList.php"), LoopbackResponse::dropped());
    model.loadDaiJiaList(pickUp());
    waitForAnswers(1);
    ASSERT_EQ(delegate.answers[0].resultCode, 0);
    // A successful answer hands over the model itself as its data.
    EXPECT_EQ(delegate.answers[0].data, &model);
    model.loadDaiJiaList(pickUp());
    waitForAnswers(2);
    EXPECT_EQ(delegate.answers[1].requestCode, 4);
    EXPECT_EQ(delegate.answers[1].resultCode, -1);
    EXPECT_EQ(model.failureText(), QStringLiteral("加载失败，请检查网络连接是否可用"));
    // A failed transfer leaves groups, car entries and page number as they were, so a list already
    // on display stays usable. The 4 entries are page one's "a" to "d", with both entries of car
    // 20201 counted.
    EXPECT_EQ(groupIds(model), (QStringList{"q1+q2", "q3", ""}));
    EXPECT_EQ(model.allDicNary().size(), 4);
    EXPECT_EQ(model.currentPageNo(), 1);
}

TEST_F(MVTVadEdoModelNetTest, NobodyHearsWithoutADelegateOrAfterClearDelegateAndCancel)
{
    LoopbackResponse slow = LoopbackResponse::json(kPageOne);
    // The delay leaves time to cancel before the answer arrives.
    slow.delayMs = 100;
    server.route(QStringLiteral("/Interface/v120906/AirpickChauffeurList.php"), slow);
    model.loadDaiJiaList(pickUp());
    model.clearDelegateAndCancel();
    // A model without a delegate still parses its reply. Its own state is all there is to wait
    // for, because no callback comes.
    MVTVadEdoModel silent;
    silent.loadDaiJiaList(pickUp());
    ASSERT_TRUE(
        TestSupport::waitUntil([&] { return silent.resultCode() == 0 && !silent.daijiaDriveList().isEmpty(); }));
    // Waits longer than the reply's delay of 100, so that an answer to the cancelled request would
    // have shown up by now.
    TestSupport::spin(200);
    EXPECT_TRUE(delegate.answers.empty());
    EXPECT_TRUE(model.daijiaDriveList().isEmpty());
}

TEST_F(MVTVadEdoModelNetTest, AServiceWithoutAnAddressAnswersMinusOneWithoutSending)
{
    // Wedding has a list address but none for the real-time search, while type 3 has no list
    // address. Both are reported through the delegate with -1, like a failed transfer, so a caller
    // needs no separate path for them.
    DaijiaRequestParam wedding = pickUp();
    wedding.setDaijiaTyId(QStringLiteral("8"));
    model.doRealTimeSearching(wedding);
    waitForAnswers(1);
    EXPECT_EQ(delegate.answers[0].requestCode, 1);
    EXPECT_EQ(delegate.answers[0].resultCode, -1);
    DaijiaRequestParam unknown = pickUp();
    unknown.setDaijiaTyId(QStringLiteral("3"));
    model.loadDaiJiaList(unknown);
    waitForAnswers(2);
    EXPECT_EQ(delegate.answers[1].resultCode, -1);
    // Shows that the -1 did not come from a request that was sent and failed.
    EXPECT_EQ(server.requestCount(), 0);
}

TEST(MVTVadEdoModelTest, SuccessIsReadAsAnIntegerAndEveryRefusalHasItsText)
{
    struct Case {
        const char* name;
        int code;
        QByteArray body;
        int result;
        QString message;
    };
    // Used both when the reply can't be understood and when a refusal carries no text. The result
    // is 1 in both cases, as -1 is left to requests that got no reply.
    const QString malformed = QStringLiteral("抱歉，返回数据异常！");
    // The number 1, the text "1", true and the text "true" are successes. 2 is a refusal, so not
    // every value other than 0 will do, and null or a missing key refuses as well. A list page
    // leaves the message alone on success; the real-time answer replaces it.
    const Case cases[] = {
        {"text 1", 4, R"({"success":"1","data":{}})", 0, "earlier"},
        {"number 1", 4, R"({"success":1})", 0, "earlier"},
        {"true", 4, R"({"success":true})", 0, "earlier"},
        {"0", 4, R"({"success":0,"text":"暂无报价"})", 1, "暂无报价"},
        {"2", 4, R"({"success":2,"text":"请重试"})", 1, "请重试"},
        {"false", 1, R"({"success":false,"text":"城市未开通"})", 1, "城市未开通"},
        {"text true", 4, R"({"success":"true","text":"x"})", 0, "earlier"},
        {"null", 4, R"({"success":null,"text":"空"})", 1, "空"},
        {"refusal without text", 4, R"({"success":0})", 1, malformed},
        {"no success", 4, R"({"data":{"c":[]}})", 1, malformed},
        {"a list", 4, "[1,2]", 1, malformed},
        {"not JSON", 1, "<html>502 Bad Gateway</html>", 1, malformed},
        {"real-time answer", 1, R"({"success":1,"message":"已为您获取7家供应商的实时报价"})", 0,
            "已为您获取7家供应商的实时报价"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MVTVadEdoModel model;
        // The message is filled beforehand so that "left alone" can be told from "cleared".
        model.setMessage(QStringLiteral("earlier"));
        EXPECT_EQ(parseAs(model, c.code, c.body), c.result);
        EXPECT_EQ(model.message(), c.message);
        EXPECT_TRUE(model.daijiaDriveList().isEmpty());
    }
}

TEST(MVTVadEdoModelTest, PagesAddTheirGroupsAndEntriesWhileTablesAndCountersDescribeTheLastPage)
{
    MVTVadEdoModel model;
    ASSERT_EQ(parseAs(model, 4, kPageOne), 0);
    // Kept for the comparison after page two, which must bring a header object of its own.
    const auto header = model.daijiaCarMessage();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->requestID(), QStringLiteral("6"));
    EXPECT_EQ(header->pCarAirName(), QStringLiteral("上海浦东国际机场"));
    EXPECT_EQ(header->pCarAirId(), 3);
    EXPECT_EQ(header->dCarCityPointId(), 310113);
    EXPECT_EQ(header->dCarCityPointName(), QStringLiteral("宝山区"));
    EXPECT_EQ(header->pCarDate(), QStringLiteral("2025-06-01"));
    EXPECT_EQ(header->pCarTime(), QStringLiteral("09:30"));
    EXPECT_EQ(header->lastUserTime(), 99);
    EXPECT_EQ(model.reqCompanyCount(), 5);
    EXPECT_EQ(model.daijiaCount(), 4);
    // Colour 2 is missing because its id is a number in the table. Supplier ids are less strict:
    // 201 as a number and "203" as text both get in, and only supplier 9 is left out, for want of
    // a name.
    EXPECT_EQ(model.carColorDic(), (QMap<QString, QString>{{"1", "红色"}}));
    EXPECT_EQ(model.pliersDic(), (QMap<QString, QString>{{"201", "悦行商务车"}, {"203", "佳驰代驾"}}));

    ASSERT_EQ(parseAs(model, 4, kPageTwo), 0);
    // Groups are appended in page order, the empty one included, so group indexes from page one
    // stay valid.
    EXPECT_EQ(groupIds(model), (QStringList{"q1+q2", "q3", "", "q4", "q5"}));
    // Car entries go from 4 to 5 and sources from 2 to 3, while the brand, supplier and colour
    // tables below hold page two's rows alone.
    EXPECT_EQ(model.allDicNary().size(), 5);
    EXPECT_EQ(model.allSourceNary().size(), 3);
    EXPECT_EQ(model.brandsDic(), (QMap<QString, QString>{{"3", "本田"}}));
    EXPECT_EQ(model.pliersDic(), (QMap<QString, QString>{{"205", "通达商旅"}}));
    EXPECT_EQ(model.carColorDic(), (QMap<QString, QString>{{"3", "黑色"}}));
    EXPECT_EQ(model.reqCompanyCount(), 6);
    EXPECT_EQ(model.currentPageNo(), 2);
    EXPECT_EQ(model.totalPageCount(), 2);
    EXPECT_EQ(model.countPrePage(), 2);
    EXPECT_EQ(model.carCount(), 3);
    // Page two names no airport, and the name from page one is not carried over. The header is a
    // new object, so a holder of the old one keeps the values it had.
    EXPECT_EQ(model.daijiaCarMessage()->pCarAirName(), QString());
    EXPECT_NE(model.daijiaCarMessage(), header);
    // A car of page 1 is still found on page 2, with page 2's brand table.
    const auto again = quoteAt(model, 4, 0);
    // q5 mixes both kinds of table: its car and source come from page one, but brand 1 is not in
    // page two's table, so the brand name stays null.
    ASSERT_TRUE(again);
    EXPECT_EQ(again->carName(), QStringLiteral("朗逸 1.6L"));
    EXPECT_TRUE(again->brandsName().isNull());
    EXPECT_EQ(again->sourceName(), QStringLiteral("商户直订"));
    EXPECT_EQ(quoteAt(model, 3, 0)->mCarColorName(), QStringLiteral("黑色"));
}

TEST(MVTVadEdoModelTest, AQuotationTakesItsCarSourceAndNamesFromThePagesTables)
{
    MVTVadEdoModel model;
    ASSERT_EQ(parseAs(model, 4, kPageOne), 0);
    const auto q1 = quoteAt(model, 0, 0);
    ASSERT_TRUE(q1);
    EXPECT_EQ(q1->carId(), 10301);
    EXPECT_EQ(q1->brandId(), 1);
    EXPECT_EQ(q1->brandsName(), QStringLiteral("大众"));
    EXPECT_EQ(q1->carName(), QStringLiteral("朗逸 1.6L"));
    EXPECT_EQ(q1->mYear(), QStringLiteral("2013"));
    EXPECT_EQ(q1->carType(), QStringLiteral("2"));
    EXPECT_EQ(q1->carTrain(), QStringLiteral("3"));
    EXPECT_EQ(q1->displacement(), QStringLiteral("1.6L"));
    EXPECT_EQ(q1->seats(), QStringLiteral("5"));
    EXPECT_EQ(q1->isAuto(), QStringLiteral("AT"));
    EXPECT_EQ(q1->carModels(), QStringLiteral("1"));
    EXPECT_EQ(q1->carPhoto(), QStringLiteral("http://p/10301.jpg"));
    // The key "si" has two uses: in a car entry it is the series, here 103, and in a quotation the
    // source, here 4.
    EXPECT_EQ(q1->seriesID(), QStringLiteral("103"));
    EXPECT_EQ(q1->pliersName(), QStringLiteral("悦行商务车"));
    EXPECT_EQ(q1->mCarColorName(), QStringLiteral("红色"));
    EXPECT_EQ(q1->sourceId(), 4);
    // The booking flag belongs to the source and not to the quotation. Source 4 has "scb" 1,
    // source 2 has "0", hence the different result for q2 below.
    EXPECT_TRUE(q1->isSourceBooking());
    EXPECT_EQ(q1->sourceName(), QStringLiteral("威摩拉平台"));
    EXPECT_EQ(q1->sourceMark(), QStringLiteral("vlm"));
    EXPECT_EQ(q1->sourceUrse(), QStringLiteral("http://x/vlm"));
    EXPECT_EQ(q1->lHours(), 2);
    EXPECT_EQ(q1->tMeters(), 45);
    // Fees are given in yuan and compared as amounts, not as plain integers.
    EXPECT_EQ(q1->outHourFee(), SignedAmount::fromYuan(50));
    EXPECT_EQ(q1->outMeterFee(), SignedAmount::fromYuan(3));
    EXPECT_EQ(q1->hCarCount(), 2);
    EXPECT_EQ(q1->mCarId(), 10301);
    EXPECT_TRUE(q1->isCacheData());
    // Flags: "1", 1, true and "yes" are YES; absent, 0, "0" and false are NO.
    EXPECT_TRUE(q1->isOil());
    EXPECT_TRUE(q1->isDriverFee());
    EXPECT_TRUE(q1->isBridgeFee());
    EXPECT_TRUE(q1->isInsuranceFee());
    EXPECT_TRUE(q1->isDpp());
    EXPECT_FALSE(q1->isParkingFee());
    EXPECT_FALSE(q1->isPackage());
    EXPECT_FALSE(q1->isMealFee());

    const auto q2 = quoteAt(model, 0, 1);
    // A price given as text or as number reads the same.
    EXPECT_EQ(q1->totalPrice(), Amount::fromYuan(1280));
    EXPECT_EQ(q2->totalPrice(), Amount::fromYuan(1280));
    EXPECT_FALSE(q2->isOil());
    EXPECT_FALSE(q2->isSourceBooking());
    // A colour id given as a number in the table is found by nobody.
    EXPECT_EQ(q2->mCarColorId(), 2);
    EXPECT_TRUE(q2->mCarColorName().isNull());

    // The later of two car entries of one id wins; a supplier without a name and an
    // unknown source leave their fields empty, and the quotation is still listed.
    const auto q3 = quoteAt(model, 1, 0);
    ASSERT_TRUE(q3);
    EXPECT_EQ(q3->carName(), QStringLiteral("凯美瑞 2.0L"));
    // The earlier entry of car 20201 has a displacement of 2.4L and the later one has none. Null
    // here proves that the later entry replaces the earlier one whole and doesn't fill gaps from
    // it.
    EXPECT_TRUE(q3->displacement().isNull());
    EXPECT_EQ(q3->brandsName(), QStringLiteral("丰田"));
    EXPECT_TRUE(q3->pliersName().isNull());
    EXPECT_TRUE(q3->sourceName().isNull());
    // Source 3 is not in page one's table, so the flag falls back to false along with the missing
    // name.
    EXPECT_FALSE(q3->isSourceBooking());
    EXPECT_EQ(q3->scCarCount(), 0);
}

// The fees per extra hour ("o") and kilometre ("e") are parts of a price: read by the amount's
// rule with their sign, and unreadable, never 0, where the reply gives none that reads.
TEST(MVTVadEdoModelTest, AFeeThatCannotBeReadIsKeptUnreadNotZero)
{
    const struct {
        const char* name;
        QByteArray value;
        // Hundredths of a yuan with their sign, or no value for a fee that can't be read. "2.5"
        // gives 250, and "0" gives a real 0, which must stay distinct from no value.
        std::optional<qint64> fen;
    } cases[] = {
        {"a number", "50", 5000},
        {"a text", R"("50")", 5000},
        {"with fen", "2.5", 250},
        {"0", "0", 0},
        {"0 as text", R"("0")", 0},
        {"below 0", "-3", -300},
        {"below 0 as text", R"("-3")", -300},
        {"words", R"("abc")", std::nullopt},
        {"a number and words", R"("12x")", std::nullopt},
        {"an empty text", R"("")", std::nullopt},
        {"null", "null", std::nullopt},
        {"missing", "", std::nullopt},
        {"true", "true", std::nullopt},
        {"1e308", "1e308", std::nullopt},
        {"a list", "[3]", std::nullopt},
        {"an object", R"({"v":3})", std::nullopt},
    };
    // The amount keeps size and sign apart, so the two are put together again: a size of 300 with
    // the negative mark becomes -300. An unread fee has no size and passes through as no value.
    const auto signedFen = [](const SignedAmount& fee) -> std::optional<qint64> {
        const std::optional<qint64> fen = fee.magnitude().fen();
        return fen && fee.isNegative() ? std::optional(-*fen) : fen;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds the JSON by joining raw text, so the value "50" adds ,"o":50,"e":50 to the
        // quotation. The "missing" case has an empty value and adds neither key, which differs
        // from sending null.
        const QByteArray fees = c.value.isEmpty() ? QByteArray() : R"(,"o":)" + c.value + R"(,"e":)" + c.value;
        MVTVadEdoModel model;
        ASSERT_EQ(parseAs(model, 4, R"({"success":1,"data":{"c":[[{"id":"q1","tp":880)" + fees + "}]]}}"), 0);
        const auto quote = quoteAt(model, 0, 0);
        ASSERT_TRUE(quote);
        EXPECT_EQ(signedFen(quote->outHourFee()), c.fen);
        EXPECT_EQ(signedFen(quote->outMeterFee()), c.fen);
        // An unreadable fee must not spoil the total price or cost the quotation its place in the
        // list.
        EXPECT_EQ(quote->totalPrice(), Amount::fromYuan(880));
    }
}

TEST(MVTVadEdoModelTest, SecondaryCarsComeFromTheirListEachEntryOverwritingWhatItHas)
{
    struct Case {
        const char* name;
        // Raw JSON set into the quotation as it is. It brings its own leading comma, so an empty
        // text leaves the key out.
        const char* sci;
        int carId;
        int colourId;
        int count;
        // Null means that no name is expected, either because the id is unknown or because there
        // is no secondary car.
        const char* carName;
        const char* colourName;
    };
    // A quotation holds one secondary car, and the entries write over it in turn. With {10301,
    // colour 1, count 3} followed by {10801, count 5} the result is car 10801, count 5 and still
    // colour 1. Colour 2 stays without a name because of its numeric id in the table. Entries that
    // are no objects are skipped, and an unknown car keeps its id without a name.
    const Case cases[] = {
        {"absent", "", 0, 0, 0, nullptr, nullptr},
        {"not a list", R"(,"sci":{"scid":10301,"sccc":2})", 0, 0, 0, nullptr, nullptr},
        {"one", R"(,"sci":[{"scid":10301,"scci":"1","sccc":"3"}])", 10301, 1, 3, "朗逸 1.6L", "红色"},
        {"two: the second's", R"(,"sci":[{"scid":10301,"scci":1,"sccc":3},{"scid":10801,"scci":2,"sccc":4}])", 10801, 2,
            4, "夏朗", nullptr},
        {"the second without colour", R"(,"sci":[{"scid":10301,"scci":1,"sccc":3},{"scid":"10801","sccc":5}])", 10801,
            1, 5, "夏朗", "红色"},
        {"unknown car and entries that are no objects", R"(,"sci":[7,null,{"scid":555,"scci":9}])", 555, 9, 0, nullptr,
            nullptr},
        {"a repeated key counts with its last value", R"(,"sci":[{"scid":10301,"sccc":2,"scid":10801}])", 10801, 0, 2,
            "夏朗", nullptr},
    };
    QByteArray tables = kPageOne;
    // Keeps page one's tables and cuts off its quotations, so each case can add its own. The
    // search includes the two brackets because a car entry is also keyed "c", but with an object
    // as its value.
    tables.truncate(tables.indexOf("\"c\":[["));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MVTVadEdoModel model;
        // The closing text ends, in this order, the quotation, its group, the list of groups, the
        // data and the reply.
        const QByteArray body = tables + R"("c":[[{"id":"w","ci":20201)" + QByteArray(c.sci) + "}]]}}";
        ASSERT_EQ(parseAs(model, 4, body), 0);
        const auto quote = quoteAt(model, 0, 0);
        ASSERT_TRUE(quote);
        EXPECT_EQ(quote->scCarId(), c.carId);
        EXPECT_EQ(quote->scCarColorId(), c.colourId);
        EXPECT_EQ(quote->scCarCount(), c.count);
        EXPECT_EQ(quote->sccarName(), c.carName ? QString::fromUtf8(c.carName) : QString());
        EXPECT_EQ(quote->scmCarColorName(), c.colourName ? QString::fromUtf8(c.colourName) : QString());
        // Seats and year of this car are numbers in the table, but are read as text. The brand
        // name is found through the car's own brand id.
        if (c.carId == 10801) {
            EXPECT_EQ(quote->scbrandsName(), QStringLiteral("大众"));
            EXPECT_EQ(quote->scseats(), QStringLiteral("7"));
            EXPECT_EQ(quote->scmYear(), QStringLiteral("2013"));
        }
    }
}

TEST(MVTVadEdoModelTest, CarEntriesCountInTheOrderOfTheirKeysAsADictionaryKeepsThem)
{
    // Written "9" before "10", kept "10" before "9": the entry under "9" is the later one. The
    // repeated "x" keeps its last value, which is no entry, so car 10801 is unknown.
    const QByteArray body = R"({"success":1,"data":{"bi":{"1":{"bi":1,"bn":"大众"}},
"ci":{"9":{"ci":10301,"bi":1,"cn":"朗逸 新"},"10":{"ci":10301,"bi":1,"cn":"朗逸 旧","cs":"5"},
      "x":{"ci":10801,"cn":"夏朗"},"x":5},
"c":[[{"id":"a","ci":10301},{"id":"b","ci":10301},{"id":"c","ci":10801}]]}})";
    MVTVadEdoModel model;
    ASSERT_EQ(parseAs(model, 4, body), 0);
    const auto first = quoteAt(model, 0, 0);
    const auto second = quoteAt(model, 0, 1);
    ASSERT_TRUE(first && second && quoteAt(model, 0, 2));
    EXPECT_EQ(first->carName(), QStringLiteral("朗逸 新"));
    // The entry under "10" has 5 seats. They don't show here, as the entry under "9" replaces it
    // as a whole.
    EXPECT_EQ(first->seats(), QString());
    EXPECT_EQ(first->brandsName(), QStringLiteral("大众"));
    EXPECT_EQ(quoteAt(model, 0, 2)->carName(), QString());
    // The list holds both entries of the one car in key order, "10" before "9", because keys
    // compare as text and "1" sorts before "9". The plain number under "x" is not taken in.
    const QList<QVariantMap> entries = model.allDicNary();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0).value(QStringLiteral("cn")).toString(), QStringLiteral("朗逸 旧"));
    EXPECT_EQ(entries.at(1).value(QStringLiteral("cn")).toString(), QStringLiteral("朗逸 新"));
    // Quotations of one car are records of their own: changing one leaves the other as read.
    first->setCarName(QStringLiteral("改过"));
    first->setBrandId(7);
    EXPECT_EQ(second->carName(), QStringLiteral("朗逸 新"));
    EXPECT_EQ(second->brandId(), 1);
}

TEST(MVTVadEdoModelTest, ARealTimeAnswerSetsItsMessageOnlyAndAnEmptySuccessGivesAnEmptyPage)
{
    MVTVadEdoModel model;
    ASSERT_EQ(parseAs(model, 4, kPageOne), 0);
    // The reply carries a group and page 9 on purpose: under code 1 both are ignored and only the
    // message is taken.
    ASSERT_EQ(parseAs(model, 1, R"({"success":1,"message":"已刷新","data":{"c":[[{"id":"x"}]],"cp":9}})"), 0);
    EXPECT_EQ(model.message(), QStringLiteral("已刷新"));
    EXPECT_EQ(groupIds(model), (QStringList{"q1+q2", "q3", ""}));
    EXPECT_EQ(model.currentPageNo(), 1);

    // A success without data counts as a page with nothing in it. The counters fall to 0 and the
    // header is new, with empty fields but not null, while the groups of earlier pages remain.
    ASSERT_EQ(parseAs(model, 4, R"({"success":1,"idt":"6"})"), 0);
    EXPECT_EQ(model.currentPageNo(), 0);
    EXPECT_EQ(model.totalPageCount(), 0);
    EXPECT_EQ(model.daijiaCount(), 0);
    EXPECT_EQ(groupIds(model).size(), 3);
    ASSERT_TRUE(model.daijiaCarMessage());
    EXPECT_EQ(model.daijiaCarMessage()->pCarCityId(), 0);
    EXPECT_TRUE(model.daijiaCarMessage()->pCarCityName().isNull());
    // Success under any other request code changes nothing.
    EXPECT_EQ(parseAs(model, 7, kPageTwo), 0);
    EXPECT_EQ(groupIds(model).size(), 3);
}

TEST(MVTVadEdoModelTest, ACopySharesTheGroupsAndCopiesCountersSessionAndMessage)
{
    RecordingModelDelegate delegate;
    MVTVadEdoModel model(&delegate);
    ASSERT_EQ(parseAs(model, 4, kPageOne), 0);
    model.setSession(QStringLiteral("s1"));
    model.setMessage(QStringLiteral("m1"));
    // The copy is owned by the returned pointer, typed as the base class, so the cast below is
    // needed to reach the quotation data. It gives null if the copy were of another class.
    std::unique_ptr<MVTBaseModel> copied = model.copyWithZone();
    auto* copy = qobject_cast<MVTVadEdoModel*>(copied.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->delegate(), &delegate);
    EXPECT_EQ(copy->session(), QStringLiteral("s1"));
    EXPECT_EQ(copy->message(), QStringLiteral("m1"));
    EXPECT_EQ(copy->reqCompanyCount(), 5);
    EXPECT_EQ(copy->totalPageCount(), 2);
    EXPECT_EQ(copy->currentPageNo(), 1);
    EXPECT_EQ(copy->daijiaCount(), 4);
    EXPECT_EQ(copy->carCount(), 3);
    ASSERT_EQ(copy->daijiaDriveList().size(), 3);
    // Compares pointers: both lists hold the same group objects, so a change made inside a group
    // through one model shows in the other.
    EXPECT_EQ(copy->daijiaDriveList().first(), model.daijiaDriveList().first());
    // A new list: the copy's next page does not reach the original.
    ASSERT_EQ(parseAs(*copy, 4, kPageTwo), 0);
    EXPECT_EQ(model.daijiaDriveList().size(), 3);
}

TEST(DaijiaSelfDriveInfoTest, IndexesOutsideTheGroupAndAnEmptyGroupGiveNothing)
{
    DaijiaSelfDriveInfo group;
    EXPECT_EQ(group.daijiapriorityQuotationInfo(), nullptr);
    // A null quotation is ignored when added, so the count stays 0 and readers of the group don't
    // meet null entries.
    group.addDaijiaDriveQuotationInfo(nullptr);
    EXPECT_EQ(group.quotationInfoCount(), 0);
    auto first = std::make_shared<DaijiaDriveQuotationInfo>();
    auto second = std::make_shared<DaijiaDriveQuotationInfo>();
    group.addDaijiaDriveQuotationInfo(first);
    group.addDaijiaDriveQuotationInfo(second);
    // Both sides of the range are tried: with two quotations the valid indexes are 0 and 1. The
    // priority quotation is simply the first one added.
    EXPECT_EQ(group.daijiaquotationInfoAtIndex(-1), nullptr);
    EXPECT_EQ(group.daijiaquotationInfoAtIndex(2), nullptr);
    EXPECT_EQ(group.daijiaquotationInfoAtIndex(1), second);
    EXPECT_EQ(group.daijiapriorityQuotationInfo(), first);
    // The headings count from 1 although the indexes start at 0, and these two blank quotations
    // add nothing but their headings.
    EXPECT_EQ(group.description(),
        QStringLiteral("\n----------------------第1个报价信息-------------------------\n"
                       "\n----------------------第2个报价信息-------------------------\n"));
}

/*
 * Checks the self-drive search model from both ends: what it sends, and what it makes of the
 * replies. The fixture tests run real requests against a loopback server, with a recording
 * delegate collecting each answer. The plain tests skip the network and hand reply bodies straight
 * to the parser through parseAs. Request codes tie the two together: 1 starts a search, 2 loads
 * the first page of quotes and 3 a later page, and the parser treats the same body differently for
 * each. Pages add to one model, so several tests parse page one and then page two, in that order,
 * and look at the combined cars, companies and shops.
 */
#include "selfdrive_search/models/MVTSelfDriveModel.h"

#include "RecordingModelDelegate.h"
#include "SampleReplies.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/foundation/SignedAmount.h"
#include "core/model/RequestAssist.h"
#include "platform/net/CookieStore.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/NetworkAccess.h"
#include "selfdrive_search/models/SelfDriveRequestParam.h"

#include <QNetworkCookie>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace
{

using Headers = MVTSelfDriveModel::Headers;

// Page 1 of two: the platform (VLM) and firm A quote car 1, firm B car 2. A's shop 2 has
// no longitude; both A and B have a shop "1".
const QByteArray kPageOne = SampleReplies::read(QStringLiteral("Interface/SelfDriveList.php/page-1-of-2.json"));

// Page 2: A again, with one new shop only, and a quote in A's page-1 shop 1.
const QByteArray kPageTwo = SampleReplies::read(QStringLiteral("Interface/SelfDriveListPage.php/page-2-of-2.json"));

// Keeps the order of the quotes, so comparing the result with a literal list checks the sorting as
// well as the content.
QStringList ids(const QList<std::shared_ptr<SelfDriveQuotationInfo>>& quotes)
{
    QStringList list;
    for (const auto& quote : quotes)
        list << quote->selfDriveID();
    return list;
}

// Shop ids repeat between firms ("1" exists at A, at B and at the platform), so shops are compared
// by name, again in order.
QStringList shopNames(const QList<std::shared_ptr<ShopInfo>>& shops)
{
    QStringList names;
    for (const auto& shop : shops)
        names << shop->name();
    return names;
}

// The code has to be set before parsing, because the parser chooses by it how to read the body.
// The return value is the result code a delegate would be given: 0 for a usable reply, otherwise 1
// or -1.
int parseAs(MVTSelfDriveModel& model, int requestCode, const QByteArray& body, const Headers& headers = {})
{
    model.setRequestCode(requestCode);
    return model.parseReplyHeaders(body, headers);
}

// Holds neither a session nor companies; tests that need these set them on the returned copy.
SelfDriveRequestParam selfDriveSearchParam()
{
    SelfDriveRequestParam param;
    param.setRentCity(Region(QStringLiteral("345"), QStringLiteral("上海")));
    param.setReturnCity(Region(QStringLiteral("345"), QStringLiteral("上海")));
    param.setRentDate(QStringLiteral("2013-05-01"));
    param.setReturnDate(QStringLiteral("2013-05-03"));
    param.setRentTime(QStringLiteral("10:00"));
    param.setReturnTime(QStringLiteral("18:30"));
    return param;
}

// Each test gets a fresh model and delegate, but the cookie store behind NetworkAccess is reached
// through a static accessor and outlives them, so it has to be emptied between tests.
class MVTSelfDriveModelNetTest : public ServiceModelTest<>
{
protected:
    MVTSelfDriveModelNetTest()
        : ServiceModelTest({"host.interface"})
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        model.setDelegate(&delegate);
    }
    void TearDown() override
    {
        // Without this, a cookie left by one test would still be in the store when the next one
        // counts its cookies.
        NetworkAccess::cookieStore()->deleteAllCookies();
        ServiceModelTest::TearDown();
    }
    // The count is the total since the answers were last cleared, not the number of new ones: a
    // test sending three requests in a row waits for 1, 2 and then 3. It returns void because
    // ASSERT_TRUE may only be used in a function that does.
    void waitForAnswers(size_t count)
    {
        ASSERT_TRUE(TestSupport::waitUntil([&] { return delegate.answers.size() >= count; }, 10000));
    }

    // Declared before the model, so it is destroyed after it, and the delegate pointer given out
    // in SetUp stays valid for the model's whole life.
    RecordingModelDelegate delegate;
    MVTSelfDriveModel model;
};

} // namespace

// Sends the three requests in turn through one model and compares each with what the server
// recorded.
TEST_F(MVTSelfDriveModelNetTest, EachRequestGoesToItsPathWithCommonParametersAndItsQuery)
{
    struct Case {
        int code;
        QString path;
        std::function<void(MVTSelfDriveModel&, const SelfDriveRequestParam&)> send;
        std::function<QString(const SelfDriveRequestParam&)> query;
        double timeOut;
    };
    // Only the search has a timeout of its own, 120 seconds; both list requests are expected to
    // use the shared default.
    const Case cases[] = {
        {1, "/Interface/SelfDriveGo.php",
            [](MVTSelfDriveModel& m, const SelfDriveRequestParam& p) { m.doRealTimeSearching(p); },
            [](const SelfDriveRequestParam& p) { return p.realTimeSearcingParamStr(); }, 120},
        {2, "/Interface/SelfDriveList.php",
            [](MVTSelfDriveModel& m, const SelfDriveRequestParam& p) { m.loadSelfDriveList(p, true); },
            [](const SelfDriveRequestParam& p) { return p.selfDriveListParamStr(true); },
            RequestAssist::kTimeOutSeconds},
        {3, "/Interface/SelfDriveListPage.php",
            [](MVTSelfDriveModel& m, const SelfDriveRequestParam& p) { m.loadSelfDriveListPage(p); },
            [](const SelfDriveRequestParam& p) { return p.selfDriveListPageParamStr(); },
            RequestAssist::kTimeOutSeconds},
    };
    SelfDriveRequestParam param = selfDriveSearchParam();
    param.setSession(QStringLiteral("S1"));
    param.setCompaniesParam(QStringLiteral("Apin|2"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Answers pile up in the delegate. Clearing them makes waitForAnswers(1) and answers[0]
        // below refer to this case and not to the one before.
        delegate.answers.clear();
        // One body serves all three codes: page 1 of 1 with an empty list is a valid result, so
        // each case answers 0.
        server.route(c.path, LoopbackResponse::json(R"({"success":1,"data":{"tpg":1,"cpg":1,"s":[]}})"));
        c.send(model, param);
        // Looked at before waiting, while the request is still the current one.
        ASSERT_NE(model.requestAssist()->current(), nullptr);
        EXPECT_EQ(model.requestAssist()->current()->timeOutSeconds(), c.timeOut);
        waitForAnswers(1);
        EXPECT_EQ(delegate.answers[0].requestCode, c.code);
        EXPECT_EQ(delegate.answers[0].resultCode, 0);
        const RecordedRequest request = server.lastRequest();
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.path, c.path);
        QSet<QString> expected;
        // The parameter string brings one leading separator character. mid(1) drops it and the '&'
        // takes its place, so a parameter string without that character would lose the first
        // letter of its first key here.
        const QString query = RequestAssist::defaultURLParameter() + QLatin1Char('&') + c.query(param).mid(1);
        // Decoded pairs go into a set, so neither the order of the parameters nor the way they are
        // percent-encoded matters, only which keys and values arrive.
        for (const auto& [key, value] : QUrlQuery(query).queryItems(QUrl::FullyDecoded))
            expected.insert(key + QLatin1Char('=') + value);
        EXPECT_EQ(request.queryPairs(), expected);
    }
}

TEST_F(MVTSelfDriveModelNetTest, NoCookiesAreSentOrKeptAndTheSearchEmptiesTheStore)
{
    CookieStore* store = NetworkAccess::cookieStore();
    // Stored for the server's own address, so a request that used the store would send it and fail
    // the check on the "cookie" header.
    store->setCookiesFromUrl({QNetworkCookie("k", "v")}, QUrl(server.baseUrl()));
    LoopbackResponse reply = LoopbackResponse::json(kPageOne);
    // The session must be taken from this header by the model itself, while the store still holds
    // only "k" afterwards.
    reply.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("PHPSESSID=abc123; path=/")));
    server.route(QStringLiteral("/Interface/SelfDriveList.php"), reply);
    model.loadSelfDriveList(selfDriveSearchParam(), false);
    waitForAnswers(1);
    EXPECT_TRUE(server.lastRequest().header("cookie").isEmpty());
    EXPECT_EQ(model.session(), QStringLiteral("abc123"));
    // An assertion rather than an expectation, because first() on the next line must not be called
    // on an empty list.
    ASSERT_EQ(store->cookies().size(), 1);
    EXPECT_EQ(store->cookies().first().name(), "k");

    // The search never gets an answer here, which shows that the store is emptied when the search
    // is sent and not when its reply comes.
    server.route(QStringLiteral("/Interface/SelfDriveGo.php"), LoopbackResponse::hanging());
    model.doRealTimeSearching(selfDriveSearchParam());
    EXPECT_TRUE(store->cookies().isEmpty());
    // Ends the request that the hanging route would otherwise keep open.
    model.cancel();
}

TEST_F(MVTSelfDriveModelNetTest, ANewFirstPageWithoutSessionForgetsTheLastOne)
{
    LoopbackResponse withCookie = LoopbackResponse::json(kPageOne);
    withCookie.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("PHPSESSID=first; path=/")));
    // The queued reply is used up by the first request; later requests get the standing route,
    // which has the same page but no cookie.
    server.enqueue(QStringLiteral("/Interface/SelfDriveList.php"), withCookie);
    server.route(QStringLiteral("/Interface/SelfDriveList.php"), LoopbackResponse::json(kPageOne));
    SelfDriveRequestParam param = selfDriveSearchParam();
    model.loadSelfDriveList(param, false);
    waitForAnswers(1);
    ASSERT_EQ(model.session(), QStringLiteral("first"));

    // Sent with the session: a reply without the cookie keeps it.
    param.setSession(model.session());
    model.loadSelfDriveList(param, true);
    waitForAnswers(2);
    EXPECT_EQ(server.lastRequest().queryValue(QStringLiteral("session")), QStringLiteral("first"));
    EXPECT_EQ(model.session(), QStringLiteral("first"));

    // Sent without it: the answer names no session, so the model holds none.
    model.loadSelfDriveList(param, false);
    // The third answer of this test, since the delegate was not cleared. The param still carries
    // "first" here; passing false is what leaves the session out of the query. The forgetting
    // belongs to sending such a request: parseHeader alone keeps the old session when no cookie
    // matches.
    waitForAnswers(3);
    EXPECT_FALSE(server.lastRequest().hasQueryKey(QStringLiteral("session")));
    EXPECT_TRUE(model.session().isEmpty());
}

// A failed connection is told apart from a bad reply: the result is -1 and the message stays as it
// was, whereas an unreadable body puts its own text there.
TEST_F(MVTSelfDriveModelNetTest, ADroppedConnectionAnswersMinusOne)
{
    server.route(QStringLiteral("/Interface/SelfDriveListPage.php"), LoopbackResponse::dropped());
    model.setMessage(QStringLiteral("earlier"));
    model.loadSelfDriveListPage(selfDriveSearchParam());
    waitForAnswers(1);
    EXPECT_EQ(delegate.answers[0].requestCode, 3);
    EXPECT_EQ(delegate.answers[0].resultCode, -1);
    EXPECT_EQ(model.message(), QStringLiteral("earlier"));
}

TEST(MVTSelfDriveModelTest, RepliesGiveTheirResultsAndTexts)
{
    struct Case {
        const char* name;
        int code;
        QByteArray body;
        int result;
        QString message;
    };
    // The text expected whenever a reply is unreadable, or is a refusal without a usable text of
    // its own.
    const QString malformed = QStringLiteral("抱歉，返回数据异常！");
    // The refusal text comes from "message" for a search but from "data" for the pages, and only
    // if it is a non-blank string: "data":"会话已过期" is passed on, while 5, "" or an object give the
    // malformed text. As success, 1, "1" and true count; 2, null and a missing key do not, and a
    // "data" text beside them is not taken as a refusal text either.
    const Case cases[] = {
        {"search success", 1, R"({"success":1,"message":"已搜索到最新报价"})", 0, "已搜索到最新报价"},
        {"search refused", 1, R"({"success":0,"message":"搜索失败"})", 1, "搜索失败"},
        {"search refusal without text", 1, R"({"success":0,"message":{"a":1}})", 1, malformed},
        {"list refused", 2, R"({"success":0,"data":"会话已过期"})", 1, "会话已过期"},
        {"page refused with a number", 3, R"({"success":0,"data":5})", 1, malformed},
        {"list refused with an empty text", 2, R"({"success":0,"data":""})", 1, malformed},
        {"page refused with blanks and control bytes", 3, "{\"success\":\"\x02\",\"data\":\" \\u0001\\n\"}", 1,
            malformed},
        {"no success", 2, R"({"data":{"s":[]}})", 1, malformed},
        {"null success", 2, R"({"success":null,"data":{}})", 1, malformed},
        {"not JSON", 2, "<html>502 Bad Gateway</html>", 1, malformed},
        {"a list", 2, "[1,2]", 1, malformed},
        {"success as text", 2, R"({"success":"1","data":{"tpg":0,"cpg":1,"s":[]}})", 0, "earlier"},
        {"success as true", 2, R"({"success":true,"data":{"tpg":0,"cpg":1,"s":[]}})", 0, "earlier"},
        {"success as \"true\" with no list", 2, R"({"success":"true","data":"x"})", 1, malformed},
        {"success 2 says neither", 2, R"({"success":2,"data":"x"})", 1, malformed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MVTSelfDriveModel model;
        // A marker: where "earlier" is expected below, a successful list has to leave the message
        // alone. A successful search overwrites it with the reply's text.
        model.setMessage(QStringLiteral("earlier"));
        EXPECT_EQ(parseAs(model, c.code, c.body), c.result);
        EXPECT_EQ(model.message(), c.message);
        EXPECT_EQ(model.selfDriveList().size(), 0);
    }
}

// A first page that says success but carries nothing usable is as unreadable as a broken reply;
// an empty result that says so is a page.
TEST(MVTSelfDriveModelTest, FirstPagesWithNothingUsableAreUnreadable)
{
    // Result 1 is expected when "data" is no object, the page counters or the car list are missing
    // or of the wrong type, a count is negative, or no total at all can be read. One readable
    // total is enough: with q1 at "NaN" and q2 at 88 the page gives 0.
    const struct {
        const char* name;
        QByteArray data;
        int result;
    } cases[] = {
        {"data null", "null", 1},
        {"data a text", R"("abc")", 1},
        {"data a list", "[]", 1},
        {"data empty", "{}", 1},
        {"no cars", R"({"cpc":3,"cc":2,"cpg":1,"tpg":1})", 1},
        {"no page counters", R"({"cc":1,"s":[[{"sdi":"q1","tp":100}]]})", 1},
        {"cars not a list", R"({"cpg":1,"tpg":1,"s":{"a":1}})", 1},
        {"a negative count", R"({"cpg":1,"tpg":1,"sc":-156,"s":[[{"sdi":"q1","tp":100}]]})", 1},
        {"every price NaN", R"({"cpg":1,"tpg":1,"s":[[{"sdi":"q1","tp":"NaN"}],[{"sdi":"q2","tp":"NaN"}]]})", 1},
        {"every price negative", R"({"cpg":1,"tpg":1,"s":[[{"sdi":"q1","tp":-546}]]})", 1},
        {"every price 1e308", R"({"cpg":1,"tpg":1,"s":[[{"sdi":"q1","tp":1e308}]]})", 1},
        // Totals of 0 read; each is only no price, listed as such.
        {"every total 0", R"({"cpg":1,"tpg":1,"s":[[{"sdi":"q1","tp":0}],[{"sdi":"q2","tp":"0"}]]})", 0},
        {"nothing found", R"({"cpc":3,"cc":0,"sc":0,"tpg":0,"cpg":1,"s":[]})", 0},
        {"one price of two unreadable", R"({"cpg":1,"tpg":1,"s":[[{"sdi":"q1","tp":"NaN"}],[{"sdi":"q2","tp":88}]]})",
            0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MVTSelfDriveModel model;
        // Fills the model with two cars and a page count of 2 first. Otherwise the empty list and
        // the 0 expected below would prove nothing; this way they show that an unreadable first
        // page also clears the old result.
        ASSERT_EQ(parseAs(model, 2, kPageOne), 0);
        EXPECT_EQ(parseAs(model, 2, R"({"success":1,"data":)" + c.data + "}"), c.result);
        // Checked for both outcomes, so the flag must also be false after a readable page.
        EXPECT_EQ(model.replyUnreadable(), c.result != 0);
        if (c.result != 0) {
            EXPECT_EQ(model.message(), QStringLiteral("抱歉，返回数据异常！"));
            EXPECT_TRUE(model.selfDriveList().isEmpty());
            EXPECT_EQ(model.totalPageCount(), 0);
        }
    }
}

TEST(MVTSelfDriveModelTest, PagesAccumulateBehindTheFirstWithTheLatestCounters)
{
    MVTSelfDriveModel model;
    ASSERT_EQ(parseAs(model, 2, kPageOne), 0);
    EXPECT_EQ(model.reqCompanyCount(), 3);
    EXPECT_EQ(model.carCount(), 3);
    // The counters describe the whole result, the list only what has been parsed so far: 2 of 3
    // cars and 3 of 4 quotes. Page two brings the missing car with q4.
    EXPECT_EQ(model.selfDriveCount(), 4);
    EXPECT_EQ(model.totalPageCount(), 2);
    EXPECT_EQ(model.currentPageNo(), 1);
    EXPECT_EQ(model.countPrePage(), 2);
    EXPECT_EQ(model.selfDriveList().size(), 2);
    EXPECT_EQ(model.selfDriveLoadedCount(), 3);
    const auto firstCar = model.selfDriveAtIndex(0);
    EXPECT_EQ(firstCar->priorityQuotationInfo()->selfDriveID(), QStringLiteral("q1"));
    // An index past the end or below zero gives null, so callers can probe without checking the
    // range first.
    EXPECT_EQ(model.selfDriveAtIndex(2), nullptr);
    EXPECT_EQ(model.selfDriveAtIndex(-1), nullptr);
    // Holding the old company keeps it alive, so the later comparison with newA cannot be fooled
    // by a reused address.
    const auto oldA = model.companyDict().value(QStringLiteral("A"));

    // A page that cannot say which page it is adds nothing, leaves the counters as they were
    // and is told as unreadable.
    for (const QByteArray& unreadable : {QByteArray(R"({"success":1,"data":null})"),
             QByteArray(R"({"success":1,"data":{"cpg":"x","tpg":[2],"s":[[{"sdi":"q9","tp":5}]]}})"),
             QByteArray(R"({"success":1,"data":{"cpg":3,"tpg":2,"s":[[{"sdi":"q9","tp":5}]]}})"),
             QByteArray(R"({"success":1,"data":{"cpg":2,"tpg":2,"s":[[{"sdi":"q9","tp":"NaN"}]]}})")}) {
        // Four ways to fail: no data, counters that are no numbers, page 3 of 2, and a valid page
        // number with no readable price. The result is -1, unlike the 1 of an unreadable first
        // page, and nothing loaded so far is lost. The page number stays 1, and page two is still
        // accepted afterwards.
        ASSERT_EQ(parseAs(model, 3, unreadable), -1);
        EXPECT_TRUE(model.replyUnreadable());
        EXPECT_EQ(model.message(), QStringLiteral("抱歉，返回数据异常！"));
        EXPECT_EQ(model.currentPageNo(), 1);
        EXPECT_EQ(model.totalPageCount(), 2);
        EXPECT_EQ(model.selfDriveCount(), 4);
        EXPECT_EQ(model.selfDriveList().size(), 2);
    }

    ASSERT_EQ(parseAs(model, 3, kPageTwo), 0);
    EXPECT_EQ(model.currentPageNo(), 2);
    EXPECT_EQ(model.selfDriveList().size(), 3);
    EXPECT_EQ(model.selfDriveAtIndex(2)->priorityQuotationInfo()->selfDriveID(), QStringLiteral("q4"));
    // The page's company replaces the earlier object; the earlier quotes keep theirs.
    const auto newA = model.companyDict().value(QStringLiteral("A"));
    EXPECT_NE(newA, oldA);
    EXPECT_EQ(firstCar->quotationInfoAtIndex(1)->companyInfo(), oldA);
    // Page 1's shops of A stay on the map next to page 2's new one.
    EXPECT_EQ(shopNames(newA->shops()), QStringList({"甲一店", "甲二店", "甲五店"}));
    // Only shops with both coordinates are listed, so A's shop 2 is missing although the company
    // still has it. The shops come firm by firm: A, B, then the platform.
    EXPECT_EQ(shopNames(model.obtainAllShopInof()), QStringList({"甲一店", "甲五店", "乙一店", "平台一店"}));
    // The new shop carries the name page two gives the firm, not the one from page one.
    EXPECT_EQ(newA->shopWithCode(QStringLiteral("5"))->companyName(), QStringLiteral("甲新"));
    EXPECT_EQ(ids(model.obtainSDQuotationsOfShop(QStringLiteral("5"))), QStringList({"q4"}));

    // Drops the companies and counters together with the cars.
    model.clearAllSelfDrive();
    EXPECT_EQ(model.selfDriveList().size(), 0);
    EXPECT_EQ(model.companyDict().size(), 0);
    EXPECT_EQ(model.totalPageCount(), 0);
}

TEST(MVTSelfDriveModelTest, QuotesReadTheirFieldsAndOnlyPlatformQuotesTheirSupplier)
{
    MVTSelfDriveModel model;
    ASSERT_EQ(parseAs(model, 2, kPageOne), 0);
    const auto platform = model.selfDriveAtIndex(0)->quotationInfoAtIndex(0);
    EXPECT_EQ(platform->supplier(), QStringLiteral("小李租车"));
    EXPECT_EQ(platform->suppplierID(), 17);
    EXPECT_EQ(platform->velmoraID(), 88);
    EXPECT_EQ(platform->carPictrueURL(), QStringLiteral("http://p/1"));
    EXPECT_EQ(platform->companyID(), 15);
    EXPECT_EQ(platform->shopAtRentIndex(0)->supplier(), QStringLiteral("小李租车"));

    const auto other = model.selfDriveAtIndex(0)->quotationInfoAtIndex(1);
    // Null and not merely empty: for a firm's own quote these fields are never filled in.
    EXPECT_TRUE(other->supplier().isNull());
    EXPECT_EQ(other->suppplierID(), 0);
    EXPECT_TRUE(other->carPictrueURL().isNull());
    // Without a supplier the firm's full name stands in. The shops carry the short name, "甲", as
    // checked below.
    EXPECT_EQ(other->obtainSupplier(), QStringLiteral("甲租车"));
    // A___9 names no shop of A and is skipped.
    EXPECT_EQ(shopNames(other->rentShops()), QStringList({"甲一店", "甲二店"}));
    EXPECT_EQ(other->shopAtRentIndex(0)->companyName(), QStringLiteral("甲"));

    const auto withCosts = model.selfDriveAtIndex(1)->priorityQuotationInfo();
    EXPECT_EQ(withCosts->costInfo()->otherCostItemCount(), 2);
    // Amounts are compared in fen, a hundredth of a yuan, so 5050 is 50.50 yuan. It is the sum of
    // the two other cost items.
    EXPECT_EQ(withCosts->costInfo()->totalOtherCost(), Amount::fromFen(5050));
    EXPECT_EQ(withCosts->costInfo()->insurance(), Amount::fromFen(4000));
    EXPECT_EQ(withCosts->costInfo()->differentCityCost(), Amount::fromFen(30000));
    EXPECT_EQ(withCosts->companyInfo()->errorMsg(), QStringLiteral("暂未返回报价"));

    // "tci" as a text counts too.
    const QByteArray asText
        = R"({"success":1,"data":{"tpg":1,"cpg":1,"s":[[{"c":"VLM","tp":100,"tci":"17","velmora_id":9}]]}})";
    // Parsing a readable first page does not empty the model, so this car lands behind the two
    // already there, at index 2. The body names no companies either; VLM is found among those kept
    // from page one.
    ASSERT_EQ(parseAs(model, 2, asText), 0);
    EXPECT_EQ(model.selfDriveAtIndex(2)->priorityQuotationInfo()->suppplierID(), 17);
    EXPECT_EQ(model.selfDriveAtIndex(2)->priorityQuotationInfo()->companyInfo(),
        model.companyDict().value(QStringLiteral("VLM")));
}

TEST(MVTSelfDriveModelTest, ShopQuotesAreSortedByTotalAndMatchTheFirmWhenAsked)
{
    MVTSelfDriveModel model;
    ASSERT_EQ(parseAs(model, 2, kPageOne), 0);
    ASSERT_EQ(parseAs(model, 3, kPageTwo), 0);
    // Shop id "1" exists at the platform, at A and at B.
    EXPECT_EQ(ids(model.obtainSDQuotationsOfShop(QStringLiteral("1"))), QStringList({"q4", "q2", "q3", "q1"}));
    EXPECT_TRUE(model.obtainSDQuotationsOfShop(QStringLiteral("404")).isEmpty());
    EXPECT_TRUE(model.obtainSDQuotationsOfShop(QString()).isEmpty());

    const auto shopOfB = model.companyDict().value(QStringLiteral("B"))->shopWithCode(QStringLiteral("1"));
    // A lookup by shop object matches the firm as well as the id, so the same "1" now yields only
    // B's quote.
    EXPECT_EQ(ids(model.obtainSDQuotationsOfShop(*shopOfB)), QStringList({"q3"}));
    // Firm code and shop id are enough for the match; the shop need not come from the model, and
    // its name and coordinates play no part.
    const ShopInfo shopOfA(QStringLiteral("A"), QStringLiteral("1"), QString(), 0, 0);
    EXPECT_EQ(ids(model.obtainSDQuotationsOfShop(shopOfA)), QStringList({"q4", "q2"}));
    EXPECT_EQ(model.obtainCompanyOfShop(*shopOfB)->code(), QStringLiteral("B"));
    // With an id shared by several firms only one can be returned, and here it is A. Callers that
    // must tell firms apart have to pass the shop object.
    EXPECT_EQ(model.obtainCompanyOfShop(QStringLiteral("1"))->code(), QStringLiteral("A"));
    EXPECT_EQ(model.obtainCompanyOfShop(QStringLiteral("5"))->code(), QStringLiteral("A"));
    EXPECT_EQ(model.obtainCompanyOfShop(QStringLiteral("77")), nullptr);
    // Shop 5 exists, but at A, so asking for it at B finds nothing.
    EXPECT_EQ(model.obtainCompanyOfShop(ShopInfo(QStringLiteral("B"), QStringLiteral("5"), {}, 0, 0)), nullptr);
    EXPECT_EQ(model.obtainCompanyByName(QStringLiteral("乙租车"))->code(), QStringLiteral("B"));
    EXPECT_EQ(model.obtainCompanyByName(QString()), nullptr);
    EXPECT_EQ(model.obtainCompanyByName(QStringLiteral("丙")), nullptr);
}

// A quote whose total is no price (0, absent, null, or one that cannot be read) is kept, so that
// its firm and car do not vanish, and put behind the quotes with a price: in its car and among a
// shop's quotes.
TEST(MVTSelfDriveModelTest, QuotesWithoutAPriceAreKeptBehindThoseWithOne)
{
    MVTSelfDriveModel model;
    const QByteArray body = R"({"success":1,"data":{"tpg":1,"cpg":1,"c":{"A":{"ccsn":"甲"}},
"st":{"A___1":{"n":"一店","x":121,"y":31}},
"s":[[{"sdi":"q0","c":"A","si":["A___1"],"tp":0},
      {"sdi":"q1","c":"A","si":["A___1"],"tp":"NaN"},{"sdi":"q2","c":"A","si":["A___1"],"tp":300},
      {"sdi":"q3","c":"A","si":["A___1"],"tp":-5},{"sdi":"q4","c":"A","si":["A___1"],"tp":200},
      {"sdi":"q7","c":"A","si":["A___1"],"tp":null},{"sdi":"q8","c":"A","si":["A___1"],"tp":"0.00"}],
     [{"sdi":"q5","c":"A","si":["A___1"],"tp":"abc"},{"sdi":"q6","tp":1e308}]]}})";
    // The page is readable because q2 and q4 have a price. The second car has no price at all and
    // is still kept, with 7 + 2 = 9 quotes loaded.
    ASSERT_EQ(parseAs(model, 2, body), 0);
    ASSERT_EQ(model.selfDriveList().size(), 2);
    // Within a car the quotes are not sorted by amount. Those with a price move to the front and
    // both groups keep the reply's order, so q2 at 300 stays ahead of q4 at 200.
    EXPECT_EQ(
        ids(model.selfDriveAtIndex(0)->quotationInfos()), QStringList({"q2", "q4", "q0", "q1", "q3", "q7", "q8"}));
    EXPECT_EQ(ids(model.selfDriveAtIndex(1)->quotationInfos()), QStringList({"q5", "q6"}));
    EXPECT_EQ(model.selfDriveLoadedCount(), 9);
    for (const auto& car : model.selfDriveList()) {
        for (const auto& quote : car->quotationInfos()) {
            const bool priced
                = quote->selfDriveID() == QStringLiteral("q2") || quote->selfDriveID() == QStringLiteral("q4");
            EXPECT_EQ(quote->hasPrice(), priced) << quote->selfDriveID().toStdString();
            // The text that asks to await a price must appear exactly for the quotes without one,
            // so both sides of the comparison are booleans.
            EXPECT_EQ(quote->costInfo()->totalStr() == QStringLiteral("价格待确认"), !priced);
        }
    }
    EXPECT_FALSE(model.selfDriveAtIndex(1)->priorityQuotationInfo()->copyWithZone()->hasPrice());
    // Here the amount does count, in three steps: priced quotes by total (q4 at 200, q2 at 300),
    // then totals of 0, absent or null (q0, q7, q8), then unreadable ones (q1, q3, q5). Ties keep
    // the reply's order. q6 names no shop and so is not listed.
    EXPECT_EQ(ids(model.obtainSDQuotationsOfShop(QStringLiteral("1"))),
        QStringList({"q4", "q2", "q0", "q7", "q8", "q1", "q3", "q5"}));
}

// The parts of a list quote's price keep a minus the reply gives them; the total never does.
TEST(MVTSelfDriveModelTest, PartsOfAQuotesPriceKeepTheirSign)
{
    MVTSelfDriveModel model;
    const QByteArray body = R"({"success":1,"data":{"tpg":1,"cpg":1,"c":{"A":{"ccsn":"甲"}},
"s":[[{"sdi":"q0","c":"A","tp":270,"tr":300,"ts":-30,"o":"-5","e":-1.5,"dcc":null,"f":-100,
"oc":[{"n":"优惠","p":-20},{"n":"洗车","p":"10"}]}]]}})";
    ASSERT_EQ(parseAs(model, 2, body), 0);
    const auto cost = model.selfDriveAtIndex(0)->priorityQuotationInfo()->costInfo();
    EXPECT_EQ(cost->total(), Amount::fromFen(27000));
    EXPECT_EQ(cost->totalRent(), Amount::fromFen(30000));
    // "ts":-30 is minus 3000 fen. Amount is wrapped in SignedAmount to take the minus, and numbers
    // and texts are read alike, as "o":"-5" shows on the next line.
    EXPECT_EQ(cost->totalServiceCost(), -SignedAmount(Amount::fromFen(3000)));
    EXPECT_EQ(cost->otCost(), -SignedAmount(Amount::fromFen(500)));
    EXPECT_EQ(cost->ultraKilometerCost(), -SignedAmount(Amount::fromFen(150)));
    // A null part reads as 0, not as unreadable.
    EXPECT_EQ(cost->differentCityCost(), Amount::fromFen(0));
    EXPECT_FALSE(cost->authorizedAmount().isReadable()) << "a pre-authorisation is an amount due";
    // The items are summed with their signs: -20 + 10 = -10 yuan, or minus 1000 fen.
    EXPECT_EQ(cost->totalOtherCost(), -SignedAmount(Amount::fromFen(1000)));
    // A cost below zero is displayed as free, although the value itself keeps its minus.
    EXPECT_EQ(cost->otCostStr(), QStringLiteral("免费"));
}

TEST(MVTSelfDriveModelTest, ShopKeysNeedOneSeparatorAndBothCoordinatesForTheMap)
{
    MVTSelfDriveModel model;
    const QByteArray body = R"({"success":1,"data":{"tpg":1,"cpg":1,"c":{"A":{"ccsn":"甲"}},
"st":{"A1":{"n":"无分隔","x":1,"y":1},"A___B___1":{"n":"两个分隔","x":1,"y":1},
      "A___2":{"n":"无纬度","x":121,"y":0},"A___3":{"n":"好","x":121.123456789,"y":31},
      "Z___4":{"n":"无公司","x":1,"y":1}},
"s":[[{"c":"A","si":["A1","A___B___1","A___3"]}]]}})";
    ASSERT_EQ(parseAs(model, 2, body), 0);
    const auto company = model.companyDict().value(QStringLiteral("A"));
    // Three of the five keys are dropped: "A1" has no separator, "A___B___1" has two, and Z is not
    // among the companies. Shop 2 stays with the firm despite its latitude of 0, which counts as
    // missing and only keeps it off the map list checked next.
    EXPECT_EQ(shopNames(company->shops()), QStringList({"无纬度", "好"}));
    EXPECT_EQ(shopNames(model.obtainAllShopInof()), QStringList({"好"}));
    // Coordinates keep single precision.
    EXPECT_EQ(company->shopWithCode(QStringLiteral("3"))->longitude(), double(float(121.123456789)));
    // The quote names three keys, but only those that became shops are resolved; the others are
    // skipped without failing the quote.
    EXPECT_EQ(shopNames(model.selfDriveAtIndex(0)->priorityQuotationInfo()->rentShops()), QStringList({"好"}));
}

TEST(MVTSelfDriveModelTest, TheSessionComesFromTheCookieNamedExactlyPhpSessId)
{
    struct Case {
        const char* name;
        Headers headers;
        QString session;
    };
    const QString kept = QStringLiteral("kept");
    // The header name matches in any case, the cookie name only exactly and in full, so
    // "phpsessid" and "PHPSESSIDX" are ignored. Pairs are separated by ';' or a line feed, with
    // blanks around them dropped. The line feed matters because Qt joins repeated Set-Cookie
    // headers with it.
    const Case cases[] = {
        {"session and path", {{"Set-Cookie", "PHPSESSID=abc123; path=/"}}, "abc123"},
        {"another cookie first", {{"Set-Cookie", "lang=zh;  PHPSESSID=abc; path=/"}}, "abc"},
        {"two headers", {{"Set-Cookie", "lang=zh; path=/"}, {"Set-Cookie", "PHPSESSID=two; path=/"}}, "two"},
        {"joined by a line feed", {{"Set-Cookie", "lang=zh; path=/\nPHPSESSID=joined; path=/"}}, "joined"},
        {"lower-case header name", {{"set-cookie", "PHPSESSID=lower"}}, "lower"},
        {"lower-case cookie name", {{"Set-Cookie", "phpsessid=x"}}, kept},
        {"longer cookie name", {{"Set-Cookie", "PHPSESSIDX=1"}}, kept},
        {"other header", {{"X-Cookie", "PHPSESSID=1"}}, kept},
        {"none", {}, kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MVTSelfDriveModel model;
        // Set beforehand to show that headers without a matching cookie leave the session as it is
        // instead of clearing it.
        model.setSession(kept);
        model.parseHeader(c.headers);
        EXPECT_EQ(model.session(), c.session);
    }
    // Only a first page reads it.
    MVTSelfDriveModel model;
    // Neither a later page nor a refused first page may set the session, even with the cookie
    // present.
    parseAs(model, 3, R"({"success":1,"data":{}})", {{"Set-Cookie", "PHPSESSID=p3"}});
    parseAs(model, 2, R"({"success":0,"data":"x"})", {{"Set-Cookie", "PHPSESSID=refused"}});
    EXPECT_TRUE(model.session().isNull());
    // Success 1 is enough for the cookie to be read. The empty data makes the page itself
    // unreadable, yet the session is still taken.
    parseAs(model, 2, R"({"success":1,"data":{}})", {{"Set-Cookie", "PHPSESSID=p2"}});
    EXPECT_EQ(model.session(), QStringLiteral("p2"));
}

TEST(MVTSelfDriveModelTest, CopiesShareRecordsAndKeepCountersSessionAndMessage)
{
    RecordingModelDelegate delegate;
    MVTSelfDriveModel model(&delegate);
    ASSERT_EQ(parseAs(model, 2, kPageOne, {{"Set-Cookie", "PHPSESSID=s"}}), 0);
    model.setMessage(QStringLiteral("m"));
    const std::unique_ptr<MVTBaseModel> made = model.copyWithZone();
    // The copy comes back as a base class pointer, so the cast also proves that its real type is
    // kept. made owns the object; copy is valid only as long as made is.
    auto* copy = qobject_cast<MVTSelfDriveModel*>(made.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->delegate(), &delegate);
    // The state of the last request is not copied: the original has code 2 and a countPrePage of 2
    // here, the copy starts at 0 for both.
    EXPECT_EQ(copy->requestCode(), 0);
    EXPECT_EQ(copy->countPrePage(), 0);
    EXPECT_EQ(copy->reqCompanyCount(), 3);
    EXPECT_EQ(copy->totalPageCount(), 2);
    EXPECT_EQ(copy->currentPageNo(), 1);
    EXPECT_EQ(copy->carCount(), 3);
    EXPECT_EQ(copy->selfDriveCount(), 4);
    EXPECT_EQ(copy->session(), QStringLiteral("s"));
    EXPECT_EQ(copy->message(), QStringLiteral("m"));
    // Pointers are compared, not contents: both models refer to the same car and company objects,
    // so a change to one of these is seen through either model.
    EXPECT_EQ(copy->selfDriveAtIndex(0), model.selfDriveAtIndex(0));
    EXPECT_EQ(copy->companyDict().value("A"), model.companyDict().value("A"));
    // The containers are separate even though the records are shared, so emptying the copy leaves
    // the original's two cars in place.
    copy->clearAllSelfDrive();
    EXPECT_EQ(model.selfDriveList().size(), 2);

    const QString text = model.description();
    // Pins the order and the labels of the opening lines, including the line break at the very
    // start.
    EXPECT_TRUE(text.startsWith(QStringLiteral("\n错误信息: m\nSession: s\n公司数量: 3\n结果页数: 2\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\n自驾信息:\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("第2个报价信息")));
}

TEST_F(MVTSelfDriveModelNetTest, TwoSetCookieHeadersOnTheWireStillGiveTheSession)
{
    // Empty data makes this page unreadable, but the session is read all the same and an answer
    // still arrives, which is all that waitForAnswers needs.
    LoopbackResponse reply = LoopbackResponse::json(R"({"success":1,"data":{}})");
    reply.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("lang=zh; path=/")));
    // The session sits in the second header, so code that read only the first would miss it.
    reply.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("PHPSESSID=wire; path=/")));
    server.route(QStringLiteral("/Interface/SelfDriveList.php"), reply);
    model.loadSelfDriveList(selfDriveSearchParam(), false);
    waitForAnswers(1);
    EXPECT_EQ(model.session(), QStringLiteral("wire"));
}

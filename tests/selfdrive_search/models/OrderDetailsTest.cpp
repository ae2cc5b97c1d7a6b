/*
 * Checks how the details of one rental quote are asked for and read back. listQuote() builds a
 * quote as the result list would hold it, OrderDetails takes it together with the search
 * conditions, and parseReply() then writes what a reply says into a copy reached through
 * quotationInfo(). The parsing cases hand bytes straight to parseReply() and compare the copy, the
 * day and service getters and the untouched original. The last case sends the same sample reply
 * through load(), a loopback server and a delegate, so the request itself is covered as well.
 */
#include "selfdrive_search/models/OrderDetails.h"

#include "QuoteFixtures.h"
#include "RecordingModelDelegate.h"
#include "SampleReplies.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/foundation/SignedAmount.h"
#include "core/model/RequestAssist.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace
{

// Used for the server route and for the recorded request's path alike, so the two cannot drift
// apart.
const QString kOrderDetailsPath = QStringLiteral("/Interface/SelfDriveDetail.php");

// Read once while the globals are initialised and shared by the cases below. It is const, so a
// case that needs a different reply edits its own copy.
const QByteArray kDetail = SampleReplies::read(QStringLiteral("Interface/SelfDriveDetail.php/full-detail.json"));

using QuoteFixtures::searchParam;

// The car name, company name, store and total differ from those in the sample detail, so a value
// kept from the list can be told from one written by a reply. New objects are built on each call,
// which lets a case change its quote freely.
std::shared_ptr<SelfDriveQuotationInfo> listQuote()
{
    auto quote = std::make_shared<SelfDriveQuotationInfo>();
    quote->setSelfDriveID(QStringLiteral("A-22-345"));
    quote->setCompanyID(3);
    quote->setDiscountID(0);
    quote->setCarName(QStringLiteral("列表名"));
    quote->setCompanyInfo(std::make_shared<CompanyInfo>(
        QStringLiteral("A"), QStringLiteral("Apin"), QStringLiteral("甲"), QStringLiteral("甲"), QString()));
    auto shop = std::make_shared<ShopInfo>(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("列表店"), 1, 1);
    // The company and the quote's pick-up list hold the same ShopInfo object, so a change made
    // through one would show through the other.
    quote->companyInfo()->addShop(shop);
    quote->addRentShop(shop);
    // Set by hand beside the list itself. obtainRentShopsCount() is the other way to ask, and it
    // is expected to give 1 elsewhere for a quote on which this setter was never called.
    quote->setRentShopsCount(1);
    quote->costInfo()->setTotal(Amount::fromFen(48000));
    return quote;
}

// Needed only by the case that calls load(); the others give their bytes to parseReply() and
// involve no server.
class OrderDetailsNetTest : public ServiceModelTest<>
{
protected:
    OrderDetailsNetTest()
        : ServiceModelTest({"host.interface"})
    {
    }
};

} // namespace

TEST(OrderDetailsTest, TheQueryCarriesTheNinePairsInOrderWithTextsEncoded)
{
    auto quote = listQuote();
    // The id contains both separators of a query string. Put in raw it would end the value at "a"
    // and start a second key named "b".
    quote->setSelfDriveID(QStringLiteral("a&b=c"));
    OrderDetails details(searchParam(), quote);
    // The whole string is compared, so the order counts too. The space and colon of the times
    // become %20 and %3A while the comma between card ids stays. ReturnCityId is the return city's
    // 346; the pick-up city's 345 is not in the string and is checked through rentCityId(). Level
    // is 10 because searchParam() sets no companies, and Cards reads 2,19 although nothing here
    // sets it.
    EXPECT_EQ(details.generateQueryString(),
        QStringLiteral("CompanyId=3&DiscountId=0&SelfDriveId=a%26b%3Dc&ReturnCityId=346&RentTime=2013-05-01%2010%3A00"
                       "&ReturnTime=2013-05-03%2018%3A30&Level=10&Cards=2,19&mapt=1"));
    EXPECT_EQ(details.rentDate(), QStringLiteral("2013-05-01 10:00"));
    EXPECT_EQ(details.rentCityId(), QStringLiteral("345"));
    EXPECT_EQ(details.selfDriveId(), QStringLiteral("a&b=c"));

    // Without a day or a time the times are left out rather than sent half.
    auto param = searchParam();
    param->setRentTime(QString());
    param->setReturnDate(QStringLiteral(""));
    param->setCardIdsParam(QStringLiteral("2,8|x"));
    OrderDetails partial(param, quote);
    const QString query = partial.generateQueryString();
    EXPECT_FALSE(query.contains(QStringLiteral("RentTime")));
    EXPECT_FALSE(query.contains(QStringLiteral("ReturnTime")));
    // The pipe is encoded and the comma is not. The ampersands on both sides show that the value
    // ends where it should and that another pair still follows.
    EXPECT_TRUE(query.contains(QStringLiteral("&Cards=2,8%7Cx&")));
    // The pick-up day is still set here, yet rentDate() gives null: it joins day and time and
    // never returns one of them alone.
    EXPECT_TRUE(partial.rentDate().isNull());
}

// The companies parameter is a flat row of names and levels parted by pipes, as in
// "Bpin|1|Apin|2". A level is taken only from the field right after a key that equals the
// company's name; in every other case the level is 10.
TEST(OrderDetailsTest, CompanyLevelComparesWholeKeys)
{
    struct Case {
        const char* name;
        QString companies;
        QString pinYin;
        QString level;
    };
    // A plain text search would go wrong on several rows. It would find "Apin" inside "XApinY" and
    // answer 5 instead of 2, and inside "Apin2" and answer 5 instead of 10. In "Bpin|Apin" the
    // name sits where Bpin's level belongs, so it is no key. The first row shows that
    // "ToponecnAPI" is matched by the key "Toponecn".
    const Case cases[] = {
        {"Top1 by its interface name", "Toponecn|3", "ToponecnAPI", "3"},
        {"no companies parameter", QString(), "Apin", "10"},
        {"no pinyin", "Apin|2", QString(), "10"},
        {"second pair", "Bpin|1|Apin|2", "Apin", "2"},
        {"name last without level", "Bpin|1|Apin", "Apin", "10"},
        {"name inside a longer key", "XApinY|5|Apin|2", "Apin", "2"},
        {"only a longer key", "Apin2|5", "Apin", "10"},
        {"level equal to a name", "Bpin|Apin", "Apin", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto param = searchParam();
        param->setCompaniesParam(c.companies);
        auto quote = listQuote();
        quote->companyInfo()->setPinYin(c.pinYin);
        EXPECT_EQ(OrderDetails(param, quote).companyLevel(), c.level);
    }
    // Without a company there is no name to look up, so even a parameter that would give Apin
    // level 2 ends at 10, and the null company must not be dereferenced.
    auto quote = listQuote();
    quote->setCompanyInfo(nullptr);
    auto param = searchParam();
    param->setCompaniesParam(QStringLiteral("Apin|2"));
    EXPECT_EQ(OrderDetails(param, quote).companyLevel(), QStringLiteral("10"));
}

TEST(OrderDetailsTest, ADetailRefreshesTheCopyAndNeverTheListsRecord)
{
    const auto quote = listQuote();
    OrderDetails details(searchParam(), quote);
    // An assertion rather than an expectation, because everything below reads state that only a
    // successful parse fills.
    ASSERT_EQ(details.parseReply(kDetail), 0);
    EXPECT_TRUE(details.success());
    EXPECT_EQ(details.days(), 2);
    EXPECT_EQ(details.orderPhoneNo(), QStringLiteral("400-800-1234"));
    EXPECT_FALSE(details.isOutDated());

    // Days in key order up to the count of entries: 3 is missing, so 5 lies beyond.
    ASSERT_EQ(details.priceDetailsCount(), 3);
    // The index is a position among the days that were kept, not the key from the reply, so index
    // 2 below already carries 2013-05-04.
    EXPECT_EQ(details.dateAtPriceDetailsIndex(0), QStringLiteral("2013-05-01"));
    EXPECT_EQ(details.rentTypeAtPriceDetailsIndex(0), QStringLiteral("周中"));
    EXPECT_EQ(details.rentPriceAtPriceDetailsIndex(1), Amount::fromFen(18000));
    EXPECT_FLOAT_EQ(details.miliageAtPriceDetailsIndex(1), 300);
    EXPECT_EQ(details.insuranceAtPriceDetailsIndex(1), Amount::fromFen(4000));
    EXPECT_EQ(details.rentTypeAtPriceDetailsIndex(1), QStringLiteral("周末"));
    EXPECT_EQ(details.dateAtPriceDetailsIndex(2), QStringLiteral("2013-05-04"));
    // Index 2 is a real day without a rent type and index 3 is one past the end, yet both give a
    // null type. A caller has to compare with priceDetailsCount() to tell them apart.
    EXPECT_TRUE(details.rentTypeAtPriceDetailsIndex(2).isNull());
    EXPECT_TRUE(details.dateAtPriceDetailsIndex(3).isNull());
    EXPECT_TRUE(details.rentTypeAtPriceDetailsIndex(3).isNull());
    EXPECT_FALSE(details.objectAtPriceDetailsIndex(0, QStringLiteral("nothing")).isValid());

    EXPECT_EQ(details.extraServicesCount(), 2);
    EXPECT_EQ(details.nameAtServicesIndex(0).toString(), QStringLiteral("儿童座椅"));
    // The [LEK] mark stays in the introduction of a service, whereas in a refusal message it is
    // turned into a line break.
    EXPECT_EQ(details.introduceAtServicesIndex(0).toString(), QStringLiteral("每天[LEK]每车"));
    EXPECT_EQ(details.priceAtServicesIndex(1).toInt(), 10);
    EXPECT_FALSE(details.idAtServicesIndex(2).isValid());

    const auto copy = details.quotationInfo();
    EXPECT_NE(copy, quote);
    EXPECT_EQ(copy->carName(), QStringLiteral("朗逸"));
    EXPECT_EQ(copy->discountContent(), QStringLiteral("第一行\n第二行"));
    EXPECT_EQ(copy->modelYear(), 2012);
    EXPECT_EQ(copy->mileageLimit(), 300);
    EXPECT_EQ(copy->companyInfo()->chinese(), QStringLiteral("甲租车有限公司"));
    // Amounts arrive in yuan and are kept in fen: the sample's "rp" of 520.5 becomes 52050, its
    // "trb" of 25 becomes 2500 and the other cost of 30 becomes 3000.
    EXPECT_EQ(copy->costInfo()->total(), Amount::fromFen(52050));
    EXPECT_EQ(copy->costInfo()->totalRentBack(), Amount::fromFen(2500));
    EXPECT_EQ(copy->costInfo()->totalOtherCost(), Amount::fromFen(3000));
    ASSERT_EQ(copy->rentShopsCount(), 1);
    const auto store = copy->shopAtRentIndex(0);
    EXPECT_EQ(store->name(), QStringLiteral("人民广场店"));
    EXPECT_EQ(store->timeClose(), QStringLiteral("18:30"));
    EXPECT_DOUBLE_EQ(store->longitude(), 121.475);
    // Stores read from a detail carry no company code, unlike the list's own store, which was
    // built with "A".
    EXPECT_TRUE(store->companyCode().isNull());
    EXPECT_EQ(copy->returnShopsCount(), 0);

    // The list goes on showing this record, so the company, the costs and the stores must all have
    // been separated from the copy before the reply was written into it.
    EXPECT_EQ(quote->carName(), QStringLiteral("列表名"));
    EXPECT_EQ(quote->companyInfo()->chinese(), QStringLiteral("甲"));
    EXPECT_EQ(quote->costInfo()->total(), Amount::fromFen(48000));
    EXPECT_EQ(quote->shopAtRentIndex(0)->name(), QStringLiteral("列表店"));
}

// A part of the price may take something off and the detail still reads; a total or a
// pre-authorisation below 0 is no amount, and the detail is refused as before.
TEST(OrderDetailsTest, PartsBelowZeroKeepTheirSignAndATotalBelowZeroIsRefused)
{
    QByteArray parts = kDetail;
    // One part is made negative as a number and the other as a text, so both ways of reading an
    // amount have to keep the sign.
    parts.replace(R"("trb":25)", R"("trb":-25)").replace(R"("p":30})", R"("p":"-30"})");
    // replace() does nothing and reports nothing when its text is not found, so this points to a
    // changed sample instead of blaming the parser.
    ASSERT_NE(parts, kDetail);
    OrderDetails details(searchParam(), listQuote());
    ASSERT_EQ(details.parseReply(parts), 0);
    const auto cost = details.quotationInfo()->costInfo();
    EXPECT_EQ(cost->totalRentBack(), -SignedAmount(Amount::fromFen(2500)));
    EXPECT_EQ(cost->otherCostAtIndex(0)->cost(), -SignedAmount(Amount::fromFen(3000)));
    // The total is the one the reply names, not a sum of the parts: it stays at 520.5 yuan
    // although two parts changed sign.
    EXPECT_EQ(cost->total(), Amount::fromFen(52050));

    const std::pair<QByteArray, QByteArray> dues[] = {
        {R"("rp":520.5)", R"("rp":-520.5)"},
        {R"("f":3000)", R"("f":"-100")"},
    };
    for (const auto& [from, to] : dues) {
        QByteArray bytes = kDetail;
        bytes.replace(from, to);
        ASSERT_NE(bytes, kDetail);
        OrderDetails refused(searchParam(), listQuote());
        EXPECT_EQ(refused.parseReply(bytes), 1) << to.constData();
    }
}

// A missing "ss" says nothing about the stores and leaves the list's store in place, while an
// empty "ss" says there are none. "rss" fills the return stores independently of it.
TEST(OrderDetailsTest, AnEmptyStoreListEmptiesTheCopyAndAMissingOneKeepsIt)
{
    const auto quote = listQuote();
    OrderDetails missing(searchParam(), quote);
    ASSERT_EQ(missing.parseReply(R"({"success":true,"data":{"cn":"x"}})"), 0);
    EXPECT_EQ(missing.quotationInfo()->rentShopsCount(), 1);
    EXPECT_EQ(missing.quotationInfo()->shopAtRentIndex(0)->name(), QStringLiteral("列表店"));
    // Missing numbers and texts replace the copy's.
    EXPECT_EQ(missing.quotationInfo()->costInfo()->total(), Amount::fromFen(0));
    EXPECT_TRUE(missing.quotationInfo()->brandName().isNull());

    // The same quote can serve a second time because the first parse wrote only to its own copy.
    OrderDetails empty(searchParam(), quote);
    ASSERT_EQ(empty.parseReply(R"({"success":true,"data":{"ss":[],"rss":[{"si":9,"sn":"还车店"}]}})"), 0);
    EXPECT_EQ(empty.quotationInfo()->rentShopsCount(), 0);
    EXPECT_EQ(empty.quotationInfo()->obtainRentShopsCount(), 0);
    EXPECT_EQ(empty.quotationInfo()->returnShopsCount(), 1);
    // The id is the number 9 in the reply and the text "9" in the record.
    EXPECT_EQ(empty.quotationInfo()->shopAtReturnIndex(0)->shopID(), QStringLiteral("9"));
    EXPECT_EQ(quote->obtainRentShopsCount(), 1);
}

TEST(OrderDetailsTest, RefusalsAndUnreadableRepliesLeaveTheCopyAlone)
{
    struct Case {
        const char* name;
        QByteArray body;
        QString message;
    };
    const QString malformed = QStringLiteral("抱歉，返回数据异常！");
    // Each row gives 1, whether the server refused or sent something unusable; only the message
    // differs. A refusal's own text is used with [LEK] as a line break, and the general message
    // stands in where "data" offers no such text. A claim of success does not help a reply whose
    // "data" is missing, a text, a list or an object without entries.
    const Case cases[] = {
        {"refused", R"({"success":false,"data":"报价已过期[LEK]请重新搜索"})", "报价已过期\n请重新搜索"},
        {"refused without text", R"({"success":false,"data":{"x":1}})", malformed},
        {"refused with an empty text", R"({"s":0,"data":""})", malformed},
        {"not JSON", "<html>502</html>", malformed},
        {"a list", "[]", malformed},
        {"success without data", R"({"success":true})", malformed},
        {"success with a text", R"({"success":true,"data":"ok"})", malformed},
        {"success with an empty object", R"({"success":"true","data":{}})", malformed},
        {"success with a list", R"({"success":1,"data":[1]})", malformed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderDetails details(searchParam(), listQuote());
        // A good reply comes first so that there is something to lose. The bad one may change
        // success() and message() only; the total and the three days must still be those of the
        // good reply.
        ASSERT_EQ(details.parseReply(kDetail), 0);
        EXPECT_EQ(details.parseReply(c.body), 1);
        EXPECT_FALSE(details.success());
        EXPECT_EQ(details.message(), c.message);
        EXPECT_EQ(details.quotationInfo()->costInfo()->total(), Amount::fromFen(52050));
        EXPECT_EQ(details.priceDetailsCount(), 3);
    }
}

TEST(OrderDetailsTest, PrettyPrintedRepliesReadAndLineBreaksInTextsComeBack)
{
    // The value of "dd" holds a raw CR LF, which strict JSON forbids inside a string, so the reply
    // has to be accepted all the same and the pair must come back as a single line feed. The
    // breaks between the keys are ordinary white space.
    const QByteArray body = "{\r\n  \"success\": true,\r\n  \"data\": {\n    \"cn\": \"朗逸\",\n"
                            "    \"dd\": \"第一行\r\n第二行\",\n    \"cpp\": \"400\"\n  }\n}\n";
    OrderDetails details(searchParam(), listQuote());
    ASSERT_EQ(details.parseReply(body), 0);
    EXPECT_TRUE(details.success());
    EXPECT_EQ(details.quotationInfo()->discountContent(), QStringLiteral("第一行\n第二行"));
    EXPECT_EQ(details.orderPhoneNo(), QStringLiteral("400"));
}

TEST_F(OrderDetailsNetTest, LoadsOverTheNetworkAndAnswersTheDelegate)
{
    server.route(kOrderDetailsPath, LoopbackResponse::json(kDetail));
    RecordingModelDelegate delegate;
    auto quote = listQuote();
    quote->setSelfDriveID(QStringLiteral("a&b=c"));
    OrderDetails details(searchParam(), quote);
    // The delegate is declared before the details and so outlives them, which keeps this pointer
    // valid until the details are gone.
    details.setDelegate(&delegate);
    details.load();
    // load() answers later through the event loop, so nothing about the answer or the request may
    // be read before the wait succeeds.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }));
    EXPECT_EQ(delegate.answers[0].requestCode, 0);
    EXPECT_EQ(delegate.answers[0].resultCode, 0);
    const RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.path, kOrderDetailsPath);
    EXPECT_EQ(request.queryValue(QStringLiteral("SelfDriveId")), QStringLiteral("a&b=c"));
    // An id sent raw would have arrived as an extra key "b" of its own.
    EXPECT_FALSE(request.hasQueryKey(QStringLiteral("b")));
    EXPECT_EQ(request.queryValue(QStringLiteral("RentTime")), QStringLiteral("2013-05-01 10:00"));
    EXPECT_EQ(request.queryValue(QStringLiteral("Cards")), QStringLiteral("2,19"));
    // Besides its own nine pairs the request carries the app-wide default parameters;
    // terminal_type is compared with what RequestAssist gives now, so no value is fixed here.
    EXPECT_TRUE(request.queryPairs().contains(QSet<QString>{QStringLiteral("terminal_type=")
        + QUrlQuery(RequestAssist::defaultURLParameter()).queryItemValue(QStringLiteral("terminal_type"))}));

    server.route(kOrderDetailsPath, LoopbackResponse::dropped());
    details.load();
    // The delegate keeps its first answer, so the second has arrived once the size is 2.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return delegate.answers.size() == 2; }, 10000));
    // -1 means that no reply came, as opposed to 1 for a reply that was refused or unreadable.
    // success() still tells of the first load, so after a failed request only the result code
    // gives the outcome.
    EXPECT_EQ(delegate.answers[1].resultCode, -1);
    EXPECT_TRUE(details.success());
}

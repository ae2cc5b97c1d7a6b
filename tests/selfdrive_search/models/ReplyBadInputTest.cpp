// Every reply parser of the search against what a broken or hostile server may send: the
// answer is the parser's failure result or only the well-formed parts, never a crash.
#include "FuzzTexts.h"
#include "SampleReplies.h"

#include "core/storage/FileHelpers.h"
#include "platform/base/AppPaths.h"
#include "platform/base/PlistCodec.h"
#include "selfdrive_search/models/FiltersModel.h"
#include "selfdrive_search/models/MVTSelfDriveModel.h"
#include "selfdrive_search/models/OrderDetails.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// The three samples are known good replies. They serve as rows that must parse and as raw material
// to be cut short or mangled.
const QByteArray kGoodPage = SampleReplies::read(QStringLiteral("Interface/SelfDriveList.php/one-car-two-firms.json"));

const QByteArray kGoodDetail = SampleReplies::read(QStringLiteral("Interface/SelfDriveDetail.php/full-detail.json"));

const QByteArray kGoodCatalogue = SampleReplies::read(QStringLiteral("Interface/Filters.php/three-firms.json"));

// A row for the search parser: the body and the result, cars and quotes expected from it. The
// result applies directly to a later page and to the real-time search; for a first page the test
// adjusts it.
struct SearchCase {
    const char* name;
    QByteArray body;
    int result;
    int cars;
    int quotes;
};

// The request code has to be set before parsing, as it decides how the body is read: 1 looks at
// "success" and "message" only, 2 also insists on page numbers, and 3 does without them.
int parsePage(MVTSelfDriveModel& model, int code, const QByteArray& body)
{
    model.setRequestCode(code);
    return model.parseReplyHeaders(body, {{"Set-Cookie", "PHPSESSID=s"}});
}

// Builds a reply with a single car and the given number of quotes, all from company A at one
// store. Ids run q0, q1 and so on, and prices repeat from 0 to 499, so quote 500 costs 0 again.
QByteArray manyQuotes(int count)
{
    QByteArray quotes;
    for (int i = 0; i < count; ++i)
        quotes += (i ? "," : "") + QByteArray(R"({"sdi":"q)") + QByteArray::number(i) + R"(","c":"A","tp":)"
            + QByteArray::number(i % 500) + R"(,"si":["A___1"]})";
    return R"({"success":1,"data":{"c":{"A":{}},"st":{"A___1":{"x":1,"y":1}},"s":[[)" + quotes + "]]}}";
}

} // namespace

TEST(ReplyBadInputTest, SearchRepliesReadOnlyTheirWellFormedParts)
{
    // A wrong entry costs only itself. In "a car an object" the first car is skipped and the list
    // after it still gives one car with one quote; in "a quote a number" four bad entries go and
    // one quote stays. A car left without quotes is not counted, as "empty quotes" shows. Result 1
    // is for a body that cannot be read or whose "success" is not one of the accepted forms: 2 is
    // refused, while 1, "1", true and "true" pass.
    const SearchCase cases[] = {
        {"truncated", kGoodPage.left(kGoodPage.size() / 2), 1, 0, 0},
        {"HTML with 502", "<html><body><h1>502 Bad Gateway</h1></body></html>", 1, 0, 0},
        {"numbers as texts",
            R"({"success":"1","data":{"cc":"2","sc":"2","s":[[{"ci":"42","tp":"300.5","cs":" 5","my":"2012款"}]]}})", 0,
            1, 1},
        {"success true", R"({"success":true,"data":{"s":[[{}]]}})", 0, 1, 1},
        {"success \"true\"", R"({"success":"true","data":{"s":[[{}]]}})", 0, 1, 1},
        {"success 2", R"({"success":2,"data":{"s":[[{}]]}})", 1, 0, 0},
        {"s an object", R"({"success":1,"data":{"s":{"a":[{}]}}})", 0, 0, 0},
        {"a car an object", R"({"success":1,"data":{"s":[{"sdi":"x"},[{"sdi":"y"}]]}})", 0, 1, 1},
        {"a quote a number", R"({"success":1,"data":{"s":[[5,"x",null,[],{"sdi":"y"}]]}})", 0, 1, 1},
        {"c and st arrays", R"({"success":1,"data":{"c":[{"A":{}}],"st":[1],"s":[[{"c":"A","si":["A___1"]}]]}})", 0, 1,
            1},
        {"si a text", R"({"success":1,"data":{"c":{"A":{}},"st":{"A___1":{}},"s":[[{"c":"A","si":"A___1"}]]}})", 0, 1,
            1},
        {"data an array", R"({"success":1,"data":[1,2]})", 0, 0, 0},
        {"null at every level",
            R"({"success":1,"message":null,"data":{"cpc":null,"c":{"A":null,"B":{"cpy":null}},"st":{"B___1":null},
            "s":[null,[null,{"sdi":null,"c":null,"tp":null,"si":[null],"oc":[null,{"n":null,"p":null}]}]]}})",
            0, 1, 1},
        {"data null", R"({"success":1,"data":null})", 0, 0, 0},
        {"missing keys", R"({"success":1})", 0, 0, 0},
        {"empty quotes", R"({"success":1,"data":{"s":[[],[{}]]}})", 0, 1, 1},
        {"tens of thousands of quotes", manyQuotes(30000), 0, 1, 30000},
        // Quotes at prices that are no prices stay listed, marked, so that no firm vanishes; none
        // may show as free or be booked (MVTSelfDriveModelTest).
        {"prices that are no prices",
            R"({"success":1,"data":{"s":[[{"tp":"面议"},{"tp":-329},{"tp":1e308},{"tp":"NaN"},{"tp":[1]},{"tp":0}],
            [{"tp":"-1"}]]}})",
            0, 2, 7},
        {"good", kGoodPage, 0, 1, 2},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same body is read as a first page and as a later one, each time by a new model so
        // that no cars carry over.
        for (const int code : {2, 3}) {
            MVTSelfDriveModel model;
            // A first page must say which page it is; one that then yields no car at all is
            // unreadable.
            QByteArray body = c.body;
            // The page numbers are slipped in right after "data" opens. Bodies whose "data" is a
            // list, null or missing contain no such text and stay as they are; they yield no cars
            // and are expected to fail as a first page anyway.
            if (code == 2)
                body.replace("\"data\":{", "\"data\":{\"tpg\":1,\"cpg\":1,");
            // The row "s an object" has result 0 and no cars, so it is expected to give 1 as a
            // first page and 0 as a later one.
            const bool unusableFirstPage = code == 2 && c.result == 0 && c.cars == 0;
            EXPECT_EQ(parsePage(model, code, body), unusableFirstPage ? 1 : c.result);
            EXPECT_EQ(model.selfDriveList().size(), c.cars);
            EXPECT_EQ(model.selfDriveLoadedCount(), c.quotes);
            EXPECT_FALSE(model.description().isEmpty());
        }
        // The real-time search reads "success" and "message" only.
        MVTSelfDriveModel realTime;
        // This uses the body as written in the row, without page numbers, and gets the row's own
        // result: a body with "data" as a list still gives 0.
        EXPECT_EQ(parsePage(realTime, 1, c.body), c.result);
        EXPECT_EQ(realTime.selfDriveList().size(), 0);
    }
    // Values of the wrong kind read as absent or 0.
    MVTSelfDriveModel model;
    ASSERT_EQ(
        parsePage(model, 2,
            R"({"success":1,"data":{"tpg":1,"cpg":1,"cc":"2","s":[[{"ci":"42","tp":"300.5","cn":15,"bn":true,"gd":[1],"dc":{},"tc":-156}]]}})"),
        0);
    // The count is the server's "cc", not the number of cars read: the list holds one car and the
    // count is 2, sent as a text.
    EXPECT_EQ(model.carCount(), 2);
    const auto quote = model.selfDriveAtIndex(0)->priorityQuotationInfo();
    EXPECT_EQ(quote->carID(), 42);
    // Numbers are also accepted as texts, so "300.5" yuan becomes 30050 fen.
    EXPECT_EQ(quote->costInfo()->total(), Amount::fromFen(30050));
    EXPECT_EQ(quote->carName(), QStringLiteral("15"));
    // A plain value is turned into text, true into "1" and 15 into "15". A list or an object has
    // no such form and gives 0 for a number and null for a text, as the grade and the displacement
    // show. A negative quote count reads as 0.
    EXPECT_EQ(quote->brandName(), QStringLiteral("1"));
    EXPECT_EQ(quote->grade(), 0);
    EXPECT_TRUE(quote->displacement().isNull());
    EXPECT_EQ(quote->quotationCout(), 0);
}

TEST(ReplyBadInputTest, SearchRepliesSurviveMangledBytes)
{
    // The content is unpredictable here, so only the result's range is checked. The two calls
    // after the parse walk through whatever was kept, which would bring out a half-built record
    // that the parse itself survived.
    for (const QByteArray& body : FuzzTexts::mangled({kGoodPage, manyQuotes(3)}, 3, 300, 20130502)) {
        for (const int code : {1, 2, 3}) {
            MVTSelfDriveModel model;
            const int result = parsePage(model, code, body);
            ASSERT_TRUE(result == 0 || result == 1);
            model.obtainAllShopInof();
            model.obtainSDQuotationsOfShop(QStringLiteral("1"));
        }
    }
    MVTSelfDriveModel model;
    // Reaching the end is the whole check. One model takes all headers in turn, under both
    // spellings of the name and with a line break inside the value.
    for (const QByteArray& header :
        FuzzTexts::mangled({"PHPSESSID=abc; path=/", "a=1;PHPSESSID=;;  ; PHPSESSID=b"}, 1, 200, 7)) {
        model.parseHeader({{"Set-Cookie", header}, {"set-cookie", header + "\nPHPSESSID"}});
    }
}

TEST(ReplyBadInputTest, DetailRepliesReadOnlyTheirWellFormedParts)
{
    struct Case {
        const char* name;
        QByteArray body;
        int result;
        int days;
        int shops;
    };
    // The keys run from 1 to 20000 without a gap, so all of the days must be counted. The three
    // braces added at the end close "d", "data" and the reply.
    QByteArray manyDays = R"({"success":true,"data":{"d":{)";
    for (int day = 1; day <= 20000; ++day)
        manyDays += (day > 1 ? "," : "") + QByteArray("\"") + QByteArray::number(day) + R"(":{"dr":1})";
    manyDays += "}}}";
    // The store count is 1 in every row but for two reasons. Where "ss" is missing or no list, or
    // the reply is refused, the quote's own store stays; where "ss" is a list with one usable
    // object among wrong entries, that object replaces it. A refused reply leaves no days behind
    // either, even if its "d" was well formed. Fees such as "dec" may be negative, while a
    // negative total or an amount beyond any price makes the whole reply fail.
    const Case cases[] = {
        {"truncated", kGoodDetail.left(kGoodDetail.size() / 2), 1, 0, 1},
        {"HTML with 502", "<html>502 Bad Gateway</html>", 1, 0, 1},
        {"numbers as texts", R"({"success":"1","data":{"lds":"3","rp":"520.5","d":{"1":{"dr":"100","ldt":"2"}}}})", 0,
            1, 1},
        {"success true", R"({"success":true,"data":{"cn":"x"}})", 0, 0, 1},
        {"success \"true\"", R"({"success":"true","data":{"cn":"x"}})", 0, 0, 1},
        {"d an array", R"({"success":true,"data":{"d":[{"dr":1}],"ss":{"si":"1"},"vas":{"id":1},"oc":{}}})", 0, 0, 1},
        {"null at every level",
            R"({"success":true,"data":{"lds":null,"d":{"1":null,"2":{"ld":null}},"ss":[null,{"sm":null}],"vas":[null],
            "oc":[null,{"n":null}],"cn":null}})",
            0, 1, 1},
        {"store coordinates of the wrong kind", R"({"success":true,"data":{"ss":[{"sm":[1,2]},5]}})", 0, 0, 1},
        {"missing keys", R"({"success":true,"data":{"x":1}})", 0, 0, 1},
        {"tens of thousands of days", manyDays, 0, 20000, 1},
        {"amounts that are no amounts", R"({"success":true,"data":{"rp":"面议","tr":"x","d":{"1":{}}}})", 1, 0, 1},
        {"a fee taken off", R"({"success":true,"data":{"rp":329,"dec":-5}})", 0, 0, 1},
        {"a negative total", R"({"success":true,"data":{"rp":-329,"dec":5}})", 1, 0, 1},
        {"another cost beyond any price", R"({"success":true,"data":{"rp":329,"oc":[{"n":"x","p":1e308}]}})", 1, 0, 1},
        {"days beyond any rental", R"({"success":true,"data":{"rp":329,"lds":1e308}})", 1, 0, 1},
        {"a real 0 and amounts as texts", R"({"success":true,"data":{"rp":" 329.5 ","dec":0,"lds":"2"}})", 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto quote = std::make_shared<SelfDriveQuotationInfo>();
        // One blank store to begin with, so that a store list wrongly emptied by a bad reply shows
        // up as 0.
        quote->addRentShop(std::make_shared<ShopInfo>());
        OrderDetails details(std::make_shared<SelfDriveRequestParam>(), quote);
        EXPECT_EQ(details.parseReply(c.body), c.result);
        EXPECT_EQ(details.priceDetailsCount(), c.days);
        EXPECT_EQ(details.quotationInfo()->obtainRentShopsCount(), c.shops);
        // This picks the replies that claim success and were still turned down for their content;
        // they must give the general message.
        if (c.result == 1 && c.body.startsWith("{\"success\":true")) {
            EXPECT_EQ(details.message(), QStringLiteral("抱歉，返回数据异常！"));
        }
        // The loop starts one before the first index and ends one past the last, and the getters
        // have to cope with both. The services below get the same treatment.
        for (int i = -1; i <= details.priceDetailsCount(); ++i) {
            details.rentTypeAtPriceDetailsIndex(i);
            details.dateAtPriceDetailsIndex(i);
        }
        for (int i = -1; i <= details.extraServicesCount(); ++i)
            details.nameAtServicesIndex(i);
    }
    // Whatever the bytes do, quotationInfo() must stay usable, because callers read it without
    // regard to the result.
    for (const QByteArray& body : FuzzTexts::mangled({kGoodDetail}, 3, 300, 20130503)) {
        OrderDetails details(std::make_shared<SelfDriveRequestParam>(), std::make_shared<SelfDriveQuotationInfo>());
        const int result = details.parseReply(body);
        ASSERT_TRUE(result == 0 || result == 1);
        ASSERT_NE(details.quotationInfo(), nullptr);
    }
}

// The catalogue parser has three results: 0 for read, 1 for a refusal by the server and -1 for a
// reply that cannot be used.
TEST(ReplyBadInputTest, CatalogueRepliesAndArchivesReadOnlyTheirWellFormedParts)
{
    struct Case {
        const char* name;
        QByteArray body;
        int result;
        int companies;
        int options;
    };
    // In "success false" the company is well formed and still not kept. A company whose fields are
    // null stays as an entry, but an option without a name is dropped, hence one company and no
    // options in "null at every level".
    const Case cases[] = {
        {"truncated", kGoodCatalogue.left(kGoodCatalogue.size() / 2), -1, 0, 0},
        {"HTML with 502", "<html>502</html>", -1, 0, 0},
        {"numbers as texts", R"({"success":"1","data":{"cl":[{"c":5,"n":"甲","cs":"1","d":"1","l":[{"n":1,"v":2}]}]}})",
            0, 1, 1},
        {"success \"true\"", R"({"success":"true","data":{"cl":[{"c":"A"}]}})", 0, 1, 0},
        {"success false", R"({"success":false,"data":{"cl":[{"c":"A"}]}})", 1, 0, 0},
        {"cl an object", R"({"success":true,"data":{"cl":{"c":"A"},"bc":"x"}})", -1, 0, 0},
        {"entries of the wrong kind", R"({"success":true,"data":{"cl":[1,"x",null,[],{"c":"A","l":{"n":"a"}}]}})", 0, 1,
            0},
        {"null at every level", R"({"success":true,"data":{"cl":[{"c":null,"n":null,"l":[null,{"n":null,"v":"1"}]}]}})",
            0, 1, 0},
        {"missing keys", R"({"success":true})", -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FiltersModel model;
        EXPECT_EQ(model.parseReply(c.body), c.result);
        EXPECT_EQ(model.obtainCompanyData().size(), c.companies);
        // The first entry may only be touched once the list is known to have one, as several rows
        // leave it empty.
        EXPECT_EQ(model.obtainCompanyData().isEmpty() ? 0 : model.obtainCompanyData()[0]->optionCount(), c.options);
        // The results are not compared; the two calls must merely cope with an empty or partly
        // filled catalogue.
        model.obtainCompanyParametersStr();
        model.obtainAllCardsParametresStr();
    }
    for (const QByteArray& body : FuzzTexts::mangled({kGoodCatalogue}, 3, 200, 20130504)) {
        FiltersModel model;
        const int result = model.parseReply(body);
        ASSERT_TRUE(result == 0 || result == -1 || result == 1);
    }

    // The archive: whatever the file holds, it reads as fresh or not, never as a crash.
    FiltersModel::setNowForTesting(QDateTime(QDate(2013, 5, 1), QTime(12, 0), Qt::UTC));
    // Parsing with this model is what puts the archive on disk, and the next lines read that file
    // back to have real bytes to damage.
    FiltersModel written(true, nullptr);
    ASSERT_EQ(written.parseReply(kGoodCatalogue), 0);
    const QString path = AppPaths::documentsFile(FiltersModel::archiveFileName());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray archive = file.readAll();
    file.close();
    // A second starting point that still decodes as a property list but holds wrong kinds under
    // the right keys. It gets past the decoder and so reaches the checks on the single entries.
    QVariantMap wrongKinds = PlistCodec::fromData(archive).toMap();
    wrongKinds.insert(QStringLiteral("cl"), QVariantList{5, QVariantMap{{"options", QVariantList{1, "x"}}}});
    wrongKinds.insert(QStringLiteral("bc"), QStringLiteral("x"));
    for (const QByteArray& bytes : FuzzTexts::mangled({archive, PlistCodec::toXml(wrongKinds)}, 97, 100, 20130505)) {
        FileHelpers::writeAtomically(path, bytes);
        FiltersModel model(true, nullptr);
        // Damaged bytes may load or not, and either is accepted. If they load, the catalogue is
        // used and reset, so that entries of the wrong kind are really touched.
        if (model.loadDataFormArchiver()) {
            model.obtainCompanyParametersStr();
            model.reset();
        }
    }
    // The clock is static and the archive lies at a path other models read as well, so neither may
    // be left behind for later tests.
    FiltersModel::setNowForTesting(QDateTime());
    QFile::remove(path);
}

/*
 * Checks the region lists behind the country, city and district pickers. A kind number and a side
 * choose the service, the request parameters and the sections; the reply then fills a map from
 * section name to regions, and the delegate gets 0 for a list or 1 for none. Good replies are kept
 * in the temporary buffer and, for some kinds, in a documents file. A failed transfer falls back
 * to that file and then to the app's resources, while a refusal does neither. The fixture clears
 * both stores around each test, as a kept list would answer the next load without a request.
 */
#include "places/models/MVTRegionModel.h"

#include "FailedListReply.h"
#include "FuzzTexts.h"
#include "RecordingModelDelegate.h"
#include "SampleReplies.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/foundation/ObjectExt.h"
#include "core/model/MVTModelDelegate.h"
#include "core/model/RequestAssist.h"
#include "core/storage/MVTBuffer.h"
#include "places/models/Region.h"
#include "platform/base/AppConfig.h"
#include "platform/base/AppPaths.h"
#include "platform/net/HttpRequest.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace
{

using RecordingDelegate = RecordingModelDelegate;

// Tests rely on its contents: one region in the hot section, two under "B", the second with a
// numeric id, and one under "Z".
const QByteArray kDomesticReply = SampleReplies::read(QStringLiteral("Interface/Cities.php/mixed-id-types.json"));

// Holds two regions under "M", one among the hot countries, and a group "Extra" that belongs to no
// section.
const QByteArray kOverseasReply = SampleReplies::read(QStringLiteral("mobile/region_t.php/odd-entries.json"));

// Well-formed JSON that says no, to be told apart from a transfer that failed.
const QByteArray kRefusal = R"({"success":false,"text":"暂无数据"})";

QString documentsCopy(const QString& name)
{
    return AppPaths::documentsFile(name);
}

// Truncation replaces an older copy, and the file is closed on return, so a load started next
// reads the whole text. A failed ASSERT leaves this helper but not the test that called it.
void writeDocumentsCopy(const QString& name, const QByteArray& text)
{
    QFile file(documentsCopy(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// A missing file reads the same as an empty one, so tests for absence ask QFile::exists instead.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Routes three hosts to the loopback server and holds one delegate for the models of a test, so
// answers add up across loads.
class MVTRegionModelTest : public ServiceModelTest<>
{
protected:
    MVTRegionModelTest()
        : ServiceModelTest({"host.interface", "host.overseas", "host.chauffeur"})
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        cleanUp();
    }
    void TearDown() override
    {
        cleanUp();
        ServiceModelTest::TearDown();
    }
    // The buffer and the two files are shared by models of several kinds, so all three must go
    // before a load can be expected to send a request.
    static void cleanUp()
    {
        MVTBuffer::temporaryBuffer()->removeAllObjects();
        QFile::remove(documentsCopy(QStringLiteral("cities.txt")));
        QFile::remove(documentsCopy(QStringLiteral("region.txt")));
    }

    // Loads a model of the kind and waits for its one answer.
    std::unique_ptr<MVTRegionModel> load(int regionType, int inOrOutLand, const QString& first = QString(),
        const QString& second = QString(), const QString& third = QString())
    {
        auto model = std::make_unique<MVTRegionModel>(&delegate, regionType, inOrOutLand);
        // Taken before the start, so an answer given while startAsyncLoading is still running
        // counts as well.
        const size_t before = delegate.answers.size();
        model->startAsyncLoading(first, second, third);
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(TestSupport::waitUntil([&] { return delegate.answers.size() > before; }));
        return model;
    }
    // One domestic city model loaded twice, answered first with one reply, then the other.
    std::unique_ptr<MVTRegionModel> loadTwice(const QByteArray& first, const QByteArray& second)
    {
        // The queued reply is used up by the first request; the route then answers the second.
        server.enqueue("/Interface/Cities.php", LoopbackResponse::json(first));
        server.route("/Interface/Cities.php", LoopbackResponse::json(second));
        auto model = std::make_unique<MVTRegionModel>(&delegate, 2, 1);
        for (size_t answers = 1; answers <= 2; ++answers) {
            // Without this, the second load would be answered from the first reply in the cache
            // and the second reply would never be fetched.
            MVTBuffer::temporaryBuffer()->removeAllObjects();
            model->startAsyncLoading(QString(), QString(), QString());
            // Compares with an exact total, so this helper needs a delegate without earlier
            // answers: call it before other loads in a test.
            EXPECT_TRUE(TestSupport::waitUntil([&] { return delegate.answers.size() == answers; }));
        }
        return model;
    }
    // -99 means no answer has come yet; the model's own codes here are 0 and 1.
    int lastResult() const { return delegate.answers.empty() ? -99 : delegate.answers.back().resultCode; }

    // The parameters common to the requests, decoded and joined as "key=value". Taking them from
    // RequestAssist keeps the expectations right when that set changes.
    static QSet<QString> commonPairs()
    {
        QSet<QString> pairs;
        const QUrlQuery query(RequestAssist::defaultURLParameter());
        for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded))
            pairs.insert(key + QLatin1Char('=') + value);
        return pairs;
    }

    RecordingDelegate delegate;
};

TEST_F(MVTRegionModelTest, EachKindAsksItsServiceWithItsIds)
{
    // ownPairs lists what a kind adds to the common parameters. The side is the model's
    // inOrOutLand value.
    struct Case {
        int regionType;
        int side;
        QString path;
        QStringList ownPairs;
    };
    // Ids with characters that would break a query unless encoded.
    const QString point = QStringLiteral("LAX&x=1");
    const QString country = QStringLiteral("美国");
    const QString city = QStringLiteral("Los Angeles");
    // The same three arguments go to each row, but a kind sends just those it needs: kind 0 sends
    // none, and kind 5 sends two on side 2 and none on side 1. Left unencoded, "LAX&x=1" would
    // arrive as two pairs, pickup=LAX and x=1, and the sets would differ.
    const Case cases[] = {
        {0, 2, "/mobile/region_t.php", {}},
        {1, 2, "/mobile/dropoff_region.php", {"pickup=LAX&x=1"}},
        {2, 1, "/Interface/Cities.php", {}},
        {2, 2, "/mobile/city_t.php", {"region=LAX&x=1"}},
        {3, 2, "/mobile/pickup_t.php", {"city=LAX&x=1"}},
        {5, 1, "/Interface/Cities.php", {}},
        {5, 2, "/mobile/dropoff_city.php", {"pickup=LAX&x=1", "dropoff_region=美国"}},
        {6, 2, "/mobile/dropoff.php", {"pickup=LAX&x=1", "dropoff_region=美国", "dropoff_city=Los Angeles"}},
        {7, 1, "/Interface/v120906/Cities.php", {"lt=美国"}},
        {8, 2, "/Interface/v120906/Cities.php", {"lt=美国"}},
        {9, 1, "/Interface/v120906/Districts.php", {"lt=美国", "cid=Los Angeles"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " kind " + std::to_string(c.regionType));
        // Kinds 2 and 5 ask the same address on side 1. With the first reply still cached, the
        // later row would send nothing and its request count would be 0.
        cleanUp();
        server.clearRequests();
        server.route(c.path, LoopbackResponse::json(c.side == 1 ? kDomesticReply : kOverseasReply));
        auto model = load(c.regionType, c.side, point, country, city);
        EXPECT_EQ(lastResult(), 0);
        ASSERT_EQ(server.requestCount(), 1);
        const RecordedRequest request = server.lastRequest();
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.path, c.path);
        QSet<QString> expected = commonPairs();
        for (const QString& pair : c.ownPairs)
            expected.insert(pair);
        // Sets ignore order, so the position of the common parameters is checked separately below.
        EXPECT_EQ(request.queryPairs(), expected);
        // The common parameters stand first.
        EXPECT_TRUE(request.rawQuery.startsWith("terminal_type="));
    }
}

TEST_F(MVTRegionModelTest, SectionsFollowTheKind)
{
    struct Case {
        int regionType;
        int side;
        QString first;
        int count;
    };
    // 27 sections are a hot section followed by the 26 letters; 26 are the letters alone. For
    // kinds 2 and 8 the side decides: side 1 has the hot cities, side 2 does not.
    const Case cases[] = {
        {0, 1, "热门国家", 27},
        {1, 2, "热门国家", 27},
        {4, 2, "热门国家", 27},
        {2, 1, "热门城市", 27},
        {5, 1, "热门城市", 27},
        {7, 1, "热门城市", 27},
        {8, 1, "热门城市", 27},
        {2, 2, "A", 26},
        {8, 2, "A", 26},
        {3, 2, "A", 26},
        {6, 1, "A", 26},
        {9, 1, "A", 26},
    };
    for (const Case& c : cases) {
        // No delegate and no load: the sections are there from construction on, before any region
        // is.
        MVTRegionModel model(nullptr, c.regionType, c.side);
        EXPECT_EQ(model.obtainGroupCount(), c.count) << c.regionType;
        EXPECT_EQ(model.obtainGroupNameAtIndex(0), c.first) << c.regionType;
        EXPECT_EQ(model.obtainGroupNameAtIndex(c.count - 1), "Z");
    }
    MVTRegionModel model(nullptr, 2, 1);
    // An index just outside either end gives an empty name instead of a failure.
    EXPECT_EQ(model.obtainGroupNameAtIndex(-1), "");
    EXPECT_EQ(model.obtainGroupNameAtIndex(27), "");
    // The hot section takes index 0, so "A" is 1 and "C" is 3.
    EXPECT_EQ(model.obtainGroupIndexByName("C"), 3);
    // An unknown name gives 0, which is also the index of the first section. A caller cannot tell
    // the two apart by the result.
    EXPECT_EQ(model.obtainGroupIndexByName("nope"), 0);
    EXPECT_EQ(model.obtainGroupIndexByName(QString()), 0);
    EXPECT_TRUE(model.obtainRegionAryByName("B").isEmpty());
}

TEST_F(MVTRegionModelTest, DomesticReplyFillsHotAndLetterSections)
{
    server.route("/Interface/Cities.php", LoopbackResponse::json(kDomesticReply));
    auto model = load(2, 1);
    ASSERT_EQ(lastResult(), 0);
    EXPECT_EQ(delegate.answers.back().data, model.get());
    // One hot region, two under "B" and one under "Z" add up to 4.
    EXPECT_EQ(model->regionCount(), 4);
    const QList<Region> hot = model->obtainRegionAryAtIndex(0);
    ASSERT_EQ(hot.size(), 1);
    EXPECT_EQ(hot[0].name(), "北京");
    const QList<Region> b = model->obtainRegionAryByName("B");
    ASSERT_EQ(b.size(), 2);
    // A numeric id still reads as text.
    EXPECT_EQ(b[1].regionId(), "42");
    EXPECT_EQ(b[1].fLetter(), "B");
    // The domestic list brings no index text, so it stays null, and an absent hot flag reads as 0.
    EXPECT_TRUE(b[1].index().isNull());
    EXPECT_EQ(b[1].hot(), 0);
    EXPECT_EQ(model->obtainRegionAryCountAtIndex(26), 1); // "Z"
    EXPECT_EQ(model->obtainRegionAryCountByName("A"), 0);
}

TEST_F(MVTRegionModelTest, OverseasReplyFillsDefaultsAndKeepsUnknownGroups)
{
    server.route("/mobile/region_t.php", LoopbackResponse::json(kOverseasReply));
    auto model = load(0, 2);
    ASSERT_EQ(lastResult(), 0);
    const QList<Region> m = model->obtainRegionAryByName("M");
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0].hot(), 1);
    // The index text joins the local and the English name with a blank.
    EXPECT_EQ(m[0].index(), "美国 United States");
    EXPECT_EQ(m[1].regionId(), "Monaco");
    EXPECT_EQ(m[1].index(), "摩纳哥 Monaco");
    EXPECT_EQ(m[1].hot(), 0);
    EXPECT_EQ(model->obtainRegionAryCountByName("热门国家"), 1);
    // A group no section names stays in the map, shown nowhere.
    EXPECT_TRUE(model->regionDict().contains("Extra"));
    int shown = 0;
    for (int i = 0; i < model->obtainGroupCount(); ++i)
        shown += model->obtainRegionAryCountAtIndex(i);
    // Two under "M" and one hot country. "Extra" is held in the map but adds nothing here, because
    // the sum goes by section.
    EXPECT_EQ(shown, 3);
}

TEST_F(MVTRegionModelTest, ResidenceCountriesComeFromTheResourceWithoutRequest)
{
    // No route is set up for this kind, and none is needed: the count of 0 shows that the list
    // came without the network.
    auto model = load(4, 1);
    EXPECT_EQ(lastResult(), 0);
    EXPECT_EQ(server.requestCount(), 0);
    const QList<Region> hot = model->obtainRegionAryByName("热门国家");
    ASSERT_FALSE(hot.isEmpty());
    EXPECT_EQ(hot[0].name(), "中国");
    EXPECT_EQ(hot[0].nameEn(), "China");
    EXPECT_EQ(hot[0].regionId(), "1");
    EXPECT_FALSE(hot[0].index().isEmpty());
    EXPECT_GT(model->obtainRegionAryCountByName("M"), 0);
}

TEST_F(MVTRegionModelTest, AirportsLoadNothingAndAnswerOne)
{
    // Even a kind that loads nothing gives its one answer, so a waiting caller is released. The
    // code is 1, as for a refusal.
    auto model = load(10, 1);
    EXPECT_EQ(lastResult(), 1);
    EXPECT_EQ(model->obtainGroupCount(), 0);
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(MVTRegionModelTest, GoodReplyIsStoredAndAnswersTheNextLoadWithoutRequest)
{
    server.route("/Interface/Cities.php", LoopbackResponse::json(kDomesticReply));
    load(2, 1);
    // Stored exactly as received, so a later fallback parses the same text as this load did.
    EXPECT_EQ(readFile(documentsCopy("cities.txt")), kDomesticReply);
    // The return-city picker asks the same URL: answered from the temporary cache.
    auto second = load(5, 1);
    EXPECT_EQ(lastResult(), 0);
    // Still one request after two loads: the cache goes by what is asked, not by the kind of the
    // model.
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(second->obtainRegionAryCountByName("B"), 2);
}

TEST_F(MVTRegionModelTest, RefusalAnswersOneAndReplacesNothing)
{
    // A readable copy lies ready on purpose. A refusal is an answer, so the model stays empty and
    // does not show the old list, as it would after a failed transfer.
    writeDocumentsCopy("cities.txt", kDomesticReply);
    server.route("/Interface/Cities.php", LoopbackResponse::json(kRefusal));
    auto model = load(2, 1);
    EXPECT_EQ(lastResult(), 1);
    EXPECT_TRUE(model->regionDict().isEmpty());
    EXPECT_EQ(readFile(documentsCopy("cities.txt")), kDomesticReply);
    // Not cached either: the next load asks again.
    load(2, 1);
    EXPECT_EQ(server.requestCount(), 2);

    // Success without a list is no list.
    server.route("/Interface/Cities.php", LoopbackResponse::json(R"({"success":true,"data":null})"));
    // A null list counts as a refusal and answers 1, while an empty object, tested further down,
    // is a list and answers 0.
    load(2, 1);
    EXPECT_EQ(lastResult(), 1);
    EXPECT_EQ(readFile(documentsCopy("cities.txt")), kDomesticReply);
}

TEST_F(MVTRegionModelTest, RefusalLeavesAnEarlierListInPlace)
{
    // The same model loads twice. The refused second load reports 1 but leaves the regions of the
    // first in the map.
    auto model = loadTwice(kDomesticReply, kRefusal);
    EXPECT_EQ(lastResult(), 1);
    EXPECT_EQ(model->obtainRegionAryCountByName("B"), 2);
}

TEST_F(MVTRegionModelTest, EmptyDataIsAnEmptyListAnsweredZero)
{
    const QByteArray empty = R"({"success":true,"data":{}})";
    auto model = loadTwice(kDomesticReply, empty);
    EXPECT_EQ(lastResult(), 0);
    // The empty answer replaces the earlier list: every section is there and empty.
    EXPECT_TRUE(model->regionDict().isEmpty());
    // The sections belong to the kind and not to the reply, so all 27 remain when the map is
    // empty.
    EXPECT_EQ(model->obtainGroupCount(), 27);
    for (int section = 0; section < model->obtainGroupCount(); ++section)
        EXPECT_EQ(model->obtainRegionAryCountAtIndex(section), 0);
    // Kept neither as the stored copy nor in the run's cache.
    EXPECT_EQ(readFile(documentsCopy("cities.txt")), kDomesticReply);
    load(5, 1);
    // Two requests came from loadTwice. Kind 5 asks the same address, so a cached empty answer
    // would have kept the count at 2.
    EXPECT_EQ(server.requestCount(), 3);
}

TEST_F(MVTRegionModelTest, AnEmptyAnswerNeverHidesTheListTheAppCarries)
{
    server.route("/Interface/Cities.php", LoopbackResponse::json(R"({"success":true,"data":{}})"));
    load(2, 1);
    EXPECT_EQ(lastResult(), 0);
    // No file is written for an empty answer; otherwise the offline load below would find it
    // before the resource copy.
    EXPECT_FALSE(QFile::exists(documentsCopy("cities.txt")));

    server.route("/Interface/Cities.php", LoopbackResponse::dropped());
    auto offline = load(2, 1);
    // The second load did ask again, so the list below comes from the fallback after a failed
    // request and not from the cache.
    EXPECT_EQ(server.requestCount(), 2);
    EXPECT_EQ(lastResult(), 0);
    // A lower bound, so the carried list may gain or lose some cities without breaking the test.
    // It is still far from the 4 of the sample reply.
    EXPECT_GT(offline->regionCount(), 200);

    // Nor does an empty copy stored by an older build.
    writeDocumentsCopy("cities.txt", R"({"success":true,"data":{}})");
    EXPECT_GT(load(5, 1)->regionCount(), 200);
}

// A reply cut for its size holds no list either, though the service answered: it is read as the
// failed request it is, so the list shown is the kept one, else the one the app carries.
TEST_F(MVTRegionModelTest, TransferFailureFallsBackToDocumentsThenResource)
{
    for (const FailedListReply& failure : FailedListReply::both(kDomesticReply)) {
        SCOPED_TRACE(failure.what);
        cleanUp();
        failure.applyCap();
        for (const char* path : {"/Interface/Cities.php", "/mobile/region_t.php", "/mobile/pickup_t.php"})
            server.route(QLatin1String(path), failure.response);
        // The delegate keeps its answers over both rounds, so the count at the end is taken
        // relative to this one.
        const size_t before = delegate.answers.size();

        // First run without network: the copy the app carries.
        auto fromResource = load(2, 1);
        EXPECT_EQ(lastResult(), 0);
        EXPECT_GT(fromResource->regionCount(), 200);
        EXPECT_EQ(fromResource->obtainRegionAryByName("热门城市").value(0).name(), "北京");

        // There is no cleanUp between these loads. If a fallback list were kept in the temporary
        // cache, it would answer here and the 4 regions of the documents copy would not appear.
        writeDocumentsCopy("cities.txt", kDomesticReply);
        auto fromDocuments = load(2, 1);
        EXPECT_EQ(lastResult(), 0);
        EXPECT_EQ(fromDocuments->regionCount(), 4);

        // A stored copy without a list does not hide the resource copy.
        writeDocumentsCopy("cities.txt", kRefusal);
        auto afterBadCopy = load(5, 1);
        EXPECT_EQ(lastResult(), 0);
        EXPECT_GT(afterBadCopy->regionCount(), 200);

        auto countries = load(0, 2);
        EXPECT_EQ(lastResult(), 0);
        EXPECT_EQ(countries->obtainRegionAryByName("热门国家").value(0).nameEn(), "United States");
        // Reading the resource copy does not write it to the documents, where it would later pass
        // for a reply of the service.
        EXPECT_FALSE(QFile::exists(documentsCopy("region.txt")));

        // A kind without stored copies has nothing to fall back on.
        load(3, 2, "1");
        EXPECT_EQ(lastResult(), 1);
        // Five loads in this round, whether they ended in the resource copy, the documents copy or
        // nothing, and five answers.
        EXPECT_EQ(delegate.answers.size(), before + 5) << "one answer a load";
        for (const RecordingDelegate::Answer& answer : delegate.answers)
            EXPECT_NE(answer.resultCode, -1);
    }
}

// A kept copy was a reply its request let in under the setting "net.maxReplyBytes", and is read
// back at that bound, not at the default: larger under a larger setting, and no larger than a
// smaller one.
TEST_F(MVTRegionModelTest, TheKeptCopyIsReadAtTheBoundItsRequestHad)
{
    // The connection is dropped, so the load has to turn to a kept copy.
    server.route("/Interface/Cities.php", LoopbackResponse::dropped());
    // fromCopy tells which list must show: the stored one with 4 regions, or the carried one with
    // more than 200.
    const struct {
        const char* what;
        QByteArray copy;
        qint64 setting;
        bool fromCopy;
    } rows[] = {
        {"past the default cap, within a larger setting",
            kDomesticReply + QByteArray(HttpRequest::kDefaultMaxReplyBytes, ' '),
            2 * HttpRequest::kDefaultMaxReplyBytes, true},
        {"past a smaller setting", kDomesticReply, kDomesticReply.size() - 1, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        writeDocumentsCopy("cities.txt", row.copy);
        // Set before the load, because the bound must hold while the copy is read.
        AppConfig::setOverride(QStringLiteral("net.maxReplyBytes"), QString::number(row.setting));
        auto model = load(2, 1);
        AppConfig::clearOverrides();
        EXPECT_EQ(lastResult(), 0);
        if (row.fromCopy)
            EXPECT_EQ(model->regionCount(), 4);
        else
            EXPECT_GT(model->regionCount(), 200);
    }
}

TEST_F(MVTRegionModelTest, CopyIsIndependentAndSilent)
{
    server.route("/Interface/Cities.php", LoopbackResponse::json(kDomesticReply));
    auto model = load(2, 1);
    model->setRequestCode(199);
    std::unique_ptr<MVTBaseModel> copied = model->copyWithZone();
    // The copy comes back as the base type. The cast gives null if it is no region model, so it is
    // checked before use.
    auto* copy = qobject_cast<MVTRegionModel*>(copied.get());
    ASSERT_NE(copy, nullptr);
    // The copy has no delegate, so it does not report to the original's listener, while the
    // request code, kind, side and regions carry over.
    EXPECT_EQ(copy->delegate(), nullptr);
    EXPECT_EQ(copy->requestCode(), 199);
    EXPECT_EQ(copy->regionType(), 2);
    EXPECT_EQ(copy->inOrOutLand(), 1);
    EXPECT_EQ(copy->regionCount(), 4);
    EXPECT_EQ(copy->groupAry(), model->groupAry());
    // Removing a section's regions does not shift the others: index 2 still means "B" in the next
    // call, after hot at 0 and "A" at 1.
    copy->removeRegionAryByName("热门城市");
    copy->removeRegionAryAtIndex(2); // "B"
    EXPECT_EQ(copy->obtainRegionAryCountAtIndex(0), 0);
    EXPECT_EQ(copy->obtainRegionAryCountByName("B"), 0);
    // The original keeps its regions, so the two models do not share the map.
    EXPECT_EQ(model->obtainRegionAryCountAtIndex(0), 1);
    EXPECT_EQ(model->obtainRegionAryCountByName("B"), 2);
}

TEST_F(MVTRegionModelTest, UnreadableTextsNeverCrashAndAnswerOne)
{
    // One model takes all the texts in turn, so each is parsed on top of what the earlier ones
    // left behind.
    MVTRegionModel model(&delegate, 2, 1);
    // The last text is a successful reply with unusable groups: "A" is a text and no list, and "B"
    // holds a number, a null and a text where regions belong.
    QList<QByteArray> texts = {"", "null", "[]", "{", R"({"success":"yes","data":{}})",
        R"({"success":true,"data":{"A":"x","B":[1,null,"a"]}})"};
    texts << FuzzTexts::mangled({kDomesticReply}, 7, 200, 42);
    for (const QByteArray& text : texts)
        model.parseAndFeedback(QString::fromUtf8(text));
    for (const RecordingDelegate::Answer& answer : delegate.answers) {
        if (answer.resultCode == 0)
            continue; // the one list with readable groups
        EXPECT_EQ(answer.resultCode, 1);
    }
    // A group that is no list gives no regions, even though the reply around it was accepted.
    EXPECT_EQ(model.obtainRegionAryCountByName("A"), 0);
}

// The lookup is static and needs no model, server or stored copy, so it runs without the fixture.
TEST(MVTRegionModelCityTest, FindsCityIdsByWholeName)
{
    struct Case {
        QString name;
        QString id;
    };
    // A name matches as a whole, with or without the closing "市": "长沙" and "长沙市" both give 360.
    // "沙市" without its ending is "沙", which is part of "长沙" but not equal to it, so nothing is
    // found.
    const Case cases[] = {
        {"北京", "344"},
        {"北京市", "344"},
        // The inquiry's default city.
        {"上海市", "345"},
        {"长沙", "360"},
        {"长沙市", "360"},
        {"呼和浩特市", "384"},
        // A district of Jingzhou must not give Changsha's id.
        {"沙市", QString()},
        {"沙", QString()},
        {"市", QString()},
        {"纽约", QString()},
        {"", QString()},
        {QString(), QString()},
    };
    // Null and empty texts compare equal in Qt, so either one passes as the missing id.
    for (const Case& c : cases)
        EXPECT_EQ(MVTRegionModel::findCityIDFromCityName(c.name), c.id) << c.name.toStdString();
}

TEST(RegionTest, ValueCopyArchiveAndDescription)
{
    Region region(QStringLiteral("12"), QStringLiteral("洛杉矶"));
    // Until an English name is set, the plain name stands in for it.
    EXPECT_EQ(region.nameEn(), "洛杉矶");
    region.setNameEn(QStringLiteral("Los Angeles"));
    region.setIndex(QStringLiteral("洛杉矶 Los Angeles"));
    region.setFLetter(QStringLiteral("L"));
    region.setHot(1);
    region.setSelected(true);
    EXPECT_EQ(region.description(), "id=12, name=洛杉矶, index=洛杉矶 Los Angeles, en=Los Angeles");

    EXPECT_EQ(
        Region(QStringLiteral("1"), QStringLiteral("北京")).description(), "id=1, name=北京, index=(null), en=北京");
    // The same seven names in the same order as the values of the archive read at the end. A new
    // or moved property shows up here first.
    EXPECT_EQ(ObjectExt::allProperties(region),
        QStringList({"regionId", "name", "fLetter", "index", "nameEn", "hot", "selected"}));

    // Changing the copy must not reach the original: a region behaves as a value.
    Region copy = region;
    copy.setName(QStringLiteral("x"));
    EXPECT_EQ(region.name(), "洛杉矶");

    // Through the object cache's files and back, as a QVariant.
    QTemporaryDir dir;
    // The directory is declared before the buffer and so is destroyed after it, which keeps the
    // files' place alive as long as the buffer.
    MVTBuffer buffer(dir.path());
    ASSERT_TRUE(buffer.setObjectForKey(QVariant::fromValue(region), QStringLiteral("held")));
    // Flushing empties the memory, as the next line confirms, so the object fetched afterwards has
    // to come from the file.
    buffer.flush();
    EXPECT_TRUE(buffer.buffer().isEmpty());
    const QVariant back = buffer.objectForKey(QStringLiteral("held"));
    ASSERT_TRUE(back.canConvert<Region>());
    EXPECT_EQ(back.value<Region>(), region);

    // Seven unnamed values in declared order.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << region;
    QDataStream in(bytes);
    QString regionId, name, fLetter, index, nameEn;
    // The stream holds no names or types, so reading must use the same order and widths as
    // writing. A hot count of another width would shift the values after it.
    qint32 hot = 0;
    bool selected = false;
    in >> regionId >> name >> fLetter >> index >> nameEn >> hot >> selected;
    EXPECT_EQ(QStringList({regionId, name, fLetter, index, nameEn}),
        QStringList({"12", "洛杉矶", "L", "洛杉矶 Los Angeles", "Los Angeles"}));
    EXPECT_EQ(hot, 1);
    EXPECT_TRUE(selected);
    // Nothing is left over, so exactly these seven values were written. An eighth would make older
    // archives unreadable to code that expects it.
    EXPECT_TRUE(in.atEnd());
}

} // namespace

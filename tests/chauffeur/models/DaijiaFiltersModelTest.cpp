/*
 * Tests a filter model whose groups are built locally once a service reply says yes, and which can
 * keep them in one plist file per service type. Loading answers at once from a fresh stored file
 * if reading is switched on, and otherwise asks the server. Parsing a yes can carry option indexes
 * over from an older file and, with caching on, writes the new set. The tests share real files in
 * the documents folder and one static test clock, so the fixture resets both around each test.
 */
#include "chauffeur/models/DaijiaFiltersModel.h"

#include "RecordingModelDelegate.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "platform/base/AppPaths.h"
#include "platform/base/PlistCodec.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace
{

const QString kDaijiaFiltersModelPath = QStringLiteral("/Interface/Filters.php");
// The reply carries no filter entries, yet the groups come out filled: the service only gives the
// go-ahead.
const QByteArray kYes = R"({"success":true,"data":{"cl":[]}})";
// Fixed in UTC, so adding days means exact multiples of 86400 seconds, and without milliseconds,
// so a stamp read back from a file can be compared for equality.
const QDateTime kNow = QDateTime(QDate(2025, 6, 1), QTime(12, 0), Qt::UTC);
const QStringList kDaijiaFiltersModelTypes = {"4", "6", "7", "8"};

QString archivePath(const QString& type)
{
    return AppPaths::documentsFile(DaijiaFiltersModel::archiveFileName(type));
}

void removeArchives()
{
    for (const QString& type : kDaijiaFiltersModelTypes) {
        // Both calls are needed, because one test creates a folder under this name: QFile::remove
        // deletes a plain file, removeRecursively a folder. A missing path is no error here, as
        // the results are ignored.
        QFile::remove(archivePath(type));
        QDir(archivePath(type)).removeRecursively();
    }
}

// A set of the type as the server's yes builds it, with the brands given.
std::unique_ptr<DaijiaFiltersModel> builtSet(const QString& type, bool cache = false)
{
    // Caching is off by default, so parseReply writes no file and a caller decides when to store.
    // The brands are set before parsing, because the brand group is built from them at that
    // moment.
    auto model = std::make_unique<DaijiaFiltersModel>(cache, nullptr);
    model->setIsDaiJia(type);
    model->setIsFiltersBrand(true);
    model->setBrandsDic({{"1", "大众"}, {"9", "奥迪"}});
    EXPECT_EQ(model->parseReply(kYes), 0);
    return model;
}

// Writes a set stamped with the given time. The optional callback runs before the write, so the
// switches and indexes it sets end up in the file.
void storeSetAt(const QString& type, const QDateTime& when, const std::function<void(DaijiaFiltersModel&)>& choose = {})
{
    auto model = builtSet(type);
    if (choose)
        choose(*model);
    // The stamp comes from the test clock, so the clock is moved just for the write and then put
    // back to kNow, against which later reads measure the age.
    FilterArchive::setNowForTesting(when);
    model->cacheFile();
    FilterArchive::setNowForTesting(kNow);
}

// Joins title and key, as in "其他>Other", so that one comparison covers both the content and the
// order of a group.
QStringList titles(const DaijiaFiltersModel::FilterList& items)
{
    QStringList list;
    for (const auto& item : items)
        list << item->title() + QLatin1Char('>') + item->key();
    return list;
}

class DaijiaFiltersModelTest : public ServiceModelTest<>
{
protected:
    DaijiaFiltersModelTest()
        : ServiceModelTest({"host.interface"})
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        // Cleared before the test as well as after it, since files left by an interrupted run
        // could answer in place of the server.
        removeArchives();
        FilterArchive::setNowForTesting(kNow);
    }
    void TearDown() override
    {
        // The clock is static and outlives the fixture, so the fixed time must not stay behind for
        // other tests.
        FilterArchive::setNowForTesting(QDateTime());
        removeArchives();
        ServiceModelTest::TearDown();
    }
};

} // namespace

TEST_F(DaijiaFiltersModelTest, TheGroupsAreBuiltOnTheDeviceOnceTheServiceSaysYes)
{
    auto model = builtSet(QStringLiteral("6"));
    EXPECT_TRUE(model->success());
    EXPECT_EQ(titles(model->obtainTransMissionData()), (QStringList{"自动档/AT>AT", "手动挡/MT>MT"}));
    EXPECT_EQ(titles(model->obtainSeatsData()), (QStringList{"5座>5", "7座>7", "其他>Other"}));
    EXPECT_EQ(titles(model->obtainBrandData()), (QStringList{"大众>1", "奥迪>9"}));
    EXPECT_EQ(titles(model->obtainPriceData()),
        (QStringList{"100-300>100-300", "300-500>300-500", "500-800>500-800", "800以上>800-100000"}));
    // Seats, gearbox, brands and prices have one item per choice, each with its own switch. Body
    // and grade are a single item that holds the choices as options behind an index.
    ASSERT_EQ(model->obtainCarriageData().size(), 1);
    const auto body = model->obtainCarriageData().first();
    EXPECT_EQ(body->title(), QStringLiteral("车型"));
    EXPECT_TRUE(body->key().isNull());
    QStringList options;
    for (int i = 0; i < body->optionCount(); ++i)
        options << body->obtainOptionName(i) + QLatin1Char('=') + body->obtainOptionValue(i);
    EXPECT_EQ(options, (QStringList{"两厢=1", "三厢=2", "SUV=3", "MPV=4", "面包车=5", "大巴=6", "其他=7"}));
    ASSERT_EQ(model->obtainGradeData().size(), 1);
    EXPECT_EQ(model->obtainGradeData().first()->obtainOptionName(4), QStringLiteral("不限"));
    for (const auto& items : model->data()) {
        for (const auto& item : items) {
            EXPECT_FALSE(item->enable());
            EXPECT_EQ(item->index(), 0);
        }
    }

    // Without a brand dictionary the group is still present under its key but has no items, so a
    // lookup by key keeps working.
    DaijiaFiltersModel noBrands;
    ASSERT_EQ(noBrands.parseReply(kYes), 0);
    EXPECT_TRUE(noBrands.obtainBrandData().isEmpty());
    EXPECT_TRUE(noBrands.data().contains(QStringLiteral("br")));
}

TEST_F(DaijiaFiltersModelTest, TheTextsFollowTheSwitchesAndChosenOptions)
{
    auto model = builtSet(QStringLiteral("4"));
    EXPECT_EQ(model->obtainSeatsParametersStr(), QString());
    // The returned items are the model's own, not copies, so a switch set here shows up in the
    // parameter texts below.
    model->obtainSeatsData().at(0)->setEnable(true);
    model->obtainSeatsData().at(2)->setEnable(true);
    model->obtainTransMissionData().at(1)->setEnable(true);
    model->obtainBrandData().at(1)->setEnable(true);
    model->obtainPriceData().at(0)->setEnable(true);
    model->obtainPriceData().at(3)->setEnable(true);
    const auto body = model->obtainCarriageData().first();
    body->setEnable(true);
    // Index 3 is the fourth option, MPV. The text carries that option's value, "4", and not the
    // index.
    body->setIndex(3);
    const auto grade = model->obtainGradeData().first();
    grade->setEnable(true);
    grade->setIndex(4);
    // Switched-on items are joined by commas in item order: the first and third seats give
    // "5,Other", with 7 left out.
    EXPECT_EQ(model->obtainSeatsParametersStr(), QStringLiteral("5,Other"));
    EXPECT_EQ(model->obtainTransMissionParametersStr(), QStringLiteral("MT"));
    EXPECT_EQ(model->obtainBrandsParametersStr(), QStringLiteral("9"));
    EXPECT_EQ(model->obtainPricesParametersStr(), QStringLiteral("100-300,800-100000"));
    EXPECT_EQ(model->obtainCarriageParametersStr(), QStringLiteral("4"));
    // "不限" has the empty value.
    EXPECT_EQ(model->obtainGradeParametersStr(), QString());
    // Grade values are numbered differently from body values: index 2 gives "2" here, while index
    // 3 gave "4" in the body group.
    grade->setIndex(2);
    EXPECT_EQ(model->obtainGradeParametersStr(), QStringLiteral("2"));

    // Switches go off and indexes return to 0; the items themselves stay.
    model->reset();
    EXPECT_EQ(model->obtainSeatsParametersStr(), QString());
    EXPECT_EQ(body->index(), 0);
    EXPECT_FALSE(body->enable());
}

TEST_F(DaijiaFiltersModelTest, AStoredSetIsFreshForSevenDaysEitherWay)
{
    struct Case {
        const char* name;
        qint64 ageMs;
        bool fresh;
    };
    const qint64 week = 604800LL * 1000;
    // The limit itself is already stale: 7 × 86400 s = 604800 s is refused, one second less is
    // accepted. Negative ages are stamps ahead of the clock and are measured by their distance, so
    // six days ahead passes and eight does not.
    const Case cases[] = {
        {"a second short of seven days", week - 1000, true},
        {"exactly seven days", week, false},
        {"six days ahead", -6LL * 86400 * 1000, true},
        {"eight days ahead", -8LL * 86400 * 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        removeArchives();
        // The age is subtracted, so -6 days puts the stamp six days after kNow.
        storeSetAt(QStringLiteral("7"), kNow.addMSecs(-c.ageMs));
        DaijiaFiltersModel model;
        model.setIsDaiJia(QStringLiteral("7"));
        model.setIsFiltersBrand(true);
        EXPECT_EQ(model.loadDataFormArchiver(), c.fresh);
        // A stale file must leave the model unfilled, with no old groups to be taken for current
        // ones.
        EXPECT_EQ(model.success(), c.fresh);
        EXPECT_EQ(model.obtainSeatsData().size(), c.fresh ? 3 : 0);
    }
}

TEST_F(DaijiaFiltersModelTest, EachServiceTypeKeepsItsOwnFileAndARoundTripKeepsEverything)
{
    // In the order of kDaijiaFiltersModelTypes, as both lists are walked with one index.
    const QStringList files
        = {"Dailyfilters_.plist", "Airportfilters_.plist", "UnAirportfilters_.plist", "Weddingfilters_.plist"};
    for (int i = 0; i < kDaijiaFiltersModelTypes.size(); ++i) {
        EXPECT_EQ(DaijiaFiltersModel::archiveFileName(kDaijiaFiltersModelTypes.at(i)), files.at(i));
        // Each type stores a different choice: seats 0, 1, 2, 0 and body index 0 to 3. All four
        // are written before one is read, so types sharing a file would show each other's values.
        storeSetAt(kDaijiaFiltersModelTypes.at(i), kNow, [i](DaijiaFiltersModel& m) {
            m.obtainSeatsData().at(i % 3)->setEnable(true);
            m.obtainCarriageData().first()->setIndex(i);
        });
    }
    // A type without a file gives an empty name.
    EXPECT_TRUE(DaijiaFiltersModel::archiveFileName(QStringLiteral("3")).isEmpty());
    for (int i = 0; i < kDaijiaFiltersModelTypes.size(); ++i) {
        SCOPED_TRACE(kDaijiaFiltersModelTypes.at(i).toStdString());
        // A set built anew for comparison; it is not written, so the file read below is still the
        // one stored above.
        auto stored = builtSet(kDaijiaFiltersModelTypes.at(i));
        DaijiaFiltersModel read;
        read.setIsDaiJia(kDaijiaFiltersModelTypes.at(i));
        read.setIsFiltersBrand(true);
        ASSERT_TRUE(read.loadDataFormArchiver());
        EXPECT_EQ(read.timestamp(), kNow);
        ASSERT_EQ(read.data().keys(), stored->data().keys());
        EXPECT_EQ(read.obtainSeatsParametersStr(), QStringList({"5", "7", "Other"}).at(i % 3));
        EXPECT_EQ(read.obtainCarriageData().first()->index(), i);
        EXPECT_EQ(titles(read.obtainBrandData()), titles(stored->obtainBrandData()));
        EXPECT_EQ(read.obtainCarriageData().first()->options(), stored->obtainCarriageData().first()->options());
        // Reads the plist without the model, so the key and date type of the stamp are checked in
        // the file itself.
        const QVariantMap file = PlistCodec::dictionaryFromFile(archivePath(kDaijiaFiltersModelTypes.at(i)));
        EXPECT_EQ(file.value(QStringLiteral("Timestamp")).toDateTime(), kNow);
        // reset keeps the stamp.
        read.reset();
        EXPECT_EQ(read.timestamp(), kNow);
    }
}

TEST_F(DaijiaFiltersModelTest, WithoutAReadableStampedFileTheServerIsAsked)
{
    server.route(kDaijiaFiltersModelPath, LoopbackResponse::json(kYes));
    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool readsStoredSets;
    };
    // The first four cases have no usable file: it is missing, lacks its stamp, cannot be parsed
    // or is a folder. The last has a fresh file but the reading switch is off, so the server must
    // be asked all the same.
    const Case cases[] = {
        {"no file", [] {}, true},
        {"no stamp",
            [] {
                QFile f(archivePath("6"));
                f.open(QIODevice::WriteOnly);
                f.write(PlistCodec::toXml(QVariantMap{{"ts", QVariantList()}}));
            },
            true},
        {"unreadable",
            [] {
                QFile f(archivePath("6"));
                f.open(QIODevice::WriteOnly);
                // The length is given because the data starts with a zero byte, where a C string
                // would end: 2 control bytes and 7 letters make 9.
                f.write(QByteArray("\x00\x01garbage", 9));
            },
            true},
        {"a folder of that name", [] { QDir().mkpath(archivePath("6")); }, true},
        {"stored sets are not read", [] { storeSetAt("6", kNow); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before prepare. With caching on, each yes writes a file that would answer the
        // next case, and the folder case leaves a folder behind.
        removeArchives();
        c.prepare();
        server.clearRequests();
        RecordingModelDelegate delegate;
        DaijiaFiltersModel model(true, &delegate);
        model.setIsDaiJia(QStringLiteral("6"));
        model.setIsFiltersBrand(c.readsStoredSets);
        model.loading();
        // A server answer arrives after loading has returned, unlike one from a fresh file.
        EXPECT_TRUE(delegate.answers.empty());
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, 10000));
        EXPECT_EQ(delegate.answers[0].resultCode, 0);
        ASSERT_EQ(server.requestCount(kDaijiaFiltersModelPath), 1);
        EXPECT_EQ(server.lastRequest().queryValue(QStringLiteral("vlm")), QStringLiteral("1"));
        EXPECT_TRUE(server.lastRequest().hasQueryKey(QStringLiteral("terminal_type")));
        EXPECT_EQ(model.obtainSeatsData().size(), 3);
    }
}

TEST_F(DaijiaFiltersModelTest, AFreshFileAnswersBeforeLoadingReturnsWithoutARequest)
{
    storeSetAt(QStringLiteral("8"), kNow.addDays(-3),
        [](DaijiaFiltersModel& m) { m.obtainSeatsData().at(1)->setEnable(true); });
    RecordingModelDelegate delegate;
    DaijiaFiltersModel model(true, &delegate);
    model.setIsDaiJia(QStringLiteral("8"));
    model.setIsFiltersBrand(true);
    model.loading();
    // Checked without waiting, because the answer has to be there when loading returns.
    ASSERT_EQ(delegate.answers.size(), 1u);
    EXPECT_EQ(delegate.answers[0].resultCode, 0);
    EXPECT_EQ(model.obtainSeatsParametersStr(), QStringLiteral("7"));
    // A request that must not happen cannot be waited for, so the barrier comes before the count
    // is trusted to be zero.
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(DaijiaFiltersModelTest, OnlyOptionIndexesThatStillFitAreCarriedOver)
{
    struct Case {
        const char* name;
        int storedIndex;
        bool readsStoredSets;
        int carried;
    };
    const Case cases[] = {
        {"MPV carried", 3, true, 3},
        {"index 9 does not fit", 9, true, 0},
        {"stored sets are not read", 3, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        removeArchives();
        // Stored long ago: the age does not matter for carrying over.
        storeSetAt(QStringLiteral("4"), kNow.addDays(-30), [&](DaijiaFiltersModel& m) {
            const auto body = m.obtainCarriageData().first();
            // Three more options take the stored body list from 7 to 10, so index 9 is valid in
            // the file. The rebuilt list ends at index 6, so 9 falls back to 0 while 3 still fits.
            body->addOptionName(QStringLiteral("甲"), QStringLiteral("8"));
            body->addOptionName(QStringLiteral("乙"), QStringLiteral("9"));
            body->addOptionName(QStringLiteral("丙"), QStringLiteral("10"));
            body->setIndex(c.storedIndex);
            body->setEnable(true);
            m.obtainSeatsData().at(1)->setEnable(true);
        });
        DaijiaFiltersModel model(true, nullptr);
        model.setIsDaiJia(QStringLiteral("4"));
        model.setIsFiltersBrand(c.readsStoredSets);
        ASSERT_EQ(model.parseReply(kYes), 0);
        const auto body = model.obtainCarriageData().first();
        EXPECT_EQ(body->index(), c.carried);
        EXPECT_EQ(body->obtainOptionName(), c.carried == 3 ? QStringLiteral("MPV") : QStringLiteral("两厢"));
        // Switches are never carried.
        EXPECT_FALSE(body->enable());
        EXPECT_FALSE(model.obtainSeatsData().at(1)->enable());
    }
}

TEST_F(DaijiaFiltersModelTest, RefusalsAndUnreadableRepliesAnswerMinusOneAndStoreNothing)
{
    for (const QByteArray& body : {QByteArray(R"({"success":false,"data":{}})"), QByteArray("<html>502</html>"),
             QByteArray(R"({"success":null})"), QByteArray("[true]")}) {
        SCOPED_TRACE(body.toStdString());
        server.route(kDaijiaFiltersModelPath, LoopbackResponse::json(body));
        RecordingModelDelegate delegate;
        DaijiaFiltersModel model(true, &delegate);
        model.setIsDaiJia(QStringLiteral("6"));
        model.setIsFiltersBrand(true);
        model.loading();
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, 10000));
        // Refusals and unreadable bodies give the same -1 as a missing reply, so the code alone
        // does not tell a caller which it was.
        EXPECT_EQ(delegate.answers[0].resultCode, -1);
        EXPECT_TRUE(model.data().isEmpty());
        // Caching is on here, so the missing file shows that a failed reply stores nothing.
        EXPECT_FALSE(QFile::exists(archivePath(QStringLiteral("6"))));
    }
    server.route(kDaijiaFiltersModelPath, LoopbackResponse::dropped());
    RecordingModelDelegate delegate;
    DaijiaFiltersModel model(true, &delegate);
    model.setIsDaiJia(QStringLiteral("6"));
    model.loading();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, 10000));
    EXPECT_EQ(delegate.answers[0].resultCode, -1);

    // A server set is stored only where the model caches.
    DaijiaFiltersModel uncached(false, nullptr);
    uncached.setIsDaiJia(QStringLiteral("6"));
    ASSERT_EQ(uncached.parseReply(kYes), 0);
    EXPECT_FALSE(QFile::exists(archivePath(QStringLiteral("6"))));
    DaijiaFiltersModel cached(true, nullptr);
    cached.setIsDaiJia(QStringLiteral("6"));
    // With caching on, parseReply writes the file itself; no call to cacheFile is needed.
    ASSERT_EQ(cached.parseReply(kYes), 0);
    EXPECT_TRUE(QFile::exists(archivePath(QStringLiteral("6"))));
}

/*
 * Checks that a pick-up search goes from cached quotes to fresh ones once the real-time search has
 * answered, and that filters then narrow the list. One delegate records the answers of the models,
 * told apart by request code. One parameter object is changed between the steps, so each page
 * request carries what the steps before it set, and the checks of the request log at the end
 * depend on that order.
 */
#include "EndToEndSteps.h"
#include "RecordingModelDelegate.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "chauffeur/models/CityAirport.h"
#include "chauffeur/models/DaijiaFiltersModel.h"
#include "chauffeur/models/DaijiaRequestParam.h"
#include "chauffeur/models/MVTVadEdoModel.h"
#include "chauffeur/models/WeddingModel.h"
#include "platform/base/AppConfig.h"

#include <QFile>

#include <gtest/gtest.h>

namespace
{

const QString kList = QStringLiteral("/Interface/v120906/AirpickChauffeurList.php");
const QString kGo = QStringLiteral("/Interface/v120906/AirpickChauffeurGo.php");

// The chauffeur search as the quote list will drive it, through the models, against the
// stand-in in this process.
class ChauffeurSearchEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both listeners are started before their addresses are read: the interface host uses the
        // plain one, the chauffeur host the TLS one.
        ASSERT_NE(standin.start(), 0);
        ASSERT_NE(standin.startTls(), 0);
        AppConfig::setOverride(QStringLiteral("host.interface"), standin.baseUrl());
        AppConfig::setOverride(QStringLiteral("host.chauffeur"), standin.tlsBaseUrl());
        AppConfig::setOverride(QStringLiteral("net.trustedCertificates"), StandinServer::certificatePath());
        // Holds the real-time answer back for 400 ms, the time in which page 1 has to arrive for
        // the test to see cached quotes.
        standin.config().setSearchDelayMs(400);
        // The buffer is shared across the process and the filter archive lies on disk, so what an
        // earlier run kept could stand in for a request that the test counts.
        MVTBuffer::temporaryBuffer()->removeAllObjects();
        QFile::remove(AppPaths::documentsFile(DaijiaFiltersModel::archiveFileName(QStringLiteral("6"))));
    }
    void TearDown() override
    {
        AppConfig::clearOverrides();
        MVTBuffer::temporaryBuffer()->removeAllObjects();
        QFile::remove(AppPaths::documentsFile(DaijiaFiltersModel::archiveFileName(QStringLiteral("6"))));
    }
    // The answers of one code so far.
    static std::vector<RecordingModelDelegate::Answer> answersOf(const RecordingModelDelegate& delegate, int code)
    {
        std::vector<RecordingModelDelegate::Answer> found;
        for (const auto& answer : delegate.answers) {
            if (answer.requestCode == code)
                found.push_back(answer);
        }
        return found;
    }
    int awaitPage(MVTVadEdoModel& list)
    {
        // The delegate is shared by several lists, so waiting for a first answer would not do for
        // later pages: one more than before must come. EXPECT is used because the method returns a
        // value, and -2 means that no page was ever answered.
        const size_t before = answersOf(delegate, MVTVadEdoModel::kDaiJiaList).size();
        list.loadDaiJiaList(*param);
        EXPECT_TRUE(TestSupport::waitUntil(
            [&] { return answersOf(delegate, MVTVadEdoModel::kDaiJiaList).size() > before; }, 10000));
        const auto answers = answersOf(delegate, MVTVadEdoModel::kDaiJiaList);
        return answers.empty() ? -2 : answers.back().resultCode;
    }
    // The price of every quotation, by its supplier and car: a fresh quote has an id of its own.
    static QHash<QString, qint64> prices(const MVTVadEdoModel& list)
    {
        // Quotes with the same supplier and car share a key, such as 203/15, and the later one
        // replaces the earlier.
        QHash<QString, qint64> found;
        for (const auto& group : list.daijiaDriveList()) {
            for (const auto& quote : group->quotationInfos())
                found.insert(
                    QStringLiteral("%1/%2").arg(quote->pliersId()).arg(quote->carId()), quote->totalPrice().sortKey());
        }
        return found;
    }
    QList<QUrlQuery> logged(const QString& path) { return EndToEndSteps::logged(standin, path); }

    StandinServer standin;
    RecordingModelDelegate delegate;
    std::shared_ptr<DaijiaRequestParam> param = std::make_shared<DaijiaRequestParam>();
};

} // namespace

TEST_F(ChauffeurSearchEndToEndTest, AnAirportPickUpFromPudongToBaoshan)
{
    // The form's choice: 上海浦东国际机场 ("3") to 上海 宝山区.
    param->setDaijiaTyId(QStringLiteral("6"));
    param->setIsRentCityId(310100);
    param->setIsRentCityAirId(3);
    param->setIsRetunCityId(310100);
    param->setIsRetunCityPointId(310113);
    param->setDaijiaDate(QStringLiteral("2027-01-10 10:00"));

    // The real-time search and page 1 start together; the page answers first.
    MVTVadEdoModel realTime(&delegate);
    MVTVadEdoModel list(&delegate);
    realTime.doRealTimeSearching(*param);
    ASSERT_EQ(awaitPage(list), 0);
    EXPECT_TRUE(answersOf(delegate, MVTVadEdoModel::kRealTimeSearching).empty());
    ASSERT_TRUE(list.daijiaCarMessage());
    EXPECT_EQ(list.daijiaCarMessage()->requestID(), QStringLiteral("6"));
    EXPECT_EQ(list.daijiaCarMessage()->pCarAirName(), QStringLiteral("上海浦东国际机场"));
    EXPECT_EQ(list.daijiaCarMessage()->dCarCityPointName(), QStringLiteral("宝山区"));
    EXPECT_EQ(list.currentPageNo(), 1);
    EXPECT_GE(list.totalPageCount(), 2);
    ASSERT_EQ(list.daijiaDriveList().size(), 10);
    for (const auto& group : list.daijiaDriveList()) {
        const auto shown = group->daijiapriorityQuotationInfo();
        ASSERT_TRUE(shown);
        EXPECT_FALSE(shown->carName().isEmpty());
        EXPECT_FALSE(shown->brandsName().isEmpty());
        EXPECT_FALSE(shown->pliersName().isEmpty());
        EXPECT_FALSE(shown->sourceName().isEmpty());
        EXPECT_TRUE(shown->totalPrice().isPrice());
        EXPECT_TRUE(shown->isCacheData());
    }
    // Taken before page 2 is appended, so it covers just the ten cars of page 1, the page that the
    // fresh list is compared with.
    const QHash<QString, qint64> stale = prices(list);
    // Page 1's suppliers, from before the real-time answer: a slow page 2 may already be fresh.
    const int staleCompanies = list.reqCompanyCount();

    // Page 2 goes behind page 1.
    param->nextPage();
    ASSERT_EQ(awaitPage(list), 0);
    EXPECT_EQ(list.daijiaDriveList().size(), 20);
    EXPECT_EQ(list.currentPageNo(), 2);

    // Once the real-time search answered, a new list's page 1 quotes afresh.
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return !answersOf(delegate, MVTVadEdoModel::kRealTimeSearching).empty(); }, 10000));
    EXPECT_EQ(answersOf(delegate, MVTVadEdoModel::kRealTimeSearching).front().resultCode, 0);
    EXPECT_FALSE(realTime.message().isEmpty());
    // The shared parameter still stands at page 2, so it goes back before another list loads.
    param->firstPage();
    MVTVadEdoModel fresh(&delegate);
    ASSERT_EQ(awaitPage(fresh), 0);
    EXPECT_GT(fresh.reqCompanyCount(), staleCompanies);
    // Counts the supplier and car pairs found in both lists whose price differs; a pair new to the
    // fresh list says nothing about repricing and is left out. One change is enough.
    int repriced = 0;
    const QHash<QString, qint64> now = prices(fresh);
    for (auto it = now.constBegin(); it != now.constEnd(); ++it)
        repriced += stale.contains(it.key()) && stale.value(it.key()) != it.value() ? 1 : 0;
    EXPECT_GT(repriced, 0);
    EXPECT_FALSE(fresh.daijiaDriveList().first()->daijiapriorityQuotationInfo()->isCacheData());

    // Seven-seat automatics through a filter set the interface service agreed to.
    DaijiaFiltersModel filters(true, &delegate);
    filters.setRequestCode(50);
    filters.setIsDaiJia(QStringLiteral("6"));
    filters.setIsFiltersBrand(true);
    filters.setBrandsDic(fresh.brandsDic());
    filters.loading();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !answersOf(delegate, 50).empty(); }, 10000));
    ASSERT_EQ(answersOf(delegate, 50).front().resultCode, 0);
    // Each item is set either way, so nothing but the seven-seat choice stays on, whatever was on
    // before.
    for (const auto& item : filters.obtainSeatsData())
        item->setEnable(item->title() == QStringLiteral("7座"));
    for (const auto& item : filters.obtainTransMissionData())
        item->setEnable(item->title() == QStringLiteral("自动档/AT"));
    // The chosen items become request values, seen in the log as s=7 and g=AT; the page number is
    // still 1 from firstPage.
    param->setSeatsParam(filters.obtainSeatsParametersStr());
    param->setGrearsParam(filters.obtainTransMissionParametersStr());
    param->setBrandsParam(filters.obtainBrandsParametersStr());
    MVTVadEdoModel narrowed(&delegate);
    ASSERT_EQ(awaitPage(narrowed), 0);
    ASSERT_FALSE(narrowed.daijiaDriveList().isEmpty());
    // Filters apply to the quotes and not only to the car shown, so each quote of a group is
    // checked.
    for (const auto& group : narrowed.daijiaDriveList()) {
        for (const auto& quote : group->quotationInfos()) {
            EXPECT_EQ(quote->seats(), QStringLiteral("7"));
            EXPECT_EQ(quote->isAuto(), QStringLiteral("AT"));
        }
    }

    // 上海's airports and the colours: from the stand-in once, then from the cache.
    for (int round = 0; round < 2; ++round) {
        // New models each round, so a second answer cannot come from what the first ones hold.
        CityAirport airports;
        airports.setDelegate(&delegate);
        airports.setRequestCode(199);
        airports.loading(QStringLiteral("6"), QStringLiteral("310100"));
        WeddingModel colours;
        colours.setDelegate(&delegate);
        colours.loading();
        // Answers add up over the rounds on the shared delegate: one of each code after round 0,
        // two after round 1, while the log below must show a single request. The colours model has
        // no code set here and answers as 2.
        ASSERT_TRUE(TestSupport::waitUntil(
            [&] {
                return answersOf(delegate, 199).size() == size_t(round + 1)
                    && answersOf(delegate, 2).size() == size_t(round + 1);
            },
            10000));
        // The array is flat, an id followed by its name, so the first two entries are one airport.
        EXPECT_EQ(airports.dataArray().mid(0, 2), (QStringList{"3", "上海浦东国际机场"}));
        EXPECT_EQ(colours.weddArray().size(), 14);
    }

    // Each request went out once, with the search's keys.
    EXPECT_EQ(logged(kGo).size(), 1);
    EXPECT_EQ(logged(QStringLiteral("/Interface/Filters.php")).size(), 1);
    EXPECT_EQ(logged(QStringLiteral("/Interface/v120906/Airport.php")).size(), 1);
    EXPECT_EQ(logged(QStringLiteral("/Interface/v120906/WeddingMainCarColor.php")).size(), 1);
    const QList<QUrlQuery> pages = logged(kList);
    ASSERT_EQ(pages.size(), 4);
    // Pages 1 and 2 of the first list, then page 1 of the fresh list and page 1 of the narrowed
    // one.
    const QStringList pageNumbers = {"1", "2", "1", "1"};
    for (int i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        const QUrlQuery& query = pages.at(i);
        EXPECT_EQ(query.queryItemValue("gid"), QStringLiteral("310100"));
        EXPECT_EQ(query.queryItemValue("gaid"), QStringLiteral("3"));
        EXPECT_EQ(query.queryItemValue("rid"), QStringLiteral("310100"));
        EXPECT_EQ(query.queryItemValue("rdid"), QStringLiteral("310113"));
        EXPECT_EQ(query.queryItemValue("gt", QUrl::FullyDecoded), QStringLiteral("2027-01-10 10:00"));
        EXPECT_EQ(query.queryItemValue("idt"), QStringLiteral("6"));
        EXPECT_EQ(query.queryItemValue("pg"), pageNumbers.at(i));
        EXPECT_TRUE(query.hasQueryItem("terminal_type"));
        // Seats were set only before the last page, so in the three earlier requests the key must
        // be absent, not merely empty.
        EXPECT_EQ(query.hasQueryItem("s"), i == 3);
    }
    EXPECT_EQ(pages.at(3).queryItemValue("s"), QStringLiteral("7"));
    EXPECT_EQ(pages.at(3).queryItemValue("g"), QStringLiteral("AT"));
    EXPECT_EQ(logged(kGo).first().queryItemValue("gaid"), QStringLiteral("3"));
}

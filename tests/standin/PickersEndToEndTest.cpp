#include "EndToEndSteps.h"
#include "HomeWindow.h"
#include "PinnedClock.h"
#include "SettingsTest.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "app/AppFlows.h"
#include "core/flow/FlowRouter.h"
#include "core/storage/MVTBuffer.h"
#include "core/ui/IndicatorView.h"
#include "overseas/CountryViewController.h"
#include "places/CalendarViewController.h"
#include "places/CityInLandViewController.h"
#include "places/DovoGridView.h"
#include "places/DovoMonthView.h"
#include "places/DovoTileView.h"
#include "places/DovoView.h"
#include "places/DovoViewController.h"
#include "places/MVTDateSelectorDelegate.h"
#include "places/MVTRegionSelectorDelegate.h"
#include "platform/base/AppPaths.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewExt.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace
{

// Stands where the self-drive search form will be: it opens the pickers and keeps what
// comes back, as the form will.
class PickerHostScreen : public UIViewController, public MVTRegionSelectorDelegate, public MVTDateSelectorDelegate
{
public:
    PickerHostScreen() { setTitle(QStringLiteral("国内租车")); }

    // The type alone decides which picker opens, and a type without a branch of its own gets the
    // plain city list. Only the first region is used, to preselect a row. The host must already be
    // on a navigation controller, since the picker is pushed there.
    void willBeginSelectRegion(const std::optional<Region>& region, const std::optional<Region>&, int type,
        const std::optional<Region>&, const std::optional<Region>&) override
    {
        RegionViewController* picker = nullptr;
        if (type == RegionTypeChauffeurCity) {
            auto* cities = new CityInLandViewController(type, QStringLiteral("4"), QString());
            // With the sub-table on, one visit yields two choices: the city under the type given
            // to the constructor, then the district under RegionTypeDistrict.
            cities->setShouldUseSubTable(true);
            cities->setSubRegionType(RegionTypeDistrict);
            cities->setSubRegionInOrOutLand(RegionSideInLand);
            cities->setSubCityTp(QStringLiteral("4"));
            cities->setTitle(QStringLiteral("服务城市"));
            picker = cities;
        } else if (type == RegionTypePickupCountry) {
            picker = new CountryViewController(type, QString(), QString(), QString());
        } else {
            picker = new CityInLandViewController(type);
        }
        picker->setDelegate(this);
        // With no earlier choice the picker gets a null string as its selected id.
        picker->setSelectedRegionId(region ? region->regionId() : QString());
        navigationController()->pushViewController(picker, true);
    }
    // Keeps the type beside the region, because a city and its district arrive as separate calls
    // and are told apart by it.
    void didSelectedRegion(const Region& region, int type) override { regions.append({region, type}); }

    void willBeginSelectDate(const std::optional<HolidayDate>& date, int type) override
    {
        auto* picker = new CalendarViewController(type, date, CalendarViewController::kDomesticWindow);
        picker->setDelegate(this);
        navigationController()->pushViewController(picker, true);
    }
    void didSelectedHolidayDate(const HolidayDate& date, int type) override { dates.append({date, type}); }

    QList<std::pair<Region, int>> regions;
    QList<std::pair<HolidayDate, int>> dates;
};

class PickersEndToEndTest : public SettingsTest<>
{
protected:
    // The servers start first because the base addresses below are read from them. A zero from
    // either start is a fatal failure, and GoogleTest then skips the test body but still runs
    // TearDown.
    void SetUp() override
    {
        ASSERT_NE(standin.start(), 0);
        ASSERT_NE(standin.startTls(), 0);
        standin.config().setToday(QDate(2025, 9, 20));
        pointHosts({"host.interface", "host.statistics", "host.overseas"}, standin.baseUrl());
        pointHosts({"host.chauffeur"}, standin.tlsBaseUrl());
        AppConfig::setOverride(QStringLiteral("net.trustedCertificates"), StandinServer::certificatePath());
        UIAnimationSettings::setAnimationsEnabled(false);
        // Clears what an earlier run may have kept in memory or on disk. The test ends by
        // expecting exact request counts, which a list left over from before could change.
        MVTBuffer::temporaryBuffer()->removeAllObjects();
        for (const char* name : {"cities.txt", "region.txt", "holidays.txt"})
            QFile::remove(AppPaths::documentsFile(QString::fromLatin1(name)));
        // The app's own flows go in first, so that the registration below comes later and takes
        // the self-drive entry.
        AppFlows::registerAll();
        // The host takes the self-drive inquiry's place.
        FlowRouter::shared().registerFlow(FlowRouter::kSelfDriveInquiry, [this] {
            host = new PickerHostScreen;
            return host.data();
        });
    }
    void TearDown() override
    {
        UIAnimationSettings::setAnimationsEnabled(true);
        // The registered flow captures this fixture, so it must not stay in the shared router
        // after the fixture is gone.
        FlowRouter::shared().clear();
        MVTBuffer::temporaryBuffer()->removeAllObjects();
        SettingsTest::TearDown();
    }

    template <class T> T* waitForTop() { return EndToEndSteps::waitForTop<T>(navigation); }
    static bool listShown() { return EndToEndSteps::listShown(); }
    static void tapRow(UITableView* table, const IndexPath& indexPath) { EndToEndSteps::tapRow(table, indexPath); }
    static IndexPath firstRowOf(RegionViewController* picker, const QString& name)
    {
        return EndToEndSteps::firstRowOf(picker, name);
    }
    static void tapDay(CalendarViewController* picker, const QDate& day) { EndToEndSteps::tapDay(picker, day); }
    QList<QUrlQuery> logged(const QString& path) { return EndToEndSteps::logged(standin, path); }

    PinnedClock pin{QDate(2025, 9, 20)};
    StandinServer standin;
    // Does not own the screen, and turns null if the screen is deleted.
    QPointer<PickerHostScreen> host;
    // Set by the test from its local HomeWindow, so it is usable only while that window lives. Set
    // it before calling waitForTop.
    UINavigationController* navigation = nullptr;
};

TEST_F(PickersEndToEndTest, TheHostOpensEveryPickerFromTheHomeScreenAndGetsEachChoice)
{
    HomeWindow app;
    navigation = app.navigation;
    app.home->launchSelfDrive();
    ASSERT_NE(waitForTop<PickerHostScreen>(), nullptr);

    // The self-drive pick-up city.
    host->willBeginSelectRegion(std::nullopt, std::nullopt, RegionTypePickupCity, std::nullopt, std::nullopt);
    auto* domestic = waitForTop<CityInLandViewController>();
    // The pointer is tested first, so a picker that never appeared fails here and is not used
    // below.
    ASSERT_TRUE(domestic && listShown());
    tapRow(domestic->tableView(), firstRowOf(domestic, QStringLiteral("杭州")));
    ASSERT_EQ(waitForTop<PickerHostScreen>(), host.data());
    ASSERT_EQ(host->regions.size(), 1);
    EXPECT_EQ(host->regions[0].first.name(), QStringLiteral("杭州"));
    EXPECT_EQ(host->regions[0].second, RegionTypePickupCity);

    // The daily-chauffeur city with its district.
    host->willBeginSelectRegion(std::nullopt, std::nullopt, RegionTypeChauffeurCity, std::nullopt, std::nullopt);
    auto* chauffeur = waitForTop<CityInLandViewController>();
    ASSERT_TRUE(chauffeur && listShown());
    tapRow(chauffeur->tableView(), firstRowOf(chauffeur, QStringLiteral("北京")));
    // The districts load after the city tap. Both conditions are needed: the model must exist and
    // its loading must have ended before a row can be looked up.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return chauffeur->subRegionModel() && !chauffeur->isSubTableLoading(); }));
    ASSERT_TRUE(chauffeur->subTableVisable());
    const int h = chauffeur->subRegionModel()->obtainGroupIndexByName(QStringLiteral("H"));
    ASSERT_EQ(chauffeur->subTableCellTitleAtIndexPath({h, 0}), QStringLiteral("海淀区"));
    tapRow(chauffeur->subTable(), {h, 0});
    ASSERT_EQ(waitForTop<PickerHostScreen>(), host.data());
    // One pick-up city plus the chauffeur city and its district make three, with the city reported
    // before the district.
    ASSERT_EQ(host->regions.size(), 3);
    EXPECT_EQ(host->regions[1].first.regionId(), QStringLiteral("110100"));
    EXPECT_EQ(host->regions[1].second, RegionTypeChauffeurCity);
    EXPECT_EQ(host->regions[2].first.name(), QStringLiteral("海淀区"));
    EXPECT_EQ(host->regions[2].second, RegionTypeDistrict);

    // An overseas country found by its English name.
    host->willBeginSelectRegion(std::nullopt, std::nullopt, RegionTypePickupCountry, std::nullopt, std::nullopt);
    auto* countries = waitForTop<RegionViewController>();
    ASSERT_TRUE(countries && listShown());
    // The search mode: the search field above, the list 44 points lower.
    EXPECT_EQ(ViewExt::y(countries->tableView()), 0);
    countries->showSearchBar();
    EXPECT_FALSE(countries->searchBar()->isHidden());
    EXPECT_EQ(ViewExt::y(countries->tableView()), 44);
    // Types into the inner line edit key by key, so the text takes the same path as a user's
    // input.
    QTest::keyClicks(countries->searchBar()->searchField()->findChild<QLineEdit*>(), QStringLiteral("zealand"));
    EXPECT_EQ(countries->searchBar()->text(), QStringLiteral("zealand"));
    EXPECT_EQ(countries->regionModel2()->obtainRegionAryCountByName(QStringLiteral("A")), 0);
    // The lower-case word matches inside "New Zealand", yet the row stays in the group of its
    // Chinese name, 新西兰, which is X.
    EXPECT_EQ(countries->regionModel2()->obtainRegionAryCountByName(QStringLiteral("X")), 1);
    tapRow(countries->tableView(), firstRowOf(countries, QStringLiteral("新西兰")));
    ASSERT_EQ(waitForTop<PickerHostScreen>(), host.data());
    ASSERT_EQ(host->regions.size(), 4);
    EXPECT_EQ(host->regions[3].first.nameEn(), QStringLiteral("New Zealand"));
    EXPECT_EQ(host->regions[3].second, RegionTypePickupCountry);

    // The pick-up day, a holiday, then the return day on the same 60-day window.
    host->willBeginSelectDate(std::nullopt, CalendarViewController::CalendarTypePickup);
    auto* pickup = waitForTop<CalendarViewController>();
    // The holidays must have arrived before the tap, as the chosen date is later expected to carry
    // its holiday name.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return pickup->holidaysModel()->holidayDateAry().has_value(); }));
    // 1 October fills September's last week: the first tap pages there, the second chooses it.
    tapDay(pickup, QDate(2025, 10, 1));
    EXPECT_TRUE(host->dates.isEmpty());
    tapDay(pickup, QDate(2025, 10, 1));
    ASSERT_EQ(waitForTop<PickerHostScreen>(), host.data());
    // value(0) gives a default date if the list is empty, where an index would be out of range;
    // the size is asserted only further down.
    host->willBeginSelectDate(host->dates.value(0).first, CalendarViewController::CalendarTypeReturn);
    auto* giveBack = waitForTop<CalendarViewController>();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return giveBack->holidaysModel()->holidayDateAry().has_value(); }));
    tapDay(giveBack, QDate(2025, 10, 9));
    ASSERT_EQ(waitForTop<PickerHostScreen>(), host.data());
    ASSERT_EQ(host->dates.size(), 2);
    EXPECT_EQ(host->dates[0].first.dateString(), QStringLiteral("2025-10-01"));
    EXPECT_EQ(host->dates[0].first.holiday(), QStringLiteral("国庆"));
    EXPECT_EQ(host->dates[0].second, 0);
    EXPECT_EQ(host->dates[1].first.dateString(), QStringLiteral("2025-10-09"));
    EXPECT_FALSE(host->dates[1].first.isHoliday());
    EXPECT_EQ(host->dates[1].second, 1);

    // What the stand-in saw.
    EXPECT_EQ(logged("/Interface/Cities.php").size(), 1);
    // Asserted, not just expected, because the next line reads the first entry.
    ASSERT_EQ(logged("/Interface/v120906/Cities.php").size(), 1);
    EXPECT_EQ(logged("/Interface/v120906/Cities.php")[0].queryItemValue("lt"), QStringLiteral("4"));
    ASSERT_EQ(logged("/Interface/v120906/Districts.php").size(), 1);
    EXPECT_EQ(logged("/Interface/v120906/Districts.php")[0].queryItemValue("lt"), QStringLiteral("4"));
    // The district request carries the id of the city tapped above, 北京, and the same lt as the
    // city request.
    EXPECT_EQ(logged("/Interface/v120906/Districts.php")[0].queryItemValue("cid"), QStringLiteral("110100"));
    EXPECT_EQ(logged("/mobile/region_t.php").size(), 1);
    // Two calendars were opened, but the second needed no request of its own.
    EXPECT_EQ(logged("/Interface/Holidays.php").size(), 1);
}

} // namespace

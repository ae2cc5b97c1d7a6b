/*
 * Checks the overseas country, city and point pickers for their own view file and list tag, for
 * the layout of their two modes, and for a country list that survives a refused load. Each test
 * pushes a picker on the navigation stack and reads it once the shared loading indicator has
 * stopped. The shared temporary buffer is emptied before and after each test, so nothing kept
 * there passes from one to the next.
 */
#include "OverseasScreenFixture.h"
#include "TestSupport.h"

#include "core/storage/MVTBuffer.h"
#include "overseas/CityOutLandViewController.h"
#include "overseas/CountryViewController.h"
#include "overseas/PointOutLandViewController.h"
#include "places/models/RegionType.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewExt.h"

#include <gtest/gtest.h>

namespace
{

// Where the strip and the list stand, and how tall the list is.
struct Place {
    qreal stripY;
    qreal listY;
    qreal listHeight;
    bool searchShown;
    // Compares the heights and offsets exactly, without a tolerance, so expected places must be
    // built from the same whole numbers as the layout.
    bool operator==(const Place&) const = default;
};

// Reads the layout in one go, so one comparison covers all four values. isVisibleTo() asks about
// the bar relative to the picker's view, so the answer does not depend on the window being on
// screen.
Place placeOf(RegionViewController* picker)
{
    return {ViewExt::y(picker->indexScroller()), ViewExt::y(picker->tableView()), ViewExt::height(picker->tableView()),
        picker->searchBar()->isVisibleTo(picker->view())};
}

class OverseasRegionPickersTest : public OverseasScreenFixture
{
protected:
    void SetUp() override
    {
        OverseasScreenFixture::SetUp();
        MVTBuffer::temporaryBuffer()->removeAllObjects();
        answer(QStringLiteral("/mobile/pickup_t.php"), LoopbackResponse::json(R"json({"success":true,"data":{"L":[
            {"id":1011,"cn":"洛杉矶机场","en":"Los Angeles Airport (LAX)","FLetter":"L","hot_level":1},
            {"id":1012,"cn":"洛杉矶市区门店","en":"Los Angeles Downtown","FLetter":"L","hot_level":0}]}})json"));
    }
    void TearDown() override
    {
        OverseasScreenFixture::TearDown();
        MVTBuffer::temporaryBuffer()->removeAllObjects();
    }
    // Pushes without animation and returns after the load has ended, well or badly, so callers
    // must program their replies first.
    template <class Picker> Picker* push(int type, const QString& relative)
    {
        auto* picker = new Picker(type, relative, QString(), QString());
        navigation->pushViewController(picker, false);
        TestSupport::waitUntil([] { return !IndicatorView::sharedIndicatorView()->isStarting(); });
        return picker;
    }
};

TEST_F(OverseasRegionPickersTest, EachPickerHasItsOwnFileAndListTag)
{
    // Every load is refused, so the checks below rest on the views alone and not on a list.
    for (const char* path : {"/mobile/region_t.php", "/mobile/city_t.php", "/mobile/dropoff.php"})
        answer(QString::fromLatin1(path), LoopbackResponse::text("busy", 503));
    struct Case {
        RegionViewController* picker;
        QString nib;
        int tag;
    };
    // Braces evaluate in order, so the three pickers are stacked one on another and all are still
    // there when the loop reads them.
    const Case cases[] = {
        {push<CountryViewController>(RegionTypePickupCountry, QString()), "CountryViewController", 29},
        {push<CityOutLandViewController>(RegionTypePickupCity, "10158"), "CityOutLandViewController", 28},
        {push<PointOutLandViewController>(RegionTypeReturnPoint, "1011"), "PointOutLandViewController", 28},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.picker->nibName(), c.nib);
        EXPECT_EQ(ViewExt::tag(c.picker->tableView()), c.tag);
        // Tag 28 occurs in two pickers, so the search starts from each picker's own view.
        EXPECT_EQ(ViewExt::viewWithTag(c.picker->view(), c.tag), c.picker->tableView());
    }
}

TEST_F(OverseasRegionPickersTest, TheTwoModesMoveTheStripAndTheListBy44)
{
    auto* picker = push<PointOutLandViewController>(RegionTypePickupPoint, QStringLiteral("101"));
    const qreal page = picker->view()->height();
    const Place navigationMode{0, 0, page, false};
    // Moving down by 44 and losing 44 in height keeps the list's lower edge at the page's: 44 +
    // (page - 44) = page.
    const Place searchMode{44, 44, page - 44, true};
    // On screen it starts with the navigation bar's mode.
    EXPECT_TRUE(picker->isShownNavBar());
    EXPECT_EQ(placeOf(picker), navigationMode);
    picker->showNavigationBar();
    EXPECT_EQ(placeOf(picker), navigationMode);

    picker->showSearchBar();
    EXPECT_FALSE(picker->isShownNavBar());
    EXPECT_EQ(placeOf(picker), searchMode);
    picker->showSearchBar();
    // Asking for the same mode twice must not move anything to 88.
    EXPECT_EQ(placeOf(picker), searchMode);
    EXPECT_TRUE(picker->searchBar()->showsCancelButton());
    // A new size keeps the mode.
    picker->view()->resize(320, static_cast<int>(page) + 88);
    // The page is 88 taller and the bar still takes 44, so the list has page + 88 - 44 = page +
    // 44.
    EXPECT_EQ(placeOf(picker), (Place{44, 44, page + 44, true}));
    // The old height must be back before the cancel, because navigationMode was built from it.
    picker->view()->resize(320, static_cast<int>(page));
    TestSupport::savePicture(&window, QStringLiteral("picker-point-search"));

    // A cancelled search: the list is 44 taller again, strip and list back in place.
    picker->searchBarCancelButtonClicked(picker->searchBar());
    EXPECT_TRUE(picker->isShownNavBar());
    EXPECT_EQ(placeOf(picker), navigationMode);
}

TEST_F(OverseasRegionPickersTest, TheCountryListComesFromTheStoredCopyUnderTheNavigationBar)
{
    // With the server refusing, the groups counted below cannot come from its reply.
    answer(QStringLiteral("/mobile/region_t.php"), LoopbackResponse::text("no", 500));
    auto* countries = push<CountryViewController>(RegionTypePickupCountry, QString());
    EXPECT_EQ(countries->title(), QStringLiteral("取车国家"));
    EXPECT_GT(countries->regionModel2()->obtainGroupCount(), 0);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_EQ(ViewExt::y(countries->tableView()), 0);
    TestSupport::savePicture(&window, QStringLiteral("picker-country-navbar"));
}

} // namespace

/*
 * Drives the city picker in both its forms: a single list, where one tap answers and closes, and a
 * city list with a second table of districts. In the second form a chosen or held city starts a
 * district request, and a tap on a district hands back the city first and the district after it.
 * The loopback server answers by city id and can be told to be late or to fail, which lets the
 * tests cover retries, overtaken replies and empty lists. The last test checks the geometry of the
 * sliding district table.
 */
#include "places/CityInLandViewController.h"

#include "RegionPickerFixture.h"

#include "core/ui/ViewControllerExt.h"
#include "platform/ui/Toast.h"
#include "platform/ui/ToastView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/ViewExt.h"

#include <gtest/gtest.h>

namespace
{

const QString kCityInLandViewControllerCities = QStringLiteral("/Interface/v120906/Cities.php");
const QString kDistricts = QStringLiteral("/Interface/v120906/Districts.php");

class CityInLandViewControllerTest : public RegionPickerFixture
{
protected:
    void SetUp() override
    {
        RegionPickerFixture::SetUp();
        server.route(kCityInLandViewControllerCities,
            LoopbackResponse::json(domesticReply(
                {"Hot:1:北京", "Hot:2:上海", "B:1:北京", "S:2:上海", "G:3:广州", "C:6:成都", "H:5:杭州"})));
        // Districts by city; a city may be told to answer late or to fail.
        server.setHandler([this](const RecordedRequest& request) -> std::optional<LoopbackResponse> {
            // Returning nothing for other paths leaves them to the routes, so the city list set
            // above still answers.
            if (request.path != kDistricts)
                return std::nullopt;
            const QString city = request.queryValue(QStringLiteral("cid"));
            // The sets and the table are read at each request, so a test can change a city's
            // behaviour between two taps. A city without an entry, such as 3, gets a successful
            // reply whose one group is empty.
            LoopbackResponse response = failingCities.contains(city)
                ? LoopbackResponse::json(R"({"success":false,"text":"忙"})")
                : LoopbackResponse::json(districts.value(city, R"({"success":true,"data":{"A":[]}})"));
            response.delayMs = lateCities.contains(city) ? 400 : 0;
            return response;
        });
        districts.insert("1", domesticReply({"D:101:东城区", "X:102:西城区", "C:103:朝阳区", "H:104:海淀区"}));
        districts.insert("2", domesticReply({"H:201:黄浦区", "X:202:徐汇区", "P:211:浦东新区"}));
    }

    // A chauffeur city picker with districts, as the daily-chauffeur form makes it.
    CityInLandViewController* twoLevels(const QString& heldCity = QString(), const QString& heldDistrict = QString())
    {
        auto* picker = new CityInLandViewController(7, "4", "");
        picker->setShouldUseSubTable(true);
        picker->setSubRegionType(9);
        picker->setSubRegionInOrOutLand(1);
        picker->setSubCityTp("4");
        // The held ids must be in place before show(), since a held city loads its districts
        // without a tap. Empty ids mean that nothing is held.
        picker->setSelectedRegionId(heldCity);
        picker->setSubSelectedRegionId(heldDistrict);
        picker->setTitle("选择城市");
        return show(picker);
    }
    static IndexPath rowOf(MVTRegionModel* list, const QString& group, int row = 0)
    {
        // Sections are found by group name because their order is not that of the reply.
        return {list->obtainGroupIndexByName(group), row};
    }
    void tapCity(CityInLandViewController* picker, const QString& group, int row = 0)
    {
        // Calls the picker's selection handler directly, as a tap on the row would. With group "B"
        // this reaches 北京 in its letter group, not its second entry under "Hot".
        picker->tableViewDidSelectRowAtIndexPath(picker->tableView(), rowOf(picker->regionModel2(), group, row));
    }
    static bool subListShown(CityInLandViewController* picker)
    {
        // Waits for the end of loading, which a failed request reaches too, so true doesn't mean
        // that districts are there. False means the wait ran out.
        return TestSupport::waitUntil([picker] { return !picker->isSubTableLoading(); });
    }
    static QStringList subNames(CityInLandViewController* picker)
    {
        QStringList names;
        // Walks the sections as the table reports them, so the order is the one on screen. A group
        // without rows adds nothing, and the empty reply yields an empty list.
        for (int section = 0; section < picker->subTable()->numberOfSections(); ++section) {
            for (int row = 0; row < picker->subTable()->numberOfRowsInSection(section); ++row)
                names << picker->subTableCellTitleAtIndexPath({section, row});
        }
        return names;
    }
    static QString rightButtonTitle(CityInLandViewController* picker)
    {
        // The cast gives null when there is no right button or it is of another class; the title
        // then reads as empty and the comparison fails instead of crashing.
        auto* button = qobject_cast<UIButton*>(ViewControllerExt::obtainNavRightButton(picker));
        return button ? button->titleForState(0) : QString();
    }

    QHash<QString, QByteArray> districts;
    QSet<QString> lateCities;
    QSet<QString> failingCities;
};

TEST_F(CityInLandViewControllerTest, WithoutTheSecondTableOneChoiceGoesBackAndThePickerCloses)
{
    // This form asks a different path for its cities than the two-level form, so SetUp's route
    // doesn't serve it.
    server.route("/Interface/Cities.php", LoopbackResponse::json(domesticReply({"Hot:1:北京", "B:1:北京"})));
    auto* picker = show(new CityInLandViewController(2));
    EXPECT_EQ(picker->title(), QStringLiteral("取车城市"));
    EXPECT_EQ(picker->subTable(), nullptr);
    // Section 0 is "Hot", where 北京 has id 1.
    picker->tableViewDidSelectRowAtIndexPath(picker->tableView(), {0, 0});
    ASSERT_EQ(holder.chosen.size(), 1);
    EXPECT_EQ(holder.chosen[0].first.regionId(), QStringLiteral("1"));
    EXPECT_EQ(holder.chosen[0].second, 2);
    EXPECT_NE(navigation->topViewController(), picker);
    EXPECT_EQ(server.requestCount(kDistricts), 0);
}

TEST_F(CityInLandViewControllerTest, AHeldCityLoadsItsDistrictsAtOnceAndTheHeldDistrictIsSelected)
{
    CityInLandViewController* picker = twoLevels("1", "104");
    ASSERT_TRUE(subListShown(picker));
    // Exactly one request: the held city is loaded once, with no second load when its row is
    // selected.
    ASSERT_EQ(server.requestCount(kDistricts), 1);
    const RecordedRequest request = server.requestsTo(kDistricts).first();
    EXPECT_EQ(request.queryValue("lt"), QStringLiteral("4"));
    EXPECT_EQ(request.queryValue("cid"), QStringLiteral("1"));
    EXPECT_EQ(picker->subRegionModel()->requestCode(), 199);
    EXPECT_EQ(picker->subSleReturnCountryId(), QStringLiteral("1"));
    EXPECT_TRUE(picker->subTableVisable());
    EXPECT_EQ(picker->tableView()->indexPathForSelectedRow(), picker->selectedPath());
    const IndexPath haidian = rowOf(picker->subRegionModel(), "H");
    EXPECT_EQ(picker->subSelectedPath(), haidian);
    EXPECT_EQ(picker->subTable()->indexPathForSelectedRow(), haidian);
    // The reply lists the groups as D, X, C, H; the table shows them by letter as C, D, H, X.
    EXPECT_EQ(subNames(picker), QStringList({"朝阳区", "东城区", "海淀区", "西城区"}));
    TestSupport::savePicture(&window, "places_city_districts");

    picker->tableViewDidSelectRowAtIndexPath(picker->subTable(), rowOf(picker->subRegionModel(), "X"));
    // Loading the held city handed nothing back. Both answers come from this one tap, the city
    // with the main type 7 and the district with the sub type 9.
    ASSERT_EQ(holder.chosen.size(), 2);
    EXPECT_EQ(holder.chosen[0].first.name(), QStringLiteral("北京"));
    EXPECT_EQ(holder.chosen[0].second, 7);
    EXPECT_EQ(holder.chosen[1].first.regionId(), QStringLiteral("102"));
    EXPECT_EQ(holder.chosen[1].second, 9);
    EXPECT_NE(navigation->topViewController(), picker);
}

TEST_F(CityInLandViewControllerTest, AFailedDistrictListIsToldAndChoosingTheCityAgainRetries)
{
    // City 5 is 杭州, the only row of group "H" in the city list.
    failingCities.insert("5");
    CityInLandViewController* picker = twoLevels();
    EXPECT_FALSE(picker->subTableVisable());
    tapCity(picker, "H");
    ASSERT_TRUE(subListShown(picker));
    ASSERT_NE(Toast::currentToast(), nullptr);
    EXPECT_EQ(Toast::currentToast()->text(), QStringLiteral("抱歉，加载数据失败了，请重试"));
    EXPECT_EQ(picker->subTableEmptyMessage(), QStringLiteral("列表是空的"));
    ASSERT_NE(picker->subTableEmptyLabel(), nullptr);
    EXPECT_EQ(picker->subTableEmptyLabel()->parentWidget(), picker->subTable());
    EXPECT_TRUE(subNames(picker).isEmpty());

    failingCities.clear();
    // Tapping the same city must ask again. If the picker took it as already loaded after the
    // failure, the request count would stay at 1.
    tapCity(picker, "H");
    ASSERT_TRUE(subListShown(picker));
    EXPECT_EQ(server.requestCount(kDistricts), 2);
    EXPECT_TRUE(picker->subTableEmptyMessage().isEmpty());
    // The label is kept for reuse and merely taken out of the table, so the check is on its
    // parent, not on the pointer to it.
    EXPECT_EQ(picker->subTableEmptyLabel()->parentWidget(), nullptr);

    // An empty list is no failure: no toast, no message.
    if (ToastView* toast = Toast::currentToast())
        toast->hide();
    // A guarded pointer turns null if the hidden toast is deleted meanwhile, and currentToast()
    // can then be compared with it either way; a new toast would differ.
    const QPointer<ToastView> before = Toast::currentToast();
    tapCity(picker, "G");
    ASSERT_TRUE(subListShown(picker));
    EXPECT_TRUE(subNames(picker).isEmpty());
    EXPECT_TRUE(picker->subTableEmptyMessage().isEmpty());
    EXPECT_EQ(Toast::currentToast(), before.data());
}

TEST_F(CityInLandViewControllerTest, ASecondCityWhileTheFirstLoadsShowsOnlyItsDistricts)
{
    // 北京 answers after 400 ms and 上海 without delay, so the reply to the first tap arrives after
    // that to the second.
    lateCities.insert("1");
    CityInLandViewController* picker = twoLevels();
    tapCity(picker, "B");
    EXPECT_TRUE(picker->isSubTableLoading());
    // Nothing goes back while a list is on its way.
    picker->tableViewDidSelectRowAtIndexPath(picker->subTable(), {0, 0});
    EXPECT_TRUE(holder.chosen.isEmpty());
    tapCity(picker, "S");
    ASSERT_TRUE(subListShown(picker));
    EXPECT_EQ(subNames(picker), QStringList({"黄浦区", "浦东新区", "徐汇区"}));
    // Longer than the 400 ms delay, so the overtaken reply has had time to arrive. It must not
    // replace the districts of 上海.
    TestSupport::spin(600);
    EXPECT_EQ(subNames(picker), QStringList({"黄浦区", "浦东新区", "徐汇区"}));
    EXPECT_EQ(picker->subCity()->name(), QStringLiteral("上海"));

    // The city that goes back is the one whose districts are shown, whatever the main
    // table's selection is now.
    picker->tableView()->selectRowAtIndexPath(
        rowOf(picker->regionModel2(), "G"), false, UITableView::ScrollPositionNone);
    // The main table now has 广州 selected, so reading the city from that selection would hand back
    // the wrong one.
    picker->tableViewDidSelectRowAtIndexPath(picker->subTable(), rowOf(picker->subRegionModel(), "P"));
    ASSERT_EQ(holder.chosen.size(), 2);
    EXPECT_EQ(holder.chosen[0].first.name(), QStringLiteral("上海"));
    EXPECT_EQ(holder.chosen[1].first.name(), QStringLiteral("浦东新区"));
}

TEST_F(CityInLandViewControllerTest, TheRightButtonSlidesTheDistrictsInAndOut)
{
    struct Case {
        const char* height;
        int subWidth;
    };
    // The width of the district table depends on the screen height: 208 on the taller screen, 278
    // on the shorter.
    for (const Case& c : {Case{"568", 208}, Case{"480", 278}}) {
        SCOPED_TRACE(c.height);
        // Set before the picker is built, so that its layout is made for this height.
        AppConfig::setOverride("screen.height", QString::fromLatin1(c.height));
        CityInLandViewController* picker = twoLevels();
        const int screenWidth = picker->view()->width();
        EXPECT_EQ(rightButtonTitle(picker), QStringLiteral("层叠"));
        // Starts just past the right edge of the screen: in place and at full size, but out of
        // sight.
        EXPECT_EQ(picker->subTable()->x(), screenWidth);
        EXPECT_EQ(picker->subTable()->width(), c.subWidth);
        EXPECT_EQ(picker->subTable()->height(), picker->tableView()->height());

        picker->navRightButtonOnClick();
        EXPECT_EQ(rightButtonTitle(picker), QStringLiteral("还原"));
        EXPECT_EQ(picker->tableView()->x(), 42);
        // Slid in, the district table ends at the right edge and covers part of the city table,
        // which has moved to 42, the width of the letter index.
        EXPECT_EQ(picker->subTable()->x(), screenWidth - c.subWidth);
        EXPECT_EQ(picker->subTableShadowView()->geometry(), picker->subTable()->geometry());
        EXPECT_EQ(picker->indexScroller()->width(), 42);
        // The letters flow two by two under the hot button.
        EXPECT_EQ(picker->indexButtonForTag(2)->pos(), QPoint(0, 24));
        // Buttons step 21 across and 24 down, so two fit the width of 42. Tags 2 and 3 share the
        // first row of letters at 24, and tag 4 starts the next at 48.
        EXPECT_EQ(picker->indexButtonForTag(3)->pos(), QPoint(21, 24));
        EXPECT_EQ(picker->indexButtonForTag(4)->pos(), QPoint(0, 48));
        // Tag 27 is the last of the 26 letters that start at tag 2, so its lower edge sets how far
        // the index scrolls.
        EXPECT_EQ(picker->indexScroller()->contentSize().height(), ViewExt::maxY(picker->indexButtonForTag(27)));

        picker->navRightButtonOnClick();
        EXPECT_EQ(rightButtonTitle(picker), QStringLiteral("层叠"));
        // Back in place, the city table reaches the right edge again, wherever its left edge lies.
        EXPECT_EQ(picker->tableView()->x() + picker->tableView()->width(), screenWidth);
        EXPECT_EQ(picker->subTable()->x(), screenWidth);
        // Removes this round's picker, so the next height starts from the same screen stack.
        navigation->popViewControllerAnimated(false);
    }
}

} // namespace

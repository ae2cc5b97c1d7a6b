/*
 * Checks that the two store map entries, opened through the shared router, each create their
 * screen, push it and hand it back with its model filled from the entry's fields. The router is
 * shared by the whole process, so it is emptied and registered anew before the test and emptied
 * again after it.
 */
#include "places/PlacesFlows.h"

#include "ScreenStackTest.h"
#include "SettingsTest.h"

#include "core/flow/FlowRouter.h"
#include "core/flow/StoreMapEntry.h"
#include "core/flow/StoreSystemMapEntry.h"
#include "places/maps/StoreGoogleMapController.h"
#include "places/maps/StoreMapController.h"
#include "places/models/StoreMapModel.h"
#include "platform/ui/UIAlertView.h"

#include <gtest/gtest.h>

namespace
{
class PlacesFlowsTest : public SettingsTest<ScreenStackTest>
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // Emptied first, so that only the flows registered on the next line can answer an entry.
        FlowRouter::shared().clear();
        PlacesFlows::registerFlows(FlowRouter::shared());
        // Nothing is fetched: the entries are about the screens they make.
        pointHosts({"host.googleGeocode", "host.mapTiles", "host.nominatim"}, QStringLiteral("http://127.0.0.1:9"));
    }
    void TearDown() override
    {
        // Alerts are closed before the base class tears down, so that none stays up for a later
        // test.
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        FlowRouter::shared().clear();
        SettingsTest::TearDown();
    }
};

TEST_F(PlacesFlowsTest, TheStoreMapEntriesMakePushAndAnswerTheirScreens)
{
    UIViewController* made
        = FlowRouter::shared().openEntry(StoreMapEntry{.address = QStringLiteral("上海市黄浦区南京东路300号"),
                                             .name = QStringLiteral("上海人民广场店"),
                                             .x = QStringLiteral("121.48"),
                                             .y = QStringLiteral("31.235"),
                                             .city = QStringLiteral("上海")},
            navigation, false);
    auto* storeMap = qobject_cast<StoreMapController*>(made);
    ASSERT_NE(storeMap, nullptr);
    EXPECT_EQ(navigation->topViewController(), storeMap);
    EXPECT_EQ(storeMap->title(), QStringLiteral("上海人民广场店"));
    EXPECT_EQ(storeMap->model()->query(), QStringLiteral("上海市黄浦区南京东路300号"));
    // The entry carries text, with x as longitude and y as latitude. The model's coordinate takes
    // latitude first, so the two change places.
    EXPECT_EQ(storeMap->model()->coordinate(), (MapCoordinate{31.235, 121.48}));
    EXPECT_EQ(storeMap->model()->city(), QStringLiteral("上海"));

    made = FlowRouter::shared().openEntry(
        StoreSystemMapEntry{.address = QStringLiteral("北京市顺义区首都机场3号航站楼停车楼一层"),
            .name = QStringLiteral("北京首都机场T3店")},
        navigation, false);
    auto* systemMap = qobject_cast<StoreGoogleMapController*>(made);
    ASSERT_NE(systemMap, nullptr);
    EXPECT_EQ(navigation->topViewController(), systemMap);
    EXPECT_EQ(systemMap->model()->title(), QStringLiteral("北京首都机场T3店"));
    EXPECT_EQ(systemMap->model()->query(), QStringLiteral("北京市顺义区首都机场3号航站楼停车楼一层"));
    // This entry has an address but no coordinate, and no geocoding host answers, so no position
    // has been found.
    EXPECT_FALSE(systemMap->model()->success());
}
} // namespace

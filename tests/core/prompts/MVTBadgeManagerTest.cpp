/*
 * Checks how MVTBadgeManager keeps a count per key in the main store and when that changes the
 * number on the application icon. The icon does not show the sum of the counts; setBadge() leaves
 * it alone until no count is left and then sets it to 0.
 */
#include "MainStoreFixture.h"

#include "platform/ui/UIApplication.h"

namespace
{

class MVTBadgeManagerTest : public MainStoreFixture
{
protected:
    void SetUp() override
    {
        MainStoreFixture::SetUp();
        UIApplication::sharedApplication()->setApplicationIconBadgeNumber(0);
    }
    static int iconBadge() { return UIApplication::sharedApplication()->applicationIconBadgeNumber(); }
    static void setIconBadge(int number) { UIApplication::sharedApplication()->setApplicationIconBadgeNumber(number); }

    // Fetched before SetUp() resets the shared manager and used again after restart(), so it
    // relies on a reset keeping the object in place.
    MVTBadgeManager* badges = MVTBadgeManager::sharedManager();
};

TEST_F(MVTBadgeManagerTest, ClearResetsTheIconBadgeAndSubNeverGoesBelowZero)
{
    setIconBadge(5);
    badges->clear();
    EXPECT_EQ(iconBadge(), 0);
    badges->sub();
    EXPECT_EQ(iconBadge(), 0);
    setIconBadge(3);
    badges->sub();
    EXPECT_EQ(iconBadge(), 2);
}

TEST_F(MVTBadgeManagerTest, IconBadgeIsClearedOnlyWhenNoCountIsLeft)
{
    setIconBadge(5);
    badges->setBadge(2, "orders");
    badges->setBadge(3, "messages");
    EXPECT_EQ(iconBadge(), 5);
    badges->setBadge(0, "orders");
    // The counts now add up to 3, so an icon still at 5 shows that no sum is written to it.
    EXPECT_EQ(iconBadge(), 5);
    badges->setBadge(0, "messages");
    EXPECT_EQ(iconBadge(), 0);
}

TEST_F(MVTBadgeManagerTest, CountsAreDecimalTextsInTheMainStore)
{
    badges->setBadge(-4, "orders");
    EXPECT_EQ(SharedPreference::mainSharedPreference()->obtainObject("MVTBadgeManager").toMap(),
        (QVariantMap{{"orders", "-4"}}));
    restart();
    EXPECT_EQ(badges->badgeForKey("orders"), -4);
    EXPECT_EQ(badges->badgeForKey("absent"), 0);

    // A count that is no number reads as 0 and leaves no badge.
    SharedPreference* main = SharedPreference::mainSharedPreference();
    main->putObject(QVariantMap{{"odd", "abc"}}, "MVTBadgeManager");
    // restart() reads the file again, so a value that was put but not committed would be lost.
    ASSERT_TRUE(main->commit());
    restart();
    setIconBadge(2);
    EXPECT_EQ(badges->badgeForKey("odd"), 0);
    badges->updateApplicationBadge();
    EXPECT_EQ(iconBadge(), 0);

    badges->clear();
    restart();
    EXPECT_TRUE(badges->dictionary().isEmpty());
}

} // namespace

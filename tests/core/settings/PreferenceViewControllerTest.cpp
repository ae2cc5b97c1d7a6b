/*
 * Drives the preference screen with mouse clicks on its row switches and checks what reaches the
 * main store, the prompt manager and the push service. Those three are shared by the whole
 * process, so the fixture resets them before and after each test. Persistence is proved with
 * restart(), which drops the shared objects so that the next read has to come from the file. The
 * order of calls matters: the filter value is expected in the file only after close(), the push
 * value while the screen is still open.
 */
#include "core/settings/PreferenceViewController.h"

#include "ScreenStackTest.h"
#include "TestSupport.h"

#include "core/prompts/PromptDialogManager.h"
#include "core/storage/SharedPreference.h"
#include "platform/base/AppPaths.h"
#include "platform/system/PushService.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/ViewExt.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
// A fresh installation: no main store file and push not registered.
class PreferenceViewControllerTest : public ScreenStackTest
{
protected:
    void SetUp() override
    {
        // The reset brackets the base fixture: it runs before the base set-up and after the base
        // tear-down, so nothing a closing screen stores is left for the next test.
        freshInstall();
        ScreenStackTest::SetUp();
    }
    void TearDown() override
    {
        ScreenStackTest::TearDown();
        freshInstall();
    }
    static void freshInstall()
    {
        QFile::remove(AppPaths::documentsFile(QStringLiteral("pref_movanta.plist")));
        PushService::sharedService()->unregisterForRemoteNotifications();
        // Comes last because removing the file leaves the store objects in memory, and they could
        // still answer with the earlier values.
        restart();
    }
    static void restart()
    {
        SharedPreference::resetRegistryForTesting();
        PromptDialogManager::resetSharedForTesting();
    }

    PreferenceViewController* open()
    {
        auto* screen = new PreferenceViewController;
        navigation->pushViewController(screen, false);
        return screen;
    }
    void close(PreferenceViewController* screen)
    {
        // Popping leaves the screen to a deferred delete, which does not run by itself while no
        // event loop is turning. Sending those events by hand runs the destructor here, and the
        // cleared QPointer proves it, so callers can rely on all that the screen does on its way
        // out.
        QPointer<PreferenceViewController> watched(screen);
        navigation->popViewControllerAnimated(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(watched.isNull());
    }
    // Gives null when the row has no cell or its accessory is not a UISwitch. Row 0 is message
    // push, row 1 the saved filters and row 2 the prompts.
    static UISwitch* switchOf(PreferenceViewController* screen, int row)
    {
        UITableViewCell* cell = screen->tableView()->cellForRowAtIndexPath({0, row});
        return cell ? qobject_cast<UISwitch*>(cell->accessoryView()) : nullptr;
    }
    static void tap(UISwitch* toggle) { QTest::mouseClick(toggle, Qt::LeftButton); }
};

TEST_F(PreferenceViewControllerTest, SwitchesShowTheStoreAndCarryTheirRowAsTag)
{
    SharedPreference::mainSharedPreference()->putBOOL(true, "SaveFilters");
    PreferenceViewController* screen = open();
    // Every prompt starts on, so the prompt switch follows them.
    const bool expected[] = {false, true, true};
    for (int row = 0; row < 3; ++row) {
        UISwitch* toggle = switchOf(screen, row);
        ASSERT_NE(toggle, nullptr) << row;
        EXPECT_EQ(toggle->size(), QSize(79, 27));
        EXPECT_EQ(ViewExt::tag(toggle), row);
        EXPECT_EQ(toggle->isOn(), expected[row]) << row;
    }
    TestSupport::savePicture(&window, "preference_screen");
}

TEST_F(PreferenceViewControllerTest, PromptSwitchTurnsEveryPromptOffAndShowsOffWhenReopened)
{
    PreferenceViewController* screen = open();
    UISwitch* prompts = switchOf(screen, 2);
    ASSERT_TRUE(prompts->isOn());
    tap(prompts);
    EXPECT_TRUE(PromptDialogManager::sharedPromptDialogManager()->isAllDisable());
    for (const QString& title : PromptDialogManager::knownPrompts())
        EXPECT_FALSE(PromptDialogManager::sharedPromptDialogManager()->isEnableForKey(title, true))
            << title.toStdString();
    close(screen);

    // With the manager dropped as well, the off state seen next can only come from what was
    // stored.
    restart();
    screen = open();
    EXPECT_FALSE(switchOf(screen, 2)->isOn());
    tap(switchOf(screen, 2));
    EXPECT_TRUE(PromptDialogManager::sharedPromptDialogManager()->isAllEnable());
}

TEST_F(PreferenceViewControllerTest, MixedPromptsLeaveTheStoredSwitchAsItWas)
{
    // With one prompt off and one on, the manager is neither all enabled nor all disabled, so the
    // stored false under PromptBox has to decide what the switch shows. This needs at least two
    // known prompts.
    const QStringList known = PromptDialogManager::knownPrompts();
    ASSERT_GE(known.size(), 2);
    SharedPreference::mainSharedPreference()->putBOOL(false, "PromptBox");
    PromptDialogManager::sharedPromptDialogManager()->disableForKey(known.at(0));
    PromptDialogManager::sharedPromptDialogManager()->enableForKey(known.at(1));
    PreferenceViewController* screen = open();
    EXPECT_FALSE(switchOf(screen, 2)->isOn());
}

TEST_F(PreferenceViewControllerTest, MessagePushRegistersAndIsCommittedAtOnce)
{
    PreferenceViewController* screen = open();
    PushService* push = PushService::sharedService();
    UISwitch* toggle = switchOf(screen, 0);
    ASSERT_FALSE(toggle->isOn());

    tap(toggle);
    EXPECT_TRUE(push->isRegistered());
    // Read as after a crash: only the file counts.
    restart();
    EXPECT_TRUE(SharedPreference::mainSharedPreference()->obtainBOOL("MessagePush"));

    tap(toggle);
    EXPECT_FALSE(push->isRegistered());
    restart();
    // The default passed is true, so a false result shows that false was really written; a missing
    // key would give true.
    EXPECT_FALSE(SharedPreference::mainSharedPreference()->obtainBOOL("MessagePush", true));
}

TEST_F(PreferenceViewControllerTest, FilterSwitchStartsOnWhenAbsentAndIsWrittenWhenTheScreenGoesAway)
{
    PreferenceViewController* screen = open();
    ASSERT_TRUE(switchOf(screen, 1)->isOn());
    tap(switchOf(screen, 1));
    // The screen's own store has the change at once, while the file is checked only after the
    // screen is gone.
    EXPECT_FALSE(screen->pref()->obtainBOOL("SaveFilters", true));
    EXPECT_FALSE(PushService::sharedService()->isRegistered());
    close(screen);
    restart();
    EXPECT_FALSE(SharedPreference::mainSharedPreference()->obtainBOOL("SaveFilters", true));
}
} // namespace

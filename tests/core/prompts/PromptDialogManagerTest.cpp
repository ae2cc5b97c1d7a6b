/*
 * Checks the switches PromptDialogManager keeps for prompts by their titles, and their way through
 * the main store. After restart() the shared objects are read anew, so what a test sees then has
 * come from the file. The shared manager has to be fetched again after each restart.
 */
#include "MainStoreFixture.h"

#include "platform/base/PlistCodec.h"

namespace
{

const QString kOneWayFee = QString::fromUtf8("异地还车费");
const QString kRealTime = QString::fromUtf8("实时搜索");

using PromptDialogManagerTest = MainStoreFixture;

TEST_F(PromptDialogManagerTest, FirstStartShowsEveryKnownPrompt)
{
    PromptDialogManager* manager = PromptDialogManager::sharedPromptDialogManager();
    EXPECT_EQ(manager, PromptDialogManager::sharedPromptDialogManager());
    EXPECT_TRUE(manager->isEnableForKey(kOneWayFee));
    EXPECT_TRUE(manager->isEnableForKey(kRealTime));
    EXPECT_TRUE(manager->isAllEnable());
    EXPECT_FALSE(manager->isAllDisable());
    EXPECT_FALSE(QFile::exists(mainStorePath())) << "nothing is committed at start";
    // The switches are in the main store, so its next commit by anyone writes them.
    EXPECT_EQ(SharedPreference::mainSharedPreference()->obtainObject("ProDlgMgDict").toMap(), manager->dictionary());

    // Titles never stored give the default asked for.
    EXPECT_FALSE(manager->isEnableForKey("其他"));
    EXPECT_TRUE(manager->isEnableForKey("其他", true));
}

TEST_F(PromptDialogManagerTest, SwitchesSurviveARestart)
{
    // The test commits nothing itself, so the switch can survive only if disableForKey() does.
    PromptDialogManager::sharedPromptDialogManager()->disableForKey(kRealTime);
    restart();
    PromptDialogManager* manager = PromptDialogManager::sharedPromptDialogManager();
    // Asked with a default of true, so false can only come from the stored switch.
    EXPECT_FALSE(manager->isEnableForKey(kRealTime, true));
    EXPECT_TRUE(manager->isEnableForKey(kOneWayFee, true));
    EXPECT_FALSE(manager->isAllEnable());
    EXPECT_FALSE(manager->isAllDisable());

    manager->enableForKey(kRealTime);
    EXPECT_TRUE(manager->isAllEnable());
    restart();
    EXPECT_TRUE(PromptDialogManager::sharedPromptDialogManager()->isEnableForKey(kRealTime));
    const QVariantMap onDisk = PlistCodec::dictionaryFromFile(mainStorePath()).value("ProDlgMgDict").toMap();
    // The switch has to be written as a plist boolean, not as a number or text.
    EXPECT_EQ(onDisk.value(kRealTime).typeId(), QMetaType::Bool);
}

TEST_F(PromptDialogManagerTest, SwitchingAllCoversPromptsNotStoredYet)
{
    // An installation that stored only one switch.
    SharedPreference* main = SharedPreference::mainSharedPreference();
    // kRealTime is missing on purpose, and the other title is one the manager does not know by
    // itself.
    main->putObject(QVariantMap{{kOneWayFee, true}, {"其他", true}}, "ProDlgMgDict");
    ASSERT_TRUE(main->commit());
    restart();

    PromptDialogManager* manager = PromptDialogManager::sharedPromptDialogManager();
    // Has to reach both groups: the known prompts, stored or not, and the stored titles that are
    // not known.
    manager->disableAll();
    EXPECT_TRUE(manager->isAllDisable());
    EXPECT_FALSE(manager->isEnableForKey(kRealTime, true));
    EXPECT_FALSE(manager->isEnableForKey("其他", true));

    restart();
    manager = PromptDialogManager::sharedPromptDialogManager();
    EXPECT_TRUE(manager->isAllDisable());
    manager->enableAll();
    EXPECT_TRUE(manager->isAllEnable());
    // The two known prompts and the extra stored title.
    EXPECT_EQ(manager->dictionary().size(), 3);
}

} // namespace

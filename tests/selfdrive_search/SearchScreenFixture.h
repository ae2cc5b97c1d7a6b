#pragma once

#include "ScreenServerTest.h"

#include "core/foundation/MVTSetting.h"
#include "core/prompts/PromptDialogManager.h"
#include "core/storage/SharedPreference.h"
#include "platform/base/AppPaths.h"
#include "platform/ui/Toast.h"

#include <QFile>
#include <QPointer>

// A fresh installation of the search screens: no stores, no filter archive, no located
// city, every prompt on, and every service host on a loopback server the test programs.
// Car pictures are not part of these tests: the rows keep their placeholder.
class SearchScreenFixture : public ScreenServerTest
{
protected:
    SearchScreenFixture()
        : ScreenServerTest({"host.interface", "host.statistics", "host.picture"}, {QStringLiteral("/car_pic/")})
    {
    }
    void SetUp() override
    {
        freshInstall();
        ScreenServerTest::SetUp();
    }
    void TearDown() override
    {
        ScreenServerTest::TearDown();
        freshInstall();
    }
    static void freshInstall()
    {
        for (const char* name : {"pref_movanta.plist", "isSear_movanta.plist", "filters_.plist"})
            QFile::remove(AppPaths::documentsFile(QString::fromLatin1(name)));
        restart();
        MVTSetting::instance().setCurrCityId(QString());
        MVTSetting::instance().setCurrCityName(QString());
    }
    // Reads every store from its file again, as after a restart of the app.
    static void restart()
    {
        SharedPreference::resetRegistryForTesting();
        PromptDialogManager::resetSharedForTesting();
    }
    static SharedPreference* mainStore() { return SharedPreference::mainSharedPreference(); }
    static SharedPreference* lastSearchStore() { return SharedPreference::isSelectedSearSharedPreference(); }
};

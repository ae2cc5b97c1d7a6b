#pragma once

#include "ScreenServerTest.h"

#include "core/storage/SharedPreference.h"
#include "core/ui/IndicatorView.h"
#include "overseas/models/FiltersWList.h"
#include "platform/base/AppPaths.h"

#include <QFile>

// A fresh installation of the overseas screens: no stores, no filter list in Documents, and
// the overseas and interface hosts on a loopback server the test programs; pictures are
// not part of these tests.
class OverseasScreenFixture : public ScreenServerTest
{
protected:
    OverseasScreenFixture()
        : ScreenServerTest({"host.overseas", "host.interface", "host.statistics"}, {QStringLiteral("/upimg/")})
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
        IndicatorView::stopShared();
        freshInstall();
    }
    static void freshInstall()
    {
        for (const QString& name : {QStringLiteral("pref_movanta.plist"), FiltersWList::fileName()})
            QFile::remove(AppPaths::documentsFile(name));
        SharedPreference::resetRegistryForTesting();
    }
    static SharedPreference* mainStore() { return SharedPreference::mainSharedPreference(); }
    // The alert's message, after which it is closed with its first button.
    static QString takeAlert()
    {
        UIAlertView* shown = alert();
        if (!shown)
            return QString();
        const QString message = shown->message();
        shown->tapButtonAtIndex(0);
        return message;
    }
};

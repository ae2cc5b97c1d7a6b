#pragma once

#include "ScreenStackTest.h"
#include "ServiceModelTest.h"

#include "core/foundation/MVTSetting.h"
#include "core/prompts/PromptDialogManager.h"
#include "core/storage/SharedPreference.h"
#include "platform/base/AppPaths.h"
#include "platform/ui/Toast.h"
#include "platform/ui/UIActionSheet.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSet>

// A fresh installation of the search screens: no stores, no filter archive, no located
// city, every prompt on, and every service host on a loopback server the test programs
// (unprogrammed paths hang, so nothing reaches further than the test wants).
class SearchScreenFixture : public ServiceModelTest<ScreenStackTest>
{
protected:
    SearchScreenFixture()
        : ServiceModelTest({"host.interface", "host.statistics", "host.picture"})
    {
    }
    void SetUp() override
    {
        freshInstall();
        ServiceModelTest::SetUp();
        server.setHandler([this](const RecordedRequest& request) -> std::optional<LoopbackResponse> {
            if (programmed.contains(request.path))
                return std::nullopt;
            // Car pictures are not part of these tests: the rows keep their placeholder.
            if (request.path.startsWith(QLatin1String("/car_pic/")))
                return LoopbackResponse::text("not found", 404);
            return LoopbackResponse::hanging();
        });
    }
    void TearDown() override
    {
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        for (UIActionSheet* sheet : UIActionSheet::visibleActionSheets())
            sheet->dismissWithClickedButtonIndex(0, false);
        navigation->popToRootViewControllerAnimated(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ServiceModelTest::TearDown();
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
    template <class T> T* top() const { return dynamic_cast<T*>(navigation->topViewController()); }
    static UIAlertView* alert() { return UIAlertView::topAlert(); }
    static QString alertMessage() { return alert() ? alert()->message() : QString(); }

    // The answer of a path from now on, or to its next request only.
    void answer(const QString& path, const LoopbackResponse& response)
    {
        programmed.insert(path);
        server.route(path, response);
    }
    void answerOnce(const QString& path, const LoopbackResponse& response)
    {
        programmed.insert(path);
        server.enqueue(path, response);
    }

    QSet<QString> programmed;
};

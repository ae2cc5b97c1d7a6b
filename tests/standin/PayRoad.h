#pragma once

#include "AccountService.h"
#include "EndToEndSteps.h"
#include "HomeWindow.h"
#include "RecordingModelDelegate.h"
#include "StandinClient.h"
#include "StandinServer.h"
#include "StartedPrograms.h"
#include "TestPaths.h"
#include "TestSupport.h"

#include "account/models/Login.h"
#include "core/app/MVTAppDelegate.h"
#include "orders/MVTURLHandler.h"
#include "orders/models/MVTPayAlipay.h"
#include "orders/models/VadedoOrderDetails.h"
#include "platform/base/AppConfig.h"
#include "platform/system/AppInstance.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIApplication.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>

// The application as the app makes it: its navigation stack is the home window's.
class HomeDelegate : public MVTAppDelegate
{
public:
    explicit HomeDelegate(UINavigationController* navigation)
        : m_navigation(navigation)
    {
    }
    UINavigationController* navigationController() override { return m_navigation; }

private:
    UINavigationController* m_navigation;
};

// The app in-process against the stand-in, with the real payment app program, which answers
// by itself and returns through the real app program, as on the phone.
class PayRoadTest : public ::testing::Test
{
protected:
    static constexpr int kWaitMs = 30000;

    void SetUp() override
    {
        ASSERT_NE(standin.start(), 0);
        ASSERT_NE(standin.startTls(), 0);
        for (const char* host : {"host.interface", "host.statistics", "host.picture"})
            AppConfig::setOverride(QString::fromLatin1(host), standin.baseUrl());
        for (const char* host : {"host.account", "host.orders", "host.pay"})
            AppConfig::setOverride(QString::fromLatin1(host), standin.tlsBaseUrl());
        AppConfig::setOverride(QStringLiteral("net.trustedCertificates"), StandinServer::certificatePath());
        AppConfig::setOverride(QStringLiteral("payapp.program"), QStringLiteral(MOVANTA_PAYAPP_BINARY));
        // What the two programs read: the payment app's gateway and answer, and the app it returns to.
        qputenv("MOVANTA_HOST_PAY", standin.tlsBaseUrl().toUtf8());
        qputenv("MOVANTA_NET_TRUSTEDCERTIFICATES", StandinServer::certificatePath().toUtf8());
        qputenv("MOVANTA_APP_PROGRAM", MOVANTA_APP_BINARY);
        qputenv("MOVANTA_PAYAPP_ANSWER", "confirm");
        UIAnimationSettings::setAnimationsEnabled(false);
        EndToEndSteps::freshApp();
        ASSERT_TRUE(instance.listen());
        // What the app's delegate does with a URL another start hands over.
        QObject::connect(&instance, &AppInstance::messageReceived, [](const QVariantMap& message) {
            MVTURLHandler::applicationOpenURLSourceApplicationAnnotation(UIApplication::sharedApplication(),
                QUrl(message.value(QString::fromLatin1(AppInstance::kURLKey)).toString()), QString(), QVariant());
        });
    }
    // The demo account signed in through the app's own sign-in request.
    static void signInAsDemo() { EndToEndSteps::signInAsDemo(kWaitMs); }
    void TearDown() override
    {
        MVTPayAlipay::sharedInstance()->setDidPayFinished(nullptr, {});
        for (const char* name :
            {"MOVANTA_HOST_PAY", "MOVANTA_NET_TRUSTEDCERTIFICATES", "MOVANTA_APP_PROGRAM", "MOVANTA_PAYAPP_ANSWER"})
            qunsetenv(name);
        UIAnimationSettings::setAnimationsEnabled(true);
        AppConfig::clearOverrides();
    }
    // The order's details, as the order screens load them before they offer the popup.
    std::unique_ptr<VadedoOrderDetails> loadOrder(const QString& sn)
    {
        RecordingModelDelegate answers;
        auto order = std::make_unique<VadedoOrderDetails>();
        order->setDelegate(&answers);
        order->loading(sn);
        EXPECT_TRUE(TestSupport::waitUntil([&] { return !answers.answers.empty(); }, kWaitMs));
        EXPECT_EQ(answers.answers.empty() ? 99 : answers.answers.front().resultCode, 0);
        order->setDelegate(nullptr);
        return order;
    }
    QJsonObject standinDetails(const QString& sn)
    {
        StandinClient client(standin.baseUrl());
        return client.get(QStringLiteral("/orders/v121128/OrderDetails.php?sn=") + sn)
            .json()
            .value(QStringLiteral("data"))
            .toObject();
    }

    // The payment app and the app it returns through, started detached: stopped after each test,
    // also one that failed half-way with the payment app waiting on its display's port.
    StartedPrograms started;
    StandinServer standin;
    AppInstance instance;
};

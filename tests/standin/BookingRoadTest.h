#pragma once

#include "EndToEndSteps.h"
#include "HomeWindow.h"
#include "PinnedClock.h"
#include "SettingsTest.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "core/app/MVTAppDelegate.h"
#include "core/ui/IndicatorView.h"
#include "platform/base/AppConfig.h"
#include "platform/map/models/MapNetwork.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <memory>

// The roads that book a quote: the app from the home screen on a stand-in whose hosts that
// carry the sign-in record answer over TLS only, the user standing in Shanghai.
class BookingRoadTest : public SettingsTest<>
{
protected:
    static constexpr int kWaitMs = 15000;

    void SetUp() override
    {
        ASSERT_NE(standin.start(), 0);
        ASSERT_NE(standin.startTls(), 0);
        standin.config().setToday(QDate(2025, 9, 20));
        pointAppAt(standin.baseUrl(), standin.tlsBaseUrl());
        AppConfig::setOverride(QStringLiteral("net.trustedCertificates"), StandinServer::certificatePath());
        AppConfig::setOverride(QStringLiteral("location.fixed"), QStringLiteral("31.228000,121.470000"));
        MapNetwork::clearCache();
        UIAnimationSettings::setAnimationsEnabled(false);
        EndToEndSteps::startAfresh();
        AppFlows::registerAll();
    }
    void TearDown() override
    {
        IndicatorView::stopShared();
        EndToEndSteps::closeApp();
        SettingsTest::TearDown();
    }

    // Every host at a stand-in's two sides.
    static void pointAppAt(const QString& plainBaseUrl, const QString& tlsBaseUrl)
    {
        pointHosts(
            {"host.statistics", "host.chauffeur", "host.overseas", "host.picture", "host.website", "host.nominatim",
                "host.osrmDriving", "host.osrmFoot", "host.otp", "host.overpass", "host.mapTiles"},
            plainBaseUrl);
        // The hosts whose requests carry the sign-in record or the user's position are reached
        // over TLS only.
        pointHosts({"host.interface", "host.account", "host.orders", "host.pay", "host.googleGeocode",
                       "host.googleDirections"},
            tlsBaseUrl);
    }
    template <class T> T* waitForTop() { return EndToEndSteps::waitForTop<T>(navigation); }
    // The home screen at the root of the app now running.
    HomeViewController* home() const
    {
        return dynamic_cast<HomeViewController*>(navigation->viewControllers().value(0));
    }
    // The app closed and started again on the same home folder: its screens and what it holds
    // in memory gone, the files it keeps there, a new home screen in a new window.
    void restartApp()
    {
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        navigation->popToRootViewControllerAnimated(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.window.hide();
        EndToEndSteps::restartInMemory();
        m_restarted = std::make_unique<HomeWindow>();
        navigation = m_restarted->navigation;
    }
    // The logged requests to a path.
    QList<QJsonObject> entries(const QString& path)
    {
        QList<QJsonObject> found;
        for (const QJsonValue& entry : standin.log().toJson()) {
            if (entry.toObject().value("path").toString() == path)
                found.append(entry.toObject());
        }
        return found;
    }
    static QUrlQuery queryOf(const QJsonObject& entry) { return QUrlQuery(entry.value("query").toString()); }
    static QString value(const QJsonObject& entry, const QString& key)
    {
        return queryOf(entry).queryItemValue(key, QUrl::FullyDecoded);
    }
    static UIAlertView* alertShown()
    {
        TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, kWaitMs);
        return UIAlertView::topAlert();
    }

    PinnedClock pin{QDate(2025, 9, 20)};
    StandinServer standin;
    MVTAppDelegate appDelegate;
    HomeWindow app;
    UINavigationController* navigation = app.navigation;

private:
    std::unique_ptr<HomeWindow> m_restarted;
};

#pragma once

#include "ScreenStackTest.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "platform/base/AppConfig.h"
#include "platform/map/models/MapNetwork.h"
#include "platform/ui/UIAlertView.h"

// A screen stack whose map servers (the open ones and Google's) are one loopback server,
// answering by path prefix, for the store map screens.
class MapScreenFixture : public ServiceModelTest<ScreenStackTest>
{
protected:
    MapScreenFixture()
        : ServiceModelTest({"host.nominatim", "host.osrmDriving", "host.osrmFoot", "host.otp", "host.overpass",
                               "host.googleGeocode", "host.googleDirections"},
            Scheme::Https)
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        // No tiles: the screens are tested, not the pictures under them.
        AppConfig::setOverride(QStringLiteral("host.mapTiles"), QStringLiteral("http://127.0.0.1:9"));
        AppConfig::setOverride(QStringLiteral("location.fixed"), QString());
        MapNetwork::clearCache();
        server.setHandler([this](const RecordedRequest& request) -> std::optional<LoopbackResponse> {
            for (const auto& [prefix, reply] : answers) {
                if (request.path.startsWith(prefix))
                    return reply;
            }
            return std::nullopt;
        });
    }
    void TearDown() override
    {
        closeAlerts();
        ServiceModelTest::TearDown();
    }

    void answer(const QString& prefix, const LoopbackResponse& reply)
    {
        for (auto& entry : answers) {
            if (entry.first == prefix) {
                entry.second = reply;
                return;
            }
        }
        answers.append({prefix, reply});
    }
    // The message of the alert on top, empty when none shows.
    static QString topAlertMessage()
    {
        UIAlertView* alert = UIAlertView::topAlert();
        return alert ? alert->message() : QString();
    }
    static void closeAlerts()
    {
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
    }

    QList<QPair<QString, LoopbackResponse>> answers;
};

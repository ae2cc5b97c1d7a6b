#pragma once

#include "LoopbackServer.h"
#include "ScreenStackTest.h"
#include "TestPaths.h"
#include "TestSupport.h"

#include "platform/base/AppConfig.h"
#include "platform/map/models/MapNetwork.h"
#include "platform/ui/UIAlertView.h"

#include <QFile>

// A screen stack whose map servers (the open ones and Google's) are one loopback server,
// answering by path prefix, for the store map screens.
class MapScreenFixture : public ScreenStackTest
{
protected:
    void SetUp() override
    {
        ScreenStackTest::SetUp();
        ASSERT_TRUE(server.start());
        for (const char* host : {"host.nominatim", "host.osrmDriving", "host.osrmFoot", "host.otp", "host.overpass",
                 "host.googleGeocode", "host.googleDirections"})
            AppConfig::setOverride(QString::fromLatin1(host), server.baseUrl());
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
        AppConfig::clearOverrides();
        ScreenStackTest::TearDown();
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
    static QByteArray fixture(const char* name)
    {
        QFile file(QStringLiteral(MOVANTA_TEST_FIXTURE_DIR "/map/") + QString::fromLatin1(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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

    LoopbackServer server;
    QList<QPair<QString, LoopbackResponse>> answers;
};

#pragma once

#include "LoopbackServer.h"
#include "ScreenStackTest.h"

#include "platform/base/AppConfig.h"
#include "platform/ui/UIActionSheet.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringList>

// A shown screen stack whose service hosts are a loopback server the test programs:
// unprogrammed paths hang, so nothing reaches further than the test wants, and paths under
// the missing prefixes (pictures) answer 404. Alerts, sheets and pushed screens go at the end.
class ScreenServerTest : public ScreenStackTest
{
protected:
    ScreenServerTest(const QStringList& hosts, const QStringList& missingPrefixes)
        : m_hosts(hosts)
        , m_missingPrefixes(missingPrefixes)
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        server.setHandler([this](const RecordedRequest& request) -> std::optional<LoopbackResponse> {
            if (programmed.contains(request.path))
                return std::nullopt;
            for (const QString& prefix : std::as_const(m_missingPrefixes)) {
                if (request.path.startsWith(prefix))
                    return LoopbackResponse::text("not found", 404);
            }
            return LoopbackResponse::hanging();
        });
        for (const QString& host : std::as_const(m_hosts))
            AppConfig::setOverride(QStringLiteral("host.") + host, server.baseUrl());
        ScreenStackTest::SetUp();
    }
    void TearDown() override
    {
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        for (UIActionSheet* sheet : UIActionSheet::visibleActionSheets())
            sheet->dismissWithClickedButtonIndex(0, false);
        navigation->popToRootViewControllerAnimated(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScreenStackTest::TearDown();
        AppConfig::clearOverrides();
    }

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

    LoopbackServer server;
    QSet<QString> programmed;

private:
    QStringList m_hosts;
    QStringList m_missingPrefixes;
};

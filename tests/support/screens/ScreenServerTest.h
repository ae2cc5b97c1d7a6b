#pragma once

#include "ScreenStackTest.h"
#include "ServiceModelTest.h"

#include "platform/ui/UIActionSheet.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringList>

// A shown screen stack whose service hosts ("host.interface", ...) are a loopback server the
// test programs: unprogrammed paths hang, so nothing reaches further than the test wants, and
// paths under the missing prefixes (pictures) answer 404. Alerts, sheets and pushed screens
// go at the end.
class ScreenServerTest : public ServiceModelTest<ScreenStackTest>
{
protected:
    ScreenServerTest(const QStringList& hosts, const QStringList& missingPrefixes, Scheme scheme = Scheme::Http)
        : ServiceModelTest(hosts, scheme)
        , m_missingPrefixes(missingPrefixes)
    {
    }

    void SetUp() override
    {
        ServiceModelTest::SetUp();
        server.setHandler([this](const RecordedRequest& request) -> std::optional<LoopbackResponse> {
            if (programmed.contains(request.path))
                return std::nullopt;
            for (const QString& prefix : std::as_const(m_missingPrefixes)) {
                if (request.path.startsWith(prefix))
                    return LoopbackResponse::text("not found", 404);
            }
            return LoopbackResponse::hanging();
        });
    }
    void TearDown() override
    {
        closeScreens();
        ServiceModelTest::TearDown();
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

    QSet<QString> programmed;

private:
    QStringList m_missingPrefixes;
};

/*
 * Loads pages from a loopback server in the real web engine and compares the order of delegate
 * callbacks, the address the view keeps and the requests that reached the server. Helpers run the
 * event loop until the engine has answered, so that tests can read its results as return values. A
 * navigation is put to the delegate first: a refusal leaves the page as it was, and an accepted
 * telephone link goes to the URL opener, which only records it here.
 */
#include "platform/web/WebEngineWebView.h"

#include "LoopbackServer.h"
#include "RealWebEngine.h"
#include "RecordingWebViewDelegate.h"
#include "TestSupport.h"

#include "platform/base/AppConfig.h"
#include "platform/system/UrlOpener.h"
#include "platform/web/WebView.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The charset is sent in the header as well, so a page without a meta tag still has its Chinese
// text decoded as UTF-8.
LoopbackResponse html(const QByteArray& body)
{
    LoopbackResponse response;
    response.body = body;
    response.headers = {{"Content-Type", "text/html; charset=utf-8"}};
    return response;
}

// The engine itself, on the offscreen platform, against pages of a loopback server.
class WebEngineWebViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come before a view is created. GoogleTest runs TearDown() after a skip too, and
        // the view is null then, so that method must not use it.
        SKIP_WITHOUT_REAL_WEB_ENGINE();
        view.reset(WebView::create());
        ASSERT_NE(qobject_cast<WebEngineWebView*>(view.get()), nullptr) << "the engine plugin did not load";
        ASSERT_TRUE(server.start());
        server.route("/page.html",
            html("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>活动页</title></head>"
                 "<body style=\"margin:0;background:#fff3e0\"><p id=\"x\">你好</p><div "
                 "style=\"height:2000px\"></div></body></html>"));
        view->resize(320, 416);
        view->show();
        // Set before any load, so the recorded events are complete from the first question on.
        view->setDelegate(&delegate);
        UrlOpener::setRecording(true);
        UrlOpener::clearRecordedURLs();
    }
    void TearDown() override { UrlOpener::clearRecordedURLs(); }

    // True means that the load ended, in success or in failure; false means that 20 seconds
    // passed. Callers tell the two endings apart by the delegate's records.
    bool loadAndWait(const QUrl& url)
    {
        // Only events after this index count. With three events left from an earlier page, the
        // search starts at index 3, and the old "finish" cannot end the wait.
        const qsizetype before = delegate.events.size();
        view->loadRequest(url);
        return TestSupport::waitUntil(
            [&] {
                const QStringList tail = delegate.events.mid(before);
                return tail.contains("finish") || tail.contains("fail");
            },
            20000);
    }

    // Turns the engine's callback into a return value. A script that is not answered within 10
    // seconds gives an invalid QVariant, which reads as an empty string.
    QVariant evaluate(const QString& script)
    {
        QVariant result;
        bool done = false;
        view->evaluateJavaScript(script, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        TestSupport::waitUntil([&] { return done; }, 10000);
        return result;
    }

    RealWebEngine engine;
    LoopbackServer server;
    RecordingWebViewDelegate delegate;
    // Declared last and so destroyed first, while the delegate, the server and the engine still
    // exist.
    std::unique_ptr<WebView> view;
};

TEST_F(WebEngineWebViewTest, LoadsAPageAsksFirstAndRunsScriptInIt)
{
    const QUrl page(server.url("/page.html"));
    ASSERT_TRUE(loadAndWait(page));
    EXPECT_EQ(delegate.events, QStringList({"should " + page.toString(), "start", "finish"}));
    EXPECT_FALSE(view->isLoading());
    EXPECT_EQ(view->url(), page);
    EXPECT_EQ(view->pageTitle(), QString::fromUtf8("活动页"));
    EXPECT_EQ(evaluate("document.getElementById('x').textContent").toString(), QString::fromUtf8("你好"));
    // The height is not certain to be known when the load finishes, so it is waited for. The tall
    // block alone accounts for 2000 pixels.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return view->contentHeight() >= 2000; }, 10000)) << view->contentHeight();
    // The engine draws its first frame a little after the load has finished.
    TestSupport::waitUntil([&] { return view->grab().toImage().pixelColor(20, 20) != Qt::white; }, 3000);
    // The wait above is not asserted: the picture is there to be looked at, and a late first frame
    // does not fail the test.
    TestSupport::savePicture(view.get(), "web_engine_page");
}

TEST_F(WebEngineWebViewTest, APageThatDoesNotAnswerFailsWithItsAddress)
{
    server.route("/gone.html", LoopbackResponse::dropped());
    const QUrl gone(server.url("/gone.html"));
    ASSERT_TRUE(loadAndWait(gone));
    ASSERT_EQ(delegate.errors.size(), 1);
    EXPECT_EQ(delegate.errors.first().failingUrl, gone);
    // Separates a load that broke down from one that was stopped, which is reported as a failure
    // too.
    EXPECT_FALSE(delegate.errors.first().isCancelled());
    EXPECT_FALSE(delegate.events.contains("finish"));
    EXPECT_FALSE(view->isLoading());
}

TEST_F(WebEngineWebViewTest, ARefusedNavigationKeepsThePageAndLoadsNothing)
{
    const QUrl page(server.url("/page.html"));
    ASSERT_TRUE(loadAndWait(page));
    // Installed after the first page is in, so that load is not affected by it.
    delegate.allow = [](const QUrl& url) { return url.path() != "/other.html"; };
    delegate.events.clear();
    // Forgets the first page's requests, so the count below concerns the navigation alone.
    server.clearRequests();
    evaluate("location.href = '/other.html'");
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.events.isEmpty(); }));
    // The question has been asked by now; the extra 300 ms let any start, failure or request that
    // follows it show up.
    TestSupport::spin(300);
    EXPECT_EQ(delegate.events, QStringList({"should " + server.url("/other.html")}));
    EXPECT_EQ(server.requestCount("/other.html"), 0);
    EXPECT_EQ(view->url(), page);
}

TEST_F(WebEngineWebViewTest, LinksOfOtherSchemesMadeByScriptReachTheDelegateAndLoadNothing)
{
    const QUrl page(server.url("/page.html"));
    ASSERT_TRUE(loadAndWait(page));
    // Turns down one scheme only, so the telephone link further down is accepted by the same rule.
    delegate.allow = [](const QUrl& url) { return url.scheme() != "movantabridge"; };
    delegate.events.clear();

    // Refused: asked about, then nothing at all; no start or failure of a load.
    evaluate("location.href = 'movantabridge://launchBusinessWithFlag:31'");
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.events.isEmpty(); }));
    TestSupport::spin(300);
    ASSERT_EQ(delegate.events.size(), 1);
    EXPECT_TRUE(delegate.events.first().startsWith("should movantabridge://")) << delegate.events.first().toStdString();
    EXPECT_EQ(view->url(), page);
    EXPECT_FALSE(view->isLoading());
    // A refused link does not reach the system either.
    EXPECT_TRUE(UrlOpener::recordedURLs().isEmpty());

    // Accepted: handed to the system, as a telephone link would be on the phone.
    evaluate("location.href = 'tel:10086'");
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !UrlOpener::recordedURLs().isEmpty(); }));
    EXPECT_EQ(UrlOpener::recordedURLs(), QList<QUrl>{QUrl("tel:10086")});
    // Handing the link over is no navigation: the view stays on its page.
    EXPECT_EQ(view->url(), page);
}

TEST_F(WebEngineWebViewTest, TextLoadsWithItsBaseAddress)
{
    // The closing slash matters. With it x.html resolves to /base/x.html; without it the last part
    // would be replaced, giving /x.html.
    const QUrl base(server.url("/base/"));
    view->loadHTMLString("<html><body><a id=\"a\" href=\"x.html\">x</a></body></html>", base);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return delegate.events.contains("finish"); }, 20000));
    EXPECT_EQ(view->url(), base);
    EXPECT_EQ(evaluate("document.getElementById('a').href").toString(), server.url("/base/x.html"));
}
} // namespace

TEST_F(WebEngineWebViewTest, APageOverTlsLoadsOnlyWhenItsServerPresentsATrustedCertificate)
{
    LoopbackServer secure;
    ASSERT_TRUE(secure.start(true));
    secure.route("/page.html", html("<!DOCTYPE html><html><body><p>安全</p></body></html>"));
    const QUrl page(secure.url("/page.html"));
    // True only says that the load has ended; the next two checks show that it ended in a failure.
    ASSERT_TRUE(loadAndWait(page));
    EXPECT_FALSE(delegate.events.contains("finish"));
    EXPECT_EQ(delegate.errors.size(), 1);

    AppConfig::setOverride(QStringLiteral("net.trustedCertificates"), TestSupport::certDir() + "/test-cert.pem");
    // Drops the override even when an ASSERT below leaves the test early.
    const auto forget = qScopeGuard([] { AppConfig::clearOverrides(); });
    // A recorder of its own keeps the first load's error out of the lists checked below.
    RecordingWebViewDelegate trusting;
    view.reset(WebView::create());
    view->setDelegate(&trusting);
    view->loadRequest(page);
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return trusting.events.contains("finish") || trusting.events.contains("fail"); }, 20000));
    EXPECT_TRUE(trusting.events.contains("finish")) << trusting.events.join(", ").toStdString();
    EXPECT_TRUE(trusting.errors.isEmpty());
}

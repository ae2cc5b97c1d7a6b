/*
 * Checks how a web page screen loads its address, runs the network spinner and offers a retry when
 * loading fails. Most tests use a fake web view whose finishLoad() and failLoad() decide the
 * outcome, so each result can be checked right after the call. The last test runs with the real
 * engine set-up and an empty plugin folder, and has to wait for the failure. Alerts and the
 * spinner belong to the application, not to the page, so the fixture clears them after each test.
 */
#include "core/settings/WebViewController.h"

#include "FakeWebView.h"
#include "RealWebEngine.h"
#include "ScreenStackTest.h"
#include "SettingsTest.h"
#include "TestSupport.h"

#include "core/ui/ViewControllerExt.h"
#include "platform/base/AppConfig.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
const QString kWebViewControllerAddress = QStringLiteral("http://weibo.com/movanta");

class WebViewControllerTest : public SettingsTest<ScreenStackTest>
{
protected:
    void TearDown() override
    {
        // Several alerts may be stacked, so this goes on until none is left. Button 0 is the
        // cancel button, which starts no new load.
        while (UIAlertView* alert = UIAlertView::topAlert())
            alert->dismissWithClickedButtonIndex(0, false);
        UIApplication::sharedApplication()->setNetworkActivityIndicatorVisible(false);
        SettingsTest::TearDown();
    }

    FakeWebView* open(const QString& address)
    {
        page = new WebViewController;
        ViewControllerExt::setTitle(page, QStringLiteral("Movanta官方微博"));
        // The address has to be set before the push, because showing the page is what starts the
        // load.
        page->setStrUrl(address);
        navigation->pushViewController(page, false);
        // Null when the page's web view is not the fake one, as in the test with the real engine.
        return qobject_cast<FakeWebView*>(page->webView());
    }
    static bool spinnerOn() { return UIApplication::sharedApplication()->isNetworkActivityIndicatorVisible(); }

    WebViewController* page = nullptr;
};

TEST_F(WebViewControllerTest, LoadsItsAddressWithTheSpinnerOnWhileLoading)
{
    FakeWebView* web = open(kWebViewControllerAddress);
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->requestedUrls(), QList<QUrl>{QUrl(kWebViewControllerAddress)});
    EXPECT_EQ(page->view()->size(), web->size());
    EXPECT_NE(ViewControllerExt::obtainBackButton(page), nullptr);
    EXPECT_TRUE(spinnerOn());
    web->finishLoad();
    EXPECT_FALSE(spinnerOn());
    EXPECT_EQ(UIAlertView::topAlert(), nullptr);
    TestSupport::savePicture(&window, "web_page");
}

TEST_F(WebViewControllerTest, APageWithoutAddressLoadsNothing)
{
    FakeWebView* web = open(QString());
    ASSERT_NE(web, nullptr);
    EXPECT_TRUE(web->requestedUrls().isEmpty());
    EXPECT_FALSE(spinnerOn());
}

TEST_F(WebViewControllerTest, AFailureOfThePageItselfOffersARetry)
{
    FakeWebView* web = open(kWebViewControllerAddress);
    ASSERT_NE(web, nullptr);
    web->failLoad(QUrl(kWebViewControllerAddress));
    EXPECT_FALSE(spinnerOn());
    UIAlertView* alert = UIAlertView::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->title().isEmpty());
    EXPECT_EQ(alert->message(), QString::fromUtf8("加载页面失败了，是否重试"));
    EXPECT_EQ(alert->buttonTitleAtIndex(0), QString::fromUtf8("取消"));
    EXPECT_EQ(alert->buttonTitleAtIndex(1), QString::fromUtf8("重试"));
    TestSupport::savePicture(&window, "web_page_retry");

    alert->tapButtonAtIndex(1);
    // One request from opening the page and one from the retry.
    EXPECT_EQ(web->requestedUrls().size(), 2);
    EXPECT_TRUE(spinnerOn());

    // The engine's own form of the address is the same page.
    web->failLoad(QUrl("http://WEIBO.com/movanta/"));
    ASSERT_NE(UIAlertView::topAlert(), nullptr);
    UIAlertView::topAlert()->tapButtonAtIndex(0);
    // Gives a late reload or a second alert time to turn up, since the next checks expect neither.
    TestSupport::spin(50);
    EXPECT_EQ(web->requestedUrls().size(), 2);
    EXPECT_EQ(UIAlertView::topAlert(), nullptr);
    EXPECT_EQ(navigation->topViewController(), page);
}

TEST_F(WebViewControllerTest, FailuresOfOtherAddressesAndStoppedLoadsOfferNothing)
{
    // Each case breaks one condition for the retry: the first has a real error but another
    // address, the second has the page's own address but the code of a cancelled load. The spinner
    // must go off in both.
    const struct {
        const char* name;
        QUrl failing;
        int code;
    } cases[] = {
        {"a picture of the page", QUrl("http://img.weibo.com/a.png"), -1004},
        {"a stopped load", QUrl(kWebViewControllerAddress), WebViewError::kCancelled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWebView* web = open(kWebViewControllerAddress);
        ASSERT_NE(web, nullptr);
        web->failLoad(c.failing, c.code);
        EXPECT_FALSE(spinnerOn());
        EXPECT_EQ(UIAlertView::topAlert(), nullptr);
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(WebViewControllerTest, WithoutTheEnginePluginThePageOffersItsRetry)
{
    QTemporaryDir emptyFolder;
    // Both the folder and the engine have to be in place before open(), which creates the web
    // view.
    AppConfig::setOverride("web.enginePluginDir", emptyFolder.path());
    RealWebEngine engine;
    open(kWebViewControllerAddress);
    ASSERT_NE(page->webView(), nullptr);
    EXPECT_EQ(qobject_cast<FakeWebView*>(page->webView()), nullptr);
    // No failLoad() is called here; the failure comes from the page's own attempt to load, so the
    // alert is waited for while events run.
    ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }));
    EXPECT_EQ(UIAlertView::topAlert()->message(), QString::fromUtf8("加载页面失败了，是否重试"));
    EXPECT_FALSE(spinnerOn());
    TestSupport::savePicture(&window, "web_page_without_engine");

    // Each retry fails the same way, and the page stays usable.
    UIAlertView::topAlert()->tapButtonAtIndex(1);
    ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }));
    UIAlertView::topAlert()->tapButtonAtIndex(0);
    TestSupport::spin(50);
    EXPECT_EQ(UIAlertView::topAlert(), nullptr);
    EXPECT_EQ(navigation->topViewController(), page);
    // Takes the page off the stack while the engine and the temporary folder still exist; both are
    // destroyed when this test body ends, before TearDown().
    navigation->popViewControllerAnimated(false);
}
} // namespace

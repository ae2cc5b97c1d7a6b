/*
 * Takes one browser screen through a first load, a second page, back, then reload and stop. A fake
 * web view stands in for the real one and ends a load when the test calls finishLoad, so the state
 * during a load can be checked as well as the state after it.
 */
#include "core/web/WebBrowserViewController.h"

#include "FakeWebView.h"
#include "ScreenStackTest.h"
#include "TestSupport.h"

#include "platform/ui/UIApplication.h"

#include <gtest/gtest.h>

namespace
{
using WebBrowserViewControllerTest = ScreenStackTest;

TEST_F(WebBrowserViewControllerTest, ShowsTheNewsPageUnderItsOwnTitleWithBackForwardAndReload)
{
    const QUrl news("http://m.movanta.cn/news?id=1");
    auto* browser = new WebBrowserViewController(news);
    // No page has given a title yet, so the screen shows the URL's host.
    EXPECT_EQ(browser->title(), "m.movanta.cn");
    navigation->pushViewController(browser, false);
    auto* web = qobject_cast<FakeWebView*>(browser->webView());
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->requestedUrls(), QList<QUrl>{news});
    EXPECT_EQ(browser->reloadButton()->titleForState(UIControlStateNormal), QString::fromUtf8("停止"));
    EXPECT_FALSE(browser->backButton()->isEnabled());

    web->setPageTitle(QString::fromUtf8("春节租车攻略"));
    web->finishLoad();
    EXPECT_EQ(browser->title(), QString::fromUtf8("春节租车攻略"));
    EXPECT_EQ(browser->reloadButton()->titleForState(UIControlStateNormal), QString::fromUtf8("刷新"));
    // QRect::bottom() is top + height - 1, so the added 1 makes the toolbar end exactly at the
    // view's lower edge.
    EXPECT_EQ(browser->toolbar()->geometry().bottom() + 1, browser->view()->height());
    TestSupport::savePicture(&window, "web_browser");

    ASSERT_TRUE(web->navigate(QUrl("http://m.movanta.cn/news?id=2")));
    web->finishLoad();
    EXPECT_TRUE(browser->backButton()->isEnabled());
    browser->backButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    web->finishLoad();
    EXPECT_EQ(web->url(), news);
    EXPECT_TRUE(browser->forwardButton()->isEnabled());
    EXPECT_FALSE(browser->backButton()->isEnabled());

    // Reload while idle, stop while loading.
    browser->reloadButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_TRUE(web->isLoading());
    browser->reloadButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_FALSE(web->isLoading());
    // The first tap came while idle and reloaded, so just the second counts as a stop.
    EXPECT_EQ(web->stopCount(), 1);
    EXPECT_FALSE(UIApplication::sharedApplication()->isNetworkActivityIndicatorVisible());
}
} // namespace

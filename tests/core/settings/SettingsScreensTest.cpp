/*
 * Checks the fixed content of the about and preference screens: titles, texts, layout and the page
 * that the about screen leads to. Each test pushes its screen without animation on the base
 * fixture's navigation stack, so the views can be read straight away. Web pages get a fake view
 * that records requested addresses instead of loading them.
 */
#include "FakeWebView.h"
#include "ScreenStackTest.h"
#include "TestSupport.h"

#include "core/settings/AboutViewController.h"
#include "core/settings/PreferenceViewController.h"
#include "core/settings/WebViewController.h"
#include "platform/base/AppConfig.h"
#include "platform/base/BundleInfo.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/ViewExt.h"

#include <gtest/gtest.h>

namespace
{
using SettingsScreensTest = ScreenStackTest;

TEST_F(SettingsScreensTest, AboutShowsTheVersionAndOpensTheMicroBlog)
{
    auto* about = new AboutViewController;
    navigation->pushViewController(about, false);
    EXPECT_EQ(about->title(), QString::fromUtf8("关于我们"));
    EXPECT_EQ(about->displayVersion()->text(), BundleInfo::stringForKey("CFBundleShortVersionString"));
    EXPECT_FALSE(about->displayVersion()->text().isEmpty());
    // The content is as wide as the scroll view and ends at the bottom of the description, so the
    // screen scrolls only downwards and no further than its text.
    EXPECT_EQ(about->scrollView()->contentSize(),
        QSizeF(ViewExt::width(about->scrollView()), ViewExt::maxY(about->describeLabel())));
    TestSupport::savePicture(&window, "about_screen");

    about->actionFocusOn();
    auto* page = qobject_cast<WebViewController*>(navigation->topViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), QString::fromUtf8("Movanta官方微博"));
    EXPECT_EQ(page->strUrl(), AppConfig::value("url.microblog"));
    auto* web = qobject_cast<FakeWebView*>(page->webView());
    ASSERT_NE(web, nullptr);
    // Comparing the whole list also catches a second request for the same address.
    EXPECT_EQ(web->requestedUrls(), QList<QUrl>{QUrl(page->strUrl())});
    EXPECT_EQ(page->nibName(), "WebViewController");
}

TEST_F(SettingsScreensTest, PreferencesListTheirThreeRowsUnselectable)
{
    auto* preferences = new PreferenceViewController;
    navigation->pushViewController(preferences, false);
    EXPECT_EQ(preferences->title(), QString::fromUtf8("偏好设置"));
    UITableView* table = preferences->tableView();
    EXPECT_FALSE(table->allowsSelection());
    const QStringList texts = {"消息推送", "保存筛选条件", "操作提示弹出框"};
    // A wrong count stops the test here, before the loop uses cells of rows that may not exist.
    ASSERT_EQ(table->numberOfRowsInSection(0), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(table->cellForRowAtIndexPath({0, row})->textLabel()->text(), texts[row]);
}
} // namespace

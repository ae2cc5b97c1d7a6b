/*
 * Drives a PromotionViewController against a local test server and checks what its title label,
 * rules text and alert show for good, empty and failed replies. A test sets the server's reply
 * first, then calls open(), which builds the page, and then waits, because the text arrives some
 * time after open() returns. The fixture owns the page, so TearDown() can close alerts and destroy
 * it before the base fixture goes down.
 */
#include "core/promotion/PromotionViewController.h"

#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/ui/IndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextView.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
const QString kPromotionViewControllerPath = QStringLiteral("/Interface/GetDiscount.php");

class PromotionViewControllerTest : public ServiceModelTest<>
{
protected:
    PromotionViewControllerTest()
        : ServiceModelTest({"host.interface"})
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        // Switched off before a page exists, so the page is built with animations already
        // disabled.
        UIAnimationSettings::setAnimationsEnabled(false);
    }
    void TearDown() override
    {
        // Button 0 is the cancel button of the page's alert, so closing it here does not start a
        // retry. The loop ends when no alert is left on top, which relies on the dismissal without
        // animation taking effect at once.
        while (UIAlertView* alert = UIAlertView::topAlert())
            alert->dismissWithClickedButtonIndex(0, false);
        screen.reset();
        // The overlay is process-wide; the page leaves its text on it.
        IndicatorView::sharedIndicatorView()->setText(QString());
        ServiceModelTest::TearDown();
    }

    // No test calls a load method: the request follows from the steps in here, so a route has to
    // be set before. The identifier and overview are given before view() is first asked for. The
    // returned pointer is borrowed and dies with the next open() or with TearDown().
    PromotionViewController* open(unsigned identifier, const QString& overview = QString())
    {
        screen = std::make_unique<PromotionViewController>();
        screen->setIdentifier(identifier);
        screen->setOverview(overview);
        screen->view()->resize(320, 416);
        return screen.get();
    }

    std::unique_ptr<PromotionViewController> screen;
};

TEST_F(PromotionViewControllerTest, ShowsTheRulesWithTheirLineBreaksFromAPrettyPrintedReply)
{
    // The body has raw line breaks both between the JSON members and inside the "data" string,
    // where strict JSON does not allow them, and the parser has to accept it all the same.
    server.route(kPromotionViewControllerPath,
        LoopbackResponse::json("{\r\n  \"success\": true,\r\n  \"title\": \"首单立减50元\",\n"
                               "  \"data\": \"1. 仅限新用户\r\n2. 每人一次[LEK]3. 不与其他优惠同享\"\n}\n"));
    PromotionViewController* page = open(42, QStringLiteral("概述"));
    // The page title is fixed text, so it can be checked before the reply is in; the reply's title
    // goes to lblTitle and replaces the overview.
    EXPECT_EQ(page->title(), QStringLiteral("活动规则"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !page->txvContent()->text().isEmpty(); }));
    // Two kinds of break become a plain newline: the CRLF after rule 1 and the [LEK] mark after
    // rule 2, which gives three lines.
    EXPECT_EQ(page->txvContent()->text(), QStringLiteral("1. 仅限新用户\n2. 每人一次\n3. 不与其他优惠同享"));
    EXPECT_EQ(page->lblTitle()->text(), QStringLiteral("首单立减50元"));
    EXPECT_EQ(UIAlertView::topAlert(), nullptr);

    const RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, kPromotionViewControllerPath);
    EXPECT_EQ(request.queryValue(QStringLiteral("id")), "42");
    // The page's own parameter comes first in the query, ahead of the common ones.
    EXPECT_EQ(request.query.first().first, "id");
    for (const char* key : {"terminal_type", "imei", "hashcode", "app_type"})
        EXPECT_TRUE(request.hasQueryKey(key)) << key;
    TestSupport::savePicture(page->view(), QStringLiteral("PromotionRules"));
}

TEST_F(PromotionViewControllerTest, ShowsTheStandinsSampleRulesLineByLine)
{
    serveSample(kPromotionViewControllerPath, QStringLiteral("id=1.json"));
    PromotionViewController* page = open(1);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !page->txvContent()->text().isEmpty(); }));
    EXPECT_EQ(page->lblTitle()->text(), QStringLiteral("新用户自驾首单立减50元"));
    const QStringList lines = page->txvContent()->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4);
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines.at(i).startsWith(QStringLiteral("%1. ").arg(i + 1))) << lines.at(i).toStdString();
    EXPECT_EQ(UIAlertView::topAlert(), nullptr);
}

TEST_F(PromotionViewControllerTest, AnEmptyTitleKeepsTheOverview)
{
    server.route(kPromotionViewControllerPath, LoopbackResponse::json(R"({"success":true,"title":"","data":"规则"})"));
    PromotionViewController* page = open(3, QStringLiteral("概述"));
    // The rules text is the sign that the reply has been handled. Without this wait the label
    // would show the overview simply because nothing had arrived yet.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !page->txvContent()->text().isEmpty(); }));
    EXPECT_EQ(page->lblTitle()->text(), QStringLiteral("概述"));
}

TEST_F(PromotionViewControllerTest, OnlyAnOverviewLoadsNothing)
{
    PromotionViewController* page = open(0, QStringLiteral("满3天送1天"));
    // A request that must not come cannot be waited for, so the barrier comes before the count is
    // read. Identifier 0 is what makes the page load nothing.
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(page->lblTitle()->text(), QStringLiteral("满3天送1天"));
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(PromotionViewControllerTest, AnyFailureOffersARetryThatAsksAgain)
{
    const struct {
        const char* name;
        LoopbackResponse response;
    } cases[] = {
        {"refusal", LoopbackResponse::json(R"({"success":false,"data":"无"})")},
        {"not json", LoopbackResponse::text("<html>502</html>", 502)},
        {"dropped", LoopbackResponse::dropped()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.route(kPromotionViewControllerPath, c.response);
        PromotionViewController* page = open(9);
        // This relies on the retry tap of the round before having closed its alert; an old one
        // still on top would end the wait at once.
        ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }));
        UIAlertView* alert = UIAlertView::topAlert();
        EXPECT_TRUE(alert->title().isEmpty());
        EXPECT_EQ(alert->message(), QStringLiteral("加载优惠信息失败，是否重试"));
        EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("取消"));
        EXPECT_EQ(alert->buttonTitleAtIndex(1), QStringLiteral("重试"));
        EXPECT_TRUE(page->txvContent()->text().isEmpty());

        // The good reply is put in place while the alert is still open, so that the retry meets it
        // and not the failure again.
        server.route(kPromotionViewControllerPath, LoopbackResponse::json(R"({"success":true,"data":"第二次"})"));
        // Counted just before the tap, so the failed first request is left out and the difference
        // of 1 stands for the retry alone.
        const int before = server.requestCount(kPromotionViewControllerPath);
        alert->tapButtonAtIndex(1);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !page->txvContent()->text().isEmpty(); }));
        EXPECT_EQ(page->txvContent()->text(), QStringLiteral("第二次"));
        EXPECT_EQ(server.requestCount(kPromotionViewControllerPath) - before, 1);
    }
}
} // namespace

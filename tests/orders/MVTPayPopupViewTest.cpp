/*
 * Drives the payment popup over a real window, with a loopback server answering for the pay host
 * and URL opening recorded. The fixture builds a popup for one order and collects its finish codes
 * and hide calls, which the tests compare after taps on the panel, its channels and its pay
 * button. A payment first asks the sign path, then opens a URL, and a return posted as a
 * notification leads to a request on the verify path. Animations are off unless a test turns them
 * on, so show and hide take effect before the next line.
 */
#include "orders/MVTPayPopupView.h"

#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/foundation/Amount.h"
#include "orders/models/KeptPayReturns.h"
#include "platform/base/AppConfig.h"
#include "platform/base/NotificationCenter.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/ViewLayer.h"

#include <QFile>
#include <QFontMetricsF>
#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
const QString kMVTPayPopupViewSignPath = QStringLiteral("/go.php");
const QString kMVTPayPopupViewVerifyPath = QStringLiteral("/alipayMobile_respond.php");

class MVTPayPopupViewTest : public ServiceModelTest<>
{
protected:
    MVTPayPopupViewTest()
        : ServiceModelTest({"host.pay"}, Scheme::Https)
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        UIAnimationSettings::setAnimationsEnabled(false);
        UrlOpener::setRecording(true);
        UrlOpener::clearRecordedURLs();
        // /bin/true exits at once with success, so a payment that starts the pay program launches
        // nothing visible.
        AppConfig::setOverride(QStringLiteral("payapp.program"), QStringLiteral("/bin/true"));
        window.setRootViewController(new UINavigationController(new UIViewController));
        window.makeKeyAndVisible();
        popup = std::make_unique<MVTPayPopupView>();
        ASSERT_NE(popup->view(), nullptr);
        popup->setOrderNO(QStringLiteral("131105100001"));
        popup->setOrderChannel(QStringLiteral("www"));
        // 1234567 fen is 12345.67 yuan, the figure the price label and the tip are expected to
        // show.
        popup->setPriceText(Amount::fromFen(1234567).figure());
        popup->setTipText(
            QStringLiteral("在线支付%1,到店支付%2").arg(Amount::fromFen(1234567).figure(), QStringLiteral("120")));
        // Both callbacks write to members of the fixture, so the popup must not outlive them.
        popup->setDidPayFinished([this](int code) { codes.push_back(code); });
        popup->setDidHidden([this] { ++hidden; });
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, which would take codes and hidden before the
        // popup whose callbacks use them. Resetting it here puts the popup first.
        popup.reset();
        UIAnimationSettings::setAnimationsEnabled(false);
        UrlOpener::setRecording(false);
        UrlOpener::clearRecordedURLs();
        // Kept returns are stored in a file, which would otherwise carry over into the next test.
        QFile::remove(KeptPayReturns::storePath());
        ServiceModelTest::TearDown();
    }
    // Finds a channel's button by its tag: 1 is the app channel, the one that pays, and 2 the
    // other. Null if no button has the tag.
    UIButton* channel(int tag) const
    {
        for (UIButton* button : popup->itemButtons()) {
            if (ViewExt::tag(button) == tag)
                return button;
        }
        return nullptr;
    }

    // The first animation under the panel that is running now, or null when the panel is at rest.
    // Finished animations may still be children, hence the check of the state.
    static QVariantAnimation* running(const QWidget* panel)
    {
        for (QVariantAnimation* animation : panel->findChildren<QVariantAnimation*>()) {
            if (animation->state() == QAbstractAnimation::Running)
                return animation;
        }
        return nullptr;
    }

    UIWindow window;
    std::unique_ptr<MVTPayPopupView> popup;
    std::vector<int> codes;
    int hidden = 0;
};
} // namespace

TEST_F(MVTPayPopupViewTest, LoadsItsPanelWithTheAppChannelChosen)
{
    QWidget* panel = popup->view();
    ASSERT_NE(popup->tipLabel(), nullptr);
    ASSERT_NE(popup->shortLabel(), nullptr);
    ASSERT_NE(popup->priceLabel(), nullptr);
    ASSERT_NE(popup->payButton(), nullptr);
    ASSERT_NE(popup->channelContainer(), nullptr);
    ASSERT_EQ(popup->itemButtons().size(), 2);
    EXPECT_EQ(popup->payChannel(), 1);
    EXPECT_TRUE(channel(1)->isSelected());
    EXPECT_FALSE(channel(2)->isSelected());
    const ViewLayer* border = ViewLayer::existingLayerOf(panel);
    ASSERT_NE(border, nullptr);
    EXPECT_DOUBLE_EQ(border->borderWidth(), 1);
    EXPECT_EQ(border->borderColor(), ViewExt::backgroundColor(popup->channelContainer()));
    EXPECT_DOUBLE_EQ(border->cornerRadius(), 10);
    const ViewLayer* frame = ViewLayer::existingLayerOf(popup->channelContainer());
    ASSERT_NE(frame, nullptr);
    EXPECT_DOUBLE_EQ(frame->borderWidth(), 1);
    EXPECT_EQ(frame->borderColor(), QColor(0xFB, 0x61, 0x00));
    EXPECT_EQ(popup->priceLabel()->text(), QStringLiteral("12345.67"));
    EXPECT_EQ(popup->tipLabel()->text(), QStringLiteral("在线支付12345.67,到店支付120"));
}

TEST_F(MVTPayPopupViewTest, AFourDigitPriceEndsInsideThePanelWithTheCaptionBeforeIt)
{
    popup->setPriceText(QStringLiteral("1234"));
    UILabel* price = popup->priceLabel();
    // Measured with the label's own font, so the expected width holds whatever font the machine
    // supplies.
    const qreal textWidth = QFontMetricsF(price->font()).horizontalAdvance(QStringLiteral("1234"));
    EXPECT_NEAR(ViewExt::width(price), textWidth, 1.0);
    // The price is held by its right edge, 8 pt inside the panel, so a shorter price moves its
    // left edge, and the caption has to follow.
    EXPECT_DOUBLE_EQ(ViewExt::maxX(price), ViewExt::width(popup->view()) - 8);
    // The caption's "￥" stands before the first digit, not under it.
    EXPECT_DOUBLE_EQ(ViewExt::maxX(popup->shortLabel()), ViewExt::x(price));
    EXPECT_TRUE(popup->shortLabel()->text().endsWith(QStringLiteral("￥")));
}

TEST_F(MVTPayPopupViewTest, ATapOutsideThePanelPutsItAwayAndOneOnItDoesNot)
{
    popup->show();
    QWidget* panel = popup->view();
    const QPoint onPanel = panel->mapTo(&window, QPoint(ViewExt::width(panel) / 2, 60));
    // childAt gives the widget a real click at that point would reach. mouseClick wants a position
    // in that widget's own coordinates, hence the mapping back from the window.
    QTest::mouseClick(window.childAt(onPanel), Qt::LeftButton, {}, window.childAt(onPanel)->mapFrom(&window, onPanel));
    // The panel is a child of the window while shown and has no parent once put away, so its
    // parent tells whether the popup is up.
    EXPECT_EQ(panel->parentWidget(), &window);
    EXPECT_EQ(hidden, 0);

    const QPoint outside(20, window.height() - 20);
    // While the popup is up, this is whatever lies on top at that point. The pointer is kept to
    // see later that something else is found there.
    QWidget* under = window.childAt(outside);
    ASSERT_NE(under, nullptr);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&window, outside));
    EXPECT_EQ(panel->parentWidget(), nullptr);
    EXPECT_EQ(hidden, 1);
    // Nothing of the popup is left to catch the next tap.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return window.childAt(outside) != under; }));
}

TEST_F(MVTPayPopupViewTest, ShowsOnceOverTheWindowAndHidesOffIt)
{
    // Hiding a popup that was never shown must not report a hide.
    popup->hide();
    EXPECT_EQ(hidden, 0);
    popup->show();
    popup->show();
    QWidget* panel = popup->view();
    EXPECT_EQ(panel->parentWidget(), &window);
    // The second show must neither add the panel again nor move it elsewhere, so it is counted
    // among the window's direct children.
    EXPECT_EQ(window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).count(panel), 1);
    EXPECT_EQ(ViewExt::center(panel), QRectF(window.rect()).center());
    const ViewLayer* layer = ViewLayer::existingLayerOf(panel);
    EXPECT_DOUBLE_EQ(layer->shadowOpacity(), 0.75);
    EXPECT_DOUBLE_EQ(layer->shadowRadius(), 10);
    EXPECT_FALSE(layer->masksToBounds());
    TestSupport::savePicture(&window, QStringLiteral("MVTPayPopupView"));

    popup->hide();
    EXPECT_EQ(panel->parentWidget(), nullptr);
    EXPECT_EQ(hidden, 1);
    // Hiding clears the shadow on the same layer, and the next show finds the panel ready to be
    // attached again.
    EXPECT_DOUBLE_EQ(layer->shadowOpacity(), 0);
    popup->show();
    EXPECT_EQ(panel->parentWidget(), &window);
}

TEST_F(MVTPayPopupViewTest, SlidesInOverTheStatedTimeAndAnInterruptedHideStillEnds)
{
    UIAnimationSettings::setAnimationsEnabled(true);
    popup->show();
    QWidget* panel = popup->view();
    // The slide starts with the panel's top above the window's upper edge.
    EXPECT_LT(ViewExt::y(panel), 0);
    // Past the centre by 6 pt, then back to it with the shadow.
    ASSERT_TRUE(TestSupport::waitUntil([&] {
        const ViewLayer* layer = ViewLayer::existingLayerOf(panel);
        // Both conditions are needed: with no animation running the panel could still be between
        // its two moves, while the shadow belongs to the last one.
        return layer && layer->shadowOpacity() > 0 && !running(panel);
    }));
    EXPECT_EQ(ViewExt::center(panel), QRectF(window.rect()).center());
    EXPECT_DOUBLE_EQ(ViewLayer::existingLayerOf(panel)->shadowOpacity(), 0.75);

    popup->hide();
    QVariantAnimation* slide = running(panel);
    ASSERT_NE(slide, nullptr);
    // Qt emits finished() for an animation that reaches its end, not for one stopped early. The
    // hide must therefore complete on the stop itself, or the panel would stay on the window and
    // the hide go unreported.
    slide->stop();
    EXPECT_EQ(panel->parentWidget(), nullptr);
    EXPECT_EQ(hidden, 1);
}

TEST_F(MVTPayPopupViewTest, OnlyTheAppChannelPays)
{
    server.route(kMVTPayPopupViewSignPath, LoopbackResponse::json(R"({"success":false,"text":"不可支付"})"));
    int willPay = 0;
    popup->setWillPay([&] { ++willPay; });
    channel(2)->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(popup->payChannel(), 2);
    EXPECT_TRUE(channel(2)->isSelected());
    EXPECT_FALSE(channel(1)->isSelected());
    popup->payButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    // Waiting for the barrier first gives a request sent by the tap time to be counted, so the 0
    // below is not merely read too early.
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(willPay, 0);

    channel(1)->sendActionsForControlEvents(UIControl::TouchUpInside);
    popup->payButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(willPay, 1);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !codes.empty(); }, 10000));
    // A sign reply with success false ends the payment with code 3, reported once.
    EXPECT_EQ(codes, std::vector<int>{3});
    EXPECT_EQ(
        server.requestsTo(kMVTPayPopupViewSignPath).value(0).queryValue(QStringLiteral("order_sn")), "131105100001");
}

TEST_F(MVTPayPopupViewTest, APopupGoneBeforeTheReturnIsNeverCalledBack)
{
    server.route(
        kMVTPayPopupViewSignPath, LoopbackResponse::json(R"({"success":true,"data":"out_trade_no=\"131105100001\""})"));
    server.route(kMVTPayPopupViewVerifyPath, LoopbackResponse::json(R"({"success":true,"order_sn":"131105100001"})"));
    popup->pay();
    // A recorded URL shows that the sign reply has arrived and the payment has been handed over.
    // The popup is dropped only then, between leaving for payment and coming back.
    ASSERT_TRUE(TestSupport::waitUntil([] { return !UrlOpener::recordedURLs().isEmpty(); }, 10000));
    popup.reset();
    NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("MVTURLHandlerOpenURL"), QVariant(),
        {{QStringLiteral("kURL"), QUrl(QStringLiteral("movantaalipay://SafePay?resultStatus=9000"))}});
    // The return is still verified without the popup, so that work must not depend on it.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kMVTPayPopupViewVerifyPath) == 1; }, 10000));
    // The count rises when the request arrives, before its answer is handled. The extra 200 ms let
    // a late callback show itself.
    TestSupport::spin(200);
    EXPECT_TRUE(codes.empty());
}

// The popup shows what the order asks, and pays nothing on an amount it cannot read, nor on
// an amount due of 0.
TEST_F(MVTPayPopupViewTest, AnAmountThatCannotBeReadShowsAsSuchAndCannotBePaid)
{
    server.route(kMVTPayPopupViewSignPath, LoopbackResponse::json(R"({"success":false,"text":"不可支付"})"));
    const struct {
        Amount online;
        Amount atStore;
        const char* price;
        const char* tip;
    } cases[] = {
        {Amount(), Amount::fromFen(12000), "价格待确认", "在线支付价格待确认,到店支付120"},
        {Amount::fromFen(54650), Amount(), "546.5", "在线支付546.5,到店支付价格待确认"},
        {Amount::fromFen(0), Amount::fromFen(0), "价格待确认", "在线支付价格待确认,到店支付0"},
        {Amount::fromFen(0), Amount::fromFen(54650), "价格待确认", "在线支付价格待确认,到店支付546.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        popup->setAmounts(c.online, c.atStore);
        EXPECT_EQ(popup->priceLabel()->text(), QString::fromUtf8(c.price));
        // The caption ends in the currency sign only before a figure. An online amount of 0 is not
        // a price, so it reads as unconfirmed, while 0 at the store is shown as 0.
        EXPECT_EQ(popup->shortLabel()->text().endsWith(QStringLiteral("￥")), c.online.isPrice());
        EXPECT_EQ(popup->tipLabel()->text(), QString::fromUtf8(c.tip));
        EXPECT_TRUE(popup->payButton()->isHidden());
        // Called directly because hiding the button does not by itself stop pay(), which has to
        // refuse on its own.
        popup->pay();
        ASSERT_TRUE(server.awaitBarrier());
        EXPECT_EQ(server.requestCount(), 0);
    }
    // 546.5 online with 0 at the store can be paid, so a zero store amount alone does not block
    // payment. The refused sign reply then brings a finish code.
    popup->setAmounts(Amount::fromFen(54650), Amount::fromFen(0));
    EXPECT_FALSE(popup->payButton()->isHidden());
    popup->pay();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !codes.empty(); }, 10000));
}

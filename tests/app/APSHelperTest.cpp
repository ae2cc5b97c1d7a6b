/*
 * Hands push messages to the helper in different application states and checks what the user then
 * sees. Outside the foreground a message lowers the badge by one and acts at once, opening a
 * screen or laying a reminder card over the page; in the foreground it leaves badge and stack
 * alone and shows a notice whose tap does the action. Results are read from the fixture's
 * navigation stack, where the root alone counts as 1, and from the order requests its server
 * recorded. Screens arrive later, so the tests wait for them, and pause before claiming that
 * nothing happened. The last two tests follow the device token into the settings.
 */
#include "app/APSHelper.h"

#include "FakeWebView.h"
#include "PushFixture.h"
#include "TestSupport.h"

#include "account/InteractViewController.h"
#include "app/AppDelegate.h"
#include "core/foundation/MVTSetting.h"
#include "core/promotion/PromotionViewController.h"
#include "core/storage/SharedPreference.h"
#include "core/web/WebBrowserViewController.h"
#include "orders/RemindUserCar.h"
#include "orders/Top1OrderDetallsController.h"
#include "orders/VadedoOrderDetailsViewController.h"
#include "platform/system/AppInstance.h"
#include "platform/system/PushService.h"
#include "platform/ui/StatusBarNotice.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/ViewLayer.h"

#include <QFile>
#include <QTest>

namespace
{
using State = UIApplication::State;

class APSHelperTest : public PushFixture
{
protected:
    // The state must be set before the message, since it decides between acting and showing a
    // notice. It stays set after the call.
    void receiveWhile(State state, const QVariantMap& message)
    {
        UIApplication::sharedApplication()->setApplicationState(state);
        APSHelper::applicationDidReceiveRemoteNotification(message);
    }
    // The size includes the root, so 2 means one opened screen. After a timeout it still returns
    // whatever is on top, so callers check the type they get.
    UIViewController* waitForPush(int size)
    {
        EXPECT_TRUE(TestSupport::waitUntil([&] { return stackSize() == size; }));
        return navigation()->topViewController();
    }
    StatusBarNotice* notice() const { return StatusBarNotice::sharedOverlay(); }
};
} // namespace

TEST_F(APSHelperTest, OrderCodesOutsideTheForegroundOpenTheOrderAndLowerTheBadge)
{
    // The screen follows the order, not the code: the S3 rows expect one class, the C rows the
    // other. 103 and 199 open an order, while 104 and 150 in the next test do not. "C&8 号" shows
    // that a number with an ampersand, a space and a non-ASCII character reaches the server whole.
    const struct {
        int code;
        State state;
        QString sn;
        bool selfDrive;
    } cases[] = {
        {101, State::Background, QStringLiteral("S3"), true},
        {100, State::Inactive, QStringLiteral("C&8 号"), false},
        {103, State::Background, QStringLiteral("S3"), true},
        {199, State::Inactive, QStringLiteral("C9"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        UIApplication::sharedApplication()->setApplicationIconBadgeNumber(3);
        receiveWhile(c.state, payload(c.code, {{QStringLiteral("sn"), c.sn}}));
        // Read without waiting: the badge falls from 3 to 2 within the call itself.
        EXPECT_EQ(UIApplication::sharedApplication()->applicationIconBadgeNumber(), 2);
        EXPECT_EQ(notice()->isShowing(), false);
        UIViewController* top = waitForPush(2);
        auto* screen = qobject_cast<OrderDetailsScreen*>(top);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(qobject_cast<Top1OrderDetallsController*>(top) != nullptr, c.selfDrive);
        EXPECT_EQ(qobject_cast<VadedoOrderDetailsViewController*>(top) != nullptr, !c.selfDrive);
        EXPECT_EQ(screen->sn(), c.sn);
        // The opener's look-up, then the screen's own.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !screen->detaModel()->snStr().isEmpty(); }));
        EXPECT_EQ(orderRequests(), 2);
        for (const RecordedRequest& request : server.requests())
            EXPECT_EQ(request.queryValue(QStringLiteral("sn")), c.sn);
        // The next row counts its two requests from zero again.
        server.clearRequests();
        // Back to the root, or the next row's wait for a stack of 2 would be met by this row's
        // screen.
        navigation()->popToRootViewControllerAnimated(false);
        TestSupport::waitUntil([&] { return stackSize() == 1; });
    }
}

TEST_F(APSHelperTest, CodesOutsideTheTableDoNothingButLowerTheBadge)
{
    const QVariantMap sn = {{QStringLiteral("sn"), QStringLiteral("S3")}};
    QList<QVariantMap> messages;
    // Codes around and between the ones that act. They carry a valid order number, so it is the
    // code alone that keeps them from opening anything.
    for (int code : {-5, 0, 50, 104, 150, 201, 300, 301, 450, 800, 903, 1001, 1101})
        messages.append(payload(code, sn));
    // Three malformed messages follow: one without the mvt part, one where it is text instead of a
    // map, and one whose code is no number.
    messages.append({{QStringLiteral("aps"), QVariantMap{{QStringLiteral("alert"), QStringLiteral("x")}}}});
    messages.append({{QStringLiteral("mvt"), QStringLiteral("101")}});
    messages.append({{QStringLiteral("mvt"), QVariantMap{{QStringLiteral("code"), QStringLiteral("abc")}}}});
    // 13 codes and 3 malformed messages make 16, so the badge starts at 17 and must end at 1. A
    // message that failed to lower it would leave more.
    UIApplication::sharedApplication()->setApplicationIconBadgeNumber(static_cast<int>(messages.size()) + 1);
    for (const QVariantMap& message : messages)
        receiveWhile(State::Background, message);
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(UIApplication::sharedApplication()->applicationIconBadgeNumber(), 1);
    EXPECT_EQ(orderRequests(), 0);
    EXPECT_EQ(stackSize(), 1);
    // A reminder card would show up here as a subview, without changing the stack.
    EXPECT_TRUE(ViewExt::subviews(navigation()->topViewController()->view()).isEmpty());
}

TEST_F(APSHelperTest, CodeGivenAsDecimalTextIsRead)
{
    QVariantMap message = payload(0, {{QStringLiteral("sn"), QStringLiteral("S3")}});
    // Replaces the numeric code of the payload made above with the text "102"; the rest of the
    // message stays.
    message[QStringLiteral("mvt")] = QVariantMap{{QStringLiteral("code"), QStringLiteral("102")},
        {QStringLiteral("data"), QVariantMap{{QStringLiteral("sn"), QStringLiteral("S3")}}}};
    receiveWhile(State::Background, message);
    EXPECT_NE(qobject_cast<Top1OrderDetallsController*>(waitForPush(2)), nullptr);
}

TEST_F(APSHelperTest, InTheForegroundOnlyTheNoticeShowsAndItsTapOpensTheOrder)
{
    UIApplication::sharedApplication()->setApplicationIconBadgeNumber(2);
    receiveWhile(State::Active, payload(101, {{QStringLiteral("sn"), QStringLiteral("S3")}}, "您的订单已确认"));
    ASSERT_TRUE(notice()->isShowing());
    EXPECT_EQ(notice()->currentText(), QStringLiteral("您的订单已确认"));
    ASSERT_NE(notice()->view(), nullptr);
    EXPECT_EQ(notice()->view()->geometry(), QRect(0, 0, application->window()->width(), 20));
    TestSupport::savePicture(application->window(), QStringLiteral("PushNotice"));
    // Comes before the count, so that a look-up already on its way would be seen.
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(orderRequests(), 0);
    EXPECT_EQ(stackSize(), 1);
    // Showing the notice does not use up the badge; it is still the 2 set at the start.
    EXPECT_EQ(UIApplication::sharedApplication()->applicationIconBadgeNumber(), 2);

    QTest::mouseClick(notice()->view(), Qt::LeftButton);
    auto* screen = qobject_cast<Top1OrderDetallsController*>(waitForPush(2));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !screen->detaModel()->snStr().isEmpty(); }));
    // Taken once the screen has loaded, so that its own request is already in the number the
    // second tap is compared with.
    const int requests = orderRequests();
    // The action runs once.
    notice()->tap();
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(orderRequests(), requests);
    EXPECT_EQ(stackSize(), 2);
}

TEST_F(APSHelperTest, APushHandedOverByALaterStartOpensAtOnceOrShowsItsNoticeWhenActive)
{
    // The application's delegate takes the message; the fixture's keeps the stack.
    AppDelegate appDelegate;
    UIApplication::sharedApplication()->setDelegate(application.get());
    UIApplication::sharedApplication()->setApplicationIconBadgeNumber(2);
    const QString push = QString::fromLatin1(AppInstance::kPushKey);
    const QString active = QString::fromLatin1(AppInstance::kActiveKey);

    // Marked active, the message is treated like one received in the foreground: a notice, no
    // look-up and no change to the badge.
    appDelegate.applicationDidReceiveInstanceMessage(
        {{push, payload(101, {{QStringLiteral("sn"), QStringLiteral("S3")}}, "您的订单已确认")}, {active, true}});
    ASSERT_TRUE(notice()->isShowing());
    EXPECT_EQ(notice()->currentText(), QStringLiteral("您的订单已确认"));
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(orderRequests(), 0);
    EXPECT_EQ(UIApplication::sharedApplication()->applicationIconBadgeNumber(), 2);
    EXPECT_EQ(UIApplication::sharedApplication()->applicationState(), State::Active);
    notice()->tap();
    EXPECT_NE(qobject_cast<Top1OrderDetallsController*>(waitForPush(2)), nullptr);

    // Clears the first notice, so that the check below can tell whether the second message shows
    // one.
    notice()->hide();
    // Without the active mark the message counts as opened from outside: the order opens at once
    // and the badge falls from 2 to 1, yet the application is Active again afterwards.
    appDelegate.applicationDidReceiveInstanceMessage(
        {{push, payload(101, {{QStringLiteral("sn"), QStringLiteral("C7")}})}});
    // 3, because the screen opened by the tap is still on the stack.
    EXPECT_NE(qobject_cast<VadedoOrderDetailsViewController*>(waitForPush(3)), nullptr);
    EXPECT_FALSE(notice()->isShowing());
    EXPECT_EQ(UIApplication::sharedApplication()->applicationIconBadgeNumber(), 1);
    EXPECT_EQ(UIApplication::sharedApplication()->applicationState(), State::Active);
}

TEST_F(APSHelperTest, ANoticeKeepsItsOwnActionWhateverItsText)
{
    // Both notices share this text, so an action looked up by its text could run the wrong one.
    // The tap must open the later message's promotion, number 7, and not the order of the first.
    const QString same = QStringLiteral("您有一条新消息");
    receiveWhile(State::Active, payload(101, {{QStringLiteral("sn"), QStringLiteral("S3")}}, same));
    receiveWhile(State::Active, payload(902, {{QStringLiteral("dId"), 7}}, same));
    notice()->tap();
    auto* promotion = qobject_cast<PromotionViewController*>(waitForPush(2));
    ASSERT_NE(promotion, nullptr);
    EXPECT_EQ(promotion->identifier(), 7u);
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(orderRequests(), 0);
    EXPECT_EQ(stackSize(), 2);
}

TEST_F(APSHelperTest, AnActionEndsWithItsNotice)
{
    receiveWhile(State::Active, payload(901, {}));
    notice()->hide();
    // Code 0 has no action of its own. If the hidden notice's action were still kept, this tap
    // would open the feedback screen.
    receiveWhile(State::Active, payload(0, {}, QStringLiteral("后来的")));
    notice()->tap();
    // There is no event to wait for when nothing should happen, so a late push is given 100 ms to
    // appear.
    TestSupport::spin(100);
    EXPECT_EQ(stackSize(), 1);
}

TEST_F(APSHelperTest, TheReminderLiesOverTheVisibleScreen)
{
    // 201, right next to the reminder's code 200, must leave the page bare. This also shows that
    // the card found below comes from the second message.
    receiveWhile(State::Background, payload(201, {{QStringLiteral("sn"), QStringLiteral("R1")}}));
    QWidget* page = navigation()->topViewController()->view();
    EXPECT_TRUE(ViewExt::subviews(page).isEmpty());

    receiveWhile(State::Background, payload(200, {{QStringLiteral("sn"), QStringLiteral("R1")}}));
    RemindUserCar* card = page->findChild<RemindUserCar*>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->parentWidget(), page);
    // The last subview is drawn on top of the others.
    EXPECT_EQ(ViewExt::subviews(page).last(), card);
    EXPECT_EQ(ViewExt::center(card), ViewExt::bounds(page).center());
    ViewLayer* layer = ViewLayer::existingLayerOf(card);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->shadowOffset(), QPointF(0, 0));
    EXPECT_DOUBLE_EQ(layer->shadowOpacity(), 0.75);
    EXPECT_DOUBLE_EQ(layer->shadowRadius(), 10);
    EXPECT_EQ(layer->shadowColor(), QColor(Qt::black));
    // A layer that clipped to its bounds would cut off the shadow, which lies outside them.
    EXPECT_FALSE(layer->masksToBounds());
    // The card is there before its content; the order number is filled in later.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !card->orderNumber()->text().isEmpty(); }));
    EXPECT_EQ(card->orderNumber()->text(), QStringLiteral("R1"));
    TestSupport::savePicture(application->window(), QStringLiteral("PushReminder"));
    EXPECT_EQ(stackSize(), 1);
}

TEST_F(APSHelperTest, NewsOpensThePageTheFeedbackOrTheRules)
{
    const struct {
        const char* name;
        int code;
        QVariantMap data;
        // Null means that no screen may open.
        const char* screenClass;
    } cases[] = {
        {"web page", 900, {{QStringLiteral("url"), QStringLiteral("http://m.example.com/news?id=1")}},
            "WebBrowserViewController"},
        {"secure web page", 900, {{QStringLiteral("url"), QStringLiteral("HTTPS://m.example.com/")}},
            "WebBrowserViewController"},
        {"script", 900, {{QStringLiteral("url"), QStringLiteral("javascript:alert(document.cookie)")}}, nullptr},
        {"local file", 900, {{QStringLiteral("url"), QStringLiteral("file:///etc/passwd")}}, nullptr},
        {"no address", 900, {}, nullptr},
        {"feedback", 901, {}, "InteractViewController"},
        {"rules", 902, {{QStringLiteral("dId"), 7}}, "PromotionViewController"},
        {"unknown news", 903, {{QStringLiteral("dId"), 7}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        receiveWhile(State::Background, payload(c.code, c.data));
        if (!c.screenClass) {
            TestSupport::spin(50);
            EXPECT_EQ(stackSize(), 1);
            continue;
        }
        UIViewController* top = waitForPush(2);
        ASSERT_NE(top, nullptr);
        // Compares the exact class name, so a subclass would not pass.
        EXPECT_STREQ(top->metaObject()->className(), c.screenClass);
        if (auto* browser = qobject_cast<WebBrowserViewController*>(top)) {
            // QUrl lowers the case of the scheme on both sides, so the "HTTPS" row compares equal.
            EXPECT_EQ(browser->url(), QUrl(c.data.value(QStringLiteral("url")).toString()));
            auto* web = qobject_cast<FakeWebView*>(browser->webView());
            ASSERT_NE(web, nullptr);
            // The page is asked for once, and nothing else is loaded.
            EXPECT_EQ(web->requestedUrls(), QList<QUrl>{browser->url()});
        }
        if (auto* promotion = qobject_cast<PromotionViewController*>(top)) {
            EXPECT_EQ(promotion->identifier(), 7u);
        }
        navigation()->popToRootViewControllerAnimated(false);
        TestSupport::waitUntil([&] { return stackSize() == 1; });
    }
}

TEST_F(APSHelperTest, AnOrderThatCannotBeOpenedIsExplained)
{
    // Each number makes the look-up fail in the way it names. A refusal shows the server's text, a
    // lost connection the general loading text.
    const struct {
        QString sn;
        QString text;
    } cases[] = {
        {QStringLiteral("refused"), QStringLiteral("订单不存在")},
        {QStringLiteral("dropped"), QStringLiteral("加载失败，请检查网络连接是否可用")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sn.toStdString());
        receiveWhile(State::Background, payload(101, {{QStringLiteral("sn"), c.sn}}));
        ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, 10000));
        UIAlertView* alert = UIAlertView::topAlert();
        EXPECT_TRUE(alert->title().isEmpty());
        EXPECT_EQ(alert->message(), c.text);
        // Stops here if the count is wrong, because the button at index 0 is read and tapped next.
        ASSERT_EQ(alert->numberOfButtons(), 1);
        EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("好"));
        alert->tapButtonAtIndex(0);
        EXPECT_EQ(stackSize(), 1);
        // Waits for the alert to go, or the next row would find this one and read the wrong text.
        TestSupport::waitUntil([] { return UIAlertView::topAlert() == nullptr; });
    }
}

TEST_F(APSHelperTest, TheDeviceTokenBecomesLowerCaseHex)
{
    QByteArray token;
    // The bytes run from 0xA0 to 0xFD (160 + 31 * 3 = 253), all above 0x7F. As signed chars they
    // are negative, so formatting that widened them with their sign would give more than two
    // digits a byte; 32 bytes must give 64.
    for (int i = 0; i < 32; ++i)
        token.append(static_cast<char>(0xA0 + i * 3));
    APSHelper::applicationDidRegisterForRemoteNotificationsWithDeviceToken(token);
    const QString hex = MVTSetting::instance().currDeviceToken();
    EXPECT_EQ(hex.size(), 64);
    EXPECT_EQ(hex, QString::fromLatin1(token.toHex()));
    EXPECT_EQ(hex, hex.toLower());
    EXPECT_TRUE(hex.startsWith(QStringLiteral("a0a3a6")));
    // The token is also kept in the preferences, under this key, as the same text.
    EXPECT_EQ(SharedPreference::mainSharedPreference()->obtainString(QStringLiteral("DeviceToken")), hex);

    // No token keeps the one there is.
    APSHelper::applicationDidRegisterForRemoteNotificationsWithDeviceToken(QByteArray());
    EXPECT_EQ(MVTSetting::instance().currDeviceToken(), hex);
}

TEST_F(APSHelperTest, RegistrationThroughTheApplicationKeepsTheToken)
{
    // The application's delegate hears the push service; the fixture's keeps the stack.
    AppDelegate appDelegate;
    UIApplication::sharedApplication()->setDelegate(application.get());
    APSHelper::registerForRemoteNotifications();
    // The token comes after the call returns, so the test waits until all 64 digits are there.
    ASSERT_TRUE(TestSupport::waitUntil([] { return MVTSetting::instance().currDeviceToken().size() == 64; }));
    const QString hex = MVTSetting::instance().currDeviceToken();
    EXPECT_EQ(SharedPreference::mainSharedPreference()->obtainString(QStringLiteral("DeviceToken")), hex);
    EXPECT_TRUE(PushService::sharedService()->isRegistered());

    // A notification the service delivers takes the same path as one handed over at launch.
    UIApplication::sharedApplication()->setApplicationState(State::Background);
    PushService::sharedService()->deliverRemoteNotification(payload(901, {}));
    EXPECT_NE(qobject_cast<InteractViewController*>(waitForPush(2)), nullptr);

    APSHelper::unregisterForRemoteNotifications();
    EXPECT_FALSE(PushService::sharedService()->isRegistered());
    // Unregistering is checked first, then the token file is removed so that it does not outlast
    // the test.
    QFile::remove(PushService::tokenPath());
}

/*
 * Drives the app's real screens, from the home window through registration, sign-in, password
 * reset, drivers, feedback and orders, against a local server that speaks both plain HTTP and TLS.
 * The fixture points the app's hosts at that server, and each test then builds a HomeWindow and
 * hands its navigation controller to the fixture before calling a helper. The helpers tap and type
 * as a user would, wait for the next screen to come on top, and return it, or null when a step on
 * the way failed. What a test checks is therefore both what the screens show and what the server
 * received: its request log, its codes, its sessions and its stored feedback.
 */
#include "EndToEndSteps.h"
#include "FeedbackService.h"
#include "HomeWindow.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "account/ActiveViewController.h"
#include "account/AddUserCarMessageController.h"
#include "account/InteractViewController.h"
#include "account/LoginForgetController.h"
#include "account/LoginViewController.h"
#include "account/MyMovantaV2Controller.h"
#include "account/PendingFeedback.h"
#include "account/ResetPasswordController.h"
#include "account/UserCarMessageController.h"
#include "account/UserMessageController.h"
#include "account/models/SignInRecord.h"
#include "app/HomeInterfaceFile.h"
#include "app/MoreViewController.h"
#include "core/foundation/DeviceExt.h"
#include "core/model/RequestAssist.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/RowArrowCell.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/MyOrdersController.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/SidePanelController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
const QString kSignInEndToEndMobile = QStringLiteral("13912345678");
// Upper limit for a single wait, not a fixed delay: the waits end as soon as their condition
// holds, so a large value costs time only when a test is about to fail.
const int kSignInEndToEndWaitMs = 15000;

// GoogleTest builds a new fixture object for each test, so each one starts with its own server
// object. The configuration overrides, the animation switch and the sign-in record are reached
// through static calls and outlive the object, which is why TearDown has to put them back.
class SignInEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both listeners must be up before their base URLs are read below, and zero means no port
        // was obtained. A failed ASSERT here leaves SetUp and skips the test body, but GoogleTest
        // still runs TearDown.
        ASSERT_NE(standin.start(), 0);
        ASSERT_NE(standin.startTls(), 0);
        // The road asks for the reset code seconds after the activation code, and reads the
        // answer to its feedback when it opens the conversation again.
        standin.config().setCodeIntervalMs(0);
        standin.config().setFeedbackReplyMs(0);
        // Two groups of hosts: these five get the plain HTTP address, the four after them the TLS
        // one. Account requests carry passwords and the app refuses to send them over plain HTTP,
        // so moving host.account into this group would stop the sign-ins.
        for (const char* host : {"host.statistics", "host.chauffeur", "host.overseas", "host.picture", "host.website"})
            AppConfig::setOverride(QString::fromLatin1(host), standin.baseUrl());
        // The feedback conversation comes from the interface host.
        for (const char* host : {"host.account", "host.orders", "host.feedback", "host.interface"})
            AppConfig::setOverride(QString::fromLatin1(host), standin.tlsBaseUrl());
        // The TLS listener presents its own certificate, so the app has to be told to accept it;
        // otherwise requests to the four TLS hosts would fail in the handshake.
        AppConfig::setOverride(QStringLiteral("net.trustedCertificates"), StandinServer::certificatePath());
        UIAnimationSettings::setAnimationsEnabled(false);
        EndToEndSteps::freshApp();
    }
    void TearDown() override
    {
        // The test's HomeWindow is a local of the test body and is already destroyed here, so this
        // cleanup goes only through static calls and does not touch navigation. An alert left open
        // by a failed test would otherwise be found by the next test's topAlert() check.
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        IndicatorView::stopShared();
        UIAnimationSettings::setAnimationsEnabled(true);
        AppConfig::clearOverrides();
        SignInRecord::clear();
    }

    // Reads navigation at the time of the call, so a test must assign it from its HomeWindow
    // first. The result is null when no such screen came up, and callers check it before use.
    template <class T> T* waitForTop() { return EndToEndSteps::waitForTop<T>(navigation); }
    // "我的Movanta" on the home screen, and the account home it opens.
    MyMovantaV2Controller* openAccountHome(HomeWindow& app)
    {
        // Going back to the root first lets this be called from any depth of the stack, for
        // example straight from the feedback conversation.
        navigation->popToRootViewControllerAnimated(false);
        // ASSERT macros return without a value and so cannot be used in a helper that returns a
        // pointer. The helpers record the failure with EXPECT and return null, and the test body
        // then stops on its own ASSERT_NE.
        QWidget* bar = ViewExt::viewWithTag(app.home->view(), HomeInterfaceFile::kAccountBarTag);
        EXPECT_NE(bar, nullptr);
        if (!bar)
            return nullptr;
        EndToEndSteps::tap(bar->findChildren<UIButton*>().first());
        return waitForTop<MyMovantaV2Controller>();
    }
    // Signed out on the account home: its row opens the sign-in, with the number and the
    // password typed; in register mode when asked. The home comes back through account.
    LoginViewController* fillSignIn(
        HomeWindow& app, const QString& password, bool registering, MyMovantaV2Controller** account)
    {
        *account = openAccountHome(app);
        // The out parameter is written before this check, so the caller's pointer is null as well
        // when the home did not open.
        if (!*account)
            return nullptr;
        // The row must show the signed-out text, since the same row opens the user's menu instead
        // of the sign-in once somebody is signed in.
        EXPECT_EQ(rowDetail(*account), QStringLiteral("未登录"));
        tapRow(*account);
        auto* login = waitForTop<LoginViewController>();
        if (!login)
            return nullptr;
        // The page opens in sign-in mode and one tap switches it to registration. The switch comes
        // before the typing, and the title confirms it.
        if (registering) {
            EndToEndSteps::tap(login->changeTypeBtn());
            EXPECT_EQ(login->title(), QStringLiteral("注册"));
        }
        EndToEndSteps::typeInto(login->userNameTextField(), kSignInEndToEndMobile);
        EndToEndSteps::typeInto(login->passwordTextField(), password);
        // Submits without waiting for the outcome, because that differs by caller: the activation
        // page after a registration, the account home after a sign-in, or an alert when the
        // request is refused. By the time a caller uses the returned page it may no longer be on
        // top.
        EndToEndSteps::tap(login->submitButton());
        return login;
    }
    // A new number registered and activated from the account home, back on the home.
    MyMovantaV2Controller* registerAndActivate(HomeWindow& app, const QString& password)
    {
        MyMovantaV2Controller* account = nullptr;
        if (!fillSignIn(app, password, true, &account))
            return nullptr;
        auto* activation = waitForTop<ActiveViewController>();
        if (!activation)
            return nullptr;
        EXPECT_EQ(activation->phone(), kSignInEndToEndMobile);
        // Read from the server rather than from the screen, in place of the text message a user
        // would receive. The activation page is already on top, so the code has been requested by
        // now.
        const QString code = EndToEndSteps::smsCode(standin, kSignInEndToEndMobile);
        EXPECT_EQ(code.size(), 6);
        EndToEndSteps::typeInto(activation->activeNum(), code);
        EndToEndSteps::tap(EndToEndSteps::buttonTitled(activation->view(), QStringLiteral("激 活")));
        // The success view becoming fully opaque is the sign that activation was accepted. The
        // sign-in record is checked only after it, as the answer arrives asynchronously.
        if (!TestSupport::waitUntil(
                [&] { return ViewExt::alpha(activation->showView()) == 1.0; }, kSignInEndToEndWaitMs))
            return nullptr;
        EXPECT_TRUE(SignInRecord::isNonEmpty());
        EndToEndSteps::tap(ViewControllerExt::obtainBackButton(activation));
        // Comparing pointers proves that the back button returned to the same account home that
        // was opened at the start, and not to the sign-in page lying between or to a newly built
        // home.
        EXPECT_EQ(waitForTop<MyMovantaV2Controller>(), account);
        EXPECT_EQ(rowDetail(account), kSignInEndToEndMobile);
        return account;
    }
    // Signed out: the account row, the number and the password, back on the home signed in.
    MyMovantaV2Controller* signInFromHome(HomeWindow& app, const QString& password)
    {
        MyMovantaV2Controller* account = nullptr;
        if (!fillSignIn(app, password, false, &account))
            return nullptr;
        EXPECT_EQ(waitForTop<MyMovantaV2Controller>(), account);
        EXPECT_EQ(rowDetail(account), kSignInEndToEndMobile);
        return account;
    }
    // "意见反馈" in the home screen's side menu, and the conversation once its list came.
    InteractViewController* openFeedback(HomeWindow& app)
    {
        navigation->popToRootViewControllerAnimated(false);
        // The menu is not on the navigation stack: it is the right panel of the window's root
        // controller. That is why it is fetched through the container and not with waitForTop.
        app.home->launchMore();
        auto* container = qobject_cast<SidePanelController*>(app.window.rootViewController());
        auto* menu = container ? qobject_cast<MoreViewController*>(container->rightPanel()) : nullptr;
        EXPECT_NE(menu, nullptr);
        if (!menu)
            return nullptr;
        EndToEndSteps::tapRow(menu->tableView(), {0, 0});
        auto* feedback = waitForTop<InteractViewController>();
        if (!feedback)
            return nullptr;
        // A missing overlay counts as not loaded yet. Accepting it would let the wait end before
        // loading had begun, and the caller would count messages in an unfinished list. A timeout
        // is recorded as a failure, but the page is still returned.
        EXPECT_TRUE(TestSupport::waitUntil(
            [&] {
                const IndicatorView* overlay = ViewControllerExt::existingIndicatorView(feedback);
                return overlay && !overlay->isStarting();
            },
            kSignInEndToEndWaitMs));
        return feedback;
    }
    // An empty conversation gives an empty map, whose values convert to an empty string or 0, so a
    // check on it fails normally instead of calling last() on an empty list.
    static QVariantMap lastMessage(InteractViewController* feedback)
    {
        return feedback->dataArray().isEmpty() ? QVariantMap() : feedback->dataArray().last().toMap();
    }
    static QString rowDetail(MyMovantaV2Controller* account) { return account->myMovantaCell()->label()->text(); }
    static void tapRow(MyMovantaV2Controller* account) { EndToEndSteps::tap(account->myMovantaCell()->button()); }

    StandinServer standin;
    // Borrowed from the test's HomeWindow, which dies at the end of the test body; it must not be
    // used after that.
    UINavigationController* navigation = nullptr;
};
} // namespace

TEST_F(SignInEndToEndTest, ANewUserRegistersActivatesSignsInAndResetsThePassword)
{
    HomeWindow app;
    navigation = app.navigation;

    // Registration with a new number, activated with the code the stand-in sent.
    MyMovantaV2Controller* account = registerAndActivate(app, QStringLiteral("first123"));
    ASSERT_NE(account, nullptr);

    // Signed out on the phone, then in again with number and password.
    SignInRecord::clear();
    account = signInFromHome(app, QStringLiteral("first123"));
    ASSERT_NE(account, nullptr);
    // The same row now leads to the user's menu, titled with the mobile, because a sign-in record
    // exists.
    tapRow(account);
    auto* menu = waitForTop<UserMessageController>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), kSignInEndToEndMobile);

    // A forgotten password, reset by the code sent for it.
    SignInRecord::clear();
    account = openAccountHome(app);
    ASSERT_NE(account, nullptr);
    tapRow(account);
    auto* login = waitForTop<LoginViewController>();
    ASSERT_NE(login, nullptr);
    EndToEndSteps::tap(login->forgetButton());
    auto* forget = waitForTop<LoginForgetController>();
    ASSERT_NE(forget, nullptr);
    EndToEndSteps::typeInto(forget->isPhone(), kSignInEndToEndMobile);
    EndToEndSteps::tap(EndToEndSteps::buttonTitled(forget->view(), QStringLiteral("获取验证码")));
    auto* reset = waitForTop<ResetPasswordController>();
    ASSERT_NE(reset, nullptr);
    const QString resetCode = EndToEndSteps::smsCode(standin, kSignInEndToEndMobile);
    ASSERT_EQ(resetCode.size(), 6);
    // The same number already received an activation code earlier in this test. Checking the
    // purpose shows that the code fetched above belongs to the reset and is not the older one.
    EXPECT_EQ(standin.accounts().waitingCode(kSignInEndToEndMobile).value(QStringLiteral("purpose")).toString(),
        QStringLiteral("reset"));
    EndToEndSteps::typeInto(reset->code(), resetCode);
    EndToEndSteps::typeInto(reset->password(), QStringLiteral("second456"));
    EndToEndSteps::typeInto(reset->password1(), QStringLiteral("second456"));
    EndToEndSteps::tap(EndToEndSteps::buttonTitled(reset->view(), QStringLiteral("重置密码")));
    // Waits for this title in particular, so another alert on top does not count as success. The
    // null check has to come first, since the predicate also runs while no alert is open.
    ASSERT_TRUE(TestSupport::waitUntil(
        [] { return UIAlertView::topAlert() && UIAlertView::topAlert()->title() == QStringLiteral("提示信息"); },
        kSignInEndToEndWaitMs));
    UIAlertView::topAlert()->tapButtonAtIndex(0);
    // Closing the alert leads directly to the user's menu with a sign-in record present, so the
    // reset also signs the user in and no second visit to the sign-in page is needed.
    menu = waitForTop<UserMessageController>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), kSignInEndToEndMobile);
    EXPECT_TRUE(SignInRecord::isNonEmpty());

    // Every account request went with its password masked in the stand-in's log.
    for (const QUrlQuery& query : EndToEndSteps::logged(standin, QStringLiteral("/api/login.php")))
        EXPECT_EQ(query.queryItemValue(QStringLiteral("pw")), QStringLiteral("***"));
    // Besides fixing the number of sign-in requests, this keeps the loop above meaningful: with an
    // empty log it would run zero times and pass without checking a password.
    EXPECT_EQ(EndToEndSteps::logged(standin, QStringLiteral("/api/login.php")).size(), 2);
}

TEST_F(SignInEndToEndTest, ASignedInUserKeepsDriversSignsOutAndFindsThemAgain)
{
    HomeWindow app;
    navigation = app.navigation;
    MyMovantaV2Controller* account = registerAndActivate(app, QStringLiteral("drive123"));
    ASSERT_NE(account, nullptr);
    EXPECT_TRUE(account->logoutButton()->isEnabled());

    tapRow(account);
    auto* menu = waitForTop<UserMessageController>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), kSignInEndToEndMobile);
    EndToEndSteps::tap(EndToEndSteps::buttonTitled(menu->view(), QStringLiteral("常用提车人")));
    auto* list = waitForTop<UserCarMessageController>();
    ASSERT_NE(list, nullptr);
    // The container does not exist until the list has been built, so its presence is awaited
    // before its rows are counted. A newly registered account must then have none.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->container() != nullptr; }, kSignInEndToEndWaitMs));
    EXPECT_TRUE(list->container()->viewArr().isEmpty());

    // A new driver, saved and listed.
    EndToEndSteps::tap(list->addDriverBtn());
    auto* editor = waitForTop<AddUserCarMessageController>();
    ASSERT_NE(editor, nullptr);
    // Key events carry no Chinese: the name comes as an input method would leave it.
    editor->input()->txfName->setText(QStringLiteral("王五"));
    EndToEndSteps::typeInto(editor->input()->txfIDNumber, QStringLiteral("110105199001011234"));
    EndToEndSteps::typeInto(editor->input()->txfPhone, QStringLiteral("13700001111"));
    EndToEndSteps::typeInto(editor->input()->txfEmail, QStringLiteral("wangwu@example.cn"));
    EndToEndSteps::tap(ViewControllerExt::obtainNavRightButton(editor));
    ASSERT_EQ(waitForTop<UserCarMessageController>(), list);
    // Captures the variable list by reference, not the page it points to now. The test later
    // assigns a new page to it after signing in again, and the same lambda then reads that one. A
    // container not yet built gives an empty list, which keeps the waits going.
    const auto listedNames = [&list] {
        QStringList names;
        if (list->container())
            for (QWidget* row : list->container()->viewArr())
                names << qobject_cast<RowArrowCell*>(row)->button()->currentTitle();
        return names;
    };
    ASSERT_TRUE(TestSupport::waitUntil([&] { return listedNames() == QStringList{"王五"}; }, kSignInEndToEndWaitMs));

    // Opened again, its telephone changed.
    EndToEndSteps::tap(qobject_cast<RowArrowCell*>(list->container()->viewArr().first())->button());
    editor = waitForTop<AddUserCarMessageController>();
    ASSERT_NE(editor, nullptr);
    // The identity number was typed into txfIDNumber, yet on reopening it is expected in
    // txfDriversLicense, so the value has to survive the round trip between these two fields.
    EXPECT_EQ(editor->input()->txfDriversLicense->text(), QStringLiteral("110105199001011234"));
    // Emptied first, so that the field ends up with the new number alone and not with the new
    // digits added to the old eleven.
    editor->input()->txfPhone->setText(QString());
    EndToEndSteps::typeInto(editor->input()->txfPhone, QStringLiteral("13700002222"));
    EndToEndSteps::tap(ViewControllerExt::obtainNavRightButton(editor));
    ASSERT_EQ(waitForTop<UserCarMessageController>(), list);
    // Only the telephone changed, so the listed name cannot show when the refresh is done. The
    // shared indicator is watched instead, so that the test does not leave for the home screen
    // while a request is still running.
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return !IndicatorView::sharedIndicatorView()->isStarting(); }, kSignInEndToEndWaitMs));

    // From the side menu, the conversation: the greeting, then the history.
    InteractViewController* feedback = openFeedback(app);
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(feedback->title(), QStringLiteral("意见反馈"));
    // These three entries are the base for the later positions: the user's message becomes index
    // 3, and the service's answer index 4.
    ASSERT_EQ(feedback->dataArray().size(), 3);
    EXPECT_EQ(feedback->dataArray().first().toMap().value("u").toInt(), 1);
    // Key events carry no Chinese: the feedback comes as an input method would leave it.
    feedback->txvContent()->setText(QStringLiteral("还车时门店很忙，等了二十分钟。"));
    EndToEndSteps::typeInto(feedback->txfEmail(), QStringLiteral("wangwu@example.cn"));
    EndToEndSteps::typeInto(feedback->txfPhone(), kSignInEndToEndMobile);
    EndToEndSteps::tap(feedback->submitBtn());
    ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, kSignInEndToEndWaitMs));
    EXPECT_EQ(UIAlertView::topAlert()->message(), QStringLiteral("提交成功，感谢您的宝贵意见!"));
    UIAlertView::topAlert()->tapButtonAtIndex(0);
    // With the user's telephone and e-mail, it went over TLS.
    QList<QJsonObject> feedbackSent;
    // Other requests use the same path, so the body is searched for the feedback action. Exactly
    // one match also shows that a single tap did not send the message twice.
    for (const QJsonObject& entry : EndToEndSteps::loggedEntries(standin, QStringLiteral("/stat/v130225/Stat.php"))) {
        if (entry.value("body").toString().contains(QLatin1String("AddFeedback")))
            feedbackSent.append(entry);
    }
    ASSERT_EQ(feedbackSent.size(), 1);
    EXPECT_TRUE(feedbackSent.first().value("tls").toBool());
    EXPECT_EQ(lastMessage(feedback).value("m").toString(), QStringLiteral("还车时门店很忙，等了二十分钟。"));
    auto* sent = qobject_cast<BubbleCell*>(feedback->tabMessage()->cellForRowAtIndexPath({0, 3}));
    ASSERT_NE(sent, nullptr);
    // The side of a bubble tells who wrote it: the user's ends at x = 310 on the right, while the
    // service's answer further down begins at x = 10 on the left.
    EXPECT_EQ(ViewExt::frame(sent->imvBg()).right(), 310);
    // Feedback is filed under the device identifier, not under the account, which is why the
    // feedback test that never signs in can look it up the same way.
    EXPECT_EQ(standin.feedback().feedbackOf(DeviceExt::uniqueDeviceIdentifier()),
        QStringList{"还车时门店很忙，等了二十分钟。"});

    // Opened again, the service's answer is there, on the left.
    ViewControllerExt::pop(feedback);
    feedback = openFeedback(app);
    ASSERT_NE(feedback, nullptr);
    // Three entries at the first opening, plus the sent message and its answer, make five. The
    // reply delay of 0 set in SetUp is what lets the answer be there already at this reopening.
    ASSERT_EQ(feedback->dataArray().size(), 5);
    EXPECT_EQ(lastMessage(feedback).value("u").toInt(), 1);
    auto* answer = qobject_cast<BubbleCell*>(feedback->tabMessage()->cellForRowAtIndexPath({0, 4}));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(ViewExt::frame(answer->imvBg()).left(), 10);
    TestSupport::savePicture(&app.window, QStringLiteral("feedback-answered"));

    // Back on the account home, signed out there.
    account = openAccountHome(app);
    ASSERT_NE(account, nullptr);
    EndToEndSteps::tap(account->logoutButton());
    // Signing out is asynchronous, so the row's text is awaited before the rest is checked. Unlike
    // a bare SignInRecord::clear(), the button must also end the session on the server, hence the
    // session count of 0 below.
    ASSERT_TRUE(
        TestSupport::waitUntil([&] { return rowDetail(account) == QStringLiteral("未登录"); }, kSignInEndToEndWaitMs));
    EXPECT_FALSE(account->logoutButton()->isEnabled());
    EXPECT_FALSE(SignInRecord::isPresent());
    EXPECT_EQ(standin.accounts().sessionCount(), 0);

    // Signed in again, the driver is still there with its new telephone.
    account = signInFromHome(app, QStringLiteral("drive123"));
    ASSERT_NE(account, nullptr);
    tapRow(account);
    menu = waitForTop<UserMessageController>();
    ASSERT_NE(menu, nullptr);
    EndToEndSteps::tap(EndToEndSteps::buttonTitled(menu->view(), QStringLiteral("常用提车人")));
    list = waitForTop<UserCarMessageController>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return listedNames() == QStringList{"王五"}; }, kSignInEndToEndWaitMs));
    // The name alone would also match the driver as first saved; the telephone proves that the
    // later edit reached the server and came back with the new sign-in.
    EXPECT_EQ(list->listModel()->data().first().value("m").toString(), QStringLiteral("13700002222"));

    // The orders row opens the user's orders.
    navigation->popToViewController(account, false);
    EndToEndSteps::tap(account->myOrderCell()->button());
    auto* orders = waitForTop<MyOrdersController>();
    ASSERT_NE(orders, nullptr);
    EXPECT_EQ(orders->title(), QStringLiteral("我的订单"));
}

TEST_F(SignInEndToEndTest, FeedbackSentJustBeforeLeavingStillJoinsTheConversation)
{
    HomeWindow app;
    navigation = app.navigation;
    InteractViewController* feedback = openFeedback(app);
    ASSERT_NE(feedback, nullptr);
    // Taken before anything is sent, so the final count can be compared with it whatever number of
    // messages the conversation opens with.
    const qsizetype before = feedback->dataArray().size();

    // The service takes the feedback, then answers only after the user went back home.
    const QString statistics = QStringLiteral("/stat/v130225/Stat.php");
    // Set only once the conversation has loaded, so its first opening is not held up. The 1500 ms
    // leave time to go back while the answer to the submission is still outstanding.
    standin.config().setStallMs(1500);
    standin.config().addStallAfter(statistics);
    feedback->txvContent()->setText(QStringLiteral("取车时的车况说明很清楚。"));
    EndToEndSteps::tap(feedback->submitBtn());
    // Leaving before the server holds the message would test a different case. This wait makes
    // sure it was received, so that only the answer is missing when the back button is tapped.
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return !standin.feedback().feedbackOf(DeviceExt::uniqueDeviceIdentifier()).isEmpty(); },
        kSignInEndToEndWaitMs));
    EndToEndSteps::tap(ViewControllerExt::obtainBackButton(feedback));
    ASSERT_EQ(waitForTop<HomeViewController>(), app.home);
    // The conversation page has been left by now, so the pending mark has to be cleared without
    // it. Reopening before that would mix a message still in flight with the loaded history.
    ASSERT_TRUE(TestSupport::waitUntil([] { return !PendingFeedback::isPending(); }, kSignInEndToEndWaitMs));
    standin.config().apply(QUrlQuery(QStringLiteral("stallAfter=")));

    // Opened again: the sent message is in the conversation once, on the right, with the answer.
    feedback = openFeedback(app);
    ASSERT_NE(feedback, nullptr);
    QStringList mine;
    for (const QVariant& message : feedback->dataArray()) {
        if (message.toMap().value("u").toInt() == MessageList::kAuthorUser)
            mine << message.toMap().value("m").toString();
    }
    EXPECT_EQ(mine.count(QStringLiteral("取车时的车况说明很清楚。")), 1);
    // One entry for the sent message and one for the answer. If the message were added both from
    // the pending copy and from the server's history, the count would be before + 3 and the check
    // on its text would find 2.
    EXPECT_EQ(feedback->dataArray().size(), before + 2);
    EXPECT_EQ(
        standin.feedback().feedbackOf(DeviceExt::uniqueDeviceIdentifier()), QStringList{"取车时的车况说明很清楚。"});
    TestSupport::savePicture(&app.window, QStringLiteral("feedback_sent_before_leaving"));
}

// The account host set to plain http: the mobile and password are not sent anywhere, and the
// sign-in says why.
TEST_F(SignInEndToEndTest, ASignInIsNotSentWithoutTlsAndTheUserIsTold)
{
    // Replaces the TLS address from SetUp for the account host alone, and does so before the
    // HomeWindow is built and any request is made.
    AppConfig::setOverride(QStringLiteral("host.account"), standin.baseUrl());
    HomeWindow app;
    navigation = app.navigation;
    MyMovantaV2Controller* account = nullptr;
    LoginViewController* login = fillSignIn(app, QStringLiteral("movanta88"), false, &account);
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, kSignInEndToEndWaitMs));
    EXPECT_EQ(UIAlertView::topAlert()->message(), RequestAssist::insecureHostText());
    TestSupport::savePicture(&app.window, QStringLiteral("signin_insecure_host"));
    // The refusal leaves the user on the sign-in page, and no record may be written for a sign-in
    // that did not take place.
    EXPECT_EQ(navigation->topViewController(), login);
    EXPECT_FALSE(SignInRecord::isPresent());
    // Nothing can be awaited when the point is that no request comes. This pause gives a late one
    // time to reach the log before the log is read.
    TestSupport::spin(200);
    for (const QJsonValue& entry : standin.log().toJson())
        EXPECT_FALSE(entry.toObject().value("path").toString().startsWith(QLatin1String("/api/")))
            << entry.toObject().value("path").toString().toStdString();
}

// On the keyboard the phone draws (as the offscreen platform does), the demo account is typed
// key by key from the account home, and it signs in.
TEST_F(SignInEndToEndTest, TheDemoAccountTypedOnTheDrawnKeyboardSignsIn)
{
    HomeWindow app;
    navigation = app.navigation;
    MyMovantaV2Controller* account = openAccountHome(app);
    ASSERT_NE(account, nullptr);
    tapRow(account);
    auto* login = waitForTop<LoginViewController>();
    ASSERT_NE(login, nullptr);
    KeyboardService& keyboard = KeyboardService::sharedService();
    ASSERT_TRUE(keyboard.drawsKeyboard());
    // Neither this number nor its password is registered in the test, so the server has to know
    // the account from the start. The password mixes letters and digits, and no layout key is
    // tapped between them, so the drawn keyboard must offer both at once.
    const std::pair<UITextField*, QString> typed[] = {{login->userNameTextField(), QStringLiteral("13800138000")},
        {login->passwordTextField(), QStringLiteral("movanta88")}};
    for (const auto& [field, text] : typed) {
        // Focus is what brings the keyboard up, and it is checked again for the second field,
        // since the clicks below go to the keyboard view and not to the field.
        ASSERT_TRUE(field->becomeFirstResponder());
        ASSERT_TRUE(keyboard.keyboardView() && keyboard.keyboardView()->isVisible());
        for (const QChar c : text) {
            // Keys are looked up by their upper-case code: 'm' is asked for as 'M', 77, while a
            // digit such as '8' stays 56. The typed text must still come out in lower case, as the
            // comparison after the loop requires.
            const QRectF key = keyboard.keyFrame(c.toUpper().unicode());
            // An empty frame means the keyboard has no such key; without this check the click
            // would land on a meaningless point and the failure would show up only later as a
            // wrong text.
            ASSERT_FALSE(key.isEmpty()) << c.toLatin1();
            QTest::mouseClick(keyboard.keyboardView(), Qt::LeftButton, {}, key.center().toPoint());
        }
        EXPECT_EQ(field->text(), text);
    }
    TestSupport::savePicture(&app.window, QStringLiteral("SignIn-typed-on-drawn-keyboard"));
    EndToEndSteps::tap(login->submitButton());
    EXPECT_EQ(waitForTop<MyMovantaV2Controller>(), account);
    EXPECT_EQ(rowDetail(account), QStringLiteral("13800138000"));
}

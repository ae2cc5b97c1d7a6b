/*
 * Drives the booking form against a loopback server, from the first settings load through store
 * changes, price checks and validation to the submitted order. The fixture pushes the form on a
 * navigation stack and serves prepared answers; tests act on the form, then read its labels, its
 * alerts and the recorded queries. Several prices can differ: the quote's total, the settings'
 * full price, the check's figure and the save's answer, and the tests pin down which is shown and
 * which is sent. Alerts, the toast, the cache entry and the sign-in record are shared between
 * forms, so cases clear them as they go.
 */
#include "selfdrive_booking/VelmoraOrderController.h"

#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "../selfdrive_search/OfflineMapScreenTest.h"
#include "../selfdrive_search/models/QuoteFixtures.h"
#include "account/LoginViewController.h"
#include "account/OrderLoginGate.h"
#include "account/OrderLoginView.h"
#include "account/UserCarMessageController.h"
#include "account/models/SignInRecord.h"
#include "core/forms/PayItem.h"
#include "core/foundation/StringExt.h"
#include "core/model/RequestAssist.h"
#include "core/storage/MVTBuffer.h"
#include "core/ui/CaptionView.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/InsetsLabel.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/SubmissionOutcome.h"
#include "orders/Top1OrderDetallsController.h"
#include "platform/base/AppConfig.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/Toast.h"
#include "platform/ui/ToastView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_booking/VelmoraOrder_Input.h"
#include "selfdrive_booking/VelmoraOrder_InputEntry.h"
#include "selfdrive_booking/VelmoraPayMethods.h"
#include "selfdrive_booking/models/VelmoraCheckPrice.h"
#include "selfdrive_booking/models/VelmoraPaySetting.h"
#include "selfdrive_booking/models/VelmoraSubmitter.h"
#include "selfdrive_search/models/OrderDetails.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

namespace
{
const QString kSetting = QStringLiteral("/Interface/Velmora/GetPaySetting.php");
const QString kVelmoraOrderControllerCheck = QStringLiteral("/Interface/Velmora/CheckPrice.php");
const QString kVelmoraOrderControllerSave = QStringLiteral("/Interface/Velmora/SaveOrder.php");
const QString kLogin = QStringLiteral("/api/login.php");
// Order and list requests of a signed-in user are compared with this whole text, the closing
// semicolon included.
const QString kCookie = QStringLiteral("PHPSESSID=s1;");

// Two stores, a supplier 12 and the platform's picture base.
std::shared_ptr<OrderDetails> velmoraOrderControllerRecord(int stores = 2)
{
    auto quote = QuoteFixtures::quote(15, QStringLiteral("威摩拉租车平台"), stores);
    quote->setSupplier(QStringLiteral("小李租车"));
    quote->setSuppplierID(12);
    quote->setVelmoraID(401);
    quote->setCarPictrueURL(QStringLiteral("http://127.0.0.1:1/cp/10301"));
    // 55650 fen is 556.50 yuan, on purpose not the 600 of settingsData(): a test that sees 600
    // knows the settings' figure has replaced the quote's.
    quote->costInfo()->setTotal(Amount::fromFen(55650));
    auto details = std::make_shared<OrderDetails>(QuoteFixtures::searchParam(), quote);
    details->setDays(2);
    return details;
}

// A supplier's settings: two notes and tips, one service of each row kind, three spare
// options, deposit and full price online.
QJsonObject settingsData()
{
    // The amounts belong together: a deposit of 180 and a rest of 420 make the full price of 600.
    // The tests quote these figures in button titles, toasts and queries, so a change to one of
    // them has to be carried through to the others and to those texts.
    return QJsonDocument::fromJson(R"({"inv":6,"note":["a","b"],"tip":["c","d"],"ots":{"user":"年满18周岁"},
        "vas":[{"i":11,"n":"GPS导航仪","p":20,"t":"check","id":true},
               {"i":12,"n":"儿童座椅","p":30,"t":"select","opt":["0-1岁","1-4岁","4-7岁"]},
               {"i":13,"n":"送车上门","p":50,"t":"text","tip":"请填写送车地址","tip_1":"限市区"}],
        "fro":[{"k":"same","t":"chk","m":"换同级车"},{"k":"flight","t":"num","m":"航班号","m2":"用于接机"},
               {"k":"other","t":"txt","m":"其他","m2":"请说明"}],
        "pol":true,"cpd":true,"cpf":true,"pf":600,"pd":180,"ps":420})")
        .object();
}

QByteArray reply(const QJsonObject& data)
{
    return QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson(QJsonDocument::Compact);
}

QByteArray settingsWith(const QJsonObject& changes)
{
    // Starts from the full settings and replaces whole top-level keys, so a changed list or object
    // is not merged with the old one. A QJsonValue() is a JSON null and stays in the answer as
    // null; only an undefined value would take the key out.
    QJsonObject data = settingsData();
    for (auto it = changes.begin(); it != changes.end(); ++it)
        data.insert(it.key(), it.value());
    return reply(data);
}

// Gives each test a form on a navigation stack, with the interface, account and orders hosts
// served over HTTPS by the loopback server. A test usually calls built(), acts on the form and
// waits for its requests with arrived(), then reads the last one with last().
class VelmoraOrderControllerTest : public ServiceModelTest<OfflineMapScreenTest>
{
protected:
    VelmoraOrderControllerTest()
        : ServiceModelTest({"host.interface", "host.account", "host.orders"}, Scheme::Https)
    {
    }
    void TearDown() override
    {
        // Alerts, overlay, cache entry and sign-in record are reached through static calls and so
        // would carry over into the next test. The screens are popped down to the root, and the
        // event loop given a turn, before the cache entry and the record go, so that no form is
        // left on the stack when the state it works with is removed.
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        while (navigation->viewControllers().size() > 1)
            navigation->popViewControllerAnimated(false);
        TestSupport::spin(0);
        IndicatorView::stopShared();
        cache()->removeObjectForKey(key());
        SignInRecord::clear();
        ServiceModelTest::TearDown();
    }
    static MVTBuffer* cache() { return MVTBuffer::sharedBuffer(); }
    static QString key() { return VelmoraOrder_InputEntry::bufferKey(); }
    // The entry's file is named by the MD5 of its key, so its path can be worked out from the key
    // alone, whether or not the file exists yet.
    static QString entryFile() { return cache()->objectPath(StringExt::stringFromMD5(key())); }

    static void signIn() { SignInRecord::saveLoginCookie(kCookie, QStringLiteral("13800138000")); }
    VelmoraOrderController* open(const std::shared_ptr<OrderDetails>& details = velmoraOrderControllerRecord())
    {
        // The form is handed to the navigation stack and not deleted here. Popping it is what ends
        // it, so a pointer returned by open() or built() must not be used after the pop; tests
        // that look beyond it hold a QPointer.
        auto* form = new VelmoraOrderController(details);
        navigation->pushViewController(form, false);
        return form;
    }
    // Signed in, the settings answered and the sections built.
    VelmoraOrderController* built(const QByteArray& settings = reply(settingsData()),
        const std::shared_ptr<OrderDetails>& details = velmoraOrderControllerRecord())
    {
        // Signing in comes first because a form opened signed out shows the login panel and holds
        // back its load. The route is set before the push for the same kind of reason: pushing the
        // form is what starts the request.
        signIn();
        server.route(kSetting, LoopbackResponse::json(settings));
        VelmoraOrderController* form = open(details);
        // EXPECT and not ASSERT, since ASSERT can only be used in a function returning void. After
        // a timeout the failure is recorded but the form is still returned, so the calling test
        // goes on with a form whose sections were not built.
        EXPECT_TRUE(TestSupport::waitUntil([&] { return form->didSubviewsLoaded(); }, 10000));
        return form;
    }
    bool arrived(const QString& path, int count)
    {
        // Passes at count or more, so it proves that a request came but not that no further one
        // did. Tests that mean an exact number call requestCount() afterwards, mostly behind a
        // barrier. Counts start again at clearRequests().
        return TestSupport::waitUntil([&] { return server.requestCount(path) >= count; }, 10000);
    }
    // Needs at least one recorded request on the path, so wait with arrived() first.
    RecordedRequest last(const QString& path) const { return server.requestsTo(path).last(); }
    // The alert on top once it shows, else none.
    static UIAlertView* alertShown()
    {
        // Returns at once if some alert is already up, so an alert from an earlier step has to be
        // closed before the call or it is taken for the new one. After ten seconds without an
        // alert the result is null, which callers assert against.
        TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, 10000);
        return UIAlertView::topAlert();
    }
    static void closeAlerts()
    {
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
    }
    // The renter's required entries typed.
    static void fillIn(VelmoraOrderController* form)
    {
        // Fills just what the default settings require. The household answer and the credit card's
        // month are left alone, so tests whose settings ask for them ("pp", "cr") must set them or
        // expect to be stopped. Calling it again restores the entries a previous case emptied.
        VelmoraOrder_Input* input = form->input();
        input->setPointIDKind(0);
        input->setIDNumber(QStringLiteral("310101198001011234"));
        input->setDriversLicenseNumber(QStringLiteral("310101198001011234"));
        input->setName(QStringLiteral("王芳"));
        input->setPhoneNumber(QStringLiteral("13911112222"));
        input->setEmail(QStringLiteral("w@f.cn"));
    }
    void coverWithAnotherScreen() { navigation->pushViewController(new UIViewController, false); }
    void uncover() { navigation->popViewControllerAnimated(false); }
    static QStringList captions(VelmoraOrderController* form)
    {
        QStringList titles;
        // Looks only at the direct children of the content view, in child order, which is what
        // lets a test compare the titles as an ordered list. A caption nested inside another view
        // would not be found.
        for (QWidget* view : ViewExt::subviews(form->scrollView()->contentView())) {
            if (auto* caption = qobject_cast<CaptionView*>(view))
                titles << caption->label()->text();
        }
        return titles;
    }
    // Cuts the archive inside the cache's entry file, the file itself kept whole.
    static void cutArchive(int bytes)
    {
        // Reads the cache's own framing (mark, format, payload, checksum), shortens the payload
        // and writes everything back with a new SHA-1. With the old sum the cache could turn the
        // file down by itself, and the reading of the archive inside would not be tried. A failed
        // ASSERT leaves this helper only; the calling test carries on.
        QFile file(entryFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QDataStream in(&file);
        // The stream version decides how the fields are laid out, so it must be the same for
        // reading and writing here and must suit the file the cache wrote.
        in.setVersion(QDataStream::Qt_6_0);
        quint32 mark = 0;
        quint16 format = 0;
        QByteArray payload;
        QByteArray sum;
        in >> mark >> format >> payload >> sum;
        file.close();
        payload.chop(bytes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QDataStream out(&file);
        out.setVersion(QDataStream::Qt_6_0);
        out << mark << format << payload << QCryptographicHash::hash(payload, QCryptographicHash::Sha1);
    }
};
} // namespace

TEST_F(VelmoraOrderControllerTest, TheFirstLoadCarriesTheQuoteAndTheFirstStores)
{
    VelmoraOrderController* form = built();
    EXPECT_EQ(form->rentStore()->shopID(), QStringLiteral("101"));
    EXPECT_EQ(form->returnStore()->shopID(), QStringLiteral("101"));
    const RecordedRequest load = last(kSetting);
    // Nothing has been chosen yet, so rent and return store are both the first one, 101. The
    // supplier 12 comes from the fixture's quote.
    for (const char* pair :
        {"c=12", "t=3", "ls=2", "car=10301", "ri=101", "rei=101", "rt=2013-05-01 10:00", "ret=2013-05-03 18:30"})
        EXPECT_TRUE(load.queryPairs().contains(QString::fromUtf8(pair))) << pair;
    EXPECT_FALSE(form->isBottomHide());
    // The platform's own picture of the car, and none from an address that is not a web one.
    EXPECT_EQ(form->obtainCarPictureURL(), QStringLiteral("http://127.0.0.1:1/cp/10301_90.jpg"));
    auto odd = velmoraOrderControllerRecord();
    // An appended "_90.jpg" would land behind the "#" and count as a fragment, leaving a plain
    // local path. The result therefore has to be empty because of the scheme, whatever the address
    // ends in.
    odd->quotationInfo()->setCarPictrueURL(QStringLiteral("file:///etc/passwd#"));
    EXPECT_EQ(VelmoraOrderController(odd).obtainCarPictureURL(), QString());
}

TEST_F(VelmoraOrderControllerTest, SignedOutThePanelComesOnceAndGoingOnLoadsWithoutTheCookie)
{
    // The route is there from the start, so the count of zero further down shows that the form
    // held the request back, not that it had nobody to ask.
    server.route(kSetting, LoopbackResponse::json(reply(settingsData())));
    VelmoraOrderController* form = open();
    OrderLoginView* panel = form->orderLoginView();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parentWidget(), form->view());
    EXPECT_EQ(ViewExt::origin(panel), QPointF(10, 0));
    // The overlay keeps running under the panel, as the form still has no settings to show.
    EXPECT_TRUE(ViewControllerExt::existingIndicatorView(form)->isStarting());
    TestSupport::savePicture(&window, QStringLiteral("VelmoraOrderController_panel"));
    // A count of zero says little right after the action, when a request might still be on its
    // way. The barrier is waited for first, here and before the other counts that expect nothing
    // more.
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(kSetting), 0);

    // Empty name or password: the alert, nothing sent.
    form->onClickLog();
    UIAlertView* alert = alertShown();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), QStringLiteral("提示"));
    EXPECT_EQ(alert->message(), QStringLiteral("请填写好账号与密码"));
    closeAlerts();

    // Going on without an account: this alone starts the load that the panel had held back.
    panel->onScheduled();
    ASSERT_TRUE(arrived(kSetting, 1));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return form->didSubviewsLoaded(); }));
    EXPECT_EQ(form->applyUserInfoButton(), nullptr) << "no saved drivers without an account";

    // Later appearances send nothing and show no panel.
    coverWithAnotherScreen();
    // Uncovering makes the form appear a second time. The panel and the load belong to the first
    // appearance, so the count stays at 1.
    uncover();
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(kSetting), 1);
    EXPECT_FALSE(panel->isVisible());

    fillIn(form);
    // The answer never comes, which keeps the form where it is; only the headers of the request
    // matter here.
    server.route(kVelmoraOrderControllerSave, LoopbackResponse::hanging());
    form->onClick(form->btnBook());
    ASSERT_TRUE(arrived(kVelmoraOrderControllerSave, 1));
    EXPECT_FALSE(last(kVelmoraOrderControllerSave).headers.contains("cookie"));
}

TEST_F(VelmoraOrderControllerTest, SigningInOnThePanelOrElsewhereLoadsTheSettings)
{
    server.route(kSetting, LoopbackResponse::json(reply(settingsData())));
    // A queued answer is used up before the standing route is asked, so the first login is refused
    // and the one after it succeeds. Other tests use the same pairing for "fails once, then
    // works".
    server.enqueue(kLogin, LoopbackResponse::json(R"({"success":false,"text":"密码错误"})"));
    server.route(kLogin,
        LoopbackResponse{
            200, R"({"success":true,"data":{}})", {{"Set-Cookie", "PHPSESSID=s2; path=/"}}, 0, false, false, false});
    VelmoraOrderController* form = open();
    OrderLoginView* panel = form->orderLoginView();
    panel->userName()->setText(QStringLiteral("13800138000"));
    panel->passWord()->setText(QStringLiteral("x"));
    form->onClickLog();
    // Refused: the toast, the panel and the overlay stay, the record is cleared.
    ASSERT_TRUE(TestSupport::waitUntil([] { return Toast::currentToast() != nullptr; }, 10000));
    EXPECT_EQ(Toast::currentToast()->text(), QStringLiteral("密码错误"));
    EXPECT_EQ(panel->parentWidget(), form->view());
    EXPECT_TRUE(ViewControllerExt::existingIndicatorView(form)->isStarting());
    EXPECT_FALSE(SignInRecord::isPresent());
    EXPECT_EQ(server.requestCount(kSetting), 0);

    // The entries typed for the refused attempt are still in the panel, so the second tap needs no
    // new input.
    form->onClickLog();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return form->didSubviewsLoaded(); }, 10000));
    EXPECT_EQ(panel->parentWidget(), nullptr);
    EXPECT_NE(form->applyUserInfoButton(), nullptr);

    // A second signed-out form: back from the registration signed in, it loads with no tap.
    SignInRecord::clear();
    navigation->popViewControllerAnimated(false);
    VelmoraOrderController* second = open();
    ASSERT_NE(second->orderLoginView()->parentWidget(), nullptr);
    second->onClickRegiste();
    ASSERT_NE(dynamic_cast<LoginViewController*>(navigation->topViewController()), nullptr);
    // Stands in for a registration that ends signed in: the record is written while the login
    // screen covers the form. Popping that screen makes the form appear again, and it is then that
    // it finds the record, drops the panel and loads.
    signIn();
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return second->didSubviewsLoaded(); }, 10000));
    EXPECT_EQ(second->orderLoginView()->parentWidget(), nullptr);
}

TEST_F(VelmoraOrderControllerTest, SettingsAnswers)
{
    // One answer to the first settings request and the alert it must lead to. A null title means
    // that the alert has none.
    struct Case {
        const char* name;
        LoopbackResponse response;
        QString alertTitle;
        QString alertMessage;
    };
    // The two cases differ in what asking again could bring. A refusal is the service's own answer
    // and gets its words with a single button; a dropped connection may work next time and gets a
    // retry button.
    const Case cases[] = {
        {"refused", LoopbackResponse::json(R"({"success":false,"text":"该报价已失效"})"), QString(),
            QStringLiteral("该报价已失效")},
        {"dropped", LoopbackResponse::dropped(), QStringLiteral("网络连接错误"),
            QStringLiteral("请检查您的网络是否可用")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        signIn();
        server.clearRequests();
        // The failing answer is queued for the first request only. A retry then meets the standing
        // route and succeeds.
        server.enqueue(kSetting, c.response);
        server.route(kSetting, LoopbackResponse::json(reply(settingsData())));
        VelmoraOrderController* form = open();
        UIAlertView* alert = alertShown();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), c.alertTitle);
        EXPECT_EQ(alert->message(), c.alertMessage);
        EXPECT_FALSE(form->didSubviewsLoaded());
        EXPECT_TRUE(form->isBottomHide());
        // The number of buttons tells the two kinds apart: with two, index 1 is the retry and the
        // alert carries the retry tag; with one, index 0 just closes it and the tag stays 0.
        const bool retry = alert->numberOfButtons() == 2;
        EXPECT_EQ(alert->tag(), retry ? VelmoraOrderController::kSettingRetryTag : 0);
        alert->tapButtonAtIndex(retry ? 1 : 0);
        if (retry) {
            ASSERT_TRUE(TestSupport::waitUntil([&] { return form->didSubviewsLoaded(); }, 10000));
            EXPECT_FALSE(form->isBottomHide());
            // Two requests: the one that failed and the one from the retry button. In the other
            // branch the count must stay at 1.
            EXPECT_EQ(server.requestCount(kSetting), 2);
        } else {
            ASSERT_TRUE(server.awaitBarrier());
            EXPECT_EQ(server.requestCount(kSetting), 1);
        }
        closeAlerts();
        navigation->popViewControllerAnimated(false);
    }
}

// The interface host without TLS: the price check and the settings, each as it would be were
// it to carry a secret, are not sent, and the form says why with "好" alone, since asking again
// cannot send them.
TEST_F(VelmoraOrderControllerTest, SettingsOrACheckNotSentForWantOfTlsAreNotOfferedARetry)
{
    // The form is built over HTTPS first, since it needs its settings and stores before either
    // request can be tried. Only then is the host switched to plain HTTP, which leaves exactly one
    // settings request on record.
    VelmoraOrderController* form = built();
    form->checker()->requestAssist()->setCarriesSecret(true);
    form->setter()->requestAssist()->setCarriesSecret(true);
    AppConfig::setOverride(QStringLiteral("host.interface"), QString(server.baseUrl()).replace("https:", "http:"));
    // Each case sends one of the two requests by the route the form itself takes: choosing a
    // different store for the check, loadSetting() for the settings. The tags are those of the
    // retry alerts although no retry is offered, so the tag alone does not tell whether there is a
    // second button.
    const struct {
        const char* name;
        std::function<void()> send;
        int tag;
    } cases[] = {
        {"price check", [&] { form->didChooseRentStore(form->rentStoreArray().at(1)); },
            VelmoraOrderController::kCheckRetryTag},
        {"settings", [&] { form->loadSetting(); }, VelmoraOrderController::kSettingRetryTag},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.send();
        UIAlertView* alert = alertShown();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->message(), RequestAssist::insecureHostText());
        ASSERT_EQ(alert->numberOfButtons(), 1);
        EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("好"));
        EXPECT_EQ(alert->tag(), c.tag);
        alert->tapButtonAtIndex(0);
        EXPECT_EQ(UIAlertView::topAlert(), nullptr);
    }
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(kVelmoraOrderControllerCheck), 0);
    // The one request is the load from built(); the refused one never reached the server.
    EXPECT_EQ(server.requestCount(kSetting), 1);
}

TEST_F(VelmoraOrderControllerTest, TheSectionsFollowTheSettingsInOrder)
{
    VelmoraOrderController* form = built();
    EXPECT_EQ(captions(form),
        QStringList({"温馨提示", "提车人资料", "增值服务", "发票信息", "无法提供预订车型的处理方式", "支付方式"}));
    // The children are in the order they were added, so the positions checked below are part of
    // what is tested: the notes first, then the rent store.
    const QList<QWidget*> views = ViewExt::subviews(form->scrollView()->contentView());
    auto* important = qobject_cast<InsetsLabel*>(views.first());
    ASSERT_NE(important, nullptr);
    // Notes are numbered from 1 with an empty line between them, so ["a","b"] becomes "1.a" and
    // "2.b" under the heading. The tips further down are numbered the same way but have no heading
    // of their own.
    EXPECT_EQ(important->text(), QStringLiteral("重要提示:\n\n1.a\n\n2.b\n"));
    EXPECT_EQ(ViewExt::width(important), 300);
    EXPECT_EQ(important->textColor(), QColor(255, 80, 65));
    EXPECT_EQ(views.at(1), form->rentStoreView());
    QStringList texts;
    for (QWidget* view : views) {
        // The notes label is left out because it was checked above; what remains are the plain
        // labels between the sections, in order. The 6% in the invoice text is the "inv" of the
        // settings.
        if (auto* label = qobject_cast<UILabel*>(view); label && !qobject_cast<InsetsLabel*>(view))
            texts << label->text();
    }
    EXPECT_EQ(texts,
        QStringList({"1.c\n\n2.d\n", "年满18周岁", "订单金额不含发票税率，如需发票需在门店缴付6%的发票税率",
            "如果无法提供预订车型，我们将按您选择的方式处理并联系您确认："}));
    // The pay methods are the last section, and the content ends 20 below them. A section added
    // after them would have to move this end along.
    EXPECT_EQ(form->scrollView()->contentSize().height(), ViewExt::maxY(form->payMethods()->view()) + 20);
    EXPECT_EQ(form->applyUserInfoButton()->currentTitle(), QStringLiteral("常用提车人信息"));
    EXPECT_EQ(ViewExt::size(form->applyUserInfoButton()), QSizeF(300, 44));
    TestSupport::savePicture(&window, QStringLiteral("VelmoraOrderController_top"));
    form->scrollView()->setContentOffset(QPointF(0, ViewExt::y(form->vasItems().first()) - 60), false);
    TestSupport::savePicture(&window, QStringLiteral("VelmoraOrderController_services"));
    form->scrollView()->setContentOffset(form->scrollView()->maximumContentOffset(), false);
    TestSupport::savePicture(&window, QStringLiteral("VelmoraOrderController_bottom"));
}

TEST_F(VelmoraOrderControllerTest, NoNotesNoStoresAndHostileSettingsStillBuildAForm)
{
    // No notes: the label is still there, empty; no stores: the alert, the rest built.
    VelmoraOrderController* form = built(settingsWith({{"note", QJsonValue()}}), velmoraOrderControllerRecord(0));
    UIAlertView* alert = alertShown();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), QStringLiteral("抱歉"));
    EXPECT_EQ(alert->message(), QStringLiteral("未能正确地加载数据，请返回重试"));
    TestSupport::savePicture(&window, QStringLiteral("VelmoraOrderController_no_stores"));
    EXPECT_EQ(form->rentStoreView(), nullptr);
    // With no store there is nothing to name, so the parameter is absent and not sent empty.
    EXPECT_FALSE(last(kSetting).hasQueryKey(QStringLiteral("ri")));
    auto* important = qobject_cast<InsetsLabel*>(ViewExt::subviews(form->scrollView()->contentView()).first());
    ASSERT_NE(important, nullptr);
    EXPECT_EQ(important->text(), QString());
    EXPECT_NE(form->input(), nullptr);
    closeAlerts();
    navigation->popViewControllerAnimated(false);

    // Every one of these answers claims success, so the form cannot refuse them and has to build
    // from whatever it can read. In turn: no data at all, a list where an object belongs, values
    // of the wrong type under known keys, and empty lists.
    for (const QByteArray& hostile : {QByteArray(R"({"success":true})"), QByteArray(R"({"success":true,"data":[]})"),
             QByteArray(R"({"success":true,"data":{"note":"x","tip":{},"vas":[1,"a",null],"fro":7,"inv":"6",
                "pol":"yes","cpd":[],"pf":"abc"}})"),
             QByteArray(R"({"success":true,"data":{"vas":[],"fro":[],"note":[],"tip":[]}})")}) {
        SCOPED_TRACE(hostile.constData());
        VelmoraOrderController* odd = built(hostile);
        EXPECT_TRUE(odd->didSubviewsLoaded());
        EXPECT_NE(odd->input(), nullptr);
        closeAlerts();
        navigation->popViewControllerAnimated(false);
    }
}

// Another store re-checks the price at the settings' figure. A changed one shows at once in the
// header and the bottom bar, with the platform's words, and the store's settings load again; book
// stays off until they name the same figure, and two figures are none: the platform's words again
// and the price waits for a new check. A change without a usable figure is told in the platform's
// words too, and the store's settings name the figure.
TEST_F(VelmoraOrderControllerTest, AnotherStoreChecksThePriceAndAChangedOneShowsAndReloadsTheSettings)
{
    // A price check's answer with what the form shows at two moments: right after the check, while
    // the store's settings are still loading, and at the end when both figures are known.
    struct Case {
        const char* name;
        QByteArray check;
        // The check's figure shown while the settings load, and their full price; empty where
        // no reload follows.
        QString checked;
        // The full price in yuan in the store's settings. 0 goes with an empty "checked" and also
        // sets the expected number of settings requests: 1 for 0, otherwise 2.
        int reloaded;
        // The words of the alert that comes with the changed price; null where the check finds the
        // price right.
        QString told;
        // The alert that is left, -1 for none.
        int tag;
        // The price left in the header and the bottom bar. "价格待确认" means that there is no agreed
        // price, and book is then off.
        QString shown;
    };
    // Every form starts at 600. A check of 640 with settings of 640 agree, so 640 stands; a check
    // of 100 with settings of 640 do not, so no price is left and a new check is offered. The
    // figure may also come as the text "640". An absent figure and a 0 are treated alike: nothing
    // to compare, so the settings' 640 is taken.
    const Case cases[] = {
        {"changed, the store's settings agree", R"({"success":true,"text":"价格已变动","data":{"m":false,"p":640}})",
            QStringLiteral("￥640"), 640, QStringLiteral("价格已变动"), VelmoraOrderController::kMessageTag,
            QStringLiteral("￥640")},
        {"changed without words", R"({"success":true,"data":{"m":false,"p":"640"}})", QStringLiteral("￥640"), 640,
            QStringLiteral("抱歉，返回数据异常！"), VelmoraOrderController::kMessageTag, QStringLiteral("￥640")},
        {"changed, the store's settings name another",
            R"({"success":true,"text":"价格已变动","data":{"m":false,"p":100}})", QStringLiteral("￥100"), 640,
            QStringLiteral("价格已变动"), VelmoraOrderController::kCheckRetryTag, QStringLiteral("价格待确认")},
        {"changed without a figure", R"({"success":true,"text":"请重新确认","data":{"m":false}})",
            QStringLiteral("价格待确认"), 640, QStringLiteral("请重新确认"), VelmoraOrderController::kMessageTag,
            QStringLiteral("￥640")},
        {"changed to 0", R"({"success":true,"text":"请重新确认","data":{"m":false,"p":0}})",
            QStringLiteral("价格待确认"), 640, QStringLiteral("请重新确认"), VelmoraOrderController::kMessageTag,
            QStringLiteral("￥640")},
        {"still right", R"({"success":true,"data":{"m":true}})", QString(), 0, QString(), -1, QStringLiteral("￥600")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before built(), so the form's own first load counts as 1 and a reload as 2.
        // built() also sets the settings route anew, which puts back the 600 after the previous
        // case's changed figures.
        server.clearRequests();
        VelmoraOrderController* form = built();
        const auto stores = form->rentStoreArray();
        form->didChooseRentStore(stores.at(0));
        ASSERT_TRUE(server.awaitBarrier());
        EXPECT_EQ(server.requestCount(kVelmoraOrderControllerCheck), 0) << "the same store checks nothing";

        server.enqueue(kVelmoraOrderControllerCheck, LoopbackResponse::json(c.check));
        // The deposit of 192 is a marker. The default is 180, so a button that reads 192 shows
        // that the second settings have arrived and been applied.
        LoopbackResponse settings = LoopbackResponse::json(settingsWith({{"pf", c.reloaded}, {"pd", 192}}));
        // The delay keeps the settings away long enough to look at the form between check and
        // reload, when the new price is already shown but book is still off.
        settings.delayMs = 300;
        server.route(kSetting, settings);
        form->didChooseRentStore(stores.at(1));
        // The bar is hidden as soon as the store is chosen, before any answer, so the old price
        // cannot be booked for the new store in the meantime.
        EXPECT_TRUE(form->isBottomHide());
        ASSERT_TRUE(arrived(kVelmoraOrderControllerCheck, 1));
        // "tp" is the price the form holds, 600, which the service is asked to confirm for store
        // 102.
        EXPECT_TRUE(last(kVelmoraOrderControllerCheck).queryPairs().contains(QStringLiteral("tp=600")));
        EXPECT_EQ(last(kVelmoraOrderControllerCheck).queryValue(QStringLiteral("ri")), QStringLiteral("102"));
        if (!c.checked.isEmpty()) {
            UIAlertView* told = alertShown();
            ASSERT_NE(told, nullptr);
            EXPECT_EQ(told->tag(), VelmoraOrderController::kMessageTag);
            EXPECT_EQ(told->message(), c.told);
            EXPECT_EQ(form->lblRentCost()->text(), c.checked);
            EXPECT_EQ(form->lblBottomPrice()->text(), c.checked);
            EXPECT_FALSE(form->isBottomHide());
            EXPECT_FALSE(form->btnBook()->isEnabled()) << "booked only once the store's settings agree";
            if (&c == &cases[0])
                TestSupport::savePicture(&window, QStringLiteral("VelmoraOrderController_price_check"));
            ASSERT_TRUE(arrived(kSetting, 2));
            EXPECT_EQ(form->setter()->requestCode(), VelmoraOrderController::kRefreshCode);
            EXPECT_EQ(last(kSetting).queryValue(QStringLiteral("ri")), QStringLiteral("102"));
            // Taken while the reload is still being held back. The same button objects are then
            // watched for the new title, so the test also relies on the form updating them in
            // place and not building new ones.
            const QList<UIButton*> parts = form->payMethods()->submethodItems();
            ASSERT_TRUE(TestSupport::waitUntil(
                [&] { return parts.last()->currentTitle() == QStringLiteral("支付订金192元"); }));
        }
        // The alert with the price change is already up by now. The other outcomes need time: the
        // retry alert follows once the reloaded settings disagree, and -1 stands for no alert at
        // all.
        if (c.tag != VelmoraOrderController::kMessageTag) {
            ASSERT_TRUE(TestSupport::waitUntil(
                [&] { return (UIAlertView::topAlert() ? UIAlertView::topAlert()->tag() : -1) == c.tag; }, 2000));
        }
        if (c.tag == VelmoraOrderController::kCheckRetryTag) {
            // Two figures: the platform's words, not a reading fault, and a new check offered.
            const UIAlertView* twoFigures = UIAlertView::topAlert();
            EXPECT_EQ(twoFigures->title(), QString());
            EXPECT_EQ(twoFigures->message(), c.told);
            EXPECT_EQ(twoFigures->buttonTitleAtIndex(0), QStringLiteral("好"));
            EXPECT_EQ(twoFigures->buttonTitleAtIndex(1), QStringLiteral("重试"));
        }
        // A short further wait gives an unwanted late alert the chance to appear before the state
        // is taken as final.
        TestSupport::spin(100);
        EXPECT_EQ(UIAlertView::topAlert() ? UIAlertView::topAlert()->tag() : -1, c.tag);
        EXPECT_EQ(form->lblRentCost()->text(), c.shown);
        EXPECT_EQ(form->lblBottomPrice()->text(), c.shown);
        EXPECT_EQ(form->btnBook()->isEnabled(), c.shown != QStringLiteral("价格待确认"));
        EXPECT_EQ(server.requestCount(kSetting), c.reloaded ? 2 : 1);
        closeAlerts();
        navigation->popViewControllerAnimated(false);
    }

    // A failed check offers to check again, the bar staying hidden; a correct one says nothing.
    server.clearRequests();
    VelmoraOrderController* form = built();
    server.enqueue(kVelmoraOrderControllerCheck, LoopbackResponse::dropped());
    server.route(kVelmoraOrderControllerCheck, LoopbackResponse::json(R"({"success":true,"data":{"m":true}})"));
    // A different return store leads to a check just as a different rent store does.
    form->didChooseReturnStore(form->returnStoreArray().at(1));
    UIAlertView* alert = alertShown();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->tag(), VelmoraOrderController::kCheckRetryTag);
    EXPECT_TRUE(form->isBottomHide());
    alert->tapButtonAtIndex(1);
    ASSERT_TRUE(arrived(kVelmoraOrderControllerCheck, 2));
    // The bar comes back only with the confirmed price, so its return marks the end of the check.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !form->isBottomHide(); }));
    TestSupport::spin(100);
    EXPECT_EQ(UIAlertView::topAlert(), nullptr) << "a correct price says nothing";
    EXPECT_EQ(form->lblRentCost()->text(), QStringLiteral("￥600"));
    EXPECT_TRUE(form->btnBook()->isEnabled());
}

// The store's settings refused after a changed check: the setter's words, and book stays live;
// its tap checks the price again, and nothing is sent before check and settings agree.
TEST_F(VelmoraOrderControllerTest, ARefusedReloadLeavesBookToCheckThePriceAgain)
{
    VelmoraOrderController* form = built();
    fillIn(form);
    form->input()->setHouseholdAnswer(VelmoraOrder_Input::kAnswerYes);
    const QByteArray changed = R"({"success":true,"text":"价格已变动","data":{"m":false,"p":640}})";
    // Both answers are queued for one time only: the check reports 640 and the settings that
    // should confirm it are refused. That leaves the form with a checked price which no settings
    // have backed.
    server.enqueue(kVelmoraOrderControllerCheck, LoopbackResponse::json(changed));
    server.enqueue(kSetting, LoopbackResponse::json(R"({"success":false,"text":"该门店暂停营业"})"));
    form->didChooseRentStore(form->rentStoreArray().at(1));
    // Waits for the exact words, since the alert about the changed price comes first and
    // alertShown() would stop at that one.
    ASSERT_TRUE(TestSupport::waitUntil([] {
        return UIAlertView::topAlert() && UIAlertView::topAlert()->message() == QStringLiteral("该门店暂停营业");
    }));
    const UIAlertView* refused = UIAlertView::topAlert();
    EXPECT_EQ(refused->title(), QString());
    EXPECT_EQ(refused->numberOfButtons(), 1);
    EXPECT_EQ(refused->buttonTitleAtIndex(0), QStringLiteral("好"));
    EXPECT_EQ(form->lblRentCost()->text(), QStringLiteral("￥640"));
    EXPECT_TRUE(form->btnBook()->isEnabled());
    closeAlerts();

    server.enqueue(kVelmoraOrderControllerCheck, LoopbackResponse::json(changed));
    server.route(kSetting, LoopbackResponse::json(settingsWith({{"pf", 640}})));
    server.route(
        kVelmoraOrderControllerSave, LoopbackResponse::json(R"({"success":true,"data":{"sn":"131300000002"}})"));
    form->onClick(form->btnBook());
    ASSERT_TRUE(arrived(kVelmoraOrderControllerCheck, 2));
    // The check is asked at 600, the last full price that settings gave, and not at the 640 on
    // display, which was never confirmed.
    EXPECT_EQ(last(kVelmoraOrderControllerCheck).queryValue(QStringLiteral("tp")), QStringLiteral("600"));
    // The third settings request: the first load, the refused reload and the one after this check.
    ASSERT_TRUE(arrived(kSetting, 3));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return form->btnBook()->isEnabled(); }));
    EXPECT_EQ(server.requestCount(kVelmoraOrderControllerSave), 0) << "book checked the price first";
    closeAlerts();

    // Check and settings now both say 640, so this tap submits, and with that price.
    form->onClick(form->btnBook());
    ASSERT_TRUE(arrived(kVelmoraOrderControllerSave, 1));
    EXPECT_EQ(last(kVelmoraOrderControllerSave).queryValue(QStringLiteral("p")), QStringLiteral("640"));
}

TEST_F(VelmoraOrderControllerTest, RowsWriteTheChoicesIntoTheOrder)
{
    VelmoraOrderController* form = built();
    // One row for each entry of "vas", in the same order. The kind of row follows "t": "check"
    // gives a tick, "select" a count to pick and "text" an input.
    const QList<PayItem*> vases = form->vasItems();
    ASSERT_EQ(vases.size(), 3);
    EXPECT_EQ(vases.at(0)->style(), PayItem::StyleCheck);
    EXPECT_EQ(vases.at(0)->units(), QStringLiteral("天"));
    EXPECT_EQ(vases.at(1)->style(), PayItem::StyleCount);
    // Three options give four rows, so row 3 is the last one and offers three pieces. The value
    // set below is such a row number: row 2 is sent as "2".
    EXPECT_EQ(vases.at(1)->count(), 4);
    EXPECT_EQ(vases.at(1)->pickerViewTitleForRowForComponent(nullptr, 3, 0), QStringLiteral("预定3个"));
    EXPECT_EQ(vases.at(2)->style(), PayItem::StyleInput);
    EXPECT_EQ(vases.at(2)->hint(), QStringLiteral("请填写送车地址"));
    EXPECT_EQ(vases.at(2)->tip(), QStringLiteral("限市区"));

    vases.at(0)->onClick(vases.at(0)->btnCheck());
    vases.at(1)->setValueWithCallBack(2);
    // A text service confirmed empty stays unchosen and is not sent.
    vases.at(2)->inputDone(QString());
    EXPECT_FALSE(vases.at(2)->isChecked());
    // Each chosen service is sent under its own ID: "1" for a ticked one, the number for a counted
    // one and the typed text for an input. Services that were not chosen are left out altogether.
    EXPECT_EQ(form->obtainVasesParam(), QVariantMap({{"vas[11]", "1"}, {"vas[12]", "2"}}));
    vases.at(2)->inputDone(QStringLiteral("人民广场"));
    EXPECT_EQ(form->obtainVasesParam().value(QStringLiteral("vas[13]")), QStringLiteral("人民广场"));

    // The invoice: an empty title leaves it unchosen.
    PayItem* invoice = form->invoiceItem();
    EXPECT_EQ(invoice->lblTitle()->text(), QStringLiteral("需要领取发票"));
    EXPECT_EQ(invoice->hint(), QStringLiteral("发票抬头："));
    invoice->inputDone(QString());
    EXPECT_FALSE(form->isInvoiceSelected());
    invoice->inputDone(QStringLiteral("上海某公司"));
    EXPECT_TRUE(form->isInvoiceSelected());
    EXPECT_EQ(form->invoiceHeader(), QStringLiteral("上海某公司"));

    // The spare options: one at most, the number kind on the number pad.
    const QList<PayItem*> spares = form->spareItems();
    ASSERT_EQ(spares.size(), 3);
    EXPECT_EQ(spares.at(0)->style(), PayItem::StyleCheck);
    EXPECT_EQ(spares.at(1)->style(), PayItem::StyleInput);
    EXPECT_EQ(spares.at(1)->keyboardType(), 4);
    EXPECT_EQ(spares.at(2)->style(), PayItem::StyleInput);
    // The first option is ticked and the second one then filled in. Confirming the second must
    // untick the first, as the order has room for a single spare key and its text.
    spares.at(0)->onClick(spares.at(0)->btnCheck());
    spares.at(1)->inputDone(QStringLiteral("MU5101"));
    EXPECT_FALSE(spares.at(0)->isChecked());
    // The submitter is brought up to date from the rows only by this call, so it has to come
    // before the reads below.
    form->updateSubmitterFields();
    EXPECT_EQ(form->submitter()->spareKey(), QStringLiteral("flight"));
    EXPECT_EQ(form->submitter()->spareText(), QStringLiteral("MU5101"));
    EXPECT_EQ(form->submitter()->invoiceHeader(), QStringLiteral("上海某公司"));
}

TEST_F(VelmoraOrderControllerTest, ThePartPaymentsTheSupplierAllows)
{
    // Changes to the settings and what follows from them. "price" is what the renter pays now,
    // which for a deposit is less than the full price; "submethod" is read only where there is a
    // chooser.
    struct Case {
        const char* name;
        QJsonObject changes;
        bool chooser;
        unsigned submethod;
        double price;
        QString toast;
    };
    const Case cases[] = {
        // The total shown is the total booked: the quote's 556.5 gives way to the settings' 600.
        {"no online payment", {{"pol", false}}, false, 0, 600, QString()},
        {"deposit only", {{"cpf", false}}, true, 2, 180,
            QStringLiteral("您将先支付180元作租车订金，剩余420元用车时支付")},
        {"full only", {{"cpd", false}}, true, 1, 600, QString()},
        {"both", {}, true, 1, 600, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The current toast is shared between forms. One left over from the deposit case would be
        // read as the next case's toast.
        delete Toast::currentToast();
        VelmoraOrderController* form = built(settingsWith(c.changes));
        EXPECT_EQ(form->hasPayMethods(), c.chooser);
        EXPECT_EQ(form->currentPrice(), Amount::fromYuan(c.price));
        EXPECT_EQ(Toast::currentToast() ? Toast::currentToast()->text() : QString(), c.toast);
        if (c.chooser) {
            VelmoraPayMethods* chooser = form->payMethods();
            EXPECT_FALSE(chooser->methodContainerVisable());
            EXPECT_EQ(chooser->selectedMethod(), 2u);
            EXPECT_EQ(chooser->selectedSubmethod(), c.submethod);
            if (c.submethod == 2) {
                // With the full price not allowed, its button is switched off but stays in the
                // list, so the deposit keeps its position.
                EXPECT_FALSE(chooser->submethodItems().first()->isEnabled());
                TestSupport::savePicture(&window, QStringLiteral("VelmoraOrderController_deposit"));
            }
        }
        form->updateSubmitterFields();
        // Without online payment no pay method is set at all, which the order has to tell apart
        // from a chosen one.
        EXPECT_EQ(form->submitter()->payMethod().isNull(), !c.chooser);
        EXPECT_EQ(form->submitter()->requestPrice(), Amount::fromYuan(600)) << "the full price is sent";
        navigation->popViewControllerAnimated(false);
    }
    // The full price goes as it is shown, to the fen, not cut to whole yuan.
    VelmoraOrderController* exact = built(settingsWith({{"pf", 12345.67}, {"cpd", false}}));
    EXPECT_EQ(exact->lblBottomPrice()->text(), QStringLiteral("￥12345.67"));
    exact->updateSubmitterFields();
    EXPECT_EQ(exact->submitter()->pairs().value(QStringLiteral("p")).toString(), QStringLiteral("12345.67"));
}

TEST_F(VelmoraOrderControllerTest, ASavedDriverFillsTheEntries)
{
    VelmoraOrderController* form = built();
    form->applyUserInfoButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    auto* drivers = dynamic_cast<UserCarMessageController*>(navigation->topViewController());
    ASSERT_NE(drivers, nullptr);
    EXPECT_FALSE(drivers->isFromMyMovanta());
    // The list of drivers is opened on behalf of this form, which is set as its target. The test
    // then calls updateUser() itself, with the fields of a driver.
    EXPECT_EQ(drivers->target(), form);
    navigation->popViewControllerAnimated(false);

    form->updateUser({{"rn", "李雷"}, {"ge", "1"}, {"pt", "1"}, {"pn", "310101199001011234"}, {"dn", "D1"},
        {"m", "13700000000"}, {"e", "l@l.cn"}});
    VelmoraOrder_Input* input = form->input();
    EXPECT_EQ(input->obtainName(), QStringLiteral("李雷"));
    EXPECT_TRUE(input->obtainSex());
    EXPECT_EQ(input->btnIDKind->currentTitle(), QStringLiteral("二代身份证"));
    EXPECT_EQ(input->obtainIDNumber(), QStringLiteral("310101199001011234"));
    EXPECT_EQ(input->obtainDriversLicenseNumber(), QStringLiteral("D1"));
    EXPECT_EQ(input->obtainPhoneNumber(), QStringLiteral("13700000000"));
    EXPECT_EQ(input->obtainEmail(), QStringLiteral("l@l.cn"));
    // An ID kind the form does not know clears the one taken from the previous driver and brings
    // back the prompt, so the renter has to choose again.
    form->updateUser({{"pt", "9"}});
    EXPECT_EQ(input->obtainIDKind(), QString());
    EXPECT_EQ(input->btnIDKind->currentTitle(), QStringLiteral("请选择证件类型"));
}

TEST_F(VelmoraOrderControllerTest, TheChecksStopAtTheFirstFailure)
{
    VelmoraOrderController* form = built();
    // One change to an otherwise complete form. A null message means that the form must pass;
    // compared with isNull(), it sets the expected result as well.
    struct Case {
        const char* name;
        std::function<void(VelmoraOrderController*)> change;
        QString title;
        QString message;
    };
    // The first two cases break two entries at once, and the message shows which one is checked
    // first: the ID kind before the ID number, and the number before the name. The cases after
    // them empty one entry each, in the order of the form.
    const Case cases[] = {
        {"a saved driver of an unknown kind, no ID",
            [](VelmoraOrderController* f) {
                f->updateUser({{"pt", "9"}});
                f->input()->setIDNumber(QString());
            },
            QString(), QStringLiteral("请选择证件类型")},
        {"no ID, no name",
            [](VelmoraOrderController* f) {
                f->input()->setIDNumber(QString());
                f->input()->setName(QString());
            },
            QString(), QStringLiteral("请输入证件号码")},
        {"no licence", [](VelmoraOrderController* f) { f->input()->setDriversLicenseNumber(QString()); }, QString(),
            QStringLiteral("请输入驾照号码")},
        {"no name", [](VelmoraOrderController* f) { f->input()->setName(QString()); }, QString(),
            QStringLiteral("请输入您的姓名")},
        {"no mobile", [](VelmoraOrderController* f) { f->input()->setPhoneNumber(QString()); }, QString(),
            QStringLiteral("请输入您的手机号码")},
        {"no e-mail", [](VelmoraOrderController* f) { f->input()->setEmail(QString()); }, QString(),
            QStringLiteral("请输入您的邮箱")},
        {"a text service without text",
            [](VelmoraOrderController* f) {
                // Confirming "x" chooses the service; its text is then emptied in the model behind
                // the row. Confirming an empty text would not do, as that leaves the service
                // unchosen and there would be nothing to check.
                f->vasItems().at(2)->inputDone(QStringLiteral("x"));
                f->setter()->vases().at(2)->setText(QString());
            },
            QStringLiteral("送车上门"), QStringLiteral("请填写送车地址")},
        {"an invoice without title",
            [](VelmoraOrderController* f) {
                f->invoiceItem()->inputDone(QStringLiteral("x"));
                f->invoiceItem()->setText(QString());
                f->didSelectInvoice(f->invoiceItem());
                f->invoiceItem()->setCheck(true);
                f->didSelectInvoice(f->invoiceItem());
            },
            QString(), QString()},
        {"spaces pass", [](VelmoraOrderController* f) { f->input()->setName(QStringLiteral("  ")); }, QString(),
            QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the entry the previous case emptied, so each case starts with a single known
        // change.
        fillIn(form);
        c.change(form);
        const bool passed = form->validateForm();
        EXPECT_EQ(passed, c.message.isNull());
        UIAlertView* alert = UIAlertView::topAlert();
        EXPECT_EQ(alert ? alert->message() : QString(), c.message);
        EXPECT_EQ(alert ? alert->title() : QString(), c.title);
        // The name is a C string; without the std::string the comparison would be between two
        // pointers and not between the texts.
        if (alert && c.name == std::string("no ID, no name"))
            TestSupport::savePicture(&window, QStringLiteral("VelmoraOrderController_check"));
        // Two entries may be wrong, but the checks end at the first one and must not pile up
        // alerts.
        EXPECT_LE(UIAlertView::visibleAlerts().size(), 1);
        closeAlerts();
        // fillIn() does not touch the services. Left chosen without its text, the service of one
        // case would stop the cases that follow it.
        for (const auto& vas : form->setter()->vases())
            vas->setValue(0);
    }
}

TEST_F(VelmoraOrderControllerTest, TheCardMustRunSixtyDaysPastTheReturnInBeijing)
{
    auto details = velmoraOrderControllerRecord();
    // Midnight makes the count a matter of whole days. With a time later in the day, the first of
    // a month would fall short by some hours and the limit of 60 days could not be met exactly.
    details->requestParam()->setReturnDate(QStringLiteral("2013-05-03"));
    details->requestParam()->setReturnTime(QStringLiteral("00:00"));
    VelmoraOrderController* form = built(settingsWith({{"cr", true}}), details);
    struct Case {
        const char* year;
        const char* month;
        bool passes;
        int alerts;
    };
    // The first of July is 59 days after the 3rd of May, of August 90.
    const Case cases[] = {{"2013", "7", false, 0}, {"2013", "07", false, 0}, {"2013", "8", true, 0}, {"", "", false, 1},
        {"2013", "13", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.year) + "-" + c.month);
        form->submitter()->setCreditCardOutYear(QString::fromLatin1(c.year));
        form->submitter()->setCreditCardOutMonth(QString::fromLatin1(c.month));
        EXPECT_EQ(form->validateCreditCardOutdate(), c.passes);
        EXPECT_EQ(UIAlertView::visibleAlerts().size(), c.alerts);
        if (c.alerts) {
            EXPECT_EQ(UIAlertView::topAlert()->message(), QStringLiteral("程序无法处理的异常"));
        }
        closeAlerts();
    }
    // One day earlier makes the first of July exactly 60 days away: 29 more days in May, 30 in
    // June and one in July. The form shares this record with the test, so the change takes effect
    // without building it again.
    details->requestParam()->setReturnDate(QStringLiteral("2013-05-02"));
    form->submitter()->setCreditCardOutMonth(QStringLiteral("7"));
    EXPECT_TRUE(form->validateCreditCardOutdate()) << "60 days pass";

    // Through the book button: a month is asked for, none is made up; then the card's message
    // after the view's own date.
    fillIn(form);
    // The submitter still holds July 2013, which has just passed, yet the form asks for a month.
    // What counts for booking is the date chosen in the view.
    EXPECT_FALSE(form->validateForm());
    EXPECT_EQ(UIAlertView::topAlert()->message(), QStringLiteral("请选择信用卡有效期"));
    closeAlerts();
    // The first of June is only 30 days after the second of May, so it is too early.
    form->input()->setDateCreditCard({2013, 6, 1});
    EXPECT_FALSE(form->validateForm());
    EXPECT_EQ(UIAlertView::topAlert()->message(), QStringLiteral("信用卡有效期需在还车日60日之后"));
}

// The household question asked: booking waits for the renter's answer, which goes as "pp"; not
// asked, "pp" is the service's "1".
TEST_F(VelmoraOrderControllerTest, TheHouseholdAnswerIsTheRentersOwn)
{
    VelmoraOrderController* form = built(settingsWith({{"pp", true}}));
    fillIn(form);
    // fillIn() leaves the question open, so an otherwise complete form is still stopped here.
    EXPECT_FALSE(form->validateForm());
    EXPECT_EQ(UIAlertView::topAlert()->message(), QStringLiteral("请回答“户籍所在地是否为上海？”"));
    closeAlerts();
    for (const auto& [answer, sent] :
        {std::pair{VelmoraOrder_Input::kAnswerNo, "0"}, {VelmoraOrder_Input::kAnswerYes, "1"}}) {
        form->input()->setHouseholdAnswer(answer);
        EXPECT_TRUE(form->validateForm());
        // Read straight after validateForm(), with no call to updateSubmitterFields() between
        // them: by then the answer has to be in the submitter.
        EXPECT_EQ(form->submitter()->household(), QString::fromLatin1(sent));
    }
}

TEST_F(VelmoraOrderControllerTest, ASubmissionOpensTheOrderOrAsksAboutTheNewPrice)
{
    // With a deposit only, the price shown (180) and the price sent (600) differ, which lets the
    // checks below tell them apart.
    VelmoraOrderController* form = built(settingsWith({{"cpf", false}}));
    fillIn(form);
    EXPECT_EQ(form->currentPrice(), Amount::fromYuan(180));
    LoopbackResponse changed = LoopbackResponse::json(R"({"success":false,"data":{"m":false,"p":630}})");
    // Leaves time for the second tap to fall while the first submission is still waiting.
    changed.delayMs = 300;
    server.enqueue(kVelmoraOrderControllerSave, changed);
    server.route(
        kVelmoraOrderControllerSave, LoopbackResponse::json(R"({"success":true,"data":{"sn":"131300000001"}})"));
    form->onClick(form->btnBook());
    form->onClick(form->btnBook());
    EXPECT_TRUE(ViewControllerExt::existingIndicatorView(form)->isStarting());
    UIAlertView* question = alertShown();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(server.requestCount(kVelmoraOrderControllerSave), 1) << "a second tap while one waits sends nothing";
    const RecordedRequest first = last(kVelmoraOrderControllerSave);
    // "p" is the full 600 although the form shows the deposit of 180. "ci" and "vlc" are the
    // supplier 12 and the 401 of the fixture's quote. Pairs with nothing after the sign are still
    // sent, empty, and not dropped.
    for (const char* pair : {"p=600", "do=1", "paty=4", "ccy=", "ccm=", "it=", "m=13911112222", "ci=12", "vlc=401"})
        EXPECT_TRUE(first.queryPairs().contains(QString::fromUtf8(pair))) << pair;
    EXPECT_EQ(first.header("cookie"), kCookie.toUtf8());
    EXPECT_EQ(question->title(), QStringLiteral("提示"));
    EXPECT_EQ(question->message(), QStringLiteral("实时价格已经更新为 630 元，是否确认更新并且提交？"));
    EXPECT_EQ(question->buttonTitleAtIndex(0), QStringLiteral("取消"));
    EXPECT_EQ(question->buttonTitleAtIndex(1), QStringLiteral("提交"));
    // The new full price takes the place of the 180 on display while the question is open, so the
    // renter sees what is being asked.
    EXPECT_EQ(form->lblRentCost()->text(), QStringLiteral("￥630"));
    EXPECT_EQ(form->lblBottomPrice()->text(), QStringLiteral("￥630"));
    TestSupport::savePicture(&window, QStringLiteral("VelmoraOrderController_new_price"));
    question->tapButtonAtIndex(0);
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(kVelmoraOrderControllerSave), 1) << "取消 sends nothing";
    EXPECT_EQ(form->lblRentCost()->text(), QStringLiteral("￥630")) << "取消 leaves the new price shown";
    EXPECT_TRUE(form->btnBook()->isEnabled());

    // The next book asks the same question before anything is sent.
    form->onClick(form->btnBook());
    question = UIAlertView::topAlert();
    ASSERT_NE(question, nullptr);
    // This time the question comes from the form itself without a request, since the new price has
    // not been agreed to.
    EXPECT_EQ(question->tag(), VelmoraOrderController::kNewPriceTag);
    EXPECT_EQ(question->title(), QStringLiteral("提示"));
    EXPECT_EQ(question->message(), QStringLiteral("实时价格已经更新为 630 元，是否确认更新并且提交？"));
    EXPECT_EQ(question->buttonTitleAtIndex(0), QStringLiteral("取消"));
    EXPECT_EQ(question->buttonTitleAtIndex(1), QStringLiteral("提交"));
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(kVelmoraOrderControllerSave), 1) << "asked before anything is sent";

    // "提交" sends at the new price without the checks; the deposit, paid first, is what the form
    // shows again.
    form->input()->setName(QString());
    question->tapButtonAtIndex(1);
    EXPECT_EQ(form->lblRentCost()->text(), QStringLiteral("￥180"));
    ASSERT_TRUE(arrived(kVelmoraOrderControllerSave, 2));
    EXPECT_EQ(last(kVelmoraOrderControllerSave).queryValue(QStringLiteral("p")), QStringLiteral("630"));
    Top1OrderDetallsController* details = nullptr;
    // The assignment inside the condition keeps the screen that was found, so it can be used after
    // the wait. The cast gives null for as long as another screen is on top.
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return (details = dynamic_cast<Top1OrderDetallsController*>(navigation->topViewController())); }, 10000));
    EXPECT_EQ(details->sn(), QStringLiteral("131300000001"));
    EXPECT_EQ(details->isWpush(), 1);
    EXPECT_EQ(details->mobile(), QStringLiteral("13911112222"));
}

TEST_F(VelmoraOrderControllerTest, RefusalsAndUnsentSubmissions)
{
    VelmoraOrderController* form = built();
    fillIn(form);
    // "tag" is the tag of the alert that must be up, with -1 for no alert at all.
    struct Case {
        const char* name;
        LoopbackResponse response;
        QString message;
        int tag;
    };
    // A refusal with words shows them. The second answer has no words and reports an unchanged
    // price of 600, so there is nothing to tell or to ask and the form just stays open.
    const Case cases[] = {
        {"refused", LoopbackResponse::json(R"({"success":false,"text":"库存不足"})"), QStringLiteral("库存不足"), 0},
        {"price still right", LoopbackResponse::json(R"({"success":false,"data":{"m":true,"p":600}})"), QString(), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        server.route(kVelmoraOrderControllerSave, c.response);
        form->onClick(form->btnBook());
        ASSERT_TRUE(arrived(kVelmoraOrderControllerSave, 1));
        // Where no alert is expected the wait always runs to its end, so it is kept to half a
        // second; an expected alert gets ten.
        TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, c.tag < 0 ? 500 : 10000);
        UIAlertView* alert = UIAlertView::topAlert();
        EXPECT_EQ(alert ? alert->message() : QString(), c.message);
        EXPECT_EQ(alert ? alert->tag() : -1, c.tag);
        ASSERT_TRUE(server.awaitBarrier());
        EXPECT_EQ(server.requestCount(kVelmoraOrderControllerSave), 1) << "never sent again by itself";
        EXPECT_EQ(navigation->topViewController(), form);
        // Both answers say that nothing was booked, so neither may start a look-up or a question
        // before the next book.
        EXPECT_FALSE(form->submitter()->isOutcomeUnknown());
        closeAlerts();
    }

    // Refused at the door: it never left, so the retry alert, and "重试" sends it once.
    server.clearRequests();
    // The working host is kept so that it can be put back before the retry. The closed port
    // refuses the connection, which makes it certain that no order was written.
    const QString host = AppConfig::host(QStringLiteral("interface"));
    AppConfig::setOverride(QStringLiteral("host.interface"), LoopbackServer::closedPortUrl(true));
    form->onClick(form->btnBook());
    UIAlertView* retry = alertShown();
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->tag(), SubmissionOutcome::kRetryAlertTag);
    EXPECT_EQ(retry->message(), QStringLiteral("请检查您的网络是否可用"));
    EXPECT_FALSE(form->outcome()->isUnknownPending());
    AppConfig::setOverride(QStringLiteral("host.interface"), host);
    // The retried order is left hanging, so the tap below really meets a submission in progress.
    server.route(kVelmoraOrderControllerSave, LoopbackResponse::hanging());
    retry->tapButtonAtIndex(1);
    ASSERT_TRUE(arrived(kVelmoraOrderControllerSave, 1));
    form->onClick(form->btnBook());
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(kVelmoraOrderControllerSave), 1) << "a tap while it waits sends nothing";
}

namespace
{
const QString kVelmoraOrderControllerList = QStringLiteral("/orders/v121128/OrderList.php");

// A row of the account's order list, as the orders service words it.
QJsonObject velmoraOrderControllerRow(const QString& sn, const QString& car, const QString& rentDate,
    const QString& firm, const QString& status = QStringLiteral("待支付"), int placedSecsAgo = 0)
{
    // The text carries no offset, so the moment is turned into Shanghai time before it is written
    // out; local time would put the order hours off on a machine elsewhere. With the default of 0
    // the order has just been placed, and larger values make it older.
    const QString at = QDateTime::currentDateTime()
                           .addSecs(-placedSecsAgo)
                           .toTimeZone(QTimeZone("Asia/Shanghai"))
                           .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return {{"sn", sn}, {"at", at}, {"otp", 3}, {"ot", "自驾租车"}, {"cn", car}, {"cpn", firm}, {"rt", rentDate},
        {"stn", status}};
}

QByteArray velmoraOrderControllerList(const QJsonArray& rows)
{
    return QJsonDocument(QJsonObject{{"success", true}, {"data", rows}}).toJson(QJsonDocument::Compact);
}
} // namespace

// A submission whose answer is lost may have booked the order: the form says it is checking,
// finds the booking in the account's list (not an older, cancelled or other booking) and opens
// it as after a success. Taps meanwhile send nothing.
TEST_F(VelmoraOrderControllerTest, ALostAnswerIsLookedUpAndTheBookingOpens)
{
    VelmoraOrderController* form = built();
    fillIn(form);
    pointHosts({"host.orders"}, server.baseUrl());
    const QString car = QStringLiteral("大众 朗逸 1.6L 自动");
    const QString rent = QStringLiteral("2013-05-01 10:00");
    const QString firm = QStringLiteral("小李租车");
    // Newest first: each decoy would be taken before the booking if it matched. Each case's
    // booking has a number of its own: one handed off before is never taken again.
    const auto listWith = [&](const QString& booked) {
        // Each decoy differs from the booking in a single point: D1 is cancelled, D2 has another
        // car, D3 starts an hour later, D4 is from another firm and D5 was placed 3600 seconds
        // ago. The booking writes its start as "2013年05月01日 10:00", so matching has to compare the
        // time and not the text.
        const QJsonArray rows{velmoraOrderControllerRow("D1", car, rent, firm, QStringLiteral("已取消")),
            velmoraOrderControllerRow("D2", QStringLiteral("别克 英朗"), rent, firm),
            velmoraOrderControllerRow("D3", car, QStringLiteral("2013-05-01 11:00"), firm),
            velmoraOrderControllerRow("D4", car, rent, QStringLiteral("一嗨租车")),
            velmoraOrderControllerRow("D5", car, rent, firm, QStringLiteral("待支付"), 3600),
            velmoraOrderControllerRow(booked, car, QStringLiteral("2013年05月01日 10:00"), firm)};
        LoopbackResponse list = LoopbackResponse::json(velmoraOrderControllerList(rows));
        // Holds the list back long enough to look at the overlay and to tap book once more during
        // the look-up.
        list.delayMs = 300;
        return list;
    };
    // The opened order's page waits: it is not what is tried here.
    for (const char* details : {"/orders/v120926/OrderDetails.php", "/orders/v121128/OrderDetails.php"})
        server.route(QString::fromLatin1(details), LoopbackResponse::hanging());
    // Three ways of not learning the result: no answer, an answer that is not the service's, and a
    // success that does not say which order it was. All of them must lead to the look-up and not
    // to a failure alert.
    const struct {
        const char* name;
        LoopbackResponse response;
    } cases[] = {
        {"dropped once written", LoopbackResponse::dropped()},
        {"an HTML 502 page", LoopbackResponse::text("<html>502 Bad Gateway</html>", 502)},
        {"booked without its number", LoopbackResponse::json(R"({"success":true,"data":{}})")},
    };
    // Counts up once for each case: 131300000777, then 778 and 779 at the end.
    int number = 777;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString booked = QStringLiteral("131300000%1").arg(number++);
        server.clearRequests();
        server.route(kVelmoraOrderControllerList, listWith(booked));
        server.route(kVelmoraOrderControllerSave, c.response);
        form->onClick(form->btnBook());
        ASSERT_TRUE(arrived(kVelmoraOrderControllerList, 1));
        IndicatorView* overlay = ViewControllerExt::existingIndicatorView(form);
        ASSERT_NE(overlay, nullptr);
        EXPECT_TRUE(overlay->isStarting());
        EXPECT_EQ(overlay->text(), SubmissionOutcome::kCheckingText);
        EXPECT_EQ(last(kVelmoraOrderControllerList).header("cookie"), kCookie.toUtf8()) << "the account's list";
        // A tap during the look-up. The count of one save request further down shows that it was
        // ignored.
        form->onClick(form->btnBook());
        Top1OrderDetallsController* details = nullptr;
        ASSERT_TRUE(TestSupport::waitUntil(
            [&] { return (details = dynamic_cast<Top1OrderDetallsController*>(navigation->topViewController())); },
            10000));
        EXPECT_EQ(details->sn(), booked);
        EXPECT_EQ(details->mobile(), QStringLiteral("13911112222"));
        EXPECT_EQ(UIAlertView::topAlert(), nullptr) << "never told as failed";
        EXPECT_EQ(server.requestCount(kVelmoraOrderControllerSave), 1);
        // Finding the booking settles the outcome. If it stayed open, the next case's tap would
        // bring up the question about sending again.
        EXPECT_FALSE(form->outcome()->isUnknownPending());
        navigation->popViewControllerAnimated(false);
    }
}

// Not found, or the list is lost too: the outcome is told as unknown, and the next book asks
// before it sends; only "再次提交" sends. A guest's booking is looked up by its telephone.
TEST_F(VelmoraOrderControllerTest, AnOrderNotFoundIsToldUnknownAndASecondSendAsksFirst)
{
    server.route(kSetting, LoopbackResponse::json(reply(settingsData())));
    VelmoraOrderController* form = open();
    form->orderLoginView()->onScheduled();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return form->didSubviewsLoaded(); }, 10000));
    fillIn(form);
    pointHosts({"host.orders"}, server.baseUrl());
    // Waits for one particular alert, as others may come before it. The tag is looked at once more
    // after the wait, so a timeout gives null and not whichever alert happens to be on top.
    const auto alertTagged = [](int tag) {
        TestSupport::waitUntil(
            [tag] { return UIAlertView::topAlert() && UIAlertView::topAlert()->tag() == tag; }, 10000);
        return UIAlertView::topAlert() && UIAlertView::topAlert()->tag() == tag ? UIAlertView::topAlert() : nullptr;
    };
    // First a list that arrives but holds only another car's booking, then a list that is lost as
    // well. Both must end in the same alert.
    const LoopbackResponse lookups[] = {
        LoopbackResponse::json(velmoraOrderControllerList({velmoraOrderControllerRow(
            "D2", QStringLiteral("别克 英朗"), QStringLiteral("2013-05-01 10:00"), QStringLiteral("小李租车"))})),
        LoopbackResponse::dropped(),
    };
    for (const LoopbackResponse& lookup : lookups) {
        // False in the first round and true in the second, because the first one ends with its
        // outcome still open. The second round therefore has to answer the question before its
        // order is sent.
        const bool asks = form->outcome()->isUnknownPending();
        server.clearRequests();
        server.route(kVelmoraOrderControllerList, lookup);
        server.route(kVelmoraOrderControllerSave, LoopbackResponse::dropped());
        form->onClick(form->btnBook());
        if (asks) {
            UIAlertView* question = alertTagged(SubmissionOutcome::kSendAgainAlertTag);
            ASSERT_NE(question, nullptr);
            question->tapButtonAtIndex(1);
        }
        UIAlertView* unknown = alertTagged(SubmissionOutcome::kUnknownAlertTag);
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(unknown->title(), SubmissionOutcome::kUnknownTitle);
        EXPECT_EQ(unknown->message(), SubmissionOutcome::kUnknownMessage);
        EXPECT_EQ(unknown->buttonTitleAtIndex(0), SubmissionOutcome::kShowOrders);
        EXPECT_EQ(unknown->buttonTitleAtIndex(1), QStringLiteral("好"));
        // Asked first, the order was looked up once more before it was sent again.
        ASSERT_EQ(server.requestCount(kVelmoraOrderControllerList), asks ? 2 : 1);
        EXPECT_EQ(last(kVelmoraOrderControllerList).queryValue(QStringLiteral("query")), QStringLiteral("13911112222"));
        EXPECT_FALSE(last(kVelmoraOrderControllerList).headers.contains("cookie"));
        // Button 1 only closes the alert; button 0 would lead to the order list.
        unknown->tapButtonAtIndex(1);

        form->onClick(form->btnBook());
        UIAlertView* question = alertTagged(SubmissionOutcome::kSendAgainAlertTag);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->message(), SubmissionOutcome::kSendAgainQuestion);
        EXPECT_EQ(question->buttonTitleAtIndex(0), QStringLiteral("取消"));
        EXPECT_EQ(question->buttonTitleAtIndex(1), SubmissionOutcome::kSendAgain);
        question->tapButtonAtIndex(0);
        ASSERT_TRUE(server.awaitBarrier());
        EXPECT_EQ(server.requestCount(kVelmoraOrderControllerSave), 1) << "取消 sends nothing";
        EXPECT_TRUE(form->outcome()->isUnknownPending()) << "and the next book asks again";
    }
    // The requests are not cleared here, so the order sent below is the second one after the lost
    // one of the last round.
    server.route(
        kVelmoraOrderControllerSave, LoopbackResponse::json(R"({"success":true,"data":{"sn":"131300000002"}})"));
    form->onClick(form->btnBook());
    UIAlertView* question = alertTagged(SubmissionOutcome::kSendAgainAlertTag);
    ASSERT_NE(question, nullptr);
    question->tapButtonAtIndex(1);
    // Reaching 2 shows that the look-up before sending again also found nothing, as a booking
    // found there would have been opened instead.
    ASSERT_TRUE(arrived(kVelmoraOrderControllerSave, 2));
    Top1OrderDetallsController* details = nullptr;
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return (details = dynamic_cast<Top1OrderDetallsController*>(navigation->topViewController())); }, 10000));
    EXPECT_EQ(details->sn(), QStringLiteral("131300000002"));
    EXPECT_EQ(server.requestCount(kVelmoraOrderControllerSave), 2);
}

// The user leaves while the order is being looked up: the answer reaches nothing.
TEST_F(VelmoraOrderControllerTest, AFormLeftDuringTheLookUpTakesNoAnswer)
{
    VelmoraOrderController* form = built();
    fillIn(form);
    pointHosts({"host.orders"}, server.baseUrl());
    LoopbackResponse list = LoopbackResponse::json(velmoraOrderControllerList({velmoraOrderControllerRow(
        "131300000777", QStringLiteral("朗逸"), QStringLiteral("2013-05-01 10:00"), QStringLiteral("小李租车"))}));
    list.delayMs = 400;
    server.route(kVelmoraOrderControllerList, list);
    server.route(kVelmoraOrderControllerSave, LoopbackResponse::dropped());
    // A QPointer turns null when its object is destroyed, so it can be asked after the pop, where
    // the plain pointer could not be used.
    QPointer<VelmoraOrderController> gone(form);
    form->onClick(form->btnBook());
    ASSERT_TRUE(arrived(kVelmoraOrderControllerList, 1));
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return gone.isNull(); }, 5000));
    // The list is held back for 400 ms. Waiting 700 ms after the form has gone lets the answer's
    // time pass, so anything it still set off would show up below.
    TestSupport::spin(700);
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    EXPECT_EQ(UIAlertView::topAlert(), nullptr);
}

TEST_F(VelmoraOrderControllerTest, AMemoryWarningUnderThePickerRebuildsTheSameForm)
{
    // The deposit-only settings give the form a state that differs from a plain one, part payment
    // 2 and a price of 180, which the rebuilt form has to show again.
    VelmoraOrderController* form = built(settingsWith({{"cpf", false}}));
    form->input()->setName(QStringLiteral("王芳"));
    form->vasItems().at(1)->setValueWithCallBack(2);
    form->invoiceItem()->inputDone(QStringLiteral("上海某公司"));
    form->spareItems().at(1)->inputDone(QStringLiteral("MU5101"));
    form->didChooseReturnStore(form->returnStoreArray().at(1));
    server.route(kVelmoraOrderControllerCheck, LoopbackResponse::json(R"({"success":true,"data":{"m":true}})"));
    ASSERT_TRUE(arrived(kVelmoraOrderControllerCheck, 1));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !form->isBottomHide(); }));
    // Counts the requests on every path. It is compared after each rebuild, which has to work from
    // what the form kept and ask the server for nothing.
    const int requests = server.requestCount();

    // The first round takes the customer view back from memory. The second writes the cache out
    // first, so the view has to survive the way through its file.
    for (bool flush : {false, true}) {
        SCOPED_TRACE(flush ? "written to its file" : "in memory");
        // Opens the store picker over the form. Only a covered form gives up its view on a memory
        // warning; one on top keeps it, as a later test shows.
        form->chooseRentStore();
        ASSERT_NE(navigation->topViewController(), form);
        NotificationCenter::defaultCenter().postNotificationName(
            QString::fromLatin1(NotificationCenter::kMemoryWarning));
        EXPECT_FALSE(form->isViewLoaded());
        if (flush)
            cache()->flush();
        uncover();
        // There is no wait here: the rebuild is finished by the time the pop returns.
        ASSERT_TRUE(form->didSubviewsLoaded());
        EXPECT_EQ(form->input()->obtainName(), QStringLiteral("王芳"));
        EXPECT_EQ(form->returnStore()->shopID(), QStringLiteral("102"));
        EXPECT_EQ(form->vasItems().at(1)->value(), 2);
        EXPECT_TRUE(form->invoiceItem()->isChecked());
        EXPECT_TRUE(form->spareItems().at(1)->isChecked());
        EXPECT_EQ(form->payMethods()->selectedSubmethod(), 2u);
        EXPECT_EQ(form->lblRentCost()->text(), QStringLiteral("￥180"));
        ASSERT_TRUE(server.awaitBarrier());
        EXPECT_EQ(server.requestCount(), requests);
    }

    // The form gone, so are the entry, its file and the view; the next form starts empty.
    QPointer<VelmoraOrderController> gone = form;
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return gone.isNull(); }));
    EXPECT_FALSE(cache()->objectForKey(key()).isValid());
    EXPECT_FALSE(QFile::exists(entryFile()));
    EXPECT_EQ(built()->input()->obtainName(), QString());
}

TEST_F(VelmoraOrderControllerTest, TheCustomerViewHasTheAskedRowsAndFollowsTheKeyboard)
{
    VelmoraOrderController* form
        = built(settingsWith({{"cr", true}, {"pa", "证件有效期需在还车日30日以上"}, {"pp", true}}));
    VelmoraOrder_Input* input = form->input();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->parentWidget(), form->scrollView()->contentView());
    EXPECT_EQ(input->lblIDOutdate->text(), QStringLiteral("证件有效期需在还车日30日以上"));
    EXPECT_EQ(input->lblHousehold->text(), QStringLiteral("户籍所在地是否为上海？"));
    EXPECT_TRUE(input->lblDriversLicenseOutdate.isNull());
    EXPECT_FALSE(input->btnCreditCardOutdate.isNull());
    // The cache entry holds the very view that is on screen, not a copy, so what is typed into the
    // view is what a later flush writes.
    EXPECT_EQ(cache()->objectForKey(key()).value<VelmoraOrder_InputEntry>().view(), input);

    KeyboardToolbarHelper* helper = input->keyboardHelper();
    ASSERT_EQ(helper->delegete(), form);
    // Plays the keyboard's part by calling the delegate directly: the header makes way, and the
    // form scrolls until the field sits 20 below the top edge.
    helper->delegete()->keyboardToolBarDidShow(helper, nullptr, 260, input->txfEmail);
    EXPECT_TRUE(form->isHeaderHide());
    // The field may lie several views deep, so its place is worked out in the coordinates of the
    // content view, the ones the scroll offset is measured in.
    const qreal fieldTop = input->txfEmail->mapTo(form->scrollView()->contentView(), QPoint()).y();
    EXPECT_EQ(form->scrollView()->contentOffset(), QPointF(0, fieldTop - 20));
    TestSupport::savePicture(&window, QStringLiteral("VelmoraOrderController_customer"));
    // Past the end of the content, the offset comes back within it when the bar goes.
    const qreal end = form->scrollView()->contentSize().height() - ViewExt::height(form->scrollView());
    form->scrollView()->setContentOffset(QPointF(0, end + 300), false);
    helper->delegete()->keyboardToolbarDidHide(helper, nullptr, 260, input->txfEmail);
    EXPECT_EQ(form->scrollView()->contentOffset().y(), end);
    // With the keyboard gone the car header is back on screen above the form.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !form->isHeaderHide() && ViewExt::y(form->vCarInfo()) == 0; }));
    EXPECT_EQ(ViewExt::y(form->scrollView()), ViewExt::maxY(form->vCarInfo()));
    TestSupport::savePicture(&window, QStringLiteral("VelmoraOrderController_keyboard_closed"));
}

TEST_F(VelmoraOrderControllerTest, WhatWasTypedAfterAFlushIsKeptWhenTheViewGoes)
{
    VelmoraOrderController* form = built();
    form->input()->setName(QStringLiteral("王芳"));
    // A memory warning while the form is shown writes the cache out but keeps the form's view.
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(NotificationCenter::kMemoryWarning));
    ASSERT_TRUE(form->isViewLoaded());
    // Typed after the cache was written out. Were that first copy taken as still current, the form
    // would come back with "王芳" and lose the last character.
    form->input()->setName(QStringLiteral("王芳芳"));

    coverWithAnotherScreen();
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(NotificationCenter::kMemoryWarning));
    EXPECT_FALSE(form->isViewLoaded());
    cache()->flush();
    uncover();
    EXPECT_EQ(form->input()->obtainName(), QStringLiteral("王芳芳"));
}

TEST_F(VelmoraOrderControllerTest, AnArchiveThatCannotBeReadGivesAFreshView)
{
    VelmoraOrderController* form = built(settingsWith({{"pp", true}}));
    form->input()->setName(QStringLiteral("王芳"));
    coverWithAnotherScreen();
    // Goes to the form directly, where the other tests post the notification.
    form->didReceiveMemoryWarning();
    cache()->flush();
    // Works on the entry's file, so the flush has to come first. The file as a whole stays
    // readable and only the archive within it is three bytes short.
    cutArchive(3);
    uncover();
    ASSERT_NE(form->input(), nullptr);
    // What was typed is gone along with the archive, but the household question is there again,
    // because the new view is set up from the settings the form still holds.
    EXPECT_EQ(form->input()->obtainName(), QString());
    EXPECT_EQ(form->input()->lblHousehold->text(), QStringLiteral("户籍所在地是否为上海？"));
    // The new view has to replace the unreadable one in the cache; otherwise the next memory
    // warning would have the wrong view to keep.
    EXPECT_EQ(cache()->objectForKey(key()).value<VelmoraOrder_InputEntry>().view(), form->input());
}

// The deposit's terms speak for the form: covered by the next screen, the toast goes with it,
// while a toast of another screen is not the form's to end.
TEST_F(VelmoraOrderControllerTest, TheDepositsToastEndsWithTheForm)
{
    // Without this, a toast from an earlier test could pass for the deposit's.
    delete Toast::currentToast();
    built(settingsWith({{"cpf", false}}));
    ASSERT_NE(Toast::currentToast(), nullptr);
    coverWithAnotherScreen();
    EXPECT_EQ(Toast::currentToast(), nullptr);
    uncover();
    // Shown by the test and not by the form, so that covering the form must leave it alone.
    Toast::show(QStringLiteral("已保存"));
    coverWithAnotherScreen();
    EXPECT_NE(Toast::currentToast(), nullptr);
    uncover();
}

/*
 * Runs the chauffeur order form on a real navigation stack against a loopback server and checks
 * what a customer would see and what would go into the order. A case puts a sign-in record in
 * place or leaves it out, routes the configuration reply, then pushes a form filled from quote()
 * and header(). The form asks for its configuration once sign-in is settled and builds its body
 * from the reply, so most checks wait for hasBody() first. The order matters: replies and records
 * must stand before the push, and a form must not be touched after it is popped. Header folding
 * also depends on a pinned clock and an overridden screen height.
 */
#include "chauffeur/DaiJiaFillInformationViewController.h"

#include "FormFingers.h"
#include "LoopbackServer.h"
#include "PinnedClock.h"
#include "ScreenStackTest.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "account/LoginViewController.h"
#include "account/OrderLoginGate.h"
#include "account/OrderLoginView.h"
#include "account/models/SignInRecord.h"
#include "chauffeur/DaijiaDiscountBlock.h"
#include "chauffeur/DaijiaFormChoices.h"
#include "chauffeur/DaijiaItinerary.h"
#include "chauffeur/DaijiaOrderBooking.h"
#include "chauffeur/models/DaiJiaGetSourceDiscountsModel.h"
#include "chauffeur/models/DaijiaCarMessage.h"
#include "chauffeur/models/DaijiaConfigModel.h"
#include "chauffeur/models/DaijiaDriveQuotationInfo.h"
#include "chauffeur/models/DaijiaRequestParam.h"
#include "chauffeur/views/DaiJiaOrder_Input.h"
#include "chauffeur/views/DaiJia_Air_Order_Input.h"
#include "chauffeur/views/DaiJia_TC_Order_Input.h"
#include "chauffeur/views/StrokeView.h"
#include "chauffeur/views/TravelPlan.h"
#include "core/forms/PayItem.h"
#include "core/ui/ActionSheetPicker.h"
#include "core/ui/CaptionView.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/KeyboardToolbar.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "core/ui/TimeActionSheetPicker.h"
#include "core/ui/ViewControllerExt.h"
#include "places/models/HolidayDate.h"
#include "platform/base/AppConfig.h"
#include "platform/ui/Toast.h"
#include "platform/ui/ToastView.h"
#include "platform/ui/UIActionSheet.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIKeyboardType.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/CarPicListViewController.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
const QString kConfig = QStringLiteral("/Interface/v120906/DaijiaConfig.php");
const QString kLogin = QStringLiteral("/api/login.php");
// Only signIn() stores this cookie; the login reply in the sign-in test sets another session, s2.
const QString kCookie = QStringLiteral("PHPSESSID=form1");
using Form = DaiJiaFillInformationViewController;

// Only the source varies between cases, because it decides which sections the form shows. The
// other values come back in later checks: 202 as the "pi" query value, 1620 in the price bar, and
// "2", "7" and "AT" joined as "2厢/7座/自动挡".
std::shared_ptr<DaijiaDriveQuotationInfo> quote(int source)
{
    auto q = std::make_shared<DaijiaDriveQuotationInfo>();
    q->setDaijiaID(QStringLiteral("8-202-108-310100"));
    q->setSourceId(source);
    q->setPliersId(202);
    q->setPliersName(QStringLiteral("安途汽车服务"));
    q->setTotalPrice(Amount::fromYuan(1620));
    q->setMYear(QStringLiteral("2013"));
    q->setCarName(QStringLiteral("别克GL8 2.4L"));
    q->setBrandsName(QStringLiteral("别克"));
    q->setCarTrain(QStringLiteral("2"));
    q->setSeats(QStringLiteral("7"));
    q->setIsAuto(QStringLiteral("AT"));
    q->setSeriesID(QStringLiteral("108"));
    q->setLHours(8);
    q->setTMeters(100);
    q->setCarPhoto(QStringLiteral("ftp://nowhere/gl8.jpg"));
    return q;
}

// The type goes in as the request ID and comes back as the "lt" query value. Date and time are
// kept apart here and joined by a space in the request, giving "2030-05-06 09:30".
std::shared_ptr<DaijiaCarMessage> header(const QString& type)
{
    auto message = std::make_shared<DaijiaCarMessage>();
    message->setRequestID(type);
    message->setPCarCityId(310100);
    message->setPCarCityName(QStringLiteral("上海"));
    message->setPCarPointName(QStringLiteral("宝山区"));
    message->setDCarCityName(QStringLiteral("上海"));
    message->setDCarCityPointName(QStringLiteral("静安区"));
    message->setPCarDate(QStringLiteral("2030-05-06"));
    message->setPCarTime(QStringLiteral("09:30"));
    message->setDay(2);
    message->setPCarAirName(QStringLiteral("上海浦东国际机场"));
    message->setDCarAirName(QStringLiteral("上海虹桥国际机场"));
    return message;
}

// Takes the raw JSON text of the data array and wraps it in a successful reply, so "[]" means an
// accepted reply without discounts, which the form treats differently from having no model at all.
std::shared_ptr<DaiJiaGetSourceDiscountsModel> discounts(const QByteArray& data)
{
    auto model = std::make_shared<DaiJiaGetSourceDiscountsModel>();
    model->parseReply(QByteArray(R"({"success":true,"data":)") + data + "}");
    return model;
}

// Builds the configuration reply the body is made from: two tips, an invoice rate of 6, and three
// fallback options, one of each kind (chk, num, txt). There is no "warn" key unless a caller adds
// it.
QByteArray config(const QJsonObject& changes = {})
{
    QJsonObject data{{"tip", QJsonArray{"司机不含餐费", "超时另计"}}, {"inv", 6},
        {"fro",
            QJsonArray{QJsonObject{{"k", "1"}, {"t", "chk"}, {"m", "换同级车型"}},
                QJsonObject{{"k", "2"}, {"t", "num"}, {"m", "加价升级"}, {"m2", "可接受加价"}},
                QJsonObject{{"k", "3"}, {"t", "txt"}, {"m", "其他"}, {"m2", "请说明"}}}}};
    // insert() replaces a key's whole value, so a change to "fro" or "tip" must give the full
    // array; nothing is merged into the default one.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        data.insert(it.key(), it.value());
    return QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// Shared setup for the form's cases. The form pointers that open() and built() hand out belong to
// the navigation stack: popping a form leads to its deferred deletion, so a case reads what it
// needs before the pop and reassigns the pointer afterwards.
class DaiJiaFillInformationViewControllerTest : public ServiceModelTest<ScreenStackTest>
{
protected:
    DaiJiaFillInformationViewControllerTest()
        : ServiceModelTest(
            {"host.interface", "host.chauffeur", "host.account", "host.picture", "host.orders"}, Scheme::Https)
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        // Uses the same day as header(), so that the request parameters and the car message agree
        // on the pick-up date.
        param->setSelectedDate(std::make_shared<HolidayDate>(QStringLiteral("2030-05-06"), QString()));
    }
    void TearDown() override
    {
        // Screens close first, while the server and the shared state they may use still exist; the
        // base class is torn down last, the reverse of SetUp().
        closeScreens();
        IndicatorView::stopShared();
        // The sign-in record outlives a form, so a record left behind would let the next case skip
        // the login panel.
        SignInRecord::clear();
        // Some cases set 480 to allow folding. The value goes back to 568 because the tall-screen
        // case sets no height of its own and relies on it.
        AppConfig::setOverride(QStringLiteral("screen.height"), QStringLiteral("568"));
        ServiceModelTest::TearDown();
    }

    // Writes the record directly, without a login request, so request counts for the login path
    // stay untouched.
    static void signIn() { SignInRecord::saveLoginCookie(kCookie, QStringLiteral("13800138000")); }
    // The quote, parameters, discounts and car message are all set before the push, because a
    // signed-in form sends its configuration request as it appears and takes the query values from
    // them.
    Form* open(const QString& type, int source, std::shared_ptr<DaiJiaGetSourceDiscountsModel> sdis = nullptr)
    {
        auto* form = new Form;
        form->setQuotationInfo(quote(source));
        form->setRequestParam(param);
        form->setGetSdisModel(sdis);
        form->setDaijiaCarMessage(header(type));
        navigation->pushViewController(form, false);
        return form;
    }
    // Signed in, the configuration answered and the body built.
    Form* built(const QString& type, int source, std::shared_ptr<DaiJiaGetSourceDiscountsModel> sdis = nullptr,
        const QByteArray& reply = config())
    {
        signIn();
        // The route has to exist before open(), since the request leaves during the push.
        server.route(kConfig, LoopbackResponse::json(reply));
        Form* form = open(type, source, std::move(sdis));
        // EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value.
        // After a timeout the case therefore carries on with a form that has no body.
        EXPECT_TRUE(TestSupport::waitUntil([&] { return form->hasBody(); }, 10000));
        return form;
    }
    // The count is the server's running total for the path since the last clearRequests(), so a
    // case that opens several forms waits for 1, then 2, and so on.
    bool asked(int count)
    {
        return TestSupport::waitUntil([&] { return server.requestCount(kConfig) >= count; }, 10000);
    }
    // All three conditions count: the gate may still hold a panel that was taken off the form
    // after sign-in, and isVisible() is also false when a parent is hidden.
    static bool panelShown(Form* form)
    {
        OrderLoginView* panel = form->loginGate()->orderLoginView();
        return panel && panel->parentWidget() == form->view() && panel->isVisible();
    }
    // Looks only at direct children of the content view and keeps their order, so comparing the
    // list checks both which sections exist and how they follow each other.
    static QStringList captions(Form* form)
    {
        QStringList titles;
        for (QWidget* view : ViewExt::subviews(form->scrollView()->contentView())) {
            if (auto* caption = qobject_cast<CaptionView*>(view))
                titles << caption->label()->text();
        }
        return titles;
    }
    // Collects only labels placed directly on the content view; text inside a section's own view
    // does not appear here.
    static QStringList notes(Form* form)
    {
        QStringList texts;
        for (QWidget* view : ViewExt::subviews(form->scrollView()->contentView())) {
            if (auto* label = qobject_cast<UILabel*>(view))
                texts << label->text();
        }
        return texts;
    }
    static QStringList rowTitles(Form* form)
    {
        QStringList titles;
        for (QWidget* view : ViewExt::subviews(form->scrollView()->contentView())) {
            if (auto* row = qobject_cast<PayItem*>(view))
                titles << row->lblTitle()->text();
        }
        return titles;
    }
    // The text goes in first because the callback run by the second call decides, from the text,
    // whether the tick may stay.
    static void tick(PayItem* row, const QString& text)
    {
        row->setText(text);
        row->setValueWithCallBack(1);
    }

    // gtest creates a new fixture for each case, so every case starts with its own parameters, and
    // SetUp() gives them their date.
    std::shared_ptr<DaijiaRequestParam> param = std::make_shared<DaijiaRequestParam>();
};
} // namespace

// Sign-in

TEST_F(DaiJiaFillInformationViewControllerTest, SignedOutThePanelComesFirstAndRefusalsKeepIt)
{
    // The configuration could be answered from the start, so the zero counts below show that the
    // form held the request back, not that the server had no reply.
    server.route(kConfig, LoopbackResponse::json(config()));
    // The queued refusal answers the first login attempt; the routed success answers the one after
    // it.
    server.enqueue(kLogin, LoopbackResponse::json(R"({"success":false,"text":"密码错误"})"));
    server.route(kLogin,
        LoopbackResponse{
            200, R"({"success":true,"data":{}})", {{"Set-Cookie", "PHPSESSID=s2; path=/"}}, 0, false, false, false});
    Form* form = open(QStringLiteral("4"), 3);
    ASSERT_TRUE(panelShown(form));
    OrderLoginView* panel = form->loginGate()->orderLoginView();
    EXPECT_EQ(ViewExt::origin(panel), QPointF(10, 0));
    TestSupport::savePicture(&window, QStringLiteral("填写资料-登录"));
    // A count of zero means something only after the barrier; without it, a request still on its
    // way would go unnoticed.
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(kConfig), 0);
    EXPECT_FALSE(form->btnBook()->isEnabled());

    // An empty password sends nothing.
    panel->userName()->setText(QStringLiteral("13800138000"));
    form->loginGate()->onClickLog();
    ASSERT_NE(UIAlertView::topAlert(), nullptr);
    EXPECT_EQ(UIAlertView::topAlert()->title(), QStringLiteral("提示"));
    EXPECT_EQ(UIAlertView::topAlert()->message(), QStringLiteral("请填写好账号与密码"));
    UIAlertView::topAlert()->dismissWithClickedButtonIndex(0, false);
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(kLogin), 0);

    // Refused: the notice, the panel in front, the store emptied, no configuration.
    signIn();
    panel->passWord()->setText(QStringLiteral("x"));
    form->loginGate()->onClickLog();
    ASSERT_TRUE(TestSupport::waitUntil([] { return Toast::currentToast() != nullptr; }, 10000));
    EXPECT_EQ(Toast::currentToast()->text(), QStringLiteral("密码错误"));
    EXPECT_TRUE(panelShown(form));
    // Later siblings are drawn on top, so being last in the list means the panel covers the rest
    // of the form.
    EXPECT_EQ(ViewExt::subviews(form->view()).last(), panel);
    // The record written just before the attempt gives the refusal something to clear; without it
    // this check would hold even if nothing were cleared.
    EXPECT_FALSE(SignInRecord::isPresent());
    EXPECT_EQ(server.requestCount(kConfig), 0);

    // Signed in: the panel goes, the configuration is asked once, later appearances ask nothing.
    form->loginGate()->onClickLog();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return form->hasBody(); }, 10000));
    // The panel is taken off the form but not deleted, which is why the pointer can still be read
    // here.
    EXPECT_EQ(panel->parentWidget(), nullptr);
    EXPECT_TRUE(form->btnBook()->isEnabled());
    // Pushing and popping an empty screen makes the form appear a second time, the moment at which
    // a repeated request would show.
    navigation->pushViewController(new UIViewController, false);
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(kConfig), 1);
}

// Walks the three ways past the login panel with a new form each time. The counts add up over the
// case: 1 with a record, 2 after going on without an account, 3 after coming back from
// registration.
TEST_F(DaiJiaFillInformationViewControllerTest, ARecordGoingOnOrReturningSignedInLoadsOnce)
{
    server.route(kConfig, LoopbackResponse::json(config()));
    // With a record: no panel, the configuration at once.
    signIn();
    Form* form = open(QStringLiteral("4"), 3);
    ASSERT_TRUE(asked(1));
    EXPECT_FALSE(form->loginGate()->shouldShowLoginView());
    EXPECT_FALSE(panelShown(form));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return form->hasBody(); }, 10000));
    navigation->popViewControllerAnimated(false);

    // Going on without an account.
    SignInRecord::clear();
    form = open(QStringLiteral("4"), 3);
    ASSERT_TRUE(panelShown(form));
    form->loginGate()->orderLoginView()->onScheduled();
    ASSERT_TRUE(asked(2));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return form->hasBody(); }, 10000));
    navigation->popViewControllerAnimated(false);

    // Back from the registration signed in.
    form = open(QStringLiteral("4"), 3);
    // Registration opens the login screen on top of the form. The record is then written while
    // that screen is showing, so the form can learn of it only when it appears again.
    form->loginGate()->onClickRegiste();
    ASSERT_NE(dynamic_cast<LoginViewController*>(navigation->topViewController()), nullptr);
    signIn();
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return form->hasBody(); }, 10000));
    EXPECT_EQ(form->loginGate()->orderLoginView()->parentWidget(), nullptr);
    navigation->pushViewController(new UIViewController, false);
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(server.awaitBarrier());
    // The third form has appeared three times, yet adds only one request to the two made before
    // it.
    EXPECT_EQ(server.requestCount(kConfig), 3);
}

// Configuration

TEST_F(DaiJiaFillInformationViewControllerTest, TheConfigurationCarriesTheQuoteAndAFailureTurnsBookOff)
{
    server.enqueue(kConfig, LoopbackResponse::json(R"({"success":false,"text":"报价已失效"})"));
    signIn();
    Form* form = open(QStringLiteral("6"), 2);
    // Read straight after open(), with no wait, so the loading text must already be set when the
    // push returns.
    EXPECT_EQ(IndicatorView::sharedIndicatorView()->text(), QStringLiteral("正在加载，请稍候..."));
    ASSERT_TRUE(asked(1));
    // The recorded query ties the form to its inputs: "pi" is the quote's 202, "lt" the type from
    // header(), "si" the source, and "rt" the joined pick-up date and time.
    const RecordedRequest request = server.requestsTo(kConfig).first();
    EXPECT_EQ(request.queryValue(QStringLiteral("pi")), QStringLiteral("202"));
    EXPECT_EQ(request.queryValue(QStringLiteral("lt")), QStringLiteral("6"));
    EXPECT_EQ(request.queryValue(QStringLiteral("si")), QStringLiteral("2"));
    EXPECT_EQ(request.queryValue(QStringLiteral("rt")), QStringLiteral("2030-05-06 09:30"));
    ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, 10000));
    // The alert shows a fixed title and an empty message; the server's own text, "报价已失效", is not
    // passed on to the customer.
    EXPECT_EQ(UIAlertView::topAlert()->title(), QStringLiteral("加载失败,请检查网络后重新加载。"));
    EXPECT_TRUE(UIAlertView::topAlert()->message().isEmpty());
    EXPECT_EQ(UIAlertView::topAlert()->buttonTitleAtIndex(0), QStringLiteral("好"));
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
    // Booking needs a configuration, so the button stays off together with the body that was not
    // built.
    EXPECT_FALSE(form->btnBook()->isEnabled());
    EXPECT_FALSE(form->hasBody());
    UIAlertView::topAlert()->dismissWithClickedButtonIndex(0, false);

    // Not asked again on that form; a new form asks.
    navigation->pushViewController(new UIViewController, false);
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(kConfig), 1);
    navigation->popViewControllerAnimated(false);
    server.route(kConfig, LoopbackResponse::json(config()));
    form = open(QStringLiteral("6"), 2);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return form->hasBody(); }, 10000));
    EXPECT_TRUE(form->btnBook()->isEnabled());
    EXPECT_EQ(server.requestCount(kConfig), 2);
}

TEST_F(DaiJiaFillInformationViewControllerTest, TheCarHeaderAndThePriceBar)
{
    Form* form = built(QStringLiteral("8"), 3);
    EXPECT_EQ(form->title(), QStringLiteral("填写资料"));
    // Composed from the quote's year, "款" and the car name: "2013" and "别克GL8 2.4L" give
    // "2013款别克GL8 2.4L".
    EXPECT_EQ(form->lblCarName()->text(), QStringLiteral("2013款别克GL8 2.4L"));
    EXPECT_EQ(form->lblCarBrand()->text(), QStringLiteral("别克"));
    EXPECT_EQ(form->lblCarModel()->text(), QStringLiteral("2厢/7座/自动挡"));
    EXPECT_EQ(form->lblCompany()->text(), QStringLiteral("安途汽车服务"));
    EXPECT_EQ(form->lblTotalCost()->text(), QStringLiteral("￥1620"));
    EXPECT_EQ(ViewExt::frame(form->lblTotalCost()).size(), QSizeF(128, 45));
    EXPECT_TRUE(form->sknewView()->isHidden());
    EXPECT_TRUE(form->lblnewTotalCost()->isHidden());
    // The bar sits on the screen's bottom edge with no strip under it, the body reaching down to it.
    EXPECT_EQ(ViewExt::frame(form->vTotalView()).size(), QSizeF(320, 46));
    // The bar is 46 high, so the point at y 46 lies just below its last row; that point must
    // coincide with the window's height.
    EXPECT_EQ(form->vTotalView()->mapTo(&window, QPoint(0, 46)).y(), window.height());
    EXPECT_EQ(ViewExt::maxY(form->scrollView()), ViewExt::y(form->vTotalView()));

    // A re-check with another price strikes the old one; the same price puts the bar back.
    form->showChangedPrice(QStringLiteral("1620"), QStringLiteral("1800"));
    EXPECT_EQ(form->lblTotalCost()->text(), QStringLiteral("￥1620"));
    // The old price shrinks to 17 high and moves down to y 26, ending at 43 inside the 46-high
    // bar, which leaves the space above it.
    EXPECT_EQ(ViewExt::frame(form->lblTotalCost()).y(), 26);
    EXPECT_EQ(ViewExt::frame(form->lblTotalCost()).size(), QSizeF(56, 17));
    EXPECT_FALSE(form->sknewView()->isHidden());
    EXPECT_EQ(form->lblnewTotalCost()->text(), QStringLiteral("￥1800"));
    TestSupport::savePicture(&window, QStringLiteral("填写资料-新价格"));
    // Restores the bar directly: the old price returns to y 0 and the strike line is hidden again.
    form->updateBottomInfo();
    EXPECT_EQ(ViewExt::frame(form->lblTotalCost()).y(), 0);
    EXPECT_TRUE(form->sknewView()->isHidden());

    // The picture opens the car's gallery.
    form->viewCarSeriesPictures();
    auto* gallery = dynamic_cast<CarPicListViewController*>(navigation->topViewController());
    ASSERT_NE(gallery, nullptr);
}

// Body

TEST_F(DaiJiaFillInformationViewControllerTest, TheBodyFollowsTypeAndSource)
{
    // The 6 comes from "inv" in config(); with another value there, this text would have to change
    // too.
    const QString taxNote = QStringLiteral("订单金额不含发票税率，如需发票需在门店缴付6%的发票税率");
    // One combination of type and source with the captions and tick rows it should produce, in
    // order, and whether the tax note appears. A null picture means no screenshot is saved.
    struct Case {
        const char* type;
        int source;
        QStringList captions;
        QStringList rows;
        bool taxNote;
        const char* picture;
    };
    // These are the "m" texts of the three "fro" entries in config(), in the same order.
    const QStringList spares{QStringLiteral("换同级车型"), QStringLiteral("加价升级"), QStringLiteral("其他")};
    const QStringList twoInvoiceRows{QStringLiteral("需要领取发票"), QStringLiteral("需要邮寄地址")};
    // Source 4 drops the discounts and the mailing address but adds the tax note. The fallback
    // options appear for sources 2 and 4, not for 3. Source 3 instead asks for more: a drop-off
    // address, welcome sign and flight number for type 6, a pick-up address for type 7.
    const Case cases[] = {
        {"4", 3, {"温馨提示", "可用优惠", "填写行程", "请正确填写以下信息", "发票信息"}, twoInvoiceRows, false,
            "填写资料-日租-3"},
        {"4", 4, {"温馨提示", "行程计划", "请正确填写以下信息", "发票信息", "无法提供预订车型的处理方式"},
            QStringList{QStringLiteral("需要领取发票")} + spares, true, "填写资料-日租-4"},
        {"6", 3, {"温馨提示", "可用优惠", "请正确填写以下信息", "下车地址", "是否需要接机牌", "航班号", "发票信息"},
            QStringList{QStringLiteral("需要接机牌")} + twoInvoiceRows, false, "填写资料-接机-3"},
        {"6", 2, {"温馨提示", "可用优惠", "请正确填写以下信息", "发票信息", "无法提供预订车型的处理方式"},
            twoInvoiceRows + spares, false, "填写资料-接机-2"},
        {"7", 4, {"温馨提示", "请正确填写以下信息", "发票信息", "无法提供预订车型的处理方式"},
            QStringList{QStringLiteral("需要领取发票")} + spares, true, "填写资料-送机-4"},
        {"7", 3, {"温馨提示", "可用优惠", "请正确填写以下信息", "上车地址", "发票信息"}, twoInvoiceRows, false,
            nullptr},
    };
    for (const Case& c : cases) {
        // Names the combination in a failure message, since the six cases share the same checks.
        SCOPED_TRACE(QStringLiteral("%1 source %2").arg(QLatin1String(c.type)).arg(c.source).toStdString());
        Form* form = built(QString::fromLatin1(c.type), c.source, discounts("[]"));
        EXPECT_EQ(captions(form), c.captions);
        EXPECT_EQ(rowTitles(form), c.rows);
        EXPECT_EQ(notes(form).contains(taxNote), c.taxNote);
        // A discount model is supplied in every case, so for source 4 it is the source that
        // suppresses the block and not a lack of data.
        EXPECT_EQ(form->youHuiView() != nullptr, c.source != 4);
        EXPECT_EQ(form->invoiceAddrItem() != nullptr, c.source != 4);
        EXPECT_EQ(form->airItem() != nullptr, c.source == 3 && QLatin1String(c.type) == QLatin1String("6"));
        // Each tip gets its number and a line end, and a blank line separates two tips: "1." plus
        // the first tip, "\n\n", "2." plus the second, "\n".
        EXPECT_EQ(notes(form).first(), QStringLiteral("1.司机不含餐费\n\n2.超时另计\n"));
        if (c.picture)
            TestSupport::savePicture(&window, QString::fromUtf8(c.picture));
        navigation->popViewControllerAnimated(false);
        server.clearRequests();
    }
}

// Covers a list with one warning and an empty list; the empty one must count as no warning and not
// leave a bare heading behind.
TEST_F(DaiJiaFillInformationViewControllerTest, TheNoticeShowsOnlyWithWarnings)
{
    // Searches at every depth, unlike notes(), so the warning is found even inside a nested view.
    const auto texts = [](Form* form) {
        QStringList all;
        for (UILabel* label : form->scrollView()->contentView()->findChildren<UILabel*>())
            all << label->text();
        return all;
    };
    Form* form = built(QStringLiteral("4"), 3, nullptr, config({{"warn", QJsonArray{"夜间行车加收费用"}}}));
    EXPECT_TRUE(texts(form).contains(QStringLiteral("注意事项:夜间行车加收费用")));
    navigation->popViewControllerAnimated(false);

    // The default reply has no "warn" key at all, so the empty array has to be passed explicitly
    // to be tested.
    form = built(QStringLiteral("4"), 3, nullptr, config({{"warn", QJsonArray{}}}));
    for (const QString& text : texts(form))
        EXPECT_FALSE(text.startsWith(QStringLiteral("注意事项")));
}

TEST_F(DaiJiaFillInformationViewControllerTest, SectionsStackBelowEachOtherAndTheContentEndsTwentyLower)
{
    // Source 2 has both the discounts and the fallback options, which makes for a long stack of
    // sections.
    Form* form = built(QStringLiteral("4"), 2, discounts("[]"));
    qreal bottom = 0;
    for (QWidget* view : ViewExt::subviews(form->scrollView()->contentView())) {
        // A hidden view takes up no room in the stack, so its frame must not move the running
        // bottom edge.
        if (view->isHidden())
            continue;
        // Sections may touch but not overlap: a view ending at 120 allows the next to start at 120
        // or lower down, not at 119.
        EXPECT_GE(ViewExt::y(view), bottom) << view->metaObject()->className();
        bottom = ViewExt::maxY(view);
    }
    // After the loop, bottom is the lower edge of the last visible section, so a section ending at
    // 900 gives a content height of 920.
    EXPECT_EQ(form->layout().contentHeight(), bottom + 20);
}

// Ticks and options

TEST_F(DaiJiaFillInformationViewControllerTest, TicksNeedTextAndOneOptionAtATime)
{
    // Type 6 with source 3 is the combination that has the welcome-sign row, so all three text
    // rows can be tried on one form.
    Form* form = built(QStringLiteral("6"), 3);
    // Pairs a row with the form's own flag and text. They are functions so that the form is asked
    // again after each tick, not once when the table is built.
    struct Row {
        PayItem* row;
        std::function<bool()> flag;
        std::function<QString()> text;
    };
    const Row rows[] = {
        {form->invoiceItem(), [form] { return form->isInvoiceSelected(); }, [form] { return form->invoiceHeader(); }},
        {form->invoiceAddrItem(), [form] { return form->isInvoiceAddrSelected(); },
            [form] { return form->invoiceAddr(); }},
        {form->airItem(), [form] { return form->isSelectedAir(); }, [form] { return form->isAirNei(); }},
    };
    for (const Row& r : rows) {
        ASSERT_NE(r.row, nullptr);
        tick(r.row, QString());
        EXPECT_FALSE(r.row->isChecked()) << r.row->lblTitle()->text().toStdString();
        EXPECT_FALSE(r.flag());
        tick(r.row, QStringLiteral("悦行科技"));
        EXPECT_TRUE(r.row->isChecked());
        EXPECT_TRUE(r.flag());
        EXPECT_EQ(r.text(), QStringLiteral("悦行科技"));
    }
    // formChoices() gathers the same ticks and texts for the order, so it must agree with what the
    // separate getters returned.
    const DaijiaFormChoices choices = form->formChoices();
    EXPECT_TRUE(choices.isInvoiceSelected);
    EXPECT_EQ(choices.invoiceHeader, QStringLiteral("悦行科技"));
    EXPECT_TRUE(choices.isSelectedAir);
    EXPECT_EQ(choices.isAirNei, QStringLiteral("悦行科技"));
    navigation->popViewControllerAnimated(false);

    form = built(QStringLiteral("4"), 2);
    const QList<PayItem*> spares = form->spareItems();
    ASSERT_EQ(spares.size(), 3);
    // The option's "t" picks the row: "chk" a plain tick, "num" a text row with the number pad,
    // "txt" a text row with the default keyboard. "m2" becomes the hint.
    EXPECT_EQ(spares.at(0)->style(), PayItem::StyleCheck);
    EXPECT_EQ(spares.at(1)->style(), PayItem::StyleInput);
    EXPECT_EQ(spares.at(1)->keyboardType(), UIKeyboardTypeNumberPad);
    EXPECT_EQ(spares.at(1)->hint(), QStringLiteral("可接受加价"));
    EXPECT_EQ(spares.at(2)->keyboardType(), UIKeyboardTypeDefault);
    // Offering options and choosing one are separate facts: the section exists, but the key stays
    // empty until a row is ticked.
    EXPECT_TRUE(form->formChoices().offersSpares);
    EXPECT_TRUE(form->formChoices().keyForSpare.isEmpty());

    spares.at(0)->setValueWithCallBack(1);
    // The key is the option's "k" from the configuration, not its row index: row 0 gives "1".
    EXPECT_EQ(form->formChoices().keyForSpare, QStringLiteral("1"));
    // A text-entry option without text stays unticked and the first stays chosen.
    tick(spares.at(2), QString());
    EXPECT_FALSE(spares.at(2)->isChecked());
    EXPECT_TRUE(spares.at(0)->isChecked());
    // A second option unticks the first.
    tick(spares.at(1), QStringLiteral("200"));
    EXPECT_FALSE(spares.at(0)->isChecked());
    EXPECT_TRUE(spares.at(1)->isChecked());
    EXPECT_EQ(form->formChoices().keyForSpare, QStringLiteral("2"));
    // The typed text travels with the key, so the order holds option "2" with "200".
    EXPECT_EQ(form->formChoices().textForSpare, QStringLiteral("200"));
}

// Discounts

TEST_F(DaiJiaFillInformationViewControllerTest, DiscountBlockAndPicker)
{
    // None (no model, or a refused one): nothing to choose.
    auto refused = std::make_shared<DaiJiaGetSourceDiscountsModel>();
    refused->parseReply(R"({"success":false,"text":"报价已失效"})");
    // A null model and a refused reply must end the same way: a fixed label, no button, no picker,
    // and "[0]" as the discount value.
    for (const auto& none : {std::shared_ptr<DaiJiaGetSourceDiscountsModel>(), refused}) {
        Form* form = built(QStringLiteral("4"), 3, none);
        ASSERT_NE(form->getSdisLabel(), nullptr);
        EXPECT_EQ(form->getSdisLabel()->text(), QStringLiteral("没有适用的优惠"));
        EXPECT_TRUE(form->btnDiscChoose()->isHidden());
        EXPECT_EQ(form->discountPicker(), nullptr);
        EXPECT_EQ(form->isgetSdisId(), QStringLiteral("[0]"));
        navigation->popViewControllerAnimated(false);
    }

    // Only the no-discount row: the picker opens on it.
    auto lone = std::make_shared<DaiJiaGetSourceDiscountsModel>();
    lone->parseReply(R"({"success":true,"data":[]})");
    // This size does not count discounts: it is 3 although the data list is empty.
    ASSERT_EQ(lone->sourceDiscountsArray().size(), 3);
    Form* form = built(QStringLiteral("4"), 3, lone);
    ASSERT_NE(form->discountPicker(), nullptr);
    EXPECT_EQ(form->discountPicker()->picker()->selectedRowInComponent(0), 0);
    EXPECT_EQ(form->getSdisLabel()->text(), QStringLiteral("不选择优惠"));
    EXPECT_TRUE(form->btnDiscChoose()->isVisible());
    EXPECT_TRUE(form->getSdisLabel()->isVisible());
    navigation->popViewControllerAnimated(false);

    // Two discounts: three rows, the first discount preselected, nothing chosen yet.
    form = built(QStringLiteral("4"), 3,
        discounts(R"([{"i":"31","o":"新客立减30元","d":"首次<br />预订"},{"i":"32","o":"满千减百","d":"满1000"}])"));
    ActionSheetPicker* picker = form->discountPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->obtainTitle(), QStringLiteral("使用优惠"));
    // Two discounts plus the no-discount row at index 0 make three, so the discount at position n
    // in the reply sits in row n + 1 when counting from zero.
    EXPECT_EQ(form->discountBlock()->pickerViewNumberOfRowsInComponent(picker->picker(), 0), 3);
    EXPECT_EQ(
        form->discountBlock()->pickerViewTitleForRowForComponent(picker->picker(), 2, 0), QStringLiteral("满千减百"));
    // Row 1 is only where the picker opens. Until the customer confirms, the label and the value
    // still say no discount.
    EXPECT_EQ(picker->picker()->selectedRowInComponent(0), 1);
    EXPECT_EQ(form->getSdisLabel()->text(), QStringLiteral("不选择优惠"));
    EXPECT_EQ(form->isgetSdisId(), QStringLiteral("[0]"));
    EXPECT_EQ(form->btnDiscChoose()->titleForState(UIControlStateNormal), QStringLiteral("选择优惠"));

    form->btnDiscChoose()->sendActionsForControlEvents(UIControl::TouchUpInside);
    ASSERT_TRUE(picker->isVisible());
    TestSupport::savePicture(&window, QStringLiteral("填写资料-优惠选择"));
    // Confirming row 1 is what stores the choice: the label takes its title and the value becomes
    // "[31]", the "i" of the first discount.
    tapSheetDone(picker, 1);
    EXPECT_EQ(form->getSdisLabel()->text(), QStringLiteral("新客立减30元"));
    EXPECT_EQ(form->isgetSdisId(), QStringLiteral("[31]"));
    ASSERT_NE(UIAlertView::topAlert(), nullptr);
    EXPECT_EQ(UIAlertView::topAlert()->title(), QStringLiteral("新客立减30元"));
    // The "<br />" in the discount's description has become a line break for the alert.
    EXPECT_EQ(UIAlertView::topAlert()->message(), QStringLiteral("首次\n预订"));
    EXPECT_EQ(UIAlertView::topAlert()->buttonTitleAtIndex(0), QStringLiteral("好"));
    closeAlerts();
    EXPECT_EQ(form->formChoices().isgetSdisId, QStringLiteral("[31]"));
    // The covering button explains the current discount again.
    form->discountBlock()->hiddenButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    ASSERT_NE(UIAlertView::topAlert(), nullptr);
    EXPECT_EQ(UIAlertView::topAlert()->message(), QStringLiteral("首次\n预订"));
    closeAlerts();
    // Back to no discount.
    form->btnDiscChoose()->sendActionsForControlEvents(UIControl::TouchUpInside);
    // Row 0 is a real choice that resets the value to "[0]", so a discount can be taken back.
    tapSheetDone(picker, 0);
    EXPECT_EQ(form->isgetSdisId(), QStringLiteral("[0]"));
    EXPECT_EQ(form->getSdisLabel()->text(), QStringLiteral("不选择优惠"));
}

// Header

TEST_F(DaiJiaFillInformationViewControllerTest, AFastFlickFoldsTheHeaderAndTheTopBringsItBack)
{
    // Set before the form is built, since folding is meant for the short screen and the tall one
    // keeps its header.
    AppConfig::setOverride(QStringLiteral("screen.height"), QStringLiteral("480"));
    const QDateTime start(QDate(2030, 5, 1), QTime(10, 0), QTimeZone(QByteArrayLiteral("Asia/Shanghai")));
    // Time stands still from here until moveTo(), so the speed of a flick is exact and does not
    // depend on how fast the machine runs.
    PinnedClock clock(start);
    Form* form = built(QStringLiteral("4"), 2);
    UIScrollView* body = form->scrollView();
    // Both frames are kept from before the first fold, because unfolding must restore exactly
    // these.
    const QRectF header = ViewExt::frame(form->vCarInfo());
    const QRectF nib = ViewExt::frame(body);
    EXPECT_EQ(form->orginalHeaderFrame(), header);

    // Slow: 50 pt in 100 ms.
    form->scrollViewDidEndDragging(body, true);
    PinnedClock::moveTo(start.addMSecs(100));
    // Moving the offset triggers the scroll handler, which measures against the pinned time; the
    // clock therefore has to be moved first.
    body->setContentOffset(QPointF(0, 50));
    EXPECT_FALSE(form->isHeaderHide());
    // Half a point per millisecond is too slow to fold, but the decision has been made, so the
    // flag is cleared and later scrolling waits for another drag.
    EXPECT_FALSE(form->flickRule().isDraggingEnd());

    // An event 0 ms after the drag decides nothing; the next one does.
    form->scrollViewDidEndDragging(body, true);
    body->setContentOffset(QPointF(0, 60));
    EXPECT_FALSE(form->isHeaderHide());
    // With no time elapsed there is no speed to work out, so the flag stays set and the next
    // scroll event decides instead.
    EXPECT_TRUE(form->flickRule().isDraggingEnd());
    PinnedClock::moveTo(start.addMSecs(200));
    // The offset was 50 when the drag ended and is 130 after 100 ms: 80 pt in the time that 50 pt
    // took in the slow case, and enough to fold.
    body->setContentOffset(QPointF(0, 130));
    EXPECT_TRUE(form->isHeaderHide());
    EXPECT_EQ(ViewExt::height(form->vCarInfo()), 0);
    // The body moves up to the header's place and grows by the header's height, so the freed space
    // goes to the form.
    EXPECT_EQ(ViewExt::frame(body), QRectF(nib.x(), header.y(), nib.width(), nib.height() + header.height()));

    // Resting anywhere but the top keeps it folded; the top brings it back.
    form->scrollViewDidEndDecelerating(body);
    EXPECT_TRUE(form->isHeaderHide());
    body->setContentOffset(QPointF(0, 0));
    // Unfolding is decided when the scrolling comes to rest, so the offset alone is not enough and
    // the end of the movement is reported too.
    form->scrollViewDidEndDecelerating(body);
    EXPECT_FALSE(form->isHeaderHide());
    EXPECT_EQ(ViewExt::frame(form->vCarInfo()), header);
    EXPECT_EQ(ViewExt::frame(body), nib);
}

// Tries both ways of folding, the flick and the keyboard, at the screen height TearDown()
// restores.
TEST_F(DaiJiaFillInformationViewControllerTest, TheTallScreenNeverFoldsTheHeader)
{
    const QDateTime start(QDate(2030, 5, 1), QTime(10, 0), QTimeZone(QByteArrayLiteral("Asia/Shanghai")));
    PinnedClock clock(start);
    Form* form = built(QStringLiteral("4"), 2);
    form->scrollViewDidEndDragging(form->scrollView(), true);
    PinnedClock::moveTo(start.addMSecs(10));
    // 200 pt in 10 ms is far faster than the flick that folds the short screen, so only the screen
    // height can keep the header here.
    form->scrollView()->setContentOffset(QPointF(0, 200));
    EXPECT_FALSE(form->isHeaderHide());
    auto* field = new UITextField(form->invoiceItem());
    form->keyboardToolBarDidShow(nullptr, nullptr, 260, field);
    EXPECT_FALSE(form->isHeaderHide());
}

// On the short screen the keyboard folds the header at once, without a flick, and scrolls the
// edited field near the top. Hiding it only pulls back an offset that lies past the end of the
// content.
TEST_F(DaiJiaFillInformationViewControllerTest, TheKeyboardBringsTheFieldUpAndHidingClampsTheOffset)
{
    AppConfig::setOverride(QStringLiteral("screen.height"), QStringLiteral("480"));
    Form* form = built(QStringLiteral("4"), 2);
    PayItem* row = form->spareItems().last();
    auto* field = new UITextField(row);
    field->setGeometry(10, 8, 100, 30);
    form->keyboardToolBarDidShow(nullptr, nullptr, 260, field);
    EXPECT_TRUE(form->isHeaderHide());
    // The field sits 8 below its row's top and should end up 20 below the top of the body: a row
    // at 900 gives an offset of 888.
    EXPECT_EQ(form->scrollView()->contentOffset(), QPointF(0, ViewExt::y(row) + 8 - 20));

    // The furthest offset that still fills the body, or 0 for short content: 1000 of content in a
    // 400-high body gives 600. It is worked out after the fold, because folding changes the body's
    // height.
    const qreal limit = std::max<qreal>(0, form->layout().contentHeight() - ViewExt::height(form->scrollView()));
    form->scrollView()->setContentOffset(QPointF(0, limit + 150));
    form->keyboardToolbarDidHide(nullptr, nullptr, 0, field);
    // 150 past the limit comes back to the limit itself, while the next check, 10 short of it,
    // must stay where it is.
    EXPECT_EQ(form->scrollView()->contentOffset(), QPointF(0, limit));
    form->scrollView()->setContentOffset(QPointF(0, limit - 10));
    form->keyboardToolbarDidHide(nullptr, nullptr, 0, field);
    EXPECT_EQ(form->scrollView()->contentOffset(), QPointF(0, limit - 10));
}

// Where no keyboard is drawn (a desktop, a VNC viewer) a field taking the focus leaves the form
// where the pointer found it, or the next tap would land in another field; a field out of
// sight, reached from the bar, still comes up.
TEST_F(DaiJiaFillInformationViewControllerTest, WithNoKeyboardDrawnAFieldTakingTheFocusLeavesTheFormInPlace)
{
    AppConfig::setOverride(QStringLiteral("keyboard.drawn"), QStringLiteral("0"));
    Form* form = built(QStringLiteral("4"), 2);
    DaiJiaInputView* contact = form->booking()->contactView();
    ASSERT_NE(contact, nullptr);
    const QList<UITextInput*> fields = contact->keyboardHelper()->fields();
    // Two fields are needed because the focus has to leave the first one and later return to it.
    ASSERT_GE(fields.size(), 2);
    UIScrollView* body = form->scrollView();
    UITextInput* tapped = fields.first();
    const qreal top = tapped->mapTo(body->contentView(), QPoint(0, 0)).y();
    // Places the field about 100 below the top of the body, clearly in view, or leaves the form at
    // 0 when the field lies higher than that.
    body->setContentOffset(QPointF(0, std::max<qreal>(0, top - 100)));
    const QPointF offset = body->contentOffset();
    // The position on the window catches more than the offset does: a folding header would move
    // the field even if the offset stayed the same.
    const QPoint onWindow = tapped->mapTo(&window, QPoint(0, 0));

    ASSERT_TRUE(tapped->becomeFirstResponder());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return contact->keyboardHelper()->toolbar()->isVisible(); }));
    // Once the toolbar shows, the focus has been handled; the extra time lets a delayed scroll
    // happen before the form is declared unmoved.
    TestSupport::spin(50);
    EXPECT_EQ(body->contentOffset(), offset);
    EXPECT_EQ(tapped->mapTo(&window, QPoint(0, 0)), onWindow);
    EXPECT_FALSE(form->isHeaderHide());

    // Scrolled out of sight above the body, the field comes up when the bar moves back to it.
    ASSERT_TRUE(fields.last()->becomeFirstResponder());
    // Puts the field's lower edge 10 above the visible part: with top at 300 and a height of 30,
    // the field ends at 330 and the body starts at 340.
    const qreal scrolledPast = top + tapped->height() + 10;
    body->setContentOffset(QPointF(0, scrolledPast));
    // If the offset had been cut short, the field might still be in view and the last check would
    // prove nothing.
    ASSERT_EQ(body->contentOffset().y(), scrolledPast) << "the form is long enough to scroll the field away";
    ASSERT_TRUE(tapped->becomeFirstResponder());
    // An offset smaller than top means the field's upper edge is below the body's upper edge
    // again.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return body->contentOffset().y() < top; }));
}

// Lifecycle

TEST_F(DaiJiaFillInformationViewControllerTest, AFormGoneBeforeTheAnswerHearsNothing)
{
    signIn();
    LoopbackResponse late = LoopbackResponse::json(config());
    // The delay leaves time to pop and delete the form while its request is still open.
    late.delayMs = 150;
    server.route(kConfig, late);
    // QPointer turns null when the object is destroyed, which lets the case prove that the form is
    // really gone.
    QPointer<Form> form = open(QStringLiteral("4"), 3);
    ASSERT_TRUE(asked(1));
    EXPECT_NE(form->timeActionSheetPicker(), nullptr);
    // The form and its itinerary share one time picker, so a time set through either is the same
    // time.
    EXPECT_EQ(form->itinerary()->timeActionSheetPicker(), form->timeActionSheetPicker());
    EXPECT_EQ(form->timeActionSheetPicker()->pickerType(), TimeActionSheetPicker::PickUpTime);
    // The picker starts at 10:00, not at the 09:30 given in header().
    EXPECT_EQ(form->timeActionSheetPicker()->obtainTimeString(), QStringLiteral("10:00"));
    navigation->popViewControllerAnimated(false);
    // Deletion is only posted by the pop; delivering those events here destroys the form before
    // the late answer arrives.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(form.isNull());
    // 300 ms outlasts the 150 ms delay, so the answer has come in before the check that no alert
    // appeared.
    TestSupport::spin(300);
    EXPECT_TRUE(UIAlertView::visibleAlerts().isEmpty());
}

// "预订" tapped while a day's plan is still being typed: the box ends its editing first, so the
// order carries that plan.
TEST_F(DaiJiaFillInformationViewControllerTest, APlanStillBeingTypedGoesWithTheOrder)
{
    // Source 4 with type 4 is the combination that shows the day-by-day travel plan.
    Form* form = built(QStringLiteral("4"), 4);
    TravelPlan* plan = form->itinerary()->tPlan();
    ASSERT_NE(plan, nullptr);
    ASSERT_TRUE(plan->plan->becomeFirstResponder());
    // The text is set while the box has the focus and nothing ends the editing, so the plan is not
    // yet confirmed when book() is called.
    plan->plan->setText(QStringLiteral("外滩,豫园"));
    form->book();
    EXPECT_FALSE(plan->plan->isFirstResponder());
    // The plan must reach the itinerary's dictionary first; formChoices() is then checked for the
    // same text, since that is what the order is made from.
    EXPECT_TRUE(form->itinerary()->planDic().values().contains(QStringLiteral("外滩,豫园")));
    EXPECT_TRUE(form->formChoices().planDic.values().contains(QStringLiteral("外滩,豫园")));
}

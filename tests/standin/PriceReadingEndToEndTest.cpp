#include "BookingRoadTest.h"
#include "EndToEndSteps.h"
#include "OrderBook.h"
#include "TestSupport.h"

#include "core/booking/PiontMapCell.h"
#include "core/foundation/Amount.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/Top1OrderDetallsController.h"
#include "platform/ui/ScrollViewExt.h"
#include "platform/ui/Toast.h"
#include "platform/ui/ToastView.h"
#include "platform/ui/UIAlertView.h"
#include "selfdrive_booking/AvisOrderController.h"
#include "selfdrive_booking/Top1OrderController.h"
#include "selfdrive_booking/VelmoraOrderController.h"
#include "selfdrive_booking/VelmoraOrder_Input.h"
#include "selfdrive_booking/VelmoraPayMethods.h"
#include "selfdrive_booking/models/AvisCheckPrice.h"
#include "selfdrive_booking/models/VelmoraCheckPrice.h"
#include "selfdrive_booking/models/VelmoraPaySetting.h"
#include "selfdrive_search/PointMapViewController.h"

#include <QJsonObject>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace
{
const QString kPriceReadingSetting = QStringLiteral("/Interface/Velmora/GetPaySetting.php");
const QString kPriceReadingVelmoraCheck = QStringLiteral("/Interface/Velmora/CheckPrice.php");
const QString kPriceReadingVelmoraSave = QStringLiteral("/Interface/Velmora/SaveOrder.php");
const QString kPriceReadingTop1Check = QStringLiteral("/Interface/Top1cn/CheckPrice.php");
const QString kPriceReadingTop1Save = QStringLiteral("/Interface/Top1cn/SaveOrder.php");
const QString kPriceReadingAvisCheck = QStringLiteral("/Interface/Avis/CheckPrice.php");
const QString kPriceReadingAvisSave = QStringLiteral("/Interface/Avis/SaveOrder.php");
const QString kPriceReadingPhone = QStringLiteral("13912345678");
// What a spoiled price reads as, each in turn; a total of 0 is no price either.
const QStringList kSpoiledPrices = {QStringLiteral("NaN"), QStringLiteral("-546"), QStringLiteral("1e308"),
    QStringLiteral("abc"), QStringLiteral("null"), QStringLiteral("\"\""), QStringLiteral("0")};

// The booking forms from the home screen with the stand-in answering their prices spoiled: the
// price waits to be confirmed, never free, nothing is booked, and once a readable price comes
// back the order goes at the figure shown.
class PriceReadingEndToEndTest : public BookingRoadTest
{
protected:
    void SetUp() override
    {
        BookingRoadTest::SetUp();
        standin.config().setSearchDelayMs(300);
        EndToEndSteps::signInAsDemo(kWaitMs);
    }
    void spoil(const QString& path, const QString& with)
    {
        ASSERT_TRUE(
            standin.config().apply(QUrlQuery(QStringLiteral("spoilPrice=%1&spoilWith=%2").arg(path, with))).isEmpty());
    }
    void unspoil() { standin.config().apply(QUrlQuery(QStringLiteral("spoilPrice="))); }
    // The form of the first quote that passes the test, from a search of the home screen.
    template <class Form> Form* openForm(const EndToEndSteps::QuoteTest& wanted)
    {
        return qobject_cast<Form*>(
            EndToEndSteps::openChannelForm(app.home, navigation, wanted, kWaitMs, EndToEndSteps::putAsideLastSearch));
    }
    static UIAlertView* alertTagged(int tag)
    {
        const auto shown = [tag] { return UIAlertView::topAlert() && UIAlertView::topAlert()->tag() == tag; };
        return TestSupport::waitUntil(shown, kWaitMs) ? UIAlertView::topAlert() : nullptr;
    }
    qsizetype booked() { return standin.orderBook().ordersMatching(kPriceReadingPhone).size(); }
    static void closeAlerts()
    {
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
    }
    // The renter, as the saved drivers hand one back.
    static QVariantMap renter()
    {
        return {{"rn", QStringLiteral("李雷")}, {"ge", "1"}, {"pt", "1"}, {"pn", "110105198203074512"},
            {"dn", "110105198203074512"}, {"m", kPriceReadingPhone}, {"e", "lilei@example.cn"}};
    }
    // Neither free nor a figure, book off, and a tap on it sends nothing.
    void expectWaiting(OrderFormController* form, const QString& savePath)
    {
        EXPECT_EQ(form->lblRentCost()->text(), QStringLiteral("价格待确认"));
        EXPECT_EQ(form->lblBottomPrice()->text(), QStringLiteral("价格待确认"));
        EXPECT_FALSE(form->btnBook()->isEnabled());
        const qsizetype sent = entries(savePath).size();
        form->onClick(form->btnBook());
        ASSERT_TRUE(EndToEndSteps::awaitBarrier(standin, kWaitMs));
        EXPECT_EQ(entries(savePath).size(), sent) << "nothing is booked on an unreadable price";
    }
    // Book, and the order booked: its details on top, the price it went at.
    QString bookAndOpen(OrderFormController* form, const QString& savePath)
    {
        EXPECT_TRUE(form->btnBook()->isEnabled());
        const QStringList before = standin.orderBook().ordersMatching(kPriceReadingPhone);
        EndToEndSteps::tap(form->btnBook());
        auto* details = waitForTop<Top1OrderDetallsController>();
        EXPECT_NE(details, nullptr);
        if (!details)
            return QString();
        EXPECT_EQ(standin.orderBook().ordersMatching(kPriceReadingPhone).size(), before.size() + 1);
        return value(entries(savePath).last(), QStringLiteral("p"));
    }
    void backHome()
    {
        EndToEndSteps::tap(ViewControllerExt::obtainBackButton(navigation->topViewController()));
        ASSERT_EQ(waitForTop<HomeViewController>(), app.home);
    }
    // A check that named another figure: it shows at once with the platform's words; once the
    // store's settings name it too, book is live at it. The alerts are closed.
    Amount checkedPriceShown(VelmoraOrderController* form)
    {
        UIAlertView* told = alertTagged(VelmoraOrderController::kMessageTag);
        EXPECT_NE(told, nullptr);
        const Amount price = form->checker()->responsePrice().value_or(Amount());
        EXPECT_EQ(told ? told->message() : QString(), QStringLiteral("该门店租金已调整为%1元").arg(price.figure()));
        EXPECT_EQ(form->lblRentCost()->text(), price.text());
        EXPECT_EQ(form->lblBottomPrice()->text(), price.text());
        EXPECT_TRUE(TestSupport::waitUntil([&] { return form->btnBook()->isEnabled(); }, kWaitMs));
        EXPECT_EQ(form->setter()->full(), price);
        EXPECT_EQ(form->lblRentCost()->text(), price.text());
        closeAlerts();
        return price;
    }
    // The reload of the store's settings refused after the check: the service's words alone,
    // with "好". The alert is closed.
    void expectReloadRefused(qsizetype settingsBefore)
    {
        ASSERT_TRUE(TestSupport::waitUntil([&] {
            return entries(kPriceReadingSetting).size() > settingsBefore
                && entries(kPriceReadingSetting).last().value("outcome").toString() == QStringLiteral("refused");
        }));
        UIAlertView* refused = nullptr;
        ASSERT_TRUE(TestSupport::waitUntil([&] {
            refused = UIAlertView::topAlert();
            return refused && refused->message() == QStringLiteral("服务器繁忙，请稍后再试");
        }));
        EXPECT_EQ(refused->title(), QString());
        EXPECT_EQ(refused->numberOfButtons(), 1);
        EXPECT_EQ(refused->buttonTitleAtIndex(0), QStringLiteral("好"));
    }
    // A platform quote with a second pick-up store, at another price.
    VelmoraOrderController* openTwoStorePlatformForm()
    {
        return openPlatformForm([](const SelfDriveQuotationInfo& quote) {
            return quote.companyID() == 15 && quote.suppplierID() > 0 && quote.obtainRentShopsCount() > 1;
        });
    }
    VelmoraOrderController* openPlatformForm(const EndToEndSteps::QuoteTest& wanted)
    {
        auto* form = openForm<VelmoraOrderController>(wanted);
        if (!form || !TestSupport::waitUntil([&] { return form->didSubviewsLoaded(); }, kWaitMs))
            return nullptr;
        form->updateUser(renter());
        if (form->setter()->shouldUseCreditCard())
            form->input()->setDateCreditCard({2027, 9, 1});
        if (form->input()->isHouseholdAsked())
            form->input()->setHouseholdAnswer(VelmoraOrder_Input::kAnswerYes);
        return form;
    }
};
} // namespace

// The platform's check after another store says the price changed but names a figure that cannot
// be read, in each spoiled form: the platform's words are told and the store's settings load
// again; they name the figure, which is shown and booked.
TEST_F(PriceReadingEndToEndTest, AnUnreadablePlatformCheckIsToldAndTheStoresSettingsNameThePrice)
{
    VelmoraOrderController* form = openTwoStorePlatformForm();
    ASSERT_NE(form, nullptr);
    closeAlerts();
    for (const QString& spoiled : kSpoiledPrices) {
        SCOPED_TRACE(spoiled.toStdString());
        spoil(kPriceReadingVelmoraCheck, spoiled);
        const qsizetype checks = entries(kPriceReadingVelmoraCheck).size();
        const qsizetype settings = entries(kPriceReadingSetting).size();
        // The stores in turn, each at another price than the one before.
        EndToEndSteps::pickStore(navigation, form, form->rentStoreView(), checks % 2 == 0 ? 1 : 0);
        ASSERT_TRUE(TestSupport::waitUntil([&] {
            return entries(kPriceReadingVelmoraCheck).size() == checks + 1
                && entries(kPriceReadingVelmoraCheck).last().value("outcome").toString().contains("spoiled");
        }));
        UIAlertView* told = alertTagged(VelmoraOrderController::kMessageTag);
        ASSERT_NE(told, nullptr);
        ASSERT_TRUE(TestSupport::waitUntil(
            [&] { return entries(kPriceReadingSetting).size() == settings + 1 && form->btnBook()->isEnabled(); },
            kWaitMs));
        EXPECT_EQ(told->message(), QStringLiteral("该门店租金已调整为%1元").arg(form->setter()->full().figure()));
        if (spoiled == kSpoiledPrices.first())
            TestSupport::savePicture(&app.window, QStringLiteral("velmora_price_unreadable"));
        EXPECT_TRUE(form->isPriceReadable());
        EXPECT_NE(form->lblRentCost()->text(), QStringLiteral("￥0"));
        closeAlerts();
    }
    EXPECT_TRUE(entries(kPriceReadingVelmoraSave).isEmpty());
    EXPECT_EQ(bookAndOpen(form, kPriceReadingVelmoraSave), form->setter()->full().figure());
}

// The store's settings refused after a check that named another figure: the service's words, and
// book stays live; it checks the price again before anything is sent, and once check and
// settings agree the order goes at that figure.
TEST_F(PriceReadingEndToEndTest, ARefusedPlatformReloadLeavesBookToCheckAgain)
{
    VelmoraOrderController* form = openTwoStorePlatformForm();
    ASSERT_NE(form, nullptr);
    closeAlerts();
    ASSERT_TRUE(standin.config().apply(QUrlQuery(QStringLiteral("refuse=%1").arg(kPriceReadingSetting))).isEmpty());
    const qsizetype loads = entries(kPriceReadingSetting).size();
    EndToEndSteps::pickStore(navigation, form, form->rentStoreView(), 1);
    ASSERT_NO_FATAL_FAILURE(expectReloadRefused(loads));
    const Amount checked = form->checker()->responsePrice().value_or(Amount());
    EXPECT_EQ(form->lblRentCost()->text(), checked.text());
    EXPECT_TRUE(form->btnBook()->isEnabled());
    TestSupport::savePicture(&app.window, QStringLiteral("velmora_reload_refused"));
    closeAlerts();

    standin.config().apply(QUrlQuery(QStringLiteral("refuse=")));
    const qsizetype checks = entries(kPriceReadingVelmoraCheck).size();
    EndToEndSteps::tap(form->btnBook());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return entries(kPriceReadingVelmoraCheck).size() == checks + 1; }));
    const Amount price = checkedPriceShown(form);
    EXPECT_EQ(price, checked);
    EXPECT_TRUE(entries(kPriceReadingVelmoraSave).isEmpty()) << "book checked first";
    EXPECT_EQ(bookAndOpen(form, kPriceReadingVelmoraSave), price.figure());
}

// The same after a check that named no figure, or one that cannot be read: the price waits to be
// confirmed, yet book is live. Each tap checks the price again and books nothing; once check and
// settings agree the order goes at that figure.
TEST_F(PriceReadingEndToEndTest, ARefusedPlatformReloadAfterACheckWithoutAFigureLeavesBookToCheckAgain)
{
    VelmoraOrderController* form = openTwoStorePlatformForm();
    ASSERT_NE(form, nullptr);
    closeAlerts();
    spoil(kPriceReadingVelmoraCheck, QStringLiteral("null"));
    ASSERT_TRUE(standin.config().apply(QUrlQuery(QStringLiteral("refuse=%1").arg(kPriceReadingSetting))).isEmpty());
    qsizetype checks = entries(kPriceReadingVelmoraCheck).size();
    const qsizetype loads = entries(kPriceReadingSetting).size();
    EndToEndSteps::pickStore(navigation, form, form->rentStoreView(), 1);
    ASSERT_NO_FATAL_FAILURE(expectReloadRefused(loads));
    EXPECT_EQ(entries(kPriceReadingVelmoraCheck).size(), checks + 1);
    EXPECT_EQ(form->lblRentCost()->text(), QStringLiteral("价格待确认"));
    EXPECT_EQ(form->lblBottomPrice()->text(), QStringLiteral("价格待确认"));
    EXPECT_TRUE(form->btnBook()->isEnabled());
    TestSupport::savePicture(&app.window, QStringLiteral("velmora_reload_refused_no_figure"));
    closeAlerts();

    // Still no figure, and the settings still refused: checked again, nothing booked, book live.
    spoil(kPriceReadingVelmoraCheck, QStringLiteral("abc"));
    checks = entries(kPriceReadingVelmoraCheck).size();
    const qsizetype settings = entries(kPriceReadingSetting).size();
    EndToEndSteps::tap(form->btnBook());
    ASSERT_NO_FATAL_FAILURE(expectReloadRefused(settings));
    EXPECT_EQ(entries(kPriceReadingVelmoraCheck).size(), checks + 1);
    EXPECT_EQ(form->lblRentCost()->text(), QStringLiteral("价格待确认"));
    EXPECT_TRUE(form->btnBook()->isEnabled());
    closeAlerts();

    unspoil();
    standin.config().apply(QUrlQuery(QStringLiteral("refuse=")));
    checks = entries(kPriceReadingVelmoraCheck).size();
    EndToEndSteps::tap(form->btnBook());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return entries(kPriceReadingVelmoraCheck).size() == checks + 1; }));
    const Amount price = checkedPriceShown(form);
    EXPECT_TRUE(entries(kPriceReadingVelmoraSave).isEmpty()) << "book checked first";
    EXPECT_EQ(bookAndOpen(form, kPriceReadingVelmoraSave), price.figure());
}

// The platform's pay settings with their prices spoiled: the first load shows no price and
// offers to load again; the reload that reads books at its full price.
TEST_F(PriceReadingEndToEndTest, UnreadablePlatformSettingsBookNothingUntilReloaded)
{
    spoil(kPriceReadingSetting, QStringLiteral("-546"));
    VelmoraOrderController* form = openPlatformForm(
        [](const SelfDriveQuotationInfo& quote) { return quote.companyID() == 15 && quote.suppplierID() > 0; });
    ASSERT_NE(form, nullptr);
    UIAlertView* waiting = alertTagged(VelmoraOrderController::kSettingRetryTag);
    ASSERT_NE(waiting, nullptr);
    expectWaiting(form, kPriceReadingVelmoraSave);
    EXPECT_FALSE(form->lblRentCost()->text().contains(QStringLiteral("546")));

    unspoil();
    waiting->tapButtonAtIndex(1);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return form->isPriceReadable(); }, kWaitMs));
    closeAlerts();
    const Amount full = form->setter()->full();
    const bool deposit = form->hasPayMethods() && form->payMethods()->selectedSubmethod() == 2;
    EXPECT_EQ(form->currentPrice(), deposit ? form->setter()->subscription() : full);
    EXPECT_EQ(bookAndOpen(form, kPriceReadingVelmoraSave), full.figure());
}

// The price risen since the quote: in each way the stand-in's Shanghai suppliers take payment,
// the form shows the total it books; with the deposit chosen it shows the deposit, whose
// balance adds up to it.
TEST_F(PriceReadingEndToEndTest, ThePlatformFormBooksTheTotalItShowsInEachPaymentSetting)
{
    standin.config().setPriceRise(30);
    const struct {
        const char* name;
        int way;
    } settings[] = {{"deposit or full", 0}, {"none online", 3}};
    for (const auto& s : settings) {
        SCOPED_TRACE(s.name);
        VelmoraOrderController* form = openPlatformForm([&s](const SelfDriveQuotationInfo& quote) {
            return quote.companyID() == 15 && quote.suppplierID() > 0
                && (quote.suppplierID() + quote.carID()) % 4 == s.way;
        });
        ASSERT_NE(form, nullptr);
        const VelmoraPaySetting* setter = form->setter();
        const QString full = setter->full().text();
        EXPECT_EQ(form->lblRentCost()->text(), full);
        EXPECT_EQ(form->lblBottomPrice()->text(), full);
        EXPECT_EQ(form->hasPayMethods(), s.way != 3);
        if (s.way == 0) {
            EXPECT_EQ(form->payMethods()->selectedSubmethod(), 1u);
            ScrollViewExt::scrollToBottom(form->scrollView(), false);
            TestSupport::savePicture(&app.window, QStringLiteral("velmora_full_preset"));
            EndToEndSteps::tap(form->payMethods()->submethodItems().last());
            EXPECT_EQ(form->currentPrice(), setter->subscription());
            ASSERT_NE(Toast::currentToast(), nullptr);
            EXPECT_EQ(Toast::currentToast()->text(),
                QStringLiteral("您将先支付%1元作租车订金，剩余%2元用车时支付")
                    .arg(setter->subscription().figure(), setter->balance().figure()));
            EXPECT_EQ(setter->subscription() + setter->balance(), setter->full());
        }
        closeAlerts();
        EXPECT_EQ(bookAndOpen(form, kPriceReadingVelmoraSave), setter->full().figure());
        backHome();
    }
}

// Top1's check at another store answers a spoiled price: waiting, nothing booked; a readable
// check books at its price.
TEST_F(PriceReadingEndToEndTest, AnUnreadableTop1CheckBooksNothingUntilAReadableOne)
{
    auto* form = openForm<Top1OrderController>([](const SelfDriveQuotationInfo& quote) {
        return quote.companyID() == 12 && quote.discountID() < 1 && quote.obtainRentShopsCount() > 1;
    });
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(EndToEndSteps::waitForOpeningCheck(form, kWaitMs));
    closeAlerts();
    form->updateUser(renter());
    spoil(kPriceReadingTop1Check, QStringLiteral("NaN"));
    EndToEndSteps::pickStore(navigation, form, form->rentStoreView(), 1);
    UIAlertView* waiting = alertTagged(ChannelOrderController::kCheckRetryTag);
    ASSERT_NE(waiting, nullptr);
    TestSupport::savePicture(&app.window, QStringLiteral("top1_price_unreadable"));
    expectWaiting(form, kPriceReadingTop1Save);
    EXPECT_TRUE(entries(kPriceReadingTop1Save).isEmpty());

    unspoil();
    waiting->tapButtonAtIndex(1);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return form->isPriceReadable(); }, kWaitMs));
    closeAlerts();
    const QString shown = form->lblBottomPrice()->text();
    EXPECT_EQ(QStringLiteral("￥") + bookAndOpen(form, kPriceReadingTop1Save), shown);
}

// Avis: a spoiled check as the form opens waits and books nothing; 299.9 at another store is
// the same price as its list figure 299.9, so nothing is said; a readable check books.
TEST_F(PriceReadingEndToEndTest, AvisWaitsForAReadablePriceAndReadsPricesInFen)
{
    spoil(kPriceReadingAvisCheck, QStringLiteral("abc"));
    auto* form = openForm<AvisOrderController>([](const SelfDriveQuotationInfo& quote) {
        return quote.companyID() == 16 && quote.obtainRentShopsCount() > 1;
    });
    ASSERT_NE(form, nullptr);
    UIAlertView* waiting = alertTagged(ChannelOrderController::kCheckRetryTag);
    ASSERT_NE(waiting, nullptr);
    TestSupport::savePicture(&app.window, QStringLiteral("avis_price_unreadable"));
    expectWaiting(form, kPriceReadingAvisSave);
    form->updateUser(renter());

    // Another store, whose check says in words that its price differs: both figures 299.9.
    spoil(kPriceReadingAvisCheck, QStringLiteral("299.9"));
    waiting->dismissWithClickedButtonIndex(0, false);
    const qsizetype checks = entries(kPriceReadingAvisCheck).size();
    EndToEndSteps::pickStore(navigation, form, form->rentStoreView(), 1);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return entries(kPriceReadingAvisCheck).size() == checks + 1; }));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return form->isPriceReadable(); }, kWaitMs));
    EXPECT_FALSE(form->checkPrice()->message().isEmpty()) << "the stand-in says the store's price differs";
    ASSERT_TRUE(EndToEndSteps::waitForChecks(form, kWaitMs));
    EXPECT_EQ(UIAlertView::topAlert(), nullptr) << "299.9 is no other price than 299.9";
    EXPECT_TRUE(form->lblRentCost()->text().startsWith(QStringLiteral("￥299.9")));

    // Back at the first store, read as it is: booked at the price shown.
    unspoil();
    EndToEndSteps::pickStore(navigation, form, form->rentStoreView(), 0);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return entries(kPriceReadingAvisCheck).size() == checks + 2; }));
    ASSERT_TRUE(EndToEndSteps::waitForChecks(form, kWaitMs));
    ASSERT_TRUE(form->isPriceReadable());
    closeAlerts();
    EXPECT_TRUE(entries(kPriceReadingAvisSave).isEmpty());
    const QString shown = form->lblBottomPrice()->text();
    EXPECT_EQ(QStringLiteral("￥") + bookAndOpen(form, kPriceReadingAvisSave), shown);
}

// After another store the platform's check names a figure of its own. Where the store's settings
// name another (the check spoiled), the platform's words are told again, nothing is shown as the
// price and nothing is booked; once check and settings agree the order goes at the figure then
// shown.
TEST_F(PriceReadingEndToEndTest, ThePlatformFormBooksOnlyTheFigureItShows)
{
    VelmoraOrderController* form = openTwoStorePlatformForm();
    ASSERT_NE(form, nullptr);
    closeAlerts();
    const qsizetype before = booked();
    const QStringList figures = {QStringLiteral("100"), QStringLiteral("12345.67"), QStringLiteral("\"12345.67\"")};
    spoil(kPriceReadingVelmoraCheck, figures.first());
    EndToEndSteps::pickStore(navigation, form, form->rentStoreView(), 1);
    for (const QString& figure : figures) {
        SCOPED_TRACE(figure.toStdString());
        spoil(kPriceReadingVelmoraCheck, figure);
        if (figure != figures.first()) {
            ASSERT_NE(UIAlertView::topAlert(), nullptr);
            ASSERT_EQ(UIAlertView::topAlert()->tag(), VelmoraOrderController::kCheckRetryTag);
            UIAlertView::topAlert()->tapButtonAtIndex(1);
            closeAlerts();
        }
        const qsizetype checks = figures.indexOf(figure) + 1;
        ASSERT_TRUE(TestSupport::waitUntil([&] { return entries(kPriceReadingVelmoraCheck).size() == checks; }));
        // The check's own figure is told and shown at once; the settings naming another, it waits.
        UIAlertView* twoFigures = alertTagged(VelmoraOrderController::kCheckRetryTag);
        ASSERT_NE(twoFigures, nullptr);
        EXPECT_EQ(twoFigures->title(), QString());
        EXPECT_EQ(twoFigures->message(), QStringLiteral("该门店租金已调整为%1元").arg(form->setter()->full().figure()));
        EXPECT_EQ(twoFigures->buttonTitleAtIndex(1), QStringLiteral("重试"));
        if (figure == figures.first())
            TestSupport::savePicture(&app.window, QStringLiteral("velmora_two_figures"));
        expectWaiting(form, kPriceReadingVelmoraSave);
        EXPECT_EQ(booked(), before) << "shown one figure, booked at another";
    }
    EXPECT_TRUE(entries(kPriceReadingVelmoraSave).isEmpty());

    // The check as the service has it: the same figure as the store's settings, shown and booked.
    unspoil();
    UIAlertView::topAlert()->tapButtonAtIndex(1);
    closeAlerts();
    const Amount price = checkedPriceShown(form);
    EXPECT_EQ(bookAndOpen(form, kPriceReadingVelmoraSave), price.figure());
    EXPECT_EQ(booked(), before + 1);
}

// A rental's total of 0 on each self-drive form: "价格待确认", never "免费", 提交订单 off, and
// nothing in the service's book.
TEST_F(PriceReadingEndToEndTest, ATotalOfZeroIsNoPriceOnAnySelfDriveForm)
{
    const qsizetype before = booked();
    spoil(kPriceReadingSetting, QStringLiteral("0"));
    VelmoraOrderController* platform = openPlatformForm(
        [](const SelfDriveQuotationInfo& quote) { return quote.companyID() == 15 && quote.suppplierID() > 0; });
    ASSERT_NE(platform, nullptr);
    ASSERT_NE(alertTagged(VelmoraOrderController::kSettingRetryTag), nullptr);
    TestSupport::savePicture(&app.window, QStringLiteral("velmora_total_zero"));
    expectWaiting(platform, kPriceReadingVelmoraSave);
    closeAlerts();
    unspoil();
    navigation->popToRootViewControllerAnimated(false);

    // Top1 checks at another store than the quote's.
    spoil(kPriceReadingTop1Check, QStringLiteral("0"));
    auto* top1 = openForm<Top1OrderController>([](const SelfDriveQuotationInfo& quote) {
        return quote.companyID() == 12 && quote.discountID() < 1 && quote.obtainRentShopsCount() > 1;
    });
    ASSERT_NE(top1, nullptr);
    ASSERT_TRUE(EndToEndSteps::waitForOpeningCheck(top1, kWaitMs));
    top1->updateUser(renter());
    EndToEndSteps::pickStore(navigation, top1, top1->rentStoreView(), 1);
    ASSERT_NE(alertTagged(ChannelOrderController::kCheckRetryTag), nullptr);
    expectWaiting(top1, kPriceReadingTop1Save);
    closeAlerts();
    unspoil();
    navigation->popToRootViewControllerAnimated(false);

    spoil(kPriceReadingAvisCheck, QStringLiteral("0"));
    auto* avis
        = openForm<AvisOrderController>([](const SelfDriveQuotationInfo& quote) { return quote.companyID() == 16; });
    ASSERT_NE(avis, nullptr);
    ASSERT_NE(alertTagged(ChannelOrderController::kCheckRetryTag), nullptr);
    avis->updateUser(renter());
    expectWaiting(avis, kPriceReadingAvisSave);
    closeAlerts();
    EXPECT_EQ(booked(), before);
}

#include "BookingRoadTest.h"
#include "EndToEndSteps.h"
#include "TestSupport.h"

#include "account/UserCarMessageController.h"
#include "core/booking/PiontMapCell.h"
#include "core/booking/StoreSelector.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/UIAlertView.h"
#include "selfdrive_booking/ChannelOrderController.h"
#include "selfdrive_booking/OrderFormController.h"
#include "selfdrive_search/PointMapViewController.h"

#include <QJsonObject>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace
{
const QString kWordedAlertsFallback = QStringLiteral("抱歉，返回数据异常！");
const QString kWordedAlertsDrivers = QStringLiteral("/api/user_driver_list.php");

// A firm's price check answered with something that holds no words for the user.
struct WordedAlertsRun {
    const char* name;
    int company;
    const char* checkPath;
    // The stand-in's switch that spoils the answer, and what its log says of it.
    const char* fault;
    const char* outcome;
    const char* picture;
};

std::ostream& operator<<(std::ostream& out, const WordedAlertsRun& run)
{
    return out << run.name;
}

// The Top1 and Avis forms and the account's drivers list, reached from the home screen, when
// the stand-in answers a page, cut JSON or a refusal without text: every alert has words.
class WordedAlertsEndToEndTest : public BookingRoadTest
{
protected:
    // The firm's form of a quote with more than one pick-up store, its opening check closed.
    OrderFormController* openForm(int company)
    {
        EndToEndSteps::signInAsDemo(kWaitMs);
        OrderFormController* form = EndToEndSteps::openChannelForm(
            app.home, navigation,
            [company](const SelfDriveQuotationInfo& quote) {
                return quote.companyID() == company && quote.obtainRentShopsCount() > 1;
            },
            kWaitMs);
        if (form) {
            EXPECT_TRUE(EndToEndSteps::waitForOpeningCheck(form, kWaitMs));
        }
        return form;
    }
    // Another pick-up store chosen on the store map: the form checks its price again.
    void pickAnotherRentStore(OrderFormController* form)
    {
        const QList<std::shared_ptr<ShopInfo>> stores = form->rentStoreArray();
        const auto other = std::find_if(
            stores.cbegin(), stores.cend(), [form](const auto& store) { return store != form->rentStore(); });
        ASSERT_NE(other, stores.cend());
        form->rentStoreView()->button()->sendActionsForControlEvents(UIControl::TouchUpInside);
        auto* picker = waitForTop<PointMapViewController>();
        ASSERT_NE(picker, nullptr);
        const int row = static_cast<int>(other - stores.cbegin());
        auto* cell = dynamic_cast<PiontMapCell*>(picker->tableView()->cellForRowAtIndexPath(IndexPath{0, row}));
        ASSERT_NE(cell, nullptr);
        cell->seleBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
        ASSERT_EQ(waitForTop<OrderFormController>(), form);
    }
    void spoil(const char* fault, const QString& path)
    {
        ASSERT_TRUE(standin.config().apply(QUrlQuery(QString::fromLatin1(fault) + QLatin1Char('=') + path)).isEmpty());
    }
};

class WordedCheckAlertsEndToEndTest : public WordedAlertsEndToEndTest,
                                      public ::testing::WithParamInterface<WordedAlertsRun>
{
};
} // namespace

// The price check after a store change answered with a gateway's page, a reply cut short or
// a refusal without text: the alert says "抱歉，返回数据异常！", never nothing.
TEST_P(WordedCheckAlertsEndToEndTest, ASpoiledPriceCheckIsToldInWords)
{
    const WordedAlertsRun& run = GetParam();
    OrderFormController* form = openForm(run.company);
    ASSERT_NE(form, nullptr);
    const QString path = QString::fromLatin1(run.checkPath);
    const qsizetype checks = entries(path).size();
    spoil(run.fault, path);

    pickAnotherRentStore(form);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return entries(path).size() == checks + 1; }, kWaitMs));
    EXPECT_EQ(entries(path).last().value("outcome").toString(), QString::fromLatin1(run.outcome));
    UIAlertView* alert = alertShown();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), kWordedAlertsFallback);
    if (run.picture)
        TestSupport::savePicture(&app.window, QString::fromLatin1(run.picture));
    alert->tapButtonAtIndex(alert->cancelButtonIndex());
    EXPECT_EQ(navigation->topViewController(), form);
}

INSTANTIATE_TEST_SUITE_P(Forms, WordedCheckAlertsEndToEndTest,
    ::testing::Values(WordedAlertsRun{"Top1Page", 12, "/Interface/Top1cn/CheckPrice.php", "garbleAfter",
                          "served, garbled", "top1_unreadable_reply_alert"},
        WordedAlertsRun{"Top1Cut", 12, "/Interface/Top1cn/CheckPrice.php", "cutAfter", "served, cut", nullptr},
        WordedAlertsRun{
            "Top1BlankRefusal", 12, "/Interface/Top1cn/CheckPrice.php", "refuseBlank", "refused, blank", nullptr},
        WordedAlertsRun{"AvisPage", 16, "/Interface/Avis/CheckPrice.php", "garbleAfter", "served, garbled", nullptr},
        WordedAlertsRun{"AvisCut", 16, "/Interface/Avis/CheckPrice.php", "cutAfter", "served, cut", nullptr},
        WordedAlertsRun{
            "AvisBlankRefusal", 16, "/Interface/Avis/CheckPrice.php", "refuseBlank", "refused, blank", nullptr}),
    [](const ::testing::TestParamInfo<WordedAlertsRun>& info) { return std::string(info.param.name); });

// The saved drivers, opened from the form, answered by the account service with a page or cut
// JSON: the alert says so in words, and the list opens fine once the service answers again.
TEST_F(WordedAlertsEndToEndTest, TheDriversListAnsweredWithoutJsonIsToldInWords)
{
    auto* form = qobject_cast<ChannelOrderController*>(openForm(16));
    ASSERT_NE(form, nullptr);
    for (const char* fault : {"garbleAfter", "cutAfter"}) {
        SCOPED_TRACE(fault);
        spoil(fault, kWordedAlertsDrivers);
        EndToEndSteps::tap(form->btnUserInfo());
        auto* drivers = waitForTop<UserCarMessageController>();
        ASSERT_NE(drivers, nullptr);
        UIAlertView* alert = alertShown();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->message(), kWordedAlertsFallback);
        alert->tapButtonAtIndex(alert->cancelButtonIndex());
        ViewControllerExt::pop(drivers);
        ASSERT_EQ(waitForTop<ChannelOrderController>(), form);
        spoil(fault, QString());
    }
    EXPECT_EQ(entries(kWordedAlertsDrivers).size(), 2);
    EndToEndSteps::tap(form->btnUserInfo());
    auto* drivers = waitForTop<UserCarMessageController>();
    ASSERT_NE(drivers, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return drivers->container() != nullptr; }, kWaitMs));
    EXPECT_EQ(UIAlertView::topAlert(), nullptr);
}

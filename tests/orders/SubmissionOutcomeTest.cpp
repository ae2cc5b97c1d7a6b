#include "orders/SubmissionOutcome.h"

#include "ScreenServerTest.h"
#include "TestSupport.h"

#include "account/models/SignInRecord.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/MyOrdersController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIViewController.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace
{
const QString kOutcomeListPath = QStringLiteral("/orders/v121128/OrderList.php");
const QString kOutcomeOverseasPath = QStringLiteral("/mobile/order_list.php");

QString beijingNow(int secondsFromNow = 0)
{
    return QDateTime::currentDateTimeUtc()
        .addSecs(secondsFromNow)
        .toTimeZone(QTimeZone(QByteArrayLiteral("Asia/Shanghai")))
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QJsonObject bookedRow(const QString& sn, const QString& status, const QString& placedAt)
{
    return QJsonObject{{"sn", sn}, {"otp", 3}, {"stn", status}, {"cn", "大众 速腾"}, {"cpn", "Velmora租车"},
        {"rt", "2026-12-20 10:00"}, {"ret", "2026-12-22 10:00"}, {"at", placedAt}, {"mp", "13800138000"}};
}

LoopbackResponse listOf(const QJsonArray& rows)
{
    return LoopbackResponse::json(QJsonDocument(QJsonObject{{"success", true}, {"data", rows}}).toJson());
}

// A form stand-in: the screen the outcome belongs to, counting what it sends.
class OutcomeForm : public UIViewController
{
public:
    int sent = 0;
    QStringList found;
};

class SubmissionOutcomeTest : public ScreenServerTest
{
protected:
    SubmissionOutcomeTest()
        : ScreenServerTest({"host.orders", "host.overseasSecure"}, {}, Scheme::Https)
    {
    }
    void SetUp() override
    {
        ScreenServerTest::SetUp();
        form = new OutcomeForm;
        navigation->pushViewController(form, false);
        outcome = new SubmissionOutcome(form);
    }
    void TearDown() override
    {
        SignInRecord::clear();
        ScreenServerTest::TearDown();
    }
    void submit()
    {
        outcome->send([this] { ++form->sent; });
    }
    void settle(const QString& telephone = QStringLiteral("13800138000"))
    {
        outcome->settleDomestic(
            telephone,
            [](const DaijiaOrderListItem& item) {
                return SubmittedOrderLookup::sameName(item.carName(), QStringLiteral("大众速腾"))
                    && SubmittedOrderLookup::sameMinute(item.rentDate(), QStringLiteral("2026-12-20 10:00:00"));
            },
            [this](const QString& sn) { form->found << sn; });
    }
    bool settled() const
    {
        return TestSupport::waitUntil([this] { return !outcome->isChecking(); }, 10000);
    }
    static bool overlayShown(UIViewController* screen)
    {
        IndicatorView* overlay = ViewControllerExt::existingIndicatorView(screen);
        return overlay && !overlay->isHidden();
    }

    OutcomeForm* form = nullptr;
    SubmissionOutcome* outcome = nullptr;
};
} // namespace

TEST_F(SubmissionOutcomeTest, TheLookUpFindsOnlyThisBookingPlacedSinceTheSubmission)
{
    struct Case {
        const char* name;
        QJsonArray rows;
        bool signedIn;
        QString telephone;
        QString found;
    };
    const QString now = beijingNow();
    const Case cases[] = {
        {"signed in, among others",
            {bookedRow("1", "待支付", beijingNow(-3600)), bookedRow("2", "已取消", now), bookedRow("3", "待确认", now)},
            true, {}, "3"},
        {"a guest, by the booking telephone", {bookedRow("4", "待确认", now)}, false, "13800138000", "4"},
        {"another car", {QJsonObject{{"sn", "5"}, {"cn", "别克GL8"}, {"rt", "2026-12-20 10:00"}, {"at", now}}}, true,
            {}, ""},
        {"another time", {QJsonObject{{"sn", "6"}, {"cn", "大众速腾"}, {"rt", "2026-12-20 11:00"}, {"at", now}}}, true,
            {}, ""},
        {"the same booking made an hour ago", {bookedRow("7", "待确认", beijingNow(-3600))}, true, {}, ""},
        {"only a cancelled one", {bookedRow("8", "已取消", now)}, true, {}, ""},
        {"a guest without a telephone asks nobody", {bookedRow("9", "待确认", now)}, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SignInRecord::clear();
        if (c.signedIn)
            SignInRecord::saveLoginCookie(QStringLiteral("PHPSESSID=s1;"), QStringLiteral("13800138000"));
        answer(kOutcomeListPath, listOf(c.rows));
        server.clearRequests();
        form->found.clear();
        submit();
        settle(c.telephone);
        ASSERT_TRUE(settled());
        EXPECT_EQ(form->found.value(0), c.found);
        if (!c.signedIn && c.telephone.isEmpty())
            EXPECT_EQ(server.requestCount(kOutcomeListPath), 0);
        else if (!c.signedIn)
            EXPECT_EQ(server.lastRequest().queryValue(QStringLiteral("query")), c.telephone);
        else
            EXPECT_FALSE(server.lastRequest().hasQueryKey(QStringLiteral("query")));
        // Not found: the unknown outcome is told, and the next send asks first.
        if (c.found.isEmpty()) {
            ASSERT_NE(alert(), nullptr);
            EXPECT_EQ(alert()->title(), SubmissionOutcome::kUnknownTitle);
            alert()->tapButtonAtIndex(1);
        }
        EXPECT_EQ(outcome->isUnknownPending(), c.found.isEmpty());
        closeScreens();
        form = new OutcomeForm;
        navigation->pushViewController(form, false);
        outcome = new SubmissionOutcome(form);
    }
}

TEST_F(SubmissionOutcomeTest, AnUnknownOutcomeKeepsTheOverlayThenAsksBeforeTheNextSend)
{
    SignInRecord::saveLoginCookie(QStringLiteral("PHPSESSID=s1;"), QStringLiteral("13800138000"));
    LoopbackResponse slow = LoopbackResponse::text("<html>502</html>", 502);
    slow.delayMs = 300;
    answer(kOutcomeListPath, slow);
    submit();
    EXPECT_EQ(form->sent, 1);
    settle();
    EXPECT_TRUE(outcome->isChecking());
    EXPECT_TRUE(overlayShown(form));
    EXPECT_EQ(ViewControllerExt::indicatorView(form)->text(), SubmissionOutcome::kCheckingText);
    submit();
    EXPECT_EQ(form->sent, 1) << "no send while the order is looked up";
    ASSERT_TRUE(settled());
    EXPECT_FALSE(overlayShown(form));
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->message(), SubmissionOutcome::kUnknownMessage);
    TestSupport::savePicture(&window, QStringLiteral("submission_outcome_unknown_alert"));
    alert()->tapButtonAtIndex(1);

    submit();
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->message(), SubmissionOutcome::kSendAgainQuestion);
    EXPECT_EQ(alert()->buttonTitleAtIndex(0), QStringLiteral("取消"));
    EXPECT_EQ(alert()->buttonTitleAtIndex(1), SubmissionOutcome::kSendAgain);
    TestSupport::savePicture(&window, QStringLiteral("submission_outcome_send_again_question"));
    alert()->tapButtonAtIndex(0);
    EXPECT_EQ(form->sent, 1) << "取消 sends nothing";
    EXPECT_TRUE(outcome->isUnknownPending());

    submit();
    ASSERT_NE(alert(), nullptr);
    alert()->tapButtonAtIndex(1);
    EXPECT_EQ(form->sent, 2);
    EXPECT_FALSE(outcome->isUnknownPending());
    submit();
    EXPECT_EQ(form->sent, 3) << "a send that was answered asks nothing more";
}

TEST_F(SubmissionOutcomeTest, ShowOrdersOpensMyOrdersAndAFreshFormStartsClean)
{
    answer(kOutcomeListPath, LoopbackResponse::dropped());
    SignInRecord::saveLoginCookie(QStringLiteral("PHPSESSID=s1;"), QStringLiteral("13800138000"));
    submit();
    settle();
    ASSERT_TRUE(settled());
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->buttonTitleAtIndex(0), SubmissionOutcome::kShowOrders);
    alert()->tapButtonAtIndex(0);
    EXPECT_NE(top<MyOrdersController>(), nullptr);

    SubmissionOutcome fresh(form);
    fresh.send([this] { ++form->sent; });
    EXPECT_EQ(form->sent, 2);
}

TEST_F(SubmissionOutcomeTest, TheOverseasLookUpReadsTheDevicesList)
{
    const QJsonArray rows{QJsonObject{{"sn", "W1"}, {"st", 4}, {"cn", "Toyota Corolla"}, {"at", beijingNow()}},
        QJsonObject{{"sn", "W2"}, {"st", 0}, {"cn", "Toyota Corolla"}, {"at", beijingNow()}}};
    answer(kOutcomeOverseasPath, listOf(rows));
    submit();
    outcome->settleOverseas(
        [](const OrderWListItem& item) { return item.carName() == QStringLiteral("Toyota Corolla"); },
        [this](const QString& sn) { form->found << sn; });
    ASSERT_TRUE(settled());
    EXPECT_EQ(form->found, QStringList{QStringLiteral("W2")}) << "a cancelled order is never this booking";
    EXPECT_FALSE(server.lastRequest().queryValue(QStringLiteral("mobile_imei")).isEmpty());
}

TEST(SubmittedOrderLookupTest, ListedTimesReadInTheirForms)
{
    const struct {
        QString listed;
        QString booked;
        bool same;
    } cases[] = {
        {"2026-12-20 10:00", "2026-12-20 10:00:00", true},
        {"2026/12/20 10:00", "2026-12-20 10:00", true},
        {"2026年12月20日 周日 10:00", "2026-12-20 10:00", true},
        {"2026-12-20 10:01", "2026-12-20 10:00", false},
        {"2026-12-21 10:00", "2026-12-20 10:00", false},
        {"", "2026-12-20 10:00", false},
        {"不是时间", "不是时间", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SubmittedOrderLookup::sameMinute(c.listed, c.booked), c.same) << c.listed.toStdString();
    EXPECT_TRUE(SubmittedOrderLookup::sameName(QStringLiteral("大众 速腾 1.6L"), QStringLiteral("大众速腾")));
    EXPECT_FALSE(SubmittedOrderLookup::sameName(QString(), QStringLiteral("大众速腾")));
    EXPECT_FALSE(SubmittedOrderLookup::sameName(QStringLiteral("别克GL8"), QStringLiteral("大众速腾")));
}

#include "EndToEndSteps.h"
#include "HomeWindow.h"
#include "LoopbackServer.h"
#include "ModelAnswer.h"
#include "OverseasDetailsSteps.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "core/forms/OrderFormItem1.h"
#include "core/forms/OrderFormItem2.h"
#include "core/ui/CaptionView.h"
#include "overseas/OrderWStepView4.h"
#include "overseas/OrderWStepView4StaticFile.h"
#include "overseas/OrderWStepView4_header.h"
#include "overseas/TakeRegion.h"
#include "overseas/models/OrderWDetails.h"
#include "platform/base/AppConfig.h"
#include "platform/ui/ViewExt.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// A booked sample order fetched natively by its reference over TLS and shown by a host screen
// on the app's navigation stack, as no screen of the app does by itself.
class OverseasOrderDetailsEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Paired with forgetTestCertificate() in TearDown, so the trust does not carry over into
        // the next test.
        LoopbackServer::trustTestCertificate();
        // A start that gives 0 ends SetUp here; gtest then skips the test body but still runs
        // TearDown.
        ASSERT_NE(standin.start(), 0);
        ASSERT_NE(standin.startTls(), 0);
        EndToEndSteps::freshAppOn(standin, QDate(2025, 9, 20));
        AppConfig::setOverride(QStringLiteral("host.overseasSecure"), standin.tlsBaseUrl());
        AppConfig::setOverride(QStringLiteral("net.trustedCertificates"), StandinServer::certificatePath());
    }
    void TearDown() override
    {
        EndToEndSteps::closeApp();
        LoopbackServer::forgetTestCertificate();
    }
    // The details of the reference, asked with a preview record of the site; on the answer a
    // host screen holding the view is pushed.
    OrderWStepView4* open(HomeWindow& app, const QString& reference, const QString& site)
    {
        // The preview record carries nothing but the site, and the site decides the path asked:
        // "tj" leads to order_details_tj.php and "ct" to order_details_ct.php.
        auto preview = std::make_shared<OrderPreviewWModel>();
        preview->setSite(site);
        // The fixture keeps the model because the view is given a raw pointer to it. Another
        // open() in the same test would delete the model that the first view was built from.
        details = std::make_unique<OrderWDetails>(reference, preview, nullptr);
        // The request starts inside the lambda, run by firstResultOf, and 0 is the result
        // expected. gtest's fatal assertions need a void function, so this is an EXPECT and the
        // view is pushed even when the result differs.
        EXPECT_EQ(ModelAnswer::firstResultOf(delegate, *details, [this] { details->loading(); }), 0);
        return OverseasDetailsSteps::push(app.navigation, details.get());
    }
    static QStringList captions(const QWidget* view) { return OverseasDetailsSteps::captions(view); }
    static QString rowField(const QWidget* view, const QString& title)
    {
        return OverseasDetailsSteps::rowField(view, title);
    }
    static QStringList priceRows(const QWidget* view)
    {
        QStringList rows;
        // A row titled 全险 with the price ¥ 120 becomes "全险=¥ 120". Callers compare the whole list,
        // so a surplus row fails as well as a missing one.
        for (const OrderFormItem2* row : view->findChildren<OrderFormItem2*>())
            rows << row->lblTitle()->text() + QLatin1Char('=') + row->lblPrice()->text();
        return rows;
    }
    static QString pickUpNotice(const QWidget* view)
    {
        const QString expected = QStringLiteral("提车时请特别注意");
        // The caption and its text are neighbours among the direct subviews of the scrolled
        // content, so the notice is found by position: the block right after the caption.
        const QList<QWidget*> blocks = ViewExt::subviews(view->findChild<UIScrollView*>()->contentView());
        // Stopping one short of the end keeps at(i + 1) in range; with no blocks or a single one
        // the loop does not run.
        for (qsizetype i = 0; i + 1 < blocks.size(); ++i) {
            auto* caption = qobject_cast<CaptionView*>(blocks.at(i));
            if (caption && caption->label()->text() == expected)
                return blocks.at(i + 1)->findChild<UILabel*>()->text();
        }
        return QString();
    }
    QStringList asked(const QString& path) { return OverseasDetailsSteps::asked(standin, path); }

    StandinServer standin;
    RecordingModelDelegate delegate;
    std::unique_ptr<OrderWDetails> details;
};

TEST_F(OverseasOrderDetailsEndToEndTest, ATjSampleOrderShowsItsHeaderBlocksAndInsurance)
{
    HomeWindow app;
    OrderWStepView4* view = open(app, QStringLiteral("W131105001"), QStringLiteral("tj"));
    OrderWStepView4_header* header = view->header();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->lblOrderNum()->text(), QStringLiteral("W131105001"));
    EXPECT_EQ(header->lblPrompt()->text(), QStringLiteral("此订单已发送至您填写的电子邮箱"));
    EXPECT_EQ(header->lblOrderStatue()->text(), QStringLiteral("已确认"));
    EXPECT_EQ(header->lblOrderCostRmb()->text(), QStringLiteral("￥2860.5"));
    EXPECT_TRUE(ViewExt::isHidden(header->vIsDeposit()));
    // The list is compared in order, so a block that moves fails just like one that is missing.
    EXPECT_EQ(captions(view),
        (QStringList{QStringLiteral("车型信息"), QStringLiteral("额外服务（本订单支付）"), QStringLiteral("客户信息"),
            QStringLiteral("订单状态"), QStringLiteral("提车时请特别注意"), QStringLiteral("还车时请特别注意")}));
    EXPECT_EQ(view->findChild<TakeRegion*>(), nullptr);
    EXPECT_EQ(rowField(view, QStringLiteral("名称")), QStringLiteral("Toyota Camry 或同组车型"));
    EXPECT_EQ(rowField(view, QStringLiteral("姓名")), QStringLiteral("李 娜"));
    EXPECT_EQ(rowField(view, QStringLiteral("电话")), QStringLiteral("13912345678"));
    EXPECT_EQ(priceRows(view), QStringList{QStringLiteral("全险=¥ 120")});
    EXPECT_EQ(pickUpNotice(view), OrderWStepView4StaticFile::noticeText(OrderWStepView4StaticFile::PickUpTj));
    // One reference in the list also means one request: a repeated fetch would add a second entry.
    EXPECT_EQ(asked(QStringLiteral("/mobile/order_details_tj.php")), QStringList{QStringLiteral("W131105001")});
}

TEST_F(OverseasOrderDetailsEndToEndTest, ACtDepositOrderShowsTheDepositPanelAndItsCounterExtra)
{
    HomeWindow app;
    OrderWStepView4* view = open(app, QStringLiteral("W131106002"), QStringLiteral("ct"));
    OrderWStepView4_header* header = view->header();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->lblOrderNum()->text(), QStringLiteral("W131106002"));
    EXPECT_EQ(header->lblOrderCostRmb()->text(), QStringLiteral("￥1288"));
    EXPECT_FALSE(ViewExt::isHidden(header->vIsDeposit()));
    // The two parts add up to the cost in the header: 248 as deposit and 1040 on arrival make
    // 1288.
    EXPECT_EQ(header->lblIsDeposit_rmb()->text(), QStringLiteral("￥248"));
    EXPECT_EQ(header->lblIsArrival_pay_rmb()->text(), QStringLiteral("￥1040"));
    EXPECT_EQ(captions(view),
        (QStringList{QStringLiteral("车型信息"), QStringLiteral("额外服务（当地支付）"), QStringLiteral("客户信息"),
            QStringLiteral("订单状态"), QStringLiteral("提车时请特别注意"), QStringLiteral("还车时请特别注意")}));
    EXPECT_EQ(rowField(view, QStringLiteral("名称")), QStringLiteral("Ford Focus 或同组车型"));
    // This extra is paid locally and keeps its own currency, unlike the insurance of the other
    // sample, which is paid with the order and shown in ¥.
    EXPECT_EQ(priceRows(view), QStringList{QStringLiteral("101.EQP(x1)=USD 13.5")});
    EXPECT_EQ(pickUpNotice(view), OrderWStepView4StaticFile::noticeText(OrderWStepView4StaticFile::PickUpCt));
    EXPECT_EQ(asked(QStringLiteral("/mobile/order_details_ct.php")), QStringList{QStringLiteral("W131106002")});
    // The site has to select one path, not add a second request to the first.
    EXPECT_TRUE(asked(QStringLiteral("/mobile/order_details_tj.php")).isEmpty());
}

} // namespace

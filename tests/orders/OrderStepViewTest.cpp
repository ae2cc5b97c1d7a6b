/*
 * Each page test edits a sample order reply, lets build() parse it into the fixture's record and
 * lay out a new page from that record, and then reads the widgets back by type, by caption or by
 * their place in the scroll view. Two tests work without a page: one drives OrderPageLayout
 * directly on a scroll view, the other calls the static rentalDates. The record and the page are
 * shared state of the fixture, so a second build() in a test replaces what the first one made. The
 * payment test goes further and follows a result code through popup, alert and reload.
 */
#include "orders/OrderStepView.h"

#include "OrderSamples.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/booking/RentalInfoView.h"
#include "core/booking/Takedropoff.h"
#include "core/forms/OrderFormItem1.h"
#include "core/ui/CaptionView.h"
#include "orders/MVTPayPopupView.h"
#include "orders/OrderPageLayout.h"
#include "orders/models/MVTPayAlipay.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/ScrollViewExt.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/detail/OrderDetail_PriceItem.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The order number is fixed here, so the header and popup tests can compare against the literal
// 131105100001.
QByteArray sampleWith(const OrderEdits& edits)
{
    return orderSample(QStringLiteral("131105100001"), edits);
}

// The search is recursive, so rows of all sections come back in one list. Titles keep their
// full-width colon, and callers must include it: 驾照号： and not 驾照号.
QStringList rowTitles(const QWidget* page)
{
    QStringList titles;
    for (const OrderFormItem1* row : page->findChildren<OrderFormItem1*>())
        titles.append(row->lblTitle()->text());
    return titles;
}

QString rowField(const QWidget* page, const QString& title)
{
    for (const OrderFormItem1* row : page->findChildren<OrderFormItem1*>()) {
        if (row->lblTitle()->text() == title + QStringLiteral("："))
            return row->lblField()->text();
    }
    return QStringLiteral("<none>");
}

// The lines of the page's price lists, "title=value", top to bottom per list.
QStringList priceLines(const QWidget* page, int list)
{
    const QList<OrderDetail_PriceItem*> lists = page->findChildren<OrderDetail_PriceItem*>();
    QStringList lines;
    // A list that is not there gives no lines, so the caller's comparison fails with a readable
    // difference instead of an index out of range.
    if (list >= lists.size())
        return lines;
    // Only direct children count, and Qt returns them in child order. The pairing below needs each
    // title label to be directly followed by its value label.
    QList<UILabel*> labels = lists.at(list)->findChildren<UILabel*>(Qt::FindDirectChildrenOnly);
    // Stopping at i + 1 leaves out a last label without a partner: five labels give two lines.
    for (qsizetype i = 0; i + 1 < labels.size(); i += 2)
        lines.append(labels.at(i)->text() + QLatin1Char('=') + labels.at(i + 1)->text());
    return lines;
}

// Gives each test a key window with a navigation controller, one record and at most one page.
// Tests reach the page through build(), which has to run before blocks() or bodyOf(), as both read
// from the current page.
class OrderStepViewTest : public ServiceModelTest<>
{
protected:
    OrderStepViewTest()
        : ServiceModelTest({"host.pay", "host.orders"}, Scheme::Https)
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        // Tests read frames and visibility straight after a tap, so a change must be complete by
        // the time the call returns.
        UIAnimationSettings::setAnimationsEnabled(false);
        UrlOpener::setRecording(true);
        navigation = new UINavigationController(new UIViewController);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
    }
    void TearDown() override
    {
        // Alerts are answered while the page still exists, because tapping a button can lead back
        // into the page, as the payment alerts do.
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->tapButtonAtIndex(0);
        page.reset();
        UrlOpener::setRecording(false);
        UrlOpener::clearRecordedURLs();
        ServiceModelTest::TearDown();
    }
    // The new page is made before the assignment destroys the old one, and both refer to the same
    // record. Widget pointers taken from an earlier page are dangling once this returns, so tests
    // fetch blocks() again after each build.
    OrderStepView* build(const QByteArray& reply)
    {
        record.parseReply(reply);
        page = std::make_unique<OrderStepView>(&record, navigation);
        page->generateSubViews();
        return page.get();
    }
    // The blocks in stacking order with the header first. Tests depend on this order when they use
    // fixed indexes or take the block after a caption as its body.
    QList<QWidget*> blocks() const { return ViewExt::subviews(page->scrollView()->contentView()); }
    // The body under the section captioned so.
    QWidget* bodyOf(const QString& title) const
    {
        const QList<QWidget*> all = blocks();
        // The loop ends one short of the last block, so a caption with nothing after it is not
        // matched and all.at(i + 1) stays in range.
        for (qsizetype i = 0; i + 1 < all.size(); ++i) {
            auto* caption = qobject_cast<CaptionView*>(all.at(i));
            if (caption && caption->label()->text() == title)
                return all.at(i + 1);
        }
        // Null also serves as the answer that a section was not built, which the test of an empty
        // list of extras relies on.
        return nullptr;
    }

    UIWindow window;
    UINavigationController* navigation = nullptr;
    // Declared before the page, which keeps its address, so that the page is destroyed first.
    VadedoOrderDetails record;
    std::unique_ptr<OrderStepView> page;
};
} // namespace

TEST_F(OrderStepViewTest, BlocksAndRowsStackTenApartAndHiddenBlocksAddNoHeight)
{
    UIScrollView scrollView;
    scrollView.setContentSize(QSizeF(320, 0));
    OrderPageLayout layout(&scrollView, QStringLiteral(" "));
    auto* first = new QWidget;
    first->setGeometry(5, 7, 300, 50);
    // The content height is still 0, so the block keeps its own y of 7 and no gap is added: 7 + 50
    // gives a content height of 57.
    layout.fillViewInScrollView(first, &scrollView);
    EXPECT_EQ(ViewExt::frame(first), QRectF(5, 7, 300, 50));
    EXPECT_EQ(scrollView.contentSize(), QSizeF(320, 57));
    auto* hidden = new QWidget;
    hidden->setGeometry(0, 0, 320, 40);
    hidden->setHidden(true);
    // The hidden block is placed at 57 + 10 = 67, but the content height stays 57. The next
    // visible block therefore gets the same y of 67 and ends at 67 + 30 = 97.
    layout.fillViewInScrollView(hidden, &scrollView);
    EXPECT_EQ(ViewExt::y(hidden), 67);
    EXPECT_EQ(scrollView.contentSize().height(), 57);
    auto* next = new QWidget;
    next->setGeometry(10, 0, 300, 30);
    layout.fillViewInScrollView(next, &scrollView);
    EXPECT_EQ(ViewExt::frame(next), QRectF(10, 67, 300, 30));
    EXPECT_EQ(scrollView.contentSize().height(), 97);

    // Rows stack inside a body by the same gap of 10, starting at 0, and the body grows to the
    // bottom of its last row.
    QWidget* body = OrderPageLayout::newBody();
    layout.addItem1WithTitle(QStringLiteral("车型"), QString(), body);
    layout.addItem1WithTitle(QStringLiteral("厢数"), QStringLiteral("三厢"), body);
    const QList<OrderFormItem1*> rows = body->findChildren<OrderFormItem1*>();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(ViewExt::y(rows.at(0)), 0);
    EXPECT_EQ(ViewExt::y(rows.at(1)), ViewExt::height(rows.at(0)) + 10);
    EXPECT_EQ(ViewExt::height(body), ViewExt::maxY(rows.at(1)));
    // The layout's second constructor argument stands in for an empty field, here a single space.
    // The layout made next has an empty one, so the empty field goes through unchanged.
    EXPECT_EQ(rows.at(0)->lblField()->text(), QStringLiteral(" "));
    OrderPageLayout passOn(&scrollView, QString());
    passOn.addItem1WithTitle(QStringLiteral("邮箱"), QString(), body);
    EXPECT_EQ(body->findChildren<OrderFormItem1*>().last()->lblField()->text(), QString());
    // The body never joins the scroll view, so the test deletes it.
    delete body;
}

TEST_F(OrderStepViewTest, RentalDatesLoseTheirSecondsOnlyWhenBothCarryThem)
{
    // Seconds are cut and not rounded: 10:00:30 becomes 10:00. In the second case the drop-off has
    // no seconds, so the pick-up keeps its 10:00:00 as well.
    const struct {
        QString pickUp, dropOff, wantPickUp, wantDropOff;
    } cases[] = {
        {"2013-11-08 10:00:00", "2013-11-10 10:00:30", "2013-11-08 10:00", "2013-11-10 10:00"},
        {"2013-11-08 10:00:00", "2013-11-10 10:00", "2013-11-08 10:00:00", "2013-11-10 10:00"},
        {"2013-11-08 10:00", "2013-11-10 10:00", "2013-11-08 10:00", "2013-11-10 10:00"},
    };
    for (const auto& c : cases) {
        const auto [pickUp, dropOff] = OrderStepView::rentalDates(c.pickUp, c.dropOff);
        EXPECT_EQ(pickUp, c.wantPickUp);
        EXPECT_EQ(dropOff, c.wantDropOff);
    }
}

TEST_F(OrderStepViewTest, WithoutANoticeTheStoresFollowTheSummary)
{
    build(sampleWith({{"tip", ""}}));
    const QList<QWidget*> all = blocks();
    // Index 3 is read below, so four blocks are the least this test can work with.
    ASSERT_GE(all.size(), 4);
    ASSERT_NE(qobject_cast<RentalInfoView*>(all.at(1)), nullptr);
    ASSERT_NE(qobject_cast<Takedropoff*>(all.at(2)), nullptr);
    // With an empty notice no gap is left behind: the stores start 10 below the summary, and the
    // next block 10 below the stores.
    EXPECT_EQ(ViewExt::y(all.at(2)), ViewExt::maxY(all.at(1)) + 10);
    EXPECT_EQ(ViewExt::y(all.at(3)), ViewExt::maxY(all.at(2)) + 10);
    EXPECT_EQ(ViewExt::x(all.at(2)), 10);

    build(sampleWith({}));
    // The unedited sample has a notice, and its label now takes index 2, where the stores were
    // before.
    EXPECT_NE(qobject_cast<InsetsLabel*>(blocks().at(2)), nullptr);
    EXPECT_EQ(qobject_cast<InsetsLabel*>(blocks().at(2))->text(), record.zhiTipStr());
}

TEST_F(OrderStepViewTest, SectionsShowTheOrderWithItsAmounts)
{
    // The two days are chosen to add up: 150.5 + 149.4 = 299.9 for the car and 20 + 25 = 45 for
    // the insurance, so each total can be checked against its day lines.
    build(sampleWith({{"c.tr", 299.9},
        {"c.di",
            QJsonArray{QJsonObject{{"d", "11月8日"}, {"c", 150.5}, {"i", 20}},
                QJsonObject{{"d", "11月9日"}, {"c", 149.4}, {"i", 25}}}}}));
    EXPECT_EQ(rowField(page.get(), "驾照号"), record.ziDnStr());
    EXPECT_EQ(rowField(page.get(), "备注"), QStringLiteral("航班到达后取车"));
    EXPECT_EQ(rowField(page.get(), "座位"), QStringLiteral("5座"));
    EXPECT_EQ(rowField(page.get(), "租期"), QStringLiteral("2天"));
    EXPECT_EQ(rowField(page.get(), "姓名"), QStringLiteral("张伟先生"));
    EXPECT_EQ(priceLines(page.get(), 0),
        (QStringList{"租车费 (2天)=￥299.9", "11月8日=￥150.5", "11月9日=￥149.4", "保险费=￥45", "11月8日=￥20",
            "11月9日=￥25", "手续费=￥20", "异地还车费=免费", "里程限制=不限制", "超时费=免费", "预授权=3000元"}));
    // The navigation device is charged by the day and carries the day count in its title; the
    // child seat is charged once and has none.
    EXPECT_EQ(priceLines(page.get(), 1), (QStringList{"GPS导航仪 (2天)=￥40", "儿童座椅=￥30"}));
    EXPECT_NE(bodyOf(QStringLiteral("增值服务")), nullptr);

    // This order sits at the other end of each choice: no rental days, no licence number, no
    // remark and no day entries, but a one-way fee, a mileage limit and an overtime price.
    build(sampleWith({{"li.pds", 0}, {"ui.dn", ""}, {"ui.rem", ""}, {"c.dcc", 50}, {"c.tm", 300}, {"c.o", 25},
        {"c.vas", QJsonArray{QJsonObject{{"n", "GPS导航仪"}, {"p", 10}}}}, {"c.di", QJsonArray()}}));
    // An empty value drops the whole row instead of leaving a title with a blank field.
    EXPECT_FALSE(rowTitles(page.get()).contains(QStringLiteral("驾照号：")));
    EXPECT_FALSE(rowTitles(page.get()).contains(QStringLiteral("备注：")));
    EXPECT_EQ(priceLines(page.get(), 0),
        (QStringList{"租车费 (0天)=￥376", "保险费=免费", "手续费=￥20", "异地还车费=￥50", "里程限制=300公里",
            "超时费=25元/小时", "预授权=3000元"}));
    // 10 a day for 0 days makes 0, and a charge of 0 is written as free and not as ￥0.
    EXPECT_EQ(priceLines(page.get(), 1), QStringList{"GPS导航仪 (0天)=免费"});

    build(sampleWith({{"li.pds", 3}, {"c.vas", QJsonArray{QJsonObject{{"n", "GPS导航仪"}, {"p", 10}}}}}));
    // The same price over 3 days: 10 × 3 = 30.
    EXPECT_EQ(priceLines(page.get(), 1), QStringList{"GPS导航仪 (3天)=￥30"});
    build(sampleWith({{"c.vas", QJsonArray()}}));
    // Without extras both caption and body are left out, while the sections after them are still
    // built.
    EXPECT_EQ(bodyOf(QStringLiteral("增值服务")), nullptr);
    EXPECT_NE(bodyOf(QStringLiteral("订单状态")), nullptr);
}

// A charge below 0 takes something off: the price list writes it after a minus, a one-way fee
// of 0 or below is free, and only what cannot be read waits to be confirmed.
TEST_F(OrderStepViewTest, ChargesBelowZeroKeepTheirMinusAndAOneWayFeeBelowZeroIsFree)
{
    // Two of the amounts, "-5.5" and "-5", arrive as text and must be read like numbers. The daily
    // extra keeps its sign through the multiplication: -10 × 2 days = -20.
    build(sampleWith({{"c.tr", -20}, {"c.ts", "-5.5"}, {"c.dcc", -50},
        {"c.di", QJsonArray{QJsonObject{{"d", "11月8日"}, {"c", -10}, {"i", "-5"}}}},
        {"c.vas",
            QJsonArray{QJsonObject{{"n", "儿童座椅"}, {"p", -30}}, QJsonObject{{"n", "GPS导航仪"}, {"p", -10}}}}}));
    EXPECT_EQ(priceLines(page.get(), 0),
        (QStringList{"租车费 (2天)=-￥20", "11月8日=-￥10", "保险费=-￥5", "11月8日=-￥5", "手续费=-￥5.5",
            "异地还车费=免费", "里程限制=不限制", "超时费=免费", "预授权=3000元"}));
    EXPECT_EQ(priceLines(page.get(), 1), (QStringList{"儿童座椅=-￥30", "GPS导航仪 (2天)=-￥20"}));

    build(sampleWith({{"c.tr", "面议"}, {"c.dcc", "另计"},
        {"c.di", QJsonArray{QJsonObject{{"d", "11月8日"}, {"c", 150}, {"i", "x"}}}}}));
    // One unreadable day is enough to leave the insurance total unconfirmed, yet the car price of
    // 150 on that same day is still shown.
    EXPECT_EQ(priceLines(page.get(), 0),
        (QStringList{"租车费 (2天)=价格待确认", "11月8日=￥150", "保险费=价格待确认", "11月8日=价格待确认",
            "手续费=￥20", "异地还车费=价格待确认", "里程限制=不限制", "超时费=免费", "预授权=3000元"}));
}

// The last section holds the status and the total paid: both are whole, and the page's end
// shows them.
TEST_F(OrderStepViewTest, TheStatusSectionShowsTheWholeTotalAtThePagesEnd)
{
    build(sampleWith({}));
    QWidget* body = bodyOf(QStringLiteral("订单状态"));
    ASSERT_NE(body, nullptr);
    const QList<UILabel*> labels = body->findChildren<UILabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(labels.size(), 2);
    // Both labels must lie wholly within the body, since a child widget is clipped at its parent's
    // edge.
    for (const UILabel* label : labels)
        EXPECT_TRUE(body->rect().contains(label->geometry())) << label->text().toStdString();
    EXPECT_EQ(labels.last()->text(), QStringLiteral("实付金额:") + record.tpInt().text());
    page->resize(320, 480);
    page->show();
    ScrollViewExt::scrollToBottom(page->scrollView(), false);
    // Scrolled to the end, the body's lower edge must fall inside the viewport. It would not if
    // the content height left out part of the last section.
    EXPECT_LE(body->mapTo(page->scrollView(), QPoint(0, body->height())).y(), page->scrollView()->height());
    TestSupport::savePicture(page.get(), QStringLiteral("orders_step_view_end"));
}

TEST_F(OrderStepViewTest, HeaderShowsStatusNumberTotalAndPayButtonWhenPayable)
{
    const struct {
        const char* name;
        QString status;
        bool payable;
        // One line of status gives an area of 94. Two lines give 100, and so do 2000 characters,
        // because the status label never grows beyond 40.
        int areaHeight;
        double total = 1288.8;
        QString shown = QStringLiteral("￥1288.8");
        // Follows payable unless a case says otherwise. Only the last one does: it is payable, but
        // with a total of 0 the button stays hidden.
        bool payShown = payable;
    } cases[] = {
        {"one line", QStringLiteral("待支付"), true, 94},
        {"two lines", QStringLiteral("门店已确认，请于取车当日携带证件前往门店"), false, 100},
        {"very long", QString(2000, QChar(0x5F85)), true, 100},
        // The order's own 0 as recorded; nothing to pay on it.
        {"recorded 0", QStringLiteral("待支付"), true, 94, 0, QStringLiteral("￥0"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        build(sampleWith({{"st", c.status}, {"cp", c.payable}, {"c.tp", c.total}}));
        OrderStepView_header* header = page->header();
        ASSERT_NE(header, nullptr);
        EXPECT_LE(ViewExt::height(header->lblOrderStatue()), 40);
        EXPECT_EQ(ViewExt::height(header->vContainer()), c.areaHeight);
        // isHidden() reads the button's own state. isVisible() would be false for as long as the
        // page itself is not shown.
        EXPECT_EQ(header->payBtn()->isHidden(), !c.payShown);
        EXPECT_EQ(header->lblOrderNum()->text(), QStringLiteral("131105100001"));
        EXPECT_EQ(header->lblPrompt()->text(), QStringLiteral("此订单已发送至您填写的电子邮箱"));
        EXPECT_EQ(header->lblOrderCostRmb()->text(), c.shown);
        QWidget* status = bodyOf(QStringLiteral("订单状态"));
        ASSERT_NE(status, nullptr);
        const QList<UILabel*> labels = status->findChildren<UILabel*>();
        ASSERT_EQ(labels.size(), 2);
        EXPECT_EQ(labels.at(1)->text(), QStringLiteral("实付金额:") + c.shown);
        EXPECT_EQ(blocks().first(), header);
    }
    TestSupport::savePicture(page.get(), QStringLiteral("orders_step_view_long_status"));
}

TEST_F(OrderStepViewTest, CollapsingASectionMovesTheBlocksBelowAndExpandingRestoresThem)
{
    build(sampleWith({}));
    const QList<QWidget*> all = blocks();
    // Frames are noted before the tap, to compare with both the collapsed and the restored page.
    QList<QRectF> frames;
    for (QWidget* block : all)
        frames.append(ViewExt::frame(block));
    const qreal content = page->scrollView()->contentSize().height();
    QWidget* body = bodyOf(QStringLiteral("车型信息"));
    ASSERT_NE(body, nullptr);
    const qsizetype index = all.indexOf(body);
    auto* caption = qobject_cast<CaptionView*>(all.at(index - 1));
    // Collapsing takes away the body together with its gap of 10, so later blocks and the content
    // height must shift by the sum of both.
    const qreal distance = ViewExt::height(body) + 10;

    caption->rightControl()->onClick();
    EXPECT_TRUE(body->isHidden());
    EXPECT_EQ(caption->rightControl()->label()->text(), QStringLiteral("点击展开"));
    // Blocks up to and including the body keep their y, even though the body is hidden; only those
    // after it move up.
    for (qsizetype i = 0; i < all.size(); ++i)
        EXPECT_EQ(ViewExt::y(all.at(i)), frames.at(i).y() - (i > index ? distance : 0)) << i;
    EXPECT_EQ(page->scrollView()->contentSize().height(), content - distance);
    TestSupport::savePicture(page.get(), QStringLiteral("orders_step_view_car_collapsed"));

    caption->rightControl()->onClick();
    EXPECT_FALSE(body->isHidden());
    // Whole frames are compared this time, so a drift in x, width or height after the round trip
    // would show too.
    for (qsizetype i = 0; i < all.size(); ++i)
        EXPECT_EQ(ViewExt::frame(all.at(i)), frames.at(i)) << i;
    EXPECT_EQ(page->scrollView()->contentSize().height(), content);
}

TEST_F(OrderStepViewTest, PayEntryHandsTheOrderToThePopupAndWordsEachOutcome)
{
    // Site 4 pays through the channel "union" and site 1 through "www". The amounts to pay online
    // and at the store come from op and sp.
    for (int site : {4, 1}) {
        build(sampleWith({{"si", site}, {"op", 12345.67}, {"sp", 120.5}}));
        page->onPay();
        MVTPayPopupView* popup = page->mvPay();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->orderNO(), QStringLiteral("131105100001"));
        EXPECT_EQ(popup->orderChannel(), site == 4 ? QStringLiteral("union") : QStringLiteral("www"));
        EXPECT_EQ(popup->priceLabel()->text(), QStringLiteral("12345.67"));
        EXPECT_EQ(popup->tipLabel()->text(), QStringLiteral("在线支付12345.67,到店支付120.5"));
        // The button is off while the popup is up, which keeps a second popup from being started
        // with it.
        EXPECT_FALSE(page->header()->payBtn()->isEnabled());
        EXPECT_EQ(popup->view()->parentWidget(), &window);
    }
    TestSupport::savePicture(&window, QStringLiteral("orders_step_view_pay_popup"));

    int reloads = 0;
    // The reload action is set along with a target, for which the page itself serves here.
    page->setTarget(page.get());
    page->setReloadAfterPayment([&] { ++reloads; });
    const struct {
        int code;
        QString text;
        // Codes 4 and 5 take the popup down, free the button and reload once. The others leave the
        // popup up without a reload; 9 shares its wording with 4 but not this outcome.
        bool staysUp;
    } cases[] = {
        {1, "没有安装支付宝客户端", true},
        {2, "支付请求错误", true},
        {3, "与支付平台通信失败", true},
        {4, "没有支付成功", false},
        {5, "网络连接失败", false},
        {9, "没有支付成功", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        page->onPay();
        MVTPayPopupView* popup = page->mvPay();
        // Reset after onPay(), so that only reloads caused by the code are counted.
        reloads = 0;
        page->showCode(c.code);
        ASSERT_NE(UIAlertView::topAlert(), nullptr);
        EXPECT_EQ(UIAlertView::topAlert()->message(), c.text);
        EXPECT_EQ(UIAlertView::topAlert()->title(), QString());
        if (c.code == 5)
            TestSupport::savePicture(&window, QStringLiteral("order_step_view_pay_network_failure"));
        // The outcome is read only after the alert has been answered.
        UIAlertView::topAlert()->tapButtonAtIndex(0);
        EXPECT_EQ(popup->view()->parentWidget() == &window, c.staysUp);
        EXPECT_EQ(page->header()->payBtn()->isEnabled(), !c.staysUp);
        EXPECT_EQ(reloads, c.staysUp ? 0 : 1);
        // Hiding the popup has to free the button in the cases where it stayed up, and leave it
        // enabled where it was already down.
        popup->hide();
        EXPECT_TRUE(page->header()->payBtn()->isEnabled());
    }
}

TEST_F(OrderStepViewTest, HostileRecordsStillBuildAPage)
{
    // The first reply has no fields at all. The second puts numbers, text and null where objects
    // belong, words where numbers belong and an object in place of the remark. The third has a
    // status of 2000 characters.
    const QByteArray replies[] = {
        R"({"success":true,"data":{}})",
        R"({"success":true,"data":{"st":"","sn":"","c":{"di":[1,"x",null,{"d":5}],"vas":[2,{"p":"abc"},{"n":"GPS导航仪"},[]],
            "tr":"299.9元","tp":"x"},"li":{"pds":"many","pd":"2013-11-08 10:00:00:00:00"},"ui":{"rem":{}}}})",
        QByteArray(R"({"success":true,"data":{"st":")") + QString(2000, QChar(0x5F85)).toUtf8() + R"("}})",
    };
    for (const QByteArray& reply : replies) {
        build(reply);
        // Only the frame of the page is required for such input: a scroll view, a header whose
        // status keeps its height limit, and the status section.
        ASSERT_NE(page->scrollView(), nullptr);
        EXPECT_LE(ViewExt::height(page->header()->lblOrderStatue()), 40);
        EXPECT_NE(bodyOf(QStringLiteral("订单状态")), nullptr);
    }
}

/*
 * Checks the building blocks of an order's detail page: price lines, the captioned box, discounts,
 * extra services, the limits footer and the store rows. The tests fill a section through its
 * public calls, then read the texts and positions of the child widgets, which labelsOf and linesOf
 * pick out by their order. Positions are compared with the neighbouring widget and not with fixed
 * pixels where text height depends on the font. Several tests also hand the finished view to
 * savePictureOf. The store tests run on the navigation stack of their fixture, since a tap there
 * pushes a map screen.
 */
#include "TestSupport.h"

#include "../OfflineMapScreenTest.h"
#include "../models/QuoteFixtures.h"
#include "core/foundation/Amount.h"
#include "core/foundation/SignedAmount.h"
#include "places/maps/StoreMapController.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/detail/OrderDetail_Discount.h"
#include "selfdrive_search/detail/OrderDetail_ExtraServices.h"
#include "selfdrive_search/detail/OrderDetail_Footer.h"
#include "selfdrive_search/detail/OrderDetail_PriceItem.h"
#include "selfdrive_search/detail/OrderDetail_StoreItem.h"
#include "selfdrive_search/detail/OrderDetail_Stores.h"
#include "selfdrive_search/detail/OrderItem.h"

#include <gtest/gtest.h>

namespace
{

// Keeps the order of ViewExt::subviews, which the callers rely on when they index the result;
// widgets of another kind are skipped.
QList<UILabel*> labelsOf(const QWidget* view)
{
    QList<UILabel*> labels;
    for (QWidget* sub : ViewExt::subviews(view)) {
        if (auto* label = qobject_cast<UILabel*>(sub))
            labels.append(label);
    }
    return labels;
}

// The title, filler and value of each line, in order.
struct Line {
    UILabel* title;
    UIImageView* filler;
    UILabel* value;
};

// Cuts the flat list of child widgets into threes, so it holds only while a line adds its title,
// filler and value in that order. A child of another kind turns up as a null pointer in its place.
// Leftovers short of three are dropped: 7 children give 2 lines.
QList<Line> linesOf(const OrderDetail_PriceItem& item)
{
    const QList<QWidget*> parts = ViewExt::subviews(&item);
    QList<Line> lines;
    for (int i = 0; i + 2 < parts.size(); i += 3) {
        lines.append({qobject_cast<UILabel*>(parts.at(i)), qobject_cast<UIImageView*>(parts.at(i + 1)),
            qobject_cast<UILabel*>(parts.at(i + 2))});
    }
    return lines;
}

// A white page the size of a phone screen holding one view, for its picture.
void savePictureOf(QWidget* view, const QString& name)
{
    QWidget page;
    // The height leaves 10 points above and 10 below the view, but is at least 120: a view 170
    // high gets a page of 190, one 60 high gets 120.
    page.resize(320, qMax(120, ViewExt::maxY(view) > 0 ? static_cast<int>(view->height()) + 20 : 120));
    ViewExt::setBackgroundColor(&page, Qt::white);
    view->setParent(&page);
    view->move(10, 10);
    view->show();
    TestSupport::savePicture(&page, name);
    // The page is destroyed on return and would delete its children with it. The view belongs to
    // the caller, often as a local variable, so it has to be detached first.
    view->setParent(nullptr);
}

} // namespace

TEST(PriceItemTest, PriceTextsReadFreeChargeOrDiscount)
{
    // A reply may be a number or a text. Zero reads as free, a minus sign goes before the currency
    // sign, and a text that is no number reads as a price still to be confirmed.
    const struct {
        QVariant reply;
        QString shown;
    } cases[] = {
        {0, QStringLiteral("免费")},
        {-30, QStringLiteral("-￥30")},
        {QStringLiteral("-12.5"), QStringLiteral("-￥12.5")},
        {12.5, QStringLiteral("￥12.5")},
        {480, QStringLiteral("￥480")},
        {QStringLiteral("面议"), QStringLiteral("价格待确认")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OrderDetail_PriceItem::priceText(SignedAmount::read(c.reply)), c.shown)
            << c.reply.toString().toStdString();
        // The same amount goes through a whole line as well, so the label is held to the text that
        // priceText gives.
        OrderDetail_PriceItem item;
        item.addSubTitle(QStringLiteral("2013-05-01"), SignedAmount::read(c.reply));
        ASSERT_EQ(linesOf(item).size(), 1);
        EXPECT_EQ(linesOf(item)[0].value->text(), c.shown);
    }
}

// Uses one line of each kind, as the three calls differ in indent and colour but share the layout
// rules checked in the loop.
TEST(PriceItemTest, LinesStackAndTheFillerSpansTheGapBetweenTitleAndValue)
{
    OrderDetail_PriceItem item;
    item.addPrimaryTitle(QStringLiteral("租车费 (2天)"), Amount::fromFen(40000));
    item.addSubTitle(QStringLiteral("2013-05-01 (周中)"), Amount::fromFen(15000));
    item.addTitle(QStringLiteral("备注"), QStringLiteral("含税"));
    const QList<Line> lines = linesOf(item);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].title->x(), 0);
    // A sub title is indented by 10 points, while a primary title starts at the left edge.
    EXPECT_EQ(lines[1].title->x(), 10);
    EXPECT_EQ(lines[0].title->textColor(), QColor(Qt::black));
    EXPECT_NE(lines[1].title->textColor(), QColor(Qt::black));
    EXPECT_EQ(lines[2].value->text(), QStringLiteral("含税"));
    EXPECT_NE(lines[2].value->textColor(), QColor(Qt::black));
    for (int i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const Line& line = lines[i];
        // The first line starts at 0, the others 10 points below the bottom of the value above
        // them.
        EXPECT_EQ(line.title->y(), i == 0 ? 0 : static_cast<int>(ViewExt::maxY(lines[i - 1].value)) + 10);
        EXPECT_EQ(ViewExt::maxX(line.value), OrderDetail_PriceItem::kWidth);
        // The filler keeps 5 points clear of the title on its left and, in the next check, of the
        // value on its right.
        EXPECT_EQ(line.filler->x(), ViewExt::maxX(line.title) + 5);
        EXPECT_EQ(ViewExt::maxX(line.filler), line.value->x() - 5);
        EXPECT_EQ(line.filler->y(), line.value->y());
        EXPECT_EQ(line.filler->height(), line.value->height());
    }
    // No sizeToFit was called: the item grows as lines are added and ends at the bottom of the
    // last value, without a trailing gap.
    EXPECT_EQ(item.size(), QSize(280, static_cast<int>(ViewExt::maxY(lines[2].value))));
    // The proposed 100 by 100 has no influence; the width is fixed and the height comes from the
    // lines.
    EXPECT_EQ(item.sizeThatFits(QSizeF(100, 100)), QSizeF(280, ViewExt::maxY(lines[2].value)));
}

TEST(PriceItemTest, TheFillerNeverGoesBelowZeroWidth)
{
    // The last field tells whether the texts are long enough to leave the filler no room at all.
    const struct {
        const char* name;
        QString title;
        QString value;
        bool empty;
    } cases[] = {
        {"short texts", QStringLiteral("保险费"), QStringLiteral("80"), false},
        {"long texts", QStringLiteral("异地还车及夜间取还车服务费"), QStringLiteral("含税另付保证金"), false},
        {"wider than 270", QStringLiteral("异地还车服务费及夜间取还车服务费以及门店间调车费用"),
            QStringLiteral("按实际里程结算另付保证金押金"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OrderDetail_PriceItem item;
        item.addTitle(c.title, c.value);
        // Should the item hold no line, value(0) yields a Line of null pointers, which the next
        // check catches.
        const Line line = linesOf(item).value(0);
        ASSERT_NE(line.filler, nullptr);
        // The 10 is the two gaps of 5. With a title of 60 and a value of 40 the filler gets 170;
        // with 200 and 100 the sum is -30 and the width must stop at 0.
        const int expected = 280 - line.title->width() - line.value->width() - 10;
        EXPECT_EQ(line.filler->width(), qMax(0, expected));
        // Guards the table itself: if the font made the long texts narrower, the zero-width case
        // would no longer be reached and this fails.
        EXPECT_EQ(line.filler->width() == 0, c.empty);
        EXPECT_EQ(line.filler->contentMode(), UIViewContentModeLeft);
        EXPECT_FALSE(line.filler->image().isNull());
    }
}

// The box takes its height from the body it is given: 120 for the body plus 50 for the caption and
// borders make 170.
TEST(OrderItemTest, TheBoxFitsItsBodyUnderACaption)
{
    OrderItem* box = OrderItem::orderItemFromNib();
    ASSERT_NE(box, nullptr);
    box->setTitle(QStringLiteral("详细报价(RMB)"));
    // The caption is a disabled button, so the title of its disabled state is the one on show.
    EXPECT_EQ(box->caption()->titleForState(UIControlStateDisabled), QStringLiteral("详细报价(RMB)"));
    EXPECT_FALSE(box->caption()->isEnabled());
    QWidget body;
    body.setGeometry(0, 0, 280, 120);
    box->addView(&body);
    EXPECT_EQ(box->content()->size(), QSize(300, 120));
    EXPECT_EQ(box->sizeThatFits(QSizeF()), QSizeF(300, 170));
    box->sizeToFit();
    EXPECT_EQ(box->size(), QSize(300, 170));
    // The body lives on the stack, so it must leave the box before the box is deleted and takes
    // its children along.
    body.setParent(nullptr);
    delete box;
}

// Covers three states: nothing set, which takes no height; noData, which puts its sentence in the
// title and leaves the content empty; and a real discount with both texts.
TEST(DiscountViewTest, FitsItsTextsAndSaysWhenNothingApplies)
{
    OrderDetail_Discount empty;
    EXPECT_EQ(empty.sizeThatFits(QSizeF(50, 50)), QSizeF(280, 0));

    OrderDetail_Discount none;
    none.noData();
    EXPECT_EQ(none.title()->text(), QStringLiteral("没有适用于本次订单的优惠活动"));
    EXPECT_GT(none.title()->height(), 0);
    EXPECT_TRUE(none.content()->text().isEmpty());
    EXPECT_EQ(none.content()->height(), 0);

    OrderDetail_Discount discount;
    discount.setTitleString(QStringLiteral("招行信用卡租金9折"));
    discount.setContentString(QStringLiteral("持招商银行信用卡预订享租金9折\n取车时须出示本人信用卡"));
    EXPECT_EQ(discount.content()->y(), discount.title()->height() + 10);
    // The line break in the content makes it taller than the one-line title.
    EXPECT_GT(discount.content()->height(), discount.title()->height());
    EXPECT_EQ(discount.size(), QSize(280, static_cast<int>(ViewExt::maxY(discount.content()))));
    savePictureOf(&discount, QStringLiteral("OrderDetail_Discount"));
}

TEST(ExtraServicesTest, EachServiceIsATitleAndItsDescriptionTenPointsApart)
{
    OrderDetail_ExtraServices services;
    // The width is given before any text is added and stays 280 to the end; the height grows from
    // 0 with the services.
    services.resize(280, 0);
    services.addServicesTitle(QStringLiteral("儿童安全座椅"), 20, QStringLiteral("适合9个月至4岁儿童\n按天收费"));
    services.addServicesTitle(QStringLiteral("GPS导航仪"), 10.5f, QStringLiteral("车载导航仪一台"));
    const QList<UILabel*> labels = labelsOf(&services);
    // Two labels a service: 0 and 2 are titles, 1 and 3 the descriptions beneath them.
    ASSERT_EQ(labels.size(), 4);
    EXPECT_EQ(labels[0]->text(), QStringLiteral("√ 儿童安全座椅（+20元）"));
    // The fraction is kept when there is one, while 20 is written without decimals.
    EXPECT_EQ(labels[2]->text(), QStringLiteral("√ GPS导航仪（+10.5元）"));
    EXPECT_EQ(labels[0]->y(), 0);
    // The gap of 10 is the same inside a service and between two services.
    for (int i = 1; i < labels.size(); ++i)
        EXPECT_EQ(labels[i]->y(), ViewExt::maxY(labels[i - 1]) + 10) << i;
    EXPECT_EQ(labels[0]->x(), 10);
    EXPECT_EQ(labels[1]->x(), 20);
    EXPECT_EQ(services.size(), QSize(280, static_cast<int>(ViewExt::maxY(labels[3]))));
    savePictureOf(&services, QStringLiteral("OrderDetail_ExtraServices"));

    OrderDetail_ExtraServices none;
    none.resize(280, 0);
    none.noData();
    ASSERT_EQ(labelsOf(&none).size(), 1);
    EXPECT_EQ(labelsOf(&none)[0]->text(), QStringLiteral("该公司没有提供增值服务"));
    EXPECT_EQ(none.height(), labelsOf(&none)[0]->height());
}

TEST(FooterTest, LimitsReadUnlimitedOrFree)
{
    OrderDetail_Footer* footer = OrderDetail_Footer::instanceFromNib();
    ASSERT_NE(footer, nullptr);
    // Amounts are given in fen and shown in yuan: 150 fen read as 1.5, 2500 fen as 25.
    footer->setTotalMiliage(300, Amount::fromFen(150), Amount::fromFen(2500));
    EXPECT_EQ(footer->lblMiliage()->text(), QStringLiteral("300公里"));
    EXPECT_EQ(footer->lblOverMiliage()->text(), QStringLiteral("1.5元/公里"));
    EXPECT_EQ(footer->lblOverTime()->text(), QStringLiteral("25元/小时"));
    savePictureOf(footer, QStringLiteral("OrderDetail_Footer"));
    // The same footer is filled again, so the texts of the call before must be replaced. A mileage
    // of 0 means no limit, not no kilometres.
    footer->setTotalMiliage(0, Amount::fromFen(0), SignedAmount::fromYuan(-1));
    EXPECT_EQ(footer->lblMiliage()->text(), QStringLiteral("无限制"));
    EXPECT_EQ(footer->lblOverMiliage()->text(), QStringLiteral("免费"));
    EXPECT_EQ(footer->lblOverTime()->text(), QStringLiteral("免费")) << "a charge below 0 is none charged";
    // A default SignedAmount holds no price, which must not be mistaken for a free one: it reads
    // as a price to be confirmed.
    footer->setTotalMiliage(-5, SignedAmount::read(QStringLiteral("-2.5")), SignedAmount());
    EXPECT_EQ(footer->lblMiliage()->text(), QStringLiteral("无限制"));
    EXPECT_EQ(footer->lblOverMiliage()->text(), QStringLiteral("免费"));
    EXPECT_EQ(footer->lblOverTime()->text(), QStringLiteral("价格待确认"));
    delete footer;
}

class StoreListTest : public OfflineMapScreenTest
{
protected:
    // Returns a new model at each call. Its title differs from the row names in the tests, which
    // shows whether a text came from the row or from the model.
    static StoreMapModel* store()
    {
        auto* model = new StoreMapModel;
        model->setSuccess(true);
        model->setTitle(QStringLiteral("威摩拉 虹桥机场店"));
        model->setSubtitle(QStringLiteral("上海市长宁区虹桥机场"));
        model->setCoordinate(MapCoordinate{31.1979, 121.3363});
        model->setCity(QStringLiteral("上海"));
        return model;
    }
};

TEST_F(StoreListTest, RowsStackAndATapOpensTheStoreMap)
{
    auto* host = new UIViewController;
    navigation->pushViewController(host, false);
    // The host is the controller whose navigation stack receives the map.
    OrderDetail_Stores stores(host);
    stores.addStoreItemWithName(QStringLiteral("人民广场店"), QStringLiteral("08:30 - 18:30"),
        QStringLiteral("上海市黄浦区人民路1号"), store());
    stores.addStoreItemWithName(QStringLiteral("虹桥机场店"), QStringLiteral("07:00 - 23:00"),
        QStringLiteral("上海市长宁区虹桥机场2号航站楼到达层P8停车场旁租车服务中心"), store());
    const QList<QWidget*> rows = ViewExt::subviews(&stores);
    ASSERT_EQ(rows.size(), 2);
    auto* first = qobject_cast<OrderDetail_StoreItem*>(rows[0]);
    auto* second = qobject_cast<OrderDetail_StoreItem*>(rows[1]);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->y(), 0);
    EXPECT_EQ(second->y(), first->height() + 10);
    EXPECT_EQ(first->width(), 300);
    EXPECT_EQ(first->height(), ViewExt::maxY(first->lblAddress()));
    // The second address is long enough to wrap, which makes its row taller and shows that rows
    // are measured one by one.
    EXPECT_GT(second->lblAddress()->height(), first->lblAddress()->height());
    EXPECT_EQ(stores.size(), QSize(300, static_cast<int>(ViewExt::maxY(second))));
    EXPECT_EQ(second->lblOfficeTime()->text(), QStringLiteral("07:00 - 23:00"));
    savePictureOf(&stores, QStringLiteral("OrderDetail_Stores"));

    // Each tap opens the map of the row's store, as it was given.
    for (int tap = 0; tap < 2; ++tap) {
        // The second round shows that closing the first map has left the row's store intact.
        SCOPED_TRACE(tap);
        UITapGestureRecognizer::recognizerAt(second)->recognize();
        auto* map = qobject_cast<StoreMapController*>(navigation->topViewController());
        ASSERT_NE(map, nullptr);
        // The map is titled with the row's name, while the model below keeps its own longer title.
        EXPECT_EQ(map->title(), QStringLiteral("虹桥机场店"));
        ASSERT_NE(map->model(), nullptr);
        // The map works on a model of its own with equal contents, so its lifetime does not touch
        // the row's.
        EXPECT_NE(map->model(), second->storeMapModel());
        EXPECT_TRUE(map->model()->success());
        EXPECT_EQ(map->model()->title(), QStringLiteral("威摩拉 虹桥机场店"));
        EXPECT_EQ(map->model()->subtitle(), QStringLiteral("上海市长宁区虹桥机场"));
        EXPECT_EQ(map->model()->city(), QStringLiteral("上海"));
        EXPECT_DOUBLE_EQ(map->model()->coordinate().latitude, 31.1979);
        EXPECT_DOUBLE_EQ(map->model()->coordinate().longitude, 121.3363);
        navigation->popViewControllerAnimated(false);
        // The next tap must start from the host, or the check of the top controller could find the
        // map of the round before.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return navigation->topViewController() == host; }));
    }
}

// Opening the map needs a store, a target and a target that is on a navigation stack. Each case
// takes one of them away, and the tap must then do nothing.
TEST_F(StoreListTest, ARowWithoutStoreOrStackIgnoresTaps)
{
    auto* stacked = new UIViewController;
    navigation->pushViewController(stacked, false);
    // Not pushed anywhere, so it has no stack to open a map on.
    UIViewController loose;
    const struct {
        const char* name;
        UIViewController* target;
        bool model;
    } cases[] = {
        {"no store", stacked, false},
        {"no navigation stack", &loose, true},
        {"no target", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<OrderDetail_StoreItem> row(OrderDetail_StoreItem::instanceFromNib());
        ASSERT_NE(row, nullptr);
        row->setTarget(c.target);
        row->setStoreMapModel(c.model ? store() : nullptr);
        row->onClick();
        EXPECT_EQ(navigation->topViewController(), stacked);
        // Two are the stacked controller and the one beneath it; a pushed map would make three.
        EXPECT_EQ(navigation->viewControllers().size(), 2);
    }
}

// The figures add up as in a real quote: 214 and 178 yuan make 392, less the discount of 36 gives
// the 356 of the first line.
TEST(SectionPicturesTest, APriceBreakdownInItsBox)
{
    OrderItem* box = OrderItem::orderItemFromNib();
    ASSERT_NE(box, nullptr);
    box->setTitle(QStringLiteral("详细报价(RMB)"));
    auto* lines = new OrderDetail_PriceItem;
    lines->addPrimaryTitle(QStringLiteral("租车费 (2天)"), Amount::fromFen(35600));
    lines->addSubTitle(QStringLiteral("2013-05-04 (周末)"), Amount::fromFen(21400));
    lines->addSubTitle(QStringLiteral("2013-05-06 (周中)"), Amount::fromFen(17800));
    // The discount is negated to be shown with a minus sign, and the line after it has 0 to show
    // the free text.
    lines->addPrimaryTitle(QStringLiteral("折扣"), -SignedAmount(Amount::fromFen(3600)));
    lines->addPrimaryTitle(QStringLiteral("其它费用"), Amount::fromFen(0));
    // Centres the 280 wide lines in the 300 wide box.
    lines->move(10, 0);
    box->addView(lines);
    box->sizeToFit();
    EXPECT_EQ(box->height(), lines->height() + OrderItem::kChromeHeight);
    savePictureOf(box, QStringLiteral("OrderItem_PriceItem"));
    delete box;
}

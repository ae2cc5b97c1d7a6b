/*
 * Feeds sample order replies through OrderWDetails and checks the details page that
 * OrderWStepView4 builds from the record. show() parses a reply, optionally with keys changed, and
 * build() creates the view and calls generateSubViews(), which lays out the blocks in one scroll
 * view. The tests then look blocks up by the caption in front of them and compare rows, prices,
 * notices and frames. The view works on a plain pointer to the record, so a view has to be deleted
 * before its record is replaced. The later tests cover folding, the collapsing header and records
 * with little or nothing in them.
 */
#include "overseas/OrderWStepView4.h"

#include "SampleReplies.h"
#include "ScreenStackTest.h"
#include "TestSupport.h"

#include "core/booking/RentalInfoView.h"
#include "core/booking/Takedropoff.h"
#include "core/forms/OrderFormItem1.h"
#include "core/forms/OrderFormItem2.h"
#include "core/foundation/Amount.h"
#include "core/ui/CaptionView.h"
#include "core/ui/CheckboxView.h"
#include "overseas/OrderWStepView4StaticFile.h"
#include "overseas/OrderWStepView4_header.h"
#include "overseas/TakeRegion.h"
#include "overseas/models/OrderWDetails.h"
#include "platform/base/AppConfig.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

namespace
{

// One sample per site code. The "ct" order is the partly paid one, the only sample that brings up
// the deposit panel; "ha" is the only one with pick-up and drop-off store blocks.
const char* const kOrderWStepView4Tj = "mobile/order_details_tj.php/full-order.json";
const char* const kOrderWStepView4Ha = "mobile/order_details_ha.php/full-order.json";
const char* const kOrderWStepView4Ct = "mobile/order_details_ct.php/deposit-order.json";

// The sample reply with keys of its "data" replaced; an invalid value removes the key.
QByteArray reply(const char* name, const QVariantMap& changes = {})
{
    // Changes apply to the top level of "data" only. To alter something nested, such as the
    // insurance, the caller passes the complete inner map.
    QVariantMap whole = QJsonDocument::fromJson(SampleReplies::read(QString::fromLatin1(name))).toVariant().toMap();
    QVariantMap data = whole.value(QStringLiteral("data")).toMap();
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        // QVariant() removes a key, while QString() is a valid variant holding an empty text and
        // is inserted. The cases below use both to tell a missing value from an empty one.
        if (it.value().isValid())
            data.insert(it.key(), it.value());
        else
            data.remove(it.key());
    }
    // value() returned a copy, so the edited map has to be put back before the reply is written
    // out.
    whole.insert(QStringLiteral("data"), data);
    return QJsonDocument::fromVariant(whole).toJson();
}

// Captions come in child order, so comparing the list with an expected one checks the order of the
// blocks as well as their presence.
QStringList orderWStepView4Captions(const QWidget* view)
{
    QStringList titles;
    for (const CaptionView* caption : view->findChildren<CaptionView*>())
        titles << caption->label()->text();
    return titles;
}

// Titles end in a full-width colon, which is cut off here: "名称：" is returned as "名称". A missing
// block gives a marker text, so a comparison fails with a readable message instead of a crash.
QStringList rowTitles(const QWidget* view)
{
    QStringList titles;
    if (!view)
        return {QStringLiteral("<no block>")};
    for (const OrderFormItem1* row : view->findChildren<OrderFormItem1*>())
        titles << row->lblTitle()->text().chopped(1);
    return titles;
}

QString rowField(const QWidget* view, const QString& title)
{
    for (const OrderFormItem1* row : view->findChildren<OrderFormItem1*>()) {
        if (row->lblTitle()->text() == title + QStringLiteral("："))
            return row->lblField()->text();
    }
    return QStringLiteral("<none>");
}

// "title=price" of the price rows under the block after the caption.
QStringList priceRows(const QWidget* block)
{
    // A null block gives an empty list, so a site without such a block is simply expected to have
    // {}. A row reads, for example, "儿童座椅(x2)=AUD 9.5".
    QStringList rows;
    if (block) {
        for (const OrderFormItem2* row : block->findChildren<OrderFormItem2*>())
            rows << row->lblTitle()->text() + QLatin1Char('=') + row->lblPrice()->text();
    }
    return rows;
}

// The host widget owns the view and the fixture owns the record. TearDown() removes the host, and
// with it the view, before the fixture's members and so the record are destroyed.
class OrderWStepView4Test : public ScreenStackTest
{
protected:
    void SetUp() override
    {
        ScreenStackTest::SetUp();
        // Set before any view is built, because the height of the page's body depends on the
        // screen height at that moment.
        AppConfig::setOverride(QStringLiteral("screen.height"), QStringLiteral("480"));
        host = new QWidget(&window);
        host->setGeometry(0, 64, 320, 416);
        host->show();
    }
    void TearDown() override
    {
        delete host;
        // Puts back 568, so the short screen does not leak into tests that run later in the same
        // process.
        AppConfig::setOverride(QStringLiteral("screen.height"), QStringLiteral("568"));
        ScreenStackTest::TearDown();
    }
    // The details of the reply as the request would read them, shown in a new view.
    OrderWStepView4* show(const QByteArray& bytes, const QString& reference = QStringLiteral("HA1"))
    {
        // The old view goes first, since it still points at the record that the next line
        // replaces.
        delete view;
        details = std::make_unique<OrderWDetails>(reference, std::make_shared<OrderPreviewWModel>(), nullptr);
        EXPECT_EQ(details->parseReply(bytes), 0);
        return build();
    }
    // Separate from show() so that a test can put its own record into details and build a page
    // without any reply.
    OrderWStepView4* build()
    {
        view = new OrderWStepView4(details.get(), navigation, host);
        view->generateSubViews();
        view->show();
        return view;
    }
    // The direct children of the scrolled content, in the order they were added: entry 0 is the
    // header, and each caption stands just before its block if it has one.
    QList<QWidget*> blocks() const { return ViewExt::subviews(view->scrollView()->contentView()); }
    // The block tied to the caption: the view right after it, unless that is a caption too.
    QWidget* blockOf(const QString& title) const
    {
        // The loop stops one short of the end so that the entry after a caption can be read. Null
        // therefore means one of three things: no such caption, a caption at the very end, or a
        // caption followed directly by another.
        const QList<QWidget*> all = blocks();
        for (qsizetype i = 0; i + 1 < all.size(); ++i) {
            auto* caption = qobject_cast<CaptionView*>(all.at(i));
            if (caption && caption->label()->text() == title)
                return qobject_cast<CaptionView*>(all.at(i + 1)) ? nullptr : all.at(i + 1);
        }
        return nullptr;
    }
    CaptionView* captionOf(const QString& title) const
    {
        for (CaptionView* caption : view->findChildren<CaptionView*>()) {
            if (caption->label()->text() == title)
                return caption;
        }
        return nullptr;
    }
    QString noticeOf(const QString& title) const
    {
        QWidget* block = blockOf(title);
        const QList<UILabel*> labels = block ? block->findChildren<UILabel*>() : QList<UILabel*>();
        return labels.isEmpty() ? QStringLiteral("<none>") : labels.first()->text();
    }

    QWidget* host = nullptr;
    std::unique_ptr<OrderWDetails> details;
    QPointer<OrderWStepView4> view;
};

TEST_F(OrderWStepView4Test, HeaderShowsReferenceStatusAndPriceAndTheDepositPanelOnlyForPartpaid)
{
    // A header fresh from the nib, never filled, serves as the measure for how far the deposit
    // panel changes the layout.
    std::unique_ptr<OrderWStepView4_header> plain(OrderWStepView4_header::loadFromNib());
    ASSERT_NE(plain, nullptr);
    const struct {
        const char* sample;
        QVariantMap changes;
        bool deposit;
        QString cost;
        QString status;
        // Defaults let the cases without a deposit leave out the last two amounts, which are read
        // only when the deposit flag is set.
        QString deposit_rmb = QString();
        QString arrival_rmb = QString();
    } cases[] = {
        // As received: a number and a text.
        {kOrderWStepView4Ct, {}, true, QStringLiteral("￥1860"), QStringLiteral("已付定金"), QStringLiteral("￥372"),
            QStringLiteral("￥1488")},
        // The deposit's parts are money like any amount: a figure that cannot be read is never shown as typed.
        {kOrderWStepView4Ct,
            {{QStringLiteral("deposit_rmb"), QStringLiteral("abc")},
                {QStringLiteral("arrival_pay_rmb"), QStringLiteral("-5")}},
            true, QStringLiteral("￥1860"), QStringLiteral("已付定金"), QStringLiteral("价格待确认"),
            QStringLiteral("价格待确认")},
        {kOrderWStepView4Ha, {}, false, QStringLiteral("￥933.1"), QStringLiteral("待确认")},
        // A price in yuan is money text, never "%g" exponent form.
        {kOrderWStepView4Tj, {{QStringLiteral("base_price_rmb"), 1234567.5}}, false, QStringLiteral("￥1234567.5"),
            QStringLiteral("已确认")},
        // A booked order's 0 is what the service recorded.
        {kOrderWStepView4Tj, {{QStringLiteral("base_price_rmb"), 0}}, false, QStringLiteral("￥0"),
            QStringLiteral("已确认")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sample);
        // The reference holds an ampersand and a number sign, and both must reach the label
        // unchanged.
        show(reply(c.sample, c.changes), QStringLiteral("R&D #1"));
        OrderWStepView4_header* header = view->header();
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->lblOrderNum()->text(), QStringLiteral("R&D #1"));
        EXPECT_EQ(header->lblPrompt()->text(), QStringLiteral("此订单已发送至您填写的电子邮箱"));
        EXPECT_EQ(header->lblPrompt()->insets().left, 10);
        EXPECT_EQ(header->lblPrompt()->insets().top + header->lblPrompt()->insets().right, 0);
        EXPECT_EQ(header->lblOrderStatue()->text(), c.status);
        EXPECT_EQ(header->lblOrderCostRmb()->text(), c.cost);
        EXPECT_EQ(ViewExt::isHidden(header->vIsDeposit()), !c.deposit);
        // With the panel the header grows by 34 points while the label checked next moves down by
        // 37, so the two figures are not interchangeable.
        EXPECT_EQ(ViewExt::height(header), ViewExt::height(plain.get()) + (c.deposit ? 34 : 0));
        EXPECT_EQ(ViewExt::y(header->lblOrderfel()), ViewExt::y(plain->lblOrderfel()) + (c.deposit ? 37 : 0));
        // The remembered rectangle must already include the deposit panel, as it is the frame a
        // hidden header later returns to.
        EXPECT_EQ(view->originalHeaderRect(), ViewExt::frame(header));
        // The rental block follows the header, whatever its height.
        EXPECT_EQ(ViewExt::y(blocks().at(1)), ViewExt::maxY(header) + 10);
        if (c.deposit) {
            EXPECT_EQ(header->lblIsDeposit_rmb()->text(), c.deposit_rmb);
            EXPECT_EQ(header->lblIsArrival_pay_rmb()->text(), c.arrival_rmb);
            // Two cases show the panel, but only the one with readable amounts is saved; otherwise
            // the second would overwrite the picture of the first.
            if (c.deposit_rmb.startsWith(QStringLiteral("￥")))
                TestSupport::savePicture(&window, QStringLiteral("details-ct-deposit"));
        }
    }
}

TEST_F(OrderWStepView4Test, EachSiteShowsItsOwnBlocksRowsAndNotice)
{
    using Notice = OrderWStepView4StaticFile;
    const QString car = QStringLiteral("车型信息");
    const QString prepaid = QStringLiteral("额外服务（本订单支付）");
    const QString local = QStringLiteral("额外服务（当地支付）");
    const QString customer = QStringLiteral("客户信息");
    const QString status = QStringLiteral("订单状态");
    const QString pickUp = QStringLiteral("提车时请特别注意");
    const QString back = QStringLiteral("还车时请特别注意");
    const struct {
        const char* sample;
        QStringList captions;
        // Whether the page has the two store blocks, pick-up and drop-off; they come together or
        // not at all.
        bool stores;
        QStringList carRows;
        QStringList prepaidRows;
        QStringList localRows;
        QStringList customerRows;
        QString notice;
    } cases[] = {
        // "tj": the insurance priced in yuan; counter options carry no count, so no counter
        // block, and no luggage, supplier or flight ("None").
        {kOrderWStepView4Tj, {car, prepaid, customer, status, pickUp, back}, false,
            {QStringLiteral("名称"), QStringLiteral("类型"), QStringLiteral("门数"), QStringLiteral("排档"),
                QStringLiteral("座位"), QStringLiteral("租期")},
            {QStringLiteral("全险=¥ 120")}, {},
            {QStringLiteral("姓名"), QStringLiteral("中文名字"), QStringLiteral("驾照"), QStringLiteral("电话"),
                QStringLiteral("电邮"), QStringLiteral("国家"), QStringLiteral("城市"), QStringLiteral("备注"),
                QStringLiteral("开往国家")},
            Notice::noticeText(Notice::PickUpTj)},
        {kOrderWStepView4Ha, {car, prepaid, local, customer, status, pickUp, back}, true,
            {QStringLiteral("名称"), QStringLiteral("类型"), QStringLiteral("门数"), QStringLiteral("排档"),
                QStringLiteral("座位"), QStringLiteral("行李"), QStringLiteral("租期"), QStringLiteral("供应商")},
            {QStringLiteral("免费取消(x1)=AUD 30.5"), QStringLiteral("自付额(x1)=AUD 12")},
            {QStringLiteral("儿童座椅(x2)=AUD 9.5")},
            {QStringLiteral("姓名"), QStringLiteral("中文名字"), QStringLiteral("驾照"), QStringLiteral("电话"),
                QStringLiteral("电邮"), QStringLiteral("国家"), QStringLiteral("城市"), QStringLiteral("开往国家"),
                QStringLiteral("航班号"), QStringLiteral("到达时间")},
            Notice::noticeText(Notice::PickUpHa)},
        // "ct": no prepaid options; only the counter option with a count is listed.
        {kOrderWStepView4Ct, {car, local, customer, status, pickUp, back}, false,
            {QStringLiteral("名称"), QStringLiteral("类型"), QStringLiteral("门数"), QStringLiteral("排档"),
                QStringLiteral("座位"), QStringLiteral("租期")},
            {}, {QStringLiteral("101.EQP(x1)=USD 13.5")},
            {QStringLiteral("姓名"), QStringLiteral("中文名字"), QStringLiteral("电话"), QStringLiteral("电邮"),
                QStringLiteral("国家"), QStringLiteral("城市")},
            Notice::noticeText(Notice::PickUpCt)},
    };
    // The same checks run for every sample. A block that a site lacks is found as null and yields
    // an empty price list, matching the empty lists in the table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sample);
        show(reply(c.sample));
        EXPECT_EQ(orderWStepView4Captions(view), c.captions);
        EXPECT_EQ(view->findChildren<TakeRegion*>().size(), c.stores ? 1 : 0);
        EXPECT_EQ(view->findChildren<Takedropoff*>().size(), c.stores ? 1 : 0);
        EXPECT_EQ(rowTitles(blockOf(car)), c.carRows);
        EXPECT_EQ(priceRows(blockOf(prepaid)), c.prepaidRows);
        EXPECT_EQ(priceRows(blockOf(local)), c.localRows);
        EXPECT_EQ(rowTitles(blockOf(customer)), c.customerRows);
        EXPECT_EQ(noticeOf(pickUp), c.notice);
        // The return notice is the same for all sites, unlike the pick-up notice, so it needs no
        // column in the table.
        EXPECT_EQ(noticeOf(back), Notice::noticeText(Notice::Return));
        // The status block: one bold label of up to ten lines.
        const QList<UILabel*> statusLabels = blockOf(status)->findChildren<UILabel*>();
        ASSERT_EQ(statusLabels.size(), 1);
        EXPECT_EQ(ViewExt::frame(statusLabels.first()), QRectF(10, 0, 290, 30));
        EXPECT_EQ(statusLabels.first()->text(), details->statue());
        EXPECT_EQ(statusLabels.first()->numberOfLines(), 10);
        EXPECT_TRUE(statusLabels.first()->font().bold());
    }
    // The values of the last "ha" run.
    show(reply(kOrderWStepView4Ha));
    // rowField() searches the whole page, not one block, which works because no title occurs in
    // two blocks. The values also show the units added to the figures, as in 4门, 5座 and 7天.
    EXPECT_EQ(rowField(view, QStringLiteral("名称")), QStringLiteral("Toyota Corolla 或同组车型"));
    EXPECT_EQ(rowField(view, QStringLiteral("门数")), QStringLiteral("4门"));
    EXPECT_EQ(rowField(view, QStringLiteral("座位")), QStringLiteral("5座"));
    EXPECT_EQ(rowField(view, QStringLiteral("租期")), QStringLiteral("7天"));
    EXPECT_EQ(rowField(view, QStringLiteral("供应商")), QStringLiteral("Coastline Rentals"));
    EXPECT_EQ(rowField(view, QStringLiteral("姓名")), QStringLiteral("Li Lei"));
    EXPECT_EQ(rowField(view, QStringLiteral("国家")), QStringLiteral("澳大利亚"));
    EXPECT_EQ(rowField(view, QStringLiteral("航班号")), QStringLiteral("CA173"));
    EXPECT_EQ(rowField(view, QStringLiteral("到达时间")), QStringLiteral("2014-01-02 09:05"));
    TakeRegion* pickUpStore = view->findChild<TakeRegion*>();
    EXPECT_EQ(pickUpStore->lblAddress()->text(), QStringLiteral("Sydney Airport, Mascot NSW 2020"));
    EXPECT_EQ(pickUpStore->name(), QStringLiteral("Sydney Airport"));
    EXPECT_FALSE(ViewExt::isHidden(pickUpStore->shopTitle()));
    // On the details page the pick-up store shows its shop title but no help button, and it is
    // given the navigation controller the page was built with.
    EXPECT_TRUE(ViewExt::isHidden(pickUpStore->helpButton()));
    EXPECT_EQ(pickUpStore->navigationController(), navigation);
    Takedropoff* dropOff = view->findChild<Takedropoff*>();
    EXPECT_EQ(dropOff->lblAddress()->text(), QStringLiteral("Melbourne Airport, Tullamarine VIC 3045"));
    EXPECT_TRUE(ViewExt::isHidden(dropOff->lblTime()));
    EXPECT_EQ(ViewExt::x(dropOff), 10);
    TestSupport::savePicture(&window, QStringLiteral("details-ha-top"));
    // Stops 30 points above the block, leaving room in the picture for the caption in front of it.
    view->scrollView()->setContentOffset(QPointF(0, ViewExt::y(blockOf(car)) - 30));
    TestSupport::savePicture(&window, QStringLiteral("details-ha-scrolled"));
    // Builds a new page, so the store pointers taken above must not be used after this.
    show(reply(kOrderWStepView4Tj));
    view->scrollView()->setContentOffset(QPointF(0, ViewExt::y(blockOf(car)) - 30));
    TestSupport::savePicture(&window, QStringLiteral("details-tj"));
}

// Each case changes one thing in a sample and looks at one row. There are several ways for a value
// to be absent: a missing key, an empty text, "0" for luggage, or the words "null" and "None"; in
// these cases each must leave the row out instead of printing it.
TEST_F(OrderWStepView4Test, OptionalRowsAndBlocksFollowTheirValues)
{
    const struct {
        const char* name;
        const char* sample;
        QVariantMap changes;
        // Where a case is about a caption, this names the customer's name row, whose value shows
        // that the rest of the page was still built.
        QString row;
        QString field; // "<none>": no such row
        // Captions that must be missing altogether; having no block under them would not be
        // enough.
        QStringList captionsLeftOut;
    } cases[] = {
        {"luggage both", kOrderWStepView4Ha, {}, QStringLiteral("行李"), QStringLiteral("大行李x2  小行李x1"), {}},
        {"luggage big only", kOrderWStepView4Ha, {{QStringLiteral("trunk_small"), QStringLiteral("0")}},
            QStringLiteral("行李"), QStringLiteral("大行李x2"), {}},
        {"luggage small only", kOrderWStepView4Ha, {{QStringLiteral("trunk_big"), QVariant()}}, QStringLiteral("行李"),
            QStringLiteral("小行李x1"), {}},
        {"luggage none", kOrderWStepView4Ha,
            {{QStringLiteral("trunk_big"), QStringLiteral("null")}, {QStringLiteral("trunk_small"), QString()}},
            QStringLiteral("行李"), QStringLiteral("<none>"), {}},
        {"luggage not on ct", kOrderWStepView4Ct, {}, QStringLiteral("行李"), QStringLiteral("<none>"), {}},
        {"no supplier", kOrderWStepView4Ha, {{QStringLiteral("supplier"), QString()}}, QStringLiteral("供应商"),
            QStringLiteral("<none>"), {}},
        {"no arrival time", kOrderWStepView4Ha, {{QStringLiteral("arrival_dt_0"), QVariant()}},
            QStringLiteral("到达时间"), QStringLiteral("<none>"), {}},
        {"flight None", kOrderWStepView4Ha, {{QStringLiteral("flight_no"), QStringLiteral("None")}},
            QStringLiteral("航班号"), QStringLiteral("<none>"), {}},
        {"no status", kOrderWStepView4Ha, {{QStringLiteral("status_msg"), QString()}}, QStringLiteral("姓名"),
            QStringLiteral("Li Lei"), {QStringLiteral("订单状态")}},
        // Without "quxiao" there are no prepaid options at all, so no caption either.
        {"ha without cancellation", kOrderWStepView4Ha, {{QStringLiteral("quxiao"), QVariant()}},
            QStringLiteral("姓名"), QStringLiteral("Li Lei"), {QStringLiteral("额外服务（本订单支付）")}},
        // No counter option with a count: no counter caption.
        {"ct counter without count", kOrderWStepView4Ct,
            {{QStringLiteral("extras_arr"),
                QVariantList{QVariantMap{{QStringLiteral("name"), QStringLiteral("GPS")}}}}},
            QStringLiteral("姓名"), QStringLiteral("王 五"), {QStringLiteral("额外服务（当地支付）")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show(reply(c.sample, c.changes));
        EXPECT_EQ(rowField(view, c.row), c.field);
        for (const QString& caption : c.captionsLeftOut)
            EXPECT_FALSE(orderWStepView4Captions(view).contains(caption));
    }
}

TEST_F(OrderWStepView4Test, FoldingABlockMovesTheLaterBlocksAndUnfoldingRestoresEveryFrame)
{
    // "tj" with a free insurance: its caption stays without a block, and the customer block is
    // still tied to its own caption.
    show(reply(kOrderWStepView4Tj,
        {{QStringLiteral("mianpeixian"),
            QVariantMap{{QStringLiteral("name"), QStringLiteral("全险")},
                {QStringLiteral("total_price_rmb"), QStringLiteral("0")}}}}));
    // A free insurance makes no price row, yet the caption is kept. It is then followed directly
    // by the customer caption, so pairing captions with blocks by counting would attach the wrong
    // block.
    ASSERT_TRUE(orderWStepView4Captions(view).contains(QStringLiteral("额外服务（本订单支付）")));
    EXPECT_EQ(blockOf(QStringLiteral("额外服务（本订单支付）")), nullptr);

    // The page is not rebuilt in this test, so these pointers and the frames taken next stay
    // comparable through every fold.
    const QList<QWidget*> all = blocks();
    QList<QRectF> frames;
    for (QWidget* block : all)
        frames << ViewExt::frame(block);
    const qreal content = view->scrollView()->contentSize().height();
    // The content ends exactly at the bottom of the last block, with no margin after it.
    EXPECT_EQ(content, ViewExt::maxY(all.last()));

    // One block near the top and one further down, the second lying after the caption that has no
    // block.
    for (const QString& title : {QStringLiteral("车型信息"), QStringLiteral("客户信息")}) {
        SCOPED_TRACE(title.toStdString());
        QWidget* body = blockOf(title);
        ASSERT_NE(body, nullptr);
        const qsizetype index = all.indexOf(body);
        // Folding removes the block and the 10 point gap that goes with it: a block 150 high would
        // bring the later ones up by 160.
        const qreal distance = ViewExt::height(body) + 10;
        CheckboxView* box = captionOf(title)->rightControl();
        EXPECT_TRUE(box->isSelected());

        box->onClick();
        EXPECT_TRUE(body->isHidden());
        // Entries up to and including the folded block keep their y, its caption among them; only
        // those after it move up.
        for (qsizetype i = 0; i < all.size(); ++i)
            EXPECT_EQ(ViewExt::y(all.at(i)), frames.at(i).y() - (i > index ? distance : 0)) << i;
        EXPECT_EQ(view->scrollView()->contentSize().height(), content - distance);
        if (title == QStringLiteral("车型信息")) {
            view->scrollView()->setContentOffset(QPointF(0, ViewExt::y(captionOf(title)) - 30));
            TestSupport::savePicture(&window, QStringLiteral("details-car-folded"));
            // Scrolls back to the top, so unfolding starts from the same offset for both titles.
            view->scrollView()->setContentOffset(QPointF());
        }

        box->onClick();
        EXPECT_FALSE(body->isHidden());
        // Whole frames are compared this time, not just y, so a block that came back with another
        // height or width would be noticed.
        for (qsizetype i = 0; i < all.size(); ++i)
            EXPECT_EQ(ViewExt::frame(all.at(i)), frames.at(i)) << i;
        EXPECT_EQ(view->scrollView()->contentSize().height(), content);
    }
}

TEST_F(OrderWStepView4Test, TheBodyKeepsItsHeightPerScreenAndADecelerationAtTheTopBringsTheHeaderBack)
{
    // The body is 98 points shorter than the screen: 480 gives 382 and 568 gives 470. It does not
    // follow the host, which is 416 high in both rounds.
    for (const auto& [screen, body] : {std::pair{"480", 382}, std::pair{"568", 470}}) {
        AppConfig::setOverride(QStringLiteral("screen.height"), QString::fromLatin1(screen));
        show(reply(kOrderWStepView4Ha));
        EXPECT_EQ(ViewExt::frame(view->scrollView()), QRectF(0, 0, 320, body)) << screen;
        EXPECT_EQ(view->originalBodyRect(), QRectF(0, 0, 320, body));
        EXPECT_FALSE(view->isWPush());
        EXPECT_EQ(view->scrollView()->delegate(), view.data());
        EXPECT_FALSE(view->scrollView()->showsHorizontalScrollIndicator());
    }
    // Returns to the short screen and builds again, because the loop left a page made for 568.
    AppConfig::setOverride(QStringLiteral("screen.height"), QStringLiteral("480"));
    show(reply(kOrderWStepView4Ha));
    UIScrollView* body = view->scrollView();
    const QRectF header = view->originalHeaderRect();

    // A drag's end is recorded and the next scroll clears it.
    body->setContentOffset(QPointF(0, 120));
    // The callback is called by hand, as no real drag takes place. It must note the offset at that
    // moment, 120, together with a time.
    view->scrollViewDidEndDragging(body, true);
    EXPECT_TRUE(view->isDraggingEnd());
    EXPECT_EQ(view->contentOffsetDraggingEnd(), QPointF(0, 120));
    EXPECT_GT(view->timeDraggingEnd(), 0);
    // Setting the offset is itself a scroll and reaches the view through the delegate, so nothing
    // else has to be called to clear the flag.
    body->setContentOffset(QPointF(0, 60));
    EXPECT_FALSE(view->isDraggingEnd());

    // Hiding gives the header no height and lets the body fill the view. This is the state from
    // which the deceleration has to bring both back.
    view->hideHeader();
    EXPECT_EQ(ViewExt::height(view->header()), 0);
    EXPECT_EQ(ViewExt::frame(body), QRectF(0, 0, 320, ViewExt::height(view)));
    // Away from the top a deceleration leaves them.
    view->scrollViewDidEndDecelerating(body);
    EXPECT_EQ(ViewExt::height(view->header()), 0);

    // With animations on, the way back takes time, and the test can tell a gradual return from a
    // jump.
    UIAnimationSettings::setAnimationsEnabled(true);
    body->setContentOffset(QPointF(0, 0));
    QElapsedTimer clock;
    // Started before the callback, so the measured time covers the whole animation.
    clock.start();
    view->scrollViewDidEndDecelerating(body);
    // Directly after the call the header must not be in place yet; together with the wait below
    // this shows that the change is animated.
    EXPECT_NE(ViewExt::frame(view->header()), header);
    // Both frames have to arrive, the header's and the body's. The body returns to its 382 points
    // rather than the full height it had while the header was hidden.
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return ViewExt::frame(view->header()) == header && ViewExt::frame(body) == view->originalBodyRect(); }));
    EXPECT_GE(clock.elapsed(), 250);
}

TEST_F(OrderWStepView4Test, AnUnknownSiteHasNoPickUpNoticeAndAnEmptyRecordShowsEveryRowEmpty)
{
    show(reply(kOrderWStepView4Ct, {{QStringLiteral("site"), QStringLiteral("xx")}}));
    EXPECT_TRUE(orderWStepView4Captions(view).contains(QStringLiteral("提车时请特别注意")));
    // The caption is still there but the return caption follows at once, so blockOf() finds no
    // block for it.
    EXPECT_EQ(blockOf(QStringLiteral("提车时请特别注意")), nullptr);
    EXPECT_EQ(noticeOf(QStringLiteral("还车时请特别注意")),
        OrderWStepView4StaticFile::noticeText(OrderWStepView4StaticFile::Return));

    // A record that was never read: every row shows "", never a pattern or "(null)".
    delete view;
    // No reply is parsed into this record and it has no preview model. The old view was deleted
    // first, since it pointed at the record being replaced.
    details = std::make_unique<OrderWDetails>(QString(), nullptr, nullptr);
    build();
    const QList<OrderFormItem1*> rows = view->findChildren<OrderFormItem1*>();
    // These eleven rows are always built. Optional ones such as 行李, 供应商 and 航班号 do not appear,
    // since they need a value.
    EXPECT_EQ(rowTitles(view),
        (QStringList{QStringLiteral("名称"), QStringLiteral("类型"), QStringLiteral("门数"), QStringLiteral("排档"),
            QStringLiteral("座位"), QStringLiteral("租期"), QStringLiteral("姓名"), QStringLiteral("电话"),
            QStringLiteral("电邮"), QStringLiteral("国家"), QStringLiteral("城市")}));
    for (const OrderFormItem1* row : rows)
        EXPECT_EQ(row->lblField()->text(), QString()) << row->lblTitle()->text().toStdString();
    // Nor a cost it never read.
    EXPECT_EQ(view->header()->lblOrderCostRmb()->text(), Amount::unreadableText());

    // Without a model nothing is built.
    OrderWStepView4 bare(nullptr, navigation);
    // With a null record the call returns without creating even the scroll view, so code that uses
    // scrollView() has to expect null in this state.
    bare.generateSubViews();
    EXPECT_EQ(bare.scrollView(), nullptr);
    EXPECT_TRUE(ViewExt::subviews(&bare).isEmpty());
}

} // namespace

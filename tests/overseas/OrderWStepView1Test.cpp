/*
 * Builds a step from a stored reply that goes through the real parser, then reads the outcome back
 * from the texts, frames and visibility of its child views. A test usually hands a site and reply
 * bytes to the fixture's make, often a sample with a single value changed, so that neighbouring
 * cases differ in one thing. make keeps the step in a shared pointer member, and the lookups by
 * block type read the content view of that same step. The pointer clears itself when the step is
 * deleted, which lets a loop delete and build again. Taps are made by calling the views' own
 * handlers, and alerts, pushed screens and the terms page are then inspected through their fakes
 * or the top alert.
 */
#include "overseas/OrderWStepView1.h"

#include "FakeFlows.h"
#include "FakeWebView.h"
#include "FormFingers.h"
#include "SampleReplies.h"
#include "ScreenStackTest.h"
#include "TestSupport.h"

#include "core/booking/RentalInfoView.h"
#include "core/booking/Takedropoff.h"
#include "core/flow/StoreSystemMapEntry.h"
#include "core/forms/PayItem.h"
#include "core/ui/ActionSheetPicker.h"
#include "core/ui/CaptionView.h"
#include "core/ui/CheckboxView.h"
#include "overseas/CarOverview.h"
#include "overseas/CarPictureView.h"
#include "overseas/TakeRegion.h"
#include "overseas/TipsItem.h"
#include "overseas/models/ExtraLocalPay.h"
#include "overseas/models/ExtraOrderPay.h"
#include "overseas/models/OrderPreviewWModel.h"
#include "platform/ui/LabelExt.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/ViewExt.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

// The tests edit these samples by exact byte text. Reformatting one, for instance with a blank
// after a colon, breaks the replacements even though the JSON still means the same.
const QString kOrderWStepView1Tj = QStringLiteral("mobile/book_tj.php/one-way-notice.json");
const QString kOrderWStepView1Ha = QStringLiteral("mobile/book_ha.php/stores-with-fee.json");
const QString kOrderWStepView1Ct = QStringLiteral("mobile/book_ct.php/partpaid-deposit.json");

// The sample with one text replaced, for a neighbour of a sample.
QByteArray sample(const QString& name, const QByteArray& from = {}, const QByteArray& to = {})
{
    QByteArray bytes = SampleReplies::read(name);
    if (!from.isEmpty()) {
        // A text that does not occur would leave the sample unchanged and let a case pass without
        // testing its value. It is an EXPECT because ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(bytes.contains(from)) << from.constData();
        // Every occurrence is replaced, so the text must be specific enough to hit only the record
        // that is meant.
        bytes.replace(from, to);
    }
    return bytes;
}

// Captions at any depth count, unlike in blocks(), which sees direct subviews only. A caption
// without a text adds an empty string instead of being skipped, and the first test relies on that
// for the terms caption.
QStringList captions(const QWidget* step)
{
    QStringList titles;
    for (const CaptionView* caption : step->findChildren<CaptionView*>())
        titles << caption->label()->text();
    return titles;
}

// Gives each test a host area inside the window and at most one current step. Blocks are found
// again through the step after each build, because pointers into a deleted step are dangling.
class OrderWStepView1Test : public ScreenStackTest
{
protected:
    void SetUp() override
    {
        ScreenStackTest::SetUp();
        // The host is a child of the base's window, so it is made after the base's set-up and
        // deleted before the base's tear-down.
        host = new QWidget(&window);
        // make gives the step no geometry of its own. The first test expects the step at 0, 0 with
        // this 320 by 366 size, so the size has to come from here.
        host->setGeometry(0, 64, 320, 366);
        host->show();
    }
    void TearDown() override
    {
        closeAlerts();
        delete host;
        // deleteLater only posts an event. Sending those events now keeps objects that are waiting
        // for deletion from living on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScreenStackTest::TearDown();
    }
    // Order matters: the reply is parsed before the step receives the model, and the agreement
    // callback is set before the blocks are generated, so a report made during building would be
    // caught too. The caller deletes an earlier step first, as step is simply overwritten.
    OrderWStepView1* make(const QString& site, const QByteArray& reply)
    {
        auto model = std::make_shared<OrderPreviewWModel>(12, 34, site, nullptr);
        // 0 is the result for a reply that was taken. A failure is reported, but the step is still
        // built, since this function has to return one.
        EXPECT_EQ(model->parseReply(reply), 0);
        step = new OrderWStepView1(model, navigation);
        step->setOwnerRequestment(&owner);
        step->setSelRequestment([this](bool agreed) { agreements << agreed; });
        step->generateSubViews();
        ViewExt::addSubview(host, step);
        step->show();
        return step;
    }
    // Looks at the direct subviews of the content view and keeps their order, so callers can use
    // first(), last() and indexes to pick a row. Hidden blocks are included.
    template <class Block> QList<Block*> blocks() const
    {
        QList<Block*> found;
        for (QWidget* view : ViewExt::subviews(step->contentView())) {
            if (auto* block = qobject_cast<Block*>(view))
                found << block;
        }
        return found;
    }
    // Null when the step has no such block, which tests also use to prove absence, as for the
    // drop-off block on the tj site. With several of a type, such as PayItem, it is the first one.
    template <class Block> Block* block() const
    {
        const QList<Block*> found = blocks<Block>();
        return found.isEmpty() ? nullptr : found.first();
    }
    // A snapshot in subview order, hidden blocks included, so that two snapshots can be compared
    // entry by entry before and after a toggle.
    QList<QRectF> frames() const
    {
        QList<QRectF> all;
        for (QWidget* view : ViewExt::subviews(step->contentView()))
            all << ViewExt::frame(view);
        return all;
    }

    QWidget* host = nullptr;
    // Turns null when the step is deleted, whether by a test or together with the host. That makes
    // the delete at the start of a loop harmless in its first round, when there is no step yet.
    QPointer<OrderWStepView1> step;
    QObject owner;
    // Filled by the callback set in make, one entry for each report, so both the number of reports
    // and their order can be checked.
    QList<bool> agreements;
    FakeFlows flows;
};

TEST_F(OrderWStepView1Test, StacksEveryBlockTenApartInTheHostsBounds)
{
    make(QStringLiteral("ha"), sample(kOrderWStepView1Ha));
    EXPECT_EQ(ViewExt::frame(step), QRectF(0, 0, 320, 366));
    EXPECT_EQ(ViewExt::backgroundColor(step), QColor(250, 250, 250));
    EXPECT_FALSE(step->showsHorizontalScrollIndicator());
    // Car, dates, pick-up, drop-off, fuel and damage tips, both extra captions with their
    // rows, the terms caption and its hidden page.
    EXPECT_EQ(captions(step),
        (QStringList{QStringLiteral("燃油政策"), QStringLiteral("碰撞险起赔额"),
            QStringLiteral("额外服务--需在本次订单支付"), QStringLiteral("额外服务--需在当地支付"), QString()}));
    const QList<QWidget*> views = ViewExt::subviews(step->contentView());
    // Negative until the first visible block has been passed. The first block has no predecessor,
    // so its own top is not checked.
    qreal bottom = -1;
    for (QWidget* view : views) {
        // The hidden terms page has a frame but takes no room. Counting it would break both the
        // spacing and the content height, which ends 10 below the last visible block.
        if (ViewExt::isHidden(view))
            continue;
        if (bottom >= 0) {
            EXPECT_EQ(ViewExt::y(view), bottom + 10) << view->metaObject()->className();
        }
        bottom = ViewExt::maxY(view);
    }
    EXPECT_EQ(step->contentSize().height(), bottom + 10);
    EXPECT_EQ(ViewExt::x(block<RentalInfoView>()), 8);
    EXPECT_EQ(ViewExt::x(block<TakeRegion>()), 8);
}

TEST_F(OrderWStepView1Test, TjShowsTheOneWayNoticeWithItsLinkOrTheReservationNoticeWithout)
{
    // The first case replaces the text with itself, which changes nothing but still proves that
    // the sample carries a one_way of 1. Only the second case alters the reply.
    const struct {
        QByteArray oneWay;
        QString startsWith;
        bool link;
    } cases[] = {{"1", QStringLiteral("由于您选择了异地还车"), true}, {"0", QStringLiteral("由于车型紧张"), false}};
    for (const auto& c : cases) {
        delete step;
        make(QStringLiteral("tj"), sample(kOrderWStepView1Tj, "\"one_way\":1", "\"one_way\":" + c.oneWay));
        TakeRegion* region = block<TakeRegion>();
        ASSERT_NE(region, nullptr);
        EXPECT_TRUE(region->lblAddress()->text().startsWith(c.startsWith)) << c.oneWay.constData();
        // The link button and the view drawn under it belong together: both show with the one-way
        // notice and both are hidden with the reservation notice.
        EXPECT_EQ(ViewExt::isHidden(region->helpButton()), !c.link);
        EXPECT_EQ(ViewExt::isHidden(region->view()), !c.link);
        EXPECT_FALSE(ViewExt::isHidden(region->lbl()));
        // The map button is checked through its parent, because the holder is what gets hidden and
        // the button's own flag need not change.
        EXPECT_TRUE(ViewExt::isHidden(region->btnMap()->parentWidget()));
        EXPECT_EQ(block<Takedropoff>(), nullptr);
        // The counter extras count from none to what is left, without a price.
        PayItem* extra = block<PayItem>();
        ASSERT_NE(extra, nullptr);
        EXPECT_EQ(extra->style(), PayItem::StyleCount);
        EXPECT_EQ(extra->count(), 4);
        EXPECT_TRUE(ViewExt::isHidden(extra->lblPrice()));
        // A tip without a title leaves out its caption and row; included offers are listed.
        EXPECT_FALSE(captions(step).contains(QStringLiteral("碰撞险起赔额")));
        EXPECT_TRUE(captions(step).contains(QStringLiteral("订单价格包含以下内容")));
        // Puts the block 10 below the top edge for the picture. Frames are read in content
        // coordinates, so scrolling does not affect the checks.
        step->setContentOffset(QPointF(0, ViewExt::y(region) - 10));
        if (c.link)
            TestSupport::savePicture(&window, QStringLiteral("step1-tj-notice"));
    }
}

TEST_F(OrderWStepView1Test, ATallNoticeGrowsThePickUpBlockByTheExtraHeightAndMovesTheLink)
{
    // No step is involved here. The region is loaded alone, so its heights are those of the nib
    // before any text has been set.
    TakeRegion* region = TakeRegion::loadFromNib();
    ASSERT_NE(region, nullptr);
    // The region has no parent that would delete it, so the test owns it.
    std::unique_ptr<TakeRegion> owned(region);
    const qreal height = ViewExt::height(region);
    const qreal label = ViewExt::height(region->lblAddress());
    const QRectF link = ViewExt::frame(region->helpButton());
    // A text that fits must leave both the block and the link where the nib has them. The block
    // grows when needed but does not shrink to a short text.
    region->setAddress(QStringLiteral("短"));
    EXPECT_EQ(ViewExt::height(region), height);
    EXPECT_EQ(ViewExt::frame(region->helpButton()), link);

    // Each of the twelve line breaks is replaced by the phrase plus a break, which gives twelve
    // lines. Breaks that were just inserted are not replaced again.
    const QString tall
        = QString(12, QLatin1Char('\n')).replace(QLatin1Char('\n'), QStringLiteral("很长的提示文字，\n"));
    // Measured with the label's own font, break mode and width limit, so the expected height
    // follows the font of the machine instead of being a fixed number.
    const qreal needed = LabelExt::sizeWithFont(tall, region->lblAddress()->font(),
        QSizeF(TakeRegion::kTextWidth, TakeRegion::kTextHeight), region->lblAddress()->lineBreakMode())
                             .height();
    // If the text fitted the label, the growth checked below would be zero or negative and the
    // test would prove nothing.
    ASSERT_GT(needed, label);
    region->setAddress(tall);
    // Only the difference is added: a text needing 30 more than the label had makes the block 30
    // taller, and the space around the label stays as it was.
    EXPECT_EQ(ViewExt::height(region), height + needed - label);
    EXPECT_EQ(ViewExt::height(region->lblAddress()), needed);
    EXPECT_EQ(ViewExt::frame(region->helpButton()), QRectF(80, 153, 220, 20));
    // The line lies inside the link's frame: its top of 171 is 18 below the link's 153, and it
    // runs from 100 to 280 within the link's 80 to 300, so 20 is left free on both sides.
    EXPECT_EQ(ViewExt::frame(region->view()), QRectF(100, 171, 180, 1));
    EXPECT_EQ(region->lblAddress()->text(), tall);
}

TEST_F(OrderWStepView1Test, HaShowsBothStoresAndTheOneWayFeeOnlyWhenItIsNotZero)
{
    make(QStringLiteral("ha"), sample(kOrderWStepView1Ha));
    Takedropoff* dropoff = block<Takedropoff>();
    ASSERT_NE(dropoff, nullptr);
    EXPECT_EQ(dropoff->lblAddress()->text(), QStringLiteral("Piccadilly Station, Manchester M1 2QF"));
    EXPECT_EQ(ViewExt::y(dropoff->lblAddress()), 45);
    EXPECT_TRUE(ViewExt::isHidden(dropoff->lblTime()));
    EXPECT_EQ(ViewExt::x(dropoff), 8);
    EXPECT_EQ(dropoff->iconBtn()->titleForState(UIControlStateNormal), QStringLiteral("还车点"));
    // The block must reach at least to the end of its address, otherwise a long address would run
    // into the block below.
    EXPECT_GE(ViewExt::height(dropoff), ViewExt::maxY(dropoff->lblAddress()));
    CarOverview* car = block<CarOverview>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->lblOnewaycharge()->text(), QStringLiteral("异地还车费 (门店支付)"));
    EXPECT_EQ(car->special_offer()->text(), QStringLiteral("￥35"));
    EXPECT_EQ(car->special_offer()->textColor(), QColor(232, 66, 7));
    EXPECT_FALSE(ViewExt::isHidden(car->helpButton()));
    EXPECT_FALSE(ViewExt::isHidden(car->lblTrunkB()));
    EXPECT_EQ(car->lblCarModel()->text(), QStringLiteral("紧凑型 | 手动档 | 5门 | 无空调"));
    step->setContentOffset(QPointF(0, ViewExt::y(block<TakeRegion>()) - 10));
    TestSupport::savePicture(&window, QStringLiteral("step1-ha-stores-fee"));

    // The pick-up store opens on the system map with its address and name.
    flows.fakeEntries<StoreSystemMapEntry>();
    // The fake entry has to be in place before the tap. The tap then records the flow in
    // flows.made and pushes a FakeFlowScreen that keeps the arguments it was opened with.
    block<TakeRegion>()->acPressed();
    ASSERT_EQ(flows.made, QStringList{QStringLiteral("storeSystemMap")});
    auto* map = qobject_cast<FakeFlowScreen*>(navigation->topViewController());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->arguments<StoreSystemMapEntry>(),
        (StoreSystemMapEntry{.address = QStringLiteral("Heathrow Airport, Terminal 5, Hounslow TW6 2GA"),
            .name = QStringLiteral("London Heathrow")}));

    delete step;
    // The same sample with a fee of 0. The old car pointer went away with the deleted step, so the
    // block is looked up again before the checks.
    make(QStringLiteral("ha"),
        sample(kOrderWStepView1Ha, "\"one_way_charge_rmb\":\"35\"", "\"one_way_charge_rmb\":\"0\""));
    car = block<CarOverview>();
    EXPECT_TRUE(ViewExt::isHidden(car->helpButton()));
    // Only the fee caption is ruled out here. The label may hold another text when there is no
    // fee.
    EXPECT_NE(car->lblOnewaycharge()->text(), QStringLiteral("异地还车费 (门店支付)"));
    EXPECT_TRUE(car->special_offer()->text().isEmpty());
}

TEST_F(OrderWStepView1Test, TheOneWayFeeIsReadToTheFenAndOneThatCannotBeReadIsStillTold)
{
    // The fee is raw JSON: with inner quotes it is a string, while 12.5 is a number, and both
    // forms must be read. An amount loses its trailing zero, so 35.50 shows as 35.5. Zero, empty
    // and null mean no fee, whereas a negative or unreadable value is shown as still to be
    // confirmed.
    const struct {
        QByteArray fee;
        QString shown; // empty: no fee line
    } cases[] = {
        {R"("35.50")", QStringLiteral("￥35.5")},
        {R"("0.40")", QStringLiteral("￥0.4")},
        {"12.5", QStringLiteral("￥12.5")},
        {R"("0.00")", QString()},
        {R"("")", QString()},
        {"null", QString()},
        {R"("-35")", QStringLiteral("价格待确认")},
        {R"("NaN")", QStringLiteral("价格待确认")},
        {R"("面议")", QStringLiteral("价格待确认")},
    };
    for (const auto& c : cases) {
        if (step)
            delete step;
        make(QStringLiteral("ha"),
            sample(kOrderWStepView1Ha, "\"one_way_charge_rmb\":\"35\"", "\"one_way_charge_rmb\":" + c.fee));
        CarOverview* car = block<CarOverview>();
        ASSERT_NE(car, nullptr);
        // One flag drives three checks, since caption, amount and help button must appear and
        // vanish together. A fee of 0.00 shows none of them, and an unreadable one shows all
        // three.
        const bool told = !c.shown.isEmpty();
        EXPECT_EQ(car->lblOnewaycharge()->text() == QStringLiteral("异地还车费 (门店支付)"), told) << c.fee.constData();
        EXPECT_EQ(car->special_offer()->text(), c.shown) << c.fee.constData();
        EXPECT_EQ(!ViewExt::isHidden(car->helpButton()), told) << c.fee.constData();
        // The help button never covers the fee.
        if (told) {
            // Compares with the right end of the text as drawn, not of the label's frame, because
            // the two widths can differ. The longer text for an unconfirmed price is covered this
            // way as well.
            EXPECT_GE(ViewExt::x(car->helpButton()),
                ViewExt::x(car->special_offer())
                    + car->special_offer()->sizeThatFits(ViewExt::size(car->special_offer())).width())
                << c.fee.constData();
        }
        if (c.fee == R"("35.50")")
            TestSupport::savePicture(&window, QStringLiteral("overseas_one_way_fee_decimals"));
    }
}

TEST_F(OrderWStepView1Test, CtPartpaidShowsTheDepositBlockAndTheOffers)
{
    make(QStringLiteral("ct"), sample(kOrderWStepView1Ct));
    CarOverview* car = block<CarOverview>();
    ASSERT_NE(car, nullptr);
    // The ct site swaps the whole price area: the ordinary price view is hidden and the deposit
    // view takes over.
    EXPECT_TRUE(ViewExt::isHidden(car->priceView()));
    EXPECT_FALSE(ViewExt::isHidden(car->tcPriceView()));
    // The expected texts agree with each other: 30 as deposit and 97.5 at arrival make 127.5,
    // which is also 3 days at 42.5.
    EXPECT_EQ(car->lblTcTotalPrice()->text(), QStringLiteral("￥127.5"));
    EXPECT_EQ(car->lblIsDeposit_rmb()->text(), QStringLiteral("￥30"));
    EXPECT_EQ(car->lblIsArrival_pay_rmb()->text(), QStringLiteral("￥97.5"));
    EXPECT_EQ(car->lblTcDayPrice()->text(), QStringLiteral("￥42.5X3天"));
    // Each offer is followed by a comma, the last one included. The label is the same one that
    // shows the one-way fee in the ha tests.
    EXPECT_EQ(car->special_offer()->text(), QStringLiteral("a,b,c,"));
    EXPECT_EQ(car->lblCarModel()->text(), QStringLiteral("IDAR | 中型 | 自动档 | 4门 | 空调"));
    EXPECT_EQ(car->lblCarName()->text(), QStringLiteral("Ford Focus 或同组车型"));
    EXPECT_TRUE(ViewExt::isHidden(car->lblTrunkS()));
    // With the trunk label hidden, the seats label moves to 8 left of that label's position so
    // that no gap remains.
    EXPECT_EQ(ViewExt::x(car->lblSeats()), ViewExt::x(car->lblTrunkS()) - 8);
    // No fuel tip title: neither its caption nor a row.
    EXPECT_FALSE(captions(step).contains(QStringLiteral("燃油政策")));
    for (const TipsItem* tip : blocks<TipsItem>())
        EXPECT_NE(tip->tips(), QStringLiteral("同油量取还"));
    // Counter extras by their type, each standing for its record.
    const QList<PayItem*> rows = blocks<PayItem>();
    // Must stop the test on failure, since the rows are indexed right below.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->style(), PayItem::StyleCount);
    EXPECT_EQ(rows[0]->count(), 10);
    EXPECT_EQ(rows[1]->style(), PayItem::StyleCheck);
    // The step can lead from a row back to the record it was built from. Whoever is handed a row
    // in a callback needs this to learn which extra changed.
    EXPECT_EQ(step->extraLocalPayOf(rows[0])->extraId(), QStringLiteral("101.EQP"));
    TestSupport::savePicture(&window, QStringLiteral("step1-ct-deposit"));

    delete step;
    // Adds a fourth offer to the three of the sample. The offers are then hidden altogether, not
    // cut off after the third.
    make(QStringLiteral("ct"),
        sample(kOrderWStepView1Ct, R"({"special_offer":"c"}])", R"({"special_offer":"c"},{"special_offer":"d"}])"));
    EXPECT_TRUE(ViewExt::isHidden(block<CarOverview>()->special_offer()));
    EXPECT_TRUE(ViewExt::isHidden(block<CarOverview>()->lblOnewaycharge()));
}

// A day price, a total or a counter payment the preview does not give as an amount is never
// ￥0: each waits to be confirmed, while a real 0 at the counter beside a real total stays.
TEST_F(OrderWStepView1Test, TheCarSummaryShowsNoPriceItCannotRead)
{
    // The text for an amount that cannot be trusted to be a number. It takes the place of the
    // price and, for ct, of the day count behind it too.
    const QString none = QStringLiteral("价格待确认");
    // Each row gives the replacements and the texts expected for day, total and counter. A counter
    // payment of 0 is believed only beside a readable total: with 127.5 it shows as ￥0, but with a
    // total of 0 or none at all it waits to be confirmed.
    const struct {
        const char* name;
        QString site;
        QList<std::pair<QByteArray, QByteArray>> replaced;
        QString day;
        QString total;
        QString arrival; // the deposit block only
    } cases[] = {
        {"ct as given", QStringLiteral("ct"), {}, QStringLiteral("￥42.5X3天"), QStringLiteral("￥127.5"),
            QStringLiteral("￥97.5")},
        {"ct day 0", QStringLiteral("ct"), {{R"("unit_price_rmb":"42.5")", R"("unit_price_rmb":"0")"}}, none,
            QStringLiteral("￥127.5"), QStringLiteral("￥97.5")},
        {"ct day missing", QStringLiteral("ct"), {{R"("unit_price_rmb":"42.5",)", ""}}, none, QStringLiteral("￥127.5"),
            QStringLiteral("￥97.5")},
        {"ct day unreadable", QStringLiteral("ct"), {{R"("unit_price_rmb":"42.5")", R"("unit_price_rmb":"面议")"}},
            none, QStringLiteral("￥127.5"), QStringLiteral("￥97.5")},
        {"ct nothing at the counter", QStringLiteral("ct"), {{R"("arrival_pay_rmb":"97.5")", R"("arrival_pay_rmb":0)"}},
            QStringLiteral("￥42.5X3天"), QStringLiteral("￥127.5"), QStringLiteral("￥0")},
        {"ct counter unreadable", QStringLiteral("ct"),
            {{R"("arrival_pay_rmb":"97.5")", R"("arrival_pay_rmb":"到店询问")"}}, QStringLiteral("￥42.5X3天"),
            QStringLiteral("￥127.5"), none},
        {"ct counter 0 of a total 0", QStringLiteral("ct"),
            {{R"("arrival_pay_rmb":"97.5")", R"("arrival_pay_rmb":"0")"},
                {R"("base_price_rmb":"127.5")", R"("base_price_rmb":"0")"}},
            QStringLiteral("￥42.5X3天"), none, none},
        {"ct counter of no total", QStringLiteral("ct"), {{R"("base_price_rmb":"127.5",)", ""}},
            QStringLiteral("￥42.5X3天"), none, none},
        {"ha as given", QStringLiteral("ha"), {}, QStringLiteral("￥326.67"), QStringLiteral("￥980"), {}},
        {"ha day 0", QStringLiteral("ha"), {{R"("unit_price_rmb":"326.67")", R"("unit_price_rmb":0)"}}, none,
            QStringLiteral("￥980"), {}},
        {"ha day null", QStringLiteral("ha"), {{R"("unit_price_rmb":"326.67")", R"("unit_price_rmb":null)"}}, none,
            QStringLiteral("￥980"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Read without a replacement, since sample() takes just one pair and some cases need two.
        // The loop below repeats its check that the text is really there.
        QByteArray reply = sample(c.site == QLatin1String("ct") ? kOrderWStepView1Ct : kOrderWStepView1Ha);
        for (const auto& [from, to] : c.replaced) {
            ASSERT_TRUE(reply.contains(from)) << from.constData();
            reply.replace(from, to);
        }
        delete step;
        make(c.site, reply);
        CarOverview* car = block<CarOverview>();
        ASSERT_NE(car, nullptr);
        // The sites use different labels. ct writes price and days into one text, as in ￥42.5X3天,
        // while ha keeps the 3天 in a label of its own, which must stay even when the day price is
        // unknown.
        if (c.site == QLatin1String("ct")) {
            EXPECT_EQ(car->lblTcDayPrice()->text(), c.day);
            EXPECT_EQ(car->lblTcTotalPrice()->text(), c.total);
            EXPECT_EQ(car->lblIsArrival_pay_rmb()->text(), c.arrival);
        } else {
            EXPECT_EQ(car->lblDayPrice()->text(), c.day);
            EXPECT_EQ(car->lblDays()->text(), QStringLiteral("3天"));
            EXPECT_EQ(car->lblTotalPrice()->text(), c.total);
        }
        if (QByteArray(c.name) == "ct day 0")
            TestSupport::savePicture(&window, QStringLiteral("step1-ct-no-day-price"));
    }
}

// A counter extra is free only when the preview says 0; one it gives no price for waits to be
// confirmed.
TEST_F(OrderWStepView1Test, ACounterExtraWithoutAReadablePriceIsNotFree)
{
    const struct {
        QByteArray price; // empty: no "price" key
        QString shown;
    } cases[] = {
        {R"("12")", QStringLiteral("GBP 12")},
        {"0", QStringLiteral("免费")},
        {R"("0.00")", QStringLiteral("免费")},
        {"", QStringLiteral("价格待确认")},
        {"null", QStringLiteral("价格待确认")},
        {R"("")", QStringLiteral("价格待确认")},
        {R"("另询")", QStringLiteral("价格待确认")},
        {"-3", QStringLiteral("价格待确认")},
    };
    for (const auto& c : cases) {
        delete step;
        // Key and trailing comma are replaced as one piece, so an empty price removes the key
        // completely and the JSON stays valid. A case of -3 gives "price":-3, in its place.
        const QByteArray price = c.price.isEmpty() ? QByteArray() : R"("price":)" + c.price + ",";
        make(QStringLiteral("ha"), sample(kOrderWStepView1Ha, R"("price":"12",)", price));
        const QList<PayItem*> rows = blocks<PayItem>();
        // The ha sample yields two rows, the prepaid extra first and the counter extra last.
        // last() below is therefore the row whose price was changed.
        ASSERT_EQ(rows.size(), 2) << c.price.constData();
        EXPECT_EQ(rows.last()->lblPrice()->text(), c.shown) << c.price.constData();
    }
}

TEST_F(OrderWStepView1Test, WithoutExtrasBothExtraCaptionsStay)
{
    // A reply with hardly any data is still taken. The captions must not depend on there being
    // rows below them.
    make(QStringLiteral("ct"), R"({"success":true,"data":{"site":"ct"}})");
    EXPECT_TRUE(captions(step).contains(QStringLiteral("额外服务--需在本次订单支付")));
    EXPECT_TRUE(captions(step).contains(QStringLiteral("额外服务--需在当地支付")));
    EXPECT_TRUE(blocks<PayItem>().isEmpty());
}

TEST_F(OrderWStepView1Test, PrepaidExtrasAreCheckRowsTellingTheOwnerOfChanges)
{
    QObject payOwner;
    QList<PayItem*> changed;
    // make offers no place to set the pay callback between construction and generateSubViews, so
    // the step is built by hand here in the same order.
    auto model = std::make_shared<OrderPreviewWModel>(12, 34, QStringLiteral("ha"), nullptr);
    ASSERT_EQ(model->parseReply(sample(kOrderWStepView1Ha)), 0);
    step = new OrderWStepView1(model, navigation);
    step->setOwnerPayItem(&payOwner);
    step->setSelPayItem([&changed](PayItem* item) { changed << item; });
    step->generateSubViews();
    ViewExt::addSubview(host, step);
    PayItem* prepaid = blocks<PayItem>().first();
    EXPECT_EQ(prepaid->style(), PayItem::StyleCheck);
    EXPECT_EQ(prepaid->currency(), QStringLiteral("￥"));
    EXPECT_EQ(prepaid->price(), Amount::fromYuan(120.0f));
    EXPECT_FALSE(ViewExt::isHidden(prepaid->btnDetail()));
    ASSERT_NE(step->extraOrderPayOf(prepaid), nullptr);
    EXPECT_EQ(step->extraOrderPayOf(prepaid)->extraId(), 51);
    // Sets the value and reports it. The callback must deliver the row itself, and exactly once.
    prepaid->setValueWithCallBack(1);
    EXPECT_EQ(changed, QList<PayItem*>{prepaid});
}

TEST_F(OrderWStepView1Test, TheAgreementBoxStartsTickedAndReportsOnlyChanges)
{
    make(QStringLiteral("ct"), sample(kOrderWStepView1Ct));
    ASSERT_NE(step->leftControl(), nullptr);
    EXPECT_TRUE(step->leftControl()->isSelected());
    // The box is ticked while the blocks are being built, with the callback already set, and that
    // first tick must not be reported.
    EXPECT_TRUE(agreements.isEmpty());
    step->leftControl()->onClick();
    step->leftControl()->onClick();
    // Starting from ticked, the first tap gives false and the second true.
    EXPECT_EQ(agreements, (QList<bool>{false, true}));
    // The expand box is no agreement.
    step->rightControl()->onClick();
    EXPECT_EQ(agreements.size(), 2);
}

TEST_F(OrderWStepView1Test, TogglingTheTermsTwiceReturnsEveryBlockAndTheHeight)
{
    make(QStringLiteral("ha"), sample(kOrderWStepView1Ha));
    auto* page = qobject_cast<FakeWebView*>(step->wbvRequestment());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(ViewExt::isHidden(page));
    EXPECT_EQ(page->loadedHtml(), QStringLiteral("<p>须持有驾照满一年。</p>"));
    // The fake page takes on its height only with finishLoad. Doing this while the page is hidden
    // shows that its frame follows the content even when closed.
    page->setContentHeight(120);
    page->finishLoad();
    EXPECT_EQ(ViewExt::height(page), 120);
    // Taken after loading, so the page has its final height in both snapshots and the whole list
    // can be compared at the end.
    const QList<QRectF> before = frames();
    const qreal height = step->contentSize().height();

    step->rightControl()->onClick();
    EXPECT_FALSE(ViewExt::isHidden(page));
    // The open page adds its own 120 and the usual gap of 10.
    EXPECT_EQ(step->contentSize().height(), height + 130);
    step->setContentOffset(QPointF(0, ViewExt::y(page) - 60));
    TestSupport::savePicture(&window, QStringLiteral("step1-terms-open"));
    // The scrolling served only the picture and is undone before the page is closed.
    step->setContentOffset(QPointF());
    step->rightControl()->onClick();
    EXPECT_TRUE(ViewExt::isHidden(page));
    EXPECT_EQ(step->contentSize().height(), height);
    EXPECT_EQ(frames(), before);
}

TEST_F(OrderWStepView1Test, ATermsPageThatLoadsWhileOpenKeepsTheEndInReachAfterACollapse)
{
    make(QStringLiteral("ha"), sample(kOrderWStepView1Ha));
    auto* page = qobject_cast<FakeWebView*>(step->wbvRequestment());
    ASSERT_NE(page, nullptr);
    const QList<QRectF> before = frames();
    const qreal height = step->contentSize().height();
    // The height the page has before anything was loaded. Opening early must already reserve this
    // room plus the gap of 10.
    const qreal loadingHeight = ViewExt::height(page);

    // Opened before the page is ready, then it loads taller and, a second time, shorter.
    step->rightControl()->onClick();
    EXPECT_EQ(step->contentSize().height(), height + loadingHeight + 10);
    // The taller load comes first, so the second one has to take room away. The end must be 910
    // and then 130 beyond the closed height; adding up the two loads would be wrong.
    for (const qreal loaded : {900.0, 120.0}) {
        page->setContentHeight(loaded);
        page->finishLoad();
        EXPECT_EQ(ViewExt::height(page), loaded);
        EXPECT_EQ(step->contentSize().height(), height + loaded + 10) << loaded;
        EXPECT_EQ(step->contentSize().height(), ViewExt::maxY(page) + 10) << loaded;
    }

    // Closed: the blocks and the end are where they were, the agreement box within reach.
    step->rightControl()->onClick();
    EXPECT_EQ(step->contentSize().height(), height);
    // The last entry, the terms page, is left out: it was loaded between the snapshots, so its
    // height is now 120 and no longer the loading height.
    EXPECT_EQ(frames().mid(0, before.size() - 1), before.mid(0, before.size() - 1));
    // The terms caption has an empty title, so it is recognised by the agreement box it holds.
    CaptionView* caption = nullptr;
    for (CaptionView* each : blocks<CaptionView>()) {
        if (each->leftControl() == step->leftControl())
            caption = each;
    }
    ASSERT_NE(caption, nullptr);
    step->setContentOffset(step->maximumContentOffset());
    // Scrolled to the very end, the lower edge of the caption must still lie inside the visible
    // part. An end set too high would put the box out of reach.
    EXPECT_LE(ViewExt::maxY(caption), step->contentOffset().y() + ViewExt::height(step));
    TestSupport::savePicture(&window, QStringLiteral("overseas_terms_collapsed_end"));
}

TEST_F(OrderWStepView1Test, TheCarPictureDropsOverTheWindowAndGoesOnTap)
{
    make(QStringLiteral("ha"), sample(kOrderWStepView1Ha));
    CarOverview* car = block<CarOverview>();
    car->acPressed();
    // Searched from the window, because the overlay is placed there and not inside the step or the
    // host.
    auto* picture = window.findChild<CarPictureView*>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->parentWidget(), &window);
    // The overlay leaves the top 20 of the window free and covers the rest, so its height is the
    // window's less 20.
    EXPECT_EQ(ViewExt::frame(picture), QRectF(0, 20, window.width(), window.height() - 20));
    TestSupport::savePicture(&window, QStringLiteral("car-picture-overlay"));
    QPointer<CarPictureView> alive = picture;
    picture->onClick();
    // The overlay is not deleted inside the tap itself. The event loop runs briefly and pending
    // deletions are sent before the pointer is checked.
    QTest::qWait(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(OrderWStepView1Test, OnlyWebPicturesAreFetched)
{
    CarPictureView* picture = CarPictureView::carPictureView();
    ASSERT_NE(picture, nullptr);
    // The view starts exactly one height above the top edge, out of sight, so that it can drop in
    // from there.
    EXPECT_EQ(ViewExt::y(picture), -ViewExt::height(picture));
    picture->setImageUrl(QStringLiteral("file:///etc/passwd"));
    // The path names a text file, so an image that is present here cannot have been read from it.
    EXPECT_FALSE(picture->imageView()->image().isNull());
    picture->onClick();
}

TEST_F(OrderWStepView1Test, HelpAlertsKeepTheirBlanksAndBreaks)
{
    make(QStringLiteral("ha"), sample(kOrderWStepView1Ha));
    // The actions are stored as functions so that each block is looked up and tapped only when its
    // turn comes. The expected parts include trailing blanks and line breaks, which would be lost
    // if the text were trimmed.
    const struct {
        std::function<void()> open;
        QString title;
        QString part;
    } cases[] = {
        {[this] { block<CarOverview>()->btn(); }, QStringLiteral("异地还车费参考价格"),
            QStringLiteral("此费用在门店支付。 ")},
        {[this] { block<TakeRegion>()->btn(); }, QStringLiteral("异地还车费参考价格"),
            QStringLiteral("\n\n* 德国 \n德国境内")},
        {[this] { block<CarOverview>()->onClickMore(); }, QStringLiteral("什么是车型组"),
            QStringLiteral("您就只能选择丰田corolla了。")},
    };
    for (const auto& c : cases) {
        c.open();
        UIAlertView* shown = UIAlertView::topAlert();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->title(), c.title);
        EXPECT_TRUE(shown->message().contains(c.part)) << c.part.toStdString();
        // The alert is closed before the next round, otherwise topAlert could still return the one
        // just checked.
        closeAlerts();
    }
}

} // namespace

/*
 * Fills the two chauffeur cells, the search list row and the price cell, and reads back their
 * texts, frames and hidden or enabled states. The static text builders are tried alone on small
 * tables; the cells are then built whole and filled through their setters. One cell is often
 * filled several times in a row, so that anything an earlier value left behind makes a later check
 * fail. The last test clicks the price cell's two buttons and records which callbacks are reached
 * while the target lives and after it is gone.
 */
#include "TestSupport.h"

#include "chauffeur/models/DaijiaDriveQuotationInfo.h"
#include "chauffeur/views/DaiJiaPriceCell.h"
#include "chauffeur/views/DaijiaSearchListCell.h"
#include "core/foundation/SignedAmount.h"
#include "platform/ui/LabelExt.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace
{

TEST(ChauffeurCellsTest, TheListRowWritesTitleBrandAndFigures)
{
    // A year of "0" counts as no year, just like an empty one: both give the bare name, while
    // "2012" puts "2012款" in front of it.
    const struct {
        const char* year;
        const char* title;
    } titles[] = {{"2012", "2012款帕萨特"}, {"0", "帕萨特"}, {"", "帕萨特"}};
    for (const auto& t : titles)
        EXPECT_EQ(DaijiaSearchListCell::titleText(t.year, "帕萨特"), QString::fromUtf8(t.title)) << t.year;

    // Parts without a value drop out together with their slash. A train of "0" is such a part, so
    // "0", "7", "AT" gives "7座/自动挡"; a train of "3" becomes "3厢", but "SUV" is written as it
    // stands. "CVT" has no text here and leaves the line empty.
    const struct {
        const char *train, *seats, *gearbox, *figures;
    } figures[] = {{"0", "7", "AT", "7座/自动挡"}, {"", "", "", ""}, {"3", "5", "MT", "3厢/5座/手动挡"},
        {"", "", "CVT", ""}, {"SUV", "5", "AT", "SUV/5座/自动挡"}};
    for (const auto& f : figures) {
        EXPECT_EQ(DaijiaSearchListCell::paramText(f.train, f.seats, f.gearbox), QString::fromUtf8(f.figures))
            << f.train << f.seats << f.gearbox;
    }
    // The brackets belong to the colour: without one the brand stands alone, with no empty pair
    // behind it.
    EXPECT_EQ(DaijiaSearchListCell::brandText("大众", "黑色"), "大众(黑色)");
    EXPECT_EQ(DaijiaSearchListCell::brandText("大众", ""), "大众");
}

TEST(ChauffeurCellsTest, TheListRowShowsTheMainCarWithItsPriceAndTheSecondaryCarWithout)
{
    std::unique_ptr<DaijiaSearchListCell> cell(DaijiaSearchListCell::build());
    // One quotation carries both cars, and the two setters of the cell pick their own fields from
    // it. The same object is passed to both below, so a value of the main car that slips into the
    // secondary row would be seen.
    auto quote = std::make_shared<DaijiaDriveQuotationInfo>();
    quote->setMYear("2012");
    quote->setCarName("帕萨特");
    quote->setBrandsName("大众");
    quote->setMCarColorName("黑色");
    quote->setSeats("5");
    quote->setIsAuto("AT");
    quote->setTotalPrice(Amount::fromYuan(1280));
    quote->setHCarCount(3);
    // Not a web address: the placeholder stays.
    quote->setCarPhoto("file:///etc/passwd");
    quote->setSccarName("途安");
    cell->setDaiJiaCellModel(quote);
    EXPECT_EQ(cell->titleLabel()->text(), "2012款帕萨特");
    EXPECT_EQ(cell->brandLabel()->text(), "大众(黑色)");
    EXPECT_EQ(cell->paramLabel()->text(), "5座/自动挡");
    EXPECT_EQ(cell->priceLabel()->text(), "￥1280");
    EXPECT_EQ(cell->quotationLable()->text(), "共3个报价");
    EXPECT_FALSE(cell->imageView()->image().isNull());
    TestSupport::savePicture(cell.get(), "DaijiaSearchListCell");

    // The secondary car has no brand: the row shows none, and no price, count or indicator.
    cell->setDaiJiasCcarCellModel(quote);
    // The quotation still holds the year 2012 and the colour 黑色, but they belong to the main car:
    // no "2012款" and no "(黑色)" may appear here.
    EXPECT_EQ(cell->titleLabel()->text(), "途安");
    EXPECT_EQ(cell->brandLabel()->text(), "");
    EXPECT_TRUE(cell->priceLabel()->isHidden());
    EXPECT_TRUE(cell->quotationLable()->isHidden());
    EXPECT_TRUE(cell->indicationIconImageView()->isHidden());
    // A null quotation is ignored and the row keeps what it showed before.
    cell->setDaiJiaCellModel(nullptr);
    EXPECT_EQ(cell->titleLabel()->text(), "途安");
    // Back to the main car in the same cell: what the secondary car hid has to be shown again, or
    // a reused row would lose its price.
    cell->setDaiJiaCellModel(quote);
    EXPECT_FALSE(cell->priceLabel()->isHidden());
}

TEST(ChauffeurCellsTest, ThePriceCellWritesItsFiguresAndFitsTheValuesAfterTheirLeaders)
{
    std::unique_ptr<DaiJiaPriceCell> cell(DaiJiaPriceCell::build());
    // A mileage of 0 means no limit, and the 8 hours are then not written either. The leader is
    // not fitted for this text, so isDashed1 stays false.
    cell->setTotalMileage(0, 8);
    EXPECT_EQ(cell->lblTotalMileage()->text(), "无限制");
    EXPECT_FALSE(cell->isDashed1());
    // The same amount of 0 reads differently in the two fees: no limit for the kilometres, free
    // for the hours.
    cell->setOverMileagePrice(Amount::fromFen(0));
    EXPECT_EQ(cell->lblOverMileagePrice()->text(), "无限制");
    cell->setOverTimePrice(Amount::fromFen(0));
    EXPECT_EQ(cell->lblOverTimePrice()->text(), "免费");

    // Both frames are taken before the first real mileage is set, as the baseline for the fitting
    // checked below. Taken later, they would already include the change.
    const QRectF label = ViewExt::frame(cell->lblTotalMileage());
    const QRectF leader = ViewExt::frame(cell->dashed1());
    cell->setTotalMileage(100, 8);
    const QString text = QStringLiteral("100公里/8小时");
    // Measured with the font and bounds the expected frames rest on. The label keeps its right
    // edge and becomes text width plus 20, and the leader grows by the old label width less the
    // text width. With a label of 150 and a text of 100, the label would end up 120 wide and the
    // leader 50 longer.
    const qreal width
        = LabelExt::sizeWithFont(text, UIFont::systemFontOfSize(14), QSizeF(300, 1000), UILineBreakModeWordWrap)
              .width();
    EXPECT_EQ(cell->lblTotalMileage()->text(), text);
    EXPECT_TRUE(cell->isDashed1());
    EXPECT_DOUBLE_EQ(ViewExt::frame(cell->lblTotalMileage()).right(), label.right());
    EXPECT_DOUBLE_EQ(ViewExt::frame(cell->lblTotalMileage()).width(), width + 20);
    EXPECT_EQ(ViewExt::frame(cell->lblTotalMileage()).y(), label.y());
    EXPECT_DOUBLE_EQ(ViewExt::frame(cell->dashed1()).width(), leader.width() + label.width() - width);
    // Widened once per cell, however often it is reused.
    const qreal widened = ViewExt::frame(cell->dashed1()).width();
    // This text is shorter than the one before, so a second fitting would find more room and
    // change the leader's width.
    cell->setTotalMileage(20, 4);
    EXPECT_DOUBLE_EQ(ViewExt::frame(cell->dashed1()).width(), widened);
    // The two fees have leaders and flags of their own: isDashed2 goes with the kilometres,
    // isDashed3 with the hours.
    cell->setOverMileagePrice(SignedAmount::fromYuan(3));
    EXPECT_EQ(cell->lblOverMileagePrice()->text(), "3元/公里");
    EXPECT_TRUE(cell->isDashed2());
    cell->setOverTimePrice(SignedAmount::fromYuan(50));
    EXPECT_EQ(cell->lblOverTimePrice()->text(), "50元/小时");
    EXPECT_TRUE(cell->isDashed3());

    cell->setTotalPrice(Amount::fromYuan(1280));
    EXPECT_EQ(cell->lblTotalCost()->text(), "￥1280");
    EXPECT_TRUE(cell->btnBook()->isEnabled());
    // No price to read, or a total of 0: unconfirmed, and no booking offered.
    for (double unreadable : {qQNaN(), -546.0, 1e308, 0.0}) {
        // Text and button have to change together: a cell that says the price is unconfirmed must
        // not leave the button of the price before it enabled.
        cell->setTotalPrice(Amount::fromYuan(unreadable));
        EXPECT_EQ(cell->lblTotalCost()->text(), "价格待确认");
        EXPECT_FALSE(cell->btnBook()->isEnabled());
    }
    // A good price after the bad ones has to enable the button again. The fraction is kept here,
    // whereas 1280 was written without decimals.
    cell->setTotalPrice(Amount::fromYuan(99.5));
    EXPECT_EQ(cell->lblTotalCost()->text(), "￥99.5");
    EXPECT_TRUE(cell->btnBook()->isEnabled());
    cell->setCarColor("");
    EXPECT_TRUE(cell->lblCarColor()->isHidden());
    cell->setCarColor("白色");
    EXPECT_FALSE(cell->lblCarColor()->isHidden());
    EXPECT_EQ(cell->lblCarColor()->text(), "主车:白色");
    // Label, button and picture of the secondary cars appear and vanish as one; the count of 0
    // further down hides all three.
    cell->setScCarCount(2);
    EXPECT_EQ(cell->lblScCarCount()->text(), "副车:2辆");
    EXPECT_FALSE(cell->btnScCarCount()->isHidden());
    EXPECT_FALSE(cell->imgScCarCount()->isHidden());
    // The flags are read by position, in the order 油, 驾, 套餐, 路, 停, 险, 餐, 异. Here the first,
    // second, fourth and seventh are set, which gives 油｜驾｜路｜餐. Swapping two arguments would
    // compile and name the wrong fee.
    cell->setOrdFee(true, true, false, true, false, false, true, false);
    EXPECT_EQ(cell->lblOrdFee()->text(), "油｜驾｜路｜餐");
    TestSupport::savePicture(cell.get(), "DaiJiaPriceCell");
    cell->setScCarCount(0);
    EXPECT_TRUE(cell->lblScCarCount()->isHidden());
    EXPECT_TRUE(cell->btnScCarCount()->isHidden());
    EXPECT_TRUE(cell->imgScCarCount()->isHidden());

    EXPECT_EQ(DaiJiaPriceCell::feeText(false, true, false, false, false, false, true, false), "驾｜餐");
    EXPECT_EQ(DaiJiaPriceCell::feeText(false, false, false, false, false, false, false, false), "");
    EXPECT_EQ(
        DaiJiaPriceCell::feeText(true, true, true, true, true, true, true, true), "油｜驾｜套餐｜路｜停｜险｜餐｜异");
}

// The fees per extra kilometre and hour: a figure with its unit, the texts of 0 or less for 0 and
// below, and "价格待确认" for one that cannot be read, never "无限制" or "免费"; each drawn whole,
// in a new cell and in one that showed the row before.
TEST(ChauffeurCellsTest, AFeeThatCannotBeReadIsNeitherUnlimitedNorFree)
{
    // The order of the rows matters for the reused cell: the second "unreadable" follows "0", so a
    // text left standing from that row would show as "无限制" or "免费".
    const struct {
        const char* name;
        SignedAmount fee;
        QString mileage;
        QString time;
    } cases[] = {
        {"a fee", SignedAmount::fromYuan(3), "3元/公里", "3元/小时"},
        {"unreadable", SignedAmount(), "价格待确认", "价格待确认"},
        {"0", Amount::fromFen(0), "无限制", "免费"},
        {"unreadable after 0", SignedAmount(), "价格待确认", "价格待确认"},
        {"a fee with fen", SignedAmount::fromYuan(2.5), "2.5元/公里", "2.5元/小时"},
        {"below 0", SignedAmount::fromYuan(-3), "无限制", "免费"},
        {"a large fee", SignedAmount::fromYuan(9999), "9999元/公里", "9999元/小时"},
    };
    // Joins the lines the label lays out at its present size. A fee too wide for its label would
    // come back broken or cut and fail to match, which text() alone would not reveal.
    const auto drawn = [](UILabel* label) { return label->linesForSize(label->size()).join(QLatin1Char('\n')); };
    std::unique_ptr<DaiJiaPriceCell> reused(DaiJiaPriceCell::build());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<DaiJiaPriceCell> fresh(DaiJiaPriceCell::build());
        for (DaiJiaPriceCell* cell : {fresh.get(), reused.get()}) {
            cell->setOverMileagePrice(c.fee);
            cell->setOverTimePrice(c.fee);
            EXPECT_EQ(drawn(cell->lblOverMileagePrice()), c.mileage);
            EXPECT_EQ(drawn(cell->lblOverTimePrice()), c.time);
        }
    }
    std::unique_ptr<DaiJiaPriceCell> cell(DaiJiaPriceCell::build());
    cell->setCompanyName(QStringLiteral("悦行商务车"));
    cell->setTotalMileage(80, 8);
    cell->setOverMileagePrice(SignedAmount());
    cell->setOverTimePrice(SignedAmount());
    cell->setTotalPrice(Amount::fromYuan(880));
    EXPECT_TRUE(cell->btnBook()->isEnabled()) << "the fees are no part of what is booked";
    TestSupport::savePicture(cell.get(), "DaiJiaPriceCell-fees-unreadable");
}

TEST(ChauffeurCellsTest, ThePriceCellsButtonsReachTheirTargetOnlyWhenItHasTheAction)
{
    std::unique_ptr<DaiJiaPriceCell> cell(DaiJiaPriceCell::build());
    QList<std::pair<const char*, DaiJiaPriceCell*>> asked;
    // Held by a unique_ptr so that the target can be destroyed in the middle of the test while the
    // cell lives on.
    auto target = std::make_unique<QObject>();
    cell->setTarget(target.get());
    cell->show();
    // The target is set but neither action is, so both calls must pass without effect.
    cell->book(nullptr);
    cell->setCountBtn(nullptr);
    EXPECT_TRUE(asked.isEmpty());

    cell->setSelBook([&asked](DaiJiaPriceCell* sender) { asked.append({"book", sender}); });
    cell->setSelCountBtn([&asked](DaiJiaPriceCell* sender) { asked.append({"count", sender}); });
    QTest::mouseClick(cell->btnBook(), Qt::LeftButton);
    // No count of secondary cars was set in this cell, so the button is shown by hand before it is
    // clicked.
    cell->btnScCarCount()->setHidden(false);
    QTest::mouseClick(cell->btnScCarCount(), Qt::LeftButton);
    // ASSERT rather than EXPECT, because the lines below index both entries.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_STREQ(asked[0].first, "book");
    EXPECT_EQ(asked[0].second, cell.get());
    EXPECT_STREQ(asked[1].first, "count");

    // A target that is gone hears nothing.
    target.reset();
    // Both actions are still set, so only the loss of the target can keep the list at two entries.
    // The cell has to notice that the object is gone instead of using the old pointer.
    cell->book(nullptr);
    EXPECT_EQ(asked.size(), 2);
}

} // namespace

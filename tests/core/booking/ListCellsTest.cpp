/*
 * Checks the layout and texts of two list rows, a store picker row and an order row whose height
 * depends on how far its two store names wrap. The list asks a static function for the row height
 * before a cell exists, while the cell works out its own height as the store names are set, so the
 * tests keep comparing the two. Expected text heights are measured with the real font instead of
 * being written down as numbers. The order row is filled through a helper, and tests then change
 * single fields of it.
 */
#include "BookingBoard.h"
#include "TestSupport.h"

#include "core/booking/MyOrdersCell.h"
#include "core/booking/PiontMapCell.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/LabelExt.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewLayer.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Long enough to need more than one line at the store labels' width, in both wrapping modes; a
// test asserts this before relying on it.
const QString kLongStore
    = QStringLiteral("上海市浦东新区张江高科技园区碧波路690号张江微电子港一楼大堂东侧停车场入口处");

// Measures a store name the way the row is expected to: 13 point system font, 180 points wide, at
// most 100 high. The width matches the 180 by 18 size the store labels have after reset().
double storeHeight(const QString& text, UILineBreakMode mode)
{
    return LabelExt::sizeWithFont(text, UIFont::systemFontOfSize(13), QSizeF(180, 100), mode).height();
}

// Gives a complete order row, which the caller owns. The top line is filled from left to right
// because positions build on each other: the car name starts after the badge, and the supplier
// starts where the car name ends. relocateCarName() therefore comes after the badge is set and
// before the supplier.
std::unique_ptr<MyOrdersCell> filledCell()
{
    std::unique_ptr<MyOrdersCell> cell(MyOrdersCell::loadFromNib());
    cell->setServiceType(QStringLiteral("自驾"));
    cell->relocateCarName();
    cell->setCarName(QStringLiteral("大众朗逸"));
    cell->setSupplier(QStringLiteral("一嗨租车"));
    cell->setRentDate(QStringLiteral("2013-06-07 10:00"));
    cell->setRentStore(QStringLiteral("人民广场店"));
    cell->setReturnDate(QStringLiteral("2013-06-10 18:30"));
    cell->setReturnStore(QStringLiteral("虹桥机场T2店"));
    cell->setOrderNo(QStringLiteral("130607100012"));
    cell->setOrderDate(QStringLiteral("2013-06-01 09:12:45"));
    cell->setOrderCost(Amount::fromYuan(468.5f));
    cell->setOrderStatue(QStringLiteral("待支付"));
    return cell;
}
} // namespace

TEST(PiontMapCellTest, LaysOutTheStoreRowAsTheStorePickerShowsIt)
{
    PiontMapCell cell(UITableViewCell::StyleDefault, QStringLiteral("cell"));
    EXPECT_EQ(cell.reuseIdentifier(), QStringLiteral("cell"));
    // The frames are allowed to share space. The name runs from x 10 to 290 and so reaches across
    // the button at 218, and the phone caption ends at 50 while its number starts at 45.
    const struct {
        QWidget* view;
        QRect frame;
    } frames[] = {
        {cell.nameLbl(), QRect(10, 2, 280, 30)},
        {cell.seleBtn(), QRect(218, 8, 70, 23)},
        {cell.addrLbl(), QRect(10, 28, 280, 30)},
        {cell.phone(), QRect(10, 58, 40, 15)},
        {cell.phoneLbl(), QRect(45, 58, 100, 15)},
        {cell.time(), QRect(150, 58, 40, 15)},
        {cell.timeLbl(), QRect(185, 58, 100, 15)},
    };
    for (const auto& f : frames)
        EXPECT_EQ(f.view->geometry(), f.frame) << f.view->metaObject()->className();
    EXPECT_EQ(cell.seleBtn()->currentTitle(), QStringLiteral("选  择"));
    EXPECT_EQ(cell.seleBtn()->titleColorForState(UIControlStateHighlighted), QColor(Qt::white));
    // QPixmap has no equality operator, so both pictures are converted to QImage, which compares
    // pixel by pixel.
    EXPECT_EQ(cell.seleBtn()->backgroundImageForState(UIControlStateNormal).toImage(),
        ImageLibrary::imageNamed(QStringLiteral("Filter_RightBtn.png")).toImage());
    EXPECT_EQ(cell.phone()->text(), QStringLiteral("电话:"));
    EXPECT_EQ(cell.time()->text(), QStringLiteral("时间:"));

    cell.nameLbl()->setText(QStringLiteral("人民广场店"));
    cell.addrLbl()->setText(QStringLiteral("黄浦区西藏中路268号"));
    cell.phoneLbl()->setText(QStringLiteral("021-63501234"));
    cell.timeLbl()->setText(QStringLiteral("08:00 - 20:00"));
    cell.resize(320, 80);
    cell.show();
    TestSupport::savePicture(&cell, QStringLiteral("PiontMapCell"));
}

TEST(MyOrdersCellTest, TheRowHeightAddsWhatEachStoreNameNeedsBeyondOneLine)
{
    // Two names of one line, 18 points each, give the base height of 150. A name of 54 points
    // needs 36 more than one line, so the row becomes 150 + 36 = 186.
    EXPECT_EQ(MyOrdersCell::heightForStoreHeights(18, 18), 150);
    EXPECT_EQ(MyOrdersCell::heightForStoreHeights(54, 18), 186);

    for (UILineBreakMode mode : {UILineBreakModeCharacterWrap, UILineBreakModeWordWrap}) {
        // Both short names fit on one line and so have the same height, which is why this one
        // measurement stands for either of them below.
        const double oneLine = storeHeight(QStringLiteral("人民广场店"), mode);
        const double wrapped = storeHeight(kLongStore, mode);
        // If the long name did not wrap, the comparisons below would hold even for a height that
        // ignores wrapping.
        ASSERT_GT(wrapped, oneLine);
        EXPECT_EQ(
            MyOrdersCell::obatainHeightWithRentStore(QStringLiteral("人民广场店"), QStringLiteral("虹桥店"), mode),
            MyOrdersCell::heightForStoreHeights(oneLine, oneLine));
        EXPECT_EQ(MyOrdersCell::obatainHeightWithRentStore(kLongStore, QStringLiteral("虹桥店"), mode),
            MyOrdersCell::heightForStoreHeights(wrapped, oneLine));
        // An absent name measures nothing.
        EXPECT_EQ(MyOrdersCell::obatainHeightWithRentStore(QString(), QStringLiteral("虹桥店"), mode),
            MyOrdersCell::heightForStoreHeights(0, oneLine));
    }
}

TEST(MyOrdersCellTest, TextsOfTheOrder)
{
    std::unique_ptr<MyOrdersCell> cell = filledCell();
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("Cell"));
    EXPECT_EQ(cell->lblOrderNo()->text(), QStringLiteral("订单号：130607100012"));
    EXPECT_EQ(cell->lblOrderDate()->text(), QStringLiteral("下单时间：2013-06-01 09:12"));
    // The order date is shown to the minute: "09:12:45" loses its seconds above, and a text that
    // already ends at the minute must come through uncut.
    cell->setOrderDate(QStringLiteral("2013-06-01 09:12"));
    EXPECT_EQ(cell->lblOrderDate()->text(), QStringLiteral("下单时间：2013-06-01 09:12"));
    EXPECT_EQ(cell->lblOrderCost()->text(), QStringLiteral("￥468.5"));
    // Amounts as every screen shows money: two decimals at most, never in exponent form; a booked
    // order's 0 is what the service recorded, only a figure that cannot be read waits.
    for (const auto& [cost, text] :
        {std::pair{Amount::fromFen(30000), "￥300"}, {Amount::fromFen(1234567), "￥12345.67"},
            {Amount::fromFen(100000000), "￥1000000"}, {Amount::fromFen(0), "￥0"}, {Amount(), "价格待确认"}}) {
        // A yuan is 100 fen, so 1234567 fen show as ￥12345.67 and 30000 as ￥300 without trailing
        // zeros. A default Amount holds no readable figure and gives the waiting text, unlike an
        // amount of 0.
        cell->setOrderCost(cost);
        EXPECT_EQ(cell->lblOrderCost()->text(), QString::fromUtf8(text));
    }
    EXPECT_EQ(cell->lblRentDate()->text(), QStringLiteral("2013-06-07 10:00"));
    EXPECT_EQ(cell->lblOrderStatue()->text(), QStringLiteral("待支付"));
    EXPECT_EQ(cell->lblSupplier()->text(), QStringLiteral("(一嗨租车)"));
    // The supplier follows directly on the car name with no gap, so its position depends on the
    // width of the name that was set.
    EXPECT_EQ(cell->lblSupplier()->x(), cell->lblCarName()->x() + cell->lblCarName()->width());
    // The row the list gives the cell is the height the cell takes itself.
    EXPECT_EQ(cell->height(),
        MyOrdersCell::obatainHeightWithRentStore(
            QStringLiteral("人民广场店"), QStringLiteral("虹桥机场T2店"), cell->lblRentStore()->lineBreakMode()));

    cell->show();
    TestSupport::savePicture(cell.get(), QStringLiteral("MyOrdersCell"));
}

TEST(MyOrdersCellTest, AbsentBadgeAndSupplierHideWhereTheyAre)
{
    std::unique_ptr<MyOrdersCell> cell = filledCell();
    EXPECT_FALSE(cell->lblServiceType()->isHidden());
    // existingLayerOf() is asserted non-null first, since a widget without a layer would have no
    // border to read.
    ViewLayer* layer = ViewLayer::existingLayerOf(cell->lblServiceType());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->borderColor(), QColor(Qt::white));
    EXPECT_EQ(layer->borderWidth(), 1);
    EXPECT_EQ(layer->cornerRadius(), 10);
    EXPECT_EQ(cell->lblCarName()->x(), cell->lblServiceType()->x() + cell->lblServiceType()->width() + 5);

    // Remembered before hiding, to show that an absent supplier only disappears and does not move
    // or shrink.
    const QRect supplier = cell->lblSupplier()->geometry();
    cell->setSupplier(QString());
    EXPECT_TRUE(cell->lblSupplier()->isHidden());
    EXPECT_EQ(cell->lblSupplier()->geometry(), supplier);

    cell->setServiceType(QString());
    EXPECT_TRUE(cell->lblServiceType()->isHidden());
    // Hiding the badge is followed by relocateCarName(), which then puts the car name at x 8
    // instead of 5 points after the badge.
    cell->relocateCarName();
    EXPECT_EQ(cell->lblCarName()->x(), 8);
}

TEST(MyOrdersCellTest, LongStoresGrowTheRowAndResetTakesItBack)
{
    std::unique_ptr<MyOrdersCell> cell = filledCell();
    // The wrapping mode is set before the text because setRentStore() measures with the mode the
    // label has at that moment.
    cell->lblRentStore()->setLineBreakMode(UILineBreakModeCharacterWrap);
    cell->setRentStore(kLongStore);
    const double rent = storeHeight(kLongStore, UILineBreakModeCharacterWrap);
    EXPECT_EQ(cell->lblRentStore()->height(), rent);
    // The part below the pick-up store moves down with it, keeping 8 points between the label's
    // bottom and the container.
    EXPECT_EQ(cell->vContainer()->y(), cell->lblRentStore()->y() + rent + 8);
    cell->lblReturnStore()->setLineBreakMode(UILineBreakModeCharacterWrap);
    cell->setReturnStore(kLongStore);
    EXPECT_EQ(cell->height(), MyOrdersCell::heightForStoreHeights(rent, rent));
    // The return lines stay whole inside their container.
    EXPECT_GE(cell->vContainer()->height(), cell->lblReturnStore()->y() + cell->lblReturnStore()->height());
    cell->show();
    TestSupport::savePicture(cell.get(), QStringLiteral("MyOrdersCell-LongStores"));

    // A reused cell must not keep the size of its previous order, so reset() has to undo the
    // growth of the row, both labels and the container.
    cell->reset();
    EXPECT_EQ(cell->size(), QSize(320, 150));
    EXPECT_EQ(cell->lblRentStore()->size(), QSize(180, 18));
    EXPECT_EQ(cell->lblReturnStore()->size(), QSize(180, 18));
    EXPECT_EQ(cell->vContainer()->geometry(), QRect(0, 82, 300, 36));
}

// A place an order leaves out or names with blanks takes no line: the row the list gives is
// the height the cell lays itself out in, and the return lines stay above the order number.
TEST(MyOrdersCellTest, AnAbsentOrBlankStoreTakesNoLineAndNothingRunsOverTheOrderNumber)
{
    // Covers a null text, an empty one, an ordinary space and the wide space U+3000, so a check
    // for ASCII blanks alone would not be enough.
    const struct {
        const char* name;
        QString rent;
        QString ret;
    } cases[] = {
        {"no pick-up place", QString(), QStringLiteral("静安区南京西路1515号")},
        {"empty pick-up place", QStringLiteral(""), QStringLiteral("静安区南京西路1515号")},
        {"blank return place", QStringLiteral("浦东国际机场"), QStringLiteral(" ")},
        {"both blank", QStringLiteral(" "), QStringLiteral("\u3000 ")},
        {"long pick-up, no return", kLongStore, QString()},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<MyOrdersCell> cell = filledCell();
        // filledCell() has already laid out two stores. The reset makes the heights below depend
        // on this case's names only.
        cell->reset();
        cell->setRentStore(row.rent);
        cell->setReturnStore(row.ret);
        const double listed
            = MyOrdersCell::obatainHeightWithRentStore(row.rent, row.ret, cell->lblRentStore()->lineBreakMode());
        EXPECT_EQ(cell->height(), listed);
        // Does what the list does with a row: gives the cell the computed height and lets it lay
        // itself out again, which must not push anything out of place.
        cell->resize(320, static_cast<int>(listed));
        cell->layoutSubviews();
        // The return label lies inside vContainer, so its own y counts from the container's top.
        // It is mapped to the cell before being compared with the order number, which is
        // positioned in the cell.
        const QRect returnStore(
            cell->lblReturnStore()->mapTo(cell.get(), QPoint(0, 0)), cell->lblReturnStore()->size());
        EXPECT_LE(returnStore.bottom(), cell->lblOrderNo()->y()) << returnStore.bottom();
        EXPECT_LE(cell->lblRentStore()->geometry().bottom(), cell->vContainer()->y());
    }
    EXPECT_EQ(MyOrdersCell::obatainHeightWithRentStore(QStringLiteral(" "), QString(), UILineBreakModeWordWrap),
        MyOrdersCell::heightForStoreHeights(0, 0));
}

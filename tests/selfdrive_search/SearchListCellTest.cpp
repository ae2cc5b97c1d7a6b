/*
 * Checks how a row of the result list turns a quote into what the user reads: title, car details,
 * price, count and picture address. Each test registers the nib, takes new cells from it, fills a
 * cell or one of its labels and reads the labels back. Two of the tests also ask how a text is
 * drawn, because a label can hold the right text and still show it cut.
 */
#include "selfdrive_search/SearchListCell.h"

#include "SettingsTest.h"
#include "TestSupport.h"

#include "core/foundation/Amount.h"
#include "platform/base/AppConfig.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/WebImageCache.h"
#include "selfdrive_search/models/SelfDriveQuotationInfo.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace
{

// The first five fields go into the quote, the last four are what the row must show for them.
// Amounts are given in fen, so 29800 is 298 yuan.
struct Case {
    int year;
    QString compartment;
    QString grear;
    Amount total;
    QString picture;
    QString title;
    QString param;
    QString price;
    QString url;
};

using SearchListCellTest = SettingsTest<>;

TEST_F(SearchListCellTest, ShowsTheFirstQuoteOfACar)
{
    // Serves a quote without a picture of its own: the first case's address is put together from
    // this host, the car ID 20602 and the ending "_90.jpg".
    AppConfig::setOverride(QStringLiteral("host.picture"), QStringLiteral("http://pic.test"));
    // Prices are whole yuan: 11950 fen is 119.50 and shows as 120. A year of 0 drops the "款" part
    // from the title. A compartment "3" gains the word "厢", "SUV" stands as it is, and "0" or an
    // empty one is left out; the gear "CVT" adds no text, and the slash appears just where both
    // parts exist. An http or https picture gets "_90.jpg" appended, while the other two schemes
    // give an empty address and so no download.
    const Case cases[] = {
        {2013, QStringLiteral("3"), QStringLiteral("AT"), Amount::fromFen(29800), QString(),
            QStringLiteral("2013款朗逸"), QStringLiteral("3厢/自动"), QStringLiteral("¥ 298"),
            QStringLiteral("http://pic.test/car_pic/20602_90.jpg")},
        // A total of 0 is no price: nothing to book, not free.
        {0, QStringLiteral("0"), QStringLiteral("MT"), Amount::fromFen(0), QStringLiteral("http://cdn.test/vlm/20602"),
            QStringLiteral("朗逸"), QStringLiteral("手动"), QStringLiteral("价格待确认"),
            QStringLiteral("http://cdn.test/vlm/20602_90.jpg")},
        {2012, QString(), QStringLiteral("CVT"), Amount::fromFen(11950), QStringLiteral("https://cdn.test/p"),
            QStringLiteral("2012款朗逸"), QString(), QStringLiteral("¥ 120"),
            QStringLiteral("https://cdn.test/p_90.jpg")},
        {2014, QStringLiteral("SUV"), QString(), Amount::fromFen(12000), QStringLiteral("file:///x"),
            QStringLiteral("2014款朗逸"), QStringLiteral("SUV"), QStringLiteral("¥ 120"), QString()},
        {2014, QStringLiteral("2"), QStringLiteral("AT"), Amount::fromFen(12000), QStringLiteral("javascript:alert(1)"),
            QStringLiteral("2014款朗逸"), QStringLiteral("2厢/自动"), QStringLiteral("¥ 120"), QString()},
    };
    // The registry must know the identifier before a cell is asked of it.
    SearchListCell::registerNib();
    for (const Case& c : cases) {
        auto quote = std::make_shared<SelfDriveQuotationInfo>();
        quote->setModelYear(c.year);
        quote->setCarName(QStringLiteral("朗逸"));
        quote->setBrandName(QStringLiteral("大众"));
        quote->setCompartment(c.compartment);
        quote->setGrear(c.grear);
        quote->setCarID(20602);
        quote->setCarPictrueURL(c.picture);
        // Equal to the number of quotes passed to setCellModel below, so this test does not depend
        // on which of the two counts wins.
        quote->setQuotationCout(3);
        quote->costInfo()->setTotal(c.total);
        // A cell made outside a table has no parent to delete it, so the test owns it.
        std::unique_ptr<SearchListCell> cell(
            NibRegistry::firstObjectOfType<SearchListCell>(SearchListCell::identifier()));
        ASSERT_NE(cell, nullptr);
        cell->setCellModel(quote, 3);
        EXPECT_EQ(cell->titleLabel()->text(), c.title);
        EXPECT_EQ(cell->brandLabel()->text(), QStringLiteral("大众"));
        EXPECT_EQ(cell->paramLabel()->text(), c.param) << c.compartment.toStdString();
        EXPECT_EQ(cell->priceLabel()->text(), c.price);
        EXPECT_EQ(cell->quotationLable()->text(), QStringLiteral("共3个报价"));
        EXPECT_EQ(SearchListCell::pictureURL(*quote), c.url) << c.picture.toStdString();
        // Filling the cell must start the download by itself, and an empty address must start
        // none.
        EXPECT_EQ(WebImageCache::sharedCache()->isDownloading(c.url), !c.url.isEmpty());
        // The default picture stands in both cases, while a download is still running and where
        // there is none. The comparison is by pixels.
        EXPECT_EQ(cell->imageView()->image().toImage(),
            ImageLibrary::imageNamed(QStringLiteral("List-DefaultCarPic.png")).toImage());
    }
    // A missing quote leaves the row as it was.
    std::unique_ptr<SearchListCell> cell(NibRegistry::firstObjectOfType<SearchListCell>(SearchListCell::identifier()));
    // A text that no quote here would produce, so its survival shows that the null quote changed
    // nothing.
    cell->titleLabel()->setText(QStringLiteral("旧"));
    cell->setCellModel(nullptr, 1);
    EXPECT_EQ(cell->titleLabel()->text(), QStringLiteral("旧"));
}

// What a user reads of a row: the whole text, in the label's box, without an ellipsis.
QString drawnText(UILabel* label)
{
    // A wrapped text comes back with a line break in it and a shortened one with its ellipsis, so
    // either differs from the text that was set.
    return label->linesForSize(label->size()).join(QLatin1Char('\n'));
}

// The count is the reply's for the car; where the reply claims fewer than the row opens, the
// quotes it opens.
TEST_F(SearchListCellTest, TheCountIsTheRepliesUnlessTheRowOpensMore)
{
    // The row shows the larger of the two numbers: 9 replied and 3 opened gives 9, 1 and 3 gives
    // 3, and -5 and 1 gives 1. The largest int is also the longest text the label has to hold.
    const struct {
        int replied;
        int opened;
        QString count;
    } cases[] = {
        {9, 3, QStringLiteral("共9个报价")},
        {3, 3, QStringLiteral("共3个报价")},
        {1, 3, QStringLiteral("共3个报价")},
        {0, 1, QStringLiteral("共1个报价")},
        {-5, 1, QStringLiteral("共1个报价")},
        {2147483647, 1, QStringLiteral("共2147483647个报价")},
    };
    SearchListCell::registerNib();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replied);
        auto quote = std::make_shared<SelfDriveQuotationInfo>();
        quote->setQuotationCout(c.replied);
        std::unique_ptr<SearchListCell> cell(
            NibRegistry::firstObjectOfType<SearchListCell>(SearchListCell::identifier()));
        cell->setCellModel(quote, c.opened);
        EXPECT_EQ(cell->quotationLable()->text(), c.count);
        // The check above reads the stored text; this one reads what fits into the label's box.
        EXPECT_EQ(drawnText(cell->quotationLable()), c.count);
    }
}

// The price's label is 82 points of 18-point bold: a text wider than that is drawn smaller,
// never cut.
TEST_F(SearchListCellTest, APriceWiderThanItsLabelIsDrawnWhole)
{
    SearchListCell::registerNib();
    std::unique_ptr<SearchListCell> cell(NibRegistry::firstObjectOfType<SearchListCell>(SearchListCell::identifier()));
    UILabel* price = cell->priceLabel();
    for (const QString& text : {QStringLiteral("价格待确认"), QStringLiteral("¥ 1999999"), QStringLiteral("¥ 298")}) {
        SCOPED_TRACE(text.toStdString());
        price->setText(text);
        EXPECT_EQ(drawnText(price), text);
        // The font the label picks for its own width; measuring with price->font() would tell
        // nothing about a text drawn smaller.
        const QFont drawn = price->fontForWidth(price->width());
        EXPECT_LE(QFontMetricsF(drawn).horizontalAdvance(text), price->width());
        EXPECT_TRUE(drawn.bold());
        // A text that fits keeps the label's size.
        if (text == QStringLiteral("¥ 298")) {
            // Shrinking must be limited to texts that need it, or prices in neighbouring rows
            // would differ in size without cause.
            EXPECT_EQ(drawn.pixelSize(), price->font().pixelSize());
        }
    }
    // The loop ended with "¥ 298", so the wide text is put back for the picture.
    price->setText(QStringLiteral("价格待确认"));
    cell->show();
    TestSupport::savePicture(cell.get(), QStringLiteral("search_list_cell_price_to_confirm"));
}

} // namespace

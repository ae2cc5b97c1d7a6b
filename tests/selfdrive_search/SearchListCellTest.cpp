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

#include <gtest/gtest.h>

namespace
{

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
    AppConfig::setOverride(QStringLiteral("host.picture"), QStringLiteral("http://pic.test"));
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
        // The reply's count is not what the row opens.
        quote->setQuotationCout(9);
        quote->costInfo()->setTotal(c.total);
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
        EXPECT_EQ(WebImageCache::sharedCache()->isDownloading(c.url), !c.url.isEmpty());
        EXPECT_EQ(cell->imageView()->image().toImage(),
            ImageLibrary::imageNamed(QStringLiteral("List-DefaultCarPic.png")).toImage());
    }
    // A missing quote leaves the row as it was.
    std::unique_ptr<SearchListCell> cell(NibRegistry::firstObjectOfType<SearchListCell>(SearchListCell::identifier()));
    cell->titleLabel()->setText(QStringLiteral("旧"));
    cell->setCellModel(nullptr, 1);
    EXPECT_EQ(cell->titleLabel()->text(), QStringLiteral("旧"));
}

} // namespace

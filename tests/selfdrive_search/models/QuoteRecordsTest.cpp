/*
 * Checks the records that hold a parsed quote: its costs, company, stores and the quote itself.
 * The cases fill them through setters and read them back as display texts, lookups and copies,
 * with no reply or network involved. They share a few rules: a null entry is dropped when added,
 * an index or id that matches nothing gives null, and an amount that cannot be read is never shown
 * as a price.
 */
#include "core/foundation/Amount.h"
#include "core/foundation/SignedAmount.h"
#include "selfdrive_search/models/CompanyInfo.h"
#include "selfdrive_search/models/CostInfo.h"
#include "selfdrive_search/models/OtherCost.h"
#include "selfdrive_search/models/SelfDriveInfo.h"
#include "selfdrive_search/models/SelfDriveQuotationInfo.h"
#include "selfdrive_search/models/ShopInfo.h"

#include <gtest/gtest.h>

// A cost reads "¥ " and whole yuan (a half to the even yuan), "免费" for 0; the total leads to a
// booking, so 0 there is no price, as is anything that cannot be read.
TEST(QuoteRecordsTest, CostTextsRoundToWholeYuanAndATotalOfZeroIsNoPrice)
{
    struct Case {
        const char* name;
        Amount amount;
        const char* cost;
        const char* total;
    };
    // The rows ending in a half pin the rounding: 199.5 goes up to 200 and 198.5 goes down to 198,
    // each to the even neighbour. One fen shows as "¥ 0" and not as free, because the test for
    // free looks at the exact amount before it is rounded.
    const Case cases[] = {
        {"zero", Amount::fromFen(0), "免费", "价格待确认"},
        {"unreadable", Amount(), "价格待确认", "价格待确认"},
        {"199.6", Amount::fromFen(19960), "¥ 200", "¥ 200"},
        {"one", Amount::fromFen(100), "¥ 1", "¥ 1"},
        {"35.2", Amount::fromFen(3520), "¥ 35", "¥ 35"},
        {"half up to even", Amount::fromFen(19950), "¥ 200", "¥ 200"},
        {"half down to even", Amount::fromFen(19850), "¥ 198", "¥ 198"},
        {"one fen", Amount::fromFen(1), "¥ 0", "¥ 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CostInfo::descriptionOfCost(c.amount), QString::fromUtf8(c.cost));
        CostInfo record;
        record.setTotal(c.amount);
        // The pre-authorised amount follows the rule of a cost, not that of the total, so 0 reads
        // as free here.
        record.setAuthorizedAmount(c.amount);
        EXPECT_EQ(record.totalStr(), QString::fromUtf8(c.total));
        EXPECT_EQ(record.authorizedAmountStr(), QString::fromUtf8(c.cost));
        EXPECT_EQ(OtherCost(QStringLiteral("洗车费"), c.amount).costStr(), QString::fromUtf8(c.cost));
    }

    // A part of the price below 0 takes something off: nothing is charged for it.
    const SignedAmount off = SignedAmount::read(QStringLiteral("-30"));
    // The display hides the sign but the record keeps it, which the sum below relies on: 5000 +
    // (-3000) = 2000 fen.
    EXPECT_EQ(CostInfo::descriptionOfCost(off), QStringLiteral("免费"));
    EXPECT_EQ(OtherCost(QStringLiteral("优惠"), off).costStr(), QStringLiteral("免费"));
    CostInfo parts;
    parts.setOtCost(off);
    parts.setDifferentCityCost(off);
    EXPECT_EQ(parts.otCostStr(), QStringLiteral("免费"));
    EXPECT_EQ(parts.differentCityCostStr(), QStringLiteral("免费"));
    parts.addOtherCost(std::make_shared<OtherCost>(QStringLiteral("洗车费"), Amount::fromFen(5000)));
    parts.addOtherCost(std::make_shared<OtherCost>(QStringLiteral("优惠"), off));
    EXPECT_EQ(parts.totalOtherCost(), Amount::fromFen(2000)) << "the sum counts what is taken off";

    CostInfo cost;
    EXPECT_FALSE(cost.hasOtherCost());
    // With no other costs the sum is a readable 0, unlike the total of the same record, which
    // counts as unknown until it is set.
    EXPECT_EQ(cost.totalOtherCost(), Amount::fromFen(0));
    EXPECT_EQ(cost.totalStr(), QStringLiteral("价格待确认")) << "a quote that names no total has none";
    cost.addOtherCost(std::make_shared<OtherCost>(QStringLiteral("加油服务费"), Amount::fromFen(3000)));
    // A null entry is ignored, so the count below is 2 and the cost added after it sits at index
    // 1.
    cost.addOtherCost(nullptr);
    cost.addOtherCost(std::make_shared<OtherCost>(QStringLiteral("洗车费"), Amount::fromFen(2050)));
    EXPECT_EQ(cost.otherCostItemCount(), 2);
    EXPECT_EQ(cost.totalOtherCost(), Amount::fromFen(5050));
    // 20.50 yuan lies halfway and goes to the even 20; the total of 520.50 further down becomes
    // 520 in the same way.
    EXPECT_EQ(cost.otherCostAtIndex(1)->description(), QStringLiteral("洗车费: ¥ 20"));
    EXPECT_EQ(cost.otherCostAtIndex(2), nullptr);
    EXPECT_EQ(cost.otherCostAtIndex(-1), nullptr);
    cost.setTotal(Amount::fromFen(52050));
    EXPECT_TRUE(cost.description().contains(QStringLiteral("总费用: ¥ 520")));
    EXPECT_TRUE(cost.description().contains(QStringLiteral("异地还车费: 免费")));
    // One unreadable part spoils the whole sum. Skipping it would show a sum that is too low as if
    // it were complete.
    cost.addOtherCost(std::make_shared<OtherCost>(QStringLiteral("坏"), Amount()));
    EXPECT_FALSE(cost.totalOtherCost().isReadable()) << "a sum with a part that cannot be read cannot be either";
}

// A store key is the company code and the store id joined by three underscores. "A___7" splits
// into A and 7, while "A___B___7" has three parts and yields no id at all, though the store is
// still added to the company.
TEST(QuoteRecordsTest, ShopKeysNeedExactlyTwoParts)
{
    auto company = std::make_shared<CompanyInfo>(
        QStringLiteral("A"), QStringLiteral("Apin"), QStringLiteral("甲租车"), QStringLiteral("甲"), QString());
    company->addShop(std::make_shared<ShopInfo>(QStringLiteral("A___7"), QStringLiteral("人民广场店"), 121.47, 31.23));
    company->addShop(std::make_shared<ShopInfo>(QStringLiteral("A___B___7"), QStringLiteral("坏键"), 1, 1));
    EXPECT_EQ(company->shopAtIndex(0)->companyCode(), QStringLiteral("A"));
    EXPECT_EQ(company->shopAtIndex(0)->shopID(), QStringLiteral("7"));
    EXPECT_TRUE(company->shopAtIndex(1)->shopID().isNull());
    EXPECT_EQ(company->shopWithFormatStr(QStringLiteral("A___7"))->name(), QStringLiteral("人民广场店"));
    // This lookup wants the full key, so a bare id finds nothing; shopNameWithCode() and
    // isContainShopWithId() below take the bare id.
    EXPECT_EQ(company->shopWithFormatStr(QStringLiteral("7")), nullptr);
    EXPECT_EQ(company->shopWithFormatStr(QStringLiteral("X___7___8")), nullptr);
    EXPECT_EQ(company->shopNameWithCode(QStringLiteral("7")), QStringLiteral("人民广场店"));
    EXPECT_TRUE(company->shopNameWithCode(QStringLiteral("8")).isNull());
    EXPECT_TRUE(company->isContainShopWithId(QStringLiteral("7")));
    // The store with the bad key has a null id itself, so comparing ids alone would report a match
    // here.
    EXPECT_FALSE(company->isContainShopWithId(QString()));
    EXPECT_EQ(company->shopAtIndex(2), nullptr);
    // A null text is printed as "(null)", and the store with the bad key counts among the two.
    EXPECT_TRUE(company->description().startsWith(QStringLiteral("A, Apin, 甲租车, (null)\n共有2个门店:\n")));
}

TEST(QuoteRecordsTest, SupplierFallsBackToTheCompanyName)
{
    SelfDriveQuotationInfo quote;
    // With neither a supplier nor a company the answer is null, and the missing company must not
    // be dereferenced.
    EXPECT_TRUE(quote.obtainSupplier().isNull());
    quote.setCompanyInfo(std::make_shared<CompanyInfo>(
        QStringLiteral("B"), QString(), QStringLiteral("乙租车"), QStringLiteral("乙"), QString()));
    EXPECT_EQ(quote.obtainSupplier(), QStringLiteral("乙租车"));
    // The quote's own supplier wins over the company as soon as it is set.
    quote.setSupplier(QStringLiteral("平台供应商"));
    EXPECT_EQ(quote.obtainSupplier(), QStringLiteral("平台供应商"));

    SelfDriveInfo car;
    // A car without quotes has no first choice, so callers must expect null. Adding a null quote
    // leaves it in that state.
    EXPECT_EQ(car.priorityQuotationInfo(), nullptr);
    car.addSelfDriveQuotationInfo(nullptr);
    EXPECT_EQ(car.quotationInfoCount(), 0);
}

// A copy gets its own company, costs and store lists, but the stores and cost items in them are
// the same objects as before. Replacing a total or adding a store therefore stays in the copy,
// whereas editing a shared store would reach both quotes.
TEST(QuoteRecordsTest, QuoteCopiesShareShopsButNotCompanyOrCosts)
{
    auto shop = std::make_shared<ShopInfo>(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("店"), 121.0, 31.0);
    auto quote = std::make_shared<SelfDriveQuotationInfo>();
    quote->setSelfDriveID(QStringLiteral("q1"));
    quote->setCarID(42);
    quote->setCompanyInfo(
        std::make_shared<CompanyInfo>(QStringLiteral("A"), QString(), QStringLiteral("甲"), QString(), QString()));
    quote->companyInfo()->addShop(shop);
    quote->costInfo()->setTotal(Amount::fromFen(30000));
    quote->costInfo()->addOtherCost(std::make_shared<OtherCost>(QStringLiteral("费"), Amount::fromFen(500)));
    quote->addRentShop(shop);
    quote->addReturnShop(nullptr);

    const auto copy = quote->copyWithZone();
    EXPECT_EQ(copy->selfDriveID(), QStringLiteral("q1"));
    EXPECT_EQ(copy->carID(), 42);
    EXPECT_NE(copy->companyInfo(), quote->companyInfo());
    EXPECT_EQ(copy->companyInfo()->shopAtIndex(0), shop);
    EXPECT_NE(copy->costInfo(), quote->costInfo());
    // The cost items are shared although the CostInfo around them is new.
    EXPECT_EQ(copy->costInfo()->otherCostAtIndex(0), quote->costInfo()->otherCostAtIndex(0));
    EXPECT_EQ(copy->shopAtRentIndex(0), shop);
    EXPECT_EQ(copy->obtainReturnShopsCount(), 0);

    copy->companyInfo()->setChinese(QStringLiteral("改"));
    copy->costInfo()->setTotal(Amount::fromFen(100));
    // The copy's pick-up list grows to two while the original, checked below, stays at one: the
    // list is copied even though its entries are not.
    copy->addRentShop(std::make_shared<ShopInfo>());
    EXPECT_EQ(quote->companyInfo()->chinese(), QStringLiteral("甲"));
    EXPECT_EQ(quote->costInfo()->total(), Amount::fromFen(30000));
    EXPECT_EQ(quote->obtainRentShopsCount(), 1);
    EXPECT_TRUE(quote->isCarInTheRentShopWithId(QStringLiteral("1")));
    EXPECT_FALSE(quote->isCarInTheRentShopWithId(QString()));
    // The store is a pick-up store only; the two lists are searched separately.
    EXPECT_FALSE(quote->isCarInTheReturnShopWithId(QStringLiteral("1")));

    const auto shopCopy = shop->copyWithZone();
    EXPECT_NE(shopCopy, shop);
    EXPECT_EQ(shopCopy->description(), shop->description());
    // A store built from a code alone has no company name, so the name prints as "(null)" beside
    // its code. Coordinates are written longitude first with six decimals.
    EXPECT_EQ(
        shop->description(), QStringLiteral("门店:店   [1]\n门店坐标:(121.000000, 31.000000)\n公司:(null)  [A]\n"));
    EXPECT_TRUE(quote->description().contains(QStringLiteral("取车门店信息(1):\n门店:店")));
}

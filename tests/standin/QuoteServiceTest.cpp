#include "QuoteService.h"

#include "DomesticCityService.h"
#include "RecordingModelDelegate.h"
#include "SettingsTest.h"
#include "StandinClient.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "platform/base/AppConfig.h"
#include "platform/map/models/MapCoordinate.h"
#include "selfdrive_search/models/FiltersModel.h"
#include "selfdrive_search/models/MVTSelfDriveModel.h"
#include "selfdrive_search/models/OrderDetails.h"
#include "selfdrive_search/models/SelfDriveRequestParam.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QSet>

#include <gtest/gtest.h>

namespace
{

const QString kShanghai = QStringLiteral("345");

// Builds a new object at each call, so no session or page number passes from one search to
// another. The return city defaults to Shanghai: renting anywhere else without naming a return
// city makes a one-way rental.
std::shared_ptr<SelfDriveRequestParam> searchIn(const QString& rentCity, const QString& returnCity = kShanghai)
{
    auto param = std::make_shared<SelfDriveRequestParam>();
    param->setRentCity(Region(rentCity, QString()));
    param->setReturnCity(Region(returnCity, QString()));
    // From 6 May 10:00 to 8 May 18:30 is two whole days and eight and a half hours, which the
    // detail test expects to be billed as three days.
    param->setRentDate(QStringLiteral("2013-05-06"));
    param->setRentTime(QStringLiteral("10:00"));
    param->setReturnDate(QStringLiteral("2013-05-08"));
    param->setReturnTime(QStringLiteral("18:30"));
    return param;
}

// The models against the stand-in, in-process, as the result list drives them.
class QuoteServiceTest : public SettingsTest<>
{
protected:
    void SetUp() override
    {
        // The server must be running before its base URL is read for the override on the next
        // line. A start that returns 0 ends the test here.
        ASSERT_NE(server.start(), 0);
        AppConfig::setOverride(QStringLiteral("host.interface"), server.baseUrl());
        // A short delay keeps the many searches quick; the real-time test raises it where the
        // waiting itself is measured.
        server.config().setSearchDelayMs(50);
        list.setDelegate(&delegate);
    }

    // Sends one request and waits for its answer; the answer's result.
    int await(const std::function<void()>& send)
    {
        // Counted before sending, so an answer delivered during send() is noticed too. If nothing
        // comes within ten seconds the expectation fails but the function still returns: the code
        // of the last earlier answer, or -2 when there has been none.
        const size_t before = delegate.answers.size();
        send();
        EXPECT_TRUE(TestSupport::waitUntil([&] { return delegate.answers.size() > before; }, 10000));
        return delegate.answers.empty() ? -2 : delegate.answers.back().resultCode;
    }
    // Loads page one, under the session the parameters already hold if there is one. The session
    // is copied back only on success, so after a refusal the parameters keep the one they had.
    int firstPage(SelfDriveRequestParam& param)
    {
        const int result = await([&] { list.loadSelfDriveList(param, !param.session().isEmpty()); });
        if (result == 0)
            param.setSession(list.session());
        // Puts the page counter back to the start whatever the result, so that the caller's next
        // nextPage() leads to page two.
        param.firstPage();
        return result;
    }
    // Leaves the list holding every page, or returns the first code other than 0 and stops there.
    // With three pages the loop runs twice: after page 1 and after page 2, but not after page 3.
    // The parameters are left on the last page requested.
    int loadAllPages(SelfDriveRequestParam& param)
    {
        int result = firstPage(param);
        while (result == 0 && list.currentPageNo() < list.totalPageCount()) {
            param.nextPage();
            result = await([&] { list.loadSelfDriveListPage(param); });
        }
        return result;
    }
    // Gives the first match in list order among the pages loaded so far, or null. Tests that look
    // for a particular firm therefore call loadAllPages first. The shared pointer keeps the quote
    // alive after the list is loaded again.
    std::shared_ptr<SelfDriveQuotationInfo> quoteOf(int companyId) const
    {
        for (const auto& car : list.selfDriveList()) {
            for (const auto& quote : car->quotationInfos()) {
                if (quote->companyID() == companyId)
                    return quote;
            }
        }
        return nullptr;
    }

    // Members are destroyed in reverse order, so the list goes before the delegate it reports to,
    // and the server goes last.
    StandinServer server;
    RecordingModelDelegate delegate;
    MVTSelfDriveModel list;
};

} // namespace

TEST_F(QuoteServiceTest, TheCityListIsTheAppsOwnWithShanghaiAt345)
{
    QFile resource(QStringLiteral(":/cities.txt"));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    StandinClient client(server.baseUrl());
    // The file's surrounding white space is trimmed, so the served body must match without a
    // trailing line break.
    EXPECT_EQ(client.get(QStringLiteral("/Interface/Cities.php")).body, resource.readAll().trimmed());
    EXPECT_EQ(DomesticCityService::cityIds().value(QStringLiteral("上海")), kShanghai);
    // Every city with stores has an id from that list.
    QSet<QString> ids;
    for (const QuoteMarket::City& city : server.quotes().market().cities()) {
        EXPECT_FALSE(city.id.isEmpty()) << city.name.toStdString();
        ids.insert(city.id);
    }
    // A set counts distinct ids, so cities sharing one id would not add up to eight.
    EXPECT_GE(ids.size(), 8);
}

TEST_F(QuoteServiceTest, AllPagesOfASearchComeInOneSessionAndTheRealTimeSearchFreshensThem)
{
    auto param = searchIn(kShanghai);
    ASSERT_EQ(loadAllPages(*param), 0);
    // Kept for comparison: the real-time search must later raise this number. It equals the loaded
    // count below only because all pages have been fetched.
    const int staleQuotes = list.selfDriveCount();
    EXPECT_EQ(list.selfDriveList().size(), list.carCount());
    EXPECT_EQ(list.selfDriveLoadedCount(), staleQuotes);
    EXPECT_GE(list.totalPageCount(), 3);
    EXPECT_GE(list.companyDict().size(), 10);
    EXPECT_FALSE(list.session().isEmpty());
    QStringList waiting;
    // A firm that has not answered yet is known by its error text. At least one is needed here, or
    // the check at the end that none has such a text would prove nothing.
    for (const auto& company : list.companyDict()) {
        if (!company->errorMsg().isEmpty())
            waiting << company->code();
    }
    EXPECT_FALSE(waiting.isEmpty());
    EXPECT_FALSE(list.obtainAllShopInof().isEmpty());
    // A further page past the last is refused.
    param->setPage(list.totalPageCount() + 1);
    EXPECT_EQ(await([&] { list.loadSelfDriveListPage(*param); }), 1);
    EXPECT_EQ(list.message(), QStringLiteral("没有更多报价了"));

    // A second model on the same delegate, so await sees its answer while the list keeps its own
    // pages and session.
    MVTSelfDriveModel realTime(&delegate);
    QElapsedTimer clock;
    clock.start();
    // Raised from 50 so that the elapsed time below can only be reached by waiting for the
    // server's delay.
    server.config().setSearchDelayMs(300);
    EXPECT_EQ(await([&] { realTime.doRealTimeSearching(*param); }), 0);
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_TRUE(realTime.message().contains(QStringLiteral("实时报价")));

    // The same conditions now quote fresher: the late firms answer.
    const QString session = list.session();
    // The parameters still hold the session, so this reloads page one within it and must not open
    // another.
    ASSERT_EQ(firstPage(*param), 0);
    EXPECT_EQ(list.session(), session);
    EXPECT_GT(list.selfDriveCount(), staleQuotes);
    for (const auto& company : list.companyDict())
        EXPECT_TRUE(company->errorMsg().isEmpty()) << company->code().toStdString();
}

TEST_F(QuoteServiceTest, AnExpiredSessionIsRefusedAndTheNextFirstPageOpensANewOne)
{
    // The session lives its whole lifetime after each use, and not a millisecond longer.
    const qint64 lifetime = server.config().sessionLifetimeMs();
    // Pinned before the first page, so that the session's last use falls at exactly 0.
    server.config().pinSessionClock(0);
    auto param = searchIn(kShanghai);
    ASSERT_EQ(firstPage(*param), 0);
    const QString first = list.session();
    // Idle for exactly one lifetime, the session is still accepted, and this use renews it. With a
    // lifetime of 1000, uses at 0 and 1000 pass, but 2001 comes 1001 after the last use and is
    // refused.
    server.config().pinSessionClock(lifetime);
    param->nextPage();
    ASSERT_EQ(await([&] { list.loadSelfDriveListPage(*param); }), 0);
    server.config().pinSessionClock(2 * lifetime + 1);
    param->nextPage();
    EXPECT_EQ(await([&] { list.loadSelfDriveListPage(*param); }), 1);
    EXPECT_EQ(list.message(), QStringLiteral("搜索已过期，请重新搜索"));
    // The parameters still carry the expired session here; a first page sent with it is answered
    // with a new one, not refused.
    ASSERT_EQ(firstPage(*param), 0);
    EXPECT_NE(list.session(), first);
    EXPECT_FALSE(list.session().isEmpty());
}

TEST_F(QuoteServiceTest, EachChannelsQuoteHasADetailWithTheListsPrice)
{
    auto param = searchIn(kShanghai);
    ASSERT_EQ(loadAllPages(*param), 0);
    for (const int channel : {15, 12, 16}) {
        SCOPED_TRACE(channel);
        const auto quote = quoteOf(channel);
        ASSERT_NE(quote, nullptr);
        OrderDetails details(param, quote);
        details.setDelegate(&delegate);
        ASSERT_EQ(await([&] { details.load(); }), 0) << details.message().toStdString();
        EXPECT_TRUE(details.success());
        // Two days and eight and a half hours: the part day counts as a third, and each day has
        // its own price row.
        EXPECT_EQ(details.days(), 3);
        EXPECT_EQ(details.priceDetailsCount(), 3);
        EXPECT_FALSE(details.orderPhoneNo().isEmpty());
        EXPECT_GT(details.extraServicesCount(), 0);
        const auto detailed = details.quotationInfo();
        EXPECT_EQ(detailed->costInfo()->total(), quote->costInfo()->total());
        EXPECT_EQ(detailed->carName(), quote->carName());
        EXPECT_GT(detailed->rentShopsCount(), 0);
        EXPECT_FALSE(detailed->shopAtRentIndex(0)->address().isEmpty());
        // The car goes back to the city it came from, so no separate return stores are listed; the
        // one-way rental below has some.
        EXPECT_EQ(detailed->returnShopsCount(), 0);
    }
    // A one-way rental quotes the fee and names the stores to return to.
    auto oneWay = searchIn(kShanghai, DomesticCityService::cityIds().value(QStringLiteral("北京")));
    ASSERT_EQ(firstPage(*oneWay), 0);
    const auto quote = list.selfDriveAtIndex(0)->priorityQuotationInfo();
    EXPECT_TRUE(quote->costInfo()->differentCityCost().isCharged());
    OrderDetails details(oneWay, quote);
    details.setDelegate(&delegate);
    ASSERT_EQ(await([&] { details.load(); }), 0);
    EXPECT_GT(details.quotationInfo()->returnShopsCount(), 0);

    OrderDetails unknown(param, quote);
    // Changed between construction and load(), so the request asks for a quote the server does not
    // know. The refusal must arrive as code 1 with a text for the user.
    unknown.quotationInfo()->setSelfDriveID(QStringLiteral("NOPE-1-345"));
    unknown.setDelegate(&delegate);
    EXPECT_EQ(await([&] { unknown.load(); }), 1);
    EXPECT_EQ(unknown.message(), QStringLiteral("该报价已失效，请重新搜索"));
}

TEST_F(QuoteServiceTest, TelephoneFirmsQuoteWithTheirNumbersAndDiscounts)
{
    // Cards 2 and 3 earn the discounts of 华至 (211) and 长江 (321).
    auto param = searchIn(kShanghai);
    param->setCardIdsParam(QStringLiteral("2,3"));
    ASSERT_EQ(loadAllPages(*param), 0);
    // The last row is a firm with neither number nor discount: its detail must still load with
    // result 0 and leave both texts empty.
    const struct {
        int company;
        QString phone;
        QString discount;
    } cases[] = {
        {21, "400-600-2121", "招商银行信用卡租金9折"},
        {32, "400-600-3232", "招行金葵花卡专享优惠"},
        {30, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.company);
        const auto quote = quoteOf(c.company);
        ASSERT_NE(quote, nullptr);
        EXPECT_EQ(quote->discountDesc(), c.discount);
        OrderDetails details(param, quote);
        details.setDelegate(&delegate);
        ASSERT_EQ(await([&] { details.load(); }), 0);
        EXPECT_EQ(details.orderPhoneNo(), c.phone);
        EXPECT_EQ(details.quotationInfo()->discountDesc(), c.discount);
        // The amount given back is charged exactly when a discount applies, so both directions are
        // tested by the one comparison.
        EXPECT_EQ(details.quotationInfo()->costInfo()->totalRentBack().isCharged(), !c.discount.isEmpty());
        EXPECT_EQ(details.extraServicesCount(), 0);
    }
}

TEST_F(QuoteServiceTest, ADetailNamesEveryKindOfDay)
{
    // Labour Day, a weekend, a weekday, and two hours over the last whole day.
    auto param = searchIn(kShanghai);
    // Friday 3 May 10:00 to Tuesday 7 May 12:00 makes four whole days, one row each from Friday to
    // Monday, and a fifth row for the two hours left.
    param->setRentDate(QStringLiteral("2013-05-03"));
    param->setReturnDate(QStringLiteral("2013-05-07"));
    param->setReturnTime(QStringLiteral("12:00"));
    ASSERT_EQ(firstPage(*param), 0);
    OrderDetails details(param, list.selfDriveAtIndex(0)->priorityQuotationInfo());
    details.setDelegate(&delegate);
    ASSERT_EQ(await([&] { details.load(); }), 0);
    QStringList kinds;
    for (int i = 0; i < details.priceDetailsCount(); ++i)
        kinds << details.rentTypeAtPriceDetailsIndex(i);
    EXPECT_EQ(kinds, QStringList({"节假日", "周末", "周末", "周中", "超时"}));
}

TEST_F(QuoteServiceTest, MemberLevelsAndCardsLowerThePriceInListAndDetail)
{
    auto plain = searchIn(kShanghai);
    ASSERT_EQ(loadAllPages(*plain), 0);
    const auto top1 = quoteOf(12);
    ASSERT_NE(top1, nullptr);
    // Prices are comparable only for the same car, and quoteOf might return another one after the
    // second search, so the car's id is remembered.
    const int carId = top1->carID();

    auto member = searchIn(kShanghai);
    // Pairs of firm code and level joined by bars: level 3 for the first firm, 0 for the second.
    // OrderDetails must pick out the 3 for firm 12's quote.
    member->setCompaniesParam(QStringLiteral("Toponecn|3|Huazhi|0"));
    member->setCardIdsParam(QStringLiteral("19"));
    ASSERT_EQ(loadAllPages(*member), 0);
    std::shared_ptr<SelfDriveQuotationInfo> cheaper;
    for (const auto& car : list.selfDriveList()) {
        for (const auto& quote : car->quotationInfos()) {
            if (quote->companyID() == 12 && quote->carID() == carId)
                cheaper = quote;
        }
    }
    ASSERT_NE(cheaper, nullptr);
    // Level and card act together in this search, so the lower total does not tell which of them
    // brought it down.
    EXPECT_LT(cheaper->costInfo()->total().sortKey(), top1->costInfo()->total().sortKey());
    EXPECT_GT(cheaper->discountID(), 0);
    EXPECT_FALSE(cheaper->discountDesc().isEmpty());

    OrderDetails details(member, cheaper);
    EXPECT_EQ(details.companyLevel(), QStringLiteral("3"));
    details.setDelegate(&delegate);
    ASSERT_EQ(await([&] { details.load(); }), 0);
    EXPECT_EQ(details.quotationInfo()->costInfo()->total(), cheaper->costInfo()->total());
    EXPECT_TRUE(details.quotationInfo()->costInfo()->totalRentBack().isCharged());
}

// Catalogue codes of 2,000 characters name each firm whole, and a level sent under one counts
// as under the firm's own key.
TEST_F(QuoteServiceTest, LongCatalogueCodesNameEachFirmAndCarryItsLevel)
{
    // Must be set before the catalogue is loaded, since the codes are taken from that answer.
    server.config().setFirmCodeLength(2000);
    FiltersModel catalogue(false, &delegate);
    ASSERT_EQ(await([&] { catalogue.loading(); }), 0);
    QSet<QString> codes;
    QString top1;
    for (const auto& firm : catalogue.obtainCompanyData()) {
        EXPECT_EQ(firm->key().size(), 2000);
        codes.insert(firm->key());
        if (firm->key().startsWith(QStringLiteral("Toponecn.")))
            top1 = firm->key();
    }
    // The set drops duplicates, so equal sizes mean that no two firms share a code, even at this
    // length.
    EXPECT_EQ(codes.size(), catalogue.obtainCompanyData().size());
    ASSERT_FALSE(top1.isEmpty());

    const auto top1Totals = [&](const QString& companies) {
        auto param = searchIn(kShanghai);
        param->setCompaniesParam(companies);
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot stand in a
        // lambda that returns one.
        EXPECT_EQ(loadAllPages(*param), 0);
        QList<qint64> totals;
        for (const auto& car : list.selfDriveList()) {
            for (const auto& quote : car->quotationInfos()) {
                if (quote->companyID() == 12)
                    totals << quote->costInfo()->total().sortKey();
            }
        }
        return totals;
    };
    const QList<qint64> golden = top1Totals(QStringLiteral("Toponecn|3"));
    // Two empty lists would compare equal, so there must be prices before the comparisons below
    // mean anything.
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(top1Totals(top1 + QStringLiteral("|3")), golden);
    // Shows that the level sent under the long code is really read: if it were ignored, levels 3
    // and 0 would give the same prices.
    EXPECT_NE(top1Totals(top1 + QStringLiteral("|0")), golden);
}

TEST_F(QuoteServiceTest, TheCatalogueNarrowsTheCars)
{
    FiltersModel catalogue(false, &delegate);
    ASSERT_EQ(await([&] { catalogue.loading(); }), 0);
    EXPECT_EQ(catalogue.obtainCompanyData().size(), 15);
    EXPECT_FALSE(catalogue.obtainBankCardsData().isEmpty());
    // The second seats entry stands for seven seats, and index 2 of the first grade entry for
    // grade 2, as the loop at the end confirms.
    catalogue.obtainSeatsData()[1]->setEnable(true);
    const auto grade = catalogue.obtainGradeData()[0];
    grade->setEnable(true);
    grade->setIndex(2);

    auto param = searchIn(kShanghai);
    param->setSeatsParam(catalogue.obtainSeatsParametersStr());
    param->setGradeParam(catalogue.obtainGradeParametersStr());
    param->setCompaniesParam(catalogue.obtainCompanyParametersStr());
    ASSERT_EQ(loadAllPages(*param), 0);
    // Without this an empty result would pass the loop below unchecked. The loop looks at each
    // car's priority quote, not at all its quotes.
    ASSERT_GT(list.selfDriveList().size(), 0);
    for (const auto& car : list.selfDriveList()) {
        const auto quote = car->priorityQuotationInfo();
        EXPECT_EQ(quote->seatCount(), 7);
        EXPECT_EQ(quote->grade(), 2);
    }
}

TEST_F(QuoteServiceTest, AShopIdSharedByTwoFirmsListsEachFirmsOwnQuotes)
{
    auto param = searchIn(kShanghai);
    ASSERT_EQ(loadAllPages(*param), 0);
    // Grouped by shop id alone, so that an id used by more than one firm shows up as a list of
    // several codes.
    QHash<QString, QStringList> firmsById;
    for (const auto& shop : list.obtainAllShopInof())
        firmsById[shop->shopID()] << shop->companyCode();
    const auto shared = std::find_if(
        firmsById.cbegin(), firmsById.cend(), [](const QStringList& firms) { return firms.size() >= 2; });
    ASSERT_NE(shared, firmsById.cend());
    for (const QString& code : shared.value()) {
        // Carries just the firm's code and the shop's id, with no name and zero coordinates, so
        // the lookups have to work from that pair. Going by the id alone would mix in the other
        // firm's quotes.
        const ShopInfo pin(code, shared.key(), QString(), 0, 0);
        const auto quotes = list.obtainSDQuotationsOfShop(pin);
        ASSERT_FALSE(quotes.isEmpty()) << code.toStdString();
        for (const auto& quote : quotes)
            EXPECT_EQ(quote->companyInfo()->code(), code);
        EXPECT_EQ(list.obtainCompanyOfShop(pin)->code(), code);
    }
}

TEST_F(QuoteServiceTest, AFirstPageMapsManyFirmsShopsSomeWithoutQuotesOrCoordinatesOverThreePages)
{
    auto param = searchIn(kShanghai);
    ASSERT_EQ(firstPage(*param), 0);
    EXPECT_EQ(list.totalPageCount(), 3);
    const auto placed = list.obtainAllShopInof();
    EXPECT_GE(placed.size(), 30);
    QSet<QString> firms;
    int withoutQuotes = 0;
    for (const auto& shop : placed) {
        // A shop at latitude and longitude 0 would lie far outside this distance, so the check
        // also shows that shops without coordinates are kept out of this list.
        firms.insert(shop->companyCode());
        // In and around the city, in the maps' datum.
        EXPECT_LT(MapCoordinate(31.2304, 121.4737).distanceTo({shop->latitude(), shop->longitude()}), 20000);
        if (list.obtainSDQuotationsOfShop(*shop).isEmpty())
            ++withoutQuotes;
    }
    EXPECT_GE(firms.size(), 10);
    EXPECT_GE(withoutQuotes, 1);
    int unplaced = 0;
    // Shops without coordinates remain in their firm's own list, and both are found there.
    for (const auto& company : list.companyDict()) {
        for (const auto& shop : company->shops())
            unplaced += shop->latitude() == 0 && shop->longitude() == 0 ? 1 : 0;
    }
    EXPECT_EQ(unplaced, 2);

    // The next page brings shops of its own.
    param->nextPage();
    // Taken before the next page is loaded, as the list afterwards holds the shops of both pages.
    const int before = static_cast<int>(placed.size());
    ASSERT_EQ(await([&] { list.loadSelfDriveListPage(*param); }), 0);
    EXPECT_EQ(list.currentPageNo(), 2);
    EXPECT_GT(list.obtainAllShopInof().size(), before);
}

TEST_F(QuoteServiceTest, AStorelessCityAnswersAnEmptyListAndBadConditionsAreRefused)
{
    auto param = searchIn(DomesticCityService::cityIds().value(QStringLiteral("拉萨")));
    // No stores is an answer, not an error: result 0 with an empty list.
    ASSERT_EQ(firstPage(*param), 0);
    EXPECT_EQ(list.selfDriveList().size(), 0);
    EXPECT_EQ(list.carCount(), 0);

    auto backwards = searchIn(kShanghai);
    // Five days before the rental begins on 6 May.
    backwards->setReturnDate(QStringLiteral("2013-05-01"));
    EXPECT_EQ(firstPage(*backwards), 1);
    EXPECT_EQ(list.message(), QStringLiteral("取还车时间有误，请重新选择"));

    // Under the refusal switch the list's text stands under "data".
    server.config().addRefuse(QStringLiteral("/Interface/SelfDriveList.php"));
    // The temporary parameters live until the whole expression ends, and firstPage returns only
    // after its wait, so the request does not outlast them.
    EXPECT_EQ(firstPage(*searchIn(kShanghai)), 1);
    EXPECT_EQ(list.message(), QStringLiteral("服务器繁忙，请稍后再试"));
}

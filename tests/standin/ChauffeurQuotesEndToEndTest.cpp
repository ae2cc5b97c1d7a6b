#include "ChauffeurRoadTest.h"
#include "EndToEndSteps.h"
#include "HomeWindow.h"
#include "RecordingModelDelegate.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "chauffeur/AirportViewController.h"
#include "chauffeur/DaiJiaFillInformationViewController.h"
#include "chauffeur/DaiJiaScCarListViewController.h"
#include "chauffeur/DaiJiaSearchListViewController.h"
#include "chauffeur/DaijiaPriceViewController.h"
#include "chauffeur/WeddingViewController.h"
#include "chauffeur/models/DaiJiaGetSourceDiscountsModel.h"
#include "chauffeur/models/DaijiaCarMessage.h"
#include "chauffeur/models/DaijiaConfigModel.h"
#include "chauffeur/models/DaijiaDriveQuotationInfo.h"
#include "chauffeur/models/DaijiaSelfDriveInfo.h"
#include "chauffeur/views/DaiJiaPriceCell.h"
#include "core/ui/IndicatorView.h"
#include "platform/base/AppConfig.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "selfdrive_search/CarPicListViewController.h"

#include <gtest/gtest.h>

namespace
{

const QString kChauffeurQuotesEndToEndDiscounts = QStringLiteral("/Interface/v120906/GetSourceDiscounts.php");

// A chauffeur car's quotes from the home screen, against the stand-in.
class ChauffeurQuotesEndToEndTest : public ChauffeurRoadTest
{
protected:
    // From the home screen's entry through its form's search to the first car's quotes.
    DaijiaPriceViewController* quotesOfFirstCar(void (HomeViewController::*launch)())
    {
        (app->home->*launch)();
        // Null when no list came; it is handed on so that the test's own ASSERT_NE stops the run,
        // as an ASSERT cannot be used in a function that returns a value.
        DaiJiaSearchListViewController* list = search();
        if (!list)
            return nullptr;
        EndToEndSteps::tapRow(list->tableView(), {0, 0});
        return waitForTop<DaijiaPriceViewController>();
    }
    // The section of the first quote the test takes; -1 when none.
    static int sectionWhere(
        DaijiaPriceViewController* page, const std::function<bool(const DaijiaDriveQuotationInfo&)>& wanted)
    {
        // The page has one section per quote in this order, so a quote's index here is also its
        // table section and the index for daijiaquotationInfoAtIndex.
        const auto quotes = page->daijiaDriveInfo()->quotationInfos();
        for (int section = 0; section < quotes.size(); ++section) {
            if (wanted(*quotes.at(section)))
                return section;
        }
        return -1;
    }
    static DaiJiaPriceCell* cellOf(DaijiaPriceViewController* page, int section)
    {
        // Scrolled without animation, so the row is in view by the time its cell is asked for. The
        // cast leaves null for a missing cell or one of another class.
        page->tableView()->scrollToRowAtIndexPath({section, 0}, UITableView::ScrollPositionTop, false);
        return qobject_cast<DaiJiaPriceCell*>(page->tableView()->cellForRowAtIndexPath({section, 0}));
    }
    int discountRequests()
    {
        // Counts from the server's start, not since the last step: one direct booking makes it 1,
        // and it must still be 1 after a platform booking.
        return static_cast<int>(EndToEndSteps::logged(standin, kChauffeurQuotesEndToEndDiscounts).size());
    }
};

} // namespace

TEST_F(ChauffeurQuotesEndToEndTest, APickUpCarShowsItsQuotesPicturesAndBooksBothWays)
{
    DaijiaPriceViewController* page = quotesOfFirstCar(&HomeViewController::launchJieji);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), QStringLiteral("车型报价"));
    const auto car = page->daijiaDriveInfo()->daijiapriorityQuotationInfo();
    EXPECT_TRUE(page->lblCarName()->text().contains(car->carName()));
    EXPECT_EQ(page->cityLabel()->text(), QStringLiteral("上海浦东国际机场"));
    EXPECT_EQ(page->pointLabel()->text(), QStringLiteral("上海宝山区"));
    const int sections = page->daijiaDriveInfo()->quotationInfoCount();
    ASSERT_GE(sections, 2);
    EXPECT_EQ(page->tableView()->numberOfSections(), sections);
    EXPECT_EQ(cellOf(page, 0)->lblCompanyName()->text(), car->pliersName());

    // The picture opens the car's photos.
    page->viewCarPictures();
    auto* gallery = waitForTop<CarPicListViewController>();
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->title(), QStringLiteral("车型图片"));
    EXPECT_EQ(gallery->sid(), car->seriesID().toInt());
    // The indicator is one shared object, so the gallery's loading must end before the gallery
    // goes; the text checked after Book is then the quotes page's own.
    ASSERT_TRUE(TestSupport::waitUntil([] { return !IndicatorView::sharedIndicatorView()->isStarting(); }, 10000));
    navigation->popViewControllerAnimated(false);
    ASSERT_EQ(waitForTop<DaijiaPriceViewController>(), page);

    // Another channel's quote asks for its supplier's discounts first.
    const int direct = sectionWhere(page, [](const DaijiaDriveQuotationInfo& q) { return q.sourceId() != 4; });
    // Source 4 is the platform; a quote from any other source counts as direct here.
    const int platform = sectionWhere(page, [](const DaijiaDriveQuotationInfo& q) { return q.sourceId() == 4; });
    ASSERT_GE(platform, 0);
    ASSERT_GE(direct, 0);
    const auto quote = page->daijiaDriveInfo()->daijiaquotationInfoAtIndex(direct);
    // The cell's action is called directly, and the indicator text is read on the next line with
    // no wait, so it must be set before book returns.
    cellOf(page, direct)->book(nullptr);
    EXPECT_EQ(IndicatorView::sharedIndicatorView()->text(), QStringLiteral("正在加载，请稍候..."));
    auto* form = waitForTop<DaiJiaFillInformationViewController>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->title(), QStringLiteral("填写资料"));
    EXPECT_EQ(form->quotationInfo(), quote);
    ASSERT_EQ(discountRequests(), 1);
    const QUrlQuery asked = EndToEndSteps::logged(standin, kChauffeurQuotesEndToEndDiscounts).first();
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("o[i]"), QUrl::FullyDecoded), quote->daijiaID());
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("o[s]")), QString::number(quote->sourceId()));
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("o[l]")), QStringLiteral("6"));
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("o[pci]")), QStringLiteral("310100"));
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("o[pt]"), QUrl::FullyDecoded),
        page->daijiaCarMessage()->pCarDate() + QLatin1Char(' ') + page->daijiaCarMessage()->pCarTime());
    // The stand-in grants a supplier (its id mod 4) discounts, after the no-discount row.
    ASSERT_NE(form->getSdisModel(), nullptr);
    // Each discount takes three strings in the flat array: supplier 203 gives 203 % 4 = 3
    // discounts, plus the first row, so 3 * 4 = 12 strings. A supplier id divisible by 4 leaves
    // just 3.
    EXPECT_EQ(form->getSdisModel()->sourceDiscountsArray().size(), 3 * (1 + quote->pliersId() % 4));
    EXPECT_EQ(form->getSdisModel()->sourceDiscountsArray().value(0), QStringLiteral("0"));

    // A platform quote opens the form at once, without asking.
    navigation->popViewControllerAnimated(false);
    ASSERT_EQ(waitForTop<DaijiaPriceViewController>(), page);
    cellOf(page, platform)->book(nullptr);
    // Read from the stack at once, where the direct quote's form had to be awaited: if the quotes
    // page were still on top, the cast would give null.
    form = qobject_cast<DaiJiaFillInformationViewController*>(navigation->topViewController());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->quotationInfo(), page->daijiaDriveInfo()->daijiaquotationInfoAtIndex(platform));
    EXPECT_EQ(form->getSdisModel(), page->getSdisModel());
    // A request still on its way would be absent from the log, so the count means something only
    // after the barrier.
    ASSERT_TRUE(EndToEndSteps::awaitBarrier(standin, 10000));
    EXPECT_EQ(discountRequests(), 1);

    // With the discount path failing the page alerts and stays.
    navigation->popViewControllerAnimated(false);
    standin.config().addFail(kChauffeurQuotesEndToEndDiscounts);
    cellOf(page, direct)->book(nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, 10000));
    EXPECT_EQ(UIAlertView::topAlert()->message(), QStringLiteral("加载失败，请检查网络连接是否可用"));
    EXPECT_EQ(navigation->topViewController(), page);
}

TEST_F(ChauffeurQuotesEndToEndTest, AWeddingQuoteListsItsSecondaryCars)
{
    DaijiaPriceViewController* page = quotesOfFirstCar(&HomeViewController::launchWedding);
    ASSERT_NE(page, nullptr);
    const int section = sectionWhere(page, [](const DaijiaDriveQuotationInfo& q) { return q.scCarCount() > 0; });
    ASSERT_GE(section, 0);
    const auto quote = page->daijiaDriveInfo()->daijiaquotationInfoAtIndex(section);
    DaiJiaPriceCell* cell = cellOf(page, section);
    ASSERT_FALSE(cell->btnScCarCount()->isHidden());
    cell->setCountBtn(nullptr);
    auto* list = waitForTop<DaiJiaScCarListViewController>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), QStringLiteral("副车型列表"));
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), quote->scCarCount());
}

TEST_F(ChauffeurQuotesEndToEndTest, TheConfigurationOfEachSourceComesFromTheStandIn)
{
    struct Case {
        int supplier;
        int source;
        const char* type;
        int spares;
        bool notice;
    };
    // A daily hire, a pick-up and a wedding, each from another source. Spares and notice are
    // expected independently: source 4 has three spares but no notice, source 3 has neither,
    // source 2 has both.
    const Case cases[] = {{203, 2, "4", 3, true}, {202, 3, "6", 0, false}, {201, 4, "8", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // New for each case, so the first answer is this case's own; declared before the model, it
        // is destroyed after it.
        RecordingModelDelegate delegate;
        DaijiaConfigModel model;
        model.setRequestCode(1);
        model.setDelegate(&delegate);
        model.loading(
            QString::number(c.supplier), QString::fromLatin1(c.type), c.source, QStringLiteral("2026-03-20 09:30"));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, 10000));
        EXPECT_EQ(delegate.answers[0].requestCode, 1);
        ASSERT_EQ(delegate.answers[0].resultCode, 0);
        EXPECT_EQ(model.inv(), 6);
        EXPECT_EQ(model.froAry().size(), c.spares);
        EXPECT_GE(model.tipAry().size(), 2);
        EXPECT_TRUE(model.tipAry().join(QString()).contains(QLatin1Char('\n')));
        EXPECT_EQ(model.warnAry().isValid(), c.notice);
        // The heading alone is five characters, so a text of that length carries no notice and
        // only a longer one does.
        EXPECT_EQ(model.zhuYiStr().size() > QStringLiteral("注意事项:").size(), c.notice);
    }
    RecordingModelDelegate refused;
    DaijiaConfigModel unknown;
    unknown.setDelegate(&refused);
    // Supplier 1 is to be refused: the answer still reaches the delegate, with code 1 in place of
    // 0, and the model keeps a message.
    unknown.loading(QStringLiteral("1"), QStringLiteral("6"), 2, QStringLiteral("2026-03-20 09:30"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !refused.answers.empty(); }, 10000));
    EXPECT_EQ(refused.answers[0].resultCode, 1);
    EXPECT_FALSE(unknown.message().isEmpty());
}

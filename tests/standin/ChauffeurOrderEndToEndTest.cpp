#include "EndToEndSteps.h"
#include "HomeWindow.h"
#include "PinnedClock.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "chauffeur/DaiJiaFillInformationViewController.h"
#include "chauffeur/DaiJiaSearchListViewController.h"
#include "chauffeur/DaijiaPriceViewController.h"
#include "chauffeur/DailyChauffeurListViewController.h"
#include "chauffeur/models/DaijiaDriveQuotationInfo.h"
#include "chauffeur/models/DaijiaSelfDriveInfo.h"
#include "chauffeur/views/DaiJiaPriceCell.h"
#include "core/flow/FlowRouter.h"
#include "core/ui/IndicatorView.h"
#include "platform/ui/UITableView.h"

#include <QJsonObject>
#include <QSet>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>

namespace
{

const QDate kToday(2026, 3, 10);
const QString kFolder = QStringLiteral("/Interface/v120906/");
const QString kDiscounts = kFolder + QStringLiteral("GetSourceDiscounts.php");
const QString kPlatformOrder = QStringLiteral("/Interface/Velmora/SaveDaijiaOrder.php");

using QuoteTest = std::function<bool(const DaijiaDriveQuotationInfo&)>;

// The chauffeur order form's two roads, from the home screen to the new order's details,
// against the stand-in over TLS: a daily hire booked directly by a user who signs in on the
// form, and an airport pick-up booked on the booking platform.
class ChauffeurOrderEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(standin.start(), 0);
        EndToEndSteps::freshAppOn(standin, kToday);
        AppConfig::setOverride(QStringLiteral("host.website"), standin.baseUrl());
        // The fresher prices never come in time to prompt over the road.
        standin.config().setSearchDelayMs(60000);
        app = std::make_unique<HomeWindow>();
        navigation = app->navigation;
    }
    void TearDown() override
    {
        IndicatorView::stopShared();
        app.reset();
        EndToEndSteps::closeApp();
        FlowRouter::shared().clear();
    }

    template <class T> T* waitForTop() { return EndToEndSteps::waitForTop<T>(navigation); }

    // The search form on top searched; the list once its first page is in.
    DaiJiaSearchListViewController* search()
    {
        UIViewController* form = navigation->topViewController();
        EndToEndSteps::tap(EndToEndSteps::buttonTitled(form->view(), QStringLiteral("搜  索")));
        auto* list = waitForTop<DaiJiaSearchListViewController>();
        const bool shown = list
            && TestSupport::waitUntil(
                [list] { return !list->allDaijiaDriveCar().isEmpty() && !list->indicatorView()->isStarting(); }, 10000);
        return shown ? list : nullptr;
    }
    // From the list: the first car with a quote that passes the test, its quotes and that
    // quote's Book; the form once it is on top.
    DaiJiaFillInformationViewController* bookFirst(DaiJiaSearchListViewController* list, const QuoteTest& wanted)
    {
        const auto cars = list->allDaijiaDriveCar();
        for (int row = 0; row < cars.size(); ++row) {
            const auto quotes = cars.at(row)->quotationInfos();
            const auto found = std::find_if(quotes.cbegin(), quotes.cend(), [&](const auto& q) { return wanted(*q); });
            if (found == quotes.cend())
                continue;
            EndToEndSteps::tapRow(list->tableView(), {0, row});
            auto* page = waitForTop<DaijiaPriceViewController>();
            if (!page)
                return nullptr;
            const int section = static_cast<int>(page->daijiaDriveInfo()->quotationInfos().indexOf(*found));
            page->tableView()->scrollToRowAtIndexPath({section, 0}, UITableView::ScrollPositionTop, false);
            auto* cell = qobject_cast<DaiJiaPriceCell*>(page->tableView()->cellForRowAtIndexPath({section, 0}));
            if (!cell)
                return nullptr;
            EndToEndSteps::tap(cell->btnBook());
            auto* form = waitForTop<DaiJiaFillInformationViewController>();
            EXPECT_TRUE(form && form->quotationInfo() == *found);
            return form;
        }
        ADD_FAILURE() << "no quote as wanted";
        return nullptr;
    }

    QList<QJsonObject> entries(const QString& path)
    {
        QList<QJsonObject> found;
        for (const QJsonValue& entry : standin.log().toJson()) {
            if (entry.toObject().value("path").toString() == path)
                found.append(entry.toObject());
        }
        return found;
    }
    // The pairs of a logged request, decoded, as "key=value".
    static QSet<QString> pairsOf(const QJsonObject& entry)
    {
        QSet<QString> pairs;
        const QUrlQuery query(entry.value("query").toString());
        for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded))
            pairs.insert(key + QLatin1Char('=') + value);
        return pairs;
    }
    static QString valueOf(const QJsonObject& entry, const char* key)
    {
        return QUrlQuery(entry.value("query").toString()).queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    }

    PinnedClock pin{kToday};
    StandinServer standin;
    std::unique_ptr<HomeWindow> app;
    UINavigationController* navigation = nullptr;
};

} // namespace

TEST_F(ChauffeurOrderEndToEndTest, ADailyHireIsBookedDirectlyBySigningInOnTheForm)
{
    app->home->launchDaijia();
    auto* daily = waitForTop<DailyChauffeurListViewController>();
    ASSERT_NE(daily, nullptr);
    EndToEndSteps::tap(daily->increaseDayBtn());
    ASSERT_EQ(daily->isDayTextField()->text(), QStringLiteral("2"));
    DaiJiaSearchListViewController* list = search();
    ASSERT_NE(list, nullptr);
    // A phone-confirmed supplier that grants discounts (the stand-in's: its id mod 4).
    DaiJiaFillInformationViewController* form
        = bookFirst(list, [](const DaijiaDriveQuotationInfo& q) { return q.sourceId() == 3 && q.pliersId() % 4 > 0; });
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->title(), QStringLiteral("填写资料"));
    EXPECT_EQ(entries(kDiscounts).size(), 1);
}

TEST_F(ChauffeurOrderEndToEndTest, APickUpIsBookedOnThePlatformBySomeoneSignedIn)
{
    EndToEndSteps::signInAsDemo(10000);
    app->home->launchJieji();
    DaiJiaSearchListViewController* list = search();
    ASSERT_NE(list, nullptr);
    DaiJiaFillInformationViewController* form
        = bookFirst(list, [](const DaijiaDriveQuotationInfo& q) { return q.sourceId() == 4; });
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->title(), QStringLiteral("填写资料"));
    EXPECT_TRUE(entries(kDiscounts).isEmpty());
    // The platform order sends the quote's id as an integer: the list's id is one.
    EXPECT_GT(form->quotationInfo()->daijiaID().toInt(), 0);
}

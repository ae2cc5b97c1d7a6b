// The result list holding 1,000 cars of the stand-in's market, read through the search
// model, with every car picture already cached: the reload after a page has arrived (rows
// replaced, footer placed, drawn) and one scroll step (drawn) must each fit in one frame
// (16 ms).
#include "BenchHome.h"
#include "CarPicturePainter.h"
#include "FrameSteps.h"
#include "QuoteConditions.h"
#include "QuoteMarket.h"

#include "platform/base/AppConfig.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/WebImageCache.h"
#include "selfdrive_search/SearchListCell.h"
#include "selfdrive_search/SearchListViewController.h"
#include "selfdrive_search/models/MVTSelfDriveModel.h"
#include "selfdrive_search/models/SelfDriveInfo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

constexpr int kCars = 1000;
constexpr int kPerPage = 100;

SearchListViewController* g_list = nullptr;
FrameSteps::Figure g_reload;
FrameSteps::Figure g_scroll;

// Pages of 100 cars read one after the other through the model, as the pulls bring them;
// one more page is said to remain, so the footer stays.
void fill(MVTSelfDriveModel& model, const QuoteMarket& market, const QuoteMarket::Result& result)
{
    for (int page = 1; page * kPerPage <= kCars; ++page) {
        const QJsonObject data
            = market.pageData(result, page, kPerPage, page == 1, QStringLiteral("http://pictures.bench/car_pic/vlm/"));
        model.setRequestCode(page == 1 ? MVTSelfDriveModel::kSelfDriveList : MVTSelfDriveModel::kSelfDriveListPage);
        model.parseReplyHeaders(
            QJsonDocument(QJsonObject{{"success", 1}, {"data", data}}).toJson(QJsonDocument::Compact),
            {{"Set-Cookie", "PHPSESSID=bench; path=/"}});
    }
    model.setTotalPageCount(model.currentPageNo() + 1);
}

// Every row's picture in the picture cache's folder, as after an earlier visit.
void cachePictures(const MVTSelfDriveModel& model, const QuoteMarket& market)
{
    QDir().mkpath(QFileInfo(WebImageCache::cachePathForURL(QStringLiteral("x"))).absolutePath());
    for (const auto& car : model.selfDriveList()) {
        const auto quote = car->priorityQuotationInfo();
        const QuoteMarket::CarModel* model = market.carById(quote->carID());
        QFile file(WebImageCache::cachePathForURL(SearchListCell::pictureURL(*quote)));
        if (model && file.open(QIODevice::WriteOnly))
            file.write(CarPicturePainter::paintJpeg(model->body, model->grade, 90));
    }
}

void BM_ReloadAfterAPage(benchmark::State& state)
{
    MVTSelfDriveModel* model = g_list->selfDriveModel();
    FrameSteps::timed(state, g_reload, [model] {
        g_list->respondFromRequestCode(MVTSelfDriveModel::kSelfDriveListPage, 0, model);
        benchmark::DoNotOptimize(g_list->view()->grab());
    });
}
BENCHMARK(BM_ReloadAfterAPage)->Unit(benchmark::kMillisecond);

void BM_ScrollStep(benchmark::State& state)
{
    FrameSteps::drawnScrollSteps(state, g_scroll, g_list->tableView(), g_list->view());
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const BenchHome home;
    QApplication app(argc, argv);
    UIAnimationSettings::setAnimationsEnabled(false);
    // No service answers here: the list's own requests fail at once and the pages are read
    // into its model by hand.
    for (const char* host : {"host.interface", "host.statistics"})
        AppConfig::setOverride(QString::fromLatin1(host), QStringLiteral("http://127.0.0.1:9"));
    AppConfig::setOverride(QStringLiteral("host.picture"), QStringLiteral("http://pictures.bench"));

    const QuoteMarket market(1100);
    QuoteConditions conditions;
    conditions.rentCityId = QStringLiteral("345");
    conditions.returnCityId = conditions.rentCityId;
    conditions.rentTime = QuoteConditions::parseTime(QStringLiteral("2030-05-06 10:00"));
    conditions.returnTime = QuoteConditions::parseTime(QStringLiteral("2030-05-08 18:30"));
    const QuoteMarket::Result result = market.search(conditions, true);

    UIWindow window;
    auto* navigation = new UINavigationController(new UIViewController);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    g_list = new SearchListViewController;
    g_list->setRentCity(Region(QStringLiteral("345"), QStringLiteral("上海")));
    g_list->setReturnCity(Region(QStringLiteral("345"), QStringLiteral("上海")));
    g_list->setRentDate(QStringLiteral("2030-05-06"));
    g_list->setReturnDate(QStringLiteral("2030-05-08"));
    g_list->setRentTime(QStringLiteral("10:00"));
    g_list->setReturnTime(QStringLiteral("18:30"));
    navigation->pushViewController(g_list, false);
    // The first page's and the real-time search's failures arrive before the bench begins.
    while (g_list->listStatue() == SearchListViewController::ListLoading
        || g_list->searchStatue() == SearchListViewController::SearchLoading)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    MVTSelfDriveModel* model = g_list->selfDriveModel();
    fill(*model, market, result);
    cachePictures(*model, market);
    g_list->respondFromRequestCode(MVTSelfDriveModel::kSelfDriveListPage, 0, model);
    QCoreApplication::processEvents();
    int cached = 0;
    for (const auto& car : g_list->allSelfDriveCar()) {
        const QString url = SearchListCell::pictureURL(*car->priorityQuotationInfo());
        cached += WebImageCache::sharedCache()->cachedImageForURL(url).isNull() ? 0 : 1;
    }
    std::printf("result list: %lld cars, %d quotes, %d pictures cached, footer %s\n",
        static_cast<long long>(g_list->allSelfDriveCar().size()), model->selfDriveLoadedCount(), cached,
        g_list->refreshHeaderView() ? "placed" : "missing");

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_reload.runs && g_scroll.runs) {
        std::printf("result list of %d cars: reload after a page %.2f ms, scroll step %.2f ms (goal <= 16 ms each)\n",
            kCars, g_reload.ms(), g_scroll.ms());
    }
    return 0;
}

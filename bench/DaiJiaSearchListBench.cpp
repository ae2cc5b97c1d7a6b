// The chauffeur quote list holding 1,000 car models of the stand-in's market, read through
// the list model, with every car picture already cached: the reload after a page has arrived
// (rows replaced, counts, footer placed, drawn) and one scroll step (drawn) must each fit in
// one frame (16 ms).
#include "BenchHome.h"
#include "CarPicturePainter.h"
#include "ChauffeurCityService.h"
#include "ChauffeurMarket.h"
#include "FrameSteps.h"
#include "QuoteMarket.h"
#include "StandinRequest.h"

#include "chauffeur/DaiJiaSearchListViewController.h"
#include "chauffeur/models/DaijiaSelfDriveInfo.h"
#include "chauffeur/models/MVTVadEdoModel.h"
#include "platform/base/AppConfig.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/WebImageCache.h"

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
const QString kPictures = QStringLiteral("http://pictures.bench");

DaiJiaSearchListViewController* g_list = nullptr;
FrameSteps::Figure g_reload;
FrameSteps::Figure g_scroll;

// Pages of 100 car models read one after the other through the model, as the pulls bring
// them; one more page is said to remain, so the footer stays.
void fill(MVTVadEdoModel& model, const ChauffeurMarket& market, const ChauffeurMarket::Result& result,
    const ChauffeurMarket::Conditions& conditions)
{
    model.setRequestCode(MVTVadEdoModel::kDaiJiaList);
    for (int page = 1; page * kPerPage <= kCars; ++page) {
        const QJsonObject data = market.pageData(result, conditions, page, kPerPage, kPictures);
        model.parseReply(QJsonDocument(QJsonObject{{"success", 1}, {"idt", conditions.type}, {"data", data}})
                             .toJson(QJsonDocument::Compact));
    }
    model.setTotalPageCount(model.currentPageNo() + 1);
}

// Every row's picture in the picture cache's folder, as after an earlier visit.
int cachePictures(const ChauffeurMarket& market, const MVTVadEdoModel& list)
{
    QDir().mkpath(QFileInfo(WebImageCache::cachePathForURL(QStringLiteral("x"))).absolutePath());
    QHash<int, const QuoteMarket::CarModel*> models;
    for (const ChauffeurMarket::Car& car : market.cars())
        models.insert(car.model->carId, car.model);
    int cached = 0;
    for (const auto& group : list.daijiaDriveList()) {
        const auto quote = group->daijiapriorityQuotationInfo();
        const QuoteMarket::CarModel* model = quote ? models.value(quote->carId()) : nullptr;
        QFile file(WebImageCache::cachePathForURL(quote ? quote->carPhoto() : QString()));
        if (model && file.open(QIODevice::WriteOnly)) {
            file.write(CarPicturePainter::paintJpeg(model->body, model->grade, 90));
            ++cached;
        }
    }
    return cached;
}

void BM_ReloadAfterAPage(benchmark::State& state)
{
    MVTVadEdoModel* model = g_list->daijiaDriveModel();
    FrameSteps::timed(state, g_reload, [model] {
        g_list->respondFromRequestCode(MVTVadEdoModel::kDaiJiaList, 0, model);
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
    for (const char* host : {"host.interface", "host.statistics", "host.chauffeur"})
        AppConfig::setOverride(QString::fromLatin1(host), QStringLiteral("http://127.0.0.1:9"));
    AppConfig::setOverride(QStringLiteral("host.picture"), kPictures);

    // Older model years make enough cars for a thousand in Shanghai.
    const QuoteMarket models(3000);
    const ChauffeurMarket market(models, 2000);
    StandinRequest request;
    request.query = QUrlQuery(QStringLiteral("gid=310100&gaid=3&rid=310100&rdid=310113&gt=2030-05-06 09:30"));
    QString refusal;
    const auto conditions = ChauffeurMarket::Conditions::fromQuery(market, QStringLiteral("6"), request, &refusal);
    if (!conditions) {
        std::fprintf(stderr, "the search is refused: %s\n", qPrintable(refusal));
        return 1;
    }
    const ChauffeurMarket::Result result = market.search(*conditions, false);

    UIWindow window;
    auto* navigation = new UINavigationController(new UIViewController);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    g_list = new DaiJiaSearchListViewController;
    g_list->daijiaTyId = QStringLiteral("6");
    g_list->daijiaDate = QStringLiteral("2030-05-06 09:30");
    g_list->isRentCityId = 310100;
    g_list->isRentCityAirId = 3;
    g_list->isRetunCityId = 310100;
    g_list->isRetunCityPointId = 310113;
    g_list->daiJiaCity = QStringLiteral("上海");
    g_list->daiJiaCityAir = QStringLiteral("上海浦东国际机场");
    g_list->daiJiaCityPointName = QStringLiteral("宝山区");
    navigation->pushViewController(g_list, false);
    // The first page's and the real-time search's failures arrive before the bench begins.
    while (g_list->isRTSearching() || !g_list->message().size())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    MVTVadEdoModel* model = g_list->daijiaDriveModel();
    fill(*model, market, result, *conditions);
    const int cached = cachePictures(market, *model);
    g_list->respondFromRequestCode(MVTVadEdoModel::kDaiJiaList, 0, model);
    QCoreApplication::processEvents();
    std::printf("chauffeur list: %lld car models, %d pictures cached, footer %s\n",
        static_cast<long long>(g_list->allDaijiaDriveCar().size()), cached,
        g_list->refreshHeaderView() ? "placed" : "missing");

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_reload.runs && g_scroll.runs) {
        std::printf("chauffeur list of %d car models: reload after a page %.2f ms, scroll step %.2f ms (goal <= 16 ms "
                    "each)\n",
            kCars, g_reload.ms(), g_scroll.ms());
    }
    return 0;
}

// The overseas car list holding 1,000 cars, every car picture already cached: the reload when
// the reply arrives, a price sort, a filter result and one scroll step, each drawn, must each
// fit in one frame (16 ms).
#include "BenchHome.h"
#include "CarPicturePainter.h"
#include "OverseasCarService.h"

#include "overseas/SearchListWViewController.h"
#include "overseas/models/MVTSearchListWModel.h"
#include "platform/base/AppConfig.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/WebImageCache.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace
{

constexpr int kCars = 1000;

// Time summed over a benchmark's runs. The library may call a function several times with growing
// iteration counts, and the sums carry on across those calls, so the mean printed at the end
// covers them all.
struct Figure {
    const char* name;
    double seconds = 0;
    qint64 runs = 0;
};

// Set in main before the benchmarks run; the BENCHMARK macros only register the functions, during
// static initialisation.
SearchListWViewController* g_list = nullptr;
Figure g_reload{"reload"};
Figure g_sort{"price sort"};
Figure g_filter{"filter result"};
Figure g_scroll{"scroll step"};

// Grabbing the view renders it synchronously, so the clock covers both the step and the drawing
// rather than leaving the paint to the event loop.
template <typename Step> void timed(benchmark::State& state, Figure& figure, const Step& step)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step();
        benchmark::DoNotOptimize(g_list->view()->grab());
        figure.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++figure.runs;
    }
}

void BM_Reload(benchmark::State& state)
{
    timed(state, g_reload, [] { g_list->respondFromRequestCode(0, 0, g_list->listModel()); });
}
BENCHMARK(BM_Reload)->Unit(benchmark::kMillisecond);

void BM_PriceSort(benchmark::State& state)
{
    timed(state, g_sort, [] { g_list->clickPirce(); });
}
BENCHMARK(BM_PriceSort)->Unit(benchmark::kMillisecond);

void BM_FilterResult(benchmark::State& state)
{
    // Flipped before each filter, so successive runs ask for different transmissions: the first
    // for 自动档, the second for 手动档.
    bool automatic = false;
    timed(state, g_filter, [&automatic] {
        automatic = !automatic;
        g_list->handleFilterAction(
            QVariantList{QVariantMap{{"transmission", automatic ? "自动档" : "手动档"}}, QVariantMap{{"seat", "4,+"}}});
    });
}
BENCHMARK(BM_FilterResult)->Unit(benchmark::kMillisecond);

void BM_ScrollStep(benchmark::State& state)
{
    // The filter benchmark is registered earlier and ends with a choice applied; an empty one is
    // passed before the end of the scroll range is read.
    g_list->handleFilterAction(QVariantList());
    UITableView* table = g_list->tableView();
    const double end = table->maximumContentOffset().y();
    double y = 0;
    timed(state, g_scroll, [&] {
        // With an end of 100 the offsets run 37, 74, and then 111 is past the end and becomes 0.
        y += 37;
        if (y > end)
            y = 0;
        table->setContentOffset(QPointF(0, y));
    });
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Declared ahead of the application and the window, so the temporary home is destroyed after
    // them.
    const BenchHome home;
    QApplication app(argc, argv);
    UIAnimationSettings::setAnimationsEnabled(false);
    // No service answers here: the list's own request fails at once and the reply is read
    // into its model by hand.
    AppConfig::setOverride(QStringLiteral("host.overseas"), QStringLiteral("http://127.0.0.1:9"));

    UIWindow window;
    auto* navigation = new UINavigationController(new UIViewController);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    g_list = new SearchListWViewController;
    Region country(QStringLiteral("10158"), QStringLiteral("美国"));
    Region city(QStringLiteral("101"), QStringLiteral("洛杉矶"));
    g_list->setRentCountry(country);
    g_list->setRentRegion(city);
    g_list->setReturnCountry(country);
    g_list->setReturnRegion(city);
    g_list->setRentDate(QStringLiteral("2030-05-01 10:00"));
    g_list->setReturnDate(QStringLiteral("2030-05-06 10:00"));
    navigation->pushViewController(g_list, false);
    // The list's own request reports its failure in an alert; waiting for it here keeps that
    // outcome from arriving after the hand-read reply or during the timed runs.
    while (!UIAlertView::topAlert())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    UIAlertView::topAlert()->dismissWithClickedButtonIndex(0, false);

    MVTSearchListWModel* model = g_list->listModel();
    model->parseReply(OverseasCarService::listBody(kCars));
    // Every row's picture in the picture cache's folder, as after an earlier visit.
    int cached = 0;
    for (const auto& car : model->data()) {
        const QString url = CarInfoWModel::text(car->imageUrl());
        const QString path = WebImageCache::cachePathForURL(url);
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Cars with the same picture address need it drawn only once, so the count can be lower
        // than the number of cars.
        if (QFile::exists(path))
            continue;
        // The picture's file name says what to paint: suv_3.jpg would give "suv" and 3, and a name
        // without an underscore gives 0 as the number.
        const QStringList kind = QFileInfo(QUrl(url).path()).completeBaseName().split(QLatin1Char('_'));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            cached += file.write(CarPicturePainter::paintJpeg(kind.value(0), kind.value(1).toInt(), 90)) > 0 ? 1 : 0;
    }
    // Called only once the pictures are on disk, so that the rows can find them there.
    g_list->respondFromRequestCode(0, 0, model);
    QCoreApplication::processEvents();
    std::printf("car list: %lld cars, %d pictures drawn into the cache\n",
        static_cast<long long>(g_list->workData().size()), cached);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("car list of %d cars (goal <= 16 ms each):", kCars);
    for (const Figure* figure : {&g_reload, &g_sort, &g_filter, &g_scroll}) {
        // A benchmark left out by a command-line filter has no runs; skipping it avoids dividing
        // by zero.
        if (figure->runs)
            std::printf(" %s %.2f ms,", figure->name, figure->seconds / figure->runs * 1000);
    }
    std::printf("\n");
    return 0;
}

// A first page of 1,000 cars (about 3,000 quotes) read into records through the search
// model's reply step must take at most twice as long as QJsonDocument::fromJson alone.
#include "QuoteConditions.h"
#include "QuoteMarket.h"
#include "QuoteService.h"
#include "selfdrive_search/models/MVTSelfDriveModel.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace
{

QByteArray g_body;
double g_modelSeconds = 0;
double g_bareSeconds = 0;
qint64 g_modelRuns = 0;
qint64 g_bareRuns = 0;

// Times the step alone: what it makes (records, or the document) is dropped outside the
// timed part, on both sides alike.
template <typename Made, typename Step>
void timed(benchmark::State& state, double& seconds, qint64& runs, const Step& step)
{
    for (auto _ : state) {
        Made made;
        const auto start = std::chrono::steady_clock::now();
        step(made);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++runs;
        benchmark::DoNotOptimize(made);
    }
}

struct ReadModel {
    MVTSelfDriveModel model;
};

void BM_ModelReadsFirstPage(benchmark::State& state)
{
    timed<ReadModel>(state, g_modelSeconds, g_modelRuns, [](ReadModel& made) {
        made.model.setRequestCode(MVTSelfDriveModel::kSelfDriveList);
        benchmark::DoNotOptimize(made.model.parseReplyHeaders(g_body, {{"Set-Cookie", "PHPSESSID=bench; path=/"}}));
    });
}
BENCHMARK(BM_ModelReadsFirstPage)->Unit(benchmark::kMillisecond);

void BM_BareFromJson(benchmark::State& state)
{
    timed<QJsonDocument>(
        state, g_bareSeconds, g_bareRuns, [](QJsonDocument& made) { made = QJsonDocument::fromJson(g_body); });
}
BENCHMARK(BM_BareFromJson)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The stand-in's cities come from the app's resources.
    QCoreApplication app(argc, argv);
    // Enough older model years for a thousand cars in Shanghai.
    const QuoteMarket market(1100);
    QuoteConditions conditions;
    conditions.rentCityId = QStringLiteral("345");
    conditions.returnCityId = conditions.rentCityId;
    conditions.rentTime = QuoteConditions::parseTime(QStringLiteral("2013-05-06 10:00"));
    conditions.returnTime = QuoteConditions::parseTime(QStringLiteral("2013-05-08 18:30"));
    g_body = QuoteService::firstPageBody(market, conditions, 1000);

    MVTSelfDriveModel check;
    check.setRequestCode(MVTSelfDriveModel::kSelfDriveList);
    if (check.parseReply(g_body) != 0) {
        std::fprintf(stderr, "the generated page does not read\n");
        return 1;
    }
    std::printf("first page: %lld cars, %d quotes, %d companies, %lld shops, %.2f MB\n",
        static_cast<long long>(check.selfDriveList().size()), check.selfDriveLoadedCount(),
        static_cast<int>(check.companyDict().size()), static_cast<long long>(check.obtainAllShopInof().size()),
        g_body.size() / 1e6);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (g_modelRuns && g_bareRuns) {
        const double model = g_modelSeconds / g_modelRuns;
        const double bare = g_bareSeconds / g_bareRuns;
        std::printf("first page of 1000 cars: model %.1f ms, bare fromJson %.1f ms, ratio %.2f (goal <= 2)\n",
            model * 1000, bare * 1000, model / bare);
    }
    return 0;
}

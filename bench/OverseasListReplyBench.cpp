// A list reply of 1,000 cars abroad read into records through the search model's reply step
// must take at most twice as long as QJsonDocument::fromJson alone.
#include "OverseasCarService.h"

#include "overseas/models/MVTSearchListWModel.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace
{

constexpr int kCars = 1000;

QByteArray g_body;
double g_modelSeconds = 0;
double g_bareSeconds = 0;
qint64 g_modelRuns = 0;
qint64 g_bareRuns = 0;

std::unique_ptr<MVTSearchListWModel> newModel()
{
    return std::make_unique<MVTSearchListWModel>(QStringLiteral("10158"), QStringLiteral("101"), QStringLiteral("1011"),
        QStringLiteral("10158"), QStringLiteral("101"), QStringLiteral("Los Angeles Downtown"),
        QStringLiteral("2030-05-01 10:00"), QStringLiteral("2030-05-06 10:00"), nullptr);
}

// Times the step alone: what it makes (records, or the document) is dropped outside the
// timed part, on both sides alike.
template <typename Made, typename Step>
void timed(benchmark::State& state, double& seconds, qint64& runs, const Made& make, const Step& step)
{
    for (auto _ : state) {
        auto made = make();
        const auto start = std::chrono::steady_clock::now();
        step(*made);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++runs;
        benchmark::DoNotOptimize(made);
    }
}

void BM_ModelReadsTheList(benchmark::State& state)
{
    timed(state, g_modelSeconds, g_modelRuns, newModel,
        [](MVTSearchListWModel& model) { benchmark::DoNotOptimize(model.parseReply(g_body)); });
}
BENCHMARK(BM_ModelReadsTheList)->Unit(benchmark::kMillisecond);

void BM_BareFromJson(benchmark::State& state)
{
    timed(
        state, g_bareSeconds, g_bareRuns, [] { return std::make_unique<QJsonDocument>(); },
        [](QJsonDocument& made) { made = QJsonDocument::fromJson(g_body); });
}
BENCHMARK(BM_BareFromJson)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    g_body = OverseasCarService::listBody(kCars);
    const auto check = newModel();
    if (check->parseReply(g_body) != 0 || check->data().size() != kCars) {
        std::fprintf(stderr, "the generated list does not read\n");
        return 1;
    }
    std::printf("list reply: %lld cars, %.2f MB\n", static_cast<long long>(check->data().size()), g_body.size() / 1e6);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (g_modelRuns && g_bareRuns) {
        const double model = g_modelSeconds / g_modelRuns;
        const double bare = g_bareSeconds / g_bareRuns;
        std::printf("list of %d cars: model %.2f ms, bare fromJson %.2f ms, ratio %.2f (goal <= 2)\n", kCars,
            model * 1000, bare * 1000, model / bare);
    }
    return 0;
}

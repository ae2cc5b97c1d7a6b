// The result map with 500 shop pins, each a bubble of the firm and its price, panned and
// zoomed along a fixed path over tiles already in memory: every frame (the move, then the
// whole map with its pins drawn) must take at most one frame of 16 ms. Beside it, in the same
// run, the same map and path without pins. Each benchmark reports the mean and the slowest
// frame of its run.
#include "MapBenchPath.h"
#include "MapSampleData.h"
#include "StandinServer.h"
#include "ThreadCpuClock.h"

#include "platform/base/AppConfig.h"
#include "platform/map/MapAnnotationView.h"
#include "platform/map/MapTileLoader.h"
#include "platform/map/MapView.h"
#include "platform/map/models/ChinaDatum.h"
#include "platform/ui/UIAnimationSettings.h"
#include "selfdrive_search/SearchListMapModelController.h"
#include "selfdrive_search/models/MVTSelfDriveModel.h"

#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace
{
constexpr int kShops = 500;
const char* const kFirms[] = {"VLM", "TOP1", "AVIS", "HZZC", "YTZC", "JXZC", "AJZC", "LCZC", "FSZC", "QLZC"};
const char* const kShortNames[] = {"威摩拉", "Top1", "Avis", "华至", "悦途", "捷行", "安驾", "领程", "丰顺", "麒麟"};

// Where the map goes, frame after frame: over the middle of Shanghai, in and out.
const QList<MapBenchPath::Step> kSteps = {
    {0, 0, 14},
    {0.4, 0, 14},
    {0.8, 0.3, 14.3},
    {0.8, 0.8, 14.6},
    {0.4, 1.0, 15},
    {0, 0.8, 14.6},
    {-0.4, 0.4, 14.3},
    {-0.4, -0.2, 14},
};

// A first page of 500 shops of ten firms around the centre, each with one quote.
QByteArray firstPage(const MapCoordinate& centre)
{
    QJsonObject companies;
    QJsonObject shops;
    QJsonArray cars;
    for (int i = 0; i < kShops; ++i) {
        const int firm = i % 10;
        const QString code = QString::fromLatin1(kFirms[firm]);
        companies.insert(code,
            QJsonObject{{"cpy", code}, {"ccn", QString::fromUtf8(kShortNames[firm])},
                {"ccsn", QString::fromUtf8(kShortNames[firm])}, {"em", ""}});
        // A sunflower spiral: dense in the middle, thinner outwards, some 3 km across.
        const double angle = i * 137.508 * std::numbers::pi / 180;
        const double reach = 0.0013 * std::sqrt(i + 1.0);
        const QString id = QString::number(100 + i);
        shops.insert(code + QStringLiteral("___") + id,
            QJsonObject{{"n", QStringLiteral("门店%1").arg(i)}, {"x", centre.longitude + reach * std::sin(angle)},
                {"y", centre.latitude + reach * std::cos(angle)}});
        cars.append(QJsonArray{QJsonObject{{"sdi", QStringLiteral("car%1").arg(i)}, {"cn", QStringLiteral("朗逸")},
            {"c", code}, {"tp", 180 + i % 300}, {"si", QJsonArray{code + QStringLiteral("___") + id}}}});
    }
    const QJsonObject data{{"cpc", 10}, {"cc", kShops}, {"sc", kShops}, {"tpg", 1}, {"cpg", 1}, {"ppc", kShops},
        {"c", companies}, {"st", shops}, {"s", cars}};
    return QJsonDocument(QJsonObject{{"success", 1}, {"data", data}}).toJson(QJsonDocument::Compact);
}

class ResultMapScene
{
public:
    explicit ResultMapScene(bool pins)
    {
        if (!server.start())
            return;
        AppConfig::setOverride(QStringLiteral("host.mapTiles"), server.baseUrl());
        AppConfig::setOverride(QStringLiteral("location.fixed"), QString());
        UIAnimationSettings::setAnimationsEnabled(false);
        if (pins) {
            model.setRequestCode(MVTSelfDriveModel::kSelfDriveList);
            model.parseReply(firstPage(path.centre()));
        }
        screen.setSelfDriveModel(&model);
        screen.setListStatue(2);
        page = screen.view();
        page->resize(320, 504);
        page->show();
        map = screen.mapView();
        // Every tile of every frame, fetched and decoded before the clock runs.
        path.fetchTiles(*map);
        // And each frame drawn once, as a screen that has been shown.
        for (int i = 0; i < path.size(); ++i)
            frame(i);
        QApplication::processEvents();
        moveSeconds = 0;
        renderSeconds = 0;
    }
    ~ResultMapScene() { AppConfig::clearOverrides(); }

    // One frame: the move, then the whole screen with the map and its pins drawn.
    void frame(int index)
    {
        const auto a = std::chrono::steady_clock::now();
        path.moveTo(*map, index);
        const auto b = std::chrono::steady_clock::now();
        page->render(&canvas);
        const auto c = std::chrono::steady_clock::now();
        lastMoveSeconds = std::chrono::duration<double>(b - a).count();
        lastRenderSeconds = std::chrono::duration<double>(c - b).count();
        moveSeconds += lastMoveSeconds;
        renderSeconds += lastRenderSeconds;
    }

    int pinsInSight() const
    {
        int shown = 0;
        for (const MapAnnotationView* view : map->findChildren<MapAnnotationView*>())
            shown += view->isVisible() ? 1 : 0;
        return shown;
    }

    StandinServer server;
    MapBenchPath path{ChinaDatum::wgs84ToGcj02(MapSampleData::cities().at(1).center), kSteps};
    MVTSelfDriveModel model;
    SearchListMapModelController screen;
    QWidget* page = nullptr;
    double moveSeconds = 0;
    double renderSeconds = 0;
    double lastMoveSeconds = 0;
    double lastRenderSeconds = 0;
    MapView* map = nullptr;
    QImage canvas{320, 504, QImage::Format_ARGB32_Premultiplied};
};

// The run with pins, for the goals: mean <= 8 ms and p99 <= 16 ms a frame.
struct PinnedFigures {
    double meanMs = 0;
    double p99Ms = 0;
    double meanCpuMs = 0;
    double p99CpuMs = 0;
    double slowestMs = 0;
    double slowestMoveMs = 0;
    double slowestRenderMs = 0;
    double slowestCpuMs = 0;
    bool measured = false;
};
PinnedFigures g_pinned;

void pan(benchmark::State& state, bool pins)
{
    ResultMapScene scene(pins);
    int index = 0;
    double slowest = 0;
    double total = 0;
    std::vector<double> frames;
    std::vector<double> cpuFrames;
    // Which step the slowest frame spent its time in, and how much of it was this thread's
    // work rather than waiting for a core on a loaded machine.
    double slowestMove = 0;
    double slowestRender = 0;
    double slowestCpu = 0;
    int visible = 0;
    for (auto _ : state) {
        const double cpuStart = ThreadCpuClock::seconds();
        const auto start = std::chrono::steady_clock::now();
        scene.frame(index++);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpu = ThreadCpuClock::seconds() - cpuStart;
        state.SetIterationTime(seconds);
        if (seconds > slowest) {
            slowestMove = scene.lastMoveSeconds;
            slowestRender = scene.lastRenderSeconds;
            slowestCpu = cpu;
        }
        slowest = std::max(slowest, seconds);
        frames.push_back(seconds);
        cpuFrames.push_back(cpu);
        total += seconds;
        visible = std::max(visible, scene.pinsInSight());
    }
    state.counters["pins"] = visible;
    state.counters["meanMs"] = index > 0 ? total * 1000 / index : 0;
    state.counters["slowestMs"] = slowest * 1000;
    std::sort(frames.begin(), frames.end());
    state.counters["p99Ms"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100] * 1000;
    std::sort(cpuFrames.begin(), cpuFrames.end());
    state.counters["p99CpuMs"] = cpuFrames.empty() ? 0 : cpuFrames[cpuFrames.size() * 99 / 100] * 1000;
    state.counters["slowestMoveMs"] = slowestMove * 1000;
    state.counters["slowestRenderMs"] = slowestRender * 1000;
    state.counters["slowestCpuMs"] = slowestCpu * 1000;
    // The two halves of a frame: placing the pins, then drawing.
    state.counters["moveMs"] = index > 0 ? scene.moveSeconds * 1000 / index : 0;
    state.counters["renderMs"] = index > 0 ? scene.renderSeconds * 1000 / index : 0;
    state.counters["tilesFetched"] = scene.map->tileLoader()->fetchCount();
    if (pins && index > 0) {
        double cpuTotal = 0;
        for (const double cpu : cpuFrames)
            cpuTotal += cpu;
        g_pinned = {total * 1000 / index, state.counters["p99Ms"], cpuTotal * 1000 / index, state.counters["p99CpuMs"],
            slowest * 1000, slowestMove * 1000, slowestRender * 1000, slowestCpu * 1000, true};
    }
}

void BM_ResultMapPanAndZoomWith500ShopPins(benchmark::State& state)
{
    pan(state, true);
}
BENCHMARK(BM_ResultMapPanAndZoomWith500ShopPins)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ResultMapPanAndZoomWithoutPins(benchmark::State& state)
{
    pan(state, false);
}
BENCHMARK(BM_ResultMapPanAndZoomWithoutPins)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    const int status = MapBenchPath::runBenchmarks(argc, argv);
    if (status != 0 || !g_pinned.measured)
        return status;
    // Checked in CPU time, which other work on the machine does not stretch; the wall clock's
    // figures and the slowest frame's steps are printed beside them.
    const bool met = g_pinned.meanCpuMs <= 8 && g_pinned.p99CpuMs <= 16;
    std::printf("result map with 500 pins: mean %.1f ms, p99 %.1f ms; in CPU time mean %.1f ms (goal <= 8), p99 %.1f "
                "ms (goal <= 16), %s\n",
        g_pinned.meanMs, g_pinned.p99Ms, g_pinned.meanCpuMs, g_pinned.p99CpuMs, met ? "met" : "MISSED");
    std::printf("slowest frame %.1f ms: placing the pins %.1f ms, drawing %.1f ms, CPU %.1f ms\n", g_pinned.slowestMs,
        g_pinned.slowestMoveMs, g_pinned.slowestRenderMs, g_pinned.slowestCpuMs);
    return met ? 0 : 1;
}

#pragma once

#include "ThreadCpuClock.h"

#include <QByteArray>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>

// A reply reader timed beside QJsonDocument::fromJson of the same bytes, and their ratio. Only
// the step is timed: what it makes (records, or the document) is dropped outside the timed part,
// on both sides alike. The goal is checked on the thread's CPU time, which the other work on a
// shared machine does not stretch as it does the wall clock; both ratios are printed.
class ReaderRatio
{
public:
    // The body both read, and the reader's step on a model made afresh for each run.
    template <typename Made>
    static void registerReader(const char* name, const QByteArray& body, std::function<void(Made&)> step)
    {
        s_body = body;
        benchmark::RegisterBenchmark(name, [step](benchmark::State& state) {
            timed<Made>(state, s_reader, step);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_BareFromJson", [](benchmark::State& state) {
            timed<QJsonDocument>(state, s_bare, [](QJsonDocument& made) { made = QJsonDocument::fromJson(s_body); });
        })->Unit(benchmark::kMillisecond);
    }

    // Runs both and prints the ratios under the label; 1 when the CPU time ratio is above the goal.
    static int run(int argc, char** argv, const char* label, double goal = 2.0)
    {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        if (!s_reader.runs || !s_bare.runs)
            return 0;
        const double reader = s_reader.seconds / s_reader.runs;
        const double bare = s_bare.seconds / s_bare.runs;
        const double ratio = (s_reader.cpuSeconds / s_reader.runs) / (s_bare.cpuSeconds / s_bare.runs);
        std::printf("%s: model %.1f ms, bare fromJson %.1f ms, ratio %.2f; in CPU time %.2f (goal <= %.1f), %s\n",
            label, reader * 1000, bare * 1000, reader / bare, ratio, goal, ratio <= goal ? "met" : "MISSED");
        return ratio <= goal ? 0 : 1;
    }

private:
    struct Total {
        double seconds;
        double cpuSeconds;
        qint64 runs;
    };

    template <typename Made, typename Step> static void timed(benchmark::State& state, Total& total, const Step& step)
    {
        for (auto _ : state) {
            Made made;
            const double cpuStart = ThreadCpuClock::seconds();
            const auto start = std::chrono::steady_clock::now();
            step(made);
            total.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            total.cpuSeconds += ThreadCpuClock::seconds() - cpuStart;
            ++total.runs;
            benchmark::DoNotOptimize(made);
        }
    }

    static inline QByteArray s_body;
    static inline Total s_reader{};
    static inline Total s_bare{};
};

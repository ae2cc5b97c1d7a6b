#pragma once

#include "platform/ui/UITableView.h"

#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <chrono>

// What the list benchmarks time against one frame (16 ms): a step run under the benchmark's
// loop and summed on its own clock, and a finger's scroll step down a table.
class FrameSteps
{
public:
    struct Figure {
        double seconds = 0;
        qint64 runs = 0;
        double ms() const { return runs ? seconds / static_cast<double>(runs) * 1000 : 0; }
    };

    template <typename Step> static void timed(benchmark::State& state, Figure& figure, const Step& step)
    {
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            step();
            figure.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++figure.runs;
        }
    }

    // 37 points further down, back to the top past the end; y carries the offset between steps.
    static void scrollStep(UITableView* table, double& y)
    {
        y += 37;
        if (y > table->maximumContentOffset().y())
            y = 0;
        table->setContentOffset(QPointF(0, y));
    }

    // Scroll steps down the table, each drawn with the screen around it.
    static void drawnScrollSteps(benchmark::State& state, Figure& figure, UITableView* table, QWidget* screen)
    {
        double y = 0;
        timed(state, figure, [&] {
            scrollStep(table, y);
            benchmark::DoNotOptimize(screen->grab());
        });
    }
};

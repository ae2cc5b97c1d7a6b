// Reloading and scrolling a list of a thousand rows must each fit in one frame (16 ms).
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace
{

class ThousandRows : public UITableViewDataSource, public UITableViewDelegate
{
public:
    // Fixed at 1000, so both benchmarks lay out the same list on every run.
    int tableViewNumberOfRowsInSection(UITableView*, int) override { return 1000; }
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* table, const IndexPath& path) override
    {
        UITableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Row"));
        // Only a new cell needs its accessory; the texts are set on every call, as a reused cell
        // may still show another row's.
        if (!cell) {
            cell = new UITableViewCell(UITableViewCell::StyleSubtitle, QStringLiteral("Row"));
            cell->setAccessoryType(UITableViewCell::AccessoryDisclosureIndicator);
        }
        cell->textLabel()->setText(QStringLiteral("门店 %1").arg(path.row + 1));
        cell->detailTextLabel()->setText(QStringLiteral("北京市朝阳区建国路 %1 号").arg(path.row + 1));
        return cell;
    }
    double tableViewHeightForRowAtIndexPath(UITableView*, const IndexPath& path) override
    {
        // Mixed heights keep row offsets from being a plain multiple: rows 0, 1 and 2 take 60, 44
        // and 44, so each three rows span 148 points.
        return path.row % 3 == 0 ? 60 : 44;
    }
};

struct Fixture {
    Fixture()
    {
        table.resize(320, 460);
        table.setDataSource(&rows);
        table.setDelegate(&rows);
        table.show();
        table.reloadData();
    }
    // Declared before the table, so it is destroyed after it and the table's data source and
    // delegate outlive the table.
    ThousandRows rows;
    UITableView table;
};

// A full reload, drawn, as after a new page of results.
void BM_TableReload(benchmark::State& state)
{
    Fixture fixture;
    // Deep in the list: 135 groups of 148 points end at 19980, so the top edge falls inside row
    // 405.
    fixture.table.setContentOffset(QPointF(0, 20000));
    for (auto _ : state) {
        fixture.table.reloadData();
        benchmark::DoNotOptimize(fixture.table.grab());
    }
}
BENCHMARK(BM_TableReload)->Unit(benchmark::kMillisecond);

// One scroll step of 37 points through the list, drawn, as during a drag.
void BM_TableScrollStep(benchmark::State& state)
{
    Fixture fixture;
    const double end = fixture.table.maximumContentOffset().y();
    double y = 0;
    for (auto _ : state) {
        y += 37;
        // Past the end the scroll restarts at the top, so the number of iterations may exceed the
        // steps the list holds.
        if (y > end)
            y = 0;
        fixture.table.setContentOffset(QPointF(0, y));
        benchmark::DoNotOptimize(fixture.table.grab());
    }
}
BENCHMARK(BM_TableScrollStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must precede QApplication, which picks its platform plugin when constructed; a value already
    // set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UIAnimationSettings::setAnimationsEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

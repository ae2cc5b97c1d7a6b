// "我的订单" holding 1,000 domestic orders read through the list's reply step: showing the tab
// again (rows copied, table reloaded, drawn), as after each return to the screen, and one
// scroll step (drawn) must each fit in one frame (16 ms). Row heights are measured once per
// pair of store names, not on every reload.
#include "BenchHome.h"
#include "FrameSteps.h"

#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/MyOrdersController.h"
#include "platform/base/AppConfig.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

constexpr int kOrders = 1000;

MyOrdersController* g_screen = nullptr;
FrameSteps::Figure g_reload;
FrameSteps::Figure g_scroll;

// A year of a frequent renter's orders: stores of a few dozen cities, some names long enough
// to wrap, every status.
QByteArray orderPage()
{
    const QStringList stores{QStringLiteral("首都机场T3店"), QStringLiteral("虹桥机场T2店"),
        QStringLiteral("人民广场店"), QStringLiteral("上海市浦东新区张江高科技园区碧波路690号张江微电子港一楼大堂"),
        QStringLiteral("广州白云机场店"), QStringLiteral("深圳宝安国际机场T3航站楼到达层停车场")};
    const QStringList states{QStringLiteral("待确认"), QStringLiteral("已确认"), QStringLiteral("已取车"),
        QStringLiteral("已完成"), QStringLiteral("已取消")};
    QJsonArray data;
    for (int i = 0; i < kOrders; ++i) {
        const QString city = QStringLiteral("%1号城市").arg(i % 40);
        data.append(QJsonObject{{"sn", QStringLiteral("1311%1").arg(i, 8, 10, QLatin1Char('0'))},
            {"otp", i % 3 == 0 ? 6 : 3}, {"tp", 200 + i * 1.5}, {"stn", states.at(i % states.size())},
            {"sts", QJsonObject{{"r", (i * 37) % 256}, {"g", 96}, {"b", 0}}}, {"cn", "大众速腾"},
            {"cpn", "Velmora租车"}, {"ot", i % 3 == 0 ? "接送机" : "自驾"}, {"rt", "2013-11-08 10:00"},
            {"ret", "2013-11-10 10:00"}, {"at", "2013-11-05 09:12:45"}, {"pr", city + stores.at(i % stores.size())},
            {"dr", city + stores.at((i + 1) % stores.size())}, {"mp", "13800138000"}});
    }
    return QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson(QJsonDocument::Compact);
}

void BM_TabShownAgain(benchmark::State& state)
{
    FrameSteps::timed(state, g_reload, [] {
        g_screen->setCurrentOrderList(MyOrdersController::kDomestic);
        benchmark::DoNotOptimize(g_screen->view()->grab());
    });
}
BENCHMARK(BM_TabShownAgain)->Unit(benchmark::kMillisecond);

void BM_ScrollStep(benchmark::State& state)
{
    FrameSteps::drawnScrollSteps(state, g_scroll, g_screen->tableView(), g_screen->view());
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const BenchHome home;
    QApplication app(argc, argv);
    UIAnimationSettings::setAnimationsEnabled(false);
    // No service answers here: both lists fail at once and the page is read in by hand.
    for (const char* host : {"host.orders", "host.overseasSecure"})
        AppConfig::setOverride(QString::fromLatin1(host), QStringLiteral("http://127.0.0.1:9"));

    UIWindow window;
    auto* navigation = new UINavigationController(new UIViewController);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    g_screen = new MyOrdersController;
    navigation->pushViewController(g_screen, false);
    while (g_screen->loading() > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    for (UIAlertView* alert : UIAlertView::visibleAlerts())
        alert->tapButtonAtIndex(0);
    DaijiaOrderList* list = g_screen->daijiaOrderList();
    list->setResultCode(list->parseReply(orderPage()));
    g_screen->setCurrentOrderList(MyOrdersController::kDomestic);
    QCoreApplication::processEvents();
    std::printf("my orders: %d orders read, %lld rows shown\n", list->count(),
        static_cast<long long>(g_screen->tableArray().size()));
    if (list->count() != kOrders)
        return 1;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_reload.runs && g_scroll.runs) {
        std::printf("my orders of %d rows: tab shown %.2f ms, scroll step %.2f ms (goal <= 16 ms each)\n", kOrders,
            g_reload.ms(), g_scroll.ms());
    }
    return 0;
}

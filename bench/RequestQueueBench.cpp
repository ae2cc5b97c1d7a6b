// 1,000 GET requests to a loopback server, one after another, through a model and its
// queue and through a bare QNetworkAccessManager; prints how much the queue adds.
#include "LoopbackServer.h"

#include "core/model/MVTModel.h"
#include "core/model/MVTModelDelegate.h"
#include "platform/net/IdleClosingAccessManager.h"
#include "platform/net/NetworkAccess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

constexpr int kRequests = 1000;
// Points at the server on main's stack. It is set before the benchmarks run, and both read it to
// build their URLs.
LoopbackServer* g_server = nullptr;
// Seconds and run counts add up over all iterations of a benchmark, and main divides one by the
// other for the mean time of a run.
double g_queueSeconds = 0;
double g_bareSeconds = 0;
int g_queueRuns = 0;
int g_bareRuns = 0;

class ChainDelegate : public MVTModelDelegate
{
public:
    // Sends the next request from inside the answer to the last, so one is in flight at a time. A
    // failed request counts as done too, so the chain still reaches kRequests and leaves the loop.
    void respondFromRequestCode(int, int resultCode, MVTModel* model) override
    {
        failures += resultCode != 0;
        if (++done < kRequests) {
            model->addUrlString(url);
            model->load();
        } else {
            loop.quit();
        }
    }
    QString url;
    int done = 0;
    int failures = 0;
    QEventLoop loop;
};

void BM_ModelQueue(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Any reply counts as taken, as the base model reads it.
        MVTModel model;
        ChainDelegate delegate;
        delegate.url = g_server->url("/ping?a=1");
        model.setDelegate(&delegate);
        model.addUrlString(delegate.url);
        model.load();
        delegate.loop.exec();
        // The time covers making the model and delegate as well as the 1,000 requests, and is
        // added even when some failed.
        g_queueSeconds += timer.nsecsElapsed() / 1e9;
        ++g_queueRuns;
        if (delegate.failures)
            state.SkipWithError("requests failed");
    }
}

void BM_BareClient(benchmark::State& state)
{
    QNetworkAccessManager* manager = NetworkAccess::manager();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QEventLoop loop;
        int done = 0;
        int failures = 0;
        // A named std::function, so that the finished handler can call it again for the next
        // request. The references it captures stay valid because loop.exec() below returns only
        // after the last reply.
        std::function<void()> next = [&] {
            QNetworkRequest request(QUrl(g_server->url("/ping?a=1")));
            // Asks for the connection to be closed after the reply, so each request pays for a new
            // one. HTTP/2 is off because this header belongs to HTTP/1.1.
            request.setRawHeader("Connection", "close");
            request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
            QNetworkReply* reply = manager->get(request);
            QObject::connect(reply, &QNetworkReply::finished, [&, reply] {
                failures += reply->error() != QNetworkReply::NoError;
                (void)reply->readAll();
                // Deleted later, as the reply is still emitting finished here.
                reply->deleteLater();
                if (++done < kRequests)
                    next();
                else
                    loop.quit();
            });
        };
        next();
        loop.exec();
        g_bareSeconds += timer.nsecsElapsed() / 1e9;
        ++g_bareRuns;
        if (failures)
            state.SkipWithError("requests failed");
    }
}

} // namespace

// Five iterations each, so 5,000 timed requests a side.
BENCHMARK(BM_BareClient)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ModelQueue)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    LoopbackServer server;
    if (!server.start())
        return 1;
    server.route("/ping", LoopbackResponse::json(R"({"success":true})"));
    g_server = &server;

    // Warm the client and the server up so neither side pays first-use costs.
    {
        QEventLoop loop;
        int done = 0;
        // These 50 are sent together, not chained, and a reply with an error counts too.
        for (int i = 0; i < 50; ++i) {
            QNetworkReply* reply = NetworkAccess::manager()->get(QNetworkRequest(QUrl(server.url("/ping"))));
            QObject::connect(reply, &QNetworkReply::finished, [&, reply] {
                reply->deleteLater();
                if (++done == 50)
                    loop.quit();
            });
        }
        loop.exec();
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // A benchmark filter can leave one side without runs, which would divide by zero. Five runs
    // taking 2.0 s against 1.9 s give 400 ms, 380 ms and a ratio of 1.053.
    if (g_queueRuns && g_bareRuns) {
        const double queue = g_queueSeconds / g_queueRuns;
        const double bare = g_bareSeconds / g_bareRuns;
        std::printf("1000 GETs: queue %.1f ms, bare client %.1f ms, ratio %.3f (target <= 1.10)\n", queue * 1000,
            bare * 1000, queue / bare);
    }
    return 0;
}

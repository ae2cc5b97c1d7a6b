// A list reply of 1,000 cars abroad read into records through the search model's reply step
// must take at most 1.5 times as long as QJsonDocument::fromJson alone.
#include "OverseasCarService.h"
#include "ReaderRatio.h"

#include "overseas/models/MVTSearchListWModel.h"

#include <QCoreApplication>

#include <cstdio>

namespace
{

constexpr int kCars = 1000;

struct ReadList {
    MVTSearchListWModel model{QStringLiteral("10158"), QStringLiteral("101"), QStringLiteral("1011"),
        QStringLiteral("10158"), QStringLiteral("101"), QStringLiteral("Los Angeles Downtown"),
        QStringLiteral("2030-05-01 10:00"), QStringLiteral("2030-05-06 10:00"), nullptr};
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray body = OverseasCarService::listBody(kCars);
    ReadList check;
    if (check.model.parseReply(body) != 0 || check.model.data().size() != kCars) {
        std::fprintf(stderr, "the generated list does not read\n");
        return 1;
    }
    std::printf(
        "list reply: %lld cars, %.2f MB\n", static_cast<long long>(check.model.data().size()), body.size() / 1e6);

    ReaderRatio::registerReader<ReadList>("BM_ModelReadsTheList", body,
        [body](ReadList& made) { benchmark::DoNotOptimize(made.model.parseReply(body)); });
    return ReaderRatio::run(argc, argv, "list of 1000 cars", 1.5);
}

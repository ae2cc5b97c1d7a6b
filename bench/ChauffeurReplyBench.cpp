// A quote list page of 1,000 car models (about 3,000 quotations) read into records through the
// chauffeur search model's reply step must take at most 1.5 times as long as
// QJsonDocument::fromJson alone.
#include "ChauffeurCityService.h"
#include "ChauffeurMarket.h"
#include "QuoteMarket.h"
#include "ReaderRatio.h"
#include "StandinRequest.h"

#include "chauffeur/models/MVTVadEdoModel.h"

#include <QCoreApplication>

#include <cstdio>

namespace
{

struct ReadModel {
    MVTVadEdoModel model;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Older model years make enough cars for a thousand in Shanghai.
    const QuoteMarket models(3000);
    const ChauffeurMarket market(models, 2000);
    StandinRequest request;
    request.query = QUrlQuery(QStringLiteral("gid=310100&gaid=3&rid=310100&rdid=310113&gt=2025-06-01 09:30"));
    QString refusal;
    const auto conditions = ChauffeurMarket::Conditions::fromQuery(market, QStringLiteral("6"), request, &refusal);
    if (!conditions) {
        std::fprintf(stderr, "the search is refused: %s\n", qPrintable(refusal));
        return 1;
    }
    const QByteArray body = market.pageBody(*conditions, false, 1000);

    MVTVadEdoModel check;
    check.setRequestCode(MVTVadEdoModel::kDaiJiaList);
    if (check.parseReply(body) != 0) {
        std::fprintf(stderr, "the generated page does not read\n");
        return 1;
    }
    int quotes = 0;
    for (const auto& group : check.daijiaDriveList())
        quotes += group->quotationInfoCount();
    std::printf("page: %lld car models, %d quotations, %lld car entries, %.2f MB\n",
        static_cast<long long>(check.daijiaDriveList().size()), quotes,
        static_cast<long long>(check.allDicNary().size()), body.size() / 1e6);

    ReaderRatio::registerReader<ReadModel>("BM_ModelReadsPage", body, [body](ReadModel& made) {
        made.model.setRequestCode(MVTVadEdoModel::kDaiJiaList);
        benchmark::DoNotOptimize(made.model.parseReply(body));
    });
    return ReaderRatio::run(argc, argv, "chauffeur page of 1000 car models", 1.5);
}

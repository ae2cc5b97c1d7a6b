// A first page of 1,000 cars (about 3,000 quotes) read into records through the search
// model's reply step must take at most twice as long as QJsonDocument::fromJson alone.
#include "QuoteConditions.h"
#include "QuoteMarket.h"
#include "QuoteService.h"
#include "ReaderRatio.h"

#include "selfdrive_search/models/MVTSelfDriveModel.h"

#include <QCoreApplication>

#include <cstdio>

namespace
{

struct ReadModel {
    MVTSelfDriveModel model;
};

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
    const QByteArray body = QuoteService::firstPageBody(market, conditions, 1000);

    MVTSelfDriveModel check;
    check.setRequestCode(MVTSelfDriveModel::kSelfDriveList);
    if (check.parseReply(body) != 0) {
        std::fprintf(stderr, "the generated page does not read\n");
        return 1;
    }
    std::printf("first page: %lld cars, %d quotes, %d companies, %lld shops, %.2f MB\n",
        static_cast<long long>(check.selfDriveList().size()), check.selfDriveLoadedCount(),
        static_cast<int>(check.companyDict().size()), static_cast<long long>(check.obtainAllShopInof().size()),
        body.size() / 1e6);

    ReaderRatio::registerReader<ReadModel>("BM_ModelReadsFirstPage", body, [body](ReadModel& made) {
        made.model.setRequestCode(MVTSelfDriveModel::kSelfDriveList);
        benchmark::DoNotOptimize(made.model.parseReplyHeaders(body, {{"Set-Cookie", "PHPSESSID=bench; path=/"}}));
    });
    return ReaderRatio::run(argc, argv, "first page of 1000 cars");
}

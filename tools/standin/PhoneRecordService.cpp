/*
 * Answers a record with a bare success when "choice" is "0" or "1" and with a refusal otherwise;
 * it checks no other parameter and stores nothing itself.
 */
#include "PhoneRecordService.h"

#include "StandinRequest.h"
#include "StandinServer.h"

#include <QJsonObject>

void PhoneRecordService::registerRoutes(StandinServer& server)
{
    server.route(QStringLiteral("/Interface/iOS/Phone.php"), QStringLiteral("text"), this, &PhoneRecordService::record);
}

StandinReply PhoneRecordService::record(const StandinRequest& request) const
{
    const QString choice = request.queryValue(QStringLiteral("choice"));
    if (choice != QLatin1String("0") && choice != QLatin1String("1"))
        return StandinReply::refusal(QStringLiteral("text"), QStringLiteral("参数错误"));
    return StandinReply::json({{QStringLiteral("success"), true}});
}

#include "ActivityService.h"

#include "StandinRequest.h"
#include "StandinServer.h"

#include <QJsonObject>

void ActivityService::registerRoutes(StandinServer& server)
{
    server.route(
        QStringLiteral("/activity/v130423/Activity.php"), QStringLiteral("text"), this, &ActivityService::activity);
}

StandinReply ActivityService::activity(const StandinRequest& request) const
{
    const QString business = request.queryValue(QStringLiteral("bi"));
    QJsonObject data;
    if (business == QLatin1String("3")) {
        data = {{QStringLiteral("title"), QStringLiteral("自驾新客立减50元")},
            {QStringLiteral("content"), QStringLiteral("首次预订自驾车辆，门店取车时立减50元。")},
            {QStringLiteral("url"), request.baseUrl + QStringLiteral("/activity/ad/ad1.html")}};
    } else if (business == QLatin1String("6")) {
        data = {{QStringLiteral("title"), QStringLiteral("接机服务8折起")},
            {QStringLiteral("content"), QStringLiteral("航班延误免费等候，接机订单8折起。")},
            {QStringLiteral("url"), request.baseUrl + QStringLiteral("/activity/ad/ad2.html")}};
    } else {
        return StandinReply::refusal(QStringLiteral("text"), QStringLiteral("暂无优惠活动"));
    }
    return StandinReply::json({{QStringLiteral("success"), true}, {QStringLiteral("data"), data}});
}

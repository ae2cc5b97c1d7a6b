/*
 * Answers its one route with a sample reply looked up by the request's bi value. An empty name
 * from that lookup means there is no sample and becomes a refusal; otherwise the sample goes out
 * as JSON built with baseUrl.
 */
#include "ActivityService.h"

#include "SampleReply.h"
#include "StandinRequest.h"
#include "StandinServer.h"

namespace
{
const QString kActivityServicePath = QStringLiteral("/activity/v130423/Activity.php");
} // namespace

void ActivityService::registerRoutes(StandinServer& server)
{
    server.route(kActivityServicePath, QStringLiteral("text"), this, &ActivityService::activity);
}

StandinReply ActivityService::activity(const StandinRequest& request) const
{
    const QString sample
        = SampleReply::keyedName(kActivityServicePath, QStringLiteral("bi"), request.queryValue(QStringLiteral("bi")));
    if (sample.isEmpty())
        return StandinReply::refusal(QStringLiteral("text"), QStringLiteral("暂无优惠活动"));
    return StandinReply::json(SampleReply::object(sample, request.baseUrl));
}

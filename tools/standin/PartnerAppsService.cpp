/*
 * Answers its single route with one fixed HTML page from the sample replies, whatever the request
 * carries.
 */
#include "PartnerAppsService.h"

#include "SampleReply.h"
#include "StandinServer.h"

void PartnerAppsService::registerRoutes(StandinServer& server)
{
    server.route(QStringLiteral("/parners_ios.htm"), QStringLiteral("message"), this, &PartnerAppsService::page);
}

StandinReply PartnerAppsService::page(const StandinRequest&) const
{
    return StandinReply::html(SampleReply::bytes(QStringLiteral("parners_ios.htm/reply.html")));
}

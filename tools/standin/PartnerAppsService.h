#pragma once

#include "StandinReply.h"

class StandinServer;
struct StandinRequest;

// The recommended-applications page that the side menu's "精品软件推荐" shows, a mobile page
// of the statistics host.
class PartnerAppsService
{
public:
    void registerRoutes(StandinServer& server);

private:
    StandinReply page(const StandinRequest& request) const;
};

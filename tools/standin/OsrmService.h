#pragma once

#include "StandinReply.h"

class StandinServer;
struct StandinRequest;

// Driving and walking routes along the sample streets as an OSRM server answers
// "/route/v1/{driving,foot}/{lon},{lat};{lon},{lat}" (steps and GeoJSON geometry); a place
// far from every street is "NoSegment", two places without a way between them "NoRoute".
class OsrmService
{
public:
    void registerRoutes(StandinServer& server);

private:
    StandinReply route(const StandinRequest& request) const;
};

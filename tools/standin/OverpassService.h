#pragma once

#include "StandinReply.h"

class StandinServer;
struct StandinRequest;

// Places of the sample geography as an Overpass server answers "/api/interpreter": the query's
// tag filter (or name expression) within its "around" circle, as JSON elements with their
// names, addresses and telephones.
class OverpassService
{
public:
    void registerRoutes(StandinServer& server);

private:
    StandinReply interpreter(const StandinRequest& request) const;
};

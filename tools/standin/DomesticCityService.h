#pragma once

#include "StandinReply.h"

class StandinServer;
struct StandinRequest;

// The mainland cities of the self-drive search, grouped under "Hot" and their pinyin
// initials.
class DomesticCityService
{
public:
    void registerRoutes(StandinServer& server);

    StandinReply cities(const StandinRequest& request) const;
};

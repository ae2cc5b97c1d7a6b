#pragma once

#include "StandinReply.h"

class StandinServer;
struct StandinRequest;

// The overseas lists: countries, their cities, and the pick-up and return points of a
// city, with one-way returns allowed within the same part of the world; and the countries of
// the world by continent, for the countries a trip goes on to.
class OverseasRegionService
{
public:
    void registerRoutes(StandinServer& server);

private:
    StandinReply countries(const StandinRequest& request) const;
    StandinReply pickupCities(const StandinRequest& request) const;
    StandinReply pickupPoints(const StandinRequest& request) const;
    StandinReply returnCountries(const StandinRequest& request) const;
    StandinReply returnCities(const StandinRequest& request) const;
    StandinReply returnPoints(const StandinRequest& request) const;
    // The countries a trip may go on to, by continent, with the pick-up country's continent.
    StandinReply otherRegions(const StandinRequest& request) const;
};

#pragma once

#include "StandinReply.h"

class StandinServer;
struct StandinRequest;

// The cities of the chauffeur services and their districts, by service code "lt" ("4"
// daily chauffeur, "6" airport pick-up and the profile, "7" airport drop-off, "8" wedding
// cars), as domestic entries "i", "n", "f" grouped under their initials, the popular cities
// also under "Hot". An unknown code or city gets an empty list.
class ChauffeurCityService
{
public:
    void registerRoutes(StandinServer& server);

    StandinReply cities(const StandinRequest& request) const;
    StandinReply districts(const StandinRequest& request) const;
};

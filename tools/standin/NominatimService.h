#pragma once

#include "StandinReply.h"

class StandinServer;
struct StandinRequest;

// Geocoding as a Nominatim server answers it ("jsonv2"): "/search" finds the stores, streets,
// stops and places of the sample geography by name or address, "/reverse" names the nearest.
class NominatimService
{
public:
    void registerRoutes(StandinServer& server);

private:
    StandinReply search(const StandinRequest& request) const;
    StandinReply reverse(const StandinRequest& request) const;
};

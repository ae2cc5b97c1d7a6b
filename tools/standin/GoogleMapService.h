#pragma once

#include "StandinReply.h"

class StandinServer;
struct StandinRequest;

// The Google geocoding ("/maps/api/geocode/json", by "address" or "latlng") and directions
// ("/maps/api/directions/json") services over the sample geography, in GCJ-02 as the Google
// services give mainland points; steps carry tagged "html_instructions".
class GoogleMapService
{
public:
    void registerRoutes(StandinServer& server);

private:
    StandinReply geocode(const StandinRequest& request) const;
    StandinReply directions(const StandinRequest& request) const;
};

#pragma once

#include "StandinReply.h"

class StandinServer;
struct StandinRequest;

// XYZ raster tiles of the sample geography at "/{z}/{x}/{y}.png", as an OpenStreetMap tile
// server lays them out; the switches know them all as "/tiles".
class MapTileService
{
public:
    void registerRoutes(StandinServer& server);

private:
    StandinReply tile(const StandinRequest& request) const;
};

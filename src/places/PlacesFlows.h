#pragma once

class FlowRouter;

// The store maps, which the store views of the bookings open.
class PlacesFlows
{
public:
    static void registerFlows(FlowRouter& router);
};

#pragma once

class FlowRouter;

// The online channels' booking forms, which a quote's detail opens.
class SelfDriveBookingFlows
{
public:
    static void registerFlows(FlowRouter& router);
};

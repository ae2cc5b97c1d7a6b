#pragma once

class FlowRouter;

// The self-drive booking's screens that others open through the flow router.
class SelfDriveBookingFlows
{
public:
    static void registerFlows(FlowRouter& router);
};

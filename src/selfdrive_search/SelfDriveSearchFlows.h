#pragma once

class FlowRouter;

// The self-drive search's screens that others open through the flow router.
class SelfDriveSearchFlows
{
public:
    static void registerFlows(FlowRouter& router);
};

#pragma once

class FlowRouter;

// The place and map screens that others open through the flow router.
class PlacesFlows
{
public:
    static void registerFlows(FlowRouter& router);
};

#pragma once

class FlowRouter;

// The order screens that the push handling opens.
class OrdersFlows
{
public:
    static void registerFlows(FlowRouter& router);
};

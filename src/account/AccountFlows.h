#pragma once

class FlowRouter;

// The account screens that the home screen, the side menu and the push handling open.
class AccountFlows
{
public:
    static void registerFlows(FlowRouter& router);
};

#pragma once

class FlowRouter;

// The overseas screens that the home screen, the side menu and the advertising bridge open.
class OverseasFlows
{
public:
    static void registerFlows(FlowRouter& router);
};

#pragma once

class FlowRouter;

// The self-drive inquiry, which the home screen and the advertising bridge open.
class SelfDriveSearchFlows
{
public:
    static void registerFlows(FlowRouter& router);
};

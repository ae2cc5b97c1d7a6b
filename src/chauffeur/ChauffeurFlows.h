#pragma once

class FlowRouter;

// The chauffeur search forms that the home screen and the advertising bridge open.
class ChauffeurFlows
{
public:
    static void registerFlows(FlowRouter& router);
};

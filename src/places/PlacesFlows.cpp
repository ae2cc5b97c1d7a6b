#include "places/PlacesFlows.h"

#include "core/flow/FlowRouter.h"

void PlacesFlows::registerFlows(FlowRouter& router)
{
    // Nothing of this subsystem is opened from elsewhere yet.
    (void)router;
}

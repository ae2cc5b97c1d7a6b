/*
 * Hands the router a factory that makes a new inquiry screen on each call.
 */
#include "selfdrive_search/SelfDriveSearchFlows.h"

#include "core/flow/FlowRouter.h"
#include "selfdrive_search/InquireIViewController.h"

void SelfDriveSearchFlows::registerFlows(FlowRouter& router)
{
    router.registerFlow(FlowRouter::kSelfDriveInquiry, [] { return new InquireIViewController; });
}

/*
 * Gives the router a factory for each of two overseas screens, the inquiry and the partner list;
 * the partner entry's contents are not used in building its screen.
 */
#include "overseas/OverseasFlows.h"

#include "core/flow/FlowRouter.h"
#include "core/flow/OverseasPartnersEntry.h"
#include "overseas/CooperationCompanyViewController.h"
#include "overseas/InquireOViewController.h"

void OverseasFlows::registerFlows(FlowRouter& router)
{
    router.registerFlow(FlowRouter::kOverseasInquiry, [] { return new InquireOViewController; });
    router.registerEntry<OverseasPartnersEntry>(
        [](const OverseasPartnersEntry&) { return new CooperationCompanyViewController(UITableView::StylePlain); });
}

#include "overseas/OverseasFlows.h"

#include "core/flow/FlowRouter.h"
#include "overseas/CooperationCompanyViewController.h"
#include "overseas/InquireOViewController.h"

void OverseasFlows::registerFlows(FlowRouter& router)
{
    router.registerFlow(FlowRouter::kOverseasInquiry, [](const QVariantMap&) { return new InquireOViewController; });
    router.registerEntry(QString::fromLatin1(FlowRouter::kOverseasPartners),
        [](const QVariantMap&) { return new CooperationCompanyViewController(UITableView::StylePlain); });
}

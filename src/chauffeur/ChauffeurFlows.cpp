#include "chauffeur/ChauffeurFlows.h"

#include "chauffeur/AirportViewController.h"
#include "chauffeur/DailyChauffeurListViewController.h"
#include "chauffeur/UnderAirportViewController.h"
#include "chauffeur/WeddingViewController.h"
#include "core/flow/FlowRouter.h"

void ChauffeurFlows::registerFlows(FlowRouter& router)
{
    router.registerFlow(
        FlowRouter::kDailyChauffeur, [](const QVariantMap&) { return new DailyChauffeurListViewController; });
    router.registerFlow(FlowRouter::kAirportPickUp,
        [](const QVariantMap&) { return new AirportViewController(QStringLiteral("AirportViewController")); });
    router.registerFlow(FlowRouter::kAirportDropOff, [](const QVariantMap&) { return new UnderAirportViewController; });
    router.registerFlow(FlowRouter::kWeddingCar, [](const QVariantMap&) { return new WeddingViewController; });
}

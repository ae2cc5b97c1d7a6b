/*
 * Hands the shared flow router to the subsystems one after another so that they add their own
 * screens. AppDelegate's constructor calls it, which puts the entries in place before a launch
 * push asks for one.
 */
#include "app/AppFlows.h"

#include "account/AccountFlows.h"
#include "chauffeur/ChauffeurFlows.h"
#include "core/flow/FlowRouter.h"
#include "orders/OrdersFlows.h"
#include "overseas/OverseasFlows.h"
#include "places/PlacesFlows.h"
#include "selfdrive_booking/SelfDriveBookingFlows.h"
#include "selfdrive_search/SelfDriveSearchFlows.h"

void AppFlows::registerAll()
{
    FlowRouter& router = FlowRouter::shared();
    PlacesFlows::registerFlows(router);
    SelfDriveSearchFlows::registerFlows(router);
    AccountFlows::registerFlows(router);
    OrdersFlows::registerFlows(router);
    SelfDriveBookingFlows::registerFlows(router);
    ChauffeurFlows::registerFlows(router);
    OverseasFlows::registerFlows(router);
}

/*
 * Teaches the router to open two store maps. Each entry type gets a function that makes a new
 * screen, fills in its query and returns it.
 */
#include "places/PlacesFlows.h"

#include "core/flow/FlowRouter.h"
#include "core/flow/StoreMapEntry.h"
#include "core/flow/StoreSystemMapEntry.h"
#include "places/maps/StoreGoogleMapController.h"
#include "places/maps/StoreMapController.h"

void PlacesFlows::registerFlows(FlowRouter& router)
{
    // The store views of the bookings open their store's map through these.
    router.registerEntry<StoreMapEntry>([](const StoreMapEntry& store) {
        auto* screen = new StoreMapController;
        screen->setQueryString(store.address, store.name, store.x, store.y, store.city);
        return screen;
    });
    router.registerEntry<StoreSystemMapEntry>([](const StoreSystemMapEntry& store) {
        auto* screen = new StoreGoogleMapController;
        // This map is given address and name alone, without the coordinates and city used above.
        screen->setQueryString(store.address, store.name);
        return screen;
    });
}
